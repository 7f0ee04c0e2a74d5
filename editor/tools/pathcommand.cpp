/*
 * Toggle reverses one change to a path and, called again, restores it. A created or deleted path
 * passes between scene and command, with mOwned telling whose it is; an altered one swaps its
 * point widths with the stored ones.
 */
#include "editor/tools/pathcommand.h"

#include <utility>

#include "baselib/console/console.h"
#include "editor/editor.h"
#include "editor/tools/patheditor.h"
#include "world/epath.h"
#include "world/escene.h"

namespace {

const char* NameOf(int kind) {
  return kind == PathCommand::kCreated ? "Create Path" : kind == PathCommand::kAltered ? "Alter path" : "Delete Path";
}

PathEditor* PathTool() { return gEditor != nullptr ? gEditor->GetPathEditor() : nullptr; }

}  // namespace

PathCommand::PathCommand(EPath* path, int kind)
    : UndoCommand(BLString(NameOf(kind))), mKind(kind), mPath(path), mId(path->mID), mOwned(kind == kDeleted) {
  if (kind != kAltered) return;
  const auto& points = path->mPoints.GetVertices();
  if (points.GetCount() < 2) return;
  // Widths are taken as they stand, so the command has to be built before they change. The last
  // point is left out: four points store three widths.
  for (auto* n = points.GetHead(); n != nullptr && n->next != nullptr; n = n->next)
    mWidths.push_back(path->GetPointWidth(n->value));
}

PathCommand::~PathCommand() {
  if (mOwned) delete mPath;
}

bool PathCommand::Toggle() {
  EPath* inScene = gScene != nullptr ? gScene->GetPath(mId) : nullptr;
  switch (mKind) {
    case kCreated:
      if (inScene != mPath) {
        LogPrintf("!%s: path %d is no longer in the scene; skipped", mName.Text(), mId);
        return true;
      }
      if (PathEditor* tool = PathTool()) tool->RemovePath(mPath);
      else gScene->RemoveActor(mPath);
      mKind = kDeleted;
      mOwned = true;
      return true;
    case kDeleted:
      if (gScene == nullptr) return true;
      if (PathEditor* tool = PathTool()) tool->AddPath(mPath);
      gScene->AddActor(mPath, false);
      // The id is read again so that the next lookup uses the one the path has now.
      mId = mPath->mID;
      mKind = kCreated;
      mOwned = false;
      return true;
    default: {
      if (inScene == nullptr) {
        LogPrintf("!%s: path %d is no longer in the scene; skipped", mName.Text(), mId);
        return true;
      }
      size_t i = 0;
      for (auto* n = inScene->mPoints.GetVertices().GetHead(); n != nullptr && i < mWidths.size(); n = n->next, ++i) {
        // Reading before writing makes this a swap: 5 in the path and 8 stored become 8 and 5.
        const float current = inScene->GetPointWidth(n->value);
        inScene->SetPointWidth(n->value, mWidths[i]);
        mWidths[i] = current;
      }
      inScene->UpdateLanes();
      return true;
    }
  }
}
