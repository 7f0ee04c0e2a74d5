/*
 * Brings the program up, runs its frames and takes it down again. Init builds the layers from the
 * base library up to the scene, Run drives the loop through a FramePacer that calls back into this
 * object, and Shutdown takes the layers down. A pass through Frame updates the world, asks
 * IsPictureChanging whether a new picture is needed, and then either renders and presents it or
 * skips it. The order is Init, Run, Shutdown, since Run uses the render objects made by Init and
 * releases some of them at its end. The globals gScene and gGame may be null, so they are tested
 * before use.
 */
#include "main/gameapplication.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Game/game.h"
#include "Game/gamecommandmanager.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/frontcontroller.h"
#include "Gui/sysutil.h"
#include "actions/eaction.h"
#include "actions/eactionlist.h"
#include "app/cameramanager.h"
#include "app/commandline.h"
#include "app/detaillevel.h"
#include "app/engineframe.h"
#include "app/framecapture.h"
#include "app/gfxfeatureflags.h"
#include "app/loadtimeprofiler.h"
#include "app/profilingrows.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/constanttexts.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "app/registrations/toolkitcolours.h"
#include "app/savefolders.h"
#include "app/stringsmetalist.h"
#include "app/vulpinewrapper.h"
#include "app/windowsizes.h"
#include "audio/audio.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/console/terminalconsole.h"
#include "baselib/core/blinit.h"
#include "baselib/core/blscreen.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blwstring.h"
#include "baselib/threads/timermanager.h"
#include "editor/editor.h"
#include "engine/core/vision.h"
#include "engine/input/visinput.h"
#include "gfx/gamecamera.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "gfx/glhelper2d.h"
#include "gfx/lightingmanager.h"
#include "gfx/scenelighting.h"
#include "gfx/scenerenderloop.h"
#include "gfx/shadowpass.h"
#include "gfx/textmanager.h"
#include "gfx/vvideoplayer.h"
#include "input/input.h"
#include "input/inputcontrol.h"
#include "input/inputmanager.h"
#include "main/appcommands.h"
#include "main/gameframework.h"
#include "main/gamemodule.h"
#include "main/gamescene.h"
#include "main/gamestart.h"
#include "main/gamevisapp.h"
#include "main/modmanager.h"
#include "main/programrun.h"
#include "main/videosound.h"
#include "net/nethuffmancoder.h"
#include "net/network.h"
#include "physics/phcontrol.h"
#include "platform/clock.h"
#include "router/eroutefinder.h"
#include "tools/xcontrol.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xguimenu.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/namedtexture.h"

namespace {

// Set by the constructor and cleared by the destructor of the same object; it does not own the
// application.
GameApplication* gApplication = nullptr;

// OnToolEvent compares these with the event type that ToolListener::OnEvent casts to int, so they
// must keep the numbering of the tool windows' event types.
constexpr int kToolEventWheel = 4;
constexpr int kToolEventClick = 5;
// Below this game speed the game is paused.
constexpr float kPausedSpeed = 0.01f;
// Frames follow input and console lines this long before an unchanged picture is no longer drawn.
constexpr double kActivitySeconds = 1.0;
// Stands in when the display reports a refresh rate of zero or less, giving a frame interval of
// 1/60 second.
constexpr int kDefaultRefreshRate = 60;

// Shows the screen masks outside the frame loop. Init calls it between its slow loading steps,
// where no loop is running yet to refresh the window.
void PresentOneFrame() {
  if (!Vision::IsInitialized()) return;
  Vision::RenderScreenMasks();
  PresentFrame();
}

// A control value below 1.0 changes nothing, so these handlers set a speed and never put the
// former one back.
void SetGameSpeed(float value, float speed) {
  if (value >= 1.0f) cvar::z4_gamespeed().SetFloat(speed);
}
void GameSpeed1(float value) { SetGameSpeed(value, 1.0f); }
void GameSpeed2(float value) { SetGameSpeed(value, 2.0f); }
void GameSpeed3(float value) { SetGameSpeed(value, 3.0f); }

// The publisher's logo video: one file for German, French and English, one
// for every other language.
const char* LogoVideo() {
  const BLString language(cvar::s_language().GetWString());
  if (language == "de" || language == "fr" || language == "en") return "base:/Video/logo.mpg";
  return "base:/Video/logo_int.mpg";
}

// Plays a video full-screen; false when there is no such file.
bool PlayVideo(const char* file) {
  // The check comes first so that a missing file costs one log line and the start goes on. The
  // result tells PlayIntroVideos whether a pause should follow.
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr || !fs->Exists(BLWString(file))) {
    LogPrintf("!%s: no such video; skipped", file);
    return false;
  }
  PlayVideoUntilKey(file);
  return true;
}

