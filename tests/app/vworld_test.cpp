/*
 * Loads maps through VWorld and checks what each load leaves behind: event order, entity ids,
 * light masks, physics models, map information and console lines. SetUp registers a module with
 * one entity class of its own and a listener that appends event numbers to a vector shared by the
 * tests. Tests that need other content write it into the fixture's folder, call LoadMap, then
 * compare VWorld's answers with the engine's tables and with the calls recorded by the fixture's
 * graphics, physics and console objects. The debug variable, the forced frame rate and the current
 * application reach beyond one test, so they are put back at the end.
 */
#include "app/vworld.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/engineframe.h"
#include "app/gameentity.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/vmapinfo.h"
#include "baselib/xml/xmldocument.h"
#include "engine/core/visapp.h"
#include "engine/core/viscore.h"
#include "engine/core/vmodule.h"
#include "engine/scene/visionscene.h"
#include "tests/app/enginelayerfixture.h"

// Placed last by the town map: removes the entity keyed "victim", which leaves
// the second slot of the engine's entity table empty.
constinit VModule gWorldTestModule("WorldTests");
class RemoverEntity_cl : public VisBaseEntity_cl {
  V_DECLARE_CLASS(RemoverEntity_cl)
 public:
  void InitFunction() override {
    // The count is of slots, not of live entities, so an entry can be null. The scan sees only
    // what is in the table when it runs, so the victim has to be there before this entity is
    // initialised.
    for (int slot = 0; slot < Vision::Game.GetEntityCount(); ++slot) {
      VisBaseEntity_cl* e = Vision::Game.GetEntity(slot);
      if (e != nullptr && e != this && e->HasObjectKey("victim")) Vision::Game.RemoveEntity(e);
    }
  }
};
V_REGISTER_CLASS(RemoverEntity_cl, VisBaseEntity_cl, &gWorldTestModule)

