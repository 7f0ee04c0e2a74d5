// The effect library format, compiled effects with their parameter texts, and the shader
// callbacks per frame, per scene and per primitive.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/viscompiledeffect.h"
#include "engine/render/visshaderfxlib.h"
#include "enginetestenv.h"

namespace {

// The tests below depend on these details: lit is program 0, stage 2 of Lit takes its texture from
// the parameter filename, and user values 1, 2 and 3 of Lit come from fadetime, time and the
// highlight switch. User value 0 is left for the Counter callback to write.
const char* const kLibrary = R"(kv4fxlib 1
# two programs, three effects
program lit lit.vert lit.frag
program plain plain.vert plain.frag
effect Lit
  fallback Plain
  pass
    program lit
    blend none
    cull back
    stage 0 base
    stage 1 shadowmap
    stage 2 param filename
    perframe Counter
    switchuser highlight 3 1
    paramuser time 2
    paramuser fadetime 1
end
effect Plain
  pass
    program plain
    blend additive
    depthwrite off
    alphatest 0.25
    depthbias -1 -8
    specular 0.6 32
    stage 0 texture "some file.dds"
end
effect "Two Passes"
  pass
    program plain
  pass
    program lit
    perprimitive TwoMore
end
)";

TEST(EffectLibraryTest, ReadsProgramsEffectsPassesAndStages) {
  VShaderFXLib lib("base:Shaders/test.fxlib");
  ASSERT_TRUE(lib.LoadFromText(kLibrary));
  EXPECT_EQ(lib.GetErrorCount(), 0);
  EXPECT_TRUE(lib.IsLoaded());
  EXPECT_EQ(lib.GetProgramCount(), 2);
  // File names are taken relative to the library's own name: base:Shaders/test.fxlib with lit.vert
  // gives base:Shaders/lit.vert.
  EXPECT_EQ(lib.GetProgram(0).vertexFile, "base:Shaders/lit.vert");
  ASSERT_EQ(lib.GetEffectCount(), 3);
  const VShaderEffect* lit = lib.FindEffect("LIT");  // names without regard to case
  ASSERT_NE(lit, nullptr);
  ASSERT_EQ(lit->GetFallbackCount(), 1);
  EXPECT_STREQ(lit->GetFallback(0)->GetFallbackName(), "Plain");
  ASSERT_EQ(lit->GetPassCount(), 1);
  const Shader_t& p = lit->GetPass(0).pass;
  EXPECT_EQ(p.m_iProgram, 0);
  EXPECT_EQ(p.m_iCull, VIS_CULL_BACK);
  EXPECT_EQ(p.m_iStageCount, 3);
  EXPECT_EQ(p.m_Stages[1].m_iTextureKind, VIS_STAGE_SHADOWMAP);
  EXPECT_EQ(p.m_sPerFrame, "Counter");
  // A param stage counts among the three stages, but the library can only record which parameter
  // will name its texture. The texture itself arrives when an effect is created with that
  // parameter.
  ASSERT_EQ(lit->GetPass(0).paramTextures.size(), 1u);
  EXPECT_EQ(lit->GetPass(0).paramTextures[0].second, "filename");
  const Shader_t& plain = lib.FindEffect("Plain")->GetPass(0).pass;
  EXPECT_FALSE(plain.m_bDepthWrite);
  EXPECT_FLOAT_EQ(plain.m_fAlphaRef, 0.25f);
  EXPECT_FLOAT_EQ(plain.m_fDepthBiasFactor, -1.0f);
  EXPECT_FLOAT_EQ(plain.m_fDepthBiasUnits, -8.0f);
  EXPECT_FLOAT_EQ(lit->GetPass(0).pass.m_fDepthBiasUnits, 0.0f) << "no bias unless asked";
  EXPECT_FLOAT_EQ(plain.m_Specular[0], 0.6f);
  EXPECT_FLOAT_EQ(plain.m_Specular[1], 32.0f);
  EXPECT_FLOAT_EQ(lit->GetPass(0).pass.m_Specular[0], 0.0f) << "no highlight unless asked";
  EXPECT_EQ(lib.FindEffect("Two Passes")->GetPassCount(), 2);
}

