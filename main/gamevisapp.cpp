/*
 * Performs one step of the program per call: editor or game first, then scripts, the world and the
 * extra render contexts. For the editor it also picks the camera, the world's while the tool
 * desktop is shown and the one named "Free" while it is hidden. RunEditorStep uses gEditor
 * untested, so Run calls it only when an editor exists.
 */
#include "main/gamevisapp.h"

#include "Game/game.h"
#include "app/engineframe.h"
#include "app/framepacer.h"
#include "app/scriptservices.h"
#include "editor/editor.h"
#include "editor/previewcache.h"
#include "engine/core/vision.h"
#include "tools/xdesktop.h"
#include "tools/xguimenu.h"
#include "world/escene.h"

namespace {
bool gInStep = false;  // keeps the step from running inside itself
}  // namespace

GameVisApp::~GameVisApp() = default;

void GameVisApp::RunEditorStep() {
  XGUIMenu* tools = XGUIMenu::GetExisting();
  const bool shown = tools != nullptr && tools->GetDesktop() != nullptr && tools->GetDesktop()->IsShown();
  VCamera* world = gScene != nullptr ? gScene->GetCamera() : nullptr;
  VCamera* freeCamera = FindCamera("Free");
  PreviewCache* previews = gEditor->GetPreviewCache();
  if (previews != nullptr) previews->Expire();
  if (shown) {
    // The null test matters when there is no "Free" camera: a null active camera would then
    // compare equal to it. An active camera that is neither of the two stays in both branches.
    if (GetActiveCamera() == freeCamera && freeCamera != nullptr) SetActiveCamera(world);
    if (previews != nullptr) previews->Render();
    gEditor->RunPreviewHooks();
  } else {
    if (GetActiveCamera() == world && freeCamera != nullptr) SetActiveCamera(freeCamera);
    if (VCamera* active = GetActiveCamera()) gEditor->ApplyFreeCamera(active);
  }
  if (shown) gEditor->UpdateCamera();
  gEditor->UpdateBrushCursor();
}

bool GameVisApp::Run() {
  if (gInStep) return false;
  gInStep = true;
  if (gEditor != nullptr) RunEditorStep();
  if (gGame != nullptr) gGame->Update(gFirstFrame);
  if (GetScriptServices().runOnThink != nullptr) GetScriptServices().runOnThink();
  if (gScene != nullptr) gScene->Update();
  if (GetNumExtraContexts() > 0) RenderExtraContexts();
  // Activated after the extra contexts, so that what follows the step finds the main one current.
  if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->Activate();
  // An early return above would have to clear the flag too, or later calls would return at once.
  gInStep = false;
  return false;
}
