#pragma once
// The suicide attempts: a passer-by walks along a "drowning" path into the
// water or along a "path_suicide_track" path onto the railway, or a person
// shows up at a prepared window ("person_suicide_window"). Their observers
// report the attempt and decide whether he is talked down, caught or dies.
#include "freeplay/efpincidentevent.h"

class EPerson;

// The two path walkers: the path's prefix and the observer kind tell them apart.
class EFPSuicidePathEvent : public EFPIncidentEvent {
 public:
  EFPSuicidePathEvent(const char16_t* className, const char16_t* textId, const char* scoreKey, const char* pathPrefix,
                      int observerKind, bool withChance);
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  int GetPerson() const { return mPerson; }
  const char* GetPathPrefix() const { return mPathPrefix; }

  float mChanceChangeMind = 25.0f;  // percent, the track only
  float mMaxDistance = 50.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

  int mPerson = -1;

 private:
  const char* mPathPrefix;
  int mObserverKind;
  bool mWithChance;
};

class EFPEventSuicideDrowning : public EFPSuicidePathEvent {
 public:
  EFPEventSuicideDrowning();
};

class EFPEventSuicideTrack : public EFPSuicidePathEvent {
 public:
  EFPEventSuicideTrack();
  // The person of the attempt stays across a reset.
  void Reset() override;
};

class EFPEventSuicideWindow : public EFPIncidentEvent {
 public:
  // The placeholders the map prepares, the name the jumper gets, and the prototypes he may have.
  static constexpr const char16_t* kPlaceholderName = u"person_suicide_window";
  static constexpr const char16_t* kJumperName = u"person_comitts_suicide";
  static constexpr int kJumperPrototypes = 22;
  static const char* const kJumperPrototypeFiles[kJumperPrototypes];

  EFPEventSuicideWindow();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  void Finish(bool success) override;
  int GetPerson() const { return mPerson; }

  float mChanceChangeMind = 25.0f;
  float mWaitingTime = 120.0f;
  float mWaitingTimeIncrease = 300.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int mPerson = -1;
};

// The three classes by name; null for another.
EFPEvent* CreateSuicideEvent(const char16_t* className);
// The end rule of the three: the person gone is a success; dead, after the grace period and
// once the body lies free, a failure and the body goes.
void RunSuicideEnd(EFPEvent& event, int& personId);
