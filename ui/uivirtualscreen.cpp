#include "ui/uivirtualscreen.h"

#include "app/registrations/engineregistrations.h"

#include <algorithm>

// A screen size below one pixel counts as one, so that no conversion divides by zero.
float UIScreenWidth() { return static_cast<float>(std::max(1, cvar::r_xres().GetInt())); }

float UIScreenHeight() { return static_cast<float>(std::max(1, cvar::r_yres().GetInt())); }

float VirtualToScreenX(float x) { return UIScreenWidth() * x * (1.0f / 1024.0f); }

float VirtualToScreenY(float y) { return UIScreenHeight() * y * 0.0013020834f; }

float ScreenToVirtualX(float x) { return x / UIScreenWidth() * 1024.0f; }

float ScreenToVirtualY(float y) { return y / UIScreenHeight() * 768.0f; }
