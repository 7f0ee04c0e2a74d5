#pragma once
// The appearance records of the buttons: one per state (and one for blinking) with an image, a
// text in its font and box, a sound and child elements; and the check records of the toggle
// button, drawn over the button's own state.
#include "baselib/core/colour.h"
#include "baselib/strings/blwstring.h"
#include "ui/uirgba.h"

class UIContainer;
class VBitmap;

struct UIButtonStateRecord {
  float x = 0.0f, y = 0.0f, width = -1.0f, height = -1.0f;
  VBitmap* image = nullptr;  // one reference held
  Colour imageColour = UIRgba(255, 255, 255);
  bool imageFullSize = false;
  float imageWidth = -1.0f, imageHeight = -1.0f;
  BLWString textId, text, font;
  float textHeight = 1.0f;
  float charSpacing = 0.0f;
  Colour textColour = UIRgba(255, 255, 255);
  int hAlign = 1, vAlign = 1;
  float marginLeft = 0.0f, marginTop = 0.0f, marginRight = 0.0f, marginBottom = 0.0f;
  BLWString sound;
  UIContainer* children = nullptr;  // owned; null for the blinking record
};

struct UICheckRecord {
  float x = 0.0f, y = 0.0f, width = -1.0f, height = -1.0f;
  VBitmap* image = nullptr;  // one reference held
  Colour imageColour = UIRgba(255, 255, 255);
  float imageWidth = -1.0f, imageHeight = -1.0f;
  BLWString textId, text, font;
  float textHeight = 1.0f;
  float charSpacing = 0.0f;
  Colour textColour = UIRgba(255, 255, 255);
  int hAlign = 1, vAlign = 1;
  float marginLeft = 0.0f, marginTop = 0.0f, marginRight = 0.0f, marginBottom = 0.0f;
  bool skipDefaultPaint = false;
};
