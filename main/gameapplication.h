#pragma once
// GameApplication: the application object of the program. Init brings every
// service up in a fixed order, Run is the main loop, Shutdown takes the
// services down again in a fixed order.
#include "app/commandline.h"
#include "app/framepacer.h"
#include "baselib/core/blapplication.h"
#include "baselib/strings/blstring.h"
#include "engine/render/vispicturetracker.h"
#include "tools/xlistener.h"

class GameScene;
class GameVisApp;
class XControl;

class GameApplication : public BLApplication, private FramePacer::Host {
 public:
  // The application identifier, a GUID of 38 characters with braces.
  static constexpr const char* kAppGuid = "{5A1C3E27-9B4D-4F6A-8C21-7D3E9F0B2A64}";

  explicit GameApplication(const CommandLine& commandLine);
  ~GameApplication() override;

  void Init();
  void Run() override;
  // A further operation of the application interface; does nothing.
  virtual void OnArgument(int) {}
  // After the main loop, in this order: the load-time report, the network,
  // the game module, the route finder, physics, the render loop, the toolkit,
  // sound, the game framework, input, graphics, the base library.
  void Shutdown();

  // Draws one frame; false when the base library's frame step asks to end.
  bool Frame(bool first) override;
  // Called once per frame when everything is drawn and the frame is not yet shown (a test
  // driver reads the picture there); null for none.
  static void SetFrameDrawnHook(void (*hook)());
  // The tool-window events of the start controls and the desktop's wheel.
  bool OnToolEvent(XControl* control, int kind, float value);
  // Makes the application the listener of the tool windows' desktop (what reaches no window).
  void InstallToolListener();

  int GetMode() const { return mMode; }
  const BLString& GetMissionName() const { return mMissionName; }
  const BLString& GetModName() const { return mModName; }
  GameVisApp* GetVisApp() const { return mVisApp; }

 private:
  // FramePacer::Host
  bool IsSimulationRunning() override;
  double GetStepLength() override;
  double GetTimeScale() override;
  void RunFixedStep() override;
  float GetGameSpeed() override;
  float GetTicksPerSecond() override;
  double Now() override;
  void Sleep(double seconds) override;
  void WaitForInput(double seconds) override;
  double GetFrameInterval() override;
  bool WasFrameDrawn() override { return mFrameDrawn; }
  void SetFrameShare(float share) override;

  // Whether this frame is to be drawn: something moves or follows input, or the picture differs
  // from the last frame drawn (then perhaps only inside mClip).
  bool IsPictureChanging();

  void ChooseDetailLevel(int& measured);
  // A configured window larger than the desktop takes the largest window size that fits.
  void FitWindowToDesktop();
  void RegisterInputActions();
  void PlayIntroVideos();
  void PrepareLoop();
  void FinishLoop();
  void DrawDebugLines();

  // The desktop's notifications, as OnToolEvent's kind and value (an integer value as a float).
  class ToolListener : public XListener {
   public:
    explicit ToolListener(GameApplication& application) : mApplication(application) {}
    bool OnEvent(const XEvent& event) override;

   private:
    GameApplication& mApplication;
  };

  ToolListener mToolListener{*this};
  GameVisApp* mVisApp = nullptr;
  GameScene* mScene = nullptr;
  int mProfilingIds[5] = {0, 0, 0, 0, 0};
  int mMode;
  BLString mMissionName;
  BLString mModName;
  XControl* mStartGameControl = nullptr;
  XControl* mStartEditorControl = nullptr;
  bool mFrameDrawn = true;
  VisPictureTracker_cl mPicture;
  bool mClipped = false;  // the frame changes only inside mClip (x, y, width, height)
  int mClip[4] = {0, 0, 0, 0};
  unsigned long mSeenEvents = 0;
  unsigned long mSeenLines = 0;
  double mLastActivity = 0.0;
};

// The application object while it exists.
GameApplication* GetGameApplication();
