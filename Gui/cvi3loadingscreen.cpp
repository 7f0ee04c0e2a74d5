/*
 * Shows a page during loading and redraws it from inside the loader's own calls. Each accepted
 * SetProgress asks for a frame itself, so the bar moves without a normal frame loop between the
 * calls. SetProgress does nothing until LoadLayout has finished and the page is open. The two
 * buttons only set flags, which other code can poll; the page does not close itself on them. The
 * mouse cursor is hidden on opening and returns when a button is revealed or the page closes.
 */
#include "Gui/cvi3loadingscreen.h"

#include <algorithm>
#include <cmath>

#include "Gui/frontcontroller.h"
#include "gfx/vbitmap.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

constexpr const char16_t* kFreeplayBackground = u"mod:ui/game/loading/bg_freeplay.dds";

void HideElement(UIElement* element) {
  if (element != nullptr) element->Hide();
}

UIMouseCursor* Cursor() {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetCursor() : nullptr;
}

}  // namespace

bool CVi3LoadingScreen::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mBriefing = dynamic_cast<UIStaticText*>(FindElementById("briefing"));
  mProgressBar = dynamic_cast<UIStaticBitmap*>(FindElementById("progressbar"));
  mBackground = dynamic_cast<UIStaticBitmap*>(FindElementById("background"));
  mBtnContinue = dynamic_cast<UIGeneralButton*>(FindElementById("btnContinue"));
  mBtnCancel = dynamic_cast<UIGeneralButton*>(FindElementById("btnCancel"));
  mName = dynamic_cast<UIStaticText*>(FindElementById("name"));
  mCreationTime = dynamic_cast<UIStaticText*>(FindElementById("creationTime"));
  mTextMessage = dynamic_cast<UIStaticText*>(FindElementById("textMessage"));
  HideElement(mBtnContinue);
  HideElement(mBtnCancel);
  HideElement(mName);
  HideElement(mCreationTime);
  HideElement(mTextMessage);
  // The answers are reset here and not in Clear or Show, so they can still be read after the
  // page's elements are gone.
  mContinuePressed = false;
  mCancelPressed = false;
  mFullWidth = 0.0f;
  if (mProgressBar != nullptr) {
    mFullWidth = mProgressBar->GetWidth();
    // The full width is the scale for SetProgress. A layout width that is zero, negative or not a
    // number is replaced by the width of the bitmap's texture.
    if (!(mFullWidth > 0.0f) && mProgressBar->GetBitmap() != nullptr) {
      float w = 0.0f, h = 0.0f;
      mProgressBar->GetBitmap()->GetTextureSize(w, h);
      mFullWidth = w;
    }
  }
  mLastProgress = -1.0f;
  if (UIManager* manager = UIManager::GetExisting()) manager->HideTooltipNow();
  mCreated = true;
  return true;
}

void CVi3LoadingScreen::Clear() {
  mBriefing = nullptr;
  mProgressBar = nullptr;
  mBackground = nullptr;
  mBtnContinue = nullptr;
  mBtnCancel = nullptr;
  mName = nullptr;
  mCreationTime = nullptr;
  mTextMessage = nullptr;
  mCreated = false;
  UIGamePage::Clear();
}

bool CVi3LoadingScreen::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_RELEASED && event.GetSender() != nullptr) {
    if (event.GetSender() == mBtnContinue) {
      mContinuePressed = true;
      return true;
    }
    if (event.GetSender() == mBtnCancel) {
      mCancelPressed = true;
      return true;
    }
  }
  return UIGamePage::OnEvent(event);
}

void CVi3LoadingScreen::OpenAndShow() {
  UIGamePage::OpenAndShow();
  if (UIMouseCursor* cursor = Cursor()) cursor->Hide();
  // A start value; ShowForMission replaces it when BackgroundFor names a file.
  SetBackground(kFreeplayBackground);
}

void CVi3LoadingScreen::Close() {
  UIGamePage::Close();
  if (UIMouseCursor* cursor = Cursor()) cursor->Show();
}

