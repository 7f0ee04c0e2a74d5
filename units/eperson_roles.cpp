// EPerson: taking a role and a behaviour, and who may be commanded.
#include "units/eperson.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/personrolesquad.h"
#include "world/escene.h"

namespace {

// Reading a saved game or building a state twin.
bool PersonRestoringState() { return gScene != nullptr && (gScene->mLoadingSave || gScene->mCreatingStateCopy[0]); }

}  // namespace

// The role is compared first, so the behaviour is read through mRole only for an animal.
bool EPerson::IsBird() const {
  return GetRole() == ROLE_ANIMAL && PersonRoleAnimal::IsBirdBehaviour(mRole->GetBehaviour());
}

// An id of -1 in mEnteredCarID and mCarrierID means neither inside a car nor carried. SetRole
// passes the result to SetCommandable once the new role is in place.
bool EPerson::MayBeCommandable() const {
  return GetRole() == ROLE_SQUAD && mState == PERSONSTATE_NORMAL && !mArrested && mEnteredCarID == -1 &&
         mCarrierID == -1 && !IsPhysicsObject();
}

// Tests role and condition, not the person's current action. Animals count as well, hostages do
// not.
bool EPerson::IsIdleCivilian() const {
  const int role = GetRole();
  if (role != ROLE_CIVILIAN && role != ROLE_ANIMAL) return false;
  if (mState != PERSONSTATE_NORMAL || mArrested || IsPhysicsObject()) return false;
  return !(role == ROLE_CIVILIAN && GetBehaviour() == BEHAVIOUR_CIVILIAN_HOSTAGE);
}

// mGridCounted remembers whether the type was civilian, and the grid is told only when that answer
// changes: squad to gangster leaves it alone, civilian to squad updates it. The flag is set before
// the call so that it already holds the new value there.
void EPerson::SetRoleType(int type) {
  mRoleType = type;
  const bool counted = type == ROLE_CIVILIAN;
  if (counted == mGridCounted) return;
  mGridCounted = counted;
  if (gScene != nullptr) gScene->GetSceneGrid().UpdateCounted(this);
}

// Unknown or out-of-range roles and the role already held are ignored. The new role object is made
// first, so when none can be made the old one stays.
void EPerson::SetRole(int role, bool fromMap) {
  if (role <= ROLE_UNKNOWN || role > ROLE_ANIMAL || role == GetRole()) return;
  mNeverResort = false;
  std::unique_ptr<PersonRoleInfo> next(CreatePersonRole(this, role));
  if (next == nullptr) return;
  const bool restoring = PersonRestoringState();
  // During a restore, terrain, health, state and the commandable flag are left alone, because
  // defaults set here would overwrite restored values.
  if (!restoring) {
    switch (role) {
      case ROLE_CIVILIAN: mTerrain = 9; break;
      case ROLE_SQUAD:
        mTerrain = 10;
        mNeverResort = true;
        mClassified = true;
        break;
      case ROLE_GANGSTER:
        mTerrain = 9;
        mNeverResort = true;
        break;
      case ROLE_DROWNING:
        // A person placed by the map as drowning gets the injured state written directly; one who
        // starts drowning later goes through Injure.
        if (fromMap) {
          mHealth = 0.0f;
          mState = PERSONSTATE_INJURED;
          mInjuryReason = INJUREREASON_DROWN;
          ShowGangsterSymbol(false);
        } else {
          Injure(INJUREREASON_DROWN, false, -1);
        }
        mTerrain = 9;
        break;
      case ROLE_ANIMAL: mTerrain = 13; break;
      default: break;
    }
  }
  // The old role object is destroyed here, so Injure above still runs with the old role in place.
  mRole = std::move(next);
  SetRoleType(mRole->mType);
  if (!restoring) SetCommandable(MayBeCommandable());
}

// Returns false and changes nothing for a negative number, one above the role's maximum, a missing
// role, or a role not listed here, such as drowning.
bool EPerson::SetBehaviour(int behaviour) {
  if (behaviour < 0 || mRole == nullptr) return false;
  switch (mRole->mType) {
    case ROLE_CIVILIAN: {
      if (behaviour > PersonRoleCivilian::kMaxBehaviour) return false;
      auto* civilian = static_cast<PersonRoleCivilian*>(mRole.get());
      // A civilian gives up its waiting point before the behaviour changes, even if the new
      // behaviour equals the old.
      if (civilian->mWaitingPoint != nullptr) civilian->SetWaitingPoint(nullptr);
      civilian->mBehaviour = behaviour;
      return true;
    }
    case ROLE_SQUAD:
      if (behaviour > PersonRoleSquad::kMaxBehaviour) return false;
      static_cast<PersonRoleSquad*>(mRole.get())->mBehaviour = behaviour;
      return true;
    case ROLE_GANGSTER:
      if (behaviour > PersonRoleGangster::kMaxBehaviour) return false;
      // The gangster takes the number through its own setter, while the other roles have the field
      // written directly.
      static_cast<PersonRoleGangster*>(mRole.get())->SetBehaviour(behaviour);
      return true;
    case ROLE_ANIMAL:
      if (behaviour > PersonRoleAnimal::kMaxBehaviour) return false;
      static_cast<PersonRoleAnimal*>(mRole.get())->mBehaviour = behaviour;
      return true;
    default: return false;
  }
}
