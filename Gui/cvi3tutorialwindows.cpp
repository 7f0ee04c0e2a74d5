/*
 * Runs the tutorial's windows: an instruction line, a spoken message that fades away, a notice
 * that waits for an answer and an overlay. Each Show opens its window on demand and then fills in
 * the widgets found by LoadLayout. The message's life depends on its voice, which Update watches
 * each time it runs. The accessors at the end create three of the windows on first use, while the
 * notice is made and destroyed explicitly.
 */
#include "Gui/cvi3tutorialwindows.h"

#include <algorithm>
#include <cmath>

#include "app/registrations/serviceregistrations.h"
#include "audio/ahelper.h"
#include "audio/asample.h"
#include "audio/asampleslot.h"
#include "baselib/core/colour.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

template <typename T>
T* TutorialFind(UIContainer* window, const char* id) {
  return dynamic_cast<T*>(window->FindElementById(id));
}

// Without a UI manager no time passes, so a fade stands still.
float TutorialFrameTime() {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetFrameTime() : 0.0f;
}

// The voice over a sample slot of the audio layer.
class SlotTutorialVoice : public TutorialVoice {
 public:
  // False when the file does not load or does not start. The volume is set once the sample has
  // started.
  bool Play(const BLWString& file, int hundredthsDb) override {
    if (!mSlot.LoadSample(file, 0)) return false;
    ASample* sample = mSlot.GetSample();
    if (sample == nullptr || !sample->Play(false)) return false;
    sample->SetVolume(hundredthsDb);
    return true;
  }
  bool IsPlaying() const override {
    ASample* sample = mSlot.GetSample();
    return sample != nullptr && sample->IsPlaying();
  }
  // The sample stays loaded in the slot, so that Resume can start it again.
  void Pause() override {
    if (ASample* sample = mSlot.GetSample()) sample->Stop();
  }
  void Resume() override {
    if (ASample* sample = mSlot.GetSample()) sample->Play(false);
  }
  void Free() override { mSlot.FreeSample(); }

 private:
  ASampleSlot mSlot;
};

// Null outside the time between CreateNotice and DestroyNotice; callers of Notice have to check
// for that.
CVi3TutorialNotice* sTutorialNotice = nullptr;

}  // namespace

// ---------------------------------------------------------------- instruction

bool CVi3TutorialInstruction::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mText = TutorialFind<UIStaticText>(this, "textInstruction");
  return true;
}

void CVi3TutorialInstruction::Clear() {
  mText = nullptr;
  mShown = false;
  UINonModalDialog::Clear();
}

void CVi3TutorialInstruction::Show(const BLWString& textId, float x, float y) {
  if (!IsOpen()) Open(nullptr);
  // Opening can fail, and then nothing of the window is touched.
  if (!IsOpen()) return;
  UINonModalDialog::Show();
  if (mText != nullptr) {
    mText->SetTextID(textId);
    // The window grows with its text: a text 60 high gives a window 80 high.
    SetHeight(mText->GetTextHeight() + 20.0f);
  }
  // A negative coordinate keeps the current position on that axis, so (-1, 200) moves the window
  // vertically alone.
  if (x >= 0.0f) SetX(x);
  if (y >= 0.0f) SetY(y);
  mShown = true;
}

void CVi3TutorialInstruction::Close() {
  if (IsOpen()) UINonModalDialog::Close();
  mShown = false;
}

// ---------------------------------------------------------------- message

CVi3TutorialMessage::CVi3TutorialMessage() : mVoice(std::make_unique<SlotTutorialVoice>()) {}

CVi3TutorialMessage::~CVi3TutorialMessage() = default;

// Null brings back the voice over a sample slot. mVoice is therefore set at all times, which
// StartVoice, PauseSound and Update rely on.
void CVi3TutorialMessage::SetVoice(std::unique_ptr<TutorialVoice> voice) {
  if (mVoice != nullptr) mVoice->Free();
  mVoice = voice != nullptr ? std::move(voice) : std::make_unique<SlotTutorialVoice>();
}

bool CVi3TutorialMessage::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mContents = dynamic_cast<UIElement*>(FindElementById("boxContents"));
  mBackground = TutorialFind<UIStaticBitmap>(this, "bmpBackground");
  mText = TutorialFind<UIStaticText>(this, "textMessage");
  mAbort = TutorialFind<UIGeneralButton>(this, "btnAbort");
  return true;
}

