/*
 * Undoes and redoes a change by trading state, so one Toggle serves both directions. Adding and
 * deleting flip mKind and pass ownership between scene and command, while an alteration swaps
 * saved values with the object's.
 */
#include "editor/tools/virtualobjectcommand.h"

#include <utility>

#include "baselib/console/console.h"
#include "editor/editor.h"
#include "editor/tools/virtualobjecttool.h"
#include "world/escene.h"
#include "world/evirtualobject.h"

namespace {

VirtualObjectTool* Tool() { return gEditor != nullptr ? gEditor->GetVirtualObjectTool() : nullptr; }

}  // namespace

// Copies the object's values at once, so an alter command has to be made before the edit it is to
// undo.
VirtualObjectCommand::VirtualObjectCommand(const char* name, EVirtualObject* object, int kind)
    : UndoCommand(BLString(name)),
      mKind(kind),
      mObject(object),
      mId(object->mID),
      mHeight(object->mHeight),
      mFootprints(object->mFootprints),
      mSnowEffects(object->mSnowEffects),
      mDustEffects(object->mDustEffects),
      mDustEffectFile(object->mDustEffectFile) {
  if (kind == kOutOfScene) {
    mOwned = true;
    object->SetVisible(false);
  }
}

VirtualObjectCommand::~VirtualObjectCommand() {
  if (mOwned) delete mObject;
}

void VirtualObjectCommand::Exchange(EVirtualObject* object) {
  std::swap(mFootprints, object->mFootprints);
  std::swap(mSnowEffects, object->mSnowEffects);
  std::swap(mDustEffects, object->mDustEffects);
  std::swap(mDustEffectFile, object->mDustEffectFile);
  // The height goes through SetHeight, so the old one is kept aside first: saved 5 and current 8
  // become saved 8 and current 5.
  const float height = object->mHeight;
  object->SetHeight(mHeight);
  mHeight = height;
  object->Refresh();
}

bool VirtualObjectCommand::Toggle() {
  EVirtualObject* inScene = gScene != nullptr ? gScene->GetVirtualObject(mId) : nullptr;
  switch (mKind) {
    case kInScene:
      if (inScene != mObject) {
        LogPrintf("!%s: virtual object %d is no longer in the scene; skipped", mName.Text(), mId);
        return true;
      }
      mKind = kOutOfScene;
      mOwned = true;
      // The tool's RemoveFromList also takes the object out of the scene, hence the else.
      if (VirtualObjectTool* tool = Tool()) tool->RemoveFromList(mObject);
      else gScene->RemoveActor(mObject);
      mObject->SetVisible(false);
      return true;
    case kOutOfScene: {
      if (gScene == nullptr) return true;
      mKind = kInScene;
      mOwned = false;
      gScene->AddActor(mObject, false);
      // Read again after AddActor, so the next lookup uses the id the object has now.
      mId = mObject->mID;
      if (VirtualObjectTool* tool = Tool()) tool->SelectIndex(tool->AddToList(mObject));
      mObject->SetVisible(true);
      mObject->Refresh();
      return true;
    }
    default:
      if (inScene == nullptr) {
        LogPrintf("!%s: virtual object %d is no longer in the scene; skipped", mName.Text(), mId);
        return true;
      }
      Exchange(inScene);
      return true;
  }
}
