// Draws each game screen, opened through the front controller as the game opens it (the in-game
// windows over the screen viewer's own game, tests/Gui/screenviewgame.h), with the
// window backend under Xvfb (see tests/engine/run_screenshot.sh) and compares the picture with
// the screen's stored reference within a tolerance (KV4_UPDATE_REFERENCE=1 writes new ones;
// KV4_SCREENSHOT_OUT names a folder for the pictures taken). The menu video stays off: a decoded
// frame depends on the decoder's thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/visapp.h"
#include "engine/io/vispngwriter.h"
#include "tests/Gui/guifixture.h"
#include "tests/Gui/screenstage.h"
#include "tests/Gui/screenviewgame.h"
#include "tests/support/screenshotreference.h"

namespace {

class GuiScreenshot : public GuiTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    setenv("KV4_VIDEO", "window", 1);
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_STREQ(Vision::GetBackendName(), "window");
    cvar::ui_novideostream().SetBool(true);
    mApp = new IVisApp_cl();
    mApp->AddRef();
    Vision::SetApplication(mApp);
    mScene = new VisionScene_cl();
    mApp->SetScene(mScene);
    Vision::Renderer.SetScreenBlanking(true, true, VColorRef(40, 44, 52, 255));
    ASSERT_TRUE(CreateMainMenu());
  }
  void TearDown() override {
    if (HasFailure() || std::getenv("KV4_SHOW_LOG")) std::printf("%s", console.All().c_str());
    if (mApp != nullptr) {
      mApp->SetScene(nullptr);
      Vision::SetApplication(nullptr);
      mApp->Release();
    }
    GuiTest::TearDown();
    unsetenv("KV4_VIDEO");
  }
  // One frame drawn and shown; the picture (rows from the top) read before it is shown.
  std::vector<uint8_t> Present() {
    Frame(0.02);
    if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->Activate();
    mScene->OnUpdateScene();
    mScene->OnRenderScene();
    mScene->OnFinishScene();
    std::vector<uint8_t> bottomUp(size_t(kScreenWidth) * kScreenHeight * 3), rows(bottomUp.size());
    EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, kScreenWidth, kScreenHeight, bottomUp.data()));
    for (int y = 0; y < kScreenHeight; ++y)
      std::copy(&bottomUp[size_t(kScreenHeight - 1 - y) * kScreenWidth * 3],
                &bottomUp[size_t(kScreenHeight - y) * kScreenWidth * 3], &rows[size_t(y) * kScreenWidth * 3]);
    Vision::Video.UpdateScreen();
    return rows;
  }

  IVisApp_cl* mApp = nullptr;
  VisionScene_cl* mScene = nullptr;
};

TEST_P(GuiScreenshot, TheScreenMatchesItsReferencePicture) {
  const std::string name = GetParam();
  PointAt(4, 4);  // the pointer in a corner, over no button
  UIWindow* screen = screenstage::OpenScreen(name);
  ASSERT_NE(screen, nullptr) << name;
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 60; ++i) rgb = Present();  // past the opening transition
  if (const char* folder = std::getenv("KV4_SCREENSHOT_OUT"); folder != nullptr && *folder != 0)
    VisPNGWriter::WriteFile((std::string(folder) + "/gui_" + name + ".png").c_str(), rgb.data(), kScreenWidth,
                            kScreenHeight, 3);
  ExpectMatchesReference(rgb, kScreenWidth, kScreenHeight, SourcePath("tests/Gui/reference/" + name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Screens, GuiScreenshot, ::testing::ValuesIn(screenstage::kScreens),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

class GuiGameScreenshot : public GuiScreenshot {
 protected:
  // What the windows store (the result screen's campaign progress) goes into a modification of
  // the test's own folder, never into the bundled data.
  void SetUp() override {
    GuiScreenshot::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("mods/shots/Save"));
    cvar::z4_mod().SetString("shots");
  }
  void TearDown() override {
    mGame.Stop();
    cvar::z4_mod().SetString("");
    GuiScreenshot::TearDown();
  }
  screenviewgame::ViewerGame mGame;
};

TEST_P(GuiGameScreenshot, TheWindowMatchesItsReferencePicture) {
  const std::string name = GetParam();
  PointAt(4, 4);
  UIWindow* window = mGame.Start(name);
  ASSERT_NE(window, nullptr) << name << console.All();
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 60; ++i) rgb = Present();
  if (const char* folder = std::getenv("KV4_SCREENSHOT_OUT"); folder != nullptr && *folder != 0)
    VisPNGWriter::WriteFile((std::string(folder) + "/gui_game_" + name + ".png").c_str(), rgb.data(), kScreenWidth,
                            kScreenHeight, 3);
  ExpectMatchesReference(rgb, kScreenWidth, kScreenHeight, SourcePath("tests/Gui/reference/game_" + name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Windows, GuiGameScreenshot, ::testing::ValuesIn(screenviewgame::kGameScreens),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
