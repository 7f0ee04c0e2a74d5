/*
 * Finds the window's elements in its layout and fills in the name and the description; callers
 * reach the other elements through the getters. The pointers are null before LoadLayout and after
 * Clear, so the setters test them first. SetName decides whether the name rests or runs, and
 * StepMarquee moves it on game time. SetDescription and Scroll share mScroll, the position in the
 * text from 0 to 1.
 */
#include "Gui/cvi3addinfodialog.h"

#include "Gui/uivi3scrolltext.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimodelpreview.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

bool CVi3AddInfoDialog::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mClose = dynamic_cast<UIGeneralButton*>(FindElementById("btnCloseAddInfo"));
  mScrollDown = dynamic_cast<UIGeneralButton*>(FindElementById("btnScrollDown"));
  mScrollUp = dynamic_cast<UIGeneralButton*>(FindElementById("btnScrollUp"));
  mScrollText = dynamic_cast<UIVi3ScrollText*>(FindElementById("scrollText"));
  mModel = dynamic_cast<UIModelPreview*>(FindElementById("bmpAddInfoModel"));
  mIcon = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpAddInfoIcon"));
  mPrice = dynamic_cast<UIStaticText*>(FindElementById("textAddInfoPrice"));
  mCounter = dynamic_cast<UIStaticText*>(FindElementById("textAddInfoCounter"));
  mName = dynamic_cast<UIStaticText*>(FindElementById("textAddInfoName"));
  UIBase* box = FindElementById("boxAddInfoName");
  mNameBox = box != nullptr ? box->AsElement() : nullptr;
  if (mModel != nullptr) mModel->Hide();
  if (mIcon != nullptr) mIcon->Hide();
  SetSlide(478.0f, 0.0f, 478.0f, -480.0f, 0.15f);
  return true;
}

void CVi3AddInfoDialog::Clear() {
  // The preview has to give up its object while mModel is still set, before the base class clears
  // the layout.
  if (mModel != nullptr) mModel->ClearPreviewObject();
  mClose = mScrollDown = mScrollUp = nullptr;
  mScrollText = nullptr;
  mModel = nullptr;
  mIcon = nullptr;
  mPrice = mCounter = mName = nullptr;
  mNameBox = nullptr;
  UITransitionDialog::Clear();
}

// The base window is not built: the window simply comes to the front.
void CVi3AddInfoDialog::ShowAnimated() {
  Show();
  UITransitionDialog::ShowAnimated();
  BringToFront();
}

void CVi3AddInfoDialog::SetName(const BLWString& name) {
  if (mName == nullptr) return;
  mName->SetTextID(BLWString::Printf(u"ID_NAME_%s", name.c_str()));
  const float boxWidth = mNameBox != nullptr ? mNameBox->GetWidth() : mName->GetWidth();
  // The comparison is strict: in a box of 200 a name of 150 rests at x 0 with mMarquee at -1,
  // while one of exactly 200 starts at x 200.
  if (mName->GetTextWidth() < boxWidth) {
    mMarquee = -1.0f;
    mName->SetX(0.0f);
  } else {
    mMarquee = boxWidth;
    mName->SetX(mMarquee);
  }
}

void CVi3AddInfoDialog::StepMarquee(float gameSeconds) {
  if (mName == nullptr || mMarquee < 0.0f || !IsVisible()) return;
  // With the last step at 10.0 s, a call at 10.3 s does nothing and one at 10.6 s moves the name a
  // single unit.
  if (gameSeconds - mLastStep < 0.5f) return;
  mLastStep = gameSeconds;
  mMarquee -= 1.0f;
  const float boxWidth = mNameBox != nullptr ? mNameBox->GetWidth() : mName->GetWidth();
  if (mMarquee < -(mName->GetTextWidth() + 100.0f)) mMarquee = boxWidth;
  mName->SetX(mMarquee);
}

void CVi3AddInfoDialog::SetDescription(const BLWString& textId) {
  mTextId = textId;
  mScroll = 0.0f;
  if (mScrollText == nullptr) return;
  mScrollText->ClearLines();
  mScrollText->AddTextById(textId.ToNarrow().Text());
  mScrollText->SetScrollPos(0.0f);
}

void CVi3AddInfoDialog::Scroll(float delta) {
  if (mScrollText == nullptr) return;
  mScroll += delta;
  // The clamped value is kept, so overshoot is not owed back: 0.9 + 0.3 gives 1.0, and a following
  // -0.1 gives 0.9.
  if (mScroll < 0.0f) mScroll = 0.0f;
  if (mScroll > 1.0f) mScroll = 1.0f;
  mScrollText->SetScrollPos(mScroll);
}
