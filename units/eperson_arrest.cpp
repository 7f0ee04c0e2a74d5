// EPerson: arrest and release, leading a person and letting go, flight along
// the escape path, entering and leaving open houses, the standard path after
// a map load, the gangster symbol, and the vehicle a person sits in.
#include "baselib/core/gamerandom.h"
#include "engine/core/visglobals.h"
#include "gfx/screenoverlays.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personrolegangster.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/scenelink.h"

// ---------------------------------------------------------------- arrest and leading

void EPerson::SetArrested(bool arrested, EPerson* arrester) {
  // A second arrest changes nothing, so the first arrester is kept and the actions are not cleared
  // again. A release has no such guard and runs through each time.
  if (arrested && mArrested) return;
  mArrested = arrested;
  if (arrested) {
    // An arrest without a known arrester is allowed and is stored as -1.
    mArrestedByID = arrester != nullptr ? arrester->mID : -1;
    ClearActions();
    SetCommandable(false);
    SetVelocity(VisVector_cl(0.0f, 0.0f, 0.0f));
    return;
  }
  mArrestedByID = -1;
  // Release does not make everyone commandable, only those for whom MayBeCommandable agrees.
  if (MayBeCommandable()) SetCommandable(true);
  UpdateIdleAnimation();
}

// This frees the led person and then breaks the link. If that person can no longer be found, the
// link is still dropped, so the leader is not left holding a dead id.
void EPerson::ReleaseLinkedPerson() {
  if (mLinkedPersonID == -1) return;
  if (EPerson* led = gScene != nullptr ? gScene->GetPerson(mLinkedPersonID) : nullptr) {
    led->mArrested = false;
    led->mArrestedByID = -1;
    if (led->MayBeCommandable()) led->SetCommandable(true);
    led->UpdateIdleAnimation();
  }
  // The link goes before the leader's animation is chosen, because the idle chooser reads it and
  // could otherwise pick arrestidle again.
  SetLinkedPersonID(-1);
  UpdateIdleAnimation();
}

bool EPerson::IsMovable() { return EGenericObject::IsMovable() && mEnteredCarID == -1 && !mArrested; }

void EPerson::GetPositionOffset(VisVector_cl& out) {
  // A model with a bark animation is treated as an animal whatever its role, which covers dogs of
  // the squad.
  if (GetRole() == ROLE_ANIMAL || HasAnimation(BLString("bark")))
    out.Set(0.0f, -35.0f, 0.0f);
  else
    EGenericObject::GetPositionOffset(out);
}

// ---------------------------------------------------------------- flight and paths

void EPerson::SetFleeing(bool flee, bool clearActions, bool followPath) {
  // A role and a scene are both required, since the flag lives in the role and the path is found
  // by name in the scene.
  if (mRole == nullptr || gScene == nullptr) return;
  EPath* path = gScene->GetPathByName(flee ? mEscapePath : mStandardPath);
  // Nothing is done only if flag and path both match already. When the named path does not exist,
  // the call goes on even for an unchanged flag.
  if (mRole->mFleeing == flee && path != nullptr && mObjectPath == path) return;
  mRole->mFleeing = flee;
  if (IsGangster()) ShowGangsterSymbol(flee);
  // Clearing comes before the path is set, so it cannot wipe out what the new path sets up.
  if (flee && clearActions) ClearActions();
  if (path != nullptr && followPath) SetObjectPath(path, true, 0.0f, false);
}

// Unlike SetFleeing, this acts only on the change from calm to flight, tells the caller by its
// result whether that happened, and also turns a gangster's behaviour.
bool EPerson::StartFleeing() {
  if (mRole == nullptr || mRole->mFleeing) return false;
  mRole->mFleeing = true;
  if (IsGangster()) ShowGangsterSymbol(true);
  ClearActions();
  // Flight starts even without an escape path; the person then merely has no path to follow.
  if (EPath* path = gScene != nullptr ? gScene->GetPathByName(mEscapePath) : nullptr)
    SetObjectPath(path, true, 0.0f, false);
  if (IsGangster()) {
    auto* gangster = static_cast<PersonRoleGangster*>(mRole.get());
    // Only these two behaviours change: guarding a hostage becomes attacking all, and being armed
    // among civilians becomes attacking the squad. Any other stays.
    if (gangster->mBehaviour == BEHAVIOUR_GANGSTER_GUARDHOSTAGE)
      gangster->SetBehaviour(BEHAVIOUR_GANGSTER_ATTACKALL);
    else if (gangster->mBehaviour == BEHAVIOUR_GANGSTER_CIVILARMED)
      gangster->SetBehaviour(BEHAVIOUR_GANGSTER_ATTACKSQUAD);
  }
  return true;
}

