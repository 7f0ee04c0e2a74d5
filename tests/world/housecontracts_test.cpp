// What the scene reads from every bundled house type: a day body, a half-burnt
// body ("_hbrnd") and a lit-windows body ("_lit", its own prototype), each
// within the houses' triangle budget and on one footprint; fire children on
// the body, at its roofs (with smoke) and at its windows. The houses the
// bundled maps place keep their boxes and fire children.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "tests/world/objectfixture.h"
#include "world/eprototypedoor.h"
#include "world/prototype.h"
#include "world/prototypefirechild.h"
#include "world/prototypeopenhouse.h"

namespace {

class HouseContracts : public ObjectEngineFixture {
 protected:
  static constexpr int kMinTriangles = 300, kMaxTriangles = 3000;

  // The bounding box of the model the object shows now, through the box.
  static bool ModelBox(EGenericObject* object, VisBoundingBox_cl& box) {
    return object != nullptr && object->mEntity != nullptr && object->mEntity->GetModel() != nullptr &&
           object->mEntity->GetModel()->GetModelBoundingBox(box);
  }
  static int Triangles(EGenericObject* object) { return object->mEntity->GetModel()->GetNumOfCompactTriangles(); }
  static std::string Narrow(const BLWString& text) { return text.ToNarrow().c_str(); }
};

struct HouseType {
  const char* folder;
  const char* name;
};

const HouseType kTypes[] = {
    {"Residential", "terraced"}, {"Residential", "detached"}, {"Residential", "flats"},
    {"Commercial", "shophouse"}, {"Commercial", "bank"},      {"Commercial", "petrolstation"},
    {"Public", "church"},        {"Public", "school"},        {"Public", "townhall"},
    {"Public", "firestation"},   {"Public", "policestation"}, {"Public", "hospital"},
    {"Industrial", "garage"},    {"Industrial", "barn"},      {"Industrial", "factoryhall"},
};

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

TEST_F(HouseContracts, EachTypeHasItsDayBurntAndLitBodiesOnOneFootprint) {
  for (const HouseType& type : kTypes) {
    const std::string stem = std::string(type.folder) + "/" + type.name;
    SCOPED_TRACE(stem);
    Prototype* day = Get(Wide("mod:Prototypes/Houses/" + stem + ".z4p").c_str());
    Prototype* lit = Get(Wide("mod:Prototypes/Houses/" + stem + "_lit.z4p").c_str());
    ASSERT_NE(day, nullptr);
    ASSERT_NE(lit, nullptr);
    const std::string model = "mod:Models/Houses/" + stem;
    EXPECT_EQ(Narrow(day->mModelName), model + ".v3o");
    EXPECT_EQ(Narrow(day->mHalfBurnedModelName), model + "_hbrnd.v3o");
    EXPECT_EQ(Narrow(lit->mModelName), model + "_lit.v3o");
    EXPECT_EQ(Narrow(lit->mHalfBurnedModelName), model + "_hbrnd.v3o");

    EGenericObject* house = gScene->CreateObject(day, -1);
    EGenericObject* night = gScene->CreateObject(lit, -1);
    VisBoundingBox_cl dayBox, litBox, burntBox;
    ASSERT_TRUE(ModelBox(house, dayBox));
    ASSERT_TRUE(ModelBox(night, litBox));
    EXPECT_STREQ(night->mEntity->GetModel()->GetModelFileName(), (model + "_lit.v3o").c_str());
    const int dayTriangles = Triangles(house), litTriangles = Triangles(night);
    house->SetModelVariant(OBS_HALFBURNED, false);
    ASSERT_TRUE(ModelBox(house, burntBox));
    EXPECT_STREQ(house->mEntity->GetModel()->GetModelFileName(), (model + "_hbrnd.v3o").c_str());
    for (const int triangles : {dayTriangles, litTriangles, Triangles(house)}) {
      EXPECT_GE(triangles, kMinTriangles);
      EXPECT_LE(triangles, kMaxTriangles);
    }
    // The three stand on one footprint: the walls keep their place when the house burns or lights up.
    for (const VisBoundingBox_cl* other : {&litBox, &burntBox}) {
      EXPECT_NEAR(other->m_vMin.x, dayBox.m_vMin.x, 1.0f);
      EXPECT_NEAR(other->m_vMax.x, dayBox.m_vMax.x, 1.0f);
      EXPECT_NEAR(other->m_vMin.y, dayBox.m_vMin.y, 1.0f);
      EXPECT_NEAR(other->m_vMax.y, dayBox.m_vMax.y, 1.0f);
      EXPECT_NEAR(other->m_vMin.z, 0.0f, 1.0f);
    }
    EXPECT_NEAR(dayBox.m_vMin.z, 0.0f, 1.0f);
    EXPECT_GE(dayBox.m_vMax.z, 250.0f);  // a storey at least
    gScene->RemoveActor(house);
    gScene->RemoveActor(night);
  }
}

// A fire child lies on the body: within a hand's breadth of the model's box;
// a window's before a wall, a roof's above every window's with smoke rising.
TEST_F(HouseContracts, EachTypeBurnsAtItsRoofsAndWindows) {
  constexpr float kOnTheBody = 40.0f;
  for (const HouseType& type : kTypes) {
    for (const char* variant : {".z4p", "_lit.z4p"}) {
      const std::string file = std::string("mod:Prototypes/Houses/") + type.folder + "/" + type.name + variant;
      SCOPED_TRACE(file);
      Prototype* prototype = Get(Wide(file).c_str());
      ASSERT_NE(prototype, nullptr);
      EGenericObject* house = gScene->CreateObject(prototype, -1);
      VisBoundingBox_cl box;
      ASSERT_TRUE(ModelBox(house, box));
      int roofs = 0, windows = 0;
      float lowestRoof = 1e9f, highestWindow = -1e9f;
      for (int i = 0; i < prototype->mFireChildren.GetCount(); ++i) {
        const PrototypeFireChild& fire = *prototype->mFireChildren[i];
        const std::string name = Narrow(fire.mName);
        SCOPED_TRACE(name);
        const VisVector_cl& p = fire.mPosition;
        EXPECT_STREQ(fire.mMaterial.Text(), "House");
        EXPECT_GE(p.x, box.m_vMin.x - kOnTheBody);
        EXPECT_LE(p.x, box.m_vMax.x + kOnTheBody);
        EXPECT_GE(p.y, box.m_vMin.y - kOnTheBody);
        EXPECT_LE(p.y, box.m_vMax.y + kOnTheBody);
        EXPECT_GE(p.z, 0.0f);
        EXPECT_LE(p.z, box.m_vMax.z + kOnTheBody);
        EXPECT_FALSE(fire.mSmallEmitters.empty());
        EXPECT_FALSE(fire.mLargeEmitters.empty());
        if (name.rfind("roof", 0) == 0) {
          ++roofs;
          lowestRoof = std::min(lowestRoof, p.z);
          bool smoke = false;
          for (const auto& emitter : fire.mLargeEmitters)
            smoke = smoke || std::string(emitter.mEffect.Text()) == "smoke01";
          EXPECT_TRUE(smoke) << "no smoke over the roof";
        } else if (name.rfind("window", 0) == 0) {
          ++windows;
          highestWindow = std::max(highestWindow, p.z);
          // Before an outer wall, or before the wall of a part set back from the box's edge (a kiosk
          // behind its canopy, a hall beside its tower), below the top.
          const bool outer = std::fabs(p.y - box.m_vMin.y) < kOnTheBody || std::fabs(p.y - box.m_vMax.y) < kOnTheBody ||
                             std::fabs(p.x - box.m_vMin.x) < kOnTheBody || std::fabs(p.x - box.m_vMax.x) < kOnTheBody;
          EXPECT_TRUE(outer || p.z < box.m_vMax.z - kOnTheBody);
        } else {
          ADD_FAILURE() << "a fire child neither at a roof nor at a window";
        }
      }
      EXPECT_GE(roofs, 1);
      EXPECT_GE(windows, 1);
      EXPECT_GT(lowestRoof, highestWindow) << "a roof's fire below a window's";
      gScene->RemoveActor(house);
    }
  }
}

// The houses the bundled maps place keep the boxes their placement, collision
// and fire children were made for, and the town house its two outer fires.
TEST_F(HouseContracts, ThePlacedHousesKeepTheirBoxesAndFires) {
  struct Case {
    const char16_t* prototype;
    int variant;
    const char* model;
    VisVector_cl size;
  } const cases[] = {
      {u"mod:Prototypes/Houses/Residential/house.z4p", OBS_NORMAL, "mod:Models/Houses/Residential/house.v3o",
       VisVector_cl(800, 600, 700)},
      {u"mod:Prototypes/Houses/Residential/house.z4p", OBS_HALFBURNED, "mod:Models/Houses/Residential/house_hbrnd.v3o",
       VisVector_cl(800, 600, 650)},
      {u"mod:Prototypes/Houses/Residential/house_lit.z4p", OBS_NORMAL, "mod:Models/Houses/Residential/house_lit.v3o",
       VisVector_cl(600, 500, 500)},
      {u"mod:Prototypes/Houses/Residential/townhouse.z4p", OBS_NORMAL, "mod:Models/Houses/Residential/house.v3o",
       VisVector_cl(800, 600, 700)},
      {u"mod:Prototypes/Objects/ObjectChildren/chimney.z4p", OBS_NORMAL, "mod:Models/Houses/Residential/chimney.v3o",
       VisVector_cl(60, 60, 150)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EGenericObject* house = Create(c.prototype);
    ASSERT_NE(house, nullptr);
    if (c.variant != OBS_NORMAL) house->SetModelVariant(c.variant, false);
    VisBoundingBox_cl box;
    ASSERT_TRUE(ModelBox(house, box));
    EXPECT_STREQ(house->mEntity->GetModel()->GetModelFileName(), c.model);
    const VisVector_cl size = box.m_vMax - box.m_vMin;
    EXPECT_NEAR(size.x, c.size.x, 0.5f);
    EXPECT_NEAR(size.y, c.size.y, 0.5f);
    EXPECT_NEAR(size.z, c.size.z, 0.5f);
    EXPECT_NEAR(box.m_vMin.z, 0.0f, 0.5f);
    EXPECT_NEAR(box.m_vMin.x + box.m_vMax.x, 0.0f, 0.5f);
    EXPECT_NEAR(box.m_vMin.y + box.m_vMax.y, 0.0f, 0.5f);
    // Its own body, no longer the plain box (12 triangles).
    EXPECT_GT(Triangles(house), c.size.z > 200 ? kMinTriangles : 12);
    gScene->RemoveActor(house);
  }
  Prototype* town = Get(u"mod:Prototypes/Houses/Residential/townhouse.z4p");
  ASSERT_NE(town, nullptr);
  ASSERT_EQ(town->mFireChildren.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const VisVector_cl& p = town->mFireChildren[i]->mPosition;
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(std::fabs(p.y), 310.0f);
    EXPECT_FLOAT_EQ(p.z, 300.0f);
  }
}

// The open houses' parts show the room a player sees into once the ceiling
// is hidden: each its own body (no plain box). Floors, ceilings and doors keep
// their boxes; a wall keeps its outer face, its length and its height and
// reaches into the room with what stands against it.
TEST_F(HouseContracts, TheOpenHousesPartsShowTheirRoomsInTheirOldPlaces) {
  struct Part {
    const char16_t* file;
    VisVector_cl lo, hi;
  } const kept[] = {
      {u"Shop/shop_floor.z4p", VisVector_cl(-500, -400, 0), VisVector_cl(500, 400, 10)},
      {u"Shop/shop_ceiling.z4p", VisVector_cl(-500, -400, 0), VisVector_cl(500, 400, 10)},
      {u"Shop/shop_door1.z4p", VisVector_cl(-5, -60, 0), VisVector_cl(5, 60, 220)},
      {u"Shop/shop_door2.z4p", VisVector_cl(-5, -50, 0), VisVector_cl(5, 50, 220)},
      {u"Office/office_floor.z4p", VisVector_cl(-300, -300, 0), VisVector_cl(300, 300, 160)},
      {u"Office/office_ceiling.z4p", VisVector_cl(-300, -300, 0), VisVector_cl(300, 300, 10)},
      // The office's door hangs on its hinge at its edge.
      {u"Office/office_door.z4p", VisVector_cl(-5, 0, 0), VisVector_cl(5, 100, 200)},
  };
  for (const Part& part : kept) {
    const BLWString file = BLWString(u"mod:Prototypes/OpenHouses/") + BLWString(part.file);
    SCOPED_TRACE(file.ToNarrow().c_str());
    EGenericObject* object = Create(file.c_str());
    VisBoundingBox_cl box;
    ASSERT_TRUE(ModelBox(object, box));
    EXPECT_GT(Triangles(object), 12);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(box.m_vMin[k], part.lo[k], 0.5f) << "axis " << k;
      EXPECT_NEAR(box.m_vMax[k], part.hi[k], 0.5f) << "axis " << k;
    }
    gScene->RemoveActor(object);
  }
  // Walls along x have the room on their -y side, the shop's side wall on its -x side.
  struct Wall {
    const char16_t* file;
    int along, across;
    float length, height;
  } const walls[] = {
      {u"Shop/shop_wall1.z4p", 0, 1, 1000, 400},
      {u"Shop/shop_wall2.z4p", 1, 0, 800, 400},
      {u"Office/office_wall.z4p", 0, 1, 600, 300},
  };
  for (const Wall& wall : walls) {
    const BLWString file = BLWString(u"mod:Prototypes/OpenHouses/") + BLWString(wall.file);
    SCOPED_TRACE(file.ToNarrow().c_str());
    EGenericObject* object = Create(file.c_str());
    VisBoundingBox_cl box;
    ASSERT_TRUE(ModelBox(object, box));
    EXPECT_GT(Triangles(object), 200);                  // windows and furniture
    EXPECT_NEAR(box.m_vMax[wall.across], 13.0f, 3.5f);  // the outer face and its window panes
    EXPECT_NEAR(box.m_vMax[wall.along] - box.m_vMin[wall.along], wall.length, 0.5f);
    EXPECT_NEAR(box.m_vMin.z, 0.0f, 0.5f);
    EXPECT_NEAR(box.m_vMax.z, wall.height, 0.5f);
    EXPECT_LT(box.m_vMin[wall.across], -40.0f) << "nothing stands against it in the room";
    gScene->RemoveActor(object);
  }
  // The office's closed door fills its opening as before, 50 either side of its middle.
  auto* office = dynamic_cast<PrototypeOpenHouse*>(Get(u"mod:Prototypes/OpenHouses/Office/office_floor.z4p"));
  ASSERT_NE(office, nullptr);
  EPrototypeDoor* entrance = office->GetEntranceDoor();
  ASSERT_NE(entrance, nullptr);
  const VisVector_cl closed = entrance->mRotation * VisVector_cl(0, 100, 0);
  EXPECT_NEAR(entrance->mPosition.x, -50.0f, 0.01f);
  EXPECT_NEAR(entrance->mPosition.x + closed.x, 50.0f, 0.01f);
  // The sliding door keeps its node's clips.
  EGenericObject* sliding = Create(u"mod:Prototypes/OpenHouses/Shop/shop_door3.z4p");
  ASSERT_NE(sliding, nullptr);
  VisModelInterface_cl* model = sliding->mEntity->GetModel();
  for (const char* clip : {"open", "close", "closed"})
    EXPECT_TRUE(model->GetSequence(clip, 1) != nullptr || model->GetSequence(clip, 2) != nullptr) << clip;
}

}  // namespace