// Files a strategy camera under the scene camera's name before the scene is made, which then
// takes it as its camera. The editor's camera moves all go at once, and its placements (a map's
// start, the orbit, the locations) must stay where they put it: there the height does not ease.
void FileGameCamera(bool easing) {
  CameraManager* cameras = CameraManager::GetInstance();
  // A camera already filed under this name is kept, so a second call adds nothing.
  if (cameras == nullptr || cameras->FindCamera(BLString("SceneCamera")) != nullptr) return;
  auto* camera = new (std::nothrow) GameCamera();
  if (camera == nullptr) return;
  camera->SetEasing(easing);
  // The manager keeps the camera when it accepts it; a refused one still belongs to this function
  // and is deleted here.
  if (!cameras->AddCamera(BLString("SceneCamera"), camera)) delete camera;
}

// What the rendering helpers need of the world, the game, the tool windows and input.
void InstallGfxServices() {
  // The functions read the globals when they are called, not when they are installed. That lets
  // Init install them before graphics, scene and game exist; until then they return the fallbacks
  // given here.
  GfxServices& s = GetGfxServices();
  s.hasScene = [] { return gScene != nullptr; };
  s.surfaceHeight = [](const VisVector_cl& p) {
    return gScene != nullptr ? gScene->GetSceneGrid().GetSurfaceHeight(p) : 0.0f;
  };
  s.terrainHeight = [](float x, float y) {
    // The two fallbacks differ: without a scene the surface is at 0 and the terrain at -780, so
    // the ground still lies below the surface.
    return gScene != nullptr ? gScene->GetSceneGrid().GetTerrainHeight(x, y) : -780.0f;
  };
  // The water pass flows with the scene's water current (still without a scene).
  s.flowVector = [](float& x, float& y) {
    x = y = 0.0f;
    if (gScene == nullptr) return;
    x = gScene->mCurrentDirection.x;
    y = gScene->mCurrentDirection.y;
  };
  s.gameRunning = [] { return gGame != nullptr; };
  // The game's strategy camera: the scene's camera when the game filed one (FileGameCamera).
  s.currentCamera = []() -> GameCamera* {
    // The cast gives null when the scene uses a camera of another class, so callers have to expect
    // null even while a scene exists.
    return gScene != nullptr ? dynamic_cast<GameCamera*>(gScene->GetCamera()) : nullptr;
  };
  // The two model previews of the ordering windows take the effect again after a shader reload.
  s.reassignPreviewEffects = [] { ReassignPreviewEffects(); };
  // The game's running time: its steps at the fixed step rate.
  s.gameTime = [] {
    // At 20 ticks per second, step 50 gives 2.5 seconds. The test for a positive tick rate
    // prevents a division by zero, and the time follows the steps run, so it stands still while
    // none are.
    const int ticks = cvar::z4_tickspersecond().GetInt();
    return gGame != nullptr && ticks > 0 ? static_cast<float>(gGame->GetStepCounter()) / static_cast<float>(ticks)
                                         : 0.0f;
  };
  s.setToolLayerActive = [](bool active) {
    if (XGUIMenu* tools = XGUIMenu::GetExisting()) tools->SetActive(active);
  };
  s.timeGradientTexture = []() -> VTextureObject* {
    return gScene != nullptr && gScene->mTimeGradient != nullptr ? gScene->mTimeGradient->GetTexture() : nullptr;
  };
  s.highlightTexture = []() -> VTextureObject* {
    return gScene != nullptr && gScene->mHighlightTexture != nullptr ? gScene->mHighlightTexture->GetTexture() : nullptr;
  };
  s.findBoundControl = [](const char* action) -> const char* {
    InputManager* input = InputManager::GetInstance();
    InputControl* control = input != nullptr ? input->FindControlForAction(action) : nullptr;
    return control != nullptr ? control->GetSerialName().Text() : nullptr;
  };
  // A key or button pressed since the last question counts as pending key input.
  s.pendingInputKind = [] {
    // Kept between calls: several presses between two questions are reported once, and presses
    // made before the first question count too. Asking uses up the report, so a second caller
    // would miss it.
    static unsigned seen = 0;
    InputManager* input = InputManager::GetInstance();
    if (input == nullptr) return 0;
    const unsigned presses = input->GetPressCount();
    if (presses == seen) return 0;
    seen = presses;
    return 14;
  };
  s.createVideoSound = [](int rate, int channels) -> VideoSoundSink* { return VideoSound::Create(rate, channels); };
}

