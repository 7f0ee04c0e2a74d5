#pragma once
// CVi3ChatWindow: the last chat lines of a multiplayer game over the game view and, on the chat
// key, an input line for a new one. It fades in with a line or the input, drops each line 25 s
// after it became the oldest and fades out when empty without input. While the game is paused
// its "chatBoxContent" is lent to the pause page's "chatBox".
#include <vector>

#include "Gui/uitransitiondialog.h"
#include "baselib/core/colour.h"
#include "baselib/strings/blwstring.h"

class UIContainer;
class UIElement;
class UIStaticText;
class UITextEdit;

class CVi3ChatWindow : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/ChatWindow/ChatWindow.xml";
  static constexpr const char16_t* kFont = u"base:Fonts/arial_8_noshadow";
  static constexpr float kLineSeconds = 25.0f;

  ~CVi3ChatWindow() override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  void ShowAnimated() override;
  void HideAnimated() override;
  void FinishHide() override;
  bool OnEvent(const UIEvent& event) override;

  // A line of the sender (U+0001 alone: a system line) as FormatChatLine makes it.
  void AddLine(const BLWString& sender, const BLWString& text);
  // The chat key: in a multiplayer game the input opens.
  void OpenInput();
  // Every line goes, the input closes.
  void ClearChat();
  void LendChatBoxToPausePage(UIContainer* pausePage);
  void TakeBackChatBox(UIContainer* pausePage);

  int GetLineCount() const { return static_cast<int>(mLines.size()); }
  UIStaticText* GetLine(int index) const { return mLines[index]; }
  float GetTextHeight() const { return mTextHeight; }
  float GetOldestLineTime() const { return mOldestLineTime; }
  UITextEdit* GetInput() const { return mInput; }
  UIElement* GetBackground() const { return mBackground; }
  UIContainer* GetTextBox() const { return mTextBox; }

 private:
  void RemoveOldestLine();
  void SetBackgroundActive(bool active);
  bool IsInputOpen() const;
  static float Now();

  std::vector<UIStaticText*> mLines;
  float mOldestLineTime = 0.0f;
  float mTextHeight = 0.0f;
  UIContainer* mTextBox = nullptr;
  UITextEdit* mInput = nullptr;
  UIElement* mBackground = nullptr;
  Colour mActiveColor = Colour(static_cast<uint8_t>(255), 255, 255, 255);
  Colour mInactiveColor = Colour(static_cast<uint8_t>(255), 255, 255, 255);
};