TEST(EffectLibraryTest, BadStatementsAreReportedAndSkipped) {
  // Loading fails only for an absent or unsupported header. Any later bad statement adds to the
  // error count and reading goes on, so an effect with faulty lines still counts as an effect.
  // Nine passes give one error, so eight are accepted. The specular case has eight statements and
  // seven errors, because the last one, 4 and 256, lies exactly on the upper bounds. The body of a
  // repeated effect is passed over without errors of its own.
  struct {
    const char* text;
    bool loads;
    int errors;
    int effects;
  } cases[] = {
      {"", false, 1, 0},
      {"effect A\nend\n", false, 1, 0},  // no header
      {"kv4fxlib 2\n", false, 1, 0},     // a newer format
      {"kv4fxlib 1\nprogram p ../x.vert y.frag\n", true, 1, 0},
      {"kv4fxlib 1\nprogram p /etc/x.vert y.frag\n", true, 1, 0},
      {"kv4fxlib 1\nprogram p c:x.vert y.frag\n", true, 1, 0},
      {"kv4fxlib 1\neffect A\n  pass\n    blend sideways\n    cull inward\n    alphatest 2\nend\n", true, 3, 1},
      {"kv4fxlib 1\neffect A\n  stage 0 base\nend\n", true, 1, 1},                       // before the first pass
      {"kv4fxlib 1\neffect A\neffect B\nend\n", true, 1, 2},                             // A has no end
      {"kv4fxlib 1\neffect A\nend\neffect a\n  pass\n  blend none\nend\n", true, 1, 1},  // twice: body skipped
      {"kv4fxlib 1\nend\nwobble\n", true, 2, 0},
      {"kv4fxlib 1\neffect A\n  pass\n    program missing\nend\n", true, 1, 1},
      {"kv4fxlib 1\neffect A\n  pass\n    paramuser time 4\n    paramuser time\nend\n", true, 2, 1},
      {"kv4fxlib 1\neffect A\n  pass\n  pass\n  pass\n  pass\n  pass\n  pass\n  pass\n  pass\n  pass\nend\n", true, 1,
       1},
      // A bias needs its two numbers, each within bounds.
      {"kv4fxlib 1\neffect A\n  pass\n    depthbias -1\n    depthbias a b\n    depthbias 0 inf\n"
       "    depthbias 65 0\nend\n",
       true, 4, 1},
      // A highlight needs a strength of 0..4 and an exponent of 1..256.
      {"kv4fxlib 1\neffect A\n  pass\n    specular 1\n    specular x 8\n    specular -1 8\n    specular 5 8\n"
       "    specular 1 0.5\n    specular 1 300\n    specular nan 8\n    specular 4 256\nend\n",
       true, 7, 1},
  };
  // Each case gets a new library, so that errors and effects do not add up across cases.
  for (const auto& c : cases) {
    VShaderFXLib lib("base:Shaders/bad.fxlib");
    EXPECT_EQ(lib.LoadFromText(c.text), c.loads) << c.text;
    EXPECT_EQ(lib.GetErrorCount(), c.errors) << c.text;
    EXPECT_EQ(lib.GetEffectCount(), c.effects) << c.text;
  }
  VShaderFXLib control("base:Shaders/control.fxlib");
  const char withNul[] = "kv4fxlib 1\neffect \"a\0b\"\nend\neffect B\nend\n";
  // The explicit length carries the text past the embedded NUL, where a plain C string would stop.
  // sizeof also counts the terminator, hence the - 1.
  EXPECT_TRUE(control.LoadFromText(std::string(withNul, sizeof withNul - 1)));
  EXPECT_EQ(control.GetEffectCount(), 1) << "the statement with a NUL is skipped";
  EXPECT_EQ(control.GetErrorCount(), 2) << "and its end then stands alone";
  EXPECT_NE(control.FindEffect("B"), nullptr);
  VShaderFXLib longLine("base:Shaders/long.fxlib");
  // The line is only a comment, 5,002 characters long, yet it counts as an error: the length limit
  // applies whatever the line holds. The load itself still succeeds.
  EXPECT_TRUE(longLine.LoadFromText("kv4fxlib 1\n# " + std::string(5000, 'x') + "\n"));
  EXPECT_EQ(longLine.GetErrorCount(), 1);
}

TEST(EffectLibraryTest, WordsAndNames) {
  // Quotes keep the space inside one word and are dropped from it. The # outside quotes ends the
  // line, so the quoted x after it is not a fifth word.
  const auto w = VisSplitFXWords("  stage 0 texture \"a b.dds\"  # comment \"x\"");
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[3], "a b.dds");
  // A backslash is treated as a separator like the slash: accepted between parts, refused at the
  // start. Climbing out with .., a colon and an empty name are refused too, the same rule that
  // rejects the program statements in the test above.
  struct {
    const char* name;
    bool safe;
  } names[] = {{"lit.vert", true},     {"sub/lit.vert", true}, {"sub\\lit.vert", true}, {"../lit.vert", false},
               {"a/../../b", false},  {"/abs.vert", false},   {"\\abs.vert", false},   {"base:lit.vert", false},
               {"", false}};
  for (const auto& n : names) EXPECT_EQ(VisIsSafeRelativeName(n.name), n.safe) << n.name;
}

