#include "editor/editor.h"

#include "baselib/console/console.h"
#include "engine/math/visvector.h"
#include "physics/phcontrol.h"
#include "world/mapfile.h"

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

bool Editor::LoadMap(const BLWString& fileName) {
  const bool loaded = MapFile::Load(fileName);
  if (PHControl* physics = PHControl::GetInstance()) physics->Reset();
  return loaded;
}

bool Editor::SaveMap(const BLWString& fileName) { return MapFile::Save(fileName); }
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
