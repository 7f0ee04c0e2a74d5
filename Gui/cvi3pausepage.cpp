/*
 * Pauses and resumes through one click target: a press on it goes to the navigator, while other
 * events fall through to the modal base. The chat box moves here when the page shows and back to
 * its window when it hides, so each Show needs its Hide.
 */
#include "Gui/cvi3pausepage.h"

#include "Game/game.h"
#include "Gui/cvi3chatwindow.h"
#include "Gui/cvi3navigator.h"
#include "Gui/ingamewindows.h"
#include "app/registrations/gameregistrations.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uiselectable.h"

CVi3PausePage::~CVi3PausePage() = default;

bool CVi3PausePage::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  // An id the layout lacks gives null instead of failing the load, so the other methods check each
  // pointer before use.
  auto element = [&](const char* id) -> UIElement* {
    UIBase* found = FindElementById(id);
    return found != nullptr ? found->AsElement() : nullptr;
  };
  mClickDetector = dynamic_cast<UISelectable*>(element("btnClickDetector"));
  mPitchBlack = element("bmpPitchBlack");
  mClickHint = element("click");
  if (UIGeneralButton* button = dynamic_cast<UIGeneralButton*>(mClickDetector)) button->SetTutorialEnabled(true);
  return true;
}

void CVi3PausePage::Clear() {
  mClickDetector = nullptr;
  mPitchBlack = nullptr;
  mClickHint = nullptr;
  UIModalDialog::Clear();
}

void CVi3PausePage::Show() {
  UIModalDialog::Show();
  if (mClickHint != nullptr) {
    if (gGame != nullptr && gGame->IsClientMode()) mClickHint->Show();
    else mClickHint->Hide();
  }
  // The game leaves its order mode.
  if (gGame != nullptr) gGame->CancelTargetSelection(false);
  if (CVi3ChatWindow* chat = ingame::ChatWindow()) chat->LendChatBoxToPausePage(this);
}

void CVi3PausePage::Hide() {
  UIModalDialog::Hide();
  if (CVi3ChatWindow* chat = ingame::ChatWindow()) chat->TakeBackChatBox(this);
}

int CVi3PausePage::Render(const UITransform& parent, int order) {
  if (mPitchBlack != nullptr) {
    // Levels 0 and 1 leave the scene visible; 2 and above cover it.
    if (cvar::z4_difficulty().GetInt() < 2) mPitchBlack->Hide();
    else mPitchBlack->Show();
  }
  const int end = UIModalDialog::Render(parent, order);
  // The difficulty is looked at every frame.
  mDirty = true;
  return end;
}

bool CVi3PausePage::OnEvent(const UIEvent& event) {
  // The null test comes first because a missing click detector is null too and would otherwise
  // match an event without a sender.
  if (event.GetSender() == nullptr || event.GetSender() != mClickDetector) return UIModalDialog::OnEvent(event);
  // On a client the press is swallowed without resuming.
  if (event.GetType() == UIE_PRESSED && (gGame == nullptr || !gGame->IsClientMode()))
    if (CVi3Navigator* navigator = ingame::Navigator()) navigator->ResumeGame();
  return true;
}
