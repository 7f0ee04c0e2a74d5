#pragma once
// The observers of the suicide attempts: the walker into the water, the one
// who lies down on the track (a negotiation may talk him down) and the one
// at a window, who jumps when his time runs out unless he is talked down or
// a jump pad lies below him.
#include "freeplay/efpobserver.h"

class EPerson;

class EFPObserverSuicideDrowning : public EFPObserver {
 public:
  explicit EFPObserverSuicideDrowning(int personId = -1) : EFPObserver(OBSERVER_SUICIDE_DROWNING, personId) {}
  int Update() override;
  int OnPathFinished(EPath* path, EGenericObject* object) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsFinished() const { return mFinished; }

 private:
  bool mFinished = false;
};

class EFPObserverSuicideTrack : public EFPObserver {
 public:
  explicit EFPObserverSuicideTrack(int personId = -1) : EFPObserver(OBSERVER_SUICIDE_TRACK, personId) {}
  int Update() override;
  int OnPathFinished(EPath* path, EGenericObject* object) override;
  int OnPreAction(const char* action, const MissionActionInfo& info) override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsFinished() const { return mFinished; }
  float GetWalkOffTimer() const { return mWalkOffTimer; }

 private:
  bool mFinished = false;
  float mWalkOffTimer = 0.0f;
};

// The jump timer counts down while above 0 and he jumps when the countdown runs out (it then
// stays below 0 until he can); a jump pad sets it to exactly 0, which stops it.
class EFPObserverSuicideWindow : public EFPObserver {
 public:
  static constexpr float kJumpAhead = 150.0f;

  // With a person: his house's entrance door opens (it closes again when the observer goes).
  explicit EFPObserverSuicideWindow(int personId);
  EFPObserverSuicideWindow() : EFPObserver(OBSERVER_SUICIDE_WINDOW, -1) {}
  ~EFPObserverSuicideWindow() override;
  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;
  bool IsFinished() const { return mFinished; }
  float GetJumpTimer() const { return mJumpTimer; }

 private:
  bool mFinished = false;
  float mJumpTimer = 120.0f;
};

// An observer of one of the three kinds for the person (-1: empty, for the loader); null for
// another kind.
EFPObserver* CreateSuicideObserver(int kind, int personId = -1);