namespace {

// RecordEvent is a free function that ignores its second argument, so the list lives outside the
// test object. SetUp empties it, and a test clears it again before a load whose events it wants to
// see alone.
std::vector<int> gWorldEvents;
void RecordEvent(int event, void*) { gWorldEvents.push_back(event); }

class WorldTest : public EngineLayerFixture {
 protected:
  void SetUp() override {
    EngineLayerFixture::SetUp();
    // The type manager belongs to the engine, so the fixture's own SetUp has to run first.
    // TearDown mirrors the order and takes the module out before the fixture shuts down.
    ASSERT_TRUE(Vision::GetTypeManager()->RegisterModule(&gWorldTestModule));
    gWorldEvents.clear();
    EngineEventDispatcher::GetInstance()->Register(RecordEvent, 0xffffffffu);
    world = VWorld::GetInstance();
  }
  void TearDown() override {
    Vision::GetTypeManager()->UnregisterModule(&gWorldTestModule);
    // Tests switch this on to see extra console lines. Resetting it here also covers a test that a
    // failed ASSERT ended early.
    cvar::s_debug().SetBool(false);
    EngineLayerFixture::TearDown();
  }
  VWorld* world = nullptr;
};

TEST_F(WorldTest, BaseNamesComeFromTheMapName) {
  struct Case {
    const char16_t* name;
    const char16_t* base;
  };
  // A bare name gets the "base:Maps/" prefix, while a name with a device keeps its path and loses
  // only an extension. So "mod:/Maps/x.z4m" becomes "mod:/Maps/x", and "mod:/Maps/empty" comes
  // back unchanged.
  const Case cases[] = {
      {u"harbour", u"base:Maps/harbour"},
      {u"mod:/Maps/empty", u"mod:/Maps/empty"},
      {u"mod:/Maps/x.z4m", u"mod:/Maps/x"},
      {u"base:Maps/sub/town.v3d", u"base:Maps/sub/town"},
  };
  for (const Case& c : cases) EXPECT_EQ(Narrow(VWorld::BaseName(c.name)), Narrow(c.base)) << Narrow(c.name);
}

TEST_F(WorldTest, LoadingRenumbersTheEntitiesAndPreparesTheWorld) {
  ASSERT_TRUE(world->LoadMap(u"town"));
  EXPECT_TRUE(world->IsMapLoaded());
  EXPECT_TRUE(world->HasLoadedMap());
  EXPECT_EQ(Narrow(world->GetCurrentMap()), "base:Maps/town");
  EXPECT_EQ(gWorldEvents, (std::vector<int>{1, 16}));

  // Five slots, the second one empty: ids 1 to 4, in table order.
  ASSERT_EQ(Vision::Game.GetEntityCount(), 5);
  ASSERT_EQ(Vision::Game.GetEntity(1), nullptr);
  // VWorld counts live entities where the engine counts slots. Ids and slots therefore drift apart
  // at the hole: slot 0 has id 1, slot 1 has none, and slots 2 to 4 have ids 2 to 4.
  EXPECT_EQ(world->GetEntityCount(), 4);
  EXPECT_TRUE(world->GetEntity(1)->HasObjectKey("crate"));
  EXPECT_TRUE(world->GetEntity(2)->HasObjectKey("plain"));
  EXPECT_TRUE(world->GetEntity(3)->HasObjectKey("game"));
  EXPECT_TRUE(world->GetEntity(4)->HasObjectKey("remover"));
  VisBaseEntity_cl* created = world->CreateEntity("VisBaseEntity_cl", VisVector_cl(1, 2, 3), nullptr, nullptr, nullptr);
  ASSERT_NE(created, nullptr);
  // An entity created after the load takes the next id. Once the engine removes it, its id gives
  // null, just like id 6, which was not handed out.
  EXPECT_EQ(world->GetEntity(5), created);
  Vision::Game.RemoveEntity(created);
  EXPECT_EQ(world->GetEntity(5), nullptr);
  EXPECT_EQ(world->GetEntity(6), nullptr);

  // Static models: cacheable, without world shadows, animated in detail up to 1000 units.
  VisBaseEntity_cl* crate = world->GetEntity(1);
  EXPECT_TRUE(crate->GetCacheability());
  EXPECT_TRUE(crate->GetReceivesNoWorldShadows());
  EXPECT_FLOAT_EQ(crate->GetAnimationLODDistance(), 1000.0f);
  EXPECT_FLOAT_EQ(world->GetEntity(4)->GetAnimationLODDistance(), 0.0f);  // another class

  // The sun reaches every entity; other lights only those without the sun's bit.
  int suns = 0;
  for (int i = 0; i < Vision::Game.GetLightSourceCount(); ++i) {
    unsigned worldMask = 0, objectMask = 0;
    VisLightSource_cl* light = Vision::Game.GetLightSource(i);
    light->GetLightInfluenceBitMasks32(worldMask, objectMask);
    EXPECT_EQ(worldMask, 1u);
    if (light->HasObjectKey("sun")) {
      ++suns;
      EXPECT_EQ(objectMask, 1u);
    } else {
      // 257 is 256 + 1: these lights carry bit 8 on top of the bit 0 they share with the sun.
      EXPECT_EQ(objectMask, 257u);
    }
  }
  // Without this count the loop would also pass on a map that has no lights, or none keyed "sun".
  EXPECT_EQ(suns, 1);

  // The post-processor is switched off before, the texture caches are set up after.
  EXPECT_EQ(graphics.postProcessorStops, 1);
  EXPECT_EQ(graphics.textureCacheSetups, 1);

  // The physics world is emptied first, gets the plain engine entities as
  // static models and spans the world.
  EXPECT_EQ(physics.clears, 1);
  // The whole list is compared, in order: the crate and the plain entity. Those keyed "game" and
  // "remover" must not be in it.
  EXPECT_EQ(physics.staticModels, (std::vector<VisBaseEntity_cl*>{world->GetEntity(1), world->GetEntity(2)}));
  float box[6];
  Vision::World.GetWorldExtensions(box[0], box[1], box[2], box[3], box[4], box[5]);
  const float* extents = physics.extents;
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(extents[i], box[i]) << i;
  // The loop above would also pass if both boxes were all zero; a fixed number shows that the
  // town's real extent arrived.
  EXPECT_FLOAT_EQ(extents[0], -1000.0f);
}

TEST_F(WorldTest, AnExtensionIsIgnoredAndMissingWorldsChangeNothing) {
  ASSERT_TRUE(world->LoadMap(u"base:Maps/town.z4m"));
  gWorldEvents.clear();
  console.printed.clear();
  // An absent file is noticed before anything is touched, so no event goes out and the town stays
  // loaded. A file that exists but cannot be read is noticed later, as the next test shows.
  EXPECT_FALSE(world->LoadMap(u"nowhere"));
  EXPECT_TRUE(console.Mentions("?VWorld::LoadMap(\"base:Maps/nowhere.v3d\"): file not found"));
  EXPECT_TRUE(gWorldEvents.empty());
  EXPECT_TRUE(world->IsMapLoaded());
  EXPECT_EQ(Narrow(world->GetCurrentMap()), "base:Maps/town");
}

TEST_F(WorldTest, ADamagedWorldFailsAfterItsEvents) {
  ASSERT_TRUE(world->LoadMap(u"town"));
  Put("base/Maps/broken.v3d", "{ this is no world");
  gWorldEvents.clear();
  EXPECT_FALSE(world->LoadMap(u"broken"));
  EXPECT_EQ(gWorldEvents, (std::vector<int>{1, 16}));
  EXPECT_FALSE(world->IsMapLoaded());
  // The name is still that of the last map that loaded, although its world is gone. Ask
  // IsMapLoaded, not the name, whether a world is there.
  EXPECT_EQ(Narrow(world->GetCurrentMap()), "base:Maps/town");
  EXPECT_TRUE(console.Mentions("broken.v3d"));
  EXPECT_EQ(world->GetSurfaces().GetCount(), 0);
}

TEST_F(WorldTest, MapInformationIsKeptWhenItsVersionFits) {
  struct Case {
    const char* xml;
    bool kept;
    const char* message;
  };
  // Versions up to 1 fit, so 0 is kept and 2 is refused. Text without a number, "abc", is kept as
  // well, but an absent attribute is refused with a message of its own.
  const Case cases[] = {
      {"<mapdata version=\"1\"><weather/></mapdata>", true, nullptr},
      {"<mapdata version=\"0\"/>", true, nullptr},
      {"<mapdata version=\"abc\"/>", true, nullptr},
      {"<mapdata version=\"2\"/>", false, "?VMapInfo::Load(): illegal fileversion 2 should be 1, in \"base:Maps/town.xml\""},
      {"<mapdata/>", false, "?VMapInfo::Load(): missing \"version\" attribute in \"base:Maps/town.xml\""},
      {"<other version=\"1\"/>", false, "?VMapInfo::Load(): missing or corrupt \"mapdata\" tag in \"base:Maps/town.xml\""},
      {"<mapdata version=\"1\"><unclosed></mapdata", false, "?VMapInfo::Load(): failed to open \"base:Maps/town.xml\""},
  };
  for (const Case& c : cases) {
    Put("base/Maps/town.xml", c.xml);
    console.printed.clear();
    // Bad map information costs only the information: the world loads in every row. A refused row
    // must also give null although an earlier load of the same map had kept its information.
    ASSERT_TRUE(world->LoadMap(u"town")) << c.xml;
    EXPECT_EQ(world->GetMapInfo() != nullptr, c.kept) << c.xml;
    if (c.message != nullptr) {
      EXPECT_TRUE(console.Mentions(c.message)) << c.message;
    }
  }
  // Without the file, no information and no failure.
  std::filesystem::remove(dir.File("base/Maps/town.xml"));
  cvar::s_debug().SetBool(true);
  ASSERT_TRUE(world->LoadMap(u"town"));
  EXPECT_EQ(world->GetMapInfo(), nullptr);
  EXPECT_TRUE(console.Mentions("!VWorld::LoadMap(\"base:Maps/town.v3d\": no xml info file found"));
}

TEST_F(WorldTest, MapInformationLoadsOnItsOwn) {
  Put("base/info.xml", "<MapData version=\"1\"><Sections/></MapData>");
  VMapInfo info;
  ASSERT_TRUE(info.Load(u"base:info.xml"));
  ASSERT_NE(info.GetRoot(), nullptr);
  // The file writes "MapData" and "Sections", so finding them in lower case shows that the case of
  // a tag does not matter.
  EXPECT_NE(info.GetRoot()->FirstChildElement("sections"), nullptr);
  EXPECT_FALSE(info.Load(u"base:none.xml"));
  EXPECT_EQ(info.GetRoot(), nullptr);
  EXPECT_EQ(info.GetDocument(), nullptr);
}

TEST_F(WorldTest, FailedEntityCreationGivesNull) {
  ASSERT_TRUE(world->LoadMap(u"town"));
  const int last = world->GetLastEntityId();
  cvar::s_debug().SetBool(true);
  EXPECT_EQ(world->CreateEntity("NoSuchClass_cl", VisVector_cl(), nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(console.Mentions("?VWorld::CreateEntity(): failed to create entity"));
  // Here the class is known and the model file is what fails. Neither failure may use up an id,
  // which the comparison with the earlier last id checks.
  EXPECT_EQ(world->CreateEntity("VisBaseEntity_cl", VisVector_cl(), nullptr, "missing.v3o", nullptr), nullptr);
  EXPECT_EQ(world->GetLastEntityId(), last);
}

TEST_F(WorldTest, StatisticsLinesStackBelowEachOther) {
  ASSERT_TRUE(world->LoadMap(u"town"));
  // Collects the y positions in drawing order. Texts stay queued until cleared, so the list has to
  // be emptied between two draws or the old lines would be counted again.
  auto linesAt = [](std::vector<int>& ys) {
    ys.clear();
    for (const VisDebugText_t& t : VisCore::Get().m_Texts) ys.push_back(static_cast<int>(t.y));
  };
  std::vector<int> ys;
  cvar::p_showfps().SetBool(false);
  cvar::p_showtricount().SetBool(true);
  world->DrawStatistics();
  linesAt(ys);
  // Lines start at 85 and are 15 apart. The triangle count alone gives two lines; with the frame
  // rate on, that takes 85 and pushes the other two down to 100 and 115.
  EXPECT_EQ(ys, (std::vector<int>{85, 100}));
  VisCore::Get().m_Texts.clear();
  cvar::p_showfps().SetBool(true);
  world->DrawStatistics();
  linesAt(ys);
  EXPECT_EQ(ys, (std::vector<int>{85, 100, 115}));
  EXPECT_EQ(VisCore::Get().m_Texts[0].text.rfind("FPS: ", 0), 0u);
  EXPECT_EQ(VisCore::Get().m_Texts[1].text.rfind("Tris: ", 0), 0u);
  EXPECT_NE(VisCore::Get().m_Texts[2].text.find(" ktris/s"), std::string::npos);
  VisCore::Get().m_Texts.clear();
  // Without a world nothing is drawn; the graphics' frame passes run every time.
  Vision::UnloadWorld();
  world->DrawStatistics();
  EXPECT_TRUE(VisCore::Get().m_Texts.empty());
  EXPECT_EQ(graphics.frameUpdates, 3);
}

// A frame outside the main loop (the save's notice) draws the world as it stands: the scene's
// update pass (the timer, the animations) and the frame's graphics update (the particles) do not
// run, so a save leaves the run as it was.
TEST_F(WorldTest, AFrameDrawnOutsideTheMainLoopMovesNothingOn) {
  // Counts each pass and then calls the base class, so the frame is still drawn as usual.
  struct CountingScene : VisionScene_cl {
    int updates = 0;
    int renders = 0;
    void OnUpdateScene() override {
      ++updates;
      VisionScene_cl::OnUpdateScene();
    }
    void OnRenderScene() override {
      ++renders;
      VisionScene_cl::OnRenderScene();
    }
  };
  struct App : IVisApp_cl {};
  ASSERT_TRUE(world->LoadMap(u"town"));
  App* app = new App();
  // The test's own reference, given back by the last Release, keeps the application alive after
  // another one has been set in its place.
  app->AddRef();
  CountingScene* scene = new CountingScene();
  app->SetScene(scene);
  IVisApp_cl* before = Vision::GetApplication();
  // Holds the previous application while it is not the current one, so that it still exists when
  // it is set again. There may be none, and then nothing is held or released.
  if (before != nullptr) before->AddRef();
  Vision::SetApplication(app);
  // With a forced rate an update would move the time by a fixed step, so the exact comparison
  // below does not depend on how fast the test runs.
  Vision::Timer.SetForcedFrameRate(20);
  const double time = Vision::Timer.GetTime();
  const int updates = graphics.frameUpdates;
  RenderFrameNow();
  EXPECT_EQ(scene->renders, 1);
  EXPECT_EQ(scene->updates, 0);
  EXPECT_EQ(Vision::Timer.GetTime(), time);
  EXPECT_EQ(graphics.frameUpdates, updates);
  Vision::Timer.SetForcedFrameRate(0);
  Vision::SetApplication(before);
  if (before != nullptr) before->Release();
  app->Release();
}

}  // namespace