// The scene's clock may move by the scene's own step too; the light follows it.
void FollowSceneClock() {
  // Frame calls this before the shadow pass and the sky, so that both work with the light of the
  // scene's present hour, minute and second.
  if (gScene == nullptr || gScene->GetLighting() == nullptr) return;
  gScene->GetLighting()->SetClock(gScene->mTime[0], gScene->mTime[1], gScene->mTime[2]);
}

// Holds one reference of its own from Init to Shutdown, apart from whatever the render context
// does with the loop.
SceneRenderLoop* gMainLoop = nullptr;

}  // namespace

GameApplication* GetGameApplication() { return gApplication; }

GameApplication::GameApplication(const CommandLine& commandLine)
    : mMode(commandLine.mode), mMissionName(commandLine.mission), mModName(commandLine.mod) {
  gApplication = this;
}

GameApplication::~GameApplication() {
  // The listener is a member of this object, so the desktop must not keep its address after
  // destruction. A listener that someone else has set since then is left in place.
  if (XDesktop* desktop = XGUI::GetDesktop())
    if (desktop->GetListener() == &mToolListener) desktop->SetListener(nullptr);
  if (gApplication == this) gApplication = nullptr;
}

// Leaves -1 in measured unless this is a first start outside safe mode. Init uses the value again
// once the graphics driver is known, because the processor alone decides the level here.
void GameApplication::ChooseDetailLevel(int& measured) {
  measured = -1;
  // Returning here leaves z4_firststart as it is, so a safe start does not use up the first-start
  // measurement.
  if (mMode == CommandLine::kModeSafe) {
    ApplySafeSettings();
    return;
  }
  if (!cvar::z4_firststart().GetBool()) return;
  cvar::z4_firststart().SetBool(false);
  const int megahertz = MeasureCpuSpeed();
  LogPrintf("CPU speed detected: %i", megahertz);
  measured = DetailLevelForCpu(megahertz);
  ApplyDetailLevel(measured);
}

// Actions are registered by name first, and then controls are bound to those names, so several
// keys can share one action: W and the up arrow both drive "Forward". A name in Bind has to match
// a registered one exactly. Without an input manager nothing is registered.
void GameApplication::RegisterInputActions() {
  InputManager* input = InputManager::GetInstance();
  if (input == nullptr) return;
  input->AcquireDevices();
  input->RegisterAction("Forward", Editor::OnForward);
  input->RegisterAction("Backward", Editor::OnBackward);
  input->RegisterAction("Left", Editor::OnLeft);
  input->RegisterAction("Right", Editor::OnRight);
  input->RegisterAction("LookLeft", Editor::OnLookLeft);
  input->RegisterAction("LookRight", Editor::OnLookRight);
  input->RegisterAction("LookUp", Editor::OnLookUp);
  input->RegisterAction("LookDown", Editor::OnLookDown);
  input->RegisterAction("Wireframe", Editor::OnWireframe);
  input->RegisterAction("Fast", Editor::OnFast);
  input->RegisterAction("EAC", VI3::Game::EACHandler);
  input->Bind("Keyboard0.RShift", "Fast");
  input->Bind("Keyboard0.LShift", "Fast");
  input->Bind("Keyboard0.W", "Forward");
  input->Bind("Keyboard0.Up", "Forward");
  input->Bind("Keyboard0.S", "Backward");
  input->Bind("Keyboard0.Down", "Backward");
  input->Bind("Keyboard0.A", "Left");
  input->Bind("Keyboard0.Left", "Left");
  input->Bind("Keyboard0.D", "Right");
  input->Bind("Keyboard0.Right", "Right");
  input->Bind("Mouse0.X0-", "LookLeft");
  input->Bind("Mouse0.X0+", "LookRight");
  input->Bind("Mouse0.Y0-", "LookUp");
  input->Bind("Mouse0.Y0+", "LookDown");
  // These keys get their handler directly and have no action name, so they cannot be found or
  // bound again through an action.
  input->HardBind("Keyboard0.Home", Editor::OnCameraHome);
  input->HardBind("Keyboard0.End", Editor::OnCameraEnd);
  input->HardBind("Keyboard0.1", GameSpeed1);
  input->HardBind("Keyboard0.2", GameSpeed2);
  input->HardBind("Keyboard0.3", GameSpeed3);
}

