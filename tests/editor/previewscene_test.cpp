// The preview scene: build, prune and reload by the parts' places, the vehicle and open-house
// parts, burn states, placing and hiding, and the vertex snap with its ties.
#include "editor/previewscene.h"

#include <cstdint>
#include <vector>

#include "editor/previewentity.h"
#include "editor/previewentitylist.h"
#include "editor/vertexsnap.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "tests/editor/editorfixture.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypevehicle.h"

namespace {

// Two tests lean on this prototype: its model file name contains "barrel", and it has a fully
// burned model but no half-burned one.
constexpr const char16_t* kBarrel = u"mod:Prototypes/Objects/Misc/barrel.z4p";

// Each scene is a local of its test body, so it is destroyed before TearDown runs and before the
// fixture's parent prototype.
class PreviewSceneTest : public EditorTest {
 protected:
  Prototype* Find(const char16_t* file) { return EPrototypeManager::GetInstance()->GetPrototype(BLWString(file)); }
  // A null entity, engine entity or model gives an empty string, so a check for a model name fails
  // in the test instead of crashing.
  static std::string ModelOf(const PreviewEntity* entity) {
    if (entity == nullptr || entity->GetEngineEntity() == nullptr || entity->GetEngineEntity()->GetModel() == nullptr)
      return "";
    return entity->GetEngineEntity()->GetModel()->GetModelFileName();
  }
  // A prototype of the box's model with three box children 100 units apart.
  Prototype* Parent() {
    parent.mModelName = BoxPrototype()->mModelName;
    // The children stand at x = 100, 200 and 300. They are added to the fixture's one parent, so
    // call Parent() once per test.
    for (int i = 0; i < 3; ++i) {
      PrototypeChild* child = parent.AddChild(BoxPrototype());
      child->SetPosition(VisVector_cl(100.0f * float(i + 1), 0.0f, 0.0f));
    }
    return &parent;
  }

