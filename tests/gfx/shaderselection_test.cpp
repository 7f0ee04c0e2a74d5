/*
 * Checks how an effect number and a 32-bit key become a compiled shader effect. The key's bits are
 * first tested as plain parameter text, without an engine; the fixture then starts the graphics,
 * and the tests ask the selection for effects and watch the engine's creation counter to tell a
 * cached answer from a new compilation. A failed request returns a fallback effect and prints a
 * warning, so the captured console output matters as much as the returned pointer. The later tests
 * cover emptying the caches, the highlight clock and the console commands for shader libraries.
 */
#include "gfx/shaderselection.h"

#include <gtest/gtest.h>

#include <string>

#include "baselib/commands/commandmanager.h"
#include "engine/core/vision.h"
#include "engine/render/viscompiledeffect.h"
#include "gfx/gfxservices.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// The low five bits count steps of 0.05 for darken: 5 gives 0.25 and 0x1f, or 31, gives 1.55. Bit
// 28 culls back faces, bit 29 front faces, bit 30 adds the double-sided switch, and bits 25 to 27
// choose a texture. Where bits compete, the cases fix which one wins.
TEST(ShaderSelectionKeys, LitKeysGiveTheirParameterTexts) {
  struct {
    uint32_t key;
    const char* text;
  } cases[] = {
      {0x10000000u, "ambient=0.0;darken=0.00;cullmode=back;"},
      {0x10000005u, "ambient=0.0;darken=0.25;cullmode=back;"},
      {0x0000001fu, "ambient=0.0;darken=1.55;cullmode=none;"},
      {0x01000000u, "ambient=1.0;darken=0.00;cullmode=none;"},
      {0x80000000u, "ambient=0.5;darken=0.00;cullmode=none;"},
      {0x81000000u, "ambient=1.0;darken=0.00;cullmode=none;"},  // bit 24 before bit 31
      {0x40000000u, "ambient=0.0;/doublesided;darken=0.00;cullmode=none;"},
      {0x30000000u, "ambient=0.0;darken=0.00;cullmode=front;"},  // bit 29 before bit 28
      {0x0e000000u, "ambient=0.0;darken=0.00;cullmode=none;filename=\"Textures\\fullburned01.dds\";"},
      {0x04000000u, "ambient=0.0;darken=0.00;cullmode=none;filename=\"Textures\\fullburned02.dds\";"},
      {0x02000000u, "ambient=0.0;darken=0.00;cullmode=none;filename=\"Textures\\fullburned03.dds\";"},
      {0x007fffe0u, "ambient=0.0;darken=0.00;cullmode=none;"},  // bits 5 to 22 give nothing
  };
  // The key is printed in hex on a failure, to be found in the table above.
  for (const auto& c : cases) EXPECT_STREQ(ShaderSelection::LitParameters(c.key).Text(), c.text) << std::hex << c.key;
}

class ShaderSelectionTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    if (HasFatalFailure()) return;
    StartGfx();
    // Stops here if the library is missing, since the tests would then receive fallbacks.
    ASSERT_NE(Vision::Shaders.GetShaderFXLib("base:Shaders/kv4.fxlib"), nullptr);
    selection = ShaderSelection::GetInstance();
  }
  ShaderSelection* selection = nullptr;
};

TEST_F(ShaderSelectionTest, TheFallbackAndItsTwinAreBuiltAtConstruction) {
  // Taken after the graphics have started, so whatever was compiled by then is already counted.
  const long created = Vision::Shaders.GetCreatedEffectCount();
  VisCompiledEffect_cl* fallback = selection->GetEffect(3, 0x10000000u);
  ASSERT_NE(fallback, nullptr);
  EXPECT_STREQ(fallback->GetEffectName(), "Light_NoRecv");
  // The fallback's key with bit 23 added, the bit that asks for the highlighted twin.
  VisCompiledEffect_cl* twin = selection->GetEffect(3, 0x10800000u);
  ASSERT_NE(twin, nullptr);
  EXPECT_STREQ(twin->GetParameterText(), "ambient=0.0;darken=0.00;cullmode=back;/highlight;");
  EXPECT_EQ(Vision::Shaders.GetCreatedEffectCount(), created) << "no new compilation";
}

