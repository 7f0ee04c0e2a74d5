#pragma once
// The face of the push and toggle buttons: a vertical gradient, a raised bevel while up, a black
// outline and the caption centred.
#include <cstdint>

#include "tools/xrect.h"

class XFont;

namespace xbuttonlook {

// down: pressed (push button) or down (toggle button); toggle picks the toggle's down gradient.
void DrawFace(const XRect& rect, uint32_t base, bool down, bool toggle);
void DrawCaption(const XRect& rect, const char* caption, XFont* font, uint32_t colour, bool down);

}  // namespace xbuttonlook
