/*
 * Exercises the post processors and the bloom effect end to end, judging them by what reaches the
 * console, by the state of the screen masks and by the engine's drawing statistics. The processor
 * tests go through the shared manager, mostly by console command, while the bloom tests build
 * Bloom objects directly. Console variables, feature flags, the manager and the statistics outlive
 * a single check, so tests set what they need first, compare counters as differences, and put
 * several of the values back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gfxfeatureflags.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/viscore.h"
#include "engine/render/viscompiledeffect.h"
#include "baselib/commands/commandmanager.h"
#include "engine/render/visscreenmask.h"
#include "gfx/bloom.h"
#include "gfx/postprocessormanager.h"
#include "gfx/postprocessors.h"
#include "gfx/vpostprocessor.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// Starts the graphics before fetching the manager, and keeps the pointer for the test bodies.
class PostProcessorTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check
    // StartGfx would run on a fixture that is not ready.
    if (HasFatalFailure()) return;
    StartGfx();
    manager = PostProcessorManager::GetInstance();
  }
  // Empties the console first, so that expectations after a call see the output of this one
  // command and nothing older.
  bool Run(const std::string& line) {
    console.printed.clear();
    return CommandManager::GetInstance()->Execute(line.c_str());
  }
  PostProcessorManager* manager = nullptr;
};

TEST_F(PostProcessorTest, ListShowsTheActiveProcessor) {
  Run("postprocessor list");
  const std::vector<std::string> idle = {"postprocessor: available processors", " - MotionBlur", " - Nightvision",
                                         " - PerceptionCore"};
  // Comparing whole vectors fixes the order and rules out extra lines. The marker is '-' for an
  // idle processor and '+' for the active one.
  EXPECT_EQ(console.printed, idle);
  ASSERT_TRUE(manager->ActivateProcessor(BLString("Nightvision")));
  Run("postprocessor list");
  const std::vector<std::string> active = {"postprocessor: available processors", " - MotionBlur", " + Nightvision",
                                           " - PerceptionCore"};
  EXPECT_EQ(console.printed, active);
}

TEST_F(PostProcessorTest, CommandsAndTheirMistakes) {
  // The rows form one session: each starts in the state the row before it left, so they can't be
  // reordered freely. "postprocessor activate Nightvision" appears twice because the second run
  // must meet an already active processor, and the listing " - colorgreen = 255" relies on the
  // preceding row having set it. "postprocessor set colorgreen" is repeated only to check a second
  // line of the same output.
  struct {
    const char* line;
    const char* printed;  // a line that must be among the printed ones
    bool active;          // the night vision active afterwards
  } cases[] = {
      {"postprocessor", "usage: postprocessor [command] [arg1] [arg2] ...", false},
      {"postprocessor set", "?postprocessor: no active processor", false},
      {"postprocessor set colorgreen 255", "?postprocessor: no active processor", false},
      {"postprocessor activate", "postprocessor: bad argument count", false},
      {"postprocessor activate NoSuch", "?PostProcessorManager::ActivateProcessor(): unknown processor 'NoSuch'", false},
      {"postprocessor activate Nightvision", "postprocessor: activating processor 'Nightvision'", true},
      {"postprocessor activate Nightvision",
       "!PostProcessorManager::ActivateProcessor(): processor 'Nightvision' already active", true},
      {"postprocessor set colorgreen", "?postprocessor: bad argument count", true},
      {"postprocessor set colorgreen", " type 'postprocessor help' for more help", true},
      {"postprocessor set nosuch 1", "?postprocessor: unknown variable 'nosuch'", true},
      {"postprocessor set colorgreen 255",
       "postprocessor: setting variable 'colorgreen' of processor 'Nightvision' to '255'", true},
      {"postprocessor set", " - colorgreen = 255", true},
      {"postprocessor wobble", "?postprocessor: unknown command 'wobble'", true},
      {"postprocessor help", "   list            = lists available processors", true},
      {"postprocessor deactivate", "postprocessor: deactivating active processor", false},
      {"postprocessor deactivate", "!PostProcessorManager::DeactivateProcessor(): no active processor", false},
  };
  for (const auto& c : cases) {
    Run(c.line);
    EXPECT_TRUE(console.Printed(c.printed)) << c.line << "\n" << console.All();
    EXPECT_EQ(manager->IsProcessorActive(), c.active) << c.line;
  }
}

TEST_F(PostProcessorTest, NightVisionTintsItsMasksAndHidesThemAgain) {
  ASSERT_TRUE(manager->ActivateProcessor(BLString("Nightvision")));
  // The masks are inspected only after an update, here and again after the colour changes below.
  manager->Update();
  auto* night = static_cast<VPPNightvision*>(manager->GetActiveProcessor());
  ASSERT_NE(night, nullptr);
  std::vector<VisScreenMask_cl*> masks;
  VisScreenMask_cl::GetMasksInDrawOrder(masks);
  int visibleGreen = 0;
  // Picks the masks by colour, since the list can hold others: visible, green 160 and red 0.
  for (VisScreenMask_cl* m : masks)
    if (m->IsVisible() && m->GetColor().g == 160 && m->GetColor().r == 0) ++visibleGreen;
  EXPECT_EQ(visibleGreen, 3) << "two bright masks and the interlace lines, in the configured green";
  // Changes the variable while the processor stays active; one more update must be enough to
  // recolour the same three masks.
  Run("postprocessor set colorgreen 255");
  manager->Update();
  masks.clear();
  VisScreenMask_cl::GetMasksInDrawOrder(masks);
  int visible = 0;
  for (VisScreenMask_cl* m : masks)
    if (m->IsVisible() && m->GetColor().g == 255 && m->GetColor().r == 0) ++visible;
  EXPECT_EQ(visible, 3);
  manager->DeactivateProcessor();
  masks.clear();
  VisScreenMask_cl::GetMasksInDrawOrder(masks);
  // Checks the whole list and not just the green ones, so nothing else may show a mask at this
  // point.
  for (VisScreenMask_cl* m : masks) EXPECT_FALSE(m->IsVisible());
}

// A processor of the test's own, reading a configuration fixture.
class TestProcessor : public VPostProcessor {
 public:
  explicit TestProcessor(const BLWString& file) : VPostProcessor("Test", file.Text()) {}
  // These defaults show through wherever the configuration supplies nothing: a rejected file
  // leaves alpha at "1.0" and texture1 at "none".
  void InitVariables() override {
    SetVariable("alpha", "1.0");
    SetVariable("texture1", "none");
  }
};

TEST_F(PostProcessorTest, ConfigurationsOfAnotherVersionOrWithUnknownVariables) {
  // A wrong version or a missing tag discards the file's values, whereas an unknown variable is
  // only logged: unknownvar.xml still delivers alpha 0.5 and x.dds.
  struct {
    const char* fixture;
    const char* alpha;
    const char* texture;
    const char* logged;
  } cases[] = {
      {"version2.xml", "1.0", "none", "has invalid version '2' should be '1'"},
      {"unknownvar.xml", "0.5", "x.dds", "unrecognized variable 'nosuchvariable'"},
      {"noeffect.xml", "1.0", "none", "missing 'postprocessor' tag"},
  };
  for (const auto& c : cases) {
    console.printed.clear();
    TestProcessor p(BLString(Fixture(c.fixture).c_str()).ToWide());
    p.Initialize();
    EXPECT_EQ(std::string(p.GetVariable("alpha").Text()), c.alpha) << c.fixture;
    EXPECT_EQ(std::string(p.GetVariable("texture1").Text()), c.texture) << c.fixture;
    EXPECT_TRUE(console.Mentions(c.logged)) << c.fixture << "\n" << console.All();
    EXPECT_EQ(p.GetVariableCount(), 2) << "no variable is added by a file";
  }
  TestProcessor missing(BLWString(u"save:none.xml"));
  missing.Initialize();
  EXPECT_TRUE(console.Printed(" * Skipping config file"));
}

TEST_F(PostProcessorTest, LightStepsOutOfRangeAreClamped) {
  // Looks the processor up without activating it. The console's set command needs an active
  // processor, so the variable is set directly, and the message is expected once activation has
  // run.
  auto* night = static_cast<VPPNightvision*>(manager->FindProcessor(BLString("Nightvision")));
  ASSERT_NE(night, nullptr);
  night->SetVariable("lightsteps", "5000");
  ASSERT_TRUE(manager->ActivateProcessor(BLString("Nightvision")));
  EXPECT_TRUE(console.Mentions("lightsteps 5000 is not 0 to"));
  manager->DeactivateProcessor();
}

// --- bloom ---

class BloomTest : public GfxFixture {
 protected:
  // Bloom needs both the detail level and the feature flag, and both must be in place before a
  // test constructs its Bloom.
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
    cvar::z4_detaillevel().SetInt(2);
    GfxFeatureFlags::Set("Bloom", true);
  }
  void TearDown() override {
    // The flag is set globally, so it is taken away again before later tests run.
    GfxFeatureFlags::Remove("Bloom");
    GfxFixture::TearDown();
  }
};

TEST_F(BloomTest, SizesFollowTheScreen) {
  // Texture sizes are the screen sizes rounded up to a power of two, blur sizes half of that but
  // at least 1. For 320 x 240 that gives 512 x 256, a half size of 160 x 120 and a blur of 256 x
  // 128. A 1 x 1 screen halves to 0 in integers, yet its blur stays 1 x 1.
  struct {
    int w, h;
    int tw, th, w2, h2, bw, bh;
  } cases[] = {
      {800, 600, 1024, 1024, 400, 300, 512, 512},
      {1024, 768, 1024, 1024, 512, 384, 512, 512},
      {320, 240, 512, 256, 160, 120, 256, 128},
      {1, 1, 1, 1, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    cvar::r_xres().SetInt(c.w);
    cvar::r_yres().SetInt(c.h);
    // Built anew for each row, after the resolution is set, because the sizes are read with no
    // other call in between.
    Bloom bloom;
    EXPECT_EQ(bloom.GetTextureWidth(), c.tw) << c.w;
    EXPECT_EQ(bloom.GetTextureHeight(), c.th) << c.h;
    EXPECT_EQ(bloom.GetHalfWidth(), c.w2) << c.w;
    EXPECT_EQ(bloom.GetHalfHeight(), c.h2) << c.h;
    EXPECT_EQ(bloom.GetBlurWidth(), c.bw) << c.w;
    EXPECT_EQ(bloom.GetBlurHeight(), c.bh) << c.h;
  }
  // Restores the resolution, on which the expected blur step in the next test depends.
  cvar::r_xres().SetInt(800);
  cvar::r_yres().SetInt(600);
}

TEST_F(BloomTest, SettingsAreClampedAndTheEffectsGetTheirTexts) {
  Bloom bloom;
  bloom.ApplyParameters();
  EXPECT_TRUE(bloom.IsEnabled());
  VisScreenMask_cl* hblur = bloom.GetMask(Bloom::MASK_HBLUR);
  ASSERT_NE(hblur, nullptr);
  ASSERT_NE(hblur->GetEffect(), nullptr);
  // The blur width is 512 at 800 pixels across, and 1.7 / 512 = 0.00332031 prints as 0.003320 with
  // six decimals. The text is compared exactly, so a change of format fails too.
  EXPECT_STREQ(hblur->GetEffect()->GetParameterText(), "BlurStep=0.003320,0,0,0;") << "1.7 / 512";
  ASSERT_NE(bloom.GetMask(Bloom::MASK_GLOW)->GetEffect(), nullptr);
  EXPECT_STREQ(bloom.GetMask(Bloom::MASK_GLOW)->GetEffect()->GetParameterText(),
               "GlowParams=0.280000,16.000000,5.000000,0.0;");
  // Passes are held to 1 to 8. The setters below are each pushed past one end of their range.
  bloom.SetPasses(0);
  EXPECT_EQ(bloom.GetPasses(), 1);
  bloom.SetPasses(12);
  EXPECT_EQ(bloom.GetPasses(), 8);
  bloom.SetBias(3);
  EXPECT_FLOAT_EQ(bloom.GetBias(), 1);
  bloom.SetExponent(-1);
  EXPECT_FLOAT_EQ(bloom.GetExponent(), 0);
  bloom.SetScale(100);
  EXPECT_FLOAT_EQ(bloom.GetScale(), 16);
  bloom.SetOffset(9);
  EXPECT_FLOAT_EQ(bloom.GetOffset(), 4);
  // An empty bitmask keeps the masks out of the ordinary mask drawing, so they appear only when
  // Render draws them.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bloom.GetMask(i)->GetVisibleBitmask(), 0u) << "drawn by the bloom only";
}

TEST_F(BloomTest, LowDetailOrNoFeatureLeavesItOff) {
  cvar::z4_detaillevel().SetInt(1);
  Bloom low;
  EXPECT_FALSE(low.IsEnabled());
  // Enabling by hand can't override the detail level. The pass count reads 0 here, below the
  // minimum of 1 that SetPasses enforces on an enabled bloom.
  low.SetEnabled(true);
  EXPECT_FALSE(low.IsEnabled());
  EXPECT_EQ(low.GetPasses(), 0);
  low.Render();  // nothing to do
  // Back to a sufficient detail level, so that the missing feature alone must keep the bloom off.
  cvar::z4_detaillevel().SetInt(2);
  GfxFeatureFlags::Set("Bloom", false);
  Bloom off;
  EXPECT_FALSE(off.IsEnabled());
}

TEST_F(BloomTest, RenderCopiesGlowsBlursAndComposes) {
  Bloom bloom;
  bloom.ApplyParameters();
  bloom.SetPasses(2);
  VisRenderContext_cl::GetMainRenderContext()->Activate();
  Vision::RenderLoopHelper.ClearScreen();
  VisCore& core = VisCore::Get();
  // The copy counter is cumulative, hence the difference below; the mask order is simply cleared.
  const int copies = core.m_Stats.copies;
  core.m_Stats.maskOrder.clear();
  bloom.Render();
  EXPECT_EQ(core.m_Stats.copies - copies, 1 + 1 + 1 + 2 * 2) << "screen, glow, blur, two per pass";
  // The same two blur masks are drawn again for each pass, so two passes give the pair twice,
  // between the glow and the final screen and composite masks.
  const std::vector<const void*> order = {bloom.GetMask(Bloom::MASK_GLOW),  bloom.GetMask(Bloom::MASK_HBLUR),
                                          bloom.GetMask(Bloom::MASK_VBLUR), bloom.GetMask(Bloom::MASK_HBLUR),
                                          bloom.GetMask(Bloom::MASK_VBLUR), bloom.GetMask(Bloom::MASK_SCREEN),
                                          bloom.GetMask(Bloom::MASK_COMPOSITE)};
  EXPECT_EQ(core.m_Stats.maskOrder, order);
  // Glow only drops the screen copy and the screen mask: 7 copies become 6, and the masks drawn
  // are 1 glow, 4 blur and 1 composite.
  cvar::fx_glowonly().SetBool(true);
  core.m_Stats.maskOrder.clear();
  const int before = core.m_Stats.copies;
  bloom.Render();
  EXPECT_EQ(core.m_Stats.copies - before, 6) << "no screen copy";
  EXPECT_EQ(core.m_Stats.maskOrder.back(), bloom.GetMask(Bloom::MASK_COMPOSITE));
  EXPECT_EQ(core.m_Stats.maskOrder.size(), 6u);
  cvar::fx_glowonly().SetBool(false);
}

TEST_F(BloomTest, TheSaveBlockReadsBackClamped) {
  Bloom bloom;
  bloom.SetPasses(3);
  bloom.SetBias(0.5f);
  MemoryArchive a;
  bloom.Write(a);
  Bloom other;
  ASSERT_TRUE(other.Read(a));
  EXPECT_EQ(other.GetPasses(), 3);
  EXPECT_FLOAT_EQ(other.GetBias(), 0.5f);
  MemoryArchive wild;
  // The cast selects a single byte; a plain 1 would be written as an int and shift everything
  // after it.
  wild.Write(static_cast<unsigned char>(1));
  wild.Write(99);
  // The first float lands in the bias, where -7 becomes -1. Out-of-range values don't make Read
  // fail: it returns true and clamps, turning 99 passes into 8.
  for (float f : {-7.0f, 99.0f, 99.0f, 99.0f}) wild.Write(f);
  ASSERT_TRUE(other.Read(wild));
  EXPECT_EQ(other.GetPasses(), 8);
  EXPECT_FLOAT_EQ(other.GetBias(), -1);
  EXPECT_FLOAT_EQ(other.GetOffset(), 4);
  // Ends after the leading byte, so Read must report failure and leave the 8 passes from the
  // previous block untouched.
  MemoryArchive cut;
  cut.Write(static_cast<unsigned char>(1));
  EXPECT_FALSE(other.Read(cut));
  EXPECT_TRUE(console.Mentions("damaged bloom block"));
  EXPECT_EQ(other.GetPasses(), 8);
}

}  // namespace
