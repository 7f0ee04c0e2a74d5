/*
 * Passes undo commands to the editor through the scene link's callbacks, each of which may be
 * unset.
 */
#include "world/undocommand.h"

#include "world/scenelink.h"

void PushUndoCommand(UndoCommand* command) {
  if (command == nullptr) return;
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorPushUndo != nullptr) {
    link.editorPushUndo(command);
    return;
  }
  // Nobody took the command, so it ends here; callers must not use it after the push.
  delete command;
}

void PurgeUndoCommands(const void* target) {
  const SceneLink& link = GetSceneLink();
  if (target != nullptr && link.editorPurgeUndo != nullptr) link.editorPurgeUndo(target);
}

bool IsUndoRecording() {
  const SceneLink& link = GetSceneLink();
  return link.InEditor() && link.editorPushUndo != nullptr;
}