void CVi3TutorialMessage::Clear() {
  mContents = nullptr;
  mBackground = nullptr;
  mText = nullptr;
  mAbort = nullptr;
  // The voice ends together with the window.
  if (mVoice != nullptr) mVoice->Free();
  mSoundPaused = false;
  UINonModalDialog::Clear();
}

void CVi3TutorialMessage::Show(const BLWString& textId, const BLWString& soundFile, float y) {
  if (!IsOpen()) Open(nullptr);
  if (!IsOpen()) return;
  UINonModalDialog::Show();
  float width = 0.0f, height = 0.0f;
  if (mText != nullptr) {
    mText->SetTextID(textId);
    // The text's offset serves as the margin on both sides. A text at (30, 20) of size 400 by 60
    // gives a box of 460 by 100, placed at left 282 and, with a negative y, at top 334 on the 1024
    // by 768 layout.
    height = 2.0f * mText->GetY() + mText->GetTextHeight();
    width = 2.0f * mText->GetX() + mText->GetTextWidth();
  }
  const float top = y >= 0.0f ? y : (768.0f - height) / 2.0f;
  if (mContents != nullptr) mContents->SetPosition((1024.0f - width) / 2.0f, top);
  if (mBackground != nullptr) mBackground->SetSize(width, height);
  if (mAbort != nullptr) mAbort->SetTutorialEnabled(true);
  StartVoice(soundFile);
  // A message shown again in the middle of its fade becomes fully opaque.
  mFade = 1.0f;
  SetModulationColor(Colour(static_cast<uint8_t>(255), 255, 255, 255));
}

// Frees the earlier voice first. With no sound file nothing plays, so the next Update already
// starts the fade.
void CVi3TutorialMessage::StartVoice(const BLWString& soundFile) {
  mVoice->Free();
  mSoundPaused = false;
  if (!soundFile.IsEmpty()) mVoice->Play(soundFile, AHelper::VolumeToDB(cvar::a_3dvolume().GetFloat()));
}

void CVi3TutorialMessage::PauseSound(bool paused) {
  // A repeated call with the same state does nothing, so Resume does not start a voice that was
  // not paused.
  if (paused == mSoundPaused) return;
  mSoundPaused = paused;
  if (paused) mVoice->Pause();
  else mVoice->Resume();
}

void CVi3TutorialMessage::Update() {
  UINonModalDialog::Update();
  // The fade waits for the voice to end. The paused flag is needed because a paused voice is
  // stopped and would otherwise look finished.
  if (!IsOpen() || mSoundPaused || mVoice->IsPlaying()) return;
  mFade -= kFadePerSecond * TutorialFrameTime();
  if (mFade > 0.0f) {
    // The fade runs from 1 to 0 and sets the alpha alone: 0.5 gives 128. At zero or below the
    // window closes.
    SetModulationColor(Colour(static_cast<uint8_t>(255), 255, 255, static_cast<uint8_t>(std::lround(mFade * 255.0f))));
    return;
  }
  Close();
}

bool CVi3TutorialMessage::OnEvent(const UIEvent& event) {
  const bool press = event.GetType() == UIE_PRESSED || event.GetType() == UIE_RIGHTPRESSED;
  if (press && mAbort != nullptr && event.GetSender() == mAbort) {
    Close();
    // The element under the pointer gets the focus anew.
    if (UIManager* manager = UIManager::GetExisting()) {
      manager->ResetFocus();
      manager->RefreshFocus();
    }
    return true;
  }
  return UINonModalDialog::OnEvent(event);
}

// ---------------------------------------------------------------- notice

bool CVi3TutorialNotice::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mText = TutorialFind<UIStaticText>(this, "textMessage");
  mOk = TutorialFind<UIGeneralButton>(this, "btnOk");
  mCancel = TutorialFind<UIGeneralButton>(this, "btnCancel");
  mModalBackground = TutorialFind<UIStaticBitmap>(this, "bmpModalDialogBG");
  mAnswered = false;
  return true;
}

// The answer outlives the window: the script reads it after the notice has gone.
void CVi3TutorialNotice::Clear() {
  mText = nullptr;
  mOk = mCancel = nullptr;
  mModalBackground = nullptr;
  UINonModalDialog::Clear();
}

