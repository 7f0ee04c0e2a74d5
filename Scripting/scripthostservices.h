#pragma once
// What the script API's System and Input members ask of subsystems that sit
// above the script runtime (the tool-window toolkit's mouse state, the
// keyboard, the editor's floor pick, the graphics probe and feature flags).
// Those subsystems fill the slots at start-up; an empty slot gives the neutral
// answer (no mouse movement, no key held, no floor point, empty texts).

class EActor;

struct ScriptHostServices {
  int (*mouseX)() = nullptr;                 // cursor position in screen pixels
  int (*mouseY)() = nullptr;
  bool (*mouseButtonDown)(int button) = nullptr;  // 0 left, 1 right, 2 middle
  bool (*keyDown)(int windowsKeyCode) = nullptr;  // held now (virtual key codes)
  // The world point under a screen point; false when the pick finds nothing.
  bool (*pickFloorPoint)(int x, int y, float* point) = nullptr;
  const char* (*gfxVendor)() = nullptr;
  const char* (*gfxRenderer)() = nullptr;
  const char* (*gfxExtensions)() = nullptr;
  void (*setGfxFeatureFlag)(const char* name, bool value) = nullptr;

  // The editor's side of EditorScript. Each entry does nothing (null, false)
  // while no editor runs; all stay empty in a program without the editor.
  bool (*editorRunning)() = nullptr;
  void (*editorTerrainMode)(int toolMode) = nullptr;  // the terrain tool's own mode numbers
  void (*editorTerrainBrushStrength)(int strength) = nullptr;
  void (*editorTerrainBrushSize)(int size) = nullptr;
  void (*editorTerrainBrush)(const char* name) = nullptr;
  void (*editorBeginTerrainEdit)() = nullptr;  // one undoable step
  void (*editorTerrainPaint)(int x, int y) = nullptr;
  // operation 0 subtract, 1 add, 2 copy; h rows of w heights.
  void (*editorTerrainBitmap)(int x, int y, int w, int h, const unsigned short* heights, int operation) = nullptr;
  void (*editorEndTerrainEdit)() = nullptr;
  void* (*editorMousePrototype)() = nullptr;
  void (*editorSetMousePrototype)(void* prototype) = nullptr;
  EActor* (*editorMouseObject)() = nullptr;
  void (*editorLoadMap)(const char* map) = nullptr;
};

ScriptHostServices& GetScriptHostServices();
