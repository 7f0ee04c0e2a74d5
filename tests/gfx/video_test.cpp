// Video textures and the video player on the null backend: decoding the test clips through the
// file system, the names that are refused, the full-screen fit, the key that ends a video and
// the video library's own messages.
#include <gtest/gtest.h>
#include <link.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gfx/gfxservices.h"
#include "gfx/vvideoplayer.h"
#include "gfx/vvideotexture.h"
#include "platform/log.h"
#include "tests/gfx/gfxfixture.h"
#include "tests/support/files.h"

namespace {

TEST(VideoNames, OnlyPlainDeviceNamesReachTheDecoder) {
  struct {
    const char16_t* name;
    bool safe;
  } cases[] = {
      {u"base:/Video/intro.mpg", true},      {u"save:clip.avi", true},
      {u"Video/intro.mpg", true},            {u"http://host/x.avi", false},
      {u"file:///etc/passwd", false},        {u"rtsp://host/stream", false},
      {u"base:../../x.avi", false},          {u"base:/Video/../x.avi", false},
      {u"/etc/passwd", false},               {u"\\\\server\\share\\x.avi", false},
      {u"", false},                          {u"base:a\nb.avi", false},
      {u"concat:a.avi|b.avi", true},  // no scheme separator: a plain (missing) file of the device "concat"
  };
  for (const auto& c : cases) EXPECT_EQ(VVideoTexture::IsSafeVideoName(BLWString(c.name)), c.safe) << BLString(c.name).Text();
}

TEST(VideoFit, VideosFillTheWidthAndAreCentredVertically) {
  struct {
    int w, h;
    float sw, sh;
    float width, height, y;
  } cases[] = {{640, 480, 800, 600, 800, 600, 0}, {640, 360, 800, 600, 800, 450, 75}, {160, 120, 320, 240, 320, 240, 0},
               {0, 0, 800, 600, 800, 600, 0}};
  for (const auto& c : cases) {
    float w = 0, h = 0, y = 0;
    VVideoPlayer::FitToScreen(c.w, c.h, c.sw, c.sh, w, h, y);
    EXPECT_FLOAT_EQ(w, c.width) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(h, c.height) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(y, c.y) << c.w << "x" << c.h;
  }
}

// A sound sink that counts what it is given.
struct CountingSound : VideoSoundSink {
  static std::atomic<int> frames, created, rate, channels;
  ~CountingSound() override = default;
  void Queue(const int16_t*, int n) override { frames += n; }
  void SetVolume(float) override {}
  void Stop() override {}
};
std::atomic<int> CountingSound::frames{0}, CountingSound::created{0}, CountingSound::rate{0}, CountingSound::channels{0};

// The test clip with its run-length frames declared as H.264, which they are not: the decoder
// finds no picture, and with it no pixel format.
std::string NotH264Clip() {
  std::string clip = ReadFile(SourcePath("tests/gfx/data/clip.avi"));
  const size_t handler = clip.find("mrle");
  const size_t format = clip.find("strf");
  if (handler == std::string::npos || format == std::string::npos) return "";
  clip.replace(handler, 4, "H264");
  clip.replace(format + 8 + 16, 4, "H264");  // the bitmap header's compression
  return clip;
}

class VideoTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
    player = VVideoPlayer::GetInstance();
    CountingSound::frames = CountingSound::created = 0;
    GetGfxServices().createVideoSound = [](int r, int c) -> VideoSoundSink* {
      ++CountingSound::created;
      CountingSound::rate = r;
      CountingSound::channels = c;
      return new CountingSound();
    };
  }
  // Updates the player until the video has shown the given number of frames or the time is up.
  bool WaitForFrames(long frames, int milliseconds) {
    for (int i = 0; i < milliseconds / 5; ++i) {
      player->Update();
      VVideoTexture* v = player->GetVideoTexture();
      if (v != nullptr && v->GetFramesCopied() >= frames) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  VVideoPlayer* player = nullptr;
};

// Whether a shared library whose file name contains the text is loaded in this process.
bool VideoLibraryLoaded(const char* name) {
  struct Search {
    const char* name;
    bool found;
  } search{name, false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, s->name) != nullptr) s->found = true;
        return 0;
      },
      &search);
  return search.found;
}

// Looked at before any test runs (the libraries a program links are loaded before its statics):
// a test that played a video before does not hide a library loaded at the start.
const bool kVideoLibraryLoadedAtStart = VideoLibraryLoaded("libavcodec.so");

