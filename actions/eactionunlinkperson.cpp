/*
 * Breaks the owner's link to its linked person within a single Update, which returns UPDATE_DONE
 * on every path. The person is released from arrest and moved out to a free place. If the owner
 * has the SendDog command and the person holds the squad role, that role's dog fields are then set
 * to send it off along the owner's heading.
 */
#include "actions/eactionunlinkperson.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/personrolesquad.h"
#include "world/egenericobject.h"
#include "world/escene.h"

void RefreshShownObjectInfo(EGenericObject* unit);

unsigned char EActionUnlinkPerson::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

int EActionUnlinkPerson::Update() {
  if (mOwner == nullptr) return UPDATE_DONE;
  EPerson* person = gScene != nullptr ? gScene->GetPerson(mOwner->mLinkedPersonID) : nullptr;
  // The person is looked up before this line because the ID is gone afterwards. The link is
  // cleared even if nobody was found.
  mOwner->SetLinkedPersonID(-1);
  if (person != nullptr) {
    person->SetArrested(false, nullptr);
    VisVector_cl away = person->mPosition - mOwner->mPosition;
    away.z = 0.0f;
    const float length = away.GetLength();
    if (length > 0.0f) away *= 1.0f / length;
    // With the owner at (0, 0) and the person at (30, 40), the direction is (0.6, 0.8) and the
    // place (42, 56). If both stand on one spot, the direction stays zero.
    VisVector_cl place(person->mPosition.x + kStepAway * away.x, person->mPosition.y + kStepAway * away.y,
                       mOwner->mPosition.z);
    if (ERouteFinder* router = ERouteFinder::GetInstance()) {
      for (int attempt = 1; attempt <= 3; ++attempt) {
        // Each try starts again from the wanted place with a wider radius: 100, 200, then 300. If
        // all three fail, the person goes to the wanted place itself.
        VisVector_cl found = place;
        if (router->FindFreePosition(person, found, 100.0f * attempt, 0.5f, 0)) {
          place = found;
          break;
        }
        Console::GetCurrent()->LogOnly("EActionUnlinkPerson::Update - FindFreePosition failed %d", attempt);
      }
    }
    person->SetPosition(place);
  }
  const bool leader = mOwner->HasCommand("SendDog");
  if (!leader) {
    if (mOwner->mType == ACTOR_PERSON) static_cast<EPerson*>(mOwner)->UpdateIdleAnimation();
  } else if (person != nullptr && person->GetRole() == ROLE_SQUAD) {
    auto* dog = static_cast<PersonRoleSquad*>(person->GetRoleInfo());
    dog->mDogState = 3;
    dog->mDogFollowDirection = true;
    dog->mDogDirection = mOwner->mRotation;
    dog->mDogTargetID = -1;
  }
  RefreshShownObjectInfo(mOwner);
  return UPDATE_DONE;
}

void EActionUnlinkPerson::GetInfo(ActionCallback* callback) {
  if (callback == nullptr) return;
  callback->Owner = mOwner;
}

EActionUnlinkPerson* EGenericObject::PushActionUnlinkPerson(int mode) { return PushAction<EActionUnlinkPerson>(mode); }
