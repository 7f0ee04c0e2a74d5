/*
 * Delays a command until its turn in the owner's list. One of two initialisers stores the
 * command's name with either a target or a position, and mUsePosition records which. Update finds
 * the command by that name and hands the work to the function pointers in SceneLink, which may be
 * null. The action is over after one step, done or aborted.
 */
#include "actions/eactionexecutecommand.h"

#include "actions/actioncallback.h"
#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

unsigned char EActionExecuteCommand::GetStaticClassId() {
  // Registered once, on the first call; the static keeps the same id for later calls, and the id
  // can be had without an action object.
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionExecuteCommand::GetClassId() const { return GetStaticClassId(); }

bool EActionExecuteCommand::InitWithTarget(EGenericObject* owner, const char* command, EActor* target, int childId,
                                           bool check) {
  if (!SetOwner(owner)) return false;
  // A null name is stored as an empty one. The name is not looked up here, so an unknown command
  // shows only in Update.
  mCommandName = command != nullptr ? command : "";
  mTargetId = target != nullptr ? target->mID : -1;
  mChildId = childId;
  mCheckTarget = check;
  mUsePosition = false;
  return true;
}

bool EActionExecuteCommand::InitWithPosition(EGenericObject* owner, const char* command, const VisVector_cl& position) {
  if (!SetOwner(owner)) return false;
  mCommandName = command != nullptr ? command : "";
  mPosition = position;
  // mTargetId and mCheckTarget are not set here, as Update leaves by the position branch before it
  // reads them.
  mUsePosition = true;
  return true;
}

int EActionExecuteCommand::Update() {
  SceneLink& link = GetSceneLink();
  GameCommand* command = link.findCommand != nullptr ? link.findCommand(mCommandName.Text()) : nullptr;
  if (command == nullptr) {
    ConPrintf("?Unknown command '%s'", mCommandName.Text());
    return UPDATE_ABORT;
  }
  if (mUsePosition) {
    // The position branch ends here and never asks the command's target check.
    if (link.commandPushActionsWithPosition != nullptr) link.commandPushActionsWithPosition(command, mOwner, mPosition);
    return UPDATE_DONE;
  }
  EActor* target = nullptr;
  // A negative id means that no target was given, and the command runs with null. An id that no
  // longer resolves is a different case and aborts, so a command meant for a target does not run
  // without one.
  if (mTargetId >= 0) {
    target = gScene != nullptr ? gScene->GetActor(mTargetId) : nullptr;
    if (target == nullptr) {
      LogPrintf("!EActionExecuteCommand: the target %d of '%s' has left the world", mTargetId, mCommandName.Text());
      return UPDATE_ABORT;
    }
  }
  // If a check is wanted but the link offers no function for it, the answer counts as a refusal.
  if (mCheckTarget &&
      (link.commandCheckTarget == nullptr || !link.commandCheckTarget(command, mOwner, target, mChildId)))
    return UPDATE_ABORT;
  if (link.commandPushActions != nullptr) link.commandPushActions(command, mOwner, target, mChildId);
  return UPDATE_DONE;
}

void EActionExecuteCommand::GetInfo(ActionCallback* callback) {
  EAction::GetInfo(callback);
  callback->Parameters[0].bValue = mCheckTarget;
  callback->Parameters[1].iValue = mChildId;
  callback->Parameters[2].iValue = mTargetId;
}

bool EActionExecuteCommand::SerializeTo(Archive& archive) {
  if (!EAction::SerializeTo(archive)) return false;
  archive.Write(mCommandName);
  archive.Write(mCheckTarget);
  archive.Write(mChildId);
  archive.Write(mTargetId);
  archive.Write(mPosition);
  return archive.Write(mUsePosition) != 0;
}

bool EActionExecuteCommand::SerializeFrom(Archive& archive) {
  if (!EAction::SerializeFrom(archive)) return false;
  ArchiveBlockReader in(archive, kClassName);
  if (!in.Narrow(mCommandName, "the command")) return false;
  // A name of 255 bytes is accepted, one of 256 fails the load.
  if (mCommandName.Length() > kMaxCommandNameLength)
    return in.Fail("a command name of %d bytes exceeds the bound of %d", mCommandName.Length(), kMaxCommandNameLength);
  // The chain stops at the first failed read. These go straight into the fields, so after a
  // failure the earlier ones already hold loaded values.
  return in.Bool(mCheckTarget, "the check flag") && in.Int(mChildId, "the child id") &&
         in.Int(mTargetId, "the target") && in.Vector(mPosition, "the position") &&
         in.Bool(mUsePosition, "the position flag");
}

EActionExecuteCommand* EGenericObject::PushActionExecuteCommand(int mode, const char* command, EActor* target,
                                                                int childId, bool checkTarget) {
  EActionExecuteCommand* action = nullptr;
  if (!PushCreated(mode, action)) return nullptr;
  // The action is already in the list when it is initialised, so a failed start has to drop it
  // again. It is recorded only once it is complete.
  if (!action->InitWithTarget(this, command, target, childId, checkTarget)) return DropPushed(action);
  RecordAction(mode, action);
  return action;
}

EActionExecuteCommand* EGenericObject::PushActionExecuteCommand(int mode, const char* command,
                                                                const VisVector_cl& position) {
  EActionExecuteCommand* action = nullptr;
  if (!PushCreated(mode, action)) return nullptr;
  // Same order as in the target form: create, initialise or drop, then record.
  if (!action->InitWithPosition(this, command, position)) return DropPushed(action);
  RecordAction(mode, action);
  return action;
}
