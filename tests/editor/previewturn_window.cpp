// The preview cache on the window backend under Xvfb: the box's picture rendered into its
// 128-pixel slot and drawn on the screen, twice half a second apart on a clock moved by hand.
// The model turns, so the two pictures differ; each matches its stored reference within a
// tolerance. Runs under xvfb-run (tests/engine/run_screenshot.sh); KV4_UPDATE_REFERENCE=1 writes
// new references.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/vulpinewrapper.h"
#include "editor/previewcache.h"
#include "engine/core/vision.h"
#include "engine/render/visscreenmask.h"
#include "platform/clock.h"
#include "tests/app/appfixture.h"
#include "tests/app/engineshutdown.h"
#include "tests/support/screenshotreference.h"
#include "tests/world/objectfixture.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

// Puts one prototype's preview picture through the cache at two moments of a clock that moves only
// by hand, and compares the pixels. The fixture copies the data folders it needs, installs the
// clock and starts the engine; the video settings have to be in place before InitVision. Capture
// turns a cache entry into top-down RGB rows read back from the screen. The test takes two such
// pictures with half a second between them, then checks colour and change before it compares them
// with the stored references.
constexpr int kTurnW = 160, kTurnH = 160;

class PreviewTurnWindow : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (HasFatalFailure()) return;
    setenv("KV4_VIDEO", "window", 1);
    cvar::r_xres().SetInt(kTurnW);
    cvar::r_yres().SetInt(kTurnH);
    cvar::r_fullscreen().SetBool(false);
    const std::filesystem::path bundle = SourcePath("data/base");
    std::filesystem::create_directories(dir.File("base"));
    for (const char* folder : {"Models", "Specs", "Prototypes", "Textures"})
      std::filesystem::copy(bundle / folder, dir.File(std::string("base/") + folder),
                            std::filesystem::copy_options::recursive);
    FakeGame::Install();
    FakeMission::Install();
    // The clock goes in before the engine starts, and the previous source is kept so that TearDown
    // can put it back.
    previousClock = platform::SetTimeSource(&clock);
    wrapper = VulpineWrapper::GetInstance();
    ASSERT_TRUE(wrapper->InitVision());
    // A skip returns from SetUp here, yet TearDown still runs, so it has to cope with a start that
    // was never finished.
    if (std::string(Vision::GetBackendName()) != "window") GTEST_SKIP() << "no window backend here";
    ASSERT_TRUE(wrapper->Start());
    TerrainManager::GetInstance()->Load();
    gScene = new EScene();
    EPrototypeManager::GetInstance()->Scan();
  }

  void TearDown() override {
    delete gScene;
    gScene = nullptr;
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
    FakeGame::Uninstall();
    ShutDownEngineLayer();
    // The platform holds the address of a member of this fixture, so the old source must return
    // before the fixture is destroyed.
    platform::SetTimeSource(previousClock);
    AppFixture::TearDown();
  }

  // The slot's picture drawn at the screen's top left, read back with rows from the top.
  std::vector<uint8_t> Capture(PreviewCache& cache, PreviewCacheEntry* entry) {
    cache.Request(entry);
    cache.Render();
    // Each capture has to cause exactly one render; a count of 0 would mean the second picture is
    // just the first one again.
    EXPECT_EQ(cache.GetLastRenderCount(), 1);
    EXPECT_NE(entry->slot, nullptr);
    std::vector<uint8_t> rgb(size_t(kTurnW) * kTurnH * 3);
    // Without a slot the zeroed buffer is returned, so the caller's pixel checks fail instead of a
    // null pointer being followed.
    if (entry->slot == nullptr) return rgb;
    auto* mask = new VisScreenMask_cl();
    mask->SetTextureObject(entry->slot->GetTarget());
    // Centres the picture: (160 - 128) / 2 leaves a margin of 16 pixels on each side.
    mask->SetPos(16.0f, 16.0f);
    mask->SetTargetSize(128.0f, 128.0f);
    Vision::RenderScreenMasks();
    // Read before UpdateScreen, because a back buffer's contents are not guaranteed once it has
    // been presented.
    EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, kTurnW, kTurnH, rgb.data()));
    Vision::Video.UpdateScreen();
    mask->Unload();
    std::vector<uint8_t> top(rgb.size());
    // Rows come back bottom first, 160 x 3 = 480 bytes each, so row 0 of the result is row 159 of
    // the read-back.
    for (int y = 0; y < kTurnH; ++y)
      std::copy(&rgb[size_t(kTurnH - 1 - y) * kTurnW * 3], &rgb[size_t(kTurnH - y) * kTurnW * 3],
                &top[size_t(y) * kTurnW * 3]);
    return top;
  }

  VulpineWrapper* wrapper = nullptr;
  platform::ManualTimeSource clock{1000000000};
  platform::TimeSource* previousClock = nullptr;
};

TEST_F(PreviewTurnWindow, TheBoxTurnsBetweenTwoPicturesHalfASecondApart) {
  Prototype* boxPrototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/box.z4p"));
  ASSERT_NE(boxPrototype, nullptr);
  PreviewCache cache;
  PreviewCacheEntry* entry = cache.Acquire(boxPrototype);
  ASSERT_NE(entry, nullptr);
  const std::vector<uint8_t> first = Capture(cache, entry);
  clock.AdvanceSeconds(0.5);
  const std::vector<uint8_t> second = Capture(cache, entry);
  cache.Release(entry);

  // Whatever the references: each picture shows the brown box, and the two differ.
  for (const std::vector<uint8_t>* picture : {&first, &second}) {
    int brown = 0;
    for (size_t i = 0; i + 2 < picture->size(); i += 3) {
      const uint8_t* p = &(*picture)[i];
      // Brown means red more than 10 above green, green above blue and red above 40: (90, 60, 30)
      // counts, (70, 65, 40) does not.
      brown += p[0] > p[1] + 10 && p[1] > p[2] && p[0] > 40 ? 1 : 0;
    }
    EXPECT_GT(brown, 200) << "the box in the picture";
  }
  int changed = 0;
  // Counts bytes, not pixels, so one changed pixel can add up to 3.
  for (size_t i = 0; i < first.size(); ++i) changed += first[i] != second[i] ? 1 : 0;
  EXPECT_GT(changed, 100) << "the model turned";
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  // The pictures are written before the comparison, so they are there to look at when it fails; an
  // empty variable counts as unset.
  if (out != nullptr && *out != '\0') {
    VisPNGWriter::WriteFile((std::string(out) + ".0.png").c_str(), first.data(), kTurnW, kTurnH, 3);
    VisPNGWriter::WriteFile((std::string(out) + ".1.png").c_str(), second.data(), kTurnW, kTurnH, 3);
  }
  ExpectMatchesReference(first, kTurnW, kTurnH, SourcePath("tests/editor/data/preview_turn_0.png"));
  ExpectMatchesReference(second, kTurnW, kTurnH, SourcePath("tests/editor/data/preview_turn_1.png"));
}

}  // namespace
