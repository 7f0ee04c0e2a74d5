/*
 * Gives scripts the tool windows' mouse, the floor under a screen point and the editor, by filling
 * the script host's table with the functions defined here. InstallScriptHostEntries writes single
 * entries into the shared table, so entries set elsewhere stay as they are. The mouse and editor
 * functions look their target up at each call: without it, queries give 0, false or null and
 * commands do nothing, so the entries can stay installed whether or not an editor runs.
 */
#include "main/scripthostlink.h"

#include "Scripting/scripthostservices.h"
#include "app/picking.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "editor/editor.h"
#include "editor/terraindialog.h"
#include "editor/terraintool.h"
#include "engine/math/visvector.h"
#include "world/egenericobject.h"
#include "tools/xgui.h"
#include "tools/xmousestate.h"

namespace {

int ScriptMouseX() {
  XMouseState* mouse = XGUI::GetMouseState();
  return mouse != nullptr ? mouse->GetX() : 0;
}

int ScriptMouseY() {
  XMouseState* mouse = XGUI::GetMouseState();
  return mouse != nullptr ? mouse->GetY() : 0;
}

bool ScriptMouseButtonDown(int button) {
  XMouseState* mouse = XGUI::GetMouseState();
  return mouse != nullptr && mouse->IsButtonDown(button);
}

// The point array must hold three floats. On a miss it is left as it was, so the result has to be
// checked before the point is read.
bool ScriptPickFloorPoint(int x, int y, float* point) {
  VisVector_cl hit;
  if (!PickFloorPoint(static_cast<float>(x), static_cast<float>(y), hit)) return false;
  point[0] = hit.x;
  point[1] = hit.y;
  point[2] = hit.z;
  return true;
}

// The terrain commands go through this one lookup, so a missing editor and an editor without a
// terrain tool end the same way: the command is dropped.
TerrainTool* ScriptTerrainTool() { return gEditor != nullptr ? gEditor->GetTerrainTool() : nullptr; }

bool EditorRunning() { return gEditor != nullptr; }

void EditorTerrainMode(int mode) {
  if (TerrainTool* tool = ScriptTerrainTool()) tool->GetTerrainDialog().SetMode(mode);
}

void EditorTerrainBrushStrength(int strength) {
  if (TerrainTool* tool = ScriptTerrainTool()) tool->GetTerrainDialog().SetStrength(strength);
}

void EditorTerrainBrushSize(int size) {
  if (TerrainTool* tool = ScriptTerrainTool()) tool->GetTerrainDialog().SetSize(size);
}

void EditorTerrainBrush(const char* name) {
  if (TerrainTool* tool = ScriptTerrainTool()) tool->GetTerrainDialog().SetBrush(BLString(name));
}

void EditorBeginTerrainEdit() {
  if (TerrainTool* tool = ScriptTerrainTool()) tool->BeginStroke();
}

void EditorTerrainPaint(int x, int y) {
  if (TerrainTool* tool = ScriptTerrainTool()) tool->PaintDab(x, y);
}

void EditorTerrainBitmap(int x, int y, int w, int h, const unsigned short* heights, int operation) {
  // The cast keeps the bits and changes only how they read: 65535 arrives as -1. The count is
  // widened before multiplying, and heights must hold that many values, 60000 for a block of 300
  // by 200.
  if (TerrainTool* tool = ScriptTerrainTool())
    tool->ApplyHeightBlock(x, y, w, h, reinterpret_cast<const int16_t*>(heights), size_t(w) * size_t(h), operation);
}

void EditorEndTerrainEdit() {
  if (TerrainTool* tool = ScriptTerrainTool()) tool->EndStroke();
}

void* EditorMousePrototype() { return gEditor != nullptr ? gEditor->GetMousePrototype() : nullptr; }

void EditorSetMousePrototype(void* prototype) {
  if (gEditor != nullptr) gEditor->SetMousePrototype(static_cast<Prototype*>(prototype));
}

EActor* EditorMouseObject() {
  return gEditor != nullptr ? static_cast<EActor*>(gEditor->GetMouseObject()) : nullptr;
}

void EditorLoadMap(const char* map) {
  if (gEditor != nullptr) gEditor->LoadMap(BLWString(map));
}

}  // namespace

void InstallScriptHostEntries() {
  ScriptHostServices& host = GetScriptHostServices();
  host.mouseX = ScriptMouseX;
  host.mouseY = ScriptMouseY;
  host.mouseButtonDown = ScriptMouseButtonDown;
  host.pickFloorPoint = ScriptPickFloorPoint;
  host.editorRunning = EditorRunning;
  host.editorTerrainMode = EditorTerrainMode;
  host.editorTerrainBrushStrength = EditorTerrainBrushStrength;
  host.editorTerrainBrushSize = EditorTerrainBrushSize;
  host.editorTerrainBrush = EditorTerrainBrush;
  host.editorBeginTerrainEdit = EditorBeginTerrainEdit;
  host.editorTerrainPaint = EditorTerrainPaint;
  host.editorTerrainBitmap = EditorTerrainBitmap;
  host.editorEndTerrainEdit = EditorEndTerrainEdit;
  host.editorMousePrototype = EditorMousePrototype;
  host.editorSetMousePrototype = EditorSetMousePrototype;
  host.editorMouseObject = EditorMouseObject;
  host.editorLoadMap = EditorLoadMap;
}