void GameApplication::PlayIntroVideos() {
  // The one-second pause follows a video that was really played; a skipped file causes no wait.
  // The intro film has no pause after it, just a fresh frame.
  if (PlayVideo("base:/Video/wmr.mpg")) platform::SleepMilliseconds(1000);
  if (PlayVideo(LogoVideo())) platform::SleepMilliseconds(1000);
  PlayVideo("base:/Video/Intro.mpg");
  PresentOneFrame();
}

void GameApplication::FitWindowToDesktop() {
  // A window larger than the desktop is not seen whole: the largest size of the options that fits.
  if (cvar::r_fullscreen().GetBool()) return;
  // Changes the two size variables and nothing else. Init therefore calls it after the startup
  // script and the detail level, which may alter settings, and before InitGFX. It also relies on
  // the desktop size that Init has stored by then.
  const int width = cvar::r_xres().GetInt(), height = cvar::r_yres().GetInt();
  const WindowSizes::Size size = WindowSizes::ForDesktop(width, height, gDesktopWidth, gDesktopHeight);
  if (size.width == width && size.height == height) return;
  LogPrintf("A window of %dx%d does not fit the desktop of %dx%d: the window has %dx%d", width, height, gDesktopWidth,
            gDesktopHeight, size.width, size.height);
  cvar::r_xres().SetInt(size.width);
  cvar::r_yres().SetInt(size.height);
}

// The order matters throughout: settings are final before graphics start, graphics run before the
// tool windows, and the scene exists before the render objects and the first game or editor
// session use it. A step moved forward may find its manager missing and, because of the null
// tests, be left out without a message.
void GameApplication::Init() {
  EngineProbeOpenGL();
  BLInit(this);
  MakeSaveFolders();
  if (BLScreen* screen = BLScreen::GetExisting()) screen->SetTopmost(true);
  cvar::s_appguid().SetString(kAppGuid);
  if (BLScreenBackend* backend = BLScreen::GetBackend()) backend->GetDisplaySize(gDesktopWidth, gDesktopHeight);
  // Without a usable display size the configured resolution counts as the desktop, so
  // FitWindowToDesktop has positive numbers to compare with. It is read here before the startup
  // script runs.
  if (gDesktopWidth <= 0 || gDesktopHeight <= 0) {
    gDesktopWidth = cvar::r_xres().GetInt();
    gDesktopHeight = cvar::r_yres().GetInt();
  }
  // The commands go in before the startup script runs, so that the script can use them.
  InstallAppCommands();
  InstallRouterCommands();
  CommandManager::GetInstance()->Execute("run base:/Scripts/startup");
  if (!constanttexts::GfxExtensionsString().IsEmpty()) LogPrintf("%s", constanttexts::GfxExtensionsString().c_str());
  // Set after the script, so the detected feature overrides any value the script gave this
  // variable.
  cvar::r_usevbo().SetBool(GfxFeatureFlags::Get("VBO"));

  int measured = -1;
  ChooseDetailLevel(measured);
  FitWindowToDesktop();

  InstallGfxServices();
  InitGFX(this);
  EngineInit();
  EngineStart();
  AddFreeCamera();
  const char* renderer = GetGfxRendererTags();
  // Second half of the detail choice: vendor and renderer are known once graphics have started. -1
  // means nothing was measured, and a measured level of 0 is not corrected either.
  if (measured > 0) {
    const int corrected =
        CorrectDetailLevelForDriver(measured, GetGfxVendorKind(), renderer, constanttexts::GfxVendorString().c_str(),
                                    constanttexts::GfxRendererString().c_str());
    if (corrected != measured) ApplyDetailLevel(corrected);
  }
  ApplyShadowFeature(renderer);
  ApplyEngineStartSettings(mMode == CommandLine::kModeVideo);

  Input::Initialize(false);
  GameFrameworkInit();
  // Without a sound device the game runs silent after the mixer's one line.
  if (!Audio::Initialize() && !Audio::IsSoundOff()) LogPrintf("Audio::Initialize() failed");
  XControl::SetStyleEntries(toolkitcolours::kDefaultEntries, toolkitcolours::kEntryCount);
  XGUI::Init();
  // Needs the desktop that XGUI::Init makes; without a desktop the listener is not installed.
  InstallToolListener();
  InitPhysics();

  // The game and the editor look through the strategy camera.
  FileGameCamera(mMode != CommandLine::kModeEditor);
  GameModuleInit();
  PresentOneFrame();
  if (GameCommandManager* commands = GameCommandManager::GetInstance()) commands->LoadCommandScripts();
  PresentOneFrame();
  RegisterInputActions();
  if (gScene != nullptr) gScene->SetupStartTextures();
  PresentOneFrame();
  if (StringsMetaList* strings = StringsMetaList::GetInstance()) strings->LoadMetaList("mod:Specs/metastrings.xml");
  if (ModManager* mods = ModManager::GetInstance()) mods->Rescan();

  Net::Initialize();
  // Made after the network starts and deleted in Shutdown after the network has stopped, so it
  // outlives the network's use of it. It stays null if memory runs out.
  gNetHuffmanCoder = new (std::nothrow) NetHuffmanCoder();
  if (mMode != CommandLine::kModeEditor) PlayIntroVideos();

  // The application holds one reference each to mVisApp and mScene, which FinishLoop gives back;
  // the one to gMainLoop is given back in Shutdown. If an allocation fails, the pointer stays null
  // and the later steps pass over it.
  mVisApp = new (std::nothrow) GameVisApp(this);
  if (mVisApp != nullptr) mVisApp->AddRef();
  gMainLoop = new (std::nothrow) SceneRenderLoop();
  if (gMainLoop != nullptr) {
    gMainLoop->AddRef();
    if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->SetRenderLoop(gMainLoop);
  }
  mScene = new (std::nothrow) GameScene();
  if (mScene != nullptr) mScene->AddRef();
  if (mVisApp != nullptr) mVisApp->SetScene(mScene);

  // The session starts with an empty mission name. The mod is switched after that, and a mission
  // from the command line waits until PrepareLoop, so it loads with the mod already chosen.
  if (mMode == CommandLine::kModeEditor)
    StartEditor();
  else
    StartGame(BLWString(u""));
  if (!mModName.IsEmpty())
    if (ModManager* mods = ModManager::GetInstance()) mods->SwitchTo(mModName.ToWide());
  if (mMode != CommandLine::kModeEditor && CreateMainMenu() && gMainMenu != nullptr) gMainMenu->OpenAndShow();
}

