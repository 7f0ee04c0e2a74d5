// The scene's shader callbacks over the bundled effect library: the clouds'
// two layers scroll by the storm's speed against the view ("ChangeScrollSpeed"),
// and the floor's "DetailUpdate" spans a detail texture over the whole map,
// one drawing per sector; the ground spots' and the fake shadow's effects.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/vision.h"
#include "engine/render/viscompiledeffect.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visshaders.h"
#include "engine/render/vistextureobject.h"
#include "gfx/shaderselection.h"
#include "tests/world/enginefixture.h"
#include "world/ebloodspot.h"
#include "world/edirtspot.h"
#include "world/egenericobject.h"
#include "world/floortextureset.h"
#include "world/precipitation.h"

namespace {

class SceneShadersTest : public WorldEngineFixture {
 protected:
  void SetUp() override {
    WorldEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::copy(SourcePath("data/base/Shaders"), dir.File("base/Shaders"),
                          std::filesystem::copy_options::recursive);
    ASSERT_NE(Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1), nullptr);
    ShaderSelection::Create();
    MakeScene();
  }
  void TearDown() override {
    delete gScene;
    gScene = nullptr;
    ShaderSelection::Destroy();
    WorldEngineFixture::TearDown();
  }
};

TEST_F(SceneShadersTest, TheCloudLayersScrollByTheStormsSpeedAgainstTheView) {
  Storm& storm = *gScene->mStorm;
  storm.SetSpeed(0.5f);
  WeatherView view;
  view.mRotation.SetColumn(0, VisVector_cl(0.0f, 1.0f, -0.5f));  // looking north and down
  storm.Update(view);
  VisCompiledEffect_cl* clouds = ShaderSelection::GetExisting()->GetEffect(30, 0);
  ASSERT_NE(clouds, nullptr);
  ASSERT_EQ(clouds->GetShaderCount(), 2);
  Vision::Shaders.RunPerFrameCallbacks(0.25f);
  // Speeds (-0.5 dy, -0.44 dx) and (-0.45 dy, -0.285 dx) with (dx, dy) = (0, 1), taken into 0 .. 1.
  EXPECT_FLOAT_EQ(clouds->GetShader(0)->m_Stages[0].m_TexMatrix[12], 1.0f - 0.125f);
  EXPECT_FLOAT_EQ(clouds->GetShader(0)->m_Stages[0].m_TexMatrix[13], 0.0f);
  EXPECT_FLOAT_EQ(clouds->GetShader(1)->m_Stages[0].m_TexMatrix[12], 1.0f - 0.1125f);
  EXPECT_TRUE(clouds->GetShader(1)->m_bChanged);
  // Other effects' passes are not the clouds'.
  Shader_t other;
  other.m_iStageCount = 1;
  Storm::ChangeScrollSpeed(&other, 1.0f);
  EXPECT_FLOAT_EQ(other.m_Stages[0].m_TexMatrix[12], 0.0f);
}