// Adds the shared library to a started engine. The tests create their effects by name through
// Vision::Shaders, so they need the library loaded but do not use the pointer.
class CompiledEffectTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A failed ASSERT in the base set-up only returns from that function. Without this check the
    // library would be loaded into an engine that did not start.
    if (HasFatalFailure()) return;
    lib = Vision::Shaders.LoadShaderFXLibFromText("base:Shaders/test.fxlib", kLibrary);
    ASSERT_NE(lib, nullptr);
  }
  VShaderFXLib* lib = nullptr;
};

TEST_F(CompiledEffectTest, ParameterTextsBecomeUniformsSwitchesAndState) {
  // The text is a list of pieces ended by semicolons: name=value sets a parameter, commas separate
  // up to four numbers here, and a leading slash turns on a switch. Lookups ignore case, as the
  // lower-case names below show.
  VisCompiledEffect_cl* e = Vision::Shaders.CreateEffect(
      "Lit", "Ambient=0.5;darken=0.25;GlowParams=0.28,16,5,0.0;cullmode=front;/doublesided;/Highlight;alpharef=0.4;",
      1, nullptr);
  ASSERT_NE(e, nullptr);
  const VisEffectParam_t* ambient = e->FindParam("ambient");
  ASSERT_NE(ambient, nullptr);
  EXPECT_EQ(ambient->count, 1);
  EXPECT_FLOAT_EQ(ambient->values[0], 0.5f);
  const VisEffectParam_t* glow = e->FindParam("glowparams");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->count, 4);
  EXPECT_FLOAT_EQ(glow->values[1], 16.0f);
  EXPECT_TRUE(e->HasSwitch("highlight"));
  // A switch also reaches the shader source, as a define with its name in capitals behind SW_.
  EXPECT_NE(e->GetDefines().find("#define SW_HIGHLIGHT 1"), std::string::npos);
  const Shader_t* p = e->GetShader(0);
  EXPECT_EQ(p->m_iCull, VIS_CULL_NONE) << "double-sided wins over the cull mode";
  EXPECT_FLOAT_EQ(p->m_fAlphaRef, 0.4f);
  EXPECT_FLOAT_EQ(p->m_User[3], 1.0f) << "the highlight switch sets user value 3";
  // The text comes back exactly as given, with its case and spelling such as 0.0, not rebuilt from
  // the parsed values.
  EXPECT_STREQ(e->GetParameterText(),
               "Ambient=0.5;darken=0.25;GlowParams=0.28,16,5,0.0;cullmode=front;/doublesided;/Highlight;alpharef=0.4;");
}

TEST_F(CompiledEffectTest, NumericParametersGiveTheirUserValues) {
  VisCompiledEffect_cl* e = Vision::Shaders.CreateEffect("Lit", "time=12.50;fadetime=5.0;", 1, nullptr);
  ASSERT_NE(e, nullptr);
  // The paramuser lines of Lit choose the slots: time goes to 2 and fadetime to 1, whatever their
  // order in the text.
  EXPECT_FLOAT_EQ(e->GetShader(0)->m_User[2], 12.5f);
  EXPECT_FLOAT_EQ(e->GetShader(0)->m_User[1], 5.0f);
  // A text, or no such parameter, leaves the value as the pass has it.
  VisCompiledEffect_cl* text = Vision::Shaders.CreateEffect("Lit", "time=\"soon\";", 1, nullptr);
  ASSERT_NE(text, nullptr);
  // The quoted value has no number to give, and fadetime is absent altogether. Both slots stay at
  // 0.
  EXPECT_FLOAT_EQ(text->GetShader(0)->m_User[2], 0.0f);
  EXPECT_FLOAT_EQ(text->GetShader(0)->m_User[1], 0.0f);
}

TEST_F(CompiledEffectTest, TextParametersGiveParamStagesTheirTexture) {
  VisCompiledEffect_cl* e = Vision::Shaders.CreateEffect("Lit", "filename=\"box.dds\";", 1, nullptr);
  ASSERT_NE(e, nullptr);
  const VisEffectParam_t* file = e->FindParam("filename");
  ASSERT_NE(file, nullptr);
  // A count of 0 tells a text value from a numeric one. The text is stored without its quotes.
  EXPECT_EQ(file->count, 0);
  EXPECT_EQ(file->text, "box.dds");
  ASSERT_NE(e->GetShader(0)->m_Stages[2].m_pTexture, nullptr);
  EXPECT_EQ(e->GetShader(0)->m_Stages[2].m_iTextureKind, VIS_STAGE_TEXTURE);
}

TEST_F(CompiledEffectTest, StageTexturesStayThroughAPurge) {
  VisCompiledEffect_cl* e = Vision::Shaders.CreateEffect("Lit", "filename=\"box.dds\";", 1, nullptr);
  ASSERT_NE(e, nullptr);
  VTextureObject* stage = e->GetShader(0)->m_Stages[2].m_pTexture;
  ASSERT_NE(stage, nullptr);
  // These two calls drop textures that nothing uses, so the stage must count as a user of its
  // texture. Finding the same pointer afterwards shows that the texture was kept, not loaded anew.
  Vision::TextureManager.UnloadUnusedResources(0, true);
  Vision::TextureManager.PurgeUnusedResources();
  EXPECT_EQ(Vision::TextureManager.FindResource("box.dds"), stage);
  EXPECT_TRUE(stage->IsLoaded());
}

