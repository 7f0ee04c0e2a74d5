#pragma once
// Frames drawn outside the main loop (while a save is written, a loading
// screen is prepared): the world's statistics, scene and post passes once,
// and the frame shown.
void RenderFrameNow();
// Shows the frame when the engine runs.
void PresentFrame();
// Puts the screen mode of r_xres, r_yres and r_fullscreen in force.
void ChangeScreenModeNow();

class VCamera;
// The camera manager's active camera and the cameras by name; null while the
// camera manager has none.
VCamera* GetActiveCamera();
void SetActiveCamera(VCamera* camera);
VCamera* FindCamera(const char* name);

// The engine's start and end through the engine layer: the graphics card's
// texts (vendor, extensions, renderer) into the shared texts, the engine with
// the screen mode of the render settings, and its end.
void EngineProbeOpenGL();
bool EngineStart();
void EngineStop();
// 0 for ATI, 1 for NVIDIA, 2 for any other vendor.
int GetGfxVendorKind();
// The main render context's clip planes and field of view (aspect 4/3), and
// the renderer's sorting settings.
void ApplyEngineStartSettings(bool videoMode);
// The world's per-frame passes.
void WorldDrawStatistics();
void WorldRenderScene();
void WorldRenderPostEffect();
// The gamma ramp read from "mod:/Textures/gamma.tga" and applied.
void LoadAndApplyGammaRamp();
// The engine reads "mod:" and "base:basedata\" once its files come through
// the file system.
void SetEngineDataDirectories();
