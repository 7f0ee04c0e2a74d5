#pragma once
// The base of every action: one step of an object's work over time, held in
// the object's action list.
#include <cstdint>

#include "baselib/core/namedobject.h"
#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"

class Archive;
class EGenericObject;
class ParticleEffect;
struct ActionCallback;

// What an action tells of itself to the object's movement planning: the
// point it drives to and the open house it enters.
struct EActionInfo {
  bool hasTarget = false;
  VisVector_cl target;
  int32_t houseId = -1;
  // The object a following action follows, -1 for none.
  int32_t followedId = -1;
};

// What one step of an action answers.
enum UpdateResult : int {
  UPDATE_RUNNING = 0,
  // Finished; the mission's OnPostAction may keep it at the head.
  UPDATE_DONE = 1,
  // Failed: every started action of the list ends aborted, the list clears.
  UPDATE_ABORT = 2,
  // Finished, and the owner leaves the world.
  UPDATE_DONE_FINAL = 3,
};

class EAction : public NamedObject {
 public:
  // Short names of the results.
  static constexpr int kRunning = UPDATE_RUNNING;
  static constexpr int kFinished = UPDATE_DONE;
  static constexpr int kAbort = UPDATE_ABORT;
  static constexpr int kRemoveOwner = UPDATE_DONE_FINAL;
  // The longest tag a save block may hold.
  static constexpr uint32_t kMaxTagLength = 4096;

  EAction();
  ~EAction() override;
  EAction(const EAction&) = delete;
  EAction& operator=(const EAction&) = delete;

  // The class's id in EActionClassTable.
  virtual unsigned char GetClassId() const = 0;
  // The class name, such as "EActionWait".
  virtual const char* GetClassName() const = 0;
  // Binds the owner; classes that take only some owners store it here and
  // answer false for the others.
  virtual bool SetOwner(EGenericObject* owner);
  // Called once when the action leaves its list after having run; aborted
  // when the list drops it unfinished.
  virtual void End(bool aborted) { (void)aborted; }
  // One step of the action: an UpdateResult.
  virtual int Update() { return UPDATE_DONE; }
  // The record of the mission's hooks: the owner, eight zero words; classes
  // call this first and fill their own words.
  virtual void GetInfo(ActionCallback* callback);
  // The base block: tag, owner id, interruptible and started flags. A class
  // writes this first and its own fields after it.
  virtual bool SerializeTo(Archive& archive);
  virtual bool SerializeFrom(Archive& archive);

  // The distance travelled on the owner's route (the path search and the
  // move answer theirs); 0 here.
  virtual float GetRouteProgress() const { return 0.0f; }
  // What the movement planner reads of the action.
  virtual EActionInfo GetPlanInfo() const { return EActionInfo(); }

  // A host with a session sends the effect to its clients; nothing
  // otherwise.
  static void SendEffectToClients(ParticleEffect* effect);

  // Unique within the run: the first action made has id 1.
  int GetId() const { return mId; }
  const BLString& GetTag() const { return mTag; }
  void SetTag(const BLString& tag) { mTag = tag; }
  // Whether a new list may displace this action while it is the head.
  bool IsInterruptible() const { return mInterruptible; }
  void SetInterruptible(bool interruptible) { mInterruptible = interruptible; }
  EGenericObject* GetOwner() const { return mOwner; }
  bool IsStarted() const { return mStarted; }
  void SetStarted(bool started) { mStarted = started; }
  // End has been called; the list never calls it twice.
  bool IsEnded() const { return mEnded; }
  void SetEnded() { mEnded = true; }

 protected:
  EGenericObject* mOwner = nullptr;
  BLString mTag;
  bool mInterruptible = true;
  bool mStarted = false;

 private:
  int mId;
  bool mEnded = false;
};