// Takes the layers down from the top: network and game module first, then tools, sound and input,
// then engine and graphics, and the base library last. Run has to be over by then, as FinishLoop
// lets go of the scene while the engine is still up.
void GameApplication::Shutdown() {
  GetLoadTimeProfiler().Report();
  Net::Shutdown();
  GameModuleShutdown();
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->Clear();
  DestroyPhysics();
  if (gMainLoop != nullptr) {
    // The loop is taken out of the main render context before its reference is released, so the
    // context is not left pointing at it. If the context has another loop by then, that one stays.
    if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext())
      if (main->GetRenderLoop() == gMainLoop) main->SetRenderLoop(nullptr);
    gMainLoop->Release();
    gMainLoop = nullptr;
  }
  XGUI::Destroy();
  DestroyAudio();
  GameFrameworkShutdown();
  // Input, the engine, graphics: the mirror of the start-up.
  DestroyInput();
  EngineStop();
  DestroyGFX();
  BLExit();
  delete gNetHuffmanCoder;
  gNetHuffmanCoder = nullptr;
}

// FramePacer::Host
// The game steps only while a mission is loaded.
bool GameApplication::IsSimulationRunning() {
  return gGame != nullptr && gGame->IsSimulationRunning() && gGame->GetMission() != nullptr;
}
// The fallback of 0.05 seconds agrees with the fallback of 20 ticks per second in
// GetTicksPerSecond; change both together.
double GameApplication::GetStepLength() { return gGame != nullptr ? gGame->GetStepPeriod() : 0.05; }
double GameApplication::GetTimeScale() { return gGame != nullptr ? gGame->ClientSlowdownFactor() : 1.0; }
void GameApplication::RunFixedStep() {
  if (gGame != nullptr) gGame->UpdateSession();
}
float GameApplication::GetGameSpeed() { return cvar::z4_gamespeed().GetFloat(); }
float GameApplication::GetTicksPerSecond() {
  const int ticks = cvar::z4_tickspersecond().GetInt();
  return ticks > 0 ? static_cast<float>(ticks) : 20.0f;
}
double GameApplication::Now() {
  TimerManager* timers = TimerManager::GetInstance();
  return timers != nullptr ? static_cast<double>(timers->GetTime()) : platform::ClockSeconds();
}
void GameApplication::Sleep(double seconds) {
  // Rounded up so that a wait is not cut short: 0.0012 seconds becomes 2 milliseconds. Zero and
  // negative times do not sleep at all.
  const int64_t milliseconds = static_cast<int64_t>(std::ceil(seconds * 1000.0));
  if (milliseconds > 0) platform::SleepMilliseconds(milliseconds);
}

