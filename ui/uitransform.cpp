#include "ui/uitransform.h"

#include <algorithm>
#include <cmath>

#include "engine/math/vcolorref.h"
#include "gfx/textmanager.h"
#include "gfx/vbitmap.h"
#include "ui/uivirtualscreen.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

float Round(float v) { return std::floor(v + 0.5f); }

void Multiply(const float a[3][3], const float b[3][3], float out[3][3]) {
  float r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = r[i][j];
}

// The point (x, y, 1) through the matrix, divided by its third component.
void Apply(const float m[3][3], float x, float y, float& outX, float& outY) {
  const float px = x * m[0][0] + y * m[1][0] + m[2][0];
  const float py = x * m[0][1] + y * m[1][1] + m[2][1];
  const float pw = x * m[0][2] + y * m[1][2] + m[2][2];
  if (pw != 0.0f && pw != 1.0f) {
    outX = px / pw;
    outY = py / pw;
  } else {
    outX = px;
    outY = py;
  }
}

VColorRef ToColorRef(const Colour& c) { return VColorRef(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()); }

}  // namespace

void UIAlign(float& x, float& y, float& w, float& h, float boxWidth, float boxHeight, int ah, int av) {
  switch (ah) {
    case 1: x += (boxWidth - w) * 0.5f; break;
    case 2: x += boxWidth - w; break;
    case 3: w = boxWidth; break;
    default: break;
  }
  switch (av) {
    case 1: y += (boxHeight - h) * 0.5f; break;
    case 2: y += boxHeight - h; break;
    case 3: h = boxHeight; break;
    default: break;
  }
}

UITransform::UITransform() { BuildMatrix(); }

void UITransform::BuildMatrix() {
  const float t = -mRotation * kDegToRad;
  const float c = std::cos(t), s = std::sin(t);
  mMatrix[0][0] = c, mMatrix[0][1] = s, mMatrix[0][2] = 0.0f;
  mMatrix[1][0] = -s, mMatrix[1][1] = c, mMatrix[1][2] = 0.0f;
  // R x T: the translation's third row passes through R's identity third row.
  mMatrix[2][0] = mOffsetX, mMatrix[2][1] = mOffsetY, mMatrix[2][2] = 1.0f;
}

void UITransform::SetPosition(float x, float y) {
  mOffsetX = x;
  mOffsetY = y;
  BuildMatrix();
}

void UITransform::SetX(float x) {
  mOffsetX = x;
  BuildMatrix();
}

void UITransform::SetY(float y) {
  mOffsetY = y;
  BuildMatrix();
}

void UITransform::SetRotation(float degrees) {
  mRotation = degrees;
  BuildMatrix();
}

void UITransform::SetClip(float x, float y, float width, float height) {
  mClipX = x;
  mClipY = y;
  mClipWidth = width;
  mClipHeight = height;
}

void UITransform::SetUnlimitedClip() { SetClip(-2048.0f, -1536.0f, 4096.0f, 3072.0f); }

void UITransform::Translate(float dx, float dy) {
  mOffsetX += dx;
  mOffsetY += dy;
  mClipX -= dx;
  mClipY -= dy;
  const float t[3][3] = {{1, 0, 0}, {0, 1, 0}, {dx, dy, 1}};
  Multiply(t, mMatrix, mMatrix);
}

void UITransform::Combine(const UITransform& p) {
  mOffsetX += p.mOffsetX;
  mOffsetY += p.mOffsetY;
  // Both rectangles absolute; the intersection is stored relative to the new offset.
  const float ownLeft = mOffsetX + mClipX, ownTop = mOffsetY + mClipY;
  const float parentLeft = p.mOffsetX + p.mClipX, parentTop = p.mOffsetY + p.mClipY;
  const float left = std::max(ownLeft, parentLeft), top = std::max(ownTop, parentTop);
  const float right = std::min(ownLeft + mClipWidth, parentLeft + p.mClipWidth);
  const float bottom = std::min(ownTop + mClipHeight, parentTop + p.mClipHeight);
  mClipX = left - mOffsetX;
  mClipY = top - mOffsetY;
  mClipWidth = right - left;
  mClipHeight = bottom - top;
  mRotation += p.mRotation;
  Multiply(mMatrix, p.mMatrix, mMatrix);
  mColour.Modulate(p.mColour);
  ResetBounds();
}

bool UITransform::SamePlacement(const UITransform& o) const {
  if (mOffsetX != o.mOffsetX || mOffsetY != o.mOffsetY || mClipX != o.mClipX || mClipY != o.mClipY ||
      mClipWidth != o.mClipWidth || mClipHeight != o.mClipHeight || mRotation != o.mRotation || !(mColour == o.mColour))
    return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (mMatrix[i][j] != o.mMatrix[i][j]) return false;
  return true;
}

void UITransform::TransformPoint(float x, float y, float& outX, float& outY) const { Apply(mMatrix, x, y, outX, outY); }

