/*
 * Fills the tips page with one text and shows its scrollbar picture according to the text's
 * length. Bind must find the widgets before SetTips has any effect.
 */
#include "Gui/cvi3tipsscroller.h"

#include "Gui/uivi3scrolltext.h"
#include "ui/uicontainer.h"

CVi3TipsScroller::~CVi3TipsScroller() = default;

bool CVi3TipsScroller::Bind(UIContainer* window) {
  mText = nullptr;
  mScrollbar = nullptr;
  if (window == nullptr) return true;
  mText = dynamic_cast<UIVi3ScrollText*>(window->FindElementById("scrollTipps"));
  UIBase* bar = window->FindElementById("bmpScrollbar");
  mScrollbar = bar != nullptr ? bar->AsElement() : nullptr;
  if (mScrollbar != nullptr) mScrollbar->Hide();
  return true;
}

void CVi3TipsScroller::SetTips(const char* textId) {
  if (mText == nullptr) return;
  mText->ClearLines();
  mText->AddTextById(textId != nullptr ? textId : "");
  // Each new text starts at the top, whatever the earlier scroll position.
  mText->SetScrollPos(0.0f);
  if (mScrollbar == nullptr) return;
  if (mText->CanScroll()) mScrollbar->Show();
  else mScrollbar->Hide();
}
