// The virtual object: the prism's mesh and its rebuilds, the water body of a
// water terrain, collection with touching edges and hidden actors skipped,
// the random target point, the terrain delta host to client through a memory
// stream, and the map block by version with newer ones refused and the save
// state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "tests/world/areafixture.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"

namespace virtualobjecttest {

// Builds prisms from a ground outline, a height and a terrain name, and checks what depends on
// them: mesh, water body, collected actors, target points, network updates and the two stored
// forms. Setters and derived state are kept apart, so a new terrain reaches the water body only
// with the next Refresh. The network test relies on a twin that holds the state last sent, and the
// reading tests on an object that stays at its defaults when a read fails. Map blocks are put
// together byte by byte, so that older layouts are tested without stored files.
class VirtualObjectTest : public AreaFixture {
 protected:
  // Refresh comes last because the water body follows the terrain only there. The object belongs
  // to the scene that created it, so the tests never delete it.
  EVirtualObject* Make(const std::vector<VisVector_cl>& points, const char* terrain = "Freely accessible") {
    EVirtualObject* object = gScene->CreateVirtualObject();
    Polygon polygon;
    FillPolygon(polygon, points);
    object->SetPolygon(polygon);
    object->SetTerrain(BLString(terrain));
    object->Refresh();
    return object;
  }
  // A person whose box is exactly lo to hi, whatever size the prototype has. The box is swapped
  // while the person is out of the scene grid and filed again afterwards, so that the grid never
  // holds the person under a box that has changed since.
  EGenericObject* Person(const VisVector_cl& lo, const VisVector_cl& hi) {
    EGenericObject* person = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p", lo);
    SceneGrid& grid = gScene->GetSceneGrid();
    grid.RemoveActor(person, true);
    person->mBox.Set(lo, hi);
    grid.AddActor(person);
    return person;
  }
  // Null when there is no physics control; a test that needs a body must assert on this first.
  static PHWorld* World() {
    PHControl* control = PHControl::GetInstance();
    return control != nullptr ? control->GetWorld() : nullptr;
  }
};

TEST_F(VirtualObjectTest, TheMeshHasTopFloorAndWalls) {
  EVirtualObject* triangle = Make({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}});
  ASSERT_NE(triangle->GetMeshBuffer(), nullptr);
  // For three points this is 24 vertices and 8 triangles: one for the top, one for the floor and
  // two for each of the three walls, with three vertices to a triangle and none shared.
  EXPECT_EQ(triangle->GetMeshBuffer()->GetVertexCount(), 6 * (3 + 1));
  EXPECT_EQ(triangle->GetMeshBuffer()->GetPrimitiveCount(), 2 * (3 + 1));
  EXPECT_TRUE(triangle->IsVisible());
  // Outside a game the mesh shows (the editor's view).
  EXPECT_NE(triangle->GetMeshObject()->GetVisibleBitmask(), 0u);
  // The points lie at z 0, so the box top is the default height of 512.
  EXPECT_EQ(triangle->mBox.m_vMax.z, 512.0f);
  // The height rebuilds though the polygon stayed.
  triangle->SetHeight(100.0f);
  EXPECT_EQ(triangle->mBox.m_vMax.z, 100.0f);
  // Fetched after SetHeight, since a rebuild may replace the buffer. The first vertex belongs to
  // the top face and begins with its position, so the third float is its z.
  const auto* top = reinterpret_cast<const float*>(triangle->GetMeshBuffer()->GetVertexData().data());
  EXPECT_EQ(top[2], 100.0f);
  // Too few points: hidden, no mesh.
  EVirtualObject* line = Make({{0, 0, 0}, {100, 0, 0}});
  EXPECT_FALSE(line->IsVisible());
  EXPECT_EQ(line->GetMeshBuffer(), nullptr);
}

TEST_F(VirtualObjectTest, AWaterTerrainMakesAStaticBody) {
  // Without a world there is nothing to hold the body, and the checks below would fail for the
  // wrong reason.
  ASSERT_NE(World(), nullptr);
  EVirtualObject* pool = Make(SquarePoints(0, 0, 500, 500), "Pool water");
  EXPECT_TRUE(pool->IsWaterArea());
  ASSERT_NE(pool->GetWaterBody(), nullptr);
  EXPECT_EQ(pool->GetWaterBody()->GetWorld(), World());
  pool->SetTerrain(BLString("Freely accessible"));
  EXPECT_NE(pool->GetWaterBody(), nullptr);  // until the next refresh
  pool->Refresh();
  EXPECT_EQ(pool->GetWaterBody(), nullptr);
  // An unknown name keeps the terrain.
  pool->SetTerrain(BLString("Lava"));
  EXPECT_EQ(std::string(pool->GetTerrain().mName.Text()), "Freely accessible");
  EVirtualObject* floor = Make(SquarePoints(1000, 0, 1500, 500), "Virtual floor");
  EXPECT_FALSE(floor->IsWaterArea());
  EXPECT_EQ(floor->GetWaterBody(), nullptr);
}

