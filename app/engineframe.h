#pragma once
// The frame's calls into the engine layer, in one place: the engine's start
// and end through the engine wrapper, frames drawn outside the main loop, the
// world's per-frame passes, the cameras, the gamma ramp and the engine's
// files after a change of modification.
class VCamera;

// The graphics card's texts (vendor, extensions, renderer) into the shared
// texts, through a hidden window before the engine starts.
void EngineProbeOpenGL();
// The engine wrapper and the engine's start (the graphics start-up's part).
void EngineInit();
// The video device and the first screen mode; the card's texts from it.
bool EngineStart();
// Deletes the engine wrapper, which restores the gamma ramp and stops the engine.
void EngineStop();
// The vendor kind of the graphics card (0 ATI, 1 NVIDIA, ...) and its tags.
int GetGfxVendorKind();
const char* GetGfxRendererTags();
// The main render context's clip planes and field of view (aspect 4/3), and
// the renderer's sorting settings.
void ApplyEngineStartSettings(bool videoMode);
// Puts the screen mode of r_xres, r_yres and r_fullscreen in force.
void ChangeScreenModeNow();

// A frame outside the main loop (while a save is written, a loading screen
// is prepared): the world drawn as it stands (VWorld::RedrawFrame).
void RenderFrameNow();
// Shows the frame when the engine has a screen mode.
void PresentFrame();
// The world's per-frame passes.
void WorldDrawStatistics();
void WorldRenderScene();
// The scene's update without its drawing, for a frame that is not shown.
void WorldUpdateScene();
// Ends a frame that is not shown: the window keeps its picture.
void SkipFrame();
void WorldRenderPostEffect();

// The camera manager's active camera and the cameras by name; null while the
// camera manager has none.
VCamera* GetActiveCamera();
void SetActiveCamera(VCamera* camera);
VCamera* FindCamera(const char* name);
// The editor's free camera "Free", once.
void AddFreeCamera();

// The gamma ramp read from "mod:/Textures/gamma.tga" and applied.
void LoadAndApplyGammaRamp();
// The engine reads "mod:" and "base:basedata\" through the file system.
void SetEngineDataDirectories();
// After a change of modification: the engine's files count as modified from
// now on, and its textures are read again.
void ReloadModifiedTextures();