void GameApplication::SetFrameShare(float share) { MainLoopFrameShare = share; }

void GameApplication::WaitForInput(double seconds) {
  // Rounding up matters here as well: half a millisecond becomes 1 and not 0, which would end the
  // wait at once and keep the loop spinning.
  VisInput_cl::WaitForEvent(static_cast<int>(std::ceil(seconds * 1000.0)));
}

double GameApplication::GetFrameInterval() {
  BLScreen* screen = BLScreen::GetExisting();
  if (!Vision::IsInitialized() || std::strcmp(Vision::GetBackendName(), "window") != 0) return 0.0;
  if (screen != nullptr && !screen->HasWindow()) return 0.0;
  const int rate = Vision::Video.GetRefreshRate();
  return 1.0 / (rate > 0 ? rate : kDefaultRefreshRate);
}

// Decides whether Frame draws, and leaves the area to redraw in mClip when mClipped is true. It
// changes state with every call (activity time, seen counters, accepted picture), so ask it once
// per frame.
bool GameApplication::IsPictureChanging() {
  mClipped = false;
  const double now = platform::ClockSeconds();
  const unsigned long events = VisInput_cl::GetEventCount();
  const TerminalConsole* terminal = ProgramTerminal();
  const unsigned long lines = terminal != nullptr ? terminal->GetSubmittedCount() : 0;
  // The counters are compared for inequality, so it does not matter how many events arrived. Input
  // at 10.0 seconds keeps the picture moving until just before 11.0, which gives hover effects and
  // the like time to settle.
  if (events != mSeenEvents || lines != mSeenLines) {
    mSeenEvents = events;
    mSeenLines = lines;
    mLastActivity = now;
  }
  XDesktop* desktop = XGUI::GetDesktop();
  // What moves on its own or is drawn without a trace in the masks: a running game, the editor,
  // the tool windows, a network session, the frame capture; and what follows input.
  const bool moving = (IsSimulationRunning() && GetGameSpeed() >= kPausedSpeed) || mMode == CommandLine::kModeEditor ||
                      mMode == CommandLine::kModeVideo || (desktop != nullptr && desktop->IsShown()) ||
                      (gGame != nullptr && gGame->IsMultiplayerMode()) || now - mLastActivity < kActivitySeconds;
  // This comes after the activity bookkeeping but before the first use of the video object, which
  // needs a running engine.
  if (!Vision::IsInitialized()) return true;
  // Frames are kept while the picture may stay, for a next frame that changes only a part.
  Vision::Video.SetKeepFrames(!moving);
  if (moving) {
    // Everything is drawn anyway, so the masks are not examined. The reset drops the old record,
    // which would no longer match the screen once the movement ends.
    mPicture.Reset();
    return true;
  }
  int x = 0, y = 0, w = 0, h = 0;
  const VisPictureChange_e change = mPicture.Examine(x, y, w, h);
  // An unchanged picture returns before Accept, so the record goes on describing the last picture
  // that was drawn.
  if (change == VIS_PICTURE_SAME) return false;
  mPicture.Accept();
  // With any other change mClipped stays false and Frame redraws the whole window.
  if (change == VIS_PICTURE_PART) {
    mClip[0] = x;
    mClip[1] = y;
    mClip[2] = w;
    mClip[3] = h;
    mClipped = true;
  }
  return true;
}

