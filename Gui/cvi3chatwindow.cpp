/*
 * Stacks chat lines in a text box and runs the input for new ones. AddLine appends below
 * mTextHeight and trims from the top, Update removes lines by age, and RemoveOldestLine closes the
 * gap and restarts the clock. mLines holds the lines oldest first and must match the text box's
 * children. Showing and hiding go through ShowAnimated, HideAnimated and FinishHide, the first two
 * also switching the chat content while the pause page holds it.
 */
#include "Gui/cvi3chatwindow.h"

#include "Game/game.h"
#include "Gui/cvi3pausepage.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/nocase.h"
#include "Gui/peertext.h"
#include "ui/uicontainer.h"
#include "ui/uidefine.h"
#include "ui/uievent.h"
#include "ui/uimanager.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"

namespace {

// Falls back to 255 in all four channels when the define or its color attribute is missing.
Colour ChatDefineColour(UIContainer& dialog, const char* name) {
  if (UIDefine* define = dialog.FindDefine(BLString(name), true))
    if (const char16_t* value = define->FindAttribute(u"color")) return Colour(value);
  return Colour(static_cast<uint8_t>(255), 255, 255, 255);
}

// A null container gives null, so lookups can be chained and checked once at the end.
UIElement* ChatElementIn(UIContainer* container, const char* id) {
  UIBase* found = container != nullptr ? container->FindElementById(BLString(id)) : nullptr;
  return found != nullptr ? found->AsElement() : nullptr;
}

UIContainer* ChatContainerIn(UIContainer* container, const char* id) {
  UIBase* found = container != nullptr ? container->FindElementById(BLString(id)) : nullptr;
  return found != nullptr ? found->AsContainer() : nullptr;
}

// Has an effect only while the content is lent to the pause page; otherwise the lookup there finds
// nothing.
void ShowPauseChatBox(bool shown) {
  if (UIElement* content = ChatElementIn(ingame::PausePage(), "chatBoxContent")) {
    if (shown) content->Show();
    else content->Hide();
  }
}

}  // namespace

CVi3ChatWindow::~CVi3ChatWindow() = default;

float CVi3ChatWindow::Now() {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetTime() : 0.0f;
}

bool CVi3ChatWindow::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mTextBox = ChatContainerIn(this, "textBox");
  mInput = dynamic_cast<UITextEdit*>(FindElementById("input"));
  mBackground = ChatElementIn(this, "background");
  if (mInput != nullptr) {
    mInput->SetMaxTextLength(peertext::kMaxChatLength);
    mInput->Hide();
  }
  mActiveColor = ChatDefineColour(*this, "defColorActive");
  mInactiveColor = ChatDefineColour(*this, "defColorInactive");
  // Must follow the reading of both colours, as it applies the inactive one.
  SetBackgroundActive(false);
  mTextHeight = 0.0f;
  SetFade(0.15f);
  return true;
}

void CVi3ChatWindow::Clear() {
  // The lines are children of the text box: the dialog's own clear frees them.
  mLines.clear();
  mTextBox = nullptr;
  mInput = nullptr;
  mBackground = nullptr;
  mTextHeight = 0.0f;
  UITransitionDialog::Clear();
}

void CVi3ChatWindow::SetBackgroundActive(bool active) {
  if (mBackground != nullptr) mBackground->SetModulationColor(active ? mActiveColor : mInactiveColor);
}

bool CVi3ChatWindow::IsInputOpen() const { return mInput != nullptr && !mInput->IsSleeping(); }

// Wraps the text to the box's width, then places it under the earlier lines. With a box 100 high
// and lines of 30, three lines reach 90; a fourth makes 120, so the oldest goes and the rest move
// to 0, 30 and 60.
void CVi3ChatWindow::AddLine(const BLWString& sender, const BLWString& text) {
  if (mTextBox == nullptr) return;
  UIStaticText* line = new (std::nothrow) UIStaticText();
  if (line == nullptr) return;
  line->SetRect(0.0f, 0.0f, mTextBox->GetWidth(), 768.0f);
  line->SetFont(BLWString(kFont));
  line->SetHAlign(0);
  line->SetVAlign(0);
  line->DisablePicking();
  float height = 0.0f;
  int lines = 0;
  line->WrapText(FormatChatLine(sender.Text(), text.Text()), height, lines);
  line->SetPosition(0.0f, mTextHeight);
  mTextHeight += line->GetTextHeight();
  mTextBox->AddChildFront(line);
  mLines.push_back(line);
  // Only a first line starts the clock; later ones get theirs on becoming the oldest. A line added
  // 10 s after the first thus goes about 50 s after the first came, not 35.
  if (mLines.size() == 1) mOldestLineTime = Now();
  while (mTextHeight > mTextBox->GetHeight() && !mLines.empty()) RemoveOldestLine();
  ShowAnimated();
}

