// The trigger: which boxes the prism collects (inside, crossing, touching,
// above, enclosing), the collection modes and the fire count, the flags'
// admission for the mission and the editor's highlight, the mission's per-
// step check, area lights with their bound, the mesh, and the map block by
// version with newer ones refused and the save state.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "tests/world/areafixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/etrigger.h"

namespace triggertest {

// Puts actors with hand-set boxes into the scene's grid, lets triggers collect from it, and
// compares the result with what the prism, the flags or the mission step should let through.
// Collecting and admitting are separate stages: a type mask first picks candidates out of the
// grid, then the flags judge each one. The mission hook writes its calls into the list here, which
// outlives a single test and is therefore emptied in SetUp. The last tests feed hand-built and
// cut-off blocks to the readers to show that a failed read leaves a trigger as it was.
struct HeardTriggers {
  static std::vector<std::pair<std::string, EActor*>>& Calls() {
    static std::vector<std::pair<std::string, EActor*>> calls;
    return calls;
  }
};

class TriggerTest : public AreaFixture {
 protected:
  void SetUp() override {
    AreaFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so the failure has to
    // be checked here before going on.
    if (HasFatalFailure()) return;
    HeardTriggers::Calls().clear();
  }
  // Polygon and height come before RebuildMesh, because the box that collection relies on is made
  // from them. The prism stands on z = 0, so by default it reaches from 0 to 512.
  ETrigger* Square(float size = 100.0f, float height = 512.0f) {
    ETrigger* trigger = gScene->CreateTrigger();
    Polygon square;
    FillPolygon(square, SquarePoints(0, 0, size, size));
    trigger->SetPolygon(square);
    trigger->SetHeight(height);
    trigger->RebuildMesh();  // the box, as the editor makes it
    return trigger;
  }
  // An object of the prototype with the given box, filed in the grid.
  EGenericObject* Boxed(const char16_t* prototype, const VisVector_cl& lo, const VisVector_cl& hi,
                        const char16_t* name = u"") {
    EGenericObject* object = Create(prototype, lo);
    // Create can come back with null; it is handed on, so that a test can assert on it.
    if (object == nullptr) return nullptr;
    object->SetName(BLWString(name));
    SceneGrid& grid = gScene->GetSceneGrid();
    // The grid files an actor by its box. Taking the actor out first, changing the box and then
    // adding it again keeps it from staying filed under the old box.
    grid.RemoveActor(object, true);
    object->mBox.Set(lo, hi);
    grid.AddActor(object);
    return object;
  }
  // Role 0 means that the role the prototype gave is left alone; the flag test passes 2 to get a
  // squad member.
  EPerson* Person(const VisVector_cl& lo, const VisVector_cl& hi, const char16_t* name = u"", int role = 0) {
    auto* person = static_cast<EPerson*>(Boxed(u"mod:Prototypes/Persons/Civil/civilian.z4p", lo, hi, name));
    if (person != nullptr && role != 0) person->SetRole(role, false);
    return person;
  }
  // Unlike a person's role, the type is set even when it is 0.
  EVehicle* Vehicle(const VisVector_cl& lo, const VisVector_cl& hi, int type, const char16_t* name = u"") {
    auto* vehicle = static_cast<EVehicle*>(Boxed(u"mod:Prototypes/Vehicles/Civil/car.z4p", lo, hi, name));
    if (vehicle != nullptr) {
      vehicle->SetVehicleRole(type);
    }
    return vehicle;
  }
  static bool Collected(ETrigger* trigger, EActor* actor) {
    for (int i = 0; i < trigger->mCollected.GetCount(); ++i)
      if (trigger->mCollected[i] == actor) return true;
    return false;
  }
};

TEST_F(TriggerTest, BoxesInsideOrCrossingAndOverlappingInHeightAreCollected) {
  ETrigger* trigger = Square();
  EXPECT_EQ(trigger->mBox.m_vMin, VisVector_cl(0, 0, 0));
  EXPECT_EQ(trigger->mBox.m_vMax, VisVector_cl(100, 100, 512));
  struct Case {
    const char* name;
    VisVector_cl lo, hi;
    bool collected;
  };
  // In height a mere touch does not count: a box ending at z = 0 is out, one starting at 511 is
  // in. In plan the left edge belongs to the prism and the right edge does not. The enclosing box
  // overlaps in height, from 0 to 10, so it is its footprint that keeps it out.
  const Case cases[] = {
      {"inside", {40, 40, 0}, {60, 60, 180}, true},
      {"crossing an edge", {90, 40, 0}, {120, 60, 180}, true},
      {"above the prism", {40, 40, 600}, {60, 60, 700}, false},
      {"enclosing the polygon", {-10, -10, 0}, {110, 110, 10}, false},
      {"touching the right edge from outside", {100, 40, 0}, {120, 60, 180}, false},
      {"on the left edge", {0, 40, 0}, {20, 60, 180}, true},
      {"outside", {200, 40, 0}, {220, 60, 180}, false},
      {"ending at the prism's foot", {40, 40, -100}, {60, 60, 0}, false},
      {"starting under the top", {40, 40, 511}, {60, 60, 700}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EPerson* person = Person(c.lo, c.hi);
    ASSERT_NE(person, nullptr);
    trigger->CollectActors(ACTOR_PERSON);
    EXPECT_EQ(Collected(trigger, person), c.collected);
    EXPECT_EQ(trigger->mCollected.GetCount(), c.collected ? 1 : 0);
    // The person is still in place, so an empty list also shows that each collection starts afresh
    // and does not add to the last.
    trigger->CollectActors(ACTOR_VEHICLE);  // the mask decides
    EXPECT_EQ(trigger->mCollected.GetCount(), 0);
    // Removed before the next case, since the expected count of 1 allows for no leftover.
    gScene->RemoveActor(person);
  }
}

TEST_F(TriggerTest, CollectionModesAndTheFireCount) {
  ETrigger* trigger = Square();
  Person({10, 10, 0}, {20, 20, 100});
  Person({30, 30, 0}, {40, 40, 100});
  trigger->CollectActors(ACTOR_PERSON);
  EXPECT_EQ(trigger->mCollected.GetCount(), 2);
  EXPECT_EQ(trigger->mFireCount, 1);  // one per collection, however many
  trigger->CollectActors(ACTOR_OBJECT);
  EXPECT_EQ(trigger->mFireCount, 1);  // found nothing
  // The trigger has already fired once, which uses up this mode, so nothing is collected although
  // both persons still stand inside.
  trigger->mCollectionMode = ETrigger::kCollectOnce;
  trigger->CollectActors(ACTOR_PERSON);
  EXPECT_EQ(trigger->mCollected.GetCount(), 0);
  EXPECT_EQ(trigger->mFireCount, 1);
  trigger->mCollectionMode = ETrigger::kCollectUpToMaximum;
  trigger->mMaximum = 3;
  // The count starts at 1 with a maximum of 3, so two of the five calls collect and the last three
  // come back with an empty list.
  for (int i = 0; i < 5; ++i) trigger->CollectActors(ACTOR_PERSON);
  EXPECT_EQ(trigger->mFireCount, 3);
  EXPECT_EQ(trigger->mCollected.GetCount(), 0);
}

TEST_F(TriggerTest, FlagsAdmitByTypeSquadAndName) {
  ETrigger* trigger = Square();
  trigger->SetName(BLWString(u"gate"));
  // The trigger has two names to compare with. kByName alone asks for actors called like the
  // trigger itself, "gate"; together with a type flag it asks for the name filter, "Hans". Both
  // comparisons ignore case, which is why the actors are spelled "GATE" and "hans".
  trigger->mNameFilter = BLWString(u"Hans");
  EPerson* named = Person({10, 10, 0}, {20, 20, 100}, u"GATE");
  EPerson* hans = Person({30, 30, 0}, {40, 40, 100}, u"hans");
  EPerson* squad = Person({50, 50, 0}, {60, 60, 100}, u"", 2);
  // Types 0, 25 and 26 are vehicles outside the squad; type 3 counts as a squad vehicle.
  EVehicle* car = Vehicle({10, 60, 0}, {30, 90, 100}, 0);
  EVehicle* taxi = Vehicle({40, 60, 0}, {50, 90, 100}, 25);
  EVehicle* bus = Vehicle({60, 60, 0}, {70, 90, 100}, 26);
  EVehicle* engine = Vehicle({80, 60, 0}, {90, 90, 100}, 3);
  // Shares its name with the person hans, so the cases with kByName also prove that the type flag
  // still separates the two.
  EGenericObject* box = Boxed(u"mod:Prototypes/Objects/Misc/box.z4p", {70, 10, 0}, {80, 20, 100}, u"hans");
  struct Case {
    int flags;
    std::vector<EActor*> admitted;
  };
  const Case cases[] = {
      {ETrigger::kByName, {named}},
      {ETrigger::kByName | ETrigger::kPersons, {hans}},
      {ETrigger::kPersons, {named, hans, squad}},
      {ETrigger::kSquadPersons, {squad}},
      {ETrigger::kSquadVehicles, {engine}},
      {ETrigger::kVehicles, {car, taxi, bus, engine}},
      {ETrigger::kObjects, {box}},
      {ETrigger::kObjects | ETrigger::kByName, {box}},
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    trigger->mFlags = c.flags;
    // The mask comes from the same flags the actors are then judged by, so each case covers both
    // stages together.
    trigger->CollectActors(ETrigger::TypeMaskOfFlags(c.flags));
    std::vector<EActor*> admitted;
    for (int i = 0; i < trigger->mCollected.GetCount(); ++i)
      if (trigger->AdmitsForMission(trigger->mCollected[i])) admitted.push_back(trigger->mCollected[i]);
    std::vector<EActor*> expected = c.admitted;
    // Both lists are sorted by address, because the order of collection is not part of what is
    // tested.
    std::sort(admitted.begin(), admitted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(admitted, expected);
  }
  // Without a type flag the name may belong to a person, a vehicle or an object, so the mask has
  // to let all three through.
  EXPECT_EQ(ETrigger::TypeMaskOfFlags(ETrigger::kByName), ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON);
  EXPECT_EQ(ETrigger::TypeMaskOfFlags(ETrigger::kSquadVehicles), ACTOR_VEHICLE);
  EXPECT_EQ(ETrigger::TypeMaskOfFlags(ETrigger::kSquadPersons | ETrigger::kObjects), ACTOR_PERSON | ACTOR_OBJECT);
  // The highlight ignores the squad bits.
  trigger->mFlags = ETrigger::kSquadPersons;
  // With only a squad bit set the highlight admits nobody, although the mission would admit this
  // very person.
  EXPECT_FALSE(trigger->AdmitsForHighlight(squad));
  trigger->mFlags = ETrigger::kPersons | ETrigger::kByName;
  EXPECT_TRUE(trigger->AdmitsForHighlight(hans));
  // Refused for its empty name; being a person is not enough once kByName is set.
  EXPECT_FALSE(trigger->AdmitsForHighlight(squad));
  trigger->mFlags = ETrigger::kByName;
  EXPECT_TRUE(trigger->AdmitsForHighlight(named));
}

TEST_F(TriggerTest, TheMissionHearsEveryAdmittedActorOfEveryActiveTrigger) {
  GetSceneLink().missionTrigger = [](const char* name, EActor* actor) {
    HeardTriggers::Calls().emplace_back(name, actor);
  };
  ETrigger* first = Square();
  first->SetName(BLWString(u"first"));
  first->mFlags = ETrigger::kPersons;
  // Half the size of the first, so the person at 70 to 80 stands in the first trigger only and the
  // one at 10 to 20 stands in both.
  ETrigger* second = Square(50.0f);
  second->SetName(BLWString(u"second"));
  second->mFlags = ETrigger::kPersons;
  ETrigger* off = Square();
  off->mFlags = ETrigger::kPersons;
  off->SetActive(false);
  EPerson* inBoth = Person({10, 10, 0}, {20, 20, 100});
  EPerson* inFirst = Person({70, 70, 0}, {80, 80, 100});
  // Stands inside the first trigger as well, but its flags ask for persons, so it must not be
  // heard.
  Vehicle({30, 70, 0}, {40, 80, 100}, 0);
  CheckMissionTriggers(*gScene);
  const std::vector<std::pair<std::string, EActor*>> expected = {
      {"first", inBoth}, {"first", inFirst}, {"second", inBoth}};
  // A copy is sorted, leaving the recorded list in its order of arrival for the count further
  // down.
  auto calls = HeardTriggers::Calls();
  std::sort(calls.begin(), calls.end());
  auto sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(calls, sorted);
  // Two persons were admitted, yet the trigger counts one firing for the step.
  EXPECT_EQ(first->mFireCount, 1);
  EXPECT_EQ(off->mFireCount, 0);
  CheckMissionTriggers(*gScene);
  // Three calls from each of the two checks: the trigger does not remember who was inside before.
  EXPECT_EQ(HeardTriggers::Calls().size(), 6u);  // once per step
  GetSceneLink().missionTrigger = nullptr;
  CheckMissionTriggers(*gScene);
  // The count stands at 2 from the two earlier checks; without a listener the triggers do not even
  // collect.
  EXPECT_EQ(first->mFireCount, 2);  // nothing without the hook
}

TEST_F(TriggerTest, AreaLightsAlongTheEdgesAndTheirBound) {
  // 40 and 80 along each edge of a 100 square (walked in order), none on a
  // corner.
  ETrigger* square = Square();
  ASSERT_EQ(square->CreateAreaLights(BLWString(u"first"), 40.0f), 8);
  std::vector<std::pair<float, float>> positions;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (n->value->GetWideName() == BLWString(u"first"))
      positions.emplace_back(n->value->GetPosition().x, n->value->GetPosition().y);
  std::sort(positions.begin(), positions.end());
  // Each edge is measured from the corner where the walk enters it. The top and left edges run
  // backwards, so 40 and 80 along them land at 60 and 20.
  const std::vector<std::pair<float, float>> expected = {{0, 20},   {0, 60}, {20, 100}, {40, 0},
                                                         {60, 100}, {80, 0}, {100, 40}, {100, 80}};
  ASSERT_EQ(positions.size(), expected.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    EXPECT_NEAR(positions[i].first, expected[i].first, 1e-3f) << i;
    EXPECT_NEAR(positions[i].second, expected[i].second, 1e-3f) << i;
  }
  struct Case {
    float size, spacing;
    int made;
  };
  // A spacing of zero or less makes nothing, and one of 100 would land on the corner. At 30 there
  // is room for 30, 60 and 90 on each of the four edges, giving 12. The last case would ask for
  // hundreds of thousands and stops at the limit of 1000.
  const Case cases[] = {{100, 0, 0}, {100, -5, 0}, {100, 100, 0}, {100, 30, 12}, {100000, 1, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " by " << c.spacing);
    ETrigger* trigger = Square(c.size);
    // Lamps from earlier cases remain in the scene, so only the difference is compared.
    const int before = gScene->mObjects.GetCount();
    EXPECT_EQ(trigger->CreateAreaLights(BLWString(u"lamp"), c.spacing), c.made);
    EXPECT_EQ(gScene->mObjects.GetCount(), before + c.made);
  }
  EXPECT_TRUE(console.Mentions("1000")) << console.Last();
}

TEST_F(TriggerTest, TheMeshNeedsThreePoints) {
  ETrigger* trigger = Square();
  ASSERT_NE(trigger->GetMeshObject(), nullptr);
  EXPECT_NE(trigger->GetMeshObject()->GetVisibleBitmask(), 0u);
  // Two triangles on top, two per wall: 6 (N + T) vertices.
  EXPECT_EQ(trigger->GetMeshBuffer()->GetVertexCount(), 6 * (4 + 2));
  trigger->SetVisible(false);
  EXPECT_EQ(trigger->GetMeshObject()->GetVisibleBitmask(), 0u);
  ETrigger* line = gScene->CreateTrigger();
  Polygon two;
  FillPolygon(two, {{0, 0, 0}, {100, 100, 0}});
  line->SetPolygon(two);
  line->RebuildMesh();
  EXPECT_EQ(line->GetMeshObject()->GetVisibleBitmask(), 0u);
  // (50, 50) lies on the line between the two points, yet a polygon without an area contains
  // nothing.
  EXPECT_FALSE(line->GetPolygon().IsInside(50, 50));
  line->SetVisible(false);
  // Showing the trigger again must not bring up a mesh that was never built.
  line->SetVisible(true);
  EXPECT_EQ(line->GetMeshObject()->GetVisibleBitmask(), 0u);
}

TEST_F(TriggerTest, MapBlockByVersion) {
  const std::string head = AreaActorPart(ACTOR_TRIGGER, 11, "gate");
  const std::string polygon = AreaPolygonBlock(SquarePoints(0, 0, 100, 100));
  struct Case {
    uint32_t version;
    std::string name;
    const char16_t* filter;
  };
  // The name filter is what differs: version 256 has none, 257 stores it in 8-bit characters and
  // 258 in 16-bit ones. Version, height and flags stand before it and the polygon after it, so a
  // filter read at the wrong width would also upset the polygon.
  const Case cases[] = {{256, "", u""}, {257, Narrow8("hans"), u"hans"}, {258, Wide16("Hans"), u"Hans"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ETrigger trigger;
    ASSERT_TRUE(ReadBytes(head + U32(c.version) + F32(300) + I32(12) + c.name + polygon,
                          [&](BLFile* f) { return trigger.ReadFromMap(f); }));
    EXPECT_EQ(trigger.GetHeight(), 300.0f);
    EXPECT_EQ(trigger.mFlags, 12);
    EXPECT_EQ(trigger.mNameFilter, BLWString(c.filter));
    EXPECT_EQ(trigger.GetPolygon().GetVertexCount(), 4);
  }
  ETrigger newer;
  EXPECT_FALSE(ReadBytes(head + U32(259) + F32(300) + I32(12) + Wide16("x") + polygon,
                         [&](BLFile* f) { return newer.ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("?Trigger 11: block version 259 is newer than 258")) << console.All();
  // The block is otherwise complete and well formed, so the untouched polygon and flags show that
  // the version alone stops the read.
  EXPECT_EQ(newer.GetPolygon().GetVertexCount(), 0);
  EXPECT_EQ(newer.mFlags, 0);
  ETrigger cut;
  // Only the first 20 bytes of the polygon are left. Height and flags were readable by then, but
  // they must not reach the trigger unless the whole block is good.
  EXPECT_FALSE(ReadBytes(head + U32(258) + F32(300) + I32(12) + Wide16("x") + polygon.substr(0, 20),
                         [&](BLFile* f) { return cut.ReadFromMap(f); }));
  EXPECT_EQ(cut.mFlags, 0);
  EXPECT_EQ(cut.GetHeight(), 512.0f);
}

TEST_F(TriggerTest, MapBlockAndSaveStateRoundTrip) {
  ETrigger* trigger = Square();
  trigger->mFlags = ETrigger::kPersons | ETrigger::kByName;
  trigger->mNameFilter = BLWString(u"Hans");
  trigger->mCollectionMode = ETrigger::kCollectUpToMaximum;
  trigger->mMaximum = 4;
  trigger->mFireCount = 2;
  trigger->SetActive(false);
  const std::string block = MapBlockOf(trigger);
  ETrigger read;
  ASSERT_TRUE(ReadBytes(block, [&](BLFile* f) { return read.ReadFromMap(f); }));
  // Writing what was just read has to give the same bytes again.
  EXPECT_TRUE(MapBlockOf(&read) == block);

  ETrigger copy;
  ASSERT_TRUE(CopyState(trigger, &copy));
  // Comparing whole states also covers fields not checked one by one here, such as the collection
  // mode.
  EXPECT_TRUE(StateOf(&copy) == StateOf(trigger));
  EXPECT_FALSE(copy.IsActive());
  EXPECT_EQ(copy.mMaximum, 4);
  EXPECT_EQ(copy.mFireCount, 2);
  ETrigger kept;
  // Eight bits short of the full state. The source is inactive and has flags and a polygon, so any
  // field taken over too early would show in the checks that follow.
  EXPECT_FALSE(ReadCutState(trigger, &kept, StateBits(trigger) - 8));
  EXPECT_EQ(kept.mFlags, 0);
  EXPECT_EQ(kept.GetPolygon().GetVertexCount(), 0);
  EXPECT_TRUE(kept.IsActive());
}

}  // namespace triggertest
