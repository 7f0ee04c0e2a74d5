/*
 * Runs the microphone calibration dialog as a state machine that each Update advances from the
 * current state of the Space key. Start or Yes asks for Space to be held, the next Updates prepare
 * the microphone and launch the measurement on a worker thread, and its outcome leads to the done
 * page or the restart question. The worker touches no UI: it leaves a result and a done flag,
 * which Update picks up after joining the thread. Buttons only begin a round or leave the dialog.
 */
#include "Gui/cvi3voicemenu.h"

#include <algorithm>
#include <cmath>

#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/cvi3optionsmenu.h"
#include "Gui/frontcontroller.h"
#include "audio/microphonemixer.h"
#include "engine/input/visinput.h"
#include "net/esoundplayer.h"
#include "platform/clock.h"
#include "ui/uibox.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

namespace {

constexpr int kSpaceKey = 0x20;

// Without a mixer this counts as a failed measurement, so the dialog ends up at the restart
// question.
bool MeasureWithMicrophone() {
  MicrophoneMixer* mixer = MicrophoneMixer::GetInstance();
  return mixer != nullptr && mixer->MeasureLevel(CVi3VoiceMenu::kMeasureSeconds, nullptr, false);
}

void PrepareMicrophone() {
  if (MicrophoneMixer* mixer = MicrophoneMixer::GetInstance()) {
    mixer->Unmute();
    mixer->SelectMicrophone();
    mixer->SetVolume(0.5f);
  }
}

bool SpaceDown() { return VisInput_cl::IsKeyDown(kSpaceKey); }

CVi3VoiceMenu::Measure sMeasure = MeasureWithMicrophone;
CVi3VoiceMenu::Prepare sPrepare = PrepareMicrophone;
CVi3VoiceMenu::KeyDown sSpace = SpaceDown;

void Visible(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

}  // namespace

// A null argument restores that hook's default. The measure hook runs on the worker thread, the
// other two on the thread that calls Update.
void CVi3VoiceMenu::SetHooks(Prepare prepare, Measure measure, KeyDown space) {
  sPrepare = prepare != nullptr ? prepare : PrepareMicrophone;
  sMeasure = measure != nullptr ? measure : MeasureWithMicrophone;
  sSpace = space != nullptr ? space : SpaceDown;
}

CVi3VoiceMenu::~CVi3VoiceMenu() {
  // The worker writes to members of this object, and destroying a std::thread that is still
  // joinable ends the program, so the join has to come first.
  JoinWorker();
  if (mAcquired) ReleaseMenuVideo(false);
}

bool CVi3VoiceMenu::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  // An id that is absent or of another type gives null, which the helpers and the bar code check
  // for.
  auto button = [this](const char* id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  mCancel = button("btnCancel");
  mOk = button("btnOk");
  mYes = button("btnYes");
  mNo = button("btnNo");
  mStart = button("btnStart");
  mDisplayBox = dynamic_cast<UIBox*>(FindElementById("boxDisplayText"));
  mDisplay = dynamic_cast<UIStaticText*>(FindElementById("TextDisplay"));
  mBar = dynamic_cast<UIStaticBitmap*>(FindElementById("progressbar"));
  Visible(mOk, false);
  Visible(mYes, false);
  Visible(mNo, false);
  AcquireMenuVideo();
  mAcquired = true;
  // The full width must be read before the bar is set to zero, as progress is later scaled by it.
  mFullWidth = mBar != nullptr ? mBar->GetWidth() : 0.0f;
  if (mBar != nullptr) mBar->SetWidth(0.0f);
  // Lies outside 0 to 1, so the first progress value always differs enough to be applied.
  mLastValue = -1.0f;
  mRedraws = 0;
  ShowWaiting();
  return true;
}

void CVi3VoiceMenu::Clear() {
  StopWorker();
  mCancel = mOk = mYes = mNo = mStart = nullptr;
  mDisplayBox = nullptr;
  mDisplay = nullptr;
  mBar = nullptr;
  UINonModalDialog::Clear();
  // The flag pairs one release with each acquire, so the destructor does not release again after
  // Clear.
  if (mAcquired) ReleaseMenuVideo(false);
  mAcquired = false;
}

void CVi3VoiceMenu::Hide() {
  UINonModalDialog::Hide();
  CVi3OptionsMenu& options = GetOptionsMenu();
  if (options.IsOpen()) options.Show();
}

void CVi3VoiceMenu::SetProgress(float value, bool redraw) {
  if (!IsOpen() || IsSleeping()) return;
  const float v = std::clamp(value, 0.0f, 1.0f);
  // Steps below 0.01 are skipped: after 0.50, a value of 0.505 changes nothing. Exactly 1 still
  // passes, so the bar can end completely full.
  if (std::fabs(v - mLastValue) < 0.01f && v != 1.0f) return;
  mLastValue = v;
  if (mBar != nullptr) mBar->SetWidth(v * mFullWidth);
  if (redraw) {
    ++mRedraws;
    if (UIManager* manager = UIManager::GetExisting()) manager->RenderFrame();
  }
}

void CVi3VoiceMenu::SetText(const char* id) {
  if (mDisplay != nullptr) mDisplay->SetTextID(BLWString(id));
}

void CVi3VoiceMenu::Beep() {
  if (ESoundPlayer* player = ESoundPlayer::GetInstance()) player->PlayLocalSample(BLWString(kBeep), false);
}

void CVi3VoiceMenu::StopMusic() {
  if (gMainMenu != nullptr) gMainMenu->StopMainTheme();
}

void CVi3VoiceMenu::StartMusic() {
  if (gMainMenu != nullptr) gMainMenu->StartMainTheme();
}

void CVi3VoiceMenu::ShowWaiting() {
  SetProgress(0.0f, false);
  Visible(mStart, true);
  Visible(mCancel, true);
  Visible(mOk, false);
  Visible(mYes, false);
  Visible(mNo, false);
  SetText("ID_VOICE_CALIBRATE1");
  mState = kWaiting;
}

void CVi3VoiceMenu::ShowAsked() {
  SetProgress(0.0f, false);
  Visible(mStart, false);
  Visible(mOk, false);
  Visible(mYes, false);
  Visible(mNo, false);
  Visible(mCancel, true);
  SetText("ID_VOICE_CALIBRATE2");
  mState = kAsked;
}

void CVi3VoiceMenu::ShowRestart() {
  Beep();
  SetText("ID_VOICE_CALIBRATE_RESTART");
  Visible(mOk, false);
  Visible(mStart, false);
  Visible(mYes, true);
  Visible(mNo, true);
  Visible(mCancel, false);
  mState = kRestart;
  StartMusic();
}

void CVi3VoiceMenu::ShowDone() {
  SetProgress(1.0f, false);
  Visible(mOk, true);
  Visible(mStart, false);
  Visible(mYes, false);
  Visible(mNo, false);
  Visible(mCancel, false);
  SetText("ID_VOICE_CALIBRATE_DONE");
  mState = kDone;
}

void CVi3VoiceMenu::JoinWorker() {
  // The measurement ends by itself when Space goes up or its time is over: it is waited for,
  // never killed.
  if (mWorker.joinable()) mWorker.join();
}

void CVi3VoiceMenu::StartWorker() {
  mState = kMeasuring;
  mWorkerStart = platform::ClockSeconds();
  // Assigning to a joinable std::thread would end the program, and an earlier worker could still
  // set the flags that are reset next.
  JoinWorker();
  mWorkerDone = false;
  mWorkerSucceeded = false;
  mWorker = std::thread([this] {
    // The result is stored before the done flag, because Update reads it once the flag is set.
    mWorkerSucceeded = sMeasure();
    mWorkerDone = true;
  });
}

// Blocks until the measurement returns. Texts and buttons stay as they were, so Cancel calls
// ShowWaiting afterwards.
void CVi3VoiceMenu::StopWorker() {
  JoinWorker();
  mState = kWaiting;
}

void CVi3VoiceMenu::Update() {
  UINonModalDialog::Update();
  const bool space = sSpace();
  switch (mState) {
    case kAsked:
      if (space) {
        Beep();
        SetText("ID_VOICE_CALIBRATE3");
        Visible(mStart, false);
        Visible(mOk, false);
        Visible(mYes, false);
        Visible(mNo, false);
        mState = kHeld;
      }
      break;
    // Reached one Update after the press, with Space read anew: a key already let go leads to the
    // restart question without a measurement.
    case kHeld:
      mState = kCapturing;
      StopMusic();
      sPrepare();
      if (space) StartWorker();
      else ShowRestart();
      break;
    case kCapturing:
      if (!space) ShowRestart();
      break;
    case kMeasuring:
      if (!mWorkerDone) {
        // The bar covers only its upper half here: 0.5 at the start, 0.75 after 3 seconds and 1.0
        // after 6; later values are clamped by SetProgress.
        SetProgress(static_cast<float>(((platform::ClockSeconds() - mWorkerStart) / 6.0 + 1.0) * 0.5), false);
        if (!space) {
          Beep();
          JoinWorker();
          ShowRestart();
        }
      } else {
        JoinWorker();
        // A measurement cut short by letting Space go is no calibration: the restart question.
        if (mWorkerSucceeded) {
          ShowDone();
          StartMusic();
        } else {
          Beep();
          ShowRestart();
        }
      }
      break;
    case kDone:
      // Waits for Space to be let go; the new state has no case of its own, so the beep sounds
      // once.
      if (!space) {
        Beep();
        mState = kAcknowledged;
      }
      break;
    default:
      break;
  }
}

bool CVi3VoiceMenu::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  // A button the layout lacks is null, so a null sender would otherwise match it.
  if (event.GetType() == UIE_RELEASED && sender != nullptr) {
    if (sender == mOk) {
      // The base Hide is called directly, since this class's own Hide would bring back the options
      // menu instead of the main menu.
      UINonModalDialog::Hide();
      if (gMainMenu != nullptr && gMainMenu->IsOpen()) gMainMenu->Show();
      return true;
    }
    if (sender == mStart || sender == mYes) {
      ShowAsked();
      return true;
    }
    if (sender == mNo) {
      Hide();
      return true;
    }
    if (sender == mCancel) {
      // Joinable means a measurement was started and not yet collected: Cancel then returns to the
      // start page, otherwise it closes the dialog.
      if (mWorker.joinable()) {
        StopWorker();
        ShowWaiting();
      } else {
        Hide();
      }
      return true;
    }
  }
  return UINonModalDialog::OnEvent(event);
}
