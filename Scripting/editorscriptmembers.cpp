// The members of EditorScript: the editor's terrain tool, mouse prototype and
// object, map loading through the script host's editor entries; placing
// objects and the radius tests on the scene.
#include <cmath>
#include <cstdint>

#include "Scripting/editorscript.h"
#include "Scripting/scripthandles.h"
#include "Scripting/scripthostservices.h"
#include "engine/math/vismath.h"
#include "world/eactor.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenegrid.h"

namespace ScriptApi {

namespace {

// One flag for every editor script.
bool gTerrainPainting = false;

// The terrain tool's modes by ETEditMode.
constexpr int kToolModeOfEditMode[4] = {1, 0, 3, 2};

// The most heights one bitmap call takes.
constexpr int64_t kMaxBitmapHeights = int64_t(1) << 26;

// A host that sets no editorRunning entry counts as having no editor. The members ask again on
// each call, so a script object may outlive an editor session.
bool EditorRuns() {
  auto running = GetScriptHostServices().editorRunning;
  return running != nullptr && running();
}

// Shared path of the copy, add and subtract members. The product is taken in 64 bits because 65536
// by 65536 would not fit an int; the limit itself is allowed, so 8192 by 8192 (67108864 heights)
// passes and one more row does not.
void TerrainBitmap(int x, int y, int w, int h, const unsigned short* bitmap, int operation) {
  if (!gTerrainPainting || bitmap == nullptr || w <= 0 || h <= 0 || int64_t(w) * h > kMaxBitmapHeights) return;
  if (auto fn = GetScriptHostServices().editorTerrainBitmap; fn != nullptr && EditorRuns()) fn(x, y, w, h, bitmap, operation);
}

}  // namespace

bool EditorScript::IsTerrainPainting() { return gTerrainPainting; }
// Clears only the flag; the host's editorEndTerrainEdit entry is not called, unlike in
// EndTerrainPaint.
void EditorScript::ResetTerrainPainting() { gTerrainPainting = false; }

void EditorScript::ChangeTerrainMode(ETEditMode Mode) {
  const int mode = static_cast<int>(Mode);
  // A script can cast any int to the enum, so the range is checked before the value indexes the
  // table. TERRAIN_SOFTEN, 2, for example, reaches the tool as mode 3.
  if (mode < 0 || mode > 3) return;
  if (auto fn = GetScriptHostServices().editorTerrainMode; fn != nullptr && EditorRuns()) fn(kToolModeOfEditMode[mode]);
}

void EditorScript::SetTerrainBrushStrength(int Value) {
  if (auto fn = GetScriptHostServices().editorTerrainBrushStrength; fn != nullptr && EditorRuns()) fn(Value);
}

void EditorScript::SetTerrainBrushSize(int Size) {
  if (auto fn = GetScriptHostServices().editorTerrainBrushSize; fn != nullptr && EditorRuns()) fn(Size);
}

void EditorScript::SetTerrainBrush(const char* Name) {
  if (Name == nullptr) return;
  if (auto fn = GetScriptHostServices().editorTerrainBrush; fn != nullptr && EditorRuns()) fn(Name);
}

void EditorScript::BeginTerrainPaint() {
  // A second Begin inside an open edit is ignored, which keeps everything up to the next End in
  // one edit.
  if (gTerrainPainting || !EditorRuns()) return;
  // Set even when the host has no begin entry; the flag alone decides whether the painting members
  // pass their calls on.
  gTerrainPainting = true;
  if (auto fn = GetScriptHostServices().editorBeginTerrainEdit) fn();
}

void EditorScript::TerrainPaint(int X, int Y) {
  if (!gTerrainPainting) return;
  if (auto fn = GetScriptHostServices().editorTerrainPaint; fn != nullptr && EditorRuns()) fn(X, Y);
}

void EditorScript::CopyTerrainBitmap(int x_, int y_, int w_, int h_, const unsigned short* bitmap_) {
  // The last argument picks the operation: 2 copies, 1 adds and 0 subtracts.
  TerrainBitmap(x_, y_, w_, h_, bitmap_, 2);
}

void EditorScript::AddTerrainBitmap(int x_, int y_, int w_, int h_, const unsigned short* bitmap_) {
  TerrainBitmap(x_, y_, w_, h_, bitmap_, 1);
}

void EditorScript::SubtractTerrainBitmap(int x_, int y_, int w_, int h_, const unsigned short* bitmap_) {
  TerrainBitmap(x_, y_, w_, h_, bitmap_, 0);
}

void EditorScript::EndTerrainPaint() {
  if (!gTerrainPainting) return;
  // Cleared before the editor is asked for, so painting ends even if the editor has stopped
  // meanwhile. Otherwise the flag would stay set and the next BeginTerrainPaint would be refused.
  gTerrainPainting = false;
  if (auto fn = GetScriptHostServices().editorEndTerrainEdit; fn != nullptr && EditorRuns()) fn();
}

void* EditorScript::GetMousePrototype() {
  auto fn = GetScriptHostServices().editorMousePrototype;
  return fn != nullptr && EditorRuns() ? fn() : nullptr;
}

void EditorScript::SetMousePrototype(void* proto_) {
  if (auto fn = GetScriptHostServices().editorSetMousePrototype; fn != nullptr && EditorRuns()) fn(proto_);
}

void* EditorScript::GetPrototype(const char*) { return nullptr; }

Actor EditorScript::GetMouseObject() {
  auto fn = GetScriptHostServices().editorMouseObject;
  // Without the entry or the editor the pointer stays null and the script gets an invalid handle.
  EActor* actor = fn != nullptr && EditorRuns() ? fn() : nullptr;
  return actor != nullptr ? Actor(actor) : Actor();
}

Actor EditorScript::PlaceObject(void* prototype_, float x, float y, float z, float yaw, float pitch, float roll) {
  if (!EditorRuns() || gScene == nullptr || prototype_ == nullptr) return Actor();
  // All six numbers are tested before the object is created, so a NaN or infinity leaves no stray
  // object in the scene.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(yaw) || !std::isfinite(pitch) ||
      !std::isfinite(roll))
    return Actor();
  // The void pointer is cast without a check, so it must really point to a Prototype.
  EGenericObject* object = gScene->CreateObject(static_cast<Prototype*>(prototype_), -1);
  if (object == nullptr) return Actor();
  object->SetPositionXYZ(x, y, z);
  object->SetRotation(VisMath_cl::EulerToMatrix(yaw, pitch, roll));
  // Comes after both setters, so the placement is updated with the final position and rotation.
  object->UpdatePlacement();
  return Actor(object);
}