void CVi3ChatWindow::RemoveOldestLine() {
  if (mLines.empty()) return;
  UIStaticText* oldest = mLines.front();
  mLines.erase(mLines.begin());
  // The line leaves its parent before it is destroyed, so the text box keeps no pointer to it.
  if (mTextBox != nullptr) mTextBox->RemoveChild(oldest);
  if (UIManager* manager = UIManager::GetExisting()) manager->DestroyElement(oldest);
  else delete oldest;
  // Restacks the remaining lines from the top, which also rebuilds mTextHeight from their heights.
  mTextHeight = 0.0f;
  for (UIStaticText* line : mLines) {
    line->SetPosition(0.0f, mTextHeight);
    mTextHeight += line->GetTextHeight();
  }
  // The next line gets its full time from now; with none left the window fades out unless the
  // input is open.
  if (!mLines.empty()) mOldestLineTime = Now();
  else if (!IsInputOpen()) HideAnimated();
}

void CVi3ChatWindow::OpenInput() {
  if (gGame == nullptr || !gGame->IsMultiplayerMode() || mInput == nullptr) return;
  mInput->Show();
  mInput->BeginInput();
  // Comes after BeginInput because ShowAnimated picks the background colour by whether the input
  // is editing.
  ShowAnimated();
}

void CVi3ChatWindow::ShowAnimated() {
  UITransitionDialog::ShowAnimated();
  Show();
  SetBackgroundActive(mInput != nullptr && mInput->IsEditing());
  ShowPauseChatBox(true);
}

void CVi3ChatWindow::HideAnimated() {
  UITransitionDialog::HideAnimated();
  ShowPauseChatBox(false);
}

// The window is hidden here and not in HideAnimated, which only begins the fade.
void CVi3ChatWindow::FinishHide() {
  UITransitionDialog::FinishHide();
  Hide();
  SetBackgroundActive(false);
}

void CVi3ChatWindow::ClearChat() {
  UIManager* manager = UIManager::GetExisting();
  for (UIStaticText* line : mLines) {
    if (mTextBox != nullptr) mTextBox->RemoveChild(line);
    if (manager != nullptr) manager->DestroyElement(line);
    else delete line;
  }
  mLines.clear();
  mTextHeight = 0.0f;
  if (mInput != nullptr) {
    mInput->EndInput();
    mInput->Hide();
  }
  // Called directly, so the cleared window goes at once without a fade.
  FinishHide();
  ShowPauseChatBox(false);
}

// Does nothing if the page already has the content. All three elements are found before anything
// moves, so the content is never taken out without a new parent.
void CVi3ChatWindow::LendChatBoxToPausePage(UIContainer* pausePage) {
  if (pausePage == nullptr || ChatElementIn(pausePage, "chatBoxContent") != nullptr) return;
  UIContainer* ownBox = ChatContainerIn(this, "chatBox");
  UIContainer* pauseBox = ChatContainerIn(pausePage, "chatBox");
  UIElement* content = ChatElementIn(ownBox, "chatBoxContent");
  if (ownBox == nullptr || pauseBox == nullptr || content == nullptr) return;
  ownBox->RemoveChild(content);
  pauseBox->AddChild(content);
  if (mLines.empty()) content->Hide();
}

// Undoes the loan; a null page simply finds nothing. The final Show is needed because the content
// may have been hidden while on the pause page.
void CVi3ChatWindow::TakeBackChatBox(UIContainer* pausePage) {
  if (ChatElementIn(this, "chatBoxContent") != nullptr) return;
  UIContainer* ownBox = ChatContainerIn(this, "chatBox");
  UIContainer* pauseBox = ChatContainerIn(pausePage, "chatBox");
  UIElement* content = ChatElementIn(pauseBox, "chatBoxContent");
  if (ownBox == nullptr || pauseBox == nullptr || content == nullptr) return;
  pauseBox->RemoveChild(content);
  ownBox->AddChild(content);
  content->Show();
}

void CVi3ChatWindow::Update() {
  UITransitionDialog::Update();
  if (IsSleeping()) return;
  if (mInput != nullptr && !mInput->IsEditing()) {
    // An input that stopped editing is put away here however that came about, and a window without
    // lines then fades out.
    mInput->Hide();
    if (mLines.empty()) {
      if (IsVisible()) HideAnimated();
      return;
    }
  }
  // At most one line goes per update: with a start time of 100, in the first update at 125 or
  // later.
  if (!mLines.empty() && Now() >= mOldestLineTime + kLineSeconds) RemoveOldestLine();
}

bool CVi3ChatWindow::OnEvent(const UIEvent& event) {
  if (mInput == nullptr || event.GetSender() != mInput) return UITransitionDialog::OnEvent(event);
  if (event.GetType() == UIE_ENTER) {
    const BLWString typed = mInput->GetText();
    // Enter on an empty input is consumed and leaves it open.
    if (typed.IsEmpty()) return true;
    const BLWString name = gGame != nullptr ? gGame->GetLocalPlayerName() : BLWString(u"");
    SendChatMessage(name.Text(), typed.Text());
    mInput->SetText(BLWString(u""));
    mInput->EndInput();
    mInput->Hide();
    // No fade starts here; Update begins it if there are no lines.
    SetBackgroundActive(false);
    return true;
  }
  if (event.GetType() == UIE_ESCAPE) {
    mInput->SetText(BLWString(u""));
    mInput->EndInput();
    mInput->Hide();
    // The typed text is dropped, but remaining lines keep the window up with the inactive
    // background.
    if (mLines.empty()) HideAnimated();
    else SetBackgroundActive(false);
    return true;
  }
  return UITransitionDialog::OnEvent(event);
}
