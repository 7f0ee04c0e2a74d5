/*
 * Swaps stored decal values with the live ones, so running the same exchange again puts back what
 * the previous run replaced.
 */
#include "editor/tools/editdecalcommand.h"

#include <utility>

#include "baselib/console/console.h"
#include "editor/editor.h"
#include "editor/tools/decaltool.h"
#include "world/decal.h"
#include "world/escene.h"

EditDecalCommand::EditDecalCommand() : UndoCommand(BLString("Edit Decal")) {}

void EditDecalCommand::Add(Decal* decal) {
  if (decal == nullptr) return;
  const Entry entry{decal->mID, decal->GetDecalPosition(), decal->GetRotation(), decal->GetWidth(), decal->GetHeight()};
  // One entry per id matters: a decal held twice would be exchanged twice in a single pass.
  for (Entry& held : mEntries)
    if (held.id == decal->mID) {
      held = entry;
      return;
    }
  mEntries.push_back(entry);
}

bool EditDecalCommand::Exchange() {
  for (Entry& entry : mEntries) {
    EActor* actor = gScene != nullptr ? gScene->GetActor(entry.id) : nullptr;
    if (actor == nullptr || actor->mType != ACTOR_DECAL) {
      LogPrintf("!Edit Decal: decal %d no longer exists; skipped", entry.id);
      continue;
    }
    auto* decal = static_cast<Decal*>(actor);
    // The live values are read before the setters overwrite them. With width 10 stored and 20
    // live, the decal gets 10 and the entry keeps 20 for the next call.
    const Entry current{entry.id, decal->GetDecalPosition(), decal->GetRotation(), decal->GetWidth(),
                        decal->GetHeight()};
    decal->SetPosition(entry.position);
    decal->SetRotation(entry.yaw);
    decal->SetWidth(entry.width);
    decal->SetHeight(entry.height);
    decal->BuildMesh();
    entry = current;
  }
  if (gEditor != nullptr && gEditor->GetDecalTool() != nullptr) gEditor->GetDecalTool()->ShowFirstSelectedSize();
  return true;
}
