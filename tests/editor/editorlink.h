/*
 * Fills the scene's link table with functions that pass each call on to the global gEditor. They
 * capture nothing and look at gEditor on each call, so the table may be installed before an editor
 * starts and outlive it. Without an editor the queries answer false and the notifications do
 * nothing.
 */
#pragma once
// The scene link table's editor entries, as the program's top installs them: for the editor's
// tests and fuzzers.
#include "editor/editor.h"
#include "editor/mappropertiestool.h"
#include "editor/tools/patheditor.h"
#include "editor/undohistory.h"
#include "world/scenelink.h"
#include "world/undocommand.h"

inline void InstallEditorLink() {
  SceneLink& link = GetSceneLink();
  // Starts from a default table, so that no entry set earlier survives.
  link = SceneLink();
  link.editorExists = [] { return gEditor != nullptr; };
  link.isEditorBusy = [] { return gEditor != nullptr && gEditor->IsPaused(); };
  link.editorLoadMap = [](const BLWString& file) { return gEditor != nullptr && gEditor->LoadMap(file); };
  link.editorBeforeMapClear = [] {
    if (gEditor != nullptr) gEditor->BeforeMapClear();
  };
  // The command's ownership passes in here: with no editor to record it, it is deleted, so the
  // caller must not use it afterwards.
  link.editorPushUndo = [](UndoCommand* command) {
    if (gEditor != nullptr)
      gEditor->RecordUndo(command);
    else
      delete command;
  };
  link.editorPurgeUndo = [](const void* target) {
    if (gEditor != nullptr) gEditor->GetUndoHistory().Purge(target);
  };
  link.editorToolListAdd = [](EActor* actor) {
    if (gEditor != nullptr) gEditor->AddToToolList(actor);
  };
  link.editorActorAdded = [](EActor* actor) {
    if (gEditor != nullptr) gEditor->OnActorAdded(actor);
  };
  link.editorActorRemoved = [](EActor* actor) {
    if (gEditor != nullptr) gEditor->OnActorRemoved(actor);
  };
  // Without an editor, out is left unwritten; check the result first.
  link.editorGetMapTime = [](int32_t out[3]) { return gEditor != nullptr && gEditor->GetMapTime(out); };
  link.editorSetMapTime = [](const int32_t time[3]) {
    if (gEditor != nullptr) gEditor->TakeSceneTime(time);
  };
  link.editorResetMaterials = [] {
    if (gEditor != nullptr) gEditor->ResetMaterials();
  };
  link.editorConditionsRead = [] {
    if (gEditor != nullptr) gEditor->RefreshConditions();
  };
  link.editorPathToolShown = [] {
    return gEditor != nullptr && gEditor->GetPathEditor() != nullptr && gEditor->GetPathEditor()->IsShown();
  };
  link.editorVoiceEditorShown = [] {
    // Null without an editor, without the tool or for a tool of another type; each answers false.
    auto* properties = gEditor != nullptr ? dynamic_cast<MapPropertiesTool*>(gEditor->FindTool("mapprops.xml")) : nullptr;
    return properties != nullptr && properties->IsVoiceEditorShown();
  };
}
