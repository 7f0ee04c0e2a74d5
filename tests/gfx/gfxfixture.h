#pragma once
// Test fixture of the rendering helpers: every registration, a temporary program folder whose
// base/ is the bundled data (read only), the devices over it, a recording console, and helpers
// that start the graphics services and the engine on the null backend with an 800 x 600 mode.
// Fixture files of tests/gfx/data are copied into the temporary save folder and named "save:...".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/vision.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "gfx/particlemanager.h"
#include "tests/app/appdevices.h"
#include "tests/support/recordingconsole.h"
#include "tests/support/tempfoldertest.h"

class GfxFixture : public TempFolderTest {
 protected:
  void SetUp() override {
    RegisterAll();
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    MakeGameFolders();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    cvar::z4_mod().SetString("");
    cvar::r_xres().SetInt(800);
    cvar::r_yres().SetInt(600);
    cvar::r_fullscreen().SetBool(false);
    devices = std::make_unique<AppDevices>(true);
    ResetGfxServices();
  }

  void TearDown() override {
    if (mStarted) StopGfx();
    ResetGfxServices();
    devices.reset();
    TempFolderTest::TearDown();
  }

  // InitGFX (which starts the engine) and the first screen mode.
  void StartGfx(BLApplication* application = nullptr) {
    InitGFX(application);
    mStarted = true;
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    ASSERT_TRUE(Vision::Video.IsModeSet());
    ParticleManager::GetInstance()->SetFrameStepOverride(0.05f);
  }

  void StopGfx() {
    mStarted = false;
    ParticleManager::GetInstance()->SetFrameStepOverride(-1.0f);
    DestroyGFX();
  }

  // A fixture file, copied into the save folder, by its "save:" name.
  std::string Fixture(const std::string& name) {
    Put("save/" + name, ReadFile(SourcePath("tests/gfx/data/" + name)));
    return "save:" + name;
  }

  // One engine frame: update, render and finish the scene, then show it.
  static void Frame() {
    static VisionScene_cl* scene = nullptr;
    if (scene == nullptr) {
      scene = new VisionScene_cl();
      scene->AddRef();
    }
    scene->OnUpdateScene();
    scene->OnRenderScene();
    scene->OnFinishScene();
    Vision::Video.UpdateScreen();
  }

  RecordingConsole console;
  std::unique_ptr<AppDevices> devices;
  bool mStarted = false;
};
