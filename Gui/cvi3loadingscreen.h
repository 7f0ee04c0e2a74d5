#pragma once
// CVi3LoadingScreen: the full-screen page shown while a mission, a free play or a save game
// loads: a background chosen by the mission or the kind of game, a progress bar the loaders
// advance, a briefing, the save's name and date, and Continue and Cancel buttons the loading code
// may reveal. The code that opens it closes it.
#include "Gui/uigamepage.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

class CVi3LoadingScreen : public UIGamePage {
 public:
  static constexpr const char* kLayout = "base:UI/Game/loading/loading.xml";

  CVi3LoadingScreen() = default;

  bool LoadLayout() override;
  void Clear() override;
  bool OnEvent(const UIEvent& event) override;
  void OpenAndShow() override;
  void Close() override;
  void Show() override;

  // Opens anew with an empty bar and the background of the mission or the kind.
  void ShowForMission(int missionIndex, int kind);
  void SetProgress(float fraction);
  void SetBriefing(const BLString& textId);
  // The save's name and date (shown as they are) and the page's message text.
  void SetSaveGameInfo(const BLWString& name, const BLWString& creationTime);
  void ShowContinueButton(bool show);
  void ShowCancelButton();

  bool IsCreated() const { return mCreated; }
  bool IsShown() const { return IsOpen() && !IsSleeping(); }
  bool WasContinuePressed() const { return mContinuePressed; }
  bool WasCancelPressed() const { return mCancelPressed; }
  float GetLastProgress() const { return mLastProgress; }
  // Frames drawn by SetProgress since the program started.
  int GetProgressFrames() const { return mProgressFrames; }
  // The background file last chosen.
  const BLWString& GetBackgroundFile() const { return mBackgroundFile; }

  // The background of a mission index or a free-play kind; empty keeps the current one.
  // tutorialIndex is -1 without a tutorial (no index then shows the tutorial picture), finalIndex
  // 99999 without a final mission.
  static BLWString BackgroundFor(int missionIndex, int kind, int tutorialIndex, int finalIndex, int specialCount);

 private:
  void SetBackground(const BLWString& file);

  UIStaticText* mBriefing = nullptr;
  UIStaticBitmap* mProgressBar = nullptr;
  UIStaticBitmap* mBackground = nullptr;
  UIGeneralButton* mBtnContinue = nullptr;
  UIGeneralButton* mBtnCancel = nullptr;
  UIStaticText* mName = nullptr;
  UIStaticText* mCreationTime = nullptr;
  UIStaticText* mTextMessage = nullptr;
  bool mContinuePressed = false;
  bool mCancelPressed = false;
  bool mCreated = false;
  float mFullWidth = 0.0f;
  float mLastProgress = -1.0f;
  int mProgressFrames = 0;
  BLWString mBackgroundFile;
};