// The video library and its many dependencies load with the first video, not with each program
// that links the renderer (every test process would pay for them at its start).
TEST_F(VideoTest, TheVideoLibrariesLoadWithTheFirstVideo) {
  ASSERT_FALSE(kVideoLibraryLoadedAtStart) << "loaded at the program's start";
  ASSERT_TRUE(player->PlayVideo(BLString(Fixture("clip.avi").c_str()).ToWide(), false));
  EXPECT_TRUE(VideoLibraryLoaded("libavcodec.so"));
  EXPECT_TRUE(VideoLibraryLoaded("libavformat.so"));
  EXPECT_TRUE(WaitForFrames(1, 3000));
}

TEST_F(VideoTest, TheClipIsDecodedIntoTheBufferSurface) {
  const std::string clip = Fixture("clip.avi");
  ASSERT_TRUE(player->PlayVideo(BLString(clip.c_str()).ToWide(), false));
  ASSERT_NE(player->GetScreenMask(), nullptr);
  float w = 0, h = 0;
  player->GetScreenMask()->GetTargetSize(w, h);
  EXPECT_FLOAT_EQ(w, 800);
  EXPECT_FLOAT_EQ(h, 600);
  ASSERT_TRUE(WaitForFrames(3, 3000));
  VVideoTexture* v = player->GetVideoTexture();
  EXPECT_FALSE(v->HasAudio());
  EXPECT_EQ(CountingSound::created, 0);
  // The first bar is white, the fifth magenta (the surface holds luminance only: bright and mid).
  ASSERT_NE(v->GetRenderer(), nullptr);
  EXPECT_EQ(v->GetRenderer()->GetWidth(), 160);
  EXPECT_EQ(v->GetRenderer()->GetHeight(), 120);
  // It ends by itself after its second.
  bool ended = false;
  for (int i = 0; i < 400 && !ended; ++i) {
    player->Update();
    ended = !player->IsPlaying();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(player->GetVideoTexture(), nullptr);
}

// A raw clip in the plain-frame container: a header line, then each frame's luminance and
// its two quarter-size colour planes.
std::string PlainFrameClip(int width, int height, int frames) {
  std::string clip = "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) + " F10:1 Ip A1:1 C420jpeg\n";
  for (int f = 0; f < frames; ++f) {
    clip += "FRAME\n";
    clip += std::string(static_cast<size_t>(width * height), static_cast<char>(200));
    clip += std::string(static_cast<size_t>(width * height / 2), static_cast<char>(128));
  }
  return clip;
}

// Every container the whitelist names must be one the library knows by that name: a clip in
// the plain-frame container plays.
TEST_F(VideoTest, APlainFrameClipPlays) {
  Put("save/plain.y4m", PlainFrameClip(32, 16, 4));
  ASSERT_TRUE(player->PlayVideo(BLString("save:plain.y4m").ToWide(), false));
  ASSERT_TRUE(WaitForFrames(1, 3000));
  ASSERT_NE(player->GetVideoTexture()->GetRenderer(), nullptr);
  EXPECT_EQ(player->GetVideoTexture()->GetRenderer()->GetWidth(), 32);
  EXPECT_EQ(player->GetVideoTexture()->GetRenderer()->GetHeight(), 16);
}

TEST_F(VideoTest, ALoopingClipStartsAgainAtItsEnd) {
  const std::string clip = Fixture("clip.avi");
  ASSERT_TRUE(player->PlayVideo(BLString(clip.c_str()).ToWide(), true));
  // Ten frames a second: more than ten copied means it went round.
  bool again = false;
  for (int i = 0; i < 500 && !again; ++i) {
    player->Update();
    ASSERT_TRUE(player->IsPlaying()) << i;
    again = player->GetVideoTexture()->GetFramesCopied() > 12;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(again) << player->GetVideoTexture()->GetFramesCopied();
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoTest, SoundGoesToTheSoundService) {
  const std::string clip = Fixture("clip_sound.avi");
  ASSERT_TRUE(player->PlayVideo(BLString(clip.c_str()).ToWide(), false));
  ASSERT_TRUE(WaitForFrames(5, 3000)) << (player->GetVideoTexture() ? player->GetVideoTexture()->GetFramesCopied() : -1)
                                      << " playing " << player->IsPlaying() << "\n" << console.All();
  EXPECT_TRUE(player->GetVideoTexture()->HasAudio());
  EXPECT_EQ(CountingSound::created, 1);
  EXPECT_EQ(CountingSound::rate, 22050);
  EXPECT_EQ(CountingSound::channels, 1);
  EXPECT_GT(CountingSound::frames, 0);
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  // Without a sound service the video plays silently.
  GetGfxServices().createVideoSound = nullptr;
  ASSERT_TRUE(player->PlayVideo(BLString(clip.c_str()).ToWide(), false));
  EXPECT_TRUE(WaitForFrames(2, 3000));
  player->Stop();
}

TEST_F(VideoTest, RefusedMissingAndDamagedVideos) {
  struct {
    const char* name;
    const char* logged;
  } cases[] = {
      {"http://localhost/clip.avi", "video name 'http://localhost/clip.avi' refused"},
      {"save:../clip.avi", "video name 'save:../clip.avi' refused"},
      {"save:none.avi", "file 'save:none.avi' not found"},
      {"save:junk.avi", "?VVideoTexture"},
      {"save:noise.avi", "video 'save:noise.avi' has no pixel format that can be shown"},
  };
  Put("save/junk.avi", std::string("RIFF\x10\0\0\0AVI LIST", 16) + std::string(300, '\x7f'));
  Put("save/noise.avi", NotH264Clip());
  for (const auto& c : cases) {
    console.printed.clear();
    EXPECT_FALSE(player->PlayVideo(BLString(c.name).ToWide(), false)) << c.name;
    EXPECT_TRUE(console.Mentions(c.logged)) << c.name << "\n" << console.All();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->GetScreenMask(), nullptr);
  }
}

// The library's lines come from the decoding thread too.
std::mutex gLibraryMutex;
std::vector<std::string> gLibraryLines;
void RecordLibraryLine(const char* library, const char* line) {
  std::lock_guard<std::mutex> lock(gLibraryMutex);
  gLibraryLines.push_back(std::string(library) + ": " + line);
}

TEST_F(VideoTest, TheVideoLibrarysOwnMessagesGoToTheLibraryLog) {
  gLibraryLines.clear();
  const platform::LibraryLogHook previous = platform::SetLibraryLogHook(RecordLibraryLine);
  // A clip cut off after its first part, and one whose frames are noise.
  const std::string clip = ReadFile(SourcePath("tests/gfx/data/clip.avi"));
  Put("save/cut.avi", clip.substr(0, clip.size() / 3));
  Put("save/noise.avi", NotH264Clip());
  Put("save/junk.avi", std::string("RIFF\x10\0\0\0AVI LIST", 16) + std::string(300, '\x7f'));
  for (const char* name : {"save:cut.avi", "save:junk.avi", "save:noise.avi"}) {
    if (player->PlayVideo(BLString(name).ToWide(), false)) {
      WaitForFrames(100, 500);
      player->Stop();
    }
  }
  platform::SetLibraryLogHook(previous);
  std::lock_guard<std::mutex> lock(gLibraryMutex);
  ASSERT_FALSE(gLibraryLines.empty()) << console.All();
  for (const std::string& line : gLibraryLines) EXPECT_EQ(line.rfind("FFmpeg: ", 0), 0u) << line;
}

int gSteps = 0, gPressAt = 0, gHeldUntil = 0;
bool CountingStep() { return ++gSteps < 2000; }
int HeldThenPressed() { return gSteps < gHeldUntil || gSteps >= gPressAt ? 14 : 0; }

TEST_F(VideoTest, AKeyEndsTheVideoButOneHeldFromBeforeDoesNot) {
  const std::string clip = Fixture("clip.avi");
  GetGfxServices().frameStep = &CountingStep;
  GetGfxServices().pendingInputKind = &HeldThenPressed;
  gSteps = 0;
  gHeldUntil = 3;  // a key still down when the video starts
  gPressAt = 40;
  PlayVideoUntilKey(clip.c_str());
  EXPECT_EQ(gSteps, gPressAt) << "the loop ends at the press";
  EXPECT_FALSE(player->IsPlaying());
  int active = -1;
  static int* seen = nullptr;
  seen = &active;
  GetGfxServices().setToolLayerActive = [](bool on) { *seen = on ? 1 : 0; };
  gSteps = 0;
  PlayVideoUntilKey("save:none.avi");
  EXPECT_EQ(gSteps, 0) << "a missing video plays no loop";
}

}  // namespace
