#pragma once
// The base of every action: one step of an object's work over time, held in
// the object's action list.
#include <cstdint>

#include "baselib/core/namedobject.h"
#include "engine/math/visvector.h"

class Archive;
class EGenericObject;

// What an action tells of itself to the object's movement planning: the
// point it drives to and the open house it enters.
struct EActionInfo {
  bool hasTarget = false;
  VisVector_cl target;
  int32_t houseId = -1;
  // The object a following action follows, -1 for none.
  int32_t followedId = -1;
};

class EAction : public NamedObject {
 public:
  // Results of Update.
  static constexpr int kRunning = 0;
  static constexpr int kFinished = 1;
  // The owner is to be taken out of play.
  static constexpr int kRemoveOwner = 3;

  EAction();
  ~EAction() override;
  EAction(const EAction&) = delete;
  EAction& operator=(const EAction&) = delete;

  // The class's id in EActionClassTable.
  virtual unsigned char GetClassId() const = 0;
  // The class name, such as "EActionWait".
  virtual const char* GetClassName() const = 0;
  // One step of the action; finished here.
  virtual int Update() { return kFinished; }
  // The distance travelled on the owner's route (the path search and the
  // move answer theirs); 0 here.
  virtual float GetRouteProgress() const { return 0.0f; }
  // The action's save block; none here.
  virtual bool SerializeTo(Archive&) { return true; }
  virtual bool SerializeFrom(Archive&) { return true; }

  // Unique within the run: the first action made has id 1.
  int GetId() const { return mId; }

  // The action's information record.
  virtual EActionInfo GetInfo() const { return EActionInfo(); }
  // Ends the action; aborted when the queue drops it unfinished.
  virtual void End(bool aborted) { (void)aborted; }
  // Whether another action may replace this one while it runs.
  bool IsInterruptible() const { return mInterruptible; }
  void SetInterruptible(bool interruptible) { mInterruptible = interruptible; }
  EGenericObject* GetOwner() const { return mOwner; }
  void SetOwner(EGenericObject* owner) { mOwner = owner; }
  bool IsStarted() const { return mStarted; }
  void SetStarted(bool started) { mStarted = started; }

 protected:
  EGenericObject* mOwner = nullptr;
  bool mInterruptible = true;
  bool mStarted = false;

 private:
  int mId;
};