// Last preparations between Init and the first pass: profiling rows, camera, gamma, shadows, and
// the change to this program's own engine application.
void GameApplication::PrepareLoop() {
  const char* names[5] = {"Scene handling", "Script handling", "Editor", "Game", "Contexts"};
  for (int i = 0; i < 5; ++i) mProfilingIds[i] = RegisterProfilingRow(names[i]);
  RegisterProfilingRow("Wait");
  RegisterProfilingRow("Texture cache updating");
  Vision::Renderer.SetTextureLODBias(cvar::r_tex_mipbias().GetFloat());
  if (gScene != nullptr) SetActiveCamera(gScene->GetCamera());
  LoadAndApplyGammaRamp();
  if (Vision::IsInitialized()) {
    // The application set until then gets one complete update, render and finish of its scene
    // before mVisApp takes its place.
    if (IVisApp_cl* current = Vision::GetApplication()) {
      if (VisionScene_cl* scene = current->GetScene()) {
        scene->OnUpdateScene();
        scene->OnRenderScene();
        scene->OnFinishScene();
      }
    }
    Vision::SetApplication(mVisApp);
  }
  if (cvar::z4_shadow().GetBool()) CreateShadowBuffer();
  // The mission goes through the same console command a user would type; the name is escaped first
  // because it becomes part of a command line. Without a game, as may be the case in the editor,
  // the name is ignored.
  if (!mMissionName.IsEmpty() && gGame != nullptr) {
    const BLString line = BLString::Printf("mission %s", EscapeCommandText(mMissionName.c_str()).c_str());
    CommandManager::GetInstance()->Execute(line.c_str());
  }
}

// Links are cut before references are given back: first the contexts and the scene leave mVisApp,
// then the engine lets go of mVisApp, and then both objects are released. The other way round, the
// engine could still point at a freed object.
void GameApplication::FinishLoop() {
  if (mVisApp != nullptr) {
    mVisApp->ReleaseContexts();
    mVisApp->SetScene(nullptr);
  }
  if (Vision::IsInitialized() && Vision::GetApplication() == mVisApp) Vision::SetApplication(nullptr);
  if (mScene != nullptr) {
    mScene->Release();
    mScene = nullptr;
  }
  if (mVisApp != nullptr) {
    mVisApp->Release();
    mVisApp = nullptr;
  }
}

// Pass does the work of the loop by calling the host methods of this object; the loop ends when it
// returns false.
void GameApplication::Run() {
  PrepareLoop();
  FramePacer pacer(*this);
  while (pacer.Pass()) {
  }
  FinishLoop();
}

// The build number's fixed texts: the object does not change with the day it is compiled.
constexpr char kBuildDate[] = "Sep 19 2006";
constexpr char kBuildTime[] = "16:22:37";

void GameApplication::DrawDebugLines() {
  if (cvar::z4_showbuildnr().GetBool()) {
    if (TextManager* text = TextManager::GetInstance()) {
      text->SetFont(BLWString(u"base:Fonts/small"));
      text->SetCharSpacing(-25);
      text->SetTextScale(1.0f);
      // The text is placed from the lower edge. At a height of 768 the black copy is at 750 and
      // the white one at 748, two units further right, so the black one shows as a shadow. Their
      // depths differ by one to keep them apart.
      const float y = static_cast<float>(cvar::r_yres().GetInt());
      text->SetColor(VColorRef(0, 0, 0, 255));
      text->DrawLineAtF(5.0f, y - 18.0f, -232000, "built %s %s", kBuildDate, kBuildTime);
      text->SetColor(VColorRef(255, 255, 255, 255));
      text->DrawLineAtF(7.0f, y - 20.0f, -232001, "built %s %s", kBuildDate, kBuildTime);
    }
  }
  // Exactly one selected object is required, which also guarantees that GetHead has an entry to
  // read.
  if (!Console::IsDebugEnabled() || gScene == nullptr || gScene->GetSelection().GetCount() != 1) return;
  EGenericObject* object = gScene->GetSelection().GetHead()->value;
  if (object == nullptr) return;
  Vision::Message.Print(1, 200, 40, "Actions for %s:", object->GetName().c_str());
  int y = 60;
  if (EActionList* actions = object->GetActionList()) {
    // The row moves down by 20 for an empty entry too, so the lines are at 60, 80, 100 and a null
    // action leaves a gap.
    for (auto* n = actions->GetActions().GetHead(); n != nullptr; n = n->next, y += 20)
      if (n->value != nullptr) Vision::Message.Print(1, 200, y, "%s", n->value->GetName().c_str());
  }
  if (EPath* path = object->GetCurrentPath()) path->DrawHighlighted(true);
}

namespace {
void (*gFrameDrawnHook)() = nullptr;
}  // namespace

// There is one slot: a new hook replaces the old one, and null removes it. It runs after all
// drawing and before the frame is presented, and not at all in skipped frames.
void GameApplication::SetFrameDrawnHook(void (*hook)()) { gFrameDrawnHook = hook; }

