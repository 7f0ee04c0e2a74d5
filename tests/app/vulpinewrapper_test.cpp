/*
 * Runs the wrapper around the engine with the engine layer started by the fixture, and checks what
 * reaches the engine and what comes back. Settings flow from the console variables into the start
 * record, the renderer and the fog, and engine messages flow to the console. The variables outlive
 * a single test, so tests that change them mostly set them back at their end. Other tests stop the
 * engine, change the screen mode, create entities by command and load world files. The card
 * classification and the display probe need no running engine.
 */
#include "app/vulpinewrapper.h"

#include <gtest/gtest.h>

#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/vcamera.h"
#include "app/vvfilemanager.h"
#include "baselib/commands/commandmanager.h"
#include "platform/clock.h"
#include "tests/app/enginelayerfixture.h"

namespace {

using WrapperTest = EngineLayerFixture;

// The record is built from the current settings alone, so it can be filled and read here without
// starting the engine again.
TEST_F(WrapperTest, StartRecordTakesTheRenderSettings) {
  cvar::r_clipfar().SetFloat(12345.7f);
  cvar::r_clearscreen().SetBool(false);
  cvar::r_geomem_size().SetInt(3);
  VisConfig3_t record;
  struct Case {
    int location;
    int kind;
  };
  // The locations 0, 1 and 2 become the kinds 1, 2 and 4, one bit each. The record is built anew
  // in each round, and the checks after the loop read the last one.
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 4}}) {
    cvar::r_geomem_loc().SetInt(c.location);
    VulpineWrapper::BuildStartRecord(record);
    EXPECT_EQ(record.Word(VISCFG_GEOMEM_KIND), c.kind) << c.location;
  }
  EXPECT_EQ(record.Word(VISCFG_VERSION), 4);
  EXPECT_EQ(record.Word(VISCFG_SIZE), 508);
  // The fraction is cut off, not rounded: 12345.7 is stored as 12345.
  EXPECT_EQ(record.Word(VISCFG_CLIPFAR), 12345);
  EXPECT_EQ(record.Word(VISCFG_CLEARSCREEN), 0);
  // The setting counts in units of 1048576 bytes, so 3 is stored as 3145728.
  EXPECT_EQ(record.Word(VISCFG_GEOMEM_SIZE), 3 * 1048576);
  EXPECT_EQ(record.Word(VISCFG_RESERVED_ONE), 1);
  EXPECT_EQ(record.Word(VISCFG_PERSPECTIVE), cvar::r_fov().GetInt());
  EXPECT_EQ(record.Word(VISCFG_DEBUG), record.Word(VISCFG_DEBUG2));
  // Puts the settings back, as later tests in the same process read the same variables.
  cvar::r_clipfar().SetFloat(32000.0f);
  cvar::r_clearscreen().SetBool(true);
  cvar::r_geomem_size().SetInt(16);
}

TEST_F(WrapperTest, InitVisionPlugsTheFileSystemIntoTheEngine) {
  EXPECT_TRUE(wrapper->IsStarted());
  EXPECT_TRUE(wrapper->IsScreenModeSet());
  EXPECT_STREQ(Vision::File.GetManager()->GetName(), "VVFileManager");
  EXPECT_STREQ(Vision::File.GetManager()->GetDataDirectory(0), "base:");
  // The order matters for relative names: base itself is tried ahead of its basedata folder.
  EXPECT_STREQ(Vision::File.GetManager()->GetDataDirectory(1), "base:basedata\\");
  EXPECT_EQ(wrapper->GetClearColor(), Colour(uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(255)));
  EXPECT_NE(Vision::Game.GetClassID("GameEntity_cl"), nullptr);
  EXPECT_NE(Vision::CollisionToolkit.GetTraceLineSettings() & 0x10, 0);
  EXPECT_TRUE(Vision::Timer.GetSlowMotion());
  EXPECT_TRUE(console.Mentions("Init Vision..."));
  // A file of the base device, through the engine.
  Put("base/Specs/note.txt", "hello");
  // The name differs in case from the file written above, and is still found.
  EXPECT_TRUE(Vision::File.Exists("base:Specs/NOTE.txt"));
  // A name without a device is found below data directory 0, "base:".
  EXPECT_TRUE(Vision::File.Exists("Specs/note.txt"));
}

