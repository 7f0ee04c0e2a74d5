#pragma once
// CVi3Notice: the game screens' message and question box: a text with OK and, for questions,
// Cancel, optionally over a modal background that takes every click outside the box. The screen
// that asks stores itself as the listener and reads the answer when the box posts its closing.
#include "Gui/uitransitiondialog.h"

class UIEventListener;
class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

class CVi3Notice : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/Notice.xml";

  CVi3Notice() = default;

  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;
  bool Pick(float x, float y, const UITransform& parent, UIElement** result) override;
  using UITransitionDialog::Show;

  // Opens with the localised text; without buttons the owner closes the box.
  void Show(const char* textId, bool modal, bool hideButtons, UIEventListener* listener);
  // Opens as an OK / Cancel question.
  void Ask(const char* textId, bool modal, UIEventListener* listener);
  // Opens with a text as it stands (already localised) and OK.
  void ShowText(const BLWString& text, bool modal, UIEventListener* listener);
  // Opens modal with the text and OK; OK or the menu key ends the program.
  void ShowProgramEnd(const BLWString& text);
  bool EndsProgram() const { return mEndsProgram; }
  void Refresh();
  bool WasAccepted() const { return mAccepted; }
  bool WasAnswered() const { return mAnswered; }
  bool IsModal() const { return mModal; }
  UIEventListener* GetListener() const { return mListener; }
  // Whether the event is this box's closing, heard by its listener.
  bool IsClosingFor(const UIEvent& event, const UIEventListener* listener) const;

 private:
  void SetMessage(const char* textId);

  UIStaticText* mTextMessage = nullptr;
  UIGeneralButton* mBtnOk = nullptr;
  UIGeneralButton* mBtnCancel = nullptr;
  UIStaticBitmap* mBmpModalBackground = nullptr;
  bool mModal = false;
  bool mWithCancel = false;
  bool mAnswered = false;
  bool mAccepted = false;
  bool mEndsProgram = false;
  UIEventListener* mListener = nullptr;
};
