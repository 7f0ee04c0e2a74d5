/*
 * One toggle moves a fire object between the scene and the command, and ownership goes with it:
 * mOwned is true exactly while mState is kOutOfScene, so the destructor deletes only a fire that
 * the command holds.
 */
#include "editor/tools/fireobjectpresencecommand.h"

#include "editor/editor.h"
#include "editor/tools/fireobjectlistdialog.h"
#include "world/efireobject.h"
#include "world/escene.h"

FireObjectPresenceCommand::FireObjectPresenceCommand(const char* name, EFireObject* fire, int state)
    : UndoCommand(BLString(name)), mState(state), mFire(fire), mOwned(state == kOutOfScene) {}

FireObjectPresenceCommand::~FireObjectPresenceCommand() {
  if (mOwned) delete mFire;
}

bool FireObjectPresenceCommand::Toggle() {
  FireObjectListDialog* list = gEditor != nullptr ? gEditor->GetFireObjectList() : nullptr;
  if (mState == kInScene) {
    mState = kOutOfScene;
    mOwned = true;
    if (list != nullptr)
      list->RemoveFireObject(mFire);
    else if (gScene != nullptr)
      gScene->RemoveActor(mFire);
    // Out of the list already (another way took it out): it still leaves the scene.
    if (gScene != nullptr && gScene->GetActor(mFire->mID) == mFire) gScene->RemoveActor(mFire);
    mFire->SetRingVisible(false);
    return true;
  }
  // Without a scene nothing changes: the state stays kOutOfScene and the fire stays owned.
  if (gScene == nullptr) return true;
  mState = kInScene;
  mOwned = false;
  if (list != nullptr) list->AddFireObject(mFire);
  gScene->AddActor(mFire, false);
  mFire->SetRingVisible(true);
  return true;
}
