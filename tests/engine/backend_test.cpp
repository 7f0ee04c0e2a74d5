/*
 * Checks which video backend the engine picks from the environment, what the null backend answers
 * without a screen, and how texture reloading and the log work through a folder file manager. The
 * backend tests start and shut down the engine themselves, because the choice depends on variables
 * set before Vision::Init. The reload and log tests run on the engine fixture and put a temporary
 * folder in place as the file manager. Environment variables belong to the whole process, so what
 * one test leaves set is seen by the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <fstream>

#include "engine/io/vistgareader.h"
#include "enginetestenv.h"
#include "tests/support/files.h"

namespace {

// Backend choice: the window backend only with a display, unless KV4_VIDEO says otherwise.
TEST(EngineBackend, ChosenByDisplayAndOverride) {
  const char* d = std::getenv("DISPLAY");
  // Copied because the setenv calls below may overwrite or free the string getenv returned.
  // Afterwards d only tells whether the variable was set.
  const std::string display = d ? d : "";
  struct Case {
    const char* display;
    const char* video;
    const char* want;
  } cases[] = {{nullptr, nullptr, "null"}, {":99", nullptr, "window"}, {":99", "null", "null"},
               {nullptr, "window", "window"}, {nullptr, "bogus", "null"}};
  // A null entry means the variable is unset. KV4_VIDEO wins in both directions: "null" despite a
  // display, "window" without one.
  for (const Case& c : cases) {
    // Cleared so that a Wayland session on the machine running the test can't influence the
    // choice.
    unsetenv("WAYLAND_DISPLAY");
    if (c.display) setenv("DISPLAY", c.display, 1);
    else unsetenv("DISPLAY");
    if (c.video) setenv("KV4_VIDEO", c.video, 1);
    else unsetenv("KV4_VIDEO");
    ASSERT_TRUE(Vision::Init());
    EXPECT_STREQ(Vision::GetBackendName(), c.want) << (c.display ? c.display : "-") << " " << (c.video ? c.video : "-");
    Vision::DeInit();  // no video was opened: nothing touches a display
  }
  if (d) setenv("DISPLAY", display.c_str(), 1);
  else unsetenv("DISPLAY");
  setenv("KV4_VIDEO", "null", 1);
}

TEST(EngineBackend, NullBackendKeepsTheModeAndReadsNoScreen) {
  setenv("KV4_VIDEO", "null", 1);
  ASSERT_TRUE(Vision::Init());
  // The order matters: a mode can't be set until Video.Init has run. After that a zero width is
  // refused, and no mode counts as set.
  EXPECT_EQ(Vision::Video.SetMode(640, 480, 32, 24, false), VERR_NOWINDOW);  // before Init
  ASSERT_EQ(Vision::Video.Init("t", "t", nullptr), VIS_VIDEO_OK);
  EXPECT_EQ(Vision::Video.SetMode(0, 480, 32, 24, false), VERR_NOSCREENMODE);
  EXPECT_FALSE(Vision::Video.IsModeSet());
  ASSERT_EQ(Vision::Video.SetMode(640, 480, 32, 24, false), VIS_VIDEO_OK);
  EXPECT_EQ(Vision::Video.ChangeScreenResolution(1024, 768, true), VIS_VIDEO_OK);
  EXPECT_EQ(Vision::Video.GetXRes(), 1024);
  EXPECT_TRUE(Vision::Video.IsFullscreen());
  VisScreenInfo_t info;
  // The query succeeds even though no driver stands behind it; the vendor is simply left empty.
  EXPECT_TRUE(Vision::Video.GetGLScreenInfo(info));
  EXPECT_TRUE(info.m_sVendor.empty());
  // Room for 2 x 2 pixels of three bytes.
  unsigned char rgb[12];
  EXPECT_FALSE(Vision::Game.WriteScreenToBuffer(0, 0, 2, 2, rgb));
  EXPECT_TRUE(VVideo::SaveGamma());  // the null backend keeps the gamma ramp as data
  Vision::DeInit();
  EXPECT_FALSE(Vision::IsInitialized());
}

class ReloadTest : public EngineTest {};

TEST_F(ReloadTest, ModifiedFilesAreLoadedAgain) {
  TempDir dir;
  const std::string file = dir.File("tile.tga");
  const uint8_t red[3] = {255, 0, 0}, blue[3] = {0, 0, 255};
  auto write = [&](const uint8_t* px, time_t when) {
    std::vector<uint8_t> tga = VisTGAReader::Write(px, 1, 1, 3, true);
    // The temporary stream closes at the end of this statement, so the time stamped below isn't
    // overwritten by a late flush.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(tga.data()), long(tga.size()));
    utimbuf t{when, when};
    utime(file.c_str(), &t);
  };
  // Explicit times make the change certain. Two real writes could fall within one tick of the file
  // system's clock and look unmodified; these are 100 seconds apart.
  write(red, 1000000000);
  Vision::File.SetManager(new VFolderStreamManager(dir.Path().c_str()));
  VTextureObject* tex = Vision::TextureManager.Load2DTexture("tile.tga");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->GetPixels()[0], 255);
  EXPECT_EQ(Vision::TextureManager.ReloadModifiedResourceFiles(), 0);
  write(blue, 1000000100);
  EXPECT_EQ(Vision::TextureManager.ReloadModifiedResourceFiles(), 1);
  // The pointer from the first load shows the new pixels: the texture is reloaded in place, so its
  // holders needn't fetch it again.
  EXPECT_EQ(tex->GetPixels()[0], 0);
  EXPECT_EQ(tex->GetPixels()[2], 255);
  // The reload also takes over the new file time; otherwise each further call would load the file
  // again.
  EXPECT_EQ(Vision::TextureManager.ReloadModifiedResourceFiles(), 0);
  // Taken out before the temporary folder goes away at the end of the scope.
  Vision::File.SetManager(nullptr);
}

TEST_F(ReloadTest, EngineLogGoesThroughTheFileManager) {
  TempDir dir;
  Vision::File.SetManager(new VFolderStreamManager(dir.Path().c_str()));
  Vision::Error.SetOutput(1, 0, 1, 0, 0, 0, "vision.log");
  Vision::Error.Warning("a warning %d", 7);
  Vision::Error.SystemMessage("not logged");
  Vision::Error.SetOutput(0, 0, 0, 0, 0, 0, nullptr);  // closes the log
  Vision::File.SetManager(nullptr);
  // The file gets a "Warning: " prefix and a line end, while the message handler receives the bare
  // text. The system message reaches the handler but not this file.
  EXPECT_EQ(ReadFile(dir.File("vision.log")), "Warning: a warning 7\n");
  ASSERT_EQ(msgs.warnings.size(), 1u);
  EXPECT_EQ(msgs.warnings[0], "a warning 7");
  ASSERT_EQ(msgs.system.size(), 1u);
}

}  // namespace