TEST_F(ShaderSelectionTest, LitEffectsComeWithTheirHighlightedTwin) {
  const long created = Vision::Shaders.GetCreatedEffectCount();
  VisCompiledEffect_cl* e = selection->GetEffect(1, 0x10000005u);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->GetEffectName(), "Light_Default");
  EXPECT_STREQ(e->GetParameterText(), "ambient=0.0;darken=0.25;cullmode=back;");
  // One request compiles two effects, the plain one and its twin, and both go into the cache of
  // effect 1. Asking for the twin below therefore leaves the counter alone.
  EXPECT_EQ(Vision::Shaders.GetCreatedEffectCount(), created + 2);
  EXPECT_EQ(selection->GetCacheCount(1), 2);
  VisCompiledEffect_cl* twin = selection->GetEffect(1, 0x10800005u);
  ASSERT_NE(twin, nullptr);
  EXPECT_TRUE(twin->HasSwitch("highlight"));
  EXPECT_EQ(Vision::Shaders.GetCreatedEffectCount(), created + 2);
  EXPECT_EQ(selection->GetEffect(1, 0x10000005u), e) << "cached";
  // Bits 5 to 22 make another entry with the same text.
  VisCompiledEffect_cl* other = selection->GetEffect(1, 0x10000025u);
  ASSERT_NE(other, nullptr);
  // The cache goes by the whole key, not by the text it leads to: 0x25 differs from 0x05 in bit 5,
  // so a second effect is made with equal parameters.
  EXPECT_NE(other, e);
  EXPECT_STREQ(other->GetParameterText(), e->GetParameterText());
}

