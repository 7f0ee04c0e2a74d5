#pragma once
// The virtual screen of the user interface: 1024 x 768 units from the top left corner at every
// resolution, and its conversion to and from pixels of the current screen size (r_xres, r_yres).
constexpr float kUIVirtualWidth = 1024.0f;
constexpr float kUIVirtualHeight = 768.0f;

float UIScreenWidth();
float UIScreenHeight();
float VirtualToScreenX(float x);
float VirtualToScreenY(float y);
float ScreenToVirtualX(float x);
float ScreenToVirtualY(float y);
