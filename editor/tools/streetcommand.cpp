/*
 * Undo and redo run through the same exchange: each Toggle reverses the one before, either by
 * switching between created and deleted or by swapping stored widths with current ones. Ownership
 * follows the kind, so the destructor frees the street only while it is out of the scene.
 */
#include "editor/tools/streetcommand.h"

#include "baselib/console/console.h"
#include "editor/editor.h"
#include "editor/tools/streeteditor.h"
#include "world/escene.h"
#include "world/estreet.h"

namespace {

const char* StreetCommandName(int kind) {
  return kind == StreetCommand::kCreated ? "Create street"
         : kind == StreetCommand::kAltered ? "Alter street"
                                           : "Delete street";
}

void RebuildStreetList() {
  if (StreetEditor* tool = gEditor != nullptr ? gEditor->GetStreetEditor() : nullptr) tool->RebuildList();
}

}  // namespace

// An altering command copies the widths here, so it must be made before the first change. The loop
// stops before the last point: three points give two widths.
StreetCommand::StreetCommand(EStreet* street, int kind)
    : UndoCommand(BLString(StreetCommandName(kind))),
      mKind(kind),
      mStreet(street),
      mId(street->mID),
      mOwned(kind == kDeleted) {
  if (kind != kAltered) return;
  const auto& points = street->GetCentreLine().GetVertices();
  if (points.GetCount() < 2) return;
  for (auto* n = points.GetHead(); n != nullptr && n->next != nullptr; n = n->next)
    mWidths.push_back(street->GetWidth(n->value));
}

StreetCommand::~StreetCommand() {
  if (mOwned) delete mStreet;
}

EStreet* StreetCommand::InScene() const {
  if (gScene == nullptr) return nullptr;
  auto* node = gScene->mStreets.Find(mId);
  return node != nullptr ? node->value : nullptr;
}

bool StreetCommand::Toggle() {
  EStreet* inScene = InScene();
  switch (mKind) {
    case kCreated:
      // Compares addresses, so a different street under the same id counts as missing too.
      if (inScene != mStreet) {
        LogPrintf("!%s: street %d is no longer in the scene; skipped", mName.Text(), mId);
        return true;
      }
      gScene->RemoveActor(mStreet);
      mKind = kDeleted;
      mOwned = true;
      RebuildStreetList();
      return true;
    case kDeleted:
      if (gScene == nullptr) return true;
      gScene->AddActor(mStreet, false);
      // InScene searches by this id, so it is read back after the street is added.
      mId = mStreet->mID;
      mKind = kCreated;
      mOwned = false;
      RebuildStreetList();
      return true;
    default: {
      if (inScene == nullptr) {
        LogPrintf("!%s: street %d is no longer in the scene; skipped", mName.Text(), mId);
        return true;
      }
      size_t i = 0;
      for (auto* n = inScene->GetCentreLine().GetVertices().GetHead(); n != nullptr && i < mWidths.size();
           n = n->next, ++i) {
        // A swap: with 4 stored and 6 on the street, the street gets 4 and 6 is kept for the next
        // call.
        const float current = inScene->GetWidth(n->value);
        inScene->SetWidth(n->value, mWidths[i], true);
        mWidths[i] = current;
      }
      return true;
    }
  }
}
