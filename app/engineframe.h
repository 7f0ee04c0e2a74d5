#pragma once
// Frames drawn outside the main loop (while a save is written, a loading
// screen is prepared): the world's statistics, scene and post passes once,
// and the frame shown.
void RenderFrameNow();
// Shows the frame when the engine runs.
void PresentFrame();
// Puts the screen mode of r_xres, r_yres and r_fullscreen in force.
void ChangeScreenModeNow();
