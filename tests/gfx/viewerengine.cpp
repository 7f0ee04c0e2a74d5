/*
 * Runs the engine for a viewer program: sets it up, drives it frame by frame on a manual clock and
 * can copy the finished picture. SetViewerCvars comes before Start so that size and folder are set
 * when graphics start. Frame then needs the application, scene and screen that Start makes, until
 * Stop takes the engine down.
 */
#include "tests/gfx/viewerengine.h"

#include <algorithm>
#include <string>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/registrations/serviceregistrations.h"
#include "app/screenbackend.h"
#include "app/vulpinewrapper.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/visapp.h"
#include "engine/core/vision.h"
#include "engine/input/visinput.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "gfx/textmanager.h"
#include "input/input.h"
#include "input/inputmanager.h"

void SetViewerCvars(const std::filesystem::path& folder, int width, int height) {
  // Registration comes first, before any of the variables below is set.
  RegisterAll();
  cvar::fs_logfile().SetWString(u"");
  cvar::fs_execdir().SetWString(BLWString((folder.string() + "/").c_str()).c_str());
  cvar::r_xres().SetInt(width);
  cvar::r_yres().SetInt(height);
  cvar::r_fullscreen().SetBool(false);
}

// Returns three bytes per pixel with the top row first, the reverse of the engine's order, or an
// empty vector if the screen can't be read.
std::vector<uint8_t> ReadViewerScreen(int width, int height) {
  std::vector<uint8_t> bottomUp(size_t(width) * height * 3), rows(bottomUp.size());
  if (!Vision::Game.WriteScreenToBuffer(0, 0, width, height, bottomUp.data())) return {};
  for (int y = 0; y < height; ++y)
    std::copy(&bottomUp[size_t(height - 1 - y) * width * 3], &bottomUp[size_t(height - y) * width * 3],
              &rows[size_t(y) * width * 3]);
  return rows;
}

bool ViewerEngine::Start(const char* program) {
  bool started = true;
  mDevices = std::make_unique<AppDevices>(false);  // the input start makes "save"
  ResetGfxServices();
  InitGFX(nullptr);
  if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
  mWindow = std::string(Vision::GetBackendName()) == "window";
  if (!Vision::Video.IsModeSet() || !Vision::LoadWorld("base:Maps/empty.v3d")) {
    std::fprintf(stderr, "%s: the engine did not start\n", program);
    // No early return: the application, scene and input are still made, so Stop has something to
    // take down after a failed start.
    started = false;
  }
  mApp = new IVisApp_cl();
  // This reference is the viewer's own and is given back by Release in Stop.
  mApp->AddRef();
  Vision::SetApplication(mApp);
  mScene = new VisionScene_cl();
  mApp->SetScene(mScene);
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(40, 44, 52, 255));
  mScreen = std::make_unique<BLScreen>();
  Input::Initialize(false);
  return started;
}

// A null name keeps the current input context.
void ViewerEngine::AcquireInput(const char* contextName) {
  if (InputManager* input = InputManager::GetExisting()) {
    input->AcquireDevices();
    if (contextName != nullptr) input->SetCurrentContextName(BLString(contextName));
  }
}

void ViewerEngine::PumpInput(platform::ManualTimeSource& clock) {
  // Each call is 20 ms of simulated time however long it really took, so 50 frames make one
  // second.
  clock.AdvanceSeconds(0.02);
  std::vector<VisInputRecord_t> records;
  VisInput_cl::Pump(records);
  for (const VisInputRecord_t& r : records) ScreenBackend::Deliver(*mScreen, r);
  if (InputManager* input = InputManager::GetExisting()) input->PollDevices();
}

void ViewerEngine::RenderScene() {
  if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->Activate();
  mScene->OnUpdateScene();
  mScene->OnRenderScene();
  mScene->OnFinishScene();
}

void ViewerEngine::Frame(platform::ManualTimeSource& clock, void (*uiFrame)(), bool keepPicture) {
  PumpInput(clock);
  TimerManager::GetInstance()->Tick();
  if (uiFrame != nullptr) uiFrame();
  // Comes after uiFrame, so the text drawn there is shown in this frame; text not drawn again
  // disappears.
  if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
  RenderScene();
  // Copied before UpdateScreen presents the frame.
  if (keepPicture) mPicture = ReadViewerScreen(mWidth, mHeight);
  Vision::Video.UpdateScreen();
}

void ViewerEngine::Stop() {
  // Covers a viewer that was never started and a second call, since mApp is cleared below.
  if (mApp == nullptr) return;
  mApp->SetScene(nullptr);
  Vision::SetApplication(nullptr);
  mApp->Release();
  mApp = nullptr;
  mScene = nullptr;
  DestroyGFX();
  // The services stay in place until DestroyGFX has finished.
  ResetGfxServices();
}