void CVi3TutorialNotice::Show(const BLWString& textId, bool modal) {
  if (!IsOpen()) Open(nullptr);
  if (!IsOpen()) return;
  UINonModalDialog::Show();
  BringToFront();
  if (mText != nullptr) mText->SetTextID(textId);
  mModal = modal;
  mShowCancel = true;
  // Cleared for each new question, so that the script cannot take an earlier answer for this one.
  // mAnswerOk has a meaning once mAnswered is true.
  mAnswered = false;
  mAnswerOk = false;
  for (UIGeneralButton* button : {mOk, mCancel})
    if (button != nullptr) button->SetTutorialEnabled(true);
  if (mCancel != nullptr) {
    if (mShowCancel) mCancel->Show();
    else mCancel->Hide();
  }
  if (mModalBackground != nullptr) {
    if (mModal) mModalBackground->Show();
    else mModalBackground->Hide();
  }
}

void CVi3TutorialNotice::HideNotice() {
  if (IsOpen()) Close();
}

// While a modal notice is open and awake, it claims every point, also those outside its own area.
// Otherwise picking works as in the base class.
bool CVi3TutorialNotice::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  if (!mModal || !IsOpen() || IsSleeping()) return UINonModalDialog::Pick(x, y, parent, result);
  UIElement* found = nullptr;
  // The notice's own elements are tried first, so its buttons can still be clicked.
  if (UINonModalDialog::Pick(x, y, parent, &found) && found != nullptr) {
    if (result != nullptr) *result = found;
    return true;
  }
  // Taken by the notice, so that no click reaches what lies behind it.
  if (result != nullptr) *result = this;
  return true;
}

bool CVi3TutorialNotice::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_RELEASED && event.GetSender() != nullptr) {
    if (event.GetSender() == mOk) {
      // The answer is stored before closing; Clear leaves both flags as they are.
      mAnswered = true;
      mAnswerOk = true;
      Close();
      return true;
    }
    if (event.GetSender() == mCancel) {
      mAnswered = true;
      mAnswerOk = false;
      Close();
      return true;
    }
  }
  return UINonModalDialog::OnEvent(event);
}

// ---------------------------------------------------------------- overlay

bool CVi3TutorialOverlay::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  mVisibleOverlay = TutorialFind<UIStaticBitmap>(this, "bmpVisibleOverlay");
  return true;
}

void CVi3TutorialOverlay::Clear() {
  mVisibleOverlay = nullptr;
  UINonModalDialog::Clear();
}

void CVi3TutorialOverlay::ShowOnRoot() {
  if (!IsOpen()) Open(nullptr);
  if (IsOpen()) UINonModalDialog::Show();
}

// The overlay window itself is shown here as well as in ShowInvisible; the difference is whether
// its picture can be seen.
void CVi3TutorialOverlay::ShowVisible() {
  ShowOnRoot();
  if (mVisibleOverlay != nullptr) mVisibleOverlay->Show();
}

void CVi3TutorialOverlay::ShowInvisible() {
  ShowOnRoot();
  if (mVisibleOverlay != nullptr) mVisibleOverlay->Hide();
}

// ---------------------------------------------------------------- the run's windows

namespace tutorialwindows {

// Created on the first call and not deleted, like the message and the overlay below, so references
// to them stay valid.
CVi3TutorialInstruction& Instruction() {
  static CVi3TutorialInstruction* window = new CVi3TutorialInstruction();
  return *window;
}

CVi3TutorialMessage& Message() {
  static CVi3TutorialMessage* window = new CVi3TutorialMessage();
  return *window;
}

CVi3TutorialOverlay& Overlay() {
  static CVi3TutorialOverlay* window = new CVi3TutorialOverlay();
  return *window;
}

CVi3TutorialNotice* Notice() { return sTutorialNotice; }

void CreateNotice() {
  // An existing notice goes first, and its answer with it. Pointers taken from Notice before this
  // call are no longer valid.
  DestroyNotice();
  sTutorialNotice = new CVi3TutorialNotice();
}

void DestroyNotice() {
  if (sTutorialNotice == nullptr) return;
  if (sTutorialNotice->IsOpen()) sTutorialNotice->Close();
  // While a UI manager exists, the element is destroyed through it; a plain delete is used when
  // there is none.
  if (UIManager* manager = UIManager::GetExisting()) manager->DestroyElement(sTutorialNotice);
  else delete sTutorialNotice;
  sTutorialNotice = nullptr;
}

void CloseAll() {
  // Close of the instruction tests for an open window itself and also resets its shown flag. The
  // notice is not closed here.
  Instruction().Close();
  if (Message().IsOpen()) Message().Close();
  if (Overlay().IsOpen()) Overlay().Close();
}

}  // namespace tutorialwindows