TEST_F(SceneShadersTest, TheDetailTextureSpansTheMapOneDrawingPerSector) {
  Shader_t pass;
  pass.m_iStageCount = 2;
  pass.m_Stages[1].m_iTextureKind = VIS_STAGE_TEXTURE;
  // Sector 18: row 1, column 1.
  EXPECT_EQ(FloorTextureSet::DetailUpdate(18, 0, &pass), VIS_PRIMITIVE_DRAW_AGAIN);
  const float* m = pass.m_Stages[1].m_TexMatrix;
  EXPECT_FLOAT_EQ(m[0], 1.0f / 16.0f);
  EXPECT_FLOAT_EQ(m[5], 1.0f / 16.0f);
  EXPECT_FLOAT_EQ(m[12], 1.0f / 16.0f);
  EXPECT_FLOAT_EQ(m[13], 1.0f / 16.0f);
  EXPECT_FLOAT_EQ(pass.m_Stages[0].m_TexMatrix[0], 1.0f);  // the base stage keeps its own
  EXPECT_EQ(FloorTextureSet::DetailUpdate(18, 0, &pass), VIS_PRIMITIVE_DONE);
  // Sector 256: the last row and column.
  EXPECT_EQ(FloorTextureSet::DetailUpdate(256, 0, &pass), VIS_PRIMITIVE_DRAW_AGAIN);
  EXPECT_FLOAT_EQ(m[12], 15.0f / 16.0f);
  EXPECT_FLOAT_EQ(m[13], 15.0f / 16.0f);
  EXPECT_EQ(FloorTextureSet::DetailUpdate(256, 0, &pass), VIS_PRIMITIVE_DONE);
  // Drawn through the engine, each sector once.
  int draws = 0;
  pass.m_sPerPrimitive = "DetailUpdate";
  auto draw = [](void* user) { ++*static_cast<int*>(user); };
  EXPECT_EQ(Vision::Shaders.DrawWithPrimitiveCallback(&pass, draw, &draws, 3, 0), 1);
  EXPECT_FLOAT_EQ(m[13], 2.0f / 16.0f);
  EXPECT_EQ(draws, 1);
}

// The shader texture a map names: loaded by its name; painted, written back
// as a TGA; a form that cannot be written leaves the map's name empty, and
// the editor says so.
TEST_F(SceneShadersTest, TheShaderTextureLoadsAndIsWrittenBackWhenPainted) {
  Put("base/Textures/ground.tga", ReadFile(SourcePath("data/base/Textures/highlight.tga")));
  gScene->LoadShaderTexture(BLWString(u"base:Textures/ground.tga"));
  VTextureObject* texture = gScene->mShaderTexture.GetTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(gScene->ShaderTextureForMap(), BLWString(u"base:Textures/ground.tga"));
  gScene->mShaderTexture.MarkChanged();
  EXPECT_EQ(gScene->ShaderTextureForMap(), BLWString(u"base:Textures/ground.tga"));
  EXPECT_FALSE(gScene->mShaderTexture.IsChanged());
  const std::string written = ReadFile(dir.File("base/Textures/ground.tga"));
  const int w = texture->GetTextureWidth(), h = texture->GetTextureHeight();
  ASSERT_EQ(written.size(), 18u + size_t(w) * size_t(h) * 4u);
  EXPECT_EQ(written[2], 2);
  EXPECT_EQ(static_cast<uint8_t>(written[16]), 32);
  // Its first pixel in blue, green, red, alpha order.
  const std::vector<uint8_t>& rgba = texture->GetPixels();
  EXPECT_EQ(static_cast<uint8_t>(written[18]), rgba[2]);
  EXPECT_EQ(static_cast<uint8_t>(written[20]), rgba[0]);
  EXPECT_EQ(static_cast<uint8_t>(written[21]), rgba[3]);

  Put("base/Textures/ground.dds", ReadFile(SourcePath("data/base/Textures/crosshair.dds")));
  gScene->LoadShaderTexture(BLWString(u"base:Textures/ground.dds"));
  ASSERT_NE(gScene->mShaderTexture.GetTexture(), nullptr);
  gScene->mShaderTexture.MarkChanged();
  static std::string shown;
  GetSceneLink().editorMessageBox = [](const char* text, const char* caption) {
    shown = std::string(caption) + ": " + text;
  };
  EXPECT_EQ(gScene->ShaderTextureForMap(), BLWString(u""));
  EXPECT_TRUE(shown.empty());  // no editor, no box
  FakeGame::Editor() = true;
  EXPECT_EQ(gScene->ShaderTextureForMap(), BLWString(u""));
  EXPECT_TRUE(console.Mentions("only \".tga\" files can be written"));
  EXPECT_EQ(shown, "Map save error: Failed to save shader texture.");
  FakeGame::Editor() = false;

  // A name that leaves the data folders is kept but neither loaded nor written; an empty one
  // clears it.
  for (const char16_t* outside : {u"/etc/ground.tga", u"Textures/../../ground.tga"}) {
    console.printed.clear();
    gScene->LoadShaderTexture(BLWString(outside));
    EXPECT_EQ(gScene->mShaderTexture.GetTexture(), nullptr);
    EXPECT_TRUE(console.Mentions("leaves the data folders")) << console.All();
    gScene->mShaderTexture.MarkChanged();
    EXPECT_FALSE(gScene->mShaderTexture.Save());
  }
  gScene->LoadShaderTexture(BLWString(u"Textures/ground.tga"));  // the mod's (here the base's) own
  EXPECT_NE(gScene->mShaderTexture.GetTexture(), nullptr);
  EXPECT_EQ(gScene->ShaderTextureForMap(), BLWString(u"Textures/ground.tga"));
  gScene->LoadShaderTexture(BLWString(u""));
  EXPECT_EQ(gScene->ShaderTextureForMap(), BLWString(u""));
}

