// A client's commands, purchases and leave-car requests on the host, and the host's vehicle
// list changes on a client. A client acts only for its own player: the host runs a command
// with the sender's selection and units, and a person leaves its vehicle only for its owner.
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/mpscreens.h"
#include "baselib/console/console.h"
#include "multiplayer/mpmadeevents.h"
#include "multiplayer/mpsender.h"
#include "units/eperson.h"
#include "world/escene.h"

// The command and the target are both looked up before BeginRemoteRequest, so an unknown command
// name or a target that is gone ends the event with no request open.
void MPCommandEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender) || gScene == nullptr) return;
  GameCommandManager* commands = GameCommandManager::GetExisting();
  GameCommand* command = commands != nullptr ? commands->FindCommand(mCommand) : nullptr;
  if (command == nullptr) return;
  EActor* target = nullptr;
  VisVector_cl position = mPosition;
  // An id below 0, such as the default -1, means no target: target stays null and mPosition is
  // used as it came.
  if (mTargetId >= 0) {
    target = gScene->GetActor(mTargetId);
    if (target == nullptr) return;
    const VisVector_cl at = target->GetPosition();
    // With a target, mPosition is an offset from it: (1, 0, 2) on a target at (100, 5, 50) gives
    // (101, 5, 52).
    position = VisVector_cl(position.x + at.x, position.y + at.y, position.z + at.z);
  }
  // Begin and End bracket the command; a return between them would skip EndRemoteRequest.
  gGame->BeginRemoteRequest(position, sender);
  gGame->ExecuteCommand(command, target, mChild, false);
  gGame->EndRemoteRequest();
}

void MPLeaveCarEvent::Execute(int sender) {
  if (!mpevents::TakenOnHost(GetName(), sender) || gScene == nullptr) return;
  EPerson* person = gScene->GetPerson(mPersonId);
  if (person == nullptr) return;
  // sender is the index handed in by the batch reader, not a field of the event.
  if (person->mPlayer != sender) {
    LogPrintf("?MPLeaveCarEvent refused: person %d is not player %d's", mPersonId, sender);
    return;
  }
  EGenericObject* container = person->GetContainerObject();
  // A person without a container has nothing to leave, which is no error.
  if (container == nullptr) return;
  person->PushActionLeaveCar(4, container);
  // The default -1 and 0 push no wait; 2.5 pushes one after the leave action.
  if (mWait > 0.0f) person->PushActionWait(0, mWait);
}

void MPBuyVehicleEvent::Execute(int sender) {
  if (mpevents::TakenOnHost(GetName(), sender)) screens::VehicleListEntry(mDepartment, mEntry, screens::kVehicleBuy);
}

void MPSellVehicleEvent::Execute(int sender) {
  if (mpevents::TakenOnHost(GetName(), sender)) screens::VehicleListEntry(mDepartment, mEntry, screens::kVehicleSell);
}

// The four list changes of the host differ only in the kind they hand to VehicleListEntry.
void MPVehicleOrderedEvent::Execute(int sender) {
  if (mpevents::TakenOnClient(GetName(), sender))
    screens::VehicleListEntry(mDepartment, mEntry, screens::kVehicleOrdered);
}

void MPVehicleReturnedEvent::Execute(int sender) {
  if (mpevents::TakenOnClient(GetName(), sender))
    screens::VehicleListEntry(mDepartment, mEntry, screens::kVehicleReturned);
}

void MPVehicleBoughtEvent::Execute(int sender) {
  if (mpevents::TakenOnClient(GetName(), sender))
    screens::VehicleListEntry(mDepartment, mEntry, screens::kVehicleBought);
}

void MPVehicleSoldEvent::Execute(int sender) {
  if (mpevents::TakenOnClient(GetName(), sender)) screens::VehicleListEntry(mDepartment, mEntry, screens::kVehicleSold);
}
