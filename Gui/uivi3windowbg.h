#pragma once
// The frame of a game window of any size: rows and columns of bone pieces (their own size) and
// flesh pieces (sharing the rest by their amount), a centre background and a content box, each
// inset by offsets. The layout is the framework's nine-part frame under the game's class names.
#include "ui/uimultiimage.h"
#include "ui/uimultiimagebitmap.h"
#include "ui/uimultiimagecenterbitmap.h"
#include "ui/uimultiimagecontents.h"

class UIVi3WindowBG : public UIMultiImage {
 public:
  const char* GetTypeName() const override { return "UIVi3WindowBG"; }
  // Lays the frame out for the size, never below what the bones need.
  void SetSize(float width, float height) { Layout(width, height); }
  float GetWidth() const { return GetLayoutWidth(); }
  float GetHeight() const { return GetLayoutHeight(); }

 protected:
  const char* PieceClass() const override { return "UIVi3WindowBgBitmap"; }
  const char* BackgroundClass() const override { return "UIVi3WindowBgCenterBitmap"; }
  const char* ContentsClass() const override { return "UIVi3WindowBgContents"; }
};

class UIVi3WindowBgBitmap : public UIMultiImageBitmap {
 public:
  const char* GetTypeName() const override { return "UIVi3WindowBgBitmap"; }
};

class UIVi3WindowBgCenterBitmap : public UIMultiImageCenterBitmap {
 public:
  const char* GetTypeName() const override { return "UIVi3WindowBgCenterBitmap"; }
};

class UIVi3WindowBgContents : public UIMultiImageContents {
 public:
  const char* GetTypeName() const override { return "UIVi3WindowBgContents"; }
};
