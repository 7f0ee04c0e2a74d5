#pragma once
// EFPEvent: the base of the free-play incident kinds. The controller holds one
// object of every kind, which stands for the one run of that kind that may go
// on at a time; everything a run places into the world carries its run id.
#include <cstdint>
#include <vector>

#include "baselib/streams/serializable.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

class Archive;
class ArchiveBlockReader;
class EFreeplay;
class EPerson;
class XmlElement;

class EFPEvent : public Serializable {
 public:
  // Results of Start.
  static constexpr int kNotStarted = 0;
  static constexpr int kStartedQuietly = 1;
  static constexpr int kStarted = 2;

  EFPEvent(const char16_t* className, const char16_t* textId);
  ~EFPEvent() override;

  // The base block, then the class block.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // The event area from the scene's active boundary polygon.
  virtual void Reset();
  // Expected runs per 600 seconds before the scheduler's factors.
  virtual float GetFrequency() { return mAverageFrequency; }
  virtual BLWString GetTextId() { return mTextId; }
  virtual BLWString GetSupervisorStartText() { return mSupervisorStart; }
  virtual BLWString GetSupervisorFinishText() { return mSupervisorFinish; }
  virtual bool MayRunOverRatingLimit() { return false; }
  // 0 nothing made, 1 set up and reported later by its observer, 2 started at
  // the position. With overLimit nothing may be made.
  virtual int Start(VisVector_cl& position, bool overLimit);
  virtual bool MayBeFirst() { return true; }
  // The base values; true when "Enabled", "AverageFrequency" and "Worth" were found.
  virtual bool LoadParameters(const XmlElement& element, bool defaults);
  virtual int GetScore() { return 0; }
  virtual void Update() {}
  // The ids of the fire objects this run lit (null for events that light none).
  virtual const std::vector<int>* GetOwnFires() const { return nullptr; }
  // The persons and vehicles this run made or took over, by id.
  virtual void CollectOwnActors(std::vector<int>& /*persons*/, std::vector<int>& /*vehicles*/) const {}
  virtual void Finish(bool success);

  // The class's own save block after the base block.
  virtual bool WriteClassBlock(Archive&) { return true; }
  virtual bool ReadClassBlock(ArchiveBlockReader&, int /*version*/) { return true; }

  // The value readers of the parameter elements.
  static bool ReadIntValue(const XmlElement& element, const char* name, int& value);
  static bool ReadFloatValue(const XmlElement& element, const char* name, float& value);
  static bool ReadBoolValue(const XmlElement& element, const char* name, bool& value);

  // Running, with the next run id of the controller when it has none.
  void SetRunning();
  void CountStartAttempt(bool reported);
  void SetQuietStart() { mQuietStartPending = true; }
  // Inside the event area (edges included), in plan view, and not over an open house
  // without being inside it.
  bool IsInEventArea(const VisVector_cl& position, bool zoneTest) const;
  // Over an open house's plan (on its roof, above it) while inside no open house.
  static bool IsOverOpenHouseOnly(const VisVector_cl& position);
  // The run id; the controller's next one when the event has none yet.
  int TakeRunIdIfNone();

  // The prototype names of the passers-by, the gangsters and the dogs an event may use.
  static bool IsCivilianCandidate(const EPerson& person);
  static bool IsGangsterPrototype(const EPerson& person);
  static bool IsDogPrototype(const EPerson& person);
  // The first person of the role within the radius (in space) of the position that sits in
  // no vehicle, is carried by nobody and not arrested; the excluded one never; null for none.
  static EPerson* FindPersonNear(const EPerson* excluded, const VisVector_cl& position, float radius, int role);

  const BLWString& GetClassName() const { return mClassName; }
  bool IsEnabled() const { return mEnabled; }
  void SetEnabled(bool enabled) { mEnabled = enabled; }
  bool IsRunning() const { return mRunning; }
  int GetRunId() const { return mRunId; }
  void SetRunId(int id) { mRunId = id; }
  float GetWorth() const { return mWorth; }
  int GetResolveValue() const { return mResolveValue; }
  float GetRepeatOffset() const { return mRepeatOffset; }
  float GetTimer() const { return mTimer; }
  void SetTimer(float seconds) { mTimer = seconds; }
  bool HasHistoryWithTextId() const { return mHistoryWithTextId; }
  bool CountsToRating() const { return mCountsToRating; }
  void SetCountsToRating(bool on) { mCountsToRating = on; }
  int GetStartedCount() const { return mStartedCount; }
  int GetNotStartedCount() const { return mNotStartedCount; }
  int GetQuietCount() const { return mQuietCount; }
  void SetAreaBox(const VisVector_cl& minimum, const VisVector_cl& maximum) {
    mAreaMin = minimum;
    mAreaMax = maximum;
  }

 protected:
  BLWString mTextId;
  BLWString mClassName;
  BLWString mSupervisorStart;
  BLWString mSupervisorFinish;
  VisVector_cl mAreaMin;
  VisVector_cl mAreaMax;
  bool mEnabled = false;
  float mAverageFrequency = 10.0f;
  float mWorth = 10.0f;
  int mResolveValue = 10000;
  bool mRunning = false;
  int mRunId = -1;
  float mRepeatOffset = 0.0f;
  float mTimer = -1.0f;
  bool mHistoryWithTextId = false;
  int mStartedCount = 0;
  int mNotStartedCount = 0;
  int mQuietCount = 0;
  bool mQuietStartPending = false;
  bool mCountsToRating = false;
};
