#pragma once
// What the script API's System and Input members ask of subsystems that sit
// above the script runtime (the tool-window toolkit's mouse state, the
// keyboard, the editor's floor pick, the graphics probe and feature flags).
// Those subsystems fill the slots at start-up; an empty slot gives the neutral
// answer (no mouse movement, no key held, no floor point, empty texts).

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
};

ScriptHostServices& GetScriptHostServices();