// The frame timer reads the program's clock: a simulated clock alone moves the animations' time.
TEST_F(WrapperTest, TheEnginesFrameTimerFollowsTheProgramsClock) {
  // Starts at 100 seconds' worth of ticks and moves only when the test advances it.
  platform::ManualTimeSource clock(platform::kClockFrequency * 100);
  platform::TimeSource* previous = platform::SetTimeSource(&clock);
  // This first update takes the manual clock as the starting point. Without it the jump from the
  // real clock would be counted in the measured frame.
  Vision::Timer.Update();
  const double before = Vision::Timer.GetTime();
  clock.AdvanceSeconds(0.25);
  Vision::Timer.Update();
  EXPECT_NEAR(Vision::Timer.GetFrameTime(), 0.25f, 1e-4f);
  // The difference is compared, because the timer's total already holds the time that passed
  // before this test.
  EXPECT_NEAR(Vision::Timer.GetTime() - before, 0.25, 1e-4);
  Vision::Timer.Update();
  // The clock stood still between the two updates, so the frame has no length.
  EXPECT_EQ(Vision::Timer.GetFrameTime(), 0.0f);
  // The manual clock is a local object. The previous source must be back before it goes out of
  // scope, or the program would read a dead pointer.
  platform::SetTimeSource(previous);
}

TEST_F(WrapperTest, DestroyVisionGivesTheEngineItsOwnManagerBack) {
  wrapper->DestroyVision();
  EXPECT_FALSE(wrapper->IsStarted());
  EXPECT_FALSE(wrapper->IsScreenModeSet());
  EXPECT_FALSE(Vision::IsInitialized());
  // The wrapper's file manager is taken out of the engine on the way down, so no file access goes
  // through it afterwards.
  EXPECT_STRNE(Vision::File.GetManager()->GetName(), "VVFileManager");
  EXPECT_TRUE(console.Mentions("Destroy Vision..."));
  // A second stop does nothing.
  wrapper->DestroyVision();
}

TEST_F(WrapperTest, EngineMessagesReachTheConsole) {
  Vision::Error.Warning("careful %d", 1);
  Vision::Error.Error("broken %d", 2);
  // The first character tells the kind of message: "!" for warnings, "?" for errors and "|" for
  // system messages.
  EXPECT_TRUE(console.Mentions("!careful 1"));
  EXPECT_TRUE(console.Mentions("?broken 2"));
  cvar::s_visionlog().SetBool(true);
  Vision::Error.SystemMessage("hello");
  EXPECT_TRUE(console.Mentions("|hello"));
  cvar::s_visionlog().SetBool(false);
  Vision::Error.SystemMessage("quiet");
  // The setting silences system messages at once, without a restart.
  EXPECT_FALSE(console.Mentions("quiet"));
  cvar::s_visionlog().SetBool(true);
  // Percent signs in engine texts are printed as they are.
  Vision::Error.Warning("%s", "100%s done");
  // The text was already formatted once. Were it used as a format again on its way to the console,
  // its "%s" would ask for an argument that isn't there.
  EXPECT_TRUE(console.Mentions("!100%s done"));
}

