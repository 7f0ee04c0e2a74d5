#pragma once
// CVi3VoiceMenu: prepares the voice control. The player holds Space; the microphone line is
// unmuted, selected and set to half volume, and a worker measures the level while the bar
// fills. Letting Space go early offers a restart; the menu music pauses meanwhile.
#include <atomic>
#include <thread>

#include "ui/uinonmodaldialog.h"

class UIBox;
class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

class CVi3VoiceMenu : public UINonModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/Voice/voicemenu.xml";
  static constexpr const char* kBeep = "mod:Audio/FX/misc/spacebeep.wav";
  static constexpr int kMeasureSeconds = 5;
  enum State { kWaiting, kAsked, kHeld, kCapturing, kMeasuring, kRestart, kDone, kAcknowledged };

  ~CVi3VoiceMenu() override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  void Hide() override;
  bool OnEvent(const UIEvent& event) override;

  // Nothing while hidden; changes below 0.01 are dropped unless the value is 1.
  void SetProgress(float value, bool redraw);
  int GetState() const { return mState; }
  float GetShownProgress() const { return mLastValue; }
  int GetRedraws() const { return mRedraws; }
  bool HasWorker() const { return mWorker.joinable(); }
  // Whether the worker's measurement has returned.
  bool IsWorkerDone() const { return mWorkerDone; }

  // The microphone's set-up, the measurement the worker runs and the space key; tests put
  // their own in (null: the real ones).
  // The measurement answers whether it succeeded (Space held to its end).
  using Prepare = void (*)();
  using Measure = bool (*)();
  using KeyDown = bool (*)();
  static void SetHooks(Prepare prepare, Measure measure, KeyDown space);

 private:
  void ShowWaiting();
  void ShowAsked();
  void ShowRestart();
  void ShowDone();
  void StartWorker();
  void StopWorker();
  void JoinWorker();
  void Beep();
  void SetText(const char* id);
  static void StopMusic();
  static void StartMusic();

  UIGeneralButton* mCancel = nullptr;
  UIGeneralButton* mOk = nullptr;
  UIGeneralButton* mYes = nullptr;
  UIGeneralButton* mNo = nullptr;
  UIGeneralButton* mStart = nullptr;
  UIBox* mDisplayBox = nullptr;
  UIStaticText* mDisplay = nullptr;
  UIStaticBitmap* mBar = nullptr;
  float mFullWidth = 0.0f;
  float mLastValue = -1.0f;
  int mState = kWaiting;
  int mRedraws = 0;
  std::thread mWorker;
  std::atomic<bool> mWorkerDone{false};
  std::atomic<bool> mWorkerSucceeded{false};
  double mWorkerStart = 0.0;
  bool mAcquired = false;
};