bool EditorScript::IsObjectInRadius(const Actor& object_, float radius_) {
  // An invalid handle has no actor to measure from, so the answer is false rather than an error.
  if (!EditorRuns() || gScene == nullptr || !object_.IsValid() || !std::isfinite(radius_)) return false;
  return gScene->GetSceneGrid().AnyActorNearActor(object_.GetActor(), radius_, -1);
}

bool EditorScript::IsObjectInRadius(float x_, float y_, float z_, float radius_) {
  if (!EditorRuns() || gScene == nullptr || !std::isfinite(x_) || !std::isfinite(y_) || !std::isfinite(radius_))
    return false;
  auto mouse = GetScriptHostServices().editorMouseObject;
  // The object hanging on the mouse would otherwise be found at the very spot being tested, so it
  // is passed on as the one to skip.
  EActor* skip = mouse != nullptr ? mouse() : nullptr;
  // The grid skips nothing without an actor to skip; any filed actor counts then.
  if (skip == nullptr) return gScene->GetSceneGrid().AnyActorInArea(x_, y_, radius_, -1);
  return gScene->GetSceneGrid().AnyActorNearPoint(x_, y_, z_, radius_, skip, -1);
}

void EditorScript::LoadMap(const char* Map_) {
  if (Map_ == nullptr) return;
  if (auto fn = GetScriptHostServices().editorLoadMap; fn != nullptr && EditorRuns()) fn(Map_);
}

}  // namespace ScriptApi