TEST_F(ShaderSelectionTest, PlainAndFlaggedEffectsAreSeparateEntries) {
  // Effect 58 doesn't get the ambient, darken and cullmode text of the lit effects. Its text holds
  // just the switches asked for, and is empty for key 0.
  VisCompiledEffect_cl* plain = selection->GetEffect(58, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_STREQ(plain->GetEffectName(), "Selection");
  EXPECT_STREQ(plain->GetParameterText(), "");
  VisCompiledEffect_cl* sided = selection->GetEffect(58, 0x40000000u);
  ASSERT_NE(sided, nullptr);
  EXPECT_NE(sided, plain);
  EXPECT_STREQ(sided->GetParameterText(), "/doublesided;");
  VisCompiledEffect_cl* lit = selection->GetEffect(58, 0x00800000u);
  ASSERT_NE(lit, nullptr);
  EXPECT_STREQ(lit->GetParameterText(), "/highlight;");
  // Three requests, three entries: unlike a lit effect, this one brings no twin along.
  EXPECT_EQ(selection->GetCacheCount(58), 3);
}

TEST_F(ShaderSelectionTest, EveryNamedEffectIsInTheLibrary) {
  for (int i = 1; i < ShaderSelection::kEffectCount; ++i) {
    // Numbers up to 18 are asked for with a lit key, the rest with 0. A missing effect would still
    // return the fallback and not null, so the console check below is what exposes it.
    EXPECT_NE(selection->GetEffect(i, i <= 18 ? 0x10000000u : 0u), nullptr) << i;
    EXPECT_FALSE(console.Mentions("Shader selection error")) << selection->GetEffectName(i).Text();
  }
  // These are created by name, without going through a number and the selection's caches.
  for (const char* extra : {"HeatHaze", "WaterDistort", "Glow", "Blur", "DepthFillSolid", "DepthFillTransp",
                            "PreviewModel"})
    EXPECT_NE(Vision::Shaders.CreateEffect(extra, nullptr, 1, nullptr), nullptr) << extra;
}

TEST_F(ShaderSelectionTest, FailuresWarnAndFallBack) {
  VisCompiledEffect_cl* fallback = selection->GetEffect(3, 0x10000000u);
  ASSERT_NE(fallback, nullptr);
  // Numbers the library does not have give the fallback with a warning.
  for (int number : {0, 70, -1}) {
    // Cleared for each number, so that the warning found belongs to this request.
    console.printed.clear();
    EXPECT_EQ(selection->GetEffect(number, 0), fallback) << number;
    EXPECT_TRUE(console.Printed(
        BLString::Printf("?WARNING: Shader selection error: shader %d, paramkey 0x00000000", number).Text()))
        << number;
  }
  // Without the library no effect can be made: the fallback stands in, every time.
  CommandManager::GetInstance()->Execute("unload_shaders");
  console.printed.clear();
  // Effect 2 has not been requested in this test before, so no cached copy can answer. The
  // fallback was built earlier and outlives the unloading of the library.
  EXPECT_EQ(selection->GetEffect(2, 0x10000000u), fallback);
  EXPECT_EQ(selection->GetEffect(2, 0x10000000u), fallback);
  int warnings = 0;
  for (const std::string& line : console.printed)
    if (line == "?WARNING: Shader selection error: shader 2, paramkey 0x10000000") ++warnings;
  // The second request warns again: a failure is neither remembered nor silenced.
  EXPECT_EQ(warnings, 2);
}

TEST_F(ShaderSelectionTest, FreeAllEmptiesEveryCache) {
  // The hook stays installed until the fixture stops the engine, which frees all once more.
  static int reassigned;
  // The counter is static so that the lambda can use it without a capture and the hook can still
  // write to it after the test body has ended. It keeps its value if the test is repeated in one
  // process, hence the reset.
  reassigned = 0;
  GetGfxServices().reassignPreviewEffects = [] { ++reassigned; };
  ASSERT_NE(selection->GetEffect(1, 0x10000000u), nullptr);
  selection->FreeAll();
  EXPECT_EQ(reassigned, 1);
  console.printed.clear();
  CommandManager::GetInstance()->Execute("printshadercounters");
  // One line for each effect, including those whose cache is empty.
  EXPECT_EQ(console.printed.size(), 69u);
  EXPECT_TRUE(console.Printed("Shader Light_Default : 0"));
  EXPECT_TRUE(console.Printed("Shader VoiceGrid : 0"));
  const long created = Vision::Shaders.GetCreatedEffectCount();
  ASSERT_NE(selection->GetEffect(1, 0x10000000u), nullptr);
  // Two again, the effect and its twin, which shows that both had left the cache.
  EXPECT_EQ(Vision::Shaders.GetCreatedEffectCount(), created + 2) << "compiled again";
}

TEST_F(ShaderSelectionTest, HighlightedKeysStampTheHighlightClock) {
  // A negative time serves as a mark that the timer's value would overwrite.
  SetHighlightClock(-1.0f);
  selection->GetEffect(1, 0x10000000u);
  // This request also builds the highlighted twin, yet leaves the clock alone; the bit in the
  // requested key is what sets it.
  EXPECT_FLOAT_EQ(GetHighlightClock(), -1.0f);
  selection->GetEffect(1, 0x10800000u);
  EXPECT_FLOAT_EQ(GetHighlightClock(), static_cast<float>(Vision::Timer.GetTime()));
}

TEST_F(ShaderSelectionTest, LibraryCommandsReportWhatTheEngineSays) {
  CommandManager* commands = CommandManager::GetInstance();
  console.printed.clear();
  commands->Execute("shader_info base:Shaders/kv4.fxlib");
  EXPECT_TRUE(console.Printed("Shader Library: base:Shaders/kv4.fxlib"));
  EXPECT_TRUE(console.Printed("Number of effects: 99"));
  EXPECT_TRUE(console.Printed("- Light_Default"));
  EXPECT_TRUE(console.Printed("  - VObject"));
  EXPECT_TRUE(console.Printed("loaded: yes"));
  console.printed.clear();
  commands->Execute("shader_info base:Shaders/none.fxlib");
  // Asking about an unknown library prints nothing at all, while trying to load one reports a
  // failure.
  EXPECT_TRUE(console.printed.empty()) << console.All();
  commands->Execute("load_shaders base:Shaders/none.fxlib");
  EXPECT_TRUE(console.Printed("?reload of shaders failed"));
  // The failure just printed would otherwise trip the check for "failed" below.
  console.printed.clear();
  // The path is in quotes here and bare above; the command has to accept both forms.
  commands->Execute("reload_shaders \"base:Shaders/kv4.fxlib\"");
  EXPECT_FALSE(console.Mentions("failed")) << console.All();
  EXPECT_NE(Vision::Shaders.GetShaderFXLib("base:Shaders/kv4.fxlib"), nullptr);
}

}  // namespace
