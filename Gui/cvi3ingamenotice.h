#pragma once
// The two notice windows of a running game: CVi3IngameNotice shows one localised text with OK or
// without buttons, optionally modal over a darkened screen; CVi3NoticeAwardMP tells the player of
// a multiplayer game of his award and closes itself after five seconds or on OK.
#include "Gui/uitransitiondialog.h"

class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

class CVi3IngameNotice : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Notice/Notice.xml";

  bool LoadLayout() override;
  bool OnEvent(const UIEvent& event) override;
  // A modal notice takes every pick on the screen.
  bool Pick(float x, float y, const UITransform& parent, UIElement** result) override;
  using UITransitionDialog::Show;

  void Show(const char* textId, bool modal, bool withoutButtons);
  void Refresh();
  bool IsModal() const { return mModal; }

  UIElement* GetButtonsBox() const { return mButtonsBox; }
  UIElement* GetNoButtonsBox() const { return mNoButtonsBox; }
  UIStaticText* GetMessageWithButtons() const { return mMessageWithButtons; }
  UIStaticText* GetMessageNoButtons() const { return mMessageNoButtons; }
  UIGeneralButton* GetOk() const { return mOkButton; }
  UIGeneralButton* GetCancel() const { return mCancelButton; }
  UIStaticBitmap* GetModalBackground() const { return mModalBackground; }

 private:
  UIElement* mButtonsBox = nullptr;
  UIStaticText* mMessageWithButtons = nullptr;
  UIGeneralButton* mOkButton = nullptr;
  UIGeneralButton* mCancelButton = nullptr;
  UIElement* mNoButtonsBox = nullptr;
  UIStaticText* mMessageNoButtons = nullptr;
  UIStaticBitmap* mModalBackground = nullptr;
  bool mModal = false;
};

class CVi3NoticeAwardMP : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Notice/NoticeAwardMP.xml";
  static constexpr float kShownSeconds = 5.0f;

  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;
  void Update() override;
  using UITransitionDialog::Show;

  // Opens unless it is open already (its five seconds are not restarted).
  void Show() override;
  float GetShownAt() const { return mShownAt; }
  UIGeneralButton* GetOk() const { return mOkButton; }

 private:
  UIGeneralButton* mOkButton = nullptr;
  float mShownAt = 0.0f;
};

namespace ingamenotices {
// The run's global notices; the in-game interface closes them when it goes.
CVi3IngameNotice& Notice();
CVi3NoticeAwardMP& AwardNotice();
void CloseAll();
}  // namespace ingamenotices
