/*
 * Checks what the render variables do with a new text and when the value arrives in Vision. Values
 * go in as text through Set or SetString, and the outcome is read back from Vision's getters and
 * the captured console output. The timing depends on the engine's state: with the engine running,
 * a change goes through at once, gives a hint about a reload or restart, or waits for a map, while
 * with the engine shut down a value such as r_fov waits for the next InitVision. Variables outlive
 * a single test, so the tests put values back when they finish.
 */
#include "app/rendersettings.h"

#include <gtest/gtest.h>

#include <string>

#include "app/registrations/engineregistrations.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "tests/app/enginelayerfixture.h"

namespace {

using RenderSettingsTest = EngineLayerFixture;

// A value set through the variable's text, as the console and the options do.
bool Set(const char* name, const char* value) {
  // False means either an unknown name or a refused value. A test that must tell the two apart
  // calls Find itself, as the table test below does.
  ConfigVar* var = ConfigVarManager::GetInstance()->Find(name);
  return var != nullptr && var->SetString(value);
}

TEST_F(RenderSettingsTest, OutOfRangeValuesAreRefusedWithTheirMessage) {
  struct Case {
    const char* name;
    const char* value;
    bool accepted;
    const char* message;  // printed on refusal
  };
  // Several rows sit right at a limit: r_tex_mipbias takes 8 and refuses 8.01, so the limit
  // belongs to the range. The expected text is written out in full because the name in it can
  // differ from the variable's; r_tex_detail, for one, answers as r_texdetail.
  const Case cases[] = {
      {"r_fov", "0", false, "?r_fov: allowed values are > 0"},
      {"r_fov", "-1", false, "?r_fov: allowed values are > 0"},
      {"r_fov", "1", true, nullptr},
      {"r_tex_bits", "24", false, "?r_tex_bits: allowed values are 16, 32 or 0 = desktop colordepth"},
      {"r_tex_bits", "0", true, nullptr},
      {"r_tex_mipbias", "8", true, nullptr},
      {"r_tex_mipbias", "8.01", false, "?r_tex_mipbias: allowed values are in range -8.0 to 8.0"},
      {"r_tex_anisotropic", "0.5", false, "?r_tex_anisotropic: allowed values are in range 1.0f = disabled to 256.0f"},
      {"r_tex_detail", "3", false, "?r_texdetail: allowed values are in range 0 to 2"},
      {"r_obj_detail", "5", false, "?r_objdetail: allowed values are in range 0 to 4"},
      {"r_modellight_detail", "-1", false, "?r_modellight_detail: allowed values are in range 0 to 4"},
      {"r_cs_detail", "5", false, "?r_cs_detail: allowed values are in range 0 to 4"},
      {"r_cs_lightingdetail", "3", false, "?r_cs_lightingdetail: allowed values are in range 0 to 2"},
      {"r_cs_collisionaccuracy", "3", false, "?r_cs_collisionaccuracy: allowed values are in range 0 to 2"},
      {"r_hf_detail", "5", false, "?r_hf_detail: allowed values are in range 0 to 4"},
      {"r_hf_collisionaccuracy", "5", false, "?r_hf_collisionaccuracy: allowed values are in range 0 to 4"},
      {"r_light_specdetail", "3", false, "?r_light_specdetail: allowed values are in range 0 to 2"},
      {"r_df_type", "4", false, "?r_df_type: allowed values are in range 0 to 3"},
      {"r_df_start", "-1", false, "?r_df_start: allowed values are in range 0 to ..."},
      {"r_df_exp", "-0.1", false, "?r_df_exp: allowed values are in range 0 to ..."},
      {"r_df_green", "256", false, "?r_df_green: allowed values are in range 0 to 255"},
      {"r_geomem_loc", "3", false, "?r_geomem_loc: allowed values are in range 0 to 2"},
      {"r_geomem_size", "65", false, "?r_geomem_size: allowed values are in range 1 to 64"},
  };
  for (const Case& c : cases) {
    ConfigVar* var = ConfigVarManager::GetInstance()->Find(c.name);
    ASSERT_NE(var, nullptr) << c.name;
    // Held as a string of its own, not as the returned pointer, so the comparison text cannot
    // change along with the variable.
    const std::string before = var->GetString();
    // The r_fov rows for 0 and -1 expect the same message. Without the clear, the first row's
    // output would satisfy the second.
    console.printed.clear();
    EXPECT_EQ(var->SetString(c.value), c.accepted) << c.name << "=" << c.value;
    if (c.accepted) {
      EXPECT_FALSE(console.Mentions("allowed values")) << c.name;
      // Undone at once, so the next row for the same variable and the later tests start from the
      // earlier value.
      var->SetString(before.c_str());
    } else {
      EXPECT_STREQ(var->GetString(), before.c_str()) << c.name;
      EXPECT_TRUE(console.Mentions(c.message)) << c.name << ": " << c.message;
    }
  }
}

TEST_F(RenderSettingsTest, AcceptedValuesReachTheRunningEngine) {
  ASSERT_TRUE(Set("r_fov", "90"));
  EXPECT_EQ(Vision::Renderer.GetPerspective(), 90);
  // 160 is put back here, which is why the restoring lines at the end leave r_fov out.
  ASSERT_TRUE(Set("r_fov", "160"));
  ASSERT_TRUE(Set("r_clipnear", "2.5"));
  EXPECT_FLOAT_EQ(Vision::Renderer.GetNearPlane(), 2.5f);
  ASSERT_TRUE(Set("r_clipfar", "9000"));
  EXPECT_FLOAT_EQ(Vision::Renderer.GetFarPlane(), 9000.0f);
  ASSERT_TRUE(Set("r_tex_bits", "16"));
  EXPECT_EQ(Vision::Renderer.GetInternalTextureColorBits(), 16);
  EXPECT_TRUE(console.Mentions("!TODO: unload/reload world"));
  ASSERT_TRUE(Set("r_tex_mipbias", "-8"));
  EXPECT_FLOAT_EQ(Vision::Renderer.GetTextureLODBias(), -8.0f);
  ASSERT_TRUE(Set("r_tex_anisotropic", "4"));
  EXPECT_FLOAT_EQ(Vision::Renderer.GetMaxAnisotropy(), 4.0f);
  ASSERT_TRUE(Set("r_obj_detail", "1"));
  EXPECT_EQ(Vision::Renderer.GetObjectLevelOfDetail(), 1);
  ASSERT_TRUE(Set("r_modellight_detail", "3"));
  EXPECT_EQ(Vision::Renderer.GetModelLightingDetail(), 3);
  ASSERT_TRUE(Set("r_hwocclusion", "1"));
  EXPECT_TRUE(Vision::Renderer.GetUseHardwareOcclusion());

  ASSERT_TRUE(Set("r_world_shadows", "0"));
  ASSERT_TRUE(Set("r_obj_shadows", "1"));
  // Starts as the opposite of the expected result, so the check passes only if GetShadows writes
  // it. The return value stands for the object shadows and the argument for the world's; setting
  // one to 1 and the other to 0 would expose a swap.
  bool world = true;
  EXPECT_TRUE(Vision::Renderer.GetShadows(world));
  EXPECT_FALSE(world);
  EXPECT_TRUE(console.Mentions("!r_obj_shadows: map must be reloaded"));

  ASSERT_TRUE(Set("r_worldlight_perpixel", "1"));
  EXPECT_TRUE(console.Mentions("!r_worldlight_perpixel: map must be reloaded"));
  // world comes in as false from the shadow check, so the true expected below has to come from
  // this call.
  EXPECT_FALSE(Vision::Renderer.GetPerPixelLighting(world));
  EXPECT_TRUE(world);

  ASSERT_TRUE(Set("r_cs_detail", "1"));
  // -1 lies outside the detail ranges, so a number the getter failed to fill in would show up.
  // morphing starts as true for the same reason, as false is expected.
  int detail = -1, lighting = -1, accuracy = -1;
  bool morphing = true;
  EXPECT_TRUE(Vision::Renderer.GetCurvedSurfaces(&detail, &lighting, &morphing, &accuracy));
  EXPECT_EQ(detail, 1);
  // Compared with the variable and not with a number, because this test never sets the lighting
  // detail.
  EXPECT_EQ(lighting, cvar::r_cs_lightingdetail().GetInt());
  EXPECT_FALSE(morphing);

  ASSERT_TRUE(Set("r_hf_detail", "0"));
  bool lod = false;
  // detail still holds 1 from the curved surfaces, so the 0 expected below proves that it was
  // written again.
  EXPECT_TRUE(Vision::Renderer.GetHeightfields(&lod, &detail, &accuracy));
  EXPECT_TRUE(lod);
  EXPECT_EQ(detail, 0);
  EXPECT_EQ(accuracy, 4);

  ASSERT_TRUE(Set("r_light_specdetail", "1"));
  EXPECT_TRUE(Vision::Renderer.GetSpecularity(&detail));
  EXPECT_EQ(detail, 1);

  // One variable drives two engine switches, and both have to follow it.
  ASSERT_TRUE(Set("r_debug", "1"));
  EXPECT_TRUE(Vision::Renderer.GetVisibility());
  EXPECT_TRUE(Vision::Renderer.GetShowShadowSilhouettes());

  cvar::r_shader_exclusion().SetString("NOBUMP");
  // The engine's string carries a semicolon in front of the tag, so it is not equal to the
  // variable's own text.
  EXPECT_STREQ(Vision::Shaders.GetShaderExclusionTagString(), ";NOBUMP");

  console.printed.clear();
  ASSERT_TRUE(Set("r_xres", "1024"));
  // Accepts the hint as a printed text ending in a line break or as a mention without one.
  EXPECT_TRUE(console.Printed("r_xres: Use 'restartvideo' to make the change take effect.\n") ||
              console.Mentions("r_xres: Use 'restartvideo' to make the change take effect."));
  EXPECT_EQ(Vision::Video.GetXRes(), 800);  // only the hint

  // Restore what other tests expect.
  Set("r_clipnear", "0.5");
  Set("r_clipfar", "32000");
  Set("r_tex_bits", "32");
  Set("r_tex_mipbias", "0");
  Set("r_tex_anisotropic", "1");
  Set("r_obj_detail", "4");
  Set("r_modellight_detail", "1");
  Set("r_hwocclusion", "0");
  Set("r_world_shadows", "1");
  Set("r_worldlight_perpixel", "0");
  Set("r_cs_detail", "2");
  Set("r_hf_detail", "3");
  Set("r_light_specdetail", "2");
  Set("r_debug", "0");
  Set("r_xres", "800");
  cvar::r_shader_exclusion().SetString("");
}

// Unlike r_xres, this variable needs no restartvideo. The second half also brings the window mode
// back for the tests that follow.
TEST_F(RenderSettingsTest, FullScreenChangesTheModeAtOnce) {
  ASSERT_TRUE(Set("r_fullscreen", "1"));
  EXPECT_TRUE(Vision::Video.IsFullscreen());
  ASSERT_TRUE(Set("r_fullscreen", "0"));
  EXPECT_FALSE(Vision::Video.IsFullscreen());
}

TEST_F(RenderSettingsTest, BeforeTheEngineRunsOnlyTheStartRecordCarriesChanges) {
  wrapper->DestroyVision();
  // Gives the stopped engine a known perspective, so that the 160 read after setting r_fov to 45
  // shows the change was held back.
  Vision::Renderer.SetPerspective(160);
  console.printed.clear();
  ASSERT_TRUE(Set("r_fov", "45"));
  EXPECT_EQ(Vision::Renderer.GetPerspective(), 160);
  ASSERT_TRUE(Set("r_xres", "640"));
  EXPECT_FALSE(console.Mentions("restartvideo"));
  // The wire-frame switch and the geometry memory act at once, and quietly.
  ASSERT_TRUE(Set("r_wireframe", "1"));
  EXPECT_TRUE(Vision::Renderer.GetHardwareLineMode());
  ASSERT_TRUE(Set("r_geomem_size", "8"));
  ASSERT_TRUE(Set("r_geomem_loc", "1"));
  // Location 1 is reported as kind 2, so the variable's number is not the engine's. The size is
  // set in units of 1048576 bytes: 8 becomes 8388608.
  EXPECT_EQ(Vision::Renderer.GetFastGeomMemoryKind(), 2);
  EXPECT_EQ(Vision::Renderer.GetFastGeomMemoryBytes(), 8 * 1048576);
  EXPECT_FALSE(console.Mentions("App must be restarted"));
  // The next start takes the values through its record.
  ASSERT_TRUE(wrapper->InitVision());
  EXPECT_EQ(Vision::Renderer.GetPerspective(), 45);
  EXPECT_EQ(Vision::Renderer.GetFastGeomMemoryBytes(), 8 * 1048576);
  // The same variable was quiet while the engine was down; the restart message belongs to a change
  // made while it runs.
  ASSERT_TRUE(Set("r_geomem_size", "16"));
  EXPECT_TRUE(console.Mentions("App must be restarted to make the change take effect"));
  Set("r_fov", "160");
  Set("r_xres", "800");
  Set("r_wireframe", "0");
  Set("r_geomem_loc", "2");
}

TEST_F(RenderSettingsTest, CoronaSettingsWaitForAMap) {
  ASSERT_TRUE(Set("r_cr_distscale", "1"));
  ASSERT_TRUE(Set("r_cr_distfadeend", "500"));
  float start = 0, end = 0;
  EXPECT_FALSE(Vision::Renderer.GetCoronaDistanceScale());
  // Called for the distances alone. The 1000 expected here is the engine's value from before,
  // although the variable already holds 500.
  Vision::Renderer.GetCoronaFadeOutDistance(start, end);
  EXPECT_FLOAT_EQ(end, 1000.0f);
  LoadTown();
  EXPECT_TRUE(Vision::Renderer.GetCoronaDistanceScale());
  Vision::Renderer.GetCoronaFadeOutDistance(start, end);
  EXPECT_FLOAT_EQ(end, 500.0f);
  // With a map loaded, the change arrives without another load, and the return value tells whether
  // the fade is on.
  ASSERT_TRUE(Set("r_cr_distfade", "1"));
  EXPECT_TRUE(Vision::Renderer.GetCoronaFadeOutDistance(start, end));
  Set("r_cr_distscale", "0");
  Set("r_cr_distfadeend", "1000");
  Set("r_cr_distfade", "0");
}

}  // namespace