void UITransform::InverseTransformPoint(float x, float y, float& outX, float& outY) const {
  const float(&m)[3][3] = mMatrix;
  const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  if (det == 0.0f) {
    outX = outY = 0.0f;
    return;
  }
  const float inv = 1.0f / det;
  const float r[3][3] = {
      {c00 * inv, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv, (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv},
      {c01 * inv, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv, (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv},
      {c02 * inv, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv, (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv}};
  Apply(r, x, y, outX, outY);
}

bool UITransform::Contains(float x, float y) const {
  float px, py;
  InverseTransformPoint(x, y, px, py);
  return mClipX <= px && px < mClipX + mClipWidth && mClipY <= py && py < mClipY + mClipHeight;
}

void UITransform::ResetBounds() {
  mBoundsMinX = mBoundsMinY = 1e8f;
  mBoundsMaxX = mBoundsMaxY = -1e8f;
}

void UITransform::ExtendBounds(float x, float y, float width, float height) {
  const float left = ScreenToVirtualX(x), top = ScreenToVirtualY(y);
  const float right = ScreenToVirtualX(x + width), bottom = ScreenToVirtualY(y + height);
  mBoundsMinX = std::min(mBoundsMinX, left);
  mBoundsMinY = std::min(mBoundsMinY, top);
  mBoundsMaxX = std::max(mBoundsMaxX, right);
  mBoundsMaxY = std::max(mBoundsMaxY, bottom);
}

void UITransform::GetBoundsSize(float& width, float& height) const {
  width = std::max(0.0f, mBoundsMaxX - mBoundsMinX);
  height = std::max(0.0f, mBoundsMaxY - mBoundsMinY);
}

void UITransform::DrawBitmap(VBitmap* bitmap, float x, float y, float w, float h, const Colour& colour, bool snap) {
  if (bitmap == nullptr) return;
  if (IsClipEmpty()) {
    bitmap->SetVisible(false);
    return;
  }
  const float sw = UIScreenWidth(), sh = UIScreenHeight();
  const float itemX = (mOffsetX + x) * sw / 1024.0f, itemY = (mOffsetY + y) * sh / 768.0f;
  const float itemW = w * sw / 1024.0f, itemH = h * sh / 768.0f;
  const float clipX = (mClipX + mOffsetX) * sw / 1024.0f, clipY = (mClipY + mOffsetY) * sh / 768.0f;
  const float clipW = mClipWidth * sw / 1024.0f, clipH = mClipHeight * sh / 768.0f;
  const float vx = std::max(itemX, clipX), vy = std::max(itemY, clipY);
  const float vw = std::min(itemX + itemW, clipX + clipW) - vx;
  const float vh = std::min(itemY + itemH, clipY + clipH) - vy;
  if (vw <= 0.0f || vh <= 0.0f) {
    bitmap->SetVisible(false);
    return;
  }
  float tw = 0.0f, th = 0.0f;
  bitmap->GetImageSize(tw, th);
  bitmap->SetTextureRange((vx - itemX) * tw / itemW, (vy - itemY) * th / itemH, (vx + vw - itemX) * tw / itemW,
                          (vy + vh - itemY) * th / itemH);
  float px, py;
  TransformPoint(vx / sw * 1024.0f - mOffsetX, vy / sh * 768.0f - mOffsetY, px, py);
  px = px * sw / 1024.0f;
  py = py * sh / 768.0f;
  float width = vw, height = vh;
  if (snap) {
    const float rx = Round(px), ry = Round(py);
    width = std::floor(px - rx + vw + 0.5f);
    height = std::floor(py - ry + vh + 0.5f);
    px = rx;
    py = ry;
    if (width <= 0.0f || height <= 0.0f) {
      bitmap->SetVisible(false);
      return;
    }
  }
  Colour c = colour;
  c.Modulate(mColour);
  bitmap->SetPos(px, py);
  bitmap->SetTargetSize(width, height);
  bitmap->SetRotationAngle(mRotation);
  bitmap->SetColorRGBA(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha());
  bitmap->SetVisible(true);
  ExtendBounds(vx, vy, vw, vh);
}

void UITransform::PrepareText(const BLWString& font, float scale, float spacing, float lineSpacing,
                              const Colour& colour) const {
  TextManager* text = TextManager::GetInstance();
  if (text == nullptr) return;
  text->SetFont(font);
  Colour c = colour;
  c.Modulate(mColour);
  text->SetColor(ToColorRef(c));
  text->SetTextScale(UIScreenHeight() * scale / 768.0f);
  text->SetCharSpacing(spacing);
  text->SetLineSpacing(lineSpacing);
}

void UIPlacedText::Draw() const {
  TextManager* manager = TextManager::GetInstance();
  if (!drawn || manager == nullptr || text == nullptr || font == nullptr) return;
  if (fontObject != nullptr && fontClears == manager->GetFontClears())
    manager->SetCurrentFont(fontObject);
  else
    manager->SetFont(*font);
  manager->SetColor(colour);
  manager->SetTextScale(scale);
  manager->SetCharSpacing(spacing);
  manager->SetLineSpacing(lineSpacing);
  if (rounding >= 0) {
    if (rounding == 1)
      manager->EnableRounding();
    else
      manager->DisableRounding();
    manager->DisableLinkRegions();
  }
  if (wrapped)
    manager->DrawText(*text, order, x, y, width, clipX, clipY, clipWidth, clipHeight, angle);
  else
    manager->DrawLine(x, y, order, angle, clipX, clipY, clipWidth, clipHeight, *text);
  if (rounding >= 0) manager->EnableRounding();
}

void UITransform::DrawText(const BLWString& text, const BLWString& font, float scale, float spacing, float lineSpacing,
                           const Colour& colour, int order, float x, float y, float boxWidth, float boxHeight, int ah,
                           int av, UIPlacedText* placed) {
  if (placed != nullptr) placed->drawn = false;
  TextManager* manager = TextManager::GetInstance();
  if (manager == nullptr) return;
  PrepareText(font, scale, spacing, lineSpacing, colour);
  const float sw = UIScreenWidth(), sh = UIScreenHeight();
  float textHeight = manager->GetTextHeight();
  const float textWidth = manager->GetTextWidth(text);
  float top = (mOffsetY + y) * sh / 768.0f;
  const float boxH = boxHeight * sh / 768.0f;
  if (av == 1)
    top += (boxH - textHeight) * 0.5f;
  else if (av == 2)
    top += boxH - textHeight;
  else if (av == 3)
    textHeight = boxH;
  float left = (mOffsetX + x) * sw / 1024.0f;
  const float boxW = boxWidth * sw / 1024.0f;
  if (ah == 1)
    left += (boxW - textWidth) * 0.5f;
  else if (ah == 2)
    left += boxW - textWidth;
  float px, py;
  TransformPoint(left / sw * 1024.0f - mOffsetX, top / sh * 768.0f - mOffsetY, px, py);
  px = px * sw / 1024.0f;
  py = py * sh / 768.0f;
  const float clipX = (mClipX + mOffsetX) * sw / 1024.0f, clipY = (mClipY + mOffsetY) * sh / 768.0f;
  manager->DrawLine(px, py, order, mRotation, clipX, clipY, mClipWidth * sw / 1024.0f, mClipHeight * sh / 768.0f, text);
  if (placed != nullptr) Placed(*placed, text, font, scale, spacing, lineSpacing, px, py, 0.0f, order, false);
  ExtendBounds(px, py, textWidth, textHeight);
}

// What a text drawn at (px, py) in pixels was drawn with, for drawing it again.
void UITransform::Placed(UIPlacedText& placed, const BLWString& text, const BLWString& font, float scale, float spacing,
                         float lineSpacing, float px, float py, float width, int order, bool wrapped) const {
  const TextManager* manager = TextManager::GetInstance();
  const float sw = UIScreenWidth(), sh = UIScreenHeight();
  placed = UIPlacedText{&text,
                        &font,
                        manager->GetCurrentFont(),
                        manager->GetFontClears(),
                        manager->GetColor(),
                        sh * scale / 768.0f,
                        spacing,
                        lineSpacing,
                        px,
                        py,
                        width,
                        mRotation,
                        (mClipX + mOffsetX) * sw / 1024.0f,
                        (mClipY + mOffsetY) * sh / 768.0f,
                        mClipWidth * sw / 1024.0f,
                        mClipHeight * sh / 768.0f,
                        order,
                        wrapped,
                        true};
}

void UITransform::DrawTextBox(const BLWString& text, const BLWString& font, float scale, float spacing,
                              float lineSpacing, const Colour& colour, int order, float x, float y, float width,
                              UIPlacedText* placed) {
  if (placed != nullptr) placed->drawn = false;
  TextManager* manager = TextManager::GetInstance();
  if (manager == nullptr) return;
  PrepareText(font, scale, spacing, lineSpacing, colour);
  const float sw = UIScreenWidth(), sh = UIScreenHeight();
  const float widthPixels = width * sw / 1024.0f;
  float px, py;
  TransformPoint(x, y, px, py);
  px = px * sw / 1024.0f;
  py = py * sh / 768.0f;
  const float clipX = (mClipX + mOffsetX) * sw / 1024.0f, clipY = (mClipY + mOffsetY) * sh / 768.0f;
  manager->DrawText(text, order, px, py, widthPixels, clipX, clipY, mClipWidth * sw / 1024.0f,
                    mClipHeight * sh / 768.0f, mRotation);
  if (placed != nullptr) Placed(*placed, text, font, scale, spacing, lineSpacing, px, py, widthPixels, order, true);
  float height = 0.0f;
  int lines = 0;
  manager->MeasureText(text, widthPixels, height, lines);
  ExtendBounds(px, py, lines > 1 ? widthPixels : manager->GetTextWidth(text), height);
}