// The vendor text decides the kind, and the renderer text then refines the tags from vendor to
// family to generation.
TEST(GraphicsCardTest, VendorsAndModelsGiveTheirTags) {
  struct Case {
    const char* vendor;
    const char* renderer;
    int kind;
    const char* tags;
  };
  // Vendor names are matched with their case: "ati technologies inc" is unknown, gets kind 6 and
  // keeps the old tags. Model texts can match more than one rule, so the order counts: "GeForce4
  // MX 440 with GeForce4 Ti" must end as GF2. The number alone isn't enough either, since a 6200
  // is GF4 while a 6800 is GF6.
  const Case cases[] = {
      {"ATI", "RADEON 9800 PRO", 0, "ATI;RD;RD9"},
      {"ATI Technologies Inc.", "Rage 128", 0, "ATI;RAGE"},
      {"ATI Technologies Inc.", "Radeon X1900", 0, "ATI;RD;RDN"},
      {"ati technologies inc", "Radeon 9800", 6, "previous"},
      {"NVIDIA Corporation", "GeForce FX 5200/AGP/SSE2", 1, "NVIDIA;GF;GF4"},
      {"NVIDIA Corporation", "GeForce4 MX 440 with GeForce4 Ti", 1, "NVIDIA;GF;GF2"},
      {"NVIDIA Corporation", "GeForce 6200", 1, "NVIDIA;GF;GF4"},
      {"NVIDIA Corporation", "GeForce 6800 GT", 1, "NVIDIA;GF;GF6"},
      {"NVIDIA Corporation", "RIVA TNT2", 1, "NVIDIA;TNT"},
      {"NVIDIA Corporation", "NVIDIA GeForce RTX", 1, "NVIDIA;GF;GFN"},
      {"SiS", "x", 2, "SIS"},
      {"Intel", "x", 3, "INTEL"},
      {"3Dlabs", "x", 4, "3DLABS"},
      {"Matrox Graphics Inc. (R)", "x", 5, "MATROX"},
      {"Mesa", "llvmpipe", 6, "previous"},
  };
  for (const Case& c : cases) {
    int kind = -1;
    // The start value reveals whether the tags were written. An unknown vendor sets the kind but
    // must leave this text in place.
    BLString tags("previous");
    VulpineWrapper::ClassifyGraphicsCard(c.vendor, c.renderer, kind, tags);
    EXPECT_EQ(kind, c.kind) << c.vendor << " / " << c.renderer;
    EXPECT_STREQ(tags.c_str(), c.tags) << c.vendor << " / " << c.renderer;
  }
}

TEST_F(WrapperTest, ScreenModeChangesNotifyAndFailuresAreReported) {
  // Static, so the handler can count without capturing anything and the counter exists whenever
  // the handler runs. It is set to 0 separately, because the initializer runs just once per
  // process.
  static int notified = 0;
  notified = 0;
  // Adds 1 for event 64 and 0 for any other.
  EngineEventDispatcher::GetInstance()->Register([](int event, void*) { notified += event == 64; }, 64);
  cvar::r_xres().SetInt(1024);
  cvar::r_yres().SetInt(768);
  cvar::r_shader_exclusion().SetString("");  // as registered; other tests set tags
  EXPECT_TRUE(wrapper->ChangeScreenMode());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(Vision::Video.GetXRes(), 1024);
  // The new size must also arrive at the graphics object of the fixture, not just in the engine's
  // video settings.
  EXPECT_FLOAT_EQ(graphics.screenWidth, 1024.0f);
  EXPECT_FLOAT_EQ(graphics.screenHeight, 768.0f);
  // The null backend has no card texts: no tags, and the exclusion tags start with ";".
  EXPECT_STREQ(Vision::Shaders.GetShaderExclusionTagString(), ";");

  // A width of 0 can't be set as a mode. The wrapper then counts as having no mode at all,
  // although the one before had worked.
  cvar::r_xres().SetInt(0);
  EXPECT_FALSE(wrapper->ChangeScreenMode());
  EXPECT_FALSE(wrapper->IsScreenModeSet());
  EXPECT_TRUE(
      console.Mentions("?VulpineWrapper::ChangeScreenMode(): VERR_NOSCREENMODE - Screen mode could not be set"));
  // Still the one event of the first change: a failure doesn't notify.
  EXPECT_EQ(notified, 1);
  // "restartvideo" reports success even when the change fails.
  EXPECT_TRUE(CommandManager::GetInstance()->Execute("restartvideo"));
  cvar::r_xres().SetInt(800);
  cvar::r_yres().SetInt(600);
  EXPECT_TRUE(CommandManager::GetInstance()->Execute("restartvideo"));
  EXPECT_TRUE(wrapper->IsScreenModeSet());
  // Four changes were tried and two had a width of 0, so two events arrived.
  EXPECT_EQ(notified, 2);
}

