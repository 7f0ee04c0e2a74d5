/*
 * Draws one gallery cell and turns mouse input on it into selecting, placing or editing its
 * prototype. A press notifies the listener, which lets the gallery move the selection, and may
 * also hand the prototype to the editor for placing. A double click goes straight to
 * PrototypeGallery::Edit, and the wheel is passed up to the gallery.
 */
#include "editor/prototypegalleryitem.h"

#include <algorithm>

#include "editor/editor.h"
#include "editor/previewcolours.h"
#include "editor/prototypegallery.h"
#include "editor/prototypethumbnail.h"
#include "editor/editorkeys.h"
#include "tools/xcontainer.h"
#include "tools/xfont.h"
#include "tools/xlistener.h"
#include "tools/xskin.h"
#include "tools/xgui.h"
#include "world/prototype.h"

PrototypeGalleryItem::PrototypeGalleryItem(const XRect& rect, const char* caption, Prototype* prototype, bool listMode)
    : XControl(rect, caption), mPrototype(prototype), mListMode(listMode) {
  mColour = PreviewColours::kBase;
}

PrototypeGalleryItem::~PrototypeGalleryItem() { PrototypeThumbnail::ReleaseEntry(mEntry); }

bool PrototypeGalleryItem::HandleEvent(const XEvent& event) {
  switch (event.type) {
    case XIN_LEFT_DOWN: {
      const float x = event.GetFloat() - mRect.x, y = event.GetFloat2() - mRect.y;
      // In list mode the whole row counts as the picture. In preview mode the box covers x from 2
      // up to but not including 130 and y from 18 up to 114, so a press at (130, 50) just selects.
      const bool inPicture = mListMode || (x >= kPictureX && y >= kPictureY && x < kPictureX + kPictureW &&
                                           y < kPictureY + kPictureH);
      if (inPicture && !editorkeys::ShiftDown() && gEditor != nullptr && mPrototype != nullptr)
        gEditor->SetMousePrototype(mPrototype);
      Notify(XEvent::Ints(XEV_CLICK, this, 0, 0));
      return true;
    }
    case XIN_DOUBLE_CLICK:
      if (mPrototype != nullptr) PrototypeGallery::Edit(mPrototype);
      return true;
    case XIN_WHEEL:
      // The wheel amounts are multiplied by 4, so scrolling over a cell is faster than the same
      // event sent to the gallery itself.
      if (auto* gallery = dynamic_cast<PrototypeGallery*>(GetParent()))
        return gallery->HandleEvent(XEvent::Ints(XIN_WHEEL, this, event.GetInt() * 4, event.GetInt2() * 4));
      return false;
    default:
      return false;
  }
}

void PrototypeGalleryItem::Draw() {
  using PreviewColours::Darken;
  using PreviewColours::Lighten;
  if (mSelected)
    PrototypeThumbnail::DrawBackground(mRect, Darken(mColour, 64), Darken(mColour, 128));
  else
    PrototypeThumbnail::DrawBackground(mRect, Lighten(mColour, 32), Darken(mColour, 32));
  // A cell without its prototype shows the background alone.
  if (mPrototype == nullptr) return;
  if (XFont* font = GetFont()) {
    // The colour is put back after drawing, as the font object may serve other controls.
    const uint32_t saved = font->GetColor();
    font->SetColor(mSelected ? 0xffffffffu : 0xff000000u);
    font->Draw(mRect.x + 2.0f, mRect.y + 2.0f, mCaption.Text());
    if (!mListMode) font->Draw(mRect.x + 4.0f, mRect.y + 20.0f, "PREVIEW");
    font->SetColor(saved);
  }
  if (mListMode) return;
  const XRect picture(mRect.x + kPictureX, mRect.y + kPictureY, kPictureW, kPictureH);
  if (XSkin* skin = XGUI::GetSkin()) skin->DrawFrame(picture, 0xff000000u);
  // Cells scrolled out of their parent ask for no picture.
  if (XContainer* parent = GetParent()) {
    const XRect p = parent->GetRect();
    // The overlap with the parent: a cell starting at 300 in a parent that ends at 290 gives -10
    // and is skipped.
    const float w = std::min(mRect.Right(), p.Right()) - std::max(mRect.x, p.x);
    const float h = std::min(mRect.Bottom(), p.Bottom()) - std::max(mRect.y, p.y);
    if (w <= 0.0f || h <= 0.0f) return;
  }
  PrototypeThumbnail::DrawPicture(picture, mPrototype, mEntry);
}
