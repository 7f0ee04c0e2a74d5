#pragma once
// Start and end of the graphics services, and the frame's graphics passes.
class BLApplication;

// "Init GFX...": creates the text manager, the 2-D drawing and the other
// rendering objects, keeps the application object for the world loader and
// lets the archives store particle effects.
bool InitGFX(BLApplication* application);
// "Destroy GFX...": deletes them.
void DestroyGFX();
// The application object given to InitGFX; null before and after.
BLApplication* GetGFXApplication();

// The shadow renderer's depth buffer (once before the main loop) and depth
// pass (once per frame).
void CreateShadowDepthBuffer();
void RenderShadowPBuffer();

// Plays a video full-screen to its end (or until skipped).
void PlayFullscreenVideo(const char* fileName);