void CVi3LoadingScreen::Show() {
  UIGamePage::Show();
  // With -1 as the last value, the 0.0 that follows differs by 1 and passes the 0.01 filter, so an
  // open page draws an empty bar at once.
  mLastProgress = -1.0f;
  SetProgress(0.0f);
  HideElement(mName);
  HideElement(mCreationTime);
  HideElement(mTextMessage);
}

BLWString CVi3LoadingScreen::BackgroundFor(int missionIndex, int kind, int tutorialIndex, int finalIndex,
                                           int specialCount) {
  if (tutorialIndex >= 0 && missionIndex == tutorialIndex) return BLWString(u"mod:ui/game/loading/bg_tutorial.dds");
  // The sum is made in long long so that it cannot overflow int. With finalIndex 99999 and
  // specialCount 0 the limit is 100001, so mission 7 gives bg_m07.dds, while 0 and negative
  // indexes fall through to the kind.
  if (missionIndex >= 1 && static_cast<long long>(missionIndex) <=
                               static_cast<long long>(finalIndex) + specialCount + 2)
    return BLWString::Printf(u"mod:ui/game/loading/bg_m%02d.dds", missionIndex);
  switch (kind) {
    case 0:
    case 1:
      return BLWString(kFreeplayBackground);
    case 2:
      return BLWString(u"mod:ui/game/loading/bg_campaign.dds");
    case 3:
    case 4:
      return BLWString(u"mod:ui/game/loading/bg_multiplayer.dds");
    default:
      return BLWString();
  }
}

void CVi3LoadingScreen::SetBackground(const BLWString& file) {
  mBackgroundFile = file;
  if (mBackground != nullptr) mBackground->ChangeBitmap(file, false);
}

void CVi3LoadingScreen::ShowForMission(int missionIndex, int kind) {
  OpenAndShow();
  // The campaign names neither a tutorial, a final nor special missions yet.
  const BLWString file = BackgroundFor(missionIndex, kind, -1, 99999, 0);
  if (!file.IsEmpty()) SetBackground(file);
}

void CVi3LoadingScreen::SetProgress(float fraction) {
  if (!mCreated || !IsOpen()) return;
  // Steps under 0.01 are skipped to save frames, but exactly 1.0 passes each time: after 0.50 a
  // call with 0.505 is dropped and 0.52 is drawn. A fraction that is not a number passes too and
  // draws as 0.
  if (fraction != 1.0f && std::fabs(fraction - mLastProgress) < 0.01f) return;
  mLastProgress = fraction;
  const float clamped = std::clamp(std::isnan(fraction) ? 0.0f : fraction, 0.0f, 1.0f);
  if (mProgressBar != nullptr) {
    mProgressBar->SetWidth(mFullWidth * clamped);
    // The image keeps at least one unit of width, even at 0.
    mProgressBar->SetImageWidth(std::max(mFullWidth * clamped, 1.0f));
  }
  ++mProgressFrames;
  if (UIManager* manager = UIManager::GetExisting()) manager->RenderFrame();
}

void CVi3LoadingScreen::SetBriefing(const BLString& textId) {
  if (mBriefing != nullptr) mBriefing->SetTextID(textId.ToWide());
}

void CVi3LoadingScreen::SetSaveGameInfo(const BLWString& name, const BLWString& creationTime) {
  if (mName != nullptr) {
    mName->SetTextID(name);
    mName->Show();
  }
  if (mCreationTime != nullptr) {
    mCreationTime->SetTextID(creationTime);
    mCreationTime->Show();
  }
  if (mTextMessage != nullptr) mTextMessage->Show();
}

void CVi3LoadingScreen::ShowContinueButton(bool show) {
  if (mBtnContinue == nullptr) return;
  if (show) {
    mBtnContinue->Show();
    if (UIMouseCursor* cursor = Cursor()) cursor->Show();
  } else {
    // Hiding the button leaves the cursor as it is.
    mBtnContinue->Hide();
  }
}

void CVi3LoadingScreen::ShowCancelButton() {
  if (mBtnCancel != nullptr) mBtnCancel->Show();
  if (UIMouseCursor* cursor = Cursor()) cursor->Show();
}
