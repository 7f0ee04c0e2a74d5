/*
 * Runs a person's work on a target as a small state machine stepped by Update. State 0 checks the
 * reach and picks the path: with the case in hand it goes through 1 and 2 to put the case down,
 * otherwise straight to 3, the work itself. Finished then ends the action, or in case mode goes on
 * through 4 and 5 to pick the case up again. PutCaseDown and DropCase keep the case either in the
 * person's hand or on the ground, and End restores it after an abort.
 */
#include "actions/eactionuse.h"

#include <algorithm>
#include <cmath>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/scene/visgame.h"
#include "engine/core/visglobals.h"
#include "gfx/screenoverlays.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace {

constexpr int kBarOrder = 2097152;

EPerson* UserOf(EGenericObject* owner) {
  return owner != nullptr && owner->mType == ACTOR_PERSON ? static_cast<EPerson*>(owner) : nullptr;
}

}  // namespace

EActionUse::EActionUse() = default;

EActionUse::~EActionUse() {
  for (ScreenRect* rect : {mBar.get(), mFrame.get()})
    if (rect != nullptr) rect->Release();
  // mCaseObject is a plain pointer, so nothing else here would free a case still on the ground.
  DropCase();
}

unsigned char EActionUse::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionUse::Init(EGenericObject* owner, EActor* target) {
  if (!SetOwner(owner) || target == nullptr) return false;
  mTargetId = target->mID;
  mFirstWait = true;
  mElapsed = 0.0f;
  mDuration = 0.0f;
  mCaseMode = false;
  mState = 0;
  return true;
}

// The object leaves the scene grid before it is deleted, so the grid keeps no pointer to freed
// memory. Clearing the member makes a second call harmless, which the destructor, End and
// SerializeFrom rely on.
void EActionUse::DropCase() {
  if (mCaseObject == nullptr) return;
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(mCaseObject, true);
  delete mCaseObject;
  mCaseObject = nullptr;
}

void EActionUse::PutCaseDown() {
  // A case already on the ground is removed first, as overwriting the pointer would leak it.
  DropCase();
  if (EPerson* person = UserOf(mOwner)) person->RemoveEquipment();
  Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(kCasePrototype));
  if (prototype == nullptr || gScene == nullptr) return;
  mCaseObject = new Object(prototype, -1);
  mCaseObject->PostLoad();
  mCaseObject->SetFlag(OF_BLOCKED);
  // The offset is turned by the owner's rotation, so the case lands at the same side of the person
  // whichever way it faces.
  mCaseObject->SetPositionAndRotation(mOwner->mPosition + mOwner->mRotation * VisVector_cl(8.0f, -30.0f, 35.0f),
                                      mOwner->mRotation);
  gScene->GetSceneGrid().AddActor(mCaseObject);
}

// Without the case the action is done at once. In case mode it reports running and moves to state
// 4, because two more animations must play before the person holds the case again.
int EActionUse::Finished() {
  if (EPerson* person = UserOf(mOwner)) person->UpdateIdleAnimation();
  if (!mCaseMode) return UPDATE_DONE;
  mOwner->SetAnimation(BLString("putobj"), true, false, false);
  mState = 4;
  return UPDATE_RUNNING;
}

void EActionUse::DrawBar(EActor& target) {
  if (mBar == nullptr) {
    mBar = std::make_unique<ScreenRect>(false, kBarOrder, -1);
    mFrame = std::make_unique<ScreenRect>(true, kBarOrder, -1);
  }
  float x = 0.0f, y = 0.0f;
  if (!Vision::Game.Project2D(target.GetPosition(), x, y)) {
    mFrame->Hide();
    mBar->Hide();
    return;
  }
  // Work returns early on a duration of 0, so this never divides by zero. With 5 of 20 worked the
  // share is 0.25 and the bar is 10 wide out of 40; the cap at 1 keeps the last step inside the
  // frame.
  const float filled = std::min(mElapsed / mDuration, 1.0f);
  mFrame->SetRect(x - 21.0f, y - 5.0f, x + 21.0f, y + 5.0f, 130, 130, 235, 255);
  mBar->SetRect(x - 20.0f, y - 4.0f, x - 20.0f + 40.0f * filled, y + 4.0f, 0, 0, 220, 255);
  mFrame->Show();
  mBar->Show();
}

int EActionUse::Work(EActor& target) {
  if (mDuration == 0.0f) {
    // A duration of 0 gets one extra step before the work ends, which leaves time to set it
    // through the address that GetInfo hands out. If it is still 0 on the next call, the work
    // finishes without a bar.
    if (mFirstWait) {
      mFirstWait = false;
      return UPDATE_RUNNING;
    }
    return Finished();
  }
  mElapsed += GetSceneLink().StepLength();
  DrawBar(target);
  return mElapsed > mDuration ? Finished() : UPDATE_RUNNING;
}