TEST_F(WrapperTest, StartWithoutEngineReportsNoWindow) {
  wrapper->DestroyVision();
  // With the engine shut down there is nothing to open a window with; Start reports this and
  // returns false.
  EXPECT_FALSE(wrapper->Start());
  EXPECT_TRUE(console.Mentions("?VulpineWrapper::Start(): VERR_NOWINDOW - Could not create a window"));
}

TEST_F(WrapperTest, ClearColourReachesTheRendererThroughTheSetting) {
  wrapper->SetClearColor(0x80332211u);
  // The packed value holds red in its lowest byte and alpha in its highest: 0x80332211 is red
  // 0x11, green 0x22, blue 0x33, alpha 0x80.
  EXPECT_EQ(wrapper->GetClearColor(), Colour(uint8_t(0x11), uint8_t(0x22), uint8_t(0x33), uint8_t(0x80)));
  // The renderer gets the same colour with full alpha; the 0x80 stays in the setting.
  EXPECT_EQ(Vision::Renderer.GetClearColor(), VColorRef(0x11, 0x22, 0x33, 255));
  EXPECT_TRUE(Vision::Renderer.GetScreenBlanking());
  cvar::r_clearscreen().SetBool(false);
  // Changing the variable takes effect immediately, with no new screen mode or frame.
  EXPECT_FALSE(Vision::Renderer.GetScreenBlanking());
  cvar::r_clearscreen().SetBool(true);
}

TEST_F(WrapperTest, DepthFogFollowsItsSettingsOnceAMapIsLoaded) {
  cvar::r_df_type().SetInt(1);
  EXPECT_EQ(Vision::World.GetDepthFogMode(), VIS_FOG_NONE);  // no map yet
  LoadTown();
  float start = 0, end = 0, density = 0;
  VColorRef colour;
  // Loading the map applies the type that was set before it, with no further change to the
  // setting.
  EXPECT_EQ(Vision::World.GetDepthFogMode(), VIS_FOG_LINEAR);
  cvar::r_df_red().SetInt(10);
  cvar::r_df_start().SetInt(100);
  cvar::r_df_end().SetInt(900);
  Vision::World.GetDepthFog(start, end, density, colour);
  EXPECT_FLOAT_EQ(start, 100.0f);
  EXPECT_FLOAT_EQ(end, 900.0f);
  // Red alone was changed, so green and blue keep their 255.
  EXPECT_EQ(colour, VColorRef(10, 255, 255, 255));
  // A cleared screen matches the linear fog.
  EXPECT_EQ(Vision::Renderer.GetClearColor(), VColorRef(10, 255, 255, 255));
  cvar::r_df_exp().SetFloat(0.5f);
  cvar::r_df_type().SetInt(3);
  // Types 1, 2 and 3 select linear, exponential and squared exponential fog. Each change of the
  // variable reaches the engine at once.
  EXPECT_EQ(Vision::World.GetDepthFogMode(), VIS_FOG_EXP2);
  Vision::World.GetDepthFog(start, end, density, colour);
  EXPECT_FLOAT_EQ(density, 0.5f);
  cvar::r_df_type().SetInt(2);
  EXPECT_EQ(Vision::World.GetDepthFogMode(), VIS_FOG_EXP);
  // Type 0 sets white linear fog from 10000 to 20000 first, then switches it off.
  cvar::r_df_type().SetInt(0);
  EXPECT_EQ(Vision::World.GetDepthFogMode(), VIS_FOG_NONE);
  Vision::World.GetDepthFog(start, end, density, colour);
  // These values don't come from the settings, which still say 100 and 900 at this point.
  EXPECT_FLOAT_EQ(start, 10000.0f);
  EXPECT_FLOAT_EQ(end, 20000.0f);
  EXPECT_EQ(colour, VColorRef(255, 255, 255, 255));
  // The fog settings are put back for the tests that follow.
  cvar::r_df_red().SetInt(255);
  cvar::r_df_start().SetInt(5);
  cvar::r_df_end().SetInt(8000);
  cvar::r_df_exp().SetFloat(0.0004f);
}

