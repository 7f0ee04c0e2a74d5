/*
 * Waves civilians away: the first update starts the owner's gesture, gives a move order to each
 * fitting person in front and sets up a flag at the target position, and the later ones only count
 * time until the gesture is over. mElapsed also marks which of the two is due, zero meaning that
 * the orders have not gone out. Init therefore has to set it back to zero, and a restored time
 * above zero does not send the people again.
 */
#include "actions/eactionsendpeople.h"

#include <cmath>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "engine/math/vismath.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

unsigned char EActionSendPeople::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionSendPeople::Init(EGenericObject* owner, float radius, const VisVector_cl& position) {
  if (!std::isfinite(radius) || !SetOwner(owner) || owner->mType != ACTOR_PERSON) return false;
  mPosition = position;
  mRadius = radius;
  mElapsed = 0.0f;
  return true;
}

int EActionSendPeople::Update() {
  if (mOwner == nullptr) return UPDATE_ABORT;
  const float step = GetSceneLink().StepLength();
  // With a step of 0.5 s the first update leaves 0.5, the next two reach 1.0 and 1.5, and the
  // fourth reaches 2.0 and ends the action.
  if (mElapsed != 0.0f) {
    mElapsed += step;
    return mElapsed >= kWaveTime ? UPDATE_DONE : UPDATE_RUNNING;
  }
  mOwner->SetAnimation(BLString("stopperson"), true, false, false);
  if (gScene == nullptr) return UPDATE_DONE;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(mOwner, mRadius, ACTOR_PERSON)) return UPDATE_DONE;
  std::vector<EActor*> near;
  // The results are copied out first, so that the move orders below do not depend on the grid
  // keeping its result list unchanged.
  for (int i = 0; i < grid.GetResultCount(); ++i) near.push_back(grid.GetResult(i));
  VisVector_cl forward = mOwner->mRotation.GetColumn(0);
  forward.z = 0.0f;
  for (EActor* actor : near) {
    if (actor == mOwner || actor->mType != ACTOR_PERSON) continue;
    auto* person = static_cast<EPerson*>(actor);
    if (person->GetRole() != ROLE_CIVILIAN || person->GetState() != EPerson::PERSONSTATE_NORMAL ||
        person->mArrested || person->mCarrierID != -1 || person->mHidden || person->GetEnteredCarID() >= 0)
      continue;
    // The vector runs from the person back to the owner, so a person straight ahead gives 180
    // degrees and one exactly beside the owner 90. Wider than 100 therefore means within 80
    // degrees to either side of the facing. Heights are left out on both vectors.
    VisVector_cl towards = mOwner->mPosition - person->mPosition;
    towards.z = 0.0f;
    // A person on the same spot has no direction, and a vector of no length cannot be normalized.
    if (towards.GetLength() < 0.000001f) continue;
    towards.Normalize();
    if (VisMath_cl::AngleBetweenVectors(towards, forward) > kFrontAngle)
      person->PushActionMove(ACTION_NEWLIST, mPosition, false);
  }
  if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance())
    if (Prototype* prototype = prototypes->GetPrototype(BLWString(kFlag)))
      if (EGenericObject* flag = gScene->CreateObject(prototype, -1)) {
        flag->SetPosition(mPosition);
        flag->SetHeight(mPosition.z);
        // The flag fades out over its last four seconds.
        const BLString fade = BLString::Printf("time=%.2f;fadetime=4.0;", GetSceneLink().GameTime());
        flag->SetEffect("Light_Default_Fade", fade.Text());
        // The wait replaces the flag's action list and the removal is appended behind it, so the
        // order of these two calls matters.
        flag->PushActionWait(ACTION_NEWLIST, kFlagTime);
        flag->PushActionDeleteOwner(ACTION_APPEND);
      }
  mElapsed = step;
  return UPDATE_RUNNING;
}

void EActionSendPeople::End(bool aborted) {
  (void)aborted;
  if (mOwner != nullptr && mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
}

void EActionSendPeople::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].fValue = mRadius;
}

bool EActionSendPeople::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mPosition);
  archive.Write(mRadius);
  return archive.Write(mElapsed) != 0;
}

bool EActionSendPeople::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  VisVector_cl position;
  float radius = 0.0f, elapsed = 0.0f;
  // The values come in the order SerializeTo writes them and go into locals, so a failed read
  // leaves this class's members as they were.
  if (!in.Vector(position, "the position") || !in.Float(radius, "the radius") || !in.Float(elapsed, "the time"))
    return false;
  if (!std::isfinite(radius) || !std::isfinite(elapsed)) return in.Fail("a value is not a number");
  mPosition = position;
  mRadius = radius;
  mElapsed = elapsed;
  return true;
}