int EActionUse::Update() {
  EActor* target = gScene != nullptr ? gScene->GetActor(mTargetId) : nullptr;
  if (target == nullptr || mOwner == nullptr) return UPDATE_ABORT;
  // A mine on the ground below the person's middle is disarmed kneeling.
  const float ownerMiddle = 0.5f * (mOwner->mBox.m_vMax.z - mOwner->mBox.m_vMin.z) + mOwner->mPosition.z;
  // For a person 180 high standing at 0 the middle is 90. An object 10 high on the same ground has
  // its top at 10 and gets "disarm_mine", while one 100 high gets "useobjmidloop".
  const float targetTop = (target->mBox.m_vMax.z - target->mBox.m_vMin.z) + target->GetPosition().z;
  const BLString working(target->mType == ACTOR_OBJECT && ownerMiddle > targetTop ? "disarm_mine" : "useobjmidloop");
  switch (mState) {
    case 0: {
      auto* object = dynamic_cast<EGenericObject*>(target);
      // The reach is tested only in this first state and only for a target that is an
      // EGenericObject; other actors are accepted at any distance.
      if (object != nullptr && mOwner->GetBoundingRadiusDistXYToObject(object) > kReach) return UPDATE_ABORT;
      if (EPerson* person = UserOf(mOwner)) mCaseMode = person->mEquipment == EQUIP_THW_CASE;
      mOwner->SetAnimation(mCaseMode ? BLString("putobj") : working, true, false, false);
      mState = mCaseMode ? 1 : 3;
      return UPDATE_RUNNING;
    }
    case 1:
      if (mOwner->IsAnimationFinished()) {
        mOwner->SetAnimation(BLString("putobj_b"), true, false, false);
        // The swap comes between the two halves of the movement, when the hand is down, so the
        // case changes from hand to ground without a jump.
        PutCaseDown();
        mState = 2;
      }
      return UPDATE_RUNNING;
    case 2:
      if (mOwner->IsAnimationFinished()) {
        mOwner->SetAnimation(working, true, false, false);
        mState = 3;
      }
      return UPDATE_RUNNING;
    case 3: return Work(*target);
    case 4:
      if (mOwner->IsAnimationFinished()) {
        mOwner->SetAnimation(BLString("putobj_b"), true, false, false);
        DropCase();
        if (EPerson* person = UserOf(mOwner)) person->SetEquipment(EQUIP_THW_CASE);
        mState = 5;
      }
      return UPDATE_RUNNING;
    case 5: return mOwner->IsAnimationFinished() ? UPDATE_DONE : UPDATE_RUNNING;
    default: return UPDATE_RUNNING;
  }
}

void EActionUse::End(bool aborted) {
  EPerson* person = UserOf(mOwner);
  // A normal end needs nothing, since state 5 is reached only after the case is back in the hand.
  if (!aborted || person == nullptr) return;
  person->UpdateIdleAnimation();
  if (mCaseMode) {
    DropCase();
    person->SetEquipment(EQUIP_THW_CASE);
  }
}

void EActionUse::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
  callback->Parameters[0].iValue = mTargetId;
  // These are addresses of members, so they hold only as long as the action lives.
  callback->Parameters[1].pValue = &mElapsed;
  callback->Parameters[2].pValue = &mDuration;
}

bool EActionUse::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mTargetId);
  archive.Write(mFirstWait);
  archive.Write(mElapsed);
  archive.Write(mDuration);
  archive.Write(mCaseMode);
  archive.Write(mState);
  // Only the presence of the case is stored, not its place.
  return archive.Write(mCaseObject != nullptr) != 0;
}

bool EActionUse::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  int32_t target = -1, state = 0;
  bool firstWait = true, caseMode = false, hasCase = false;
  float elapsed = 0.0f, duration = 0.0f;
  if (!in.Int(target, "the target") || !in.Bool(firstWait, "the first wait") || !in.Float(elapsed, "the time worked") ||
      !in.Float(duration, "the work time") || !in.Bool(caseMode, "the case mode") || !in.Int(state, "the state") ||
      !in.Bool(hasCase, "the case"))
    return false;
  // Update has no way on from an unknown state, so a value outside 0 to 5 is refused before any
  // member changes.
  if (state < 0 || state > 5 || !std::isfinite(elapsed) || !std::isfinite(duration) || duration < 0.0f)
    return in.Fail("state %d or a time out of range", int(state));
  mTargetId = target;
  mFirstWait = firstWait;
  mElapsed = elapsed;
  mDuration = duration;
  mCaseMode = caseMode;
  mState = state;
  DropCase();
  // The case is built anew from the owner's current position and rotation, so the owner must be
  // set by then. This also takes the equipment from the person's hand again.
  if (hasCase && mOwner != nullptr) PutCaseDown();
  return true;
}

EActionUse* EGenericObject::PushActionUse(int mode, EActor* target) { return PushAction<EActionUse>(mode, target); }