TEST_F(CompiledEffectTest, BrokenPiecesAreSkippedAndTheRestApplies) {
  // Four pieces are broken: a value without a name, an unknown cull mode, a slash without a switch
  // name, and a name without a value. Only ambient is usable, and it must survive its neighbours.
  VisCompiledEffect_cl* e = Vision::Shaders.CreateEffect("Lit", "=3;ambient=0.5;cullmode=sideways;/;darken", 1, nullptr);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->FindParam("ambient"), nullptr);
  EXPECT_EQ(e->GetShader(0)->m_iCull, VIS_CULL_BACK);  // as the library says
  EXPECT_TRUE(msgs.AnyErrorContains("Lit"));
  EXPECT_EQ(Vision::Shaders.CreateEffect("NoSuchEffect", nullptr, 1, nullptr), nullptr);
  EXPECT_EQ(Vision::Shaders.CreateEffect("", nullptr, 1, nullptr), nullptr);
}

// The callbacks are plain functions without a user pointer, so what they record goes into globals.
// The test resets both counters before it uses them.
int gFrames = 0;
float gStep = 0;
void Counter(Shader_t* shader, float dt) {
  ++gFrames;
  gStep = dt;
  shader->m_User[0] = 7.0f;
}
int gPrimitiveCalls = 0;
// Asks for another draw on its first two calls and ends on the third. The count runs on across
// passes, so it has to start at 0 for the draw counts in the test to hold.
int TwoMore(int, int, Shader_t*) { return ++gPrimitiveCalls <= 2 ? VIS_PRIMITIVE_DRAW_AGAIN : VIS_PRIMITIVE_DONE; }

TEST_F(CompiledEffectTest, CallbacksRunPerFrameAndPerPrimitive) {
  gFrames = 0;
  gPrimitiveCalls = 0;
  ASSERT_TRUE(Vision::Shaders.RegisterShaderCallbackPerFrame("Counter", &Counter));
  ASSERT_TRUE(Vision::Shaders.RegisterShaderCallbackPerPrimitive("TwoMore", &TwoMore));
  VisCompiledEffect_cl* a = Vision::Shaders.CreateEffect("Lit", nullptr, 1, nullptr);
  VisCompiledEffect_cl* b = Vision::Shaders.CreateEffect("Lit", "ambient=1;", 1, nullptr);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // a and b are both made from Lit, whose single pass names Counter, so one frame gives two calls.
  Vision::Shaders.RunPerFrameCallbacks(0.05f);
  EXPECT_EQ(gFrames, 2) << "once per pass that names it";
  EXPECT_FLOAT_EQ(gStep, 0.05f);
  EXPECT_FLOAT_EQ(a->GetShader(0)->m_User[0], 7.0f);

  VisCompiledEffect_cl* two = Vision::Shaders.CreateEffect("Two Passes", nullptr, 1, nullptr);
  ASSERT_NE(two, nullptr);
  int draws = 0;
  // Captures nothing and reaches its counter through the user pointer.
  auto draw = [](void* user) { ++*static_cast<int*>(user); };
  EXPECT_EQ(Vision::Shaders.DrawWithPrimitiveCallback(two->GetShader(0), draw, &draws), 1);  // no callback
  // The callback is asked before each draw: again, draw, again, draw, done. That makes two draws,
  // and three in total with the one from the pass that has no callback.
  EXPECT_EQ(Vision::Shaders.DrawWithPrimitiveCallback(two->GetShader(1), draw, &draws), 2);  // again twice, then done
  EXPECT_EQ(draws, 3);
  Vision::Shaders.UnregisterShaderCallback("Counter");
  // The passes still name Counter, but with the callback unregistered the count must stay at 2.
  Vision::Shaders.RunPerFrameCallbacks(0.05f);
  EXPECT_EQ(gFrames, 2);
}

TEST_F(CompiledEffectTest, FallbacksAreCreatedWhenAnEffectCannotDraw) {
  // The programs' files do not exist: the fallback is tried, and it cannot draw either.
  VisCompiledEffect_cl* e = Vision::Shaders.CreateEffect("Lit", nullptr, 1, nullptr);
  // The effect is returned even though its programs cannot be loaded, so a non-null result does
  // not mean that it can draw.
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->GetFallbackNames().size(), 1u);
  EXPECT_EQ(e->GetFallbackNames()[0], "Plain");
  EXPECT_TRUE(msgs.AnyErrorContains("not found"));
}

}  // namespace
