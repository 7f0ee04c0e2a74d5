#pragma once
// CVi3HelptextWindow: the small window that shows one help text, fades in and out and can close
// itself after a time of the game. A new text while one shows fades the old one out first.
#include "Gui/uitransitiondialog.h"

class UIStaticText;

class CVi3HelptextWindow : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/HelptextWindow/HelptextWindow.xml";

  ~CVi3HelptextWindow() override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  void ShowAnimated() override;
  void FinishHide() override;

  // Seconds of 0: until the next text.
  void ShowHelpText(const BLWString& id, float seconds);
  // Fades out, showing no text after it.
  void CloseHelpText();

  const BLWString& GetPendingId() const { return mPendingId; }
  float GetCloseTime() const { return mCloseTime; }
  UIStaticText* GetText() const { return mText; }
  // The game's time (seconds of its clock); 0 without a game.
  static float GameTime();

 private:
  UIStaticText* mText = nullptr;
  BLWString mPendingId;
  float mCloseTime = 0.0f;
};