// Both areas share one outline, so a differing count comes from their edge rules alone.
TEST_F(VirtualObjectTest, TouchingCountsHereButNotForATrigger) {
  EVirtualObject* area = Make(SquarePoints(0, 0, 100, 100));
  ETrigger* trigger = gScene->CreateTrigger();
  trigger->SetPolygon(area->GetPolygon());
  trigger->RebuildMesh();
  struct Case {
    const char* name;
    VisVector_cl lo, hi;
    bool virtualObject, trigger;
  };
  // The square ends at 100. A box starting at x 100 only touches it: the virtual object collects
  // it, the trigger does not, while one starting at 90 overlaps and counts for both. Touching
  // counts sideways only: the box above starts at z 512, exactly the virtual object's top, and is
  // left out.
  const Case cases[] = {
      {"inside", {40, 40, 0}, {60, 60, 180}, true, true},
      {"touching the right edge from outside", {100, 40, 0}, {120, 60, 180}, true, false},
      {"corner on corner", {100, 100, 0}, {120, 120, 180}, true, false},
      {"crossing", {90, 40, 0}, {120, 60, 180}, true, true},
      {"above", {40, 40, 512}, {60, 60, 600}, false, false},
      {"outside", {101, 40, 0}, {120, 60, 180}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EGenericObject* person = Person(c.lo, c.hi);
    area->CollectActors(ACTOR_PERSON);
    trigger->CollectActors(ACTOR_PERSON);
    EXPECT_EQ(area->mCollected.GetCount(), c.virtualObject ? 1 : 0);
    EXPECT_EQ(trigger->mCollected.GetCount(), c.trigger ? 1 : 0);
    // Hidden actors are not collected.
    person->mHidden = true;
    // The count falls from 1 to 0 in the matching cases, which also shows that each collection
    // starts with an empty list instead of adding to the last one.
    area->CollectActors(ACTOR_PERSON);
    EXPECT_EQ(area->mCollected.GetCount(), 0);
    // The person must go before the next case, or it would be counted there as well.
    gScene->RemoveActor(person);
  }
}

TEST_F(VirtualObjectTest, TheRandomTargetLiesInsideOrFallsBackToTheFirstPoint) {
  // The triangle fills half of its bounding box, so points drawn from the box without an inside
  // test would soon fail within 50 draws. The points' z of 20 must come back as the target's z.
  EVirtualObject* area = Make({{0, 0, 20}, {1000, 0, 20}, {0, 1000, 20}});
  for (int i = 0; i < 50; ++i) {
    const VisVector_cl p = area->GetTargetPoint(nullptr, TARGET_RANDOM, nullptr);
    EXPECT_TRUE(area->GetPolygon().IsInside(p.x, p.y)) << p.x << ", " << p.y;
    EXPECT_EQ(p.z, 20.0f);
  }
  // No inside at all (the points on one line): the first point.
  EVirtualObject* sliver = Make({{10, 10, 5}, {1000, 1000, 5}, {500, 500, 5}});
  sliver->GetPolygon().Move(0, 0, 0);
  sliver->Refresh();
  // Set after Refresh so that it stays in force. The box has a real extent, with its top at 5 +
  // 512 = 517, so the fallback is due to the outline having no inside and not to an empty box.
  sliver->mBox.Set(VisVector_cl(10, 10, 5), VisVector_cl(1000, 1000, 517));
  EXPECT_EQ(sliver->GetTargetPoint(nullptr, TARGET_RANDOM, nullptr), VisVector_cl(10, 10, 5));
}

TEST_F(VirtualObjectTest, TheTerrainTravelsHostToClient) {
  EVirtualObject* host = Make(SquarePoints(0, 0, 100, 100));
  EVirtualObject* client = Make(SquarePoints(0, 0, 100, 100));
  // The twin is what WriteNetUpdate compares with; a change is whatever differs from it.
  gScene->CreateStateCopy(host);
  gScene->CreateStateCopy(client);
  ASSERT_NE(host->mStateTwin, nullptr);
  MemoryArchive quiet;
  // A result of 2 in mode 0 means that there is something to send. Right after the copy nothing
  // differs.
  const int unchanged = host->WriteNetUpdate(&quiet, 0);
  EXPECT_NE(unchanged, 2);
  host->SetTerrain(BLString("Virtual floor"));
  EXPECT_EQ(host->WriteNetUpdate(nullptr, 0), 2);  // mode 0 only checks
  MemoryArchive stream;
  // Mode 1 writes the change and brings the twin up to date, returning 1.
  EXPECT_EQ(host->WriteNetUpdate(&stream, 1), 1);
  client->ReadNetUpdate(&stream);
  EXPECT_EQ(std::string(client->GetTerrain().mName.Text()), "Virtual floor");
  // The terrain's values must arrive as well, not just its name.
  EXPECT_EQ(client->GetTerrainValue(14), host->GetTerrainValue(14));
  // Sent: the twin holds the name, the next check finds nothing new.
  EXPECT_NE(host->WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive again;
  host->WriteNetUpdate(&again, 1);
  // A local change on the client serves as a marker: had the second update carried the name again,
  // reading it would turn Road back into Virtual floor.
  client->SetTerrain(BLString("Road"));
  client->ReadNetUpdate(&again);
  EXPECT_EQ(std::string(client->GetTerrain().mName.Text()), "Road");
}

// Each version keeps the layout before it and adds to it: 257 puts the terrain name between height
// and polygon, 258 to 260 append one flag each after the polygon, and 260 also the dust file's
// name. Fields that a block lacks must keep their defaults.
TEST_F(VirtualObjectTest, MapBlockByVersion) {
  const std::string head = AreaActorPart(ACTOR_VIRTUAL, 14, "barricade");
  const std::string polygon = AreaPolygonBlock(SquarePoints(0, 0, 100, 100));
  struct Case {
    uint32_t version;
    std::string bytes;
    const char* terrain;
    bool footprints, snow, dust;
    const char* dustFile;
  };
  const std::string one(1, '\1');
  const Case cases[] = {
      {256, F32(300) + polygon, "Freely accessible", false, false, false, ""},
      {257, F32(300) + Narrow8("Barricade") + polygon, "Barricade", false, false, false, ""},
      {258, F32(300) + Narrow8("Barricade") + polygon + one, "Barricade", true, false, false, ""},
      {259, F32(300) + Narrow8("Barricade") + polygon + one + one, "Barricade", true, true, false, ""},
      {260, F32(300) + Narrow8("Barricade") + polygon + one + one + one + Narrow8("dust.xml"), "Barricade", true, true,
       true, "dust.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EVirtualObject object;
    ASSERT_TRUE(ReadBytes(head + U32(c.version) + c.bytes, [&](BLFile* f) { return object.ReadFromMap(f); }));
    EXPECT_EQ(object.mHeight, 300.0f);
    EXPECT_EQ(std::string(object.GetTerrain().mName.Text()), c.terrain);
    EXPECT_EQ(object.mFootprints, c.footprints);
    EXPECT_EQ(object.mSnowEffects, c.snow);
    EXPECT_EQ(object.mDustEffects, c.dust);
    EXPECT_EQ(std::string(object.mDustEffectFile.Text()), c.dustFile);
    EXPECT_EQ(object.GetPolygon().GetVertexCount(), 4);
  }
  EVirtualObject newer;
  // The bytes are a complete block of version 260, so the number alone causes the refusal, before
  // any polygon is taken over.
  EXPECT_FALSE(ReadBytes(head + U32(261) + cases[4].bytes, [&](BLFile* f) { return newer.ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("?Virtual object 14: block version 261 is newer than 260")) << console.All();
  EXPECT_EQ(newer.GetPolygon().GetVertexCount(), 0);
  // The last four bytes are missing, which cuts into the dust file's name at the very end. Polygon
  // and footprints were already readable by then, so their defaults show that values are taken
  // over only once the whole block has been read.
  EVirtualObject cut;
  EXPECT_FALSE(ReadBytes(head + U32(260) + cases[4].bytes.substr(0, cases[4].bytes.size() - 4),
                         [&](BLFile* f) { return cut.ReadFromMap(f); }));
  EXPECT_EQ(cut.GetPolygon().GetVertexCount(), 0);
  EXPECT_FALSE(cut.mFootprints);
}

TEST_F(VirtualObjectTest, MapBlockAndSaveStateRoundTrip) {
  EVirtualObject* object = Make(SquarePoints(0, 0, 300, 300), "Barricade");
  object->mFootprints = true;
  object->mDustEffects = true;
  object->mDustEffectFile = "dust.xml";
  // Differs from the default 512, so a height lost on the way would change the block written
  // again.
  object->SetHeight(250.0f);
  const std::string block = MapBlockOf(object);
  EVirtualObject read;
  ASSERT_TRUE(ReadBytes(block, [&](BLFile* f) { return read.ReadFromMap(f); }));
  EXPECT_TRUE(MapBlockOf(&read) == block);

  // As the grid's last query left it.
  object->mQueryStamp = 77;
  EVirtualObject copy;
  ASSERT_TRUE(CopyState(object, &copy));
  EXPECT_EQ(copy.mQueryStamp, 77) << "filed again, it keeps the stamp it was saved with";
  EXPECT_TRUE(StateOf(&copy) == StateOf(object));
  EXPECT_EQ(std::string(copy.GetTerrain().mName.Text()), "Barricade");
  EXPECT_EQ(copy.GetTerrainValue(0), object->GetTerrainValue(0));
  EVirtualObject kept;
  // StateBits counts bits, so the state is one byte short. The object must stay as constructed,
  // without a partly read polygon, terrain or flag.
  EXPECT_FALSE(ReadCutState(object, &kept, StateBits(object) - 8));
  EXPECT_EQ(kept.GetPolygon().GetVertexCount(), 0);
  EXPECT_EQ(std::string(kept.GetTerrain().mName.Text()), "Freely accessible");
  EXPECT_FALSE(kept.mFootprints);
}

}  // namespace virtualobjecttest
