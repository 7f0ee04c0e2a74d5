/*
 * Shows a menu entry as an image: setting the caption loads the file it names and sizes the entry
 * to it, and drawing puts the highlight under the image and the submenu arrow last. Input is left
 * to XMenuItem.
 */
#include "tools/xmenuiconitem.h"

#include <new>

#include "baselib/core/colour.h"
#include "tools/xgui.h"
#include "tools/ximage.h"
#include "tools/xskin.h"

XMenuIconItem::XMenuIconItem(const char* file) : XMenuItem("") { XMenuIconItem::SetCaption(file); }

XMenuIconItem::~XMenuIconItem() { delete mImage; }

// Goes straight to XControl::SetCaption, so "-" makes no separator here and no text is measured.
// When the image doesn't load, the previous size stays.
void XMenuIconItem::SetCaption(const char* text) {
  XControl::SetCaption(text);
  delete mImage;
  mImage = new (std::nothrow) XImage();
  if (mImage != nullptr && mImage->Load(mCaption.Text())) {
    mRect.w = mImage->GetWidth();
    mRect.h = mImage->GetHeight();
  }
  UpdateLayout();
}

void XMenuIconItem::Draw() {
  XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr) return;
  if (mHighlight != kNormal) {
    const uint32_t face = WithAlpha(mColour, 0x80);
    skin->FillGradient(mRect, LightenColor(face, 64), DarkenColor(face, 32), 1);
    skin->DrawBevel(mRect, LightenColor(face, 96), DarkenColor(face, 96), 2);
  }
  if (mImage != nullptr) {
    mImage->SetColor(skin->ApplyAlpha(mActive ? 0xffffffffu : 0x80ffffffu));
    mImage->Draw(mRect.x, mRect.y, 1.0f, 1.0f);
  }
  if (mSubmenu != nullptr)
    skin->DrawArrowRight(mClientRect.x + mClientRect.w - 10.0f, mClientRect.y + 3.0f,
                         mActive ? mTextColour : WithAlpha(mTextColour, 0x40));
}
