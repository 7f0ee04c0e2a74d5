#pragma once
// The running mission, bound to its script: its named counters and the hooks
// the world calls on it.
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"

class EActor;
class EGenericObject;
class VisVector_cl;

class EMission {
 public:
  EMission();
  virtual ~EMission();
  EMission(const EMission&) = delete;
  EMission& operator=(const EMission&) = delete;

  // The campaign mission index, -1 for none.
  int GetIndex() const { return mIndex; }
  void SetIndex(int index) { mIndex = index; }

  // The named counters ("Burning Objects", "Burning Houses" ...); a counter
  // not yet changed is 0.
  void IncCounter(const BLString& name, int amount);
  void DecCounter(const BLString& name, int amount);
  int GetCounter(const BLString& name) const;

  // The hooks of the mission's script; without a script: every object may
  // explode and nothing else happens.
  virtual bool OnExplode(EGenericObject*) { return true; }
  virtual void OnExploded(EGenericObject*) {}
  virtual void OnObjectRemoved(EGenericObject*) {}
  virtual void OnObjectFullburned(EGenericObject*) {}
  virtual void OnContact(EGenericObject*, int, const VisVector_cl&, float) {}
  // A unit was selected: false keeps it unselected.
  virtual bool OnUnitSelected(EGenericObject*) { return true; }
  // A camera flight ended.
  virtual void OnCameraTransitionFinished() {}
  // Persons: injured, killed, a stretcher left by a split team, arrived at a path's end.
  virtual void OnPersonInjured(EGenericObject*) {}
  virtual void OnPersonKilled(EGenericObject*) {}
  virtual void OnStretcherCreated(EGenericObject*) {}
  virtual void OnPersonArrived(EGenericObject*, const BLString&) {}
  // A cutscene plays.
  virtual bool IsCutSceneRunning() const { return false; }
  // An actor that a trigger of the name admits (once per fixed step).
  virtual void OnTrigger(const char*, EActor*) {}
  // The per-step trigger check while the mission runs (state 0).
  void CheckTriggers();
  // 0 while the mission runs, 1 or 2 once it has ended.
  int mState = 0;

 private:
  int mIndex = -1;
  maptree<BLString, int> mCounters;
};

// The running mission (a mission or the free-play manager); null for none.
extern EMission* gMission;