// The arrested, the hurt, those in a vehicle or carried, and physics objects stay where they are;
// all others wait briefly and then take their path.
void EPerson::StartPathAfterLoad() {
  if (mArrested || mState != PERSONSTATE_NORMAL || mEnteredCarID != -1 || mCarrierID != -1 || IsPhysicsObject()) return;
  // The wait grows with the draw, 16384 giving about 2.0 and 32767 giving 4.0, so persons loaded
  // together do not all set off at once.
  PushActionWait(ACTION_APPEND, 4.0f * static_cast<float>(GameRand()) / 32767.0f);
  const BLWString& name = IsFleeing() ? mEscapePath : mStandardPath;
  SetObjectPathNamed(name.Text(), true, 0.0f, false);
}

// ---------------------------------------------------------------- houses and vehicles

EOpenHouse* EPerson::GetEnteredHouse() const {
  return mEnteredHouseID != -1 && gScene != nullptr ? gScene->GetOpenHouse(mEnteredHouseID) : nullptr;
}

// The result is 0 when nothing changed, -1 when the person is now outside, and otherwise the id of
// the house entered.
int EPerson::SetEnteredHouse(EOpenHouse* house) {
  EOpenHouse* old = GetEnteredHouse();
  // Null for both houses is not enough to stop: an id that no longer resolves also gives a null
  // old house, and it must still be reset to -1 below.
  if (house == old && (house != nullptr || mEnteredHouseID == -1)) return 0;
  if (old != nullptr) {
    // Both lists are cleared of the person, so it does not matter whether he was a squad member
    // when he entered.
    old->RemoveSquadPerson(this);
    old->RemoveNonSquadPerson(this);
  }
  if (house == nullptr) {
    mEnteredHouseID = -1;
    mParentHouseID = -1;
    return -1;
  }
  if (IsSquadMember())
    house->AddSquadPerson(this);
  else
    house->AddNonSquadPerson(this);
  mEnteredHouseID = house->mID;
  mParentHouseID = house->mID;
  return house->mID;
}

// Whoever is led or carried is moved into or out of the house with this person, since they share
// his place.
EOpenHouse* EPerson::UpdateEnteredHouse() {
  EOpenHouse* house = GetOpenHouseAt(mPosition);
  SetEnteredHouse(house);
  if (gScene == nullptr) return house;
  for (int32_t id : {mLinkedPersonID, mCarriedPersonID})
    if (EPerson* other = id != -1 ? gScene->GetPerson(id) : nullptr) other->SetEnteredHouse(house);
  for (auto* n = mCarriedObjects.GetHead(); n != nullptr; n = n->next) {
    EGenericObject* object = gScene->GetObject(n->value);
    if (object == nullptr) continue;
    if (house != nullptr) {
      // The object's parent and the house's contents describe the same fact and are set together.
      object->mParentHouseID = house->mID;
      house->mContents.Add(object->mID);
    } else {
      if (EOpenHouse* was = gScene->GetOpenHouse(object->mParentHouseID)) was->RemoveContainedObject(object->mID);
      object->mParentHouseID = -1;
      return nullptr;
    }
  }
  return house;
}

void EPerson::EnterHouseAfterMapLoad() {
  EOpenHouse* house = FindContainingOpenHouse();
  SetEnteredHouse(house);
  // In the editor the parent follows the house found, even if SetEnteredHouse saw no change and
  // left it alone.
  if (GetSceneLink().InEditor()) mParentHouseID = house != nullptr ? house->mID : -1;
}

EVehicle* EPerson::GetEnteredCar() const {
  return mEnteredCarID != -1 && gScene != nullptr ? gScene->GetVehicle(mEnteredCarID) : nullptr;
}

// Only the id is recorded here; GetEnteredCar turns it back into a vehicle on each call.
void EPerson::SetEnteredCar(EVehicle* vehicle) { mEnteredCarID = vehicle != nullptr ? vehicle->mID : -1; }

// ---------------------------------------------------------------- the gangster symbol

void EPerson::ShowGangsterSymbol(bool show) {
  // The person owns the icon. A disabled symbol turns a request to show into one to hide, and
  // deleting a null icon is harmless.
  if (!show || mDisableGangsterSymbol) {
    delete mGangsterIcon;
    mGangsterIcon = nullptr;
    return;
  }
  // An existing icon is kept, so repeated calls make no second one; twins and runs without the
  // engine get none.
  if (mGangsterIcon == nullptr && !mIsTwin && Vision::IsInitialized())
    mGangsterIcon = new ScreenIconQuad(BLWString(u"mod:Textures/escape_person.dds"), 2097152, -2);
}