// The detail polygons' colour map is the map's shader texture as loaded, spanning the grid's
// square around the origin; without one there is none.
TEST_F(SceneShadersTest, TheColourMapIsTheLoadedShaderTexture) {
  VTextureObject* texture = nullptr;
  float mapping[4] = {0, 0, 0, 0};
  EXPECT_FALSE(gScene->GetTerrainColourMap(texture, mapping));
  EXPECT_EQ(texture, nullptr);
  Put("base/Textures/ground.tga", ReadFile(SourcePath("data/base/Textures/highlight.tga")));
  gScene->LoadShaderTexture(BLWString(u"base:Textures/ground.tga"));
  ASSERT_TRUE(gScene->GetTerrainColourMap(texture, mapping));
  EXPECT_EQ(texture, gScene->mShaderTexture.GetTexture());
  EXPECT_FLOAT_EQ(mapping[0], 1.0f / 32768.0f);
  EXPECT_FLOAT_EQ(mapping[3], 0.5f);
  gScene->LoadShaderTexture(BLWString(u"base:Textures/missing.tga"));
  EXPECT_FALSE(gScene->GetTerrainColourMap(texture, mapping));
}

// A blood or dirt spot draws its first object with the first effect and its second object with
// the second, before and after the effects are set again.
TEST_F(SceneShadersTest, TheSpotsTwoObjectsDrawWithTheirOwnEffects) {
  ShaderSelection* effects = ShaderSelection::GetExisting();
  EBloodSpot blood;
  EDirtSpot dirt;
  struct Case {
    const char* name;
    GroundSpotQuad& quad;
    int first, second;
  } cases[] = {{"blood", blood.mQuad, 54, 55}, {"dirt", dirt.mQuad, 56, 57}};
  for (const Case& c : cases) {
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(std::string(c.name) + (pass == 0 ? " made" : " applied again"));
      VisCompiledEffect_cl* first = effects->GetEffect(c.first, 0);
      VisCompiledEffect_cl* second = effects->GetEffect(c.second, 0);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      ASSERT_NE(first, second);
      EXPECT_EQ(c.quad.GetBuffer()->GetEffect(), first);
      EXPECT_EQ(c.quad.GetFirst()->GetEffect(), first);
      EXPECT_EQ(c.quad.GetSecond()->GetEffect(), second);
      c.quad.ApplyEffects();
    }
  }
}

