/*
 * Takes a waiting point in and out of the scene. Undo and redo both run Toggle, and mRemoved alone
 * decides which way it goes.
 */
#include "editor/tools/waitingpointcommand.h"

#include "baselib/strings/blstring.h"
#include "editor/editor.h"
#include "editor/tools/waitingpointlist.h"
#include "world/escene.h"
#include "world/waitingpoint.h"

WaitingPointCommand::WaitingPointCommand(WaitingPoint* point, bool removed)
    : UndoCommand(BLString(removed ? "Delete waiting point" : "Create waiting point")),
      mPoint(point),
      mRemoved(removed),
      mOwned(removed) {}

WaitingPointCommand::~WaitingPointCommand() {
  if (mOwned) delete mPoint;
}

bool WaitingPointCommand::Toggle() {
  if (mPoint == nullptr || gScene == nullptr) return true;
  WaitingPointList* list = gEditor != nullptr ? gEditor->GetWaitingPointList() : nullptr;
  // The list, if there is one, also drops the entry and the editor's hold on the point, which the
  // destructor here may later delete.
  if (!mRemoved) {
    if (list != nullptr)
      list->Remove(mPoint);
    else
      gScene->RemoveActor(mPoint);
    mPoint->SetVisible(false);
    mRemoved = mOwned = true;
    return true;
  }
  // Back into the scene under its own id, then listed.
  gScene->AddActor(mPoint, false);
  mPoint->SetVisible(true);
  if (list != nullptr) list->AddPoint(mPoint);
  mRemoved = mOwned = false;
  return true;
}