TEST_F(WrapperTest, CreateEntityCommandPlacesAtTheActiveCamera) {
  LoadTown();
  // A class without a model isn't enough: the command prints its usage and fails.
  EXPECT_FALSE(VulpineWrapper::CreateEntityCommand("VisBaseEntity_cl"));
  EXPECT_TRUE(console.Mentions("Usage: createentity <classname> <modelfile>"));

  auto* camera = new VCamera();
  ASSERT_TRUE(CameraManager::GetInstance()->AddCamera("test", camera));
  camera->SetPosition(VisVector_cl(1, 2, 3));
  camera->SetOrientation(VisVector_cl(10, 20, 30));
  camera->SetActive(true);
  // The map brings its own entities, so the checks count from here.
  const int before = Vision::Game.CountEntities();
  // The model name is made of the arguments after the class, without separators.
  EXPECT_TRUE(CommandManager::GetInstance()->Execute("createentity VisBaseEntity_cl bo x.v3o"));
  // "bo x.v3o" is two arguments and becomes "box.v3o", which is the model that gets loaded.
  ASSERT_EQ(Vision::Game.CountEntities(), before + 1);
  VisBaseEntity_cl* e = VWorld::GetInstance()->GetEntity(VWorld::GetInstance()->GetLastEntityId());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetPosition(), VisVector_cl(1, 2, 3));
  // The camera's angles (10, 20, 30) aren't taken over as they are: the first grows by 90 and the
  // other two change places, which gives (100, 30, 20).
  EXPECT_TRUE(e->GetOrientation().IsEqual(VisVector_cl(100, 30, 20), 1e-3f));
  ASSERT_NE(e->GetModel(), nullptr);

  // An unknown class creates nothing and still succeeds.
  EXPECT_TRUE(VulpineWrapper::CreateEntityCommand("NoSuchClass box.v3o"));
  EXPECT_EQ(Vision::Game.CountEntities(), before + 1);
}

TEST_F(WrapperTest, WorldFilesAreLoadedThroughTheFileSystem) {
  EXPECT_FALSE(wrapper->LoadWorldFile(u"base:Maps/missing"));
  // The name has no extension and the wrong case; the file system still finds the town's map.
  EXPECT_TRUE(wrapper->LoadWorldFile(u"base:Maps/TOWN"));
  // Fails because the file isn't there yet. The same call succeeds once it has been written.
  EXPECT_FALSE(wrapper->LoadShaderAssignments(u"base:Maps/town.vsa", 1));
  Put("base/Maps/town.vsa", "assignments");
  EXPECT_TRUE(wrapper->LoadShaderAssignments(u"base:Maps/town.vsa", 1));
}

TEST(WrapperProbeTest, WithoutADisplayTheOutputsStayUntouched) {
  // Replaces any value already set, and stays in force for the rest of the process.
  setenv("KV4_VIDEO", "null", 1);
  // Marker texts: a failed probe must leave all three as they were, so a caller can keep its
  // earlier values.
  BLString vendor("v"), renderer("r"), extensions("e");
  EXPECT_FALSE(VulpineWrapper::ProbeOpenGL(vendor, renderer, extensions));
  EXPECT_STREQ(vendor.c_str(), "v");
  EXPECT_STREQ(renderer.c_str(), "r");
  EXPECT_STREQ(extensions.c_str(), "e");
}

}  // namespace
