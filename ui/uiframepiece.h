#pragma once
// UIFramePiece: one image of a frame drawn around an element (an end or the middle of a slider's
// track or an edit's frame), with its size and activation mask.
#include "baselib/strings/blstring.h"

class VBitmap;

struct UIFramePiece {
  VBitmap* image = nullptr;  // one reference held
  float width = -1.0f, height = -1.0f;
  BLString mask;
};
