// Draws each game screen, opened through the front controller as the game opens it (the in-game
// windows over the screen viewer's own game, tests/Gui/screenviewgame.h), with the
// window backend under Xvfb (see tests/engine/run_screenshot.sh) and compares the picture with
// the screen's stored reference within a tolerance (KV4_UPDATE_REFERENCE=1 writes new ones;
// KV4_SCREENSHOT_OUT names a folder for the pictures taken). The menu video stays off: a decoded
// frame depends on the decoder's thread (only the title scene's test, which compares no reference,
// plays it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Gui/cvi3mainmenuvideo.h"
#include "engine/core/visapp.h"
#include "engine/io/visimage.h"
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

// The main menu with its video on, as the game shows it: round the menu's panel the title scene
// (the bundled picture, not the blank screen), and in the video's box the scene under it, never
// black.
class GuiTitleScene : public GuiScreenshot {
 protected:
  // The bundled title scene sampled at a screen pixel (RGB).
  const uint8_t* Scene(int x, int y) const {
    const int sx = std::min(mScene.m_iWidth - 1, x * mScene.m_iWidth / kScreenWidth);
    const int sy = std::min(mScene.m_iHeight - 1, y * mScene.m_iHeight / kScreenHeight);
    return &mScene.m_Pixels[(size_t(sy) * mScene.m_iWidth + sx) * 4];
  }
  static int Difference(const uint8_t* a, const uint8_t* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
  }
  VisImage_cl mScene;
};

TEST_F(GuiTitleScene, TheMainMenuStandsOverTheTitleSceneAndItsVideoShowsTheScene) {
  const std::string file = SourcePath("data/base/UI/Game/MainMenu/title.png");
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  ASSERT_TRUE(!bytes.empty() && mScene.Decode(bytes.data(), bytes.size(), file.c_str(), error)) << file << error;
  cvar::ui_novideostream().SetBool(false);
  PointAt(4, 4);
  ASSERT_NE(screenstage::OpenScreen("mainmenu"), nullptr);
  // The video's box on screen, as far as it lies on the screen.
  ASSERT_NE(gMainMenuVideo, nullptr);
  ASSERT_TRUE(gMainMenuVideo->IsOpen());
  auto* video = dynamic_cast<UIElement*>(gMainMenuVideo->FindElementById("video"));
  ASSERT_NE(video, nullptr);
  const int x0 = int(video->GetX() * kScreenWidth / 1024.0f + 1), y0 = int(video->GetY() * kScreenHeight / 768.0f + 1);
  const int x1 = std::min(kScreenWidth, int((video->GetX() + video->GetWidth()) * kScreenWidth / 1024.0f) - 1);
  const int y1 = std::min(kScreenHeight, int((video->GetY() + video->GetHeight()) * kScreenHeight / 768.0f) - 1);
  ASSERT_TRUE(x0 < x1 && y0 < y1);
  std::vector<uint8_t> rgb;
  auto at = [&](int x, int y) { return &rgb[(size_t(y) * kScreenWidth + x) * 3]; };
  const int inside = (x1 - x0) * (y1 - y0);
  // From the first frame on, before and after the video's first picture.
  for (int i = 0; i < 60; ++i) {
    rgb = Present();
    int black = 0, unlike = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = at(x, y);
        if (p[0] + p[1] + p[2] < 60) ++black;
        if (Difference(p, Scene(x, y)) > 40) ++unlike;
      }
    EXPECT_EQ(black, 0) << "frame " << i << ": " << black << " of " << inside << " pixels of the video's box are black";
    EXPECT_LT(unlike, inside / 20) << "frame " << i << ": " << unlike << " of " << inside
                                   << " pixels of the video's box are not the scene";
    if (HasFailure()) break;
  }
  if (const char* folder = std::getenv("KV4_SCREENSHOT_OUT"); folder != nullptr && *folder != 0)
    VisPNGWriter::WriteFile((std::string(folder) + "/gui_mainmenu_video.png").c_str(), rgb.data(), kScreenWidth,
                            kScreenHeight, 3);
  // Beside the menu's panel, below the name and above the help line, left and right.
  int beside = 0, besideOff = 0;
  for (int y = 200; y < 440; y += 4)
    for (int x : {40, 80, 120, 160, 200, 600, 640, 680, 720, 760}) {
      ++beside;
      if (Difference(at(x, y), Scene(x, y)) > 40) ++besideOff;
    }
  EXPECT_LT(besideOff, beside / 20) << besideOff << " of " << beside
                                    << " pixels beside the menu are not the title scene";
}

}  // namespace
