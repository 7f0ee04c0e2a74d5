#pragma once
// XMenuIconItem: a menu entry showing an image (the file named by its caption) at the image's
// size.
#include "tools/xmenuitem.h"

class XImage;

class XMenuIconItem : public XMenuItem {
 public:
  explicit XMenuIconItem(const char* file);
  ~XMenuIconItem() override;

  void SetCaption(const char* text) override;
  void Draw() override;
  bool IsIconItem() const override { return true; }
  XImage* GetImage() const { return mImage; }

 private:
  XImage* mImage = nullptr;
};