  Prototype parent{0, BLWString(u"Objects"), BLWString(u"parent"), BLWString(u"mod:Prototypes/parent.z4p")};
};

TEST_F(PreviewSceneTest, ARebuildReusesTheEntitiesOfPartsStillListedAndPrunesTheRest) {
  PreviewScene scene;
  Prototype* prototype = Parent();
  scene.Build(prototype, false);
  ASSERT_TRUE(scene.IsBuilt());
  EXPECT_TRUE(scene.GetParts().empty()) << "the cache's build has no children";
  scene.Build(prototype, true);
  ASSERT_EQ(scene.GetParts().size(), 3u);
  const PreviewMainEntity* main = scene.GetMainEntity();
  const PreviewPartEntity* first = scene.GetPartEntity(prototype->mChildren[0]);
  const PreviewPartEntity* third = scene.GetPartEntity(prototype->mChildren[2]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  // The middle child goes: the first keeps its entity, the third takes the second place.
  PrototypeChild* gone = prototype->mChildren[1];
  prototype->RemoveChild(gone);
  scene.Build(prototype, true);
  ASSERT_EQ(scene.GetParts().size(), 2u);
  EXPECT_EQ(scene.GetMainEntity(), main);
  EXPECT_EQ(scene.GetPartEntity(prototype->mChildren[0]), first);
  const PreviewPartEntity* moved = scene.GetPartEntity(prototype->mChildren[1]);
  ASSERT_NE(moved, nullptr);
  // mChildren[1] is now the child made with i = 2, so x is 100 * 3 = 300; the removed child would
  // have given 200.
  EXPECT_FLOAT_EQ(moved->GetPosition().x, 300.0f) << "the part is read live";
  // A part that names another prototype reloads its entity.
  prototype->mChildren[0]->SetPrototype(Find(kBarrel));
  // The number and the places of the parts are the same as in the last build. Only the prototype
  // of the first differs, so Build has to compare that as well.
  scene.Build(prototype, true);
  EXPECT_NE(ModelOf(scene.GetPartEntity(prototype->mChildren[0])).find("barrel"), std::string::npos);
  // Another prototype clears the scene first.
  scene.Build(BoxPrototype(), true);
  EXPECT_EQ(scene.GetPrototype(), BoxPrototype());
  EXPECT_TRUE(scene.GetParts().empty());
  // Null is a valid argument: it leaves the scene unbuilt.
  scene.Build(nullptr, true);
  EXPECT_FALSE(scene.IsBuilt());
}

TEST_F(PreviewSceneTest, VehicleAndOpenHousePartsComeFromTheirLists) {
  PrototypeVehicle vehicle(BLWString(u"Vehicles"), BLWString(u"test"), BLWString(u"mod:Prototypes/testcar.z4p"));
  vehicle.mModelName = BoxPrototype()->mModelName;
  vehicle.AddChild(BoxPrototype());
  for (int i = 0; i < 4; ++i) vehicle.AddWheel(BoxPrototype());
  vehicle.AddDoor(BoxPrototype());
  // Declared after the vehicle, so that the scene goes first and never outlives the prototype it
  // shows.
  PreviewScene scene;
  scene.Build(&vehicle, false);
  EXPECT_EQ(scene.GetParts().size(), 5u) << "wheels and doors without the children";
  scene.Build(&vehicle, true);
  ASSERT_EQ(scene.GetParts().size(), 6u);
  std::vector<uint32_t> keys;
  for (const auto& [key, entity] : scene.GetParts()) keys.push_back(key);
  const uint32_t s = PreviewScene::kListStride;
  // A key is the number of the part's list times the stride, plus the place in that list: the
  // child gives 0, the four wheels s to s + 3, the door 2 * s. The comparison also needs
  // GetParts() to iterate in rising key order.
  EXPECT_EQ(keys, (std::vector<uint32_t>{0, s, s + 1, s + 2, s + 3, 2 * s}));
  // A vehicle keeps its model whatever the burn state.
  scene.SetBurnState(4);
  EXPECT_EQ(scene.GetBurnState(), 1);

  PrototypeOpenHouse house(BLWString(u"OpenHouses"), BLWString(u"test"), BLWString(u"mod:Prototypes/testhouse.z4p"));
  house.mModelName = BoxPrototype()->mModelName;
  house.mCeiling = new PrototypeChild(PrototypeChild::kPlain, BoxPrototype());
  house.mWalls.Add(new PrototypeChild(PrototypeChild::kPlain, BoxPrototype()));
  PreviewScene rooms;
  rooms.Build(&house, true);
  ASSERT_EQ(rooms.GetParts().size(), 2u);
  PreviewPartEntity* ceiling = rooms.GetPartEntity(house.mCeiling);
  PreviewPartEntity* wall = rooms.GetPartEntity(house.mWalls[0]);
  ASSERT_NE(ceiling, nullptr);
  // Hidden ceilings are not placed.
  StartEditor();
  // Bit 0x1 hides the ceilings. Only that bit is changed, set for the first placing and cleared
  // for the second; the other flags stay as the editor had them.
  const uint32_t hidden = gEditor->GetHiddenFlags();
  gEditor->SetHiddenFlags(hidden | 0x1u);
  rooms.Place(VisVector_cl(50000.0f, 50000.0f, 0.0f));
  EXPECT_FALSE(ceiling->IsVisible());
  EXPECT_TRUE(wall->IsVisible());
  // Hiding first lets the second Place decide again from the new flags, without a rebuild.
  rooms.Hide();
  gEditor->SetHiddenFlags(hidden & ~0x1u);
  rooms.Place(VisVector_cl(50000.0f, 50000.0f, 0.0f));
  EXPECT_TRUE(ceiling->IsVisible());
  rooms.Hide();
}

TEST_F(PreviewSceneTest, EntitiesAreVisibleOnlyBetweenPlacingAndHiding) {
  PreviewScene scene;
  Prototype* prototype = Parent();
  scene.Build(prototype, true);
  PreviewPartEntity* part = scene.GetPartEntity(prototype->mChildren[1]);
  ASSERT_NE(part, nullptr);
  ASSERT_NE(part->GetEngineEntity(), nullptr);
  EXPECT_FALSE(part->IsVisible());
  // Switched off before the placing: the scene has to remember it until Place would show the part.
  scene.SetPartVisible(prototype->mChildren[2], false);
  const VisVector_cl origin(50000.0f, 50000.0f, 0.0f);
  scene.Place(origin);
  EXPECT_TRUE(scene.GetMainEntity()->IsVisible());
  EXPECT_TRUE(part->IsVisible());
  EXPECT_EQ(part->GetEngineEntity()->GetVisibleBitmask(), 0xffffffffu);
  // Place adds the origin to the part's own position: 50000 + 200 = 50200 along x.
  EXPECT_EQ(part->GetEngineEntity()->GetPosition(), origin + VisVector_cl(200.0f, 0.0f, 0.0f));
  EXPECT_FALSE(scene.GetPartEntity(prototype->mChildren[2])->IsVisible()) << "switched off";
  scene.Hide();
  EXPECT_FALSE(part->IsVisible());
  EXPECT_EQ(part->GetEngineEntity()->GetVisibleBitmask(), 0u);
  // The box frames the model and its parts.
  const PreviewBox box = scene.GetBoundingBox();
  // The last child's origin is at x = 300. The box is asked for after Hide, so hidden entities
  // still count.
  EXPECT_GT(box.max.x, 300.0f);
}

TEST_F(PreviewSceneTest, BurnStatesSwitchToTheModelsThePrototypeHas) {
  Prototype* barrel = Find(kBarrel);
  ASSERT_NE(barrel, nullptr);
  PreviewScene scene;
  scene.Build(barrel, true);
  const std::string normal = ModelOf(scene.GetMainEntity());
  ASSERT_NE(normal.find("barrel.v3o"), std::string::npos) << normal;
  // The steps run on one scene, so their order matters: 2 starts from the normal model, 1 has to
  // come back from the burned one. The state is reported as set even where the model stays.
  // "barrel.v3o" with its extension does not match the burned file's name.
  struct Step {
    int state;
    const char* model;
  } const steps[] = {
      {2, "barrel.v3o"},        // no half-burned model: the model stays
      {4, "barrel_fbrnd.v3o"},  // the fully burned model
      {1, "barrel.v3o"},
  };
  for (const Step& step : steps) {
    scene.SetBurnState(step.state);
    EXPECT_EQ(scene.GetBurnState(), step.state);
    EXPECT_NE(ModelOf(scene.GetMainEntity()).find(step.model), std::string::npos) << step.state;
    EXPECT_FALSE(scene.GetMainEntity()->IsVisible()) << "a new model is hidden";
  }
}

// The grid search against the plain loop: the least squared distance, ties to the earliest
// other vertex, then the earliest moving vertex.
TEST_F(PreviewSceneTest, TheSnapFindsTheNearestPairWithTheLoopsTies) {
  using V = VisVector_cl;
  // The expected value is the other vertex minus the moving one, zero if either set is empty. In
  // "flat sets" 10 to 12 gives +2 and 20 to 18 gives -2, both 4 when squared; 12 is listed before
  // 18, so +2 wins. Those sets also have no extent in y and z.
  struct Case {
    const char* name;
    std::vector<V> moving, others;
    V expected;
  } const cases[] = {
      {"no other vertices", {V(1, 2, 3)}, {}, V(0, 0, 0)},
      {"no own vertices", {}, {V(1, 2, 3)}, V(0, 0, 0)},
      {"one pair", {V(0, 0, 0)}, {V(3, 4, 0)}, V(3, 4, 0)},
      {"tie: the earliest other wins", {V(0, 0, 0)}, {V(5, 0, 0), V(-5, 0, 0), V(0, 5, 0)}, V(5, 0, 0)},
      {"tie: then the earliest own", {V(0, 0, 0), V(10, 0, 0)}, {V(5, 0, 0)}, V(5, 0, 0)},
      {"a later nearer pair wins", {V(0, 0, 0), V(100, 0, 0)}, {V(50, 0, 0), V(101, 0, 0)}, V(1, 0, 0)},
      {"flat sets", {V(0, 0, 0), V(10, 0, 0), V(20, 0, 0)}, {V(12, 0, 0), V(18, 0, 0)}, V(2, 0, 0)},
      {"same point", {V(7, 7, 7), V(7, 7, 7)}, {V(8, 8, 8), V(7, 7, 7)}, V(0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VertexSnap::NearestExhaustive(c.moving, c.others), c.expected) << c.name;
    EXPECT_EQ(VertexSnap::Nearest(c.moving, c.others), c.expected) << c.name;
  }
  // Seeded sets on a coarse lattice (many ties) and scattered ones: the same answer.
  uint32_t x = 12345;
  // A fixed seed gives the same numbers on every run. Bits 16 to 30 make a value from 0 to 32767,
  // reduced to whole numbers from 0 to range - 1.
  auto next = [&x](int range) {
    x = x * 214013u + 2531011u;
    return float(int((x >> 16) & 0x7fff) % range);
  };
  for (int round = 0; round < 40; ++round) {
    // Range 8 has only 512 lattice points, so 300 vertices crowd and tie; range 3000 scatters
    // them.
    const int range = round % 2 == 0 ? 8 : 3000;
    std::vector<V> moving, others;
    for (int i = 0; i < 50 + round * 7; ++i) {
      // Separate declarations fix the order of the three draws; as arguments of one call their
      // order would be up to the compiler.
      const float a = next(range), b = next(range), c = next(range);
      moving.emplace_back(a, b, c);
    }
    for (int i = 0; i < 300; ++i) {
      // The shift is 0, 0.5 or 1. Without it nearest vertices often coincide and the offset is
      // zero whichever pair wins; at 0.5 equal distances give offsets of opposite sign, so a wrong
      // tie shows.
      const float a = next(range) + 0.5f * float(round % 3), b = next(range), c = next(range);
      others.emplace_back(a, b, c);
    }
    EXPECT_EQ(VertexSnap::Nearest(moving, others), VertexSnap::NearestExhaustive(moving, others)) << round;
  }
}

TEST_F(PreviewSceneTest, APartSnapsItsNearestVertexOntoAnotherEntity) {
  PreviewScene scene;
  Prototype* prototype = Parent();
  scene.Build(prototype, true);
  PrototypeChild* child = prototype->mChildren[0];
  const PreviewPartEntity* entity = scene.GetPartEntity(child);
  ASSERT_NE(entity, nullptr);
  std::vector<VisVector_cl> own, all, one;
  ASSERT_GT(PreviewEntityList::GetWorldVertices(*entity, own), 0);
  // This holds only if both entities list their vertices in the same order, as the first of each
  // is compared.
  EXPECT_FLOAT_EQ(own[0].x - 100.0f, [&] {
    PreviewEntityList::GetWorldVertices(*scene.GetMainEntity(), one);
    return one[0].x;
  }()) << "the same model, 100 units along x";
  const PreviewEntityList list(scene);
  // The main entity and the three children.
  ASSERT_EQ(list.GetEntities().size(), 4u);
  for (const PreviewEntity* other : list.GetEntities()) {
    // Left in, the part would meet its own vertices at distance zero and the offset would always
    // be zero.
    if (other == entity) continue;
    PreviewEntityList::GetWorldVertices(*other, one);
    all.insert(all.end(), one.begin(), one.end());
  }
  const VisVector_cl offset = PreviewEntityList::FindSnapOffset(scene, child);
  // The child at x = 100 stands midway between the same model at 0 and at 200, so ties are likely.
  // Both searches must therefore see the other entities in the list's order.
  EXPECT_EQ(offset, VertexSnap::NearestExhaustive(own, all));
  // Without a child there is nothing to snap, and the offset is zero.
  EXPECT_EQ(PreviewEntityList::FindSnapOffset(scene, nullptr), VisVector_cl(0.0f, 0.0f, 0.0f));
}

}  // namespace
