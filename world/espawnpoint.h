#pragma once
// ESpawnPoint: an invisible map element that keeps a stretch of path, a place
// or the inside of an open house populated. While enabled and a game runs it
// creates an object of a weighted choice of prototypes at jittered intervals,
// at its own position or on its path's nearest point, refuses while the place
// is occupied, and sends the new object along its path.
#include <cstdint>

#include "baselib/containers/array.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "world/eactor.h"

class EGenericObject;
class EOpenHouse;
class EPath;
class House;
class Prototype;
class SpawnCountdowns;

// One choice of a spawn point: the prototype (the prototype manager's) and
// its weight (any non-negative value, not normalised).
struct SpawnEntry {
  Prototype* prototype = nullptr;  // not owned
  float weight = 1.0f;
};

class ESpawnPoint : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 259;
  // The most entries a map block or save state may hold.
  static constexpr int32_t kMaxEntries = 1024;
  // The civilian behaviours a spawn point hands on (normal .. zombie).
  static constexpr int32_t kMaxCivilianBehaviour = 7;
  enum Type : int32_t { kPerson = 0, kVehicle = 1, kObject = 2 };

  ESpawnPoint();
  ~ESpawnPoint() override;
  ESpawnPoint(const ESpawnPoint&) = delete;
  ESpawnPoint& operator=(const ESpawnPoint&) = delete;

  bool SerializeTo(Archive& archive) override;
  // A cut or damaged state leaves the spawn point as it was (logged).
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // Every version up to 259; newer ones are refused with "?Invalid spawn
  // point version" (naming the point and both versions).
  bool ReadFromMap(BLFile* file) override;
  VisVector_cl GetPosition() override { return mPosition; }

  // Switching on a point that was off makes the next step attempt a spawn.
  void SetEnabled(bool enabled);
  // Once per fixed game step: spawns only in the modes that decide the world.
  void Update();
  // Whether the game's mode steps spawn points (the modes that decide the
  // world); the game asks once per step before it steps them all.
  static bool StepsInThisMode();
  // One countdown step of the given length and, when due, one attempt.
  void Step(float stepLength) {
    // A point that is off, empty or at rate 0 does not count down; the
    // common case (counting, not due) runs without a branch on which it is.
    const float rate = (mEnabled & (mEntries.GetCount() != 0)) ? mRateFactor : 0.0f;
    *mCounting = rate;
    *mCountdown -= rate != 0.0f ? rate * stepLength : 0.0f;
    if (rate != 0.0f && !(*mCountdown > 0.0f)) Attempt();
  }
  // How fast the countdown runs against game time (1 unless free play's
  // time zone sets its traffic factor): 2 spawns twice as often, 0 stops the
  // point. Anything but a finite factor of 0 or more is refused (false) and
  // leaves the rate as it was.
  bool SetRateFactor(float factor);
  float RateFactor() const { return mRateFactor; }
  // The seconds until the next attempt, as the save state holds them.
  float Countdown() const { return *mCountdown; }
  void SetCountdown(float seconds) { *mCountdown = seconds; }
  bool IsEnabled() const { return mEnabled; }
  const growarray<SpawnEntry>& Entries() const { return mEntries; }
  void SetEntryWeight(int entry, float weight);
  void RemoveEntry(int entry);
  void ClearEntries();
  // Moves the countdown into a lane of the scene's table (and back into the
  // point with null); the scene does it as it files and unfiles the point.
  void UseCountdownLane(SpawnCountdowns* lanes);
  // One step of the game's step length.
  void Spawn();
  // The attempt itself, with the chosen entry; null when it failed or the
  // place was blocked.
  EGenericObject* SpawnEntryAt(int entry);
  // The entry the weights and the repeat rule choose for a draw r of 0 ..
  // 32767; -1 when the walk ran past the end.
  int ChooseEntry(int draw) const;
  // Adds an entry and makes its prototype's persistent model.
  void AddEntry(Prototype* prototype, float weight);
  // The position of the last entry whose prototype was spawned last (0 when
  // none matches, -1 for an empty list), as the save state holds it.
  int GetLastSpawnedIndex() const;

  EPath* GetStandardPath() const;
  EPath* GetEscapePath() const;
  EOpenHouse* GetBoundOpenHouse() const;
  House* GetBoundHouse() const;

  int32_t mSpawnType = kVehicle;
  float mInterval = 10.0f;
  float mIntervalVariation = 5.0f;
  bool mSpawnOnPath = true;
  int32_t mStandardPathId = -1;
  int32_t mEscapePathId = -1;
  VisVector_cl mPosition{0.0f, 0.0f, 0.0f};
  float mRadius = 100.0f;
  float mSpeed = 5.0f;
  int32_t mCivilianBehaviour = 0;
  int32_t mBoundOpenHouseId = 0;
  int32_t mBoundHouseId = 0;
  Prototype* mLastSpawned = nullptr;  // not owned

 private:
  // Its rate while it counts down (on and with entries), else 0, into the
  // counting slot.
  void NoteCounting();

  // What every step reads first, side by side; the countdown and counting
  // flag are the point's own until the scene gives it a lane.
  float* mCountdown = &mOwnCountdown;
  float* mCounting = &mOwnCounting;
  bool mEnabled = true;
  float mRateFactor = 1.0f;
  growarray<SpawnEntry> mEntries;
  float mOwnCountdown = 5.0f;
  float mOwnCounting = 0.0f;
  SpawnCountdowns* mLanes = nullptr;  // the scene's
  int mLane = -1;
  // The attempt of a step that is due; sets the next countdown.
  void Attempt();
  // Where the new object goes and which way it faces; false when the path
  // has no points (logged).
  bool ChoosePlace(VisVector_cl& position, float& heading, bool& headed) const;
  bool IsBlocked(const SpawnEntry& entry, VisVector_cl& position, float heading) const;
  void SendAlongPath(EGenericObject* object) const;
  // At the end of a map load in free play: the open house below, or a
  // "firecheck" point's house beside it.
  void BindInFreeplay();
};
