#pragma once
// The four windows through which a tutorial mission's script talks to the player: the
// instruction (a text box where the script places it), the message (a centred text with an abort
// button that speaks and fades out when its voice has ended), the notice (a question with OK and
// Cancel whose answer the script reads) and the overlay (a layer over the world while the
// tutorial restricts the input).
#include <memory>

#include "baselib/strings/blwstring.h"
#include "ui/uinonmodaldialog.h"

class ASampleSlot;
class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

class CVi3TutorialInstruction : public UINonModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Tutorial/TutorialInstruction.xml";

  bool LoadLayout() override;
  void Clear() override;
  using UINonModalDialog::Show;
  // The text of the id in the box, at x and y where they are 0 or more.
  void Show(const BLWString& textId, float x, float y);
  // Hides it when it is shown.
  void Close() override;
  bool IsShownFlag() const { return mShown; }
  UIStaticText* GetText() const { return mText; }

 private:
  UIStaticText* mText = nullptr;
  bool mShown = false;
};

// The message's voice; tests put their own in.
class TutorialVoice {
 public:
  virtual ~TutorialVoice() = default;
  // False when the file gives no sound.
  virtual bool Play(const BLWString& file, int hundredthsDb) = 0;
  virtual bool IsPlaying() const = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Free() = 0;
};

class CVi3TutorialMessage : public UINonModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Tutorial/tutorialmessage.xml";
  // Fade speed: opaque to gone in half a second.
  static constexpr float kFadePerSecond = 2.0f;

  CVi3TutorialMessage();
  ~CVi3TutorialMessage() override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;
  using UINonModalDialog::Show;

  // y below 0: centred vertically on the virtual 1024 x 768 screen.
  void Show(const BLWString& textId, const BLWString& soundFile, float y);
  // The game's pause and resume: the voice stops and starts again.
  void PauseSound(bool paused);
  // The old voice goes; the file's plays once at the 3-D volume (an empty name: none).
  void StartVoice(const BLWString& soundFile);
  void SetVoice(std::unique_ptr<TutorialVoice> voice);

  float GetFade() const { return mFade; }
  bool IsSoundPaused() const { return mSoundPaused; }
  UIElement* GetContents() const { return mContents; }
  UIStaticBitmap* GetBackground() const { return mBackground; }
  UIStaticText* GetText() const { return mText; }
  UIGeneralButton* GetAbort() const { return mAbort; }

 private:
  UIElement* mContents = nullptr;
  UIStaticBitmap* mBackground = nullptr;
  UIStaticText* mText = nullptr;
  UIGeneralButton* mAbort = nullptr;
  std::unique_ptr<TutorialVoice> mVoice;
  bool mSoundPaused = false;
  float mFade = 1.0f;
};

class CVi3TutorialNotice : public UINonModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Tutorial/TutorialNotice.xml";

  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;
  // While modal, every pick counts as inside the window.
  bool Pick(float x, float y, const UITransform& parent, UIElement** result) override;
  using UINonModalDialog::Show;

  void Show(const BLWString& textId, bool modal);
  // Hides it when it is shown.
  void HideNotice();
  bool DidUserHitOK() const { return mAnswerOk; }
  bool IsAnswered() const { return mAnswered; }
  bool IsModal() const { return mModal; }
  UIStaticText* GetText() const { return mText; }
  UIGeneralButton* GetOk() const { return mOk; }
  UIGeneralButton* GetCancel() const { return mCancel; }
  UIStaticBitmap* GetModalBackground() const { return mModalBackground; }

 private:
  UIStaticText* mText = nullptr;
  UIGeneralButton* mOk = nullptr;
  UIGeneralButton* mCancel = nullptr;
  UIStaticBitmap* mModalBackground = nullptr;
  bool mModal = false;
  bool mShowCancel = true;
  bool mAnswered = false;
  bool mAnswerOk = false;
};

class CVi3TutorialOverlay : public UINonModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Tutorial/tutorialoverlay.xml";

  bool LoadLayout() override;
  void Clear() override;
  void ShowVisible();
  void ShowInvisible();
  UIStaticBitmap* GetVisibleOverlay() const { return mVisibleOverlay; }

 private:
  void ShowOnRoot();
  UIStaticBitmap* mVisibleOverlay = nullptr;
};

namespace tutorialwindows {
// The run's instruction, message and overlay; the notice goes with the in-game interface.
CVi3TutorialInstruction& Instruction();
CVi3TutorialMessage& Message();
CVi3TutorialOverlay& Overlay();
// Null while there is no in-game interface.
CVi3TutorialNotice* Notice();
void CreateNotice();
void DestroyNotice();
// Closes the three run-long windows that are open.
void CloseAll();
}  // namespace tutorialwindows
