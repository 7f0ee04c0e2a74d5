#pragma once
// How elements hold screen bitmaps: a bitmap of the bitmap manager (type 1, alpha blending),
// without texture wrapping, with one reference held; given back hidden.
#include "baselib/strings/blwstring.h"

class VBitmap;

// The bitmap of the file with one reference held, or null.
VBitmap* UIGetBitmap(const BLWString& file);
// Takes one reference of a bitmap from elsewhere.
void UIHoldBitmap(VBitmap* bitmap);
// Hides the bitmap, gives the reference back and clears the pointer; nothing for null.
void UIReleaseBitmap(VBitmap*& bitmap);