// One pass of the program's picture. The result says whether to go on, not whether something was
// drawn; mFrameDrawn holds that. World, text and tool windows are updated first, so that
// IsPictureChanging judges the present state.
bool GameApplication::Frame(bool first) {
  // Being static, the rows are registered once, on the first call, and in this order.
  static const int kRows[5] = {RegisterProfilingRow("Overall"), RegisterProfilingRow("Baselib"),
                               RegisterProfilingRow("Engine"), RegisterProfilingRow("GFX update"),
                               RegisterProfilingRow("GUI")};
  (void)kRows;
  gFirstFrame = first;
  // Without the focus the program runs on, network and game step included.
  if (!BLFrameStep()) return false;
  WorldDrawStatistics();
  DrawDebugLines();
  FollowSceneClock();
  RenderShadowPBuffer();
  // The sky of the hour over a mission's map; the menus keep their plain backdrop.
  if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) {
    // The day fraction becomes hours: 0.5 gives 12. The mission test hides the sky again as soon
    // as no mission is loaded.
    if (gLightingManager != nullptr && gGame != nullptr && gGame->GetMission() != nullptr)
      wrapper->SetSkyTime(gLightingManager->GetDayFraction() * 24.0f);
    else
      wrapper->HideSky();
  }
  if (gScene != nullptr) gScene->FrameUpdate();
  if (mVisApp != nullptr) mVisApp->Run();
  XGUIMenu* tools = XGUIMenu::GetExisting();
  if (tools != nullptr) tools->FrameBegin();
  if (gScene != nullptr) gScene->DebugDraw();
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->DebugDraw();
  mFrameDrawn = IsPictureChanging();
  // A skipped picture still updates the scene, so the world does not fall behind, and SkipFrame
  // takes the place of PresentFrame. True is returned because the program goes on.
  if (!mFrameDrawn) {
    WorldUpdateScene();
    SkipFrame();
    return true;
  }
  // The clip has to be set before the first drawing of the frame, or the scene would be drawn
  // outside the changed part.
  if (mClipped) Vision::Video.ClipFrame(mClip[0], mClip[1], mClip[2], mClip[3]);
  // From here the order of calls is the order of layers: scene, lens, post effect, 2D overlay, and
  // the tool windows on top. The overlay comes after the post effect so that the effect does not
  // alter it.
  WorldRenderScene();
  if (gScene != nullptr) gScene->DrawLens();
  WorldRenderPostEffect();
  GLHelper2D* helper2D = GLHelper2D::GetInstance();
  if (helper2D != nullptr) helper2D->Begin2D(false);
  if (gScene != nullptr) gScene->DrawOverlay();
  if (helper2D != nullptr) helper2D->End2D();
  if (tools != nullptr) tools->FrameEnd();
  if (gFrameDrawnHook != nullptr) gFrameDrawnHook();
  // The capture reads the frame before it is shown.
  if (mMode == CommandLine::kModeVideo) GetFrameCapture().Capture();
  PresentFrame();
  return true;
}

void GameApplication::InstallToolListener() {
  if (XDesktop* desktop = XGUI::GetDesktop()) desktop->SetListener(&mToolListener);
}

bool GameApplication::ToolListener::OnEvent(const XEvent& event) {
  // Wheel and key events carry a whole number and the others a float; the value has to be read in
  // the form it was stored in before both become one float.
  const bool integer = event.type == XEV_WHEEL || event.type == XEV_KEY_DOWN || event.type == XEV_KEY_UP;
  const float value = integer ? static_cast<float>(event.GetInt()) : event.GetFloat();
  return mApplication.OnToolEvent(event.sender, static_cast<int>(event.type), value);
}

// Returns true when the event has been dealt with. The two start buttons run console commands, so
// they behave exactly like the typed ones.
bool GameApplication::OnToolEvent(XControl* control, int kind, float value) {
  // The null test on the sender is needed: a click without a sender would otherwise match a start
  // control that is not set.
  if (kind == kToolEventClick && control != nullptr && control == mStartGameControl) {
    CommandManager::GetInstance()->Execute("startgame");
    return true;
  }
  if (kind == kToolEventClick && control != nullptr && control == mStartEditorControl) {
    CommandManager::GetInstance()->Execute("starteditor");
    return true;
  }
  XDesktop* desktop = XGUI::GetDesktop();
  // Answers the wheel just when the desktop itself is the sender, not a window on it. The format
  // prints no decimals, so 120.0 appears as 120.
  if (kind == kToolEventWheel && desktop != nullptr && control != nullptr && control == desktop) {
    ConPrintf("Wheel %.f", static_cast<double>(value));
    return true;
  }
  return false;
}