TEST_F(SceneShadersTest, TheFakeShadowIsADarkBlendedBlobOverTheGround) {
  // Without its effect the quad is drawn plain: an opaque white plate fighting the ground.
  ShaderSelection* effects = ShaderSelection::GetExisting();
  EGenericObject box(ACTOR_OBJECT);
  box.mBox.Set(VisVector_cl(-50, -50, 0), VisVector_cl(50, 50, 100));
  box.mPosition = VisVector_cl(10, 10, 0);
  box.SetFakeShadow(1.0f);
  ASSERT_NE(box.mFakeShadow, nullptr);
  ASSERT_NE(box.mFakeShadow2, nullptr);
  EXPECT_EQ(box.mFakeShadow->GetEffect(), effects->GetEffect(50, 0));
  EXPECT_EQ(box.mFakeShadow2->GetEffect(), effects->GetEffect(51, 0));
  for (VisMeshBufferObject_cl* drawing : {box.mFakeShadow, box.mFakeShadow2}) {
    VisCompiledEffect_cl* effect = drawing->GetEffect();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->GetShaderCount(), 1);
    const Shader_t& pass = *effect->GetShader(0);
    EXPECT_EQ(pass.m_iBlend, VIS_BLEND_ALPHA);
    EXPECT_FALSE(pass.m_bDepthWrite);
    EXPECT_LT(pass.m_fDepthBiasUnits, 0.0f) << "drawn nearer than the ground it lies on";
    ASSERT_GE(pass.m_iStageCount, 1);
    ASSERT_NE(pass.m_Stages[0].m_pTexture.GetPtr(), nullptr);
    // The texture: no colour, its cover densest in the middle and none at the rim.
    const VTextureObject* texture = pass.m_Stages[0].m_pTexture.GetPtr();
    const int w = texture->GetTextureWidth(), h = texture->GetTextureHeight();
    ASSERT_GT(w, 2);
    ASSERT_EQ(texture->GetPixels().size(), size_t(w) * size_t(h) * 4u);
    auto at = [&](int x, int y) { return texture->GetPixels().data() + (size_t(y) * size_t(w) + size_t(x)) * 4; };
    const uint8_t* middle = at(w / 2, h / 2);
    EXPECT_EQ(middle[0] + middle[1] + middle[2], 0);
    EXPECT_GT(middle[3], 64);
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_EQ(at(w / 2, 0)[3], 0);
  }
  box.ReleaseFakeShadow();
}

TEST_F(SceneShadersTest, TheSelectionRingIsARingInEachStatesColour) {
  // The ring's quad carries no texture: an effect without its own drew it as a white plate.
  ShaderSelection* effects = ShaderSelection::GetExisting();
  std::vector<std::array<int, 3>> colours;
  for (int state : {0, 1, 2}) {
    int first = 0, second = 0;
    EGenericObject::RingEffects(state, first, second);
    for (int number : {first, second}) {
      SCOPED_TRACE(number);
      VisCompiledEffect_cl* effect = effects->GetEffect(number, 0);
      ASSERT_NE(effect, nullptr);
      const Shader_t& pass = *effect->GetShader(0);
      EXPECT_EQ(pass.m_iBlend, VIS_BLEND_ALPHA);
      ASSERT_GE(pass.m_iStageCount, 1);
      const VTextureObject* texture = pass.m_Stages[0].m_pTexture.GetPtr();
      ASSERT_NE(texture, nullptr);
      const int w = texture->GetTextureWidth(), h = texture->GetTextureHeight();
      ASSERT_GT(w, 16);
      ASSERT_EQ(texture->GetPixels().size(), size_t(w) * size_t(h) * 4u);
      auto at = [&](int x, int y) { return texture->GetPixels().data() + (size_t(y) * size_t(w) + size_t(x)) * 4; };
      EXPECT_EQ(at(w / 2, h / 2)[3], 0) << "the unit stands clear in the middle";
      EXPECT_EQ(at(0, 0)[3], 0);
      const uint8_t* ring = at(w / 2 + int(0.83f * w / 2), h / 2);
      EXPECT_GT(ring[3], 64) << "the ring shows";
      if (number == first) colours.push_back({ring[0], ring[1], ring[2]});
    }
  }
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_NE(colours[0], colours[1]) << "idle and busy units look apart";
  EXPECT_NE(colours[0], colours[2]) << "the player's own units and the others' look apart";
}

}  // namespace
