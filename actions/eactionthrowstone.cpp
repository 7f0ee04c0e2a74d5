/*
 * Runs the throw of a stone and sets up the stone's own end. Update goes through the wind-up to
 * the release, where the stone gets a force on its first body and a queue of its own: wait for its
 * life, then delete itself. The throw keeps the stone's id and waits for the owner's animation. A
 * caller can switch on contact reports through the address that GetInfo gives out, and a load
 * after the release makes the next step look the stone up once.
 */
#include "actions/eactionthrowstone.h"

#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "actions/eactionwait.h"
#include "actions/thrownobject.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "physics/phbody.h"
#include "physics/phphysicsobject.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"

unsigned char EActionThrowStone::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionThrowStone::Init(EGenericObject* owner, float x, float y, float z, float lifeDuration) {
  if (!SetOwner(owner)) return false;
  mState = 0;
  mTargetPoint.Set(x, y, z);
  mLifeDuration = lifeDuration;
  mStoneId = -1;
  mFindStone = false;
  return true;
}

int EActionThrowStone::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  switch (mState) {
    case 0:
    case 1:
      StepThrowWindUp(mOwner, mState);
      return UPDATE_RUNNING;
    case 2: {
      // Moves on before the release is tried, so a failure below leaves the animation to finish
      // and no second stone is made.
      mState = 3;
      EGenericObject* stone = mOwner->mType == ACTOR_PERSON
                                  ? ReleaseThrownObject(static_cast<EPerson*>(mOwner), kPrototype, u"stone")
                                  : nullptr;
      if (stone == nullptr) return UPDATE_RUNNING;
      // Stored before the body is looked up, so GetInfo and the archive know the stone even when
      // it has no body to push.
      mStoneId = stone->mID;
      PHPhysicsObject* object = SimulatingBody(stone);
      PHBody* body = object != nullptr ? object->GetBody(0) : nullptr;
      if (body == nullptr) {
        Console::GetCurrent()->PrintLog("?stone has no/wrong physics object");
        return UPDATE_RUNNING;
      }
      object->WakeUp();
      body->AddForceAtPosition(object->GetPosition(), LobThrowForce(stone->mPosition, mTargetPoint, kLengthCap));
      // The wait has to be pushed before the deletion, which is appended behind it. When the
      // stone's current action may not be interrupted, the wait is left out and the deletion comes
      // after what is already queued.
      if (stone->HeadInterruptible()) stone->PushAction<EActionWait>(ACTION_NEWLIST, mLifeDuration);
      stone->PushActionDeleteOwner(ACTION_APPEND);
      // The flag is read in this step alone, so a caller has to set it before the release; zero
      // and negative values leave the reports as they are.
      if (mReportContact > 0) stone->EnableContactCallback(true);
      return UPDATE_RUNNING;
    }
    case 3:
      if (mFindStone) {
        // Loaded after the release: the stone thrown before goes on; when it is gone the throw ends.
        mFindStone = false;
        // With a saved id of 57 and no such object in the scene, the throw ends here without
        // waiting for the animation. An id of -1 skips the test and falls through to the
        // animation.
        if (mStoneId >= 0 && (gScene == nullptr || gScene->GetObject(mStoneId) == nullptr)) {
          mStoneId = -1;
          return UPDATE_DONE;
        }
      }
      return mOwner->IsAnimationFinished() ? UPDATE_DONE : UPDATE_RUNNING;
    default:
      return UPDATE_RUNNING;
  }
}

void EActionThrowStone::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  if (callback == nullptr) return;
  callback->Parameters[0].fValue = mTargetPoint.x;
  callback->Parameters[1].fValue = mTargetPoint.y;
  callback->Parameters[2].fValue = mTargetPoint.z;
  callback->Parameters[3].iValue = mStoneId;
  callback->Parameters[4].pValue = &mReportContact;
}

bool EActionThrowStone::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTargetPoint);
  archive.Write(static_cast<int>(mState));
  archive.Write(mLifeDuration);
  archive.Write(static_cast<int>(mStoneId));
  // A flag of -1 is written as the byte 255, and the cast back to int8_t on loading makes it -1
  // again.
  archive.Write(static_cast<unsigned char>(mReportContact));
  return !archive.IsDamaged();
}

bool EActionThrowStone::SerializeFrom(Archive& archive) {
  const bool earlier = archive.GetVersion() < static_cast<int>(EScene::kThrowStoneBlockVersion);
  if (!earlier && !EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  VisVector_cl point;
  float life = 0.0f;
  int32_t state = 0, stone = -1;
  uint8_t contact = 0;
  // State, stone id and contact switch keep the defaults 0, -1 and 0 here, which pass the range
  // checks below.
  if (earlier) {
    // The earlier block: the point and the life; the throw starts again.
    if (!in.Vector(point, "the target point") || !in.Float(life, "the stone's life")) return false;
  } else if (!in.Vector(point, "the target point") || !in.Int(state, "the state") ||
             !in.Float(life, "the stone's life") || !in.Int(stone, "the stone") || !in.Byte(contact, "the contact switch")) {
    return false;
  }
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) || !std::isfinite(life))
    return in.Fail("the target point or the stone's life is not a number");
  if (state < 0 || state > 3) return in.Fail("state %d is none of 0 to 3", static_cast<int>(state));
  if (stone < -1) return in.Fail("stone id %d is no id", static_cast<int>(stone));
  mTargetPoint = point;
  mLifeDuration = life;
  mState = state;
  mStoneId = stone;
  mReportContact = static_cast<int8_t>(contact);
  // State 3 is the one state in which a stone may already have been thrown, so the lookup is asked
  // for there alone.
  mFindStone = state == 3;
  return true;
}

EActionThrowStone* EGenericObject::PushActionThrowStone(int mode, float x, float y, float z, float lifeDuration) {
  return PushAction<EActionThrowStone>(mode, x, y, z, lifeDuration);
}
