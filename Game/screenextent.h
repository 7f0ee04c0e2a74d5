#pragma once
// The screen's width and height in pixels, never below 1, for the camera's and the mouse's
// screen-to-world arithmetic.
#include <algorithm>

#include "app/vulpinewrapper.h"

namespace VI3 {

inline float ScreenW() { return static_cast<float>(std::max(1, VulpineWrapper::GetScreenWidth())); }
inline float ScreenH() { return static_cast<float>(std::max(1, VulpineWrapper::GetScreenHeight())); }

}  // namespace VI3
