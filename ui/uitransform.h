#pragma once
// UITransform: the geometry record of an element and of what a container hands its children
// while drawing and picking: an offset, a clip rectangle relative to it, a rotation with its
// matrix (R x T, points as row vectors), a modulation colour and the bounds of what was drawn.
// Its drawing operations place screen bitmaps and texts in pixels of the current screen.
#include "baselib/core/colour.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/vcolorref.h"
#include "ui/uirgba.h"

class Font;
class VBitmap;

// A text as a transform drew it: the text manager's settings and call, made again as they were
// while the element that drew it is unchanged (its text and font stay where they were).
struct UIPlacedText {
  const BLWString* text = nullptr;
  const BLWString* font = nullptr;
  // The font as the text manager had it, while it keeps its fonts.
  Font* fontObject = nullptr;
  uint32_t fontClears = 0;
  VColorRef colour;
  float scale = 1.0f, spacing = 0.0f, lineSpacing = 0.0f;
  float x = 0.0f, y = 0.0f, width = 0.0f, angle = 0.0f;
  float clipX = 0.0f, clipY = 0.0f, clipWidth = 0.0f, clipHeight = 0.0f;
  int order = 0;
  bool wrapped = false;  // laid out within the width
  bool drawn = false;
  // Whether the text manager rounds to whole pixels for it (1 yes, 0 no, -1 as it is); it
  // rounds again afterwards.
  int rounding = -1;

  void Draw() const;
};

class UITransform {
 public:
  UITransform();

  void SetPosition(float x, float y);
  void SetX(float x);
  void SetY(float y);
  void SetRotation(float degrees);
  void SetClip(float x, float y, float width, float height);
  void SetColor(const Colour& colour) { mColour = colour; }
  // A clip rectangle far beyond the virtual screen on every side.
  void SetUnlimitedClip();
  bool IsClipEmpty() const { return mClipWidth <= 0.0f || mClipHeight <= 0.0f; }
  // Moves the origin; the clip rectangle stays where it was on the screen.
  void Translate(float dx, float dy);
  // Makes this the screen transform of a child of the parent.
  void Combine(const UITransform& parent);
  // The same place, clip, rotation and colour (the bounds of what was drawn aside).
  bool SamePlacement(const UITransform& other) const;

  void TransformPoint(float x, float y, float& outX, float& outY) const;
  void InverseTransformPoint(float x, float y, float& outX, float& outY) const;
  // Whether the point (virtual units), brought into the local frame, lies in the clip rectangle.
  bool Contains(float x, float y) const;

  // Places the bitmap over (x, y, w, h) in local units, clipped, in the colour modulated by the
  // transform's; snapped to whole pixels when asked. Hidden when nothing of it shows.
  void DrawBitmap(VBitmap* bitmap, float x, float y, float w, float h, const Colour& colour, bool snap);
  // A text aligned in a box (ah, av: 0 min, 1 centre, 2 max, 3 fit), through the text manager
  // at the order; scale 1 is the font's height on a 768-line screen.
  // What was drawn goes to placed when given.
  void DrawText(const BLWString& text, const BLWString& font, float scale, float spacing, float lineSpacing,
                const Colour& colour, int order, float x, float y, float boxWidth, float boxHeight, int ah, int av,
                UIPlacedText* placed = nullptr);
  // A text wrapped to the width, without alignment.
  void DrawTextBox(const BLWString& text, const BLWString& font, float scale, float spacing, float lineSpacing,
                   const Colour& colour, int order, float x, float y, float width, UIPlacedText* placed = nullptr);

  // Widens the bounds by a rectangle in pixels.
  void ExtendBounds(float x, float y, float width, float height);
  void GetBoundsSize(float& width, float& height) const;
  void ResetBounds();

  float GetOffsetX() const { return mOffsetX; }
  float GetOffsetY() const { return mOffsetY; }
  void GetOffset(float& x, float& y) const {
    x = mOffsetX;
    y = mOffsetY;
  }
  float GetClipX() const { return mClipX; }
  float GetClipY() const { return mClipY; }
  float GetClipWidth() const { return mClipWidth; }
  float GetClipHeight() const { return mClipHeight; }
  float GetRotation() const { return mRotation; }
  const Colour& GetColor() const { return mColour; }
  float GetMatrix(int row, int column) const { return mMatrix[row][column]; }
  float GetBoundsMinX() const { return mBoundsMinX; }
  float GetBoundsMinY() const { return mBoundsMinY; }
  float GetBoundsMaxX() const { return mBoundsMaxX; }
  float GetBoundsMaxY() const { return mBoundsMaxY; }

 private:
  void BuildMatrix();
  // Sets the text manager's font, colour, scale and spacings.
  void PrepareText(const BLWString& font, float scale, float spacing, float lineSpacing, const Colour& colour) const;
  void Placed(UIPlacedText& placed, const BLWString& text, const BLWString& font, float scale, float spacing,
              float lineSpacing, float px, float py, float width, int order, bool wrapped) const;

  float mOffsetX = 0.0f, mOffsetY = 0.0f;
  float mClipX = 0.0f, mClipY = 0.0f, mClipWidth = -1.0f, mClipHeight = -1.0f;
  float mRotation = 0.0f;
  float mMatrix[3][3];
  Colour mColour = UIRgba(255, 255, 255);
  float mBoundsMinX = 1e8f, mBoundsMinY = 1e8f, mBoundsMaxX = -1e8f, mBoundsMaxY = -1e8f;
};

// Aligns an item of size (w, h) at the box position (x, y) within a box of the size (boxWidth,
// boxHeight), per axis: 0 keeps the position, 1 centres, 2 moves to the far side, 3 keeps the
// position and takes the box's size.
void UIAlign(float& x, float& y, float& w, float& h, float boxWidth, float boxHeight, int ah, int av);
