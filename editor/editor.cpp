#include "editor/editor.h"

#include "baselib/console/console.h"
#include "engine/math/visvector.h"

Editor* gEditor = nullptr;

Editor::Editor() = default;

Editor::~Editor() {
  if (gEditor == this) gEditor = nullptr;
}

// The editor has no dialogs, tools or layout yet.
bool Editor::Initialize() {
  LogPrintf("!Editor: the map editor is not available yet\n");
  return true;
}

bool Editor::SaveLayout() { return false; }
void Editor::ReloadDefaultMap() {}
void Editor::AdvancePreviewCache() {}
void Editor::UpdatePreviewCache() {}
void Editor::MoveFreeCamera(VCamera*) {}
void Editor::UpdateShownDesktop() {}
void Editor::Update() {}

void Editor::OnForward(float) {}
void Editor::OnBackward(float) {}
void Editor::OnLeft(float) {}
void Editor::OnRight(float) {}
void Editor::OnLookLeft(float) {}
void Editor::OnLookRight(float) {}
void Editor::OnLookUp(float) {}
void Editor::OnLookDown(float) {}
void Editor::OnWireframe(float) {}
void Editor::OnFast(float) {}
void Editor::OnCameraHome(float) {}
void Editor::OnCameraEnd(float) {}

// Nothing is drawn without the engine's projection.
int DrawLine3DXYZ(float, float, float, float, float, float, int, int, int, float) { return 0; }
