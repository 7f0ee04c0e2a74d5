// The heat model of the fire objects: ignition and the mission's consent,
// burning down, recovery, water, explosions, body fires, spreading with its
// weights and separation rules, the scene's round of fires, and a fire
// without material.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/world/firefixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/eopenhouse.h"
#include "world/scenegrid.h"

namespace {

// An owner that counts its explosions and answers them as told.
class ExplodingOwner : public EGenericObject {
 public:
  ExplodingOwner() : EGenericObject(ACTOR_OBJECT) {}
  bool Explode() override {
    ++explosions;
    return allow;
  }
  int explosions = 0;
  bool allow = true;
};

// A person that keeps the energies it receives.
class HeatedPerson : public EPerson {
 public:
  void ReceiveEnergy(int type, float amount, EActor* source) override {
    received.push_back({type, amount, source});
  }
  struct Energy {
    int type;
    float amount;
    EActor* source;
  };
  std::vector<Energy> received;
};

class HeatedVehicle : public EVehicle {
 public:
  void ReceiveEnergy(int type, float amount, EActor*) override {
    if (type == ENERGYTYPE_FIRE) heat += amount;
  }
  float heat = 0.0f;
};

class FireHeat : public FireFixture {
 protected:
  void TearDown() override {
    // The fires go before their owners.
    if (gScene != nullptr) gScene->Clear();
    owners.clear();
    FireFixture::TearDown();
  }
  template <class T = EGenericObject>
  T* Owner() {
    auto owner = std::make_unique<T>();
    T* raw = owner.get();
    owners.push_back(std::move(owner));
    return raw;
  }
  std::vector<std::unique_ptr<EGenericObject>> owners;
};

template <>
EGenericObject* FireHeat::Owner<EGenericObject>() {
  owners.push_back(std::make_unique<EGenericObject>(ACTOR_OBJECT));
  return owners.back().get();
}

TEST_F(FireHeat, HeatAboveCombustionIgnitesAndSpendsTheCombustion) {
  EFireObject* fire = MakeFire("Dry");
  EXPECT_FALSE(fire->mRegistered) << "a fire that never received heat is not run";
  fire->AddEnergy(150.0f, 1.0f, nullptr);
  EXPECT_TRUE(fire->mRegistered);
  EXPECT_EQ(gScene->mBurningFires.GetCount(), 1);
  fire->Think();
  EXPECT_TRUE(fire->mBurning);
  // 150 - 100 at ignition, then the charge of one run: 400 / 40 x 0.25.
  EXPECT_FLOAT_EQ(fire->mTemperature, 50.0f + 2.5f);
  EXPECT_FLOAT_EQ(fire->mHeatInput, 0.0f);
  // Heat is ignored while it burns; water is not.
  fire->AddEnergy(1000.0f, 1.0f, nullptr);
  EXPECT_FLOAT_EQ(fire->mHeatInput, 0.0f);
  fire->AddEnergy(-10.0f, 0.5f, nullptr);
  EXPECT_FLOAT_EQ(fire->mHeatInput, -5.0f);
}

TEST_F(FireHeat, HeldAtMaxtempAFireBurnsOutAfter480Runs) {
  EFireObject* fire = MakeFire("Wood");
  FakeMission::Run();
  fire->Burn();
  ASSERT_TRUE(fire->mBurning);
  fire->mTemperature = 500.0f;
  const int runs = RunsUntil(fire, [fire] { return fire->IsBurnedOut(); }, 1000);
  EXPECT_EQ(runs, 480);
  EXPECT_FALSE(fire->mBurning);
  EXPECT_TRUE(fire->mActive);
  fire->Think();  // the next run: inactive and out of the grid
  EXPECT_FALSE(fire->mActive);
  EXPECT_FLOAT_EQ(fire->mTemperature, 0.0f);
}

// After Extinguish the fire recovers from -3000 in 300 s, after water from
// z4_minfiretemp in 3000 s; z4_firesteps 1 runs over one step.
TEST_F(FireHeat, RecoveryFromPutOutAndFromWater) {
  struct Case {
    int fireSteps;
    bool water;
    int runs;
  };
  const Case cases[] = {{5, false, 1200}, {5, true, 12000}, {1, false, 6000}};
  for (const Case& c : cases) {
    cvar::z4_firesteps().SetInt(c.fireSteps);
    EXPECT_FLOAT_EQ(EFireObject::RunSeconds(), float(c.fireSteps) / 20.0f);
    EFireObject* fire = MakeFire("Wood");
    FakeMission::Run();
    fire->Burn();
    if (c.water) {
      fire->AddEnergy(-1e6f, 1.0f, nullptr);
      fire->Think();  // put out at z4_minfiretemp
      EXPECT_FALSE(fire->mBurning);
      EXPECT_FLOAT_EQ(fire->mTemperature, -30000.0f);
    } else {
      fire->Extinguish();
      EXPECT_FALSE(fire->mBurning);
      EXPECT_FLOAT_EQ(fire->mTemperature, -3000.0f);
    }
    EXPECT_EQ(RunsUntil(fire, [fire] { return fire->mTemperature >= 0.0f; }, 20000), c.runs)
        << c.fireSteps << (c.water ? " water" : " put out");
    gScene->RemoveActor(fire);
  }
}

TEST_F(FireHeat, WaterOnABurningFireNeedsTheTemperatureBelowZero) {
  EFireObject* fire = MakeFire("Dry");
  FakeMission::Run();
  fire->Burn();
  fire->mTemperature = 300.0f;
  fire->AddEnergy(-200.0f, 1.0f, nullptr);
  fire->Think();
  EXPECT_TRUE(fire->mBurning);
  fire->AddEnergy(-400.0f, 1.0f, nullptr);
  fire->Think();
  EXPECT_FALSE(fire->mBurning);
  EXPECT_FLOAT_EQ(fire->mTemperature, -30000.0f);
}

TEST_F(FireHeat, TheMissionDecidesStartsAndStopsOfOwnedFires) {
  EGenericObject* owner = Owner();
  EFireObject* fire = MakeFire("Dry");
  fire->mOwner = owner;
  owner->mFireChildren.Add(fire);
  FakeMission::Run();
  FakeMission::Get().allowStart = false;
  fire->AddEnergy(150.0f, 1.0f, nullptr);
  fire->Think();
  EXPECT_FALSE(fire->mBurning) << "refused: the temperature is reduced by combustion";
  EXPECT_FLOAT_EQ(fire->mTemperature, 50.0f);
  ASSERT_EQ(FakeMission::Get().startAsked.size(), 1u);
  EXPECT_EQ(FakeMission::Get().startAsked[0], owner);
  FakeMission::Get().allowStart = true;
  fire->AddEnergy(100.0f, 1.0f, nullptr);
  fire->Think();
  EXPECT_TRUE(fire->mBurning) << "it may ignite again on later heat";
  EXPECT_TRUE(owner->mBurning);

  // With every stop refused water leaves it burning at 0; Extinguish puts it out.
  FakeMission::Get().allowStop = false;
  fire->AddEnergy(-5000.0f, 1.0f, nullptr);
  fire->Think();
  EXPECT_TRUE(fire->mBurning);
  EXPECT_FLOAT_EQ(fire->mTemperature, 0.0f + 2.5f);
  fire->Extinguish();
  EXPECT_FALSE(fire->mBurning);
  EXPECT_FLOAT_EQ(fire->mTemperature, -3000.0f);

  // A spent fire keeps burning under a refusing mission, then turns
  // inactive, and its owner no longer counts it.
  fire->Burn();
  ASSERT_TRUE(fire->mBurning);
  EXPECT_TRUE(owner->mBurning);
  fire->mEnergy = 1e-6f;
  fire->Think();
  EXPECT_TRUE(fire->mBurning);
  EXPECT_TRUE(fire->IsBurnedOut());
  fire->Think();
  EXPECT_FALSE(fire->mActive);
  EXPECT_FALSE(owner->IsBurning());
  EXPECT_FALSE(owner->mBurning);
  owner->mFireChildren.Clear();
}

TEST_F(FireHeat, ASpentFireTakesHalfOfTheRichestSibling) {
  EGenericObject* owner = Owner();
  EFireObject* spent = MakeFire("Dry");
  EFireObject* poor = MakeFire("Dry", VisVector_cl(500, 0, 0));
  EFireObject* rich = MakeFire("Dry", VisVector_cl(-500, 0, 0));
  EFireObject* equal = MakeFire("Dry", VisVector_cl(0, 500, 0));
  for (EFireObject* fire : {spent, poor, rich, equal}) {
    fire->mOwner = owner;
    owner->mFireChildren.Add(fire);
  }
  poor->mEnergy = 0.05f;  // not above 0.05
  rich->mEnergy = 0.8f;
  equal->mEnergy = 0.8f;  // the first of equal ones gives
  FakeMission::Run();
  spent->Burn();
  spent->mEnergy = 1e-6f;
  spent->Think();
  EXPECT_TRUE(spent->mBurning);
  EXPECT_NEAR(spent->mEnergy, 0.4f, 2e-5f);  // half of the rich one over its own spent energy
  EXPECT_FLOAT_EQ(rich->mEnergy, 0.4f);
  EXPECT_FLOAT_EQ(equal->mEnergy, 0.8f);
  EXPECT_FLOAT_EQ(poor->mEnergy, 0.05f);
  owner->mFireChildren.Clear();
}

TEST_F(FireHeat, AnExplodingMaterialExplodesItsOwnerOnce) {
  ExplodingOwner* owner = Owner<ExplodingOwner>();
  EFireObject* fire = MakeFire("Fuel");
  fire->mOwner = owner;
  owner->allow = false;
  fire->AddEnergy(400.0f, 1.0f, nullptr);
  fire->Think();
  EXPECT_EQ(owner->explosions, 1);
  EXPECT_FALSE(fire->mExploded) << "refused: tried again on the next run";
  EXPECT_FALSE(fire->mBurning);
  EXPECT_FLOAT_EQ(fire->mHeatInput, 400.0f) << "the heat stays";
  owner->allow = true;
  fire->Think();
  EXPECT_EQ(owner->explosions, 2);
  EXPECT_TRUE(fire->mExploded);
  EXPECT_TRUE(fire->mBurning);
  for (int i = 0; i < 10; ++i) fire->Think();
  EXPECT_EQ(owner->explosions, 2) << "once";
}

TEST_F(FireHeat, BodyFiresHandTheirHeatToTheirHosts) {
  HeatedPerson* person = Owner<HeatedPerson>();
  EFireObject* body = MakeFire("Dry");
  body->mOwner = body->mHost = person;
  body->AddEnergy(40.0f, 0.25f, nullptr);
  ASSERT_EQ(person->received.size(), 1u);
  EXPECT_EQ(person->received[0].type, ENERGYTYPE_FIRE);
  EXPECT_FLOAT_EQ(person->received[0].amount, 10.0f);
  EXPECT_EQ(person->received[0].source, body);
  EXPECT_FLOAT_EQ(body->mHeatInput, 0.0f) << "a person's body fire never heats up";

  HeatedVehicle* vehicle = Owner<HeatedVehicle>();
  EFireObject* hull = MakeFire("Dry");
  hull->mOwner = hull->mHost = vehicle;
  hull->AddEnergy(5000.0f, 1.0f, nullptr);
  hull->Think();
  EXPECT_FALSE(hull->mBurning) << "a vehicle's takes the heat whenever it is above 0";
  EXPECT_FLOAT_EQ(vehicle->heat, 5000.0f);
  EXPECT_FLOAT_EQ(hull->mHeatInput, 0.0f);
  hull->Extinguish();
  EXPECT_FLOAT_EQ(vehicle->heat, 5000.0f - 5000.0f);
}

// A burning fire at temperature T adds T w^2 dt to each neighbour, w by the
// distance less the neighbour's inner radius over the outer radius.
TEST_F(FireHeat, SpreadingWeightsByDistance) {
  EFireObject* source = MakeFire("Dry", VisVector_cl(0, 0, 0), 50, 100);
  struct Case {
    float x;
    float inner;
    float weight;  // 0: nothing
  };
  const Case cases[] = {
      {80, 50, 0.7f},   // 1 - (80 - 50) / 100
      {150, 50, 0.0f},  // exactly at outer + inner: w = 0
      {30, 50, 1.0f},   // its inner sphere holds the centre: w above 1 counts as 1
      {0, 50, 1.0f},
  };
  std::vector<EFireObject*> neighbours;
  for (const Case& c : cases) neighbours.push_back(MakeFire("Dry", VisVector_cl(c.x, 0, 0), c.inner, 100));
  FakeMission::Run();
  source->Burn();
  source->mTemperature = 400.0f;
  source->Think();
  for (size_t i = 0; i < neighbours.size(); ++i) {
    const float w = 1.0f - (cases[i].x - cases[i].inner) / 100.0f;
    const float expected = cases[i].weight == 0.0f ? 0.0f : 400.0f * std::min(w, 1.0f) * std::min(w, 1.0f) * 0.25f;
    EXPECT_NEAR(neighbours[i]->mHeatInput, expected, 1e-3f) << cases[i].x;
    EXPECT_EQ(neighbours[i]->mRegistered, cases[i].weight != 0.0f) << cases[i].x;
  }
  // Two burning fires never heat each other; a burned-out one takes nothing.
  neighbours[0]->mHeatInput = 0.0f;
  neighbours[0]->Burn();
  neighbours[3]->mHeatInput = 0.0f;
  neighbours[3]->mEnergy = 0.0f;
  source->Think();
  EXPECT_FLOAT_EQ(neighbours[0]->mHeatInput, 0.0f);
  EXPECT_FLOAT_EQ(neighbours[3]->mHeatInput, 0.0f);
  EXPECT_GT(neighbours[2]->mHeatInput, 0.0f);
}

// The rules that keep fires apart by the houses their owners and hosts
// stand in, as one table.
TEST_F(FireHeat, SeparationRules) {
  struct Side {
    int kind;       // 0 no owner, 1 plain object, 2 open house, 3 person host, 4 vehicle host
    int id;         // the owner's id
    int house;      // the house it stands in (-1 none)
    bool inside;    // an inside fire
    int state;      // a person's state
    int type;       // a vehicle's type
    bool destroyed;
    float height;   // a vehicle's height above the ground
  };
  struct Case {
    const char* what;
    Side self, other;
    bool heats;
    bool sameOwner = false;
  };
  const Side free{0, 0, -1, false, 0, 0, false, 0};
  const auto object = [](int id, int house, bool inside) { return Side{1, id, house, inside, 0, 0, false, 0}; };
  const auto openHouse = [](int id, bool inside) { return Side{2, id, -1, inside, 0, 0, false, 0}; };
  const auto person = [](int house, int state) { return Side{3, 50, house, false, state, 0, false, 0}; };
  const auto vehicle = [](int type, bool destroyed, float height) {
    return Side{4, 60, -1, false, 0, type, destroyed, height};
  };
  const Case cases[] = {
      {"fires without owners", free, free, true},
      {"one owner missing", object(1, -1, true), free, true},
      {"same owner, inside to outside", object(1, -1, true), object(1, -1, false), true, true},
      {"different owners, both outside", object(1, -1, false), object(2, -1, false), true},
      {"different owners, one inside", object(1, -1, false), object(2, -1, true), false},
      {"owner in a house to that house", object(1, 9, false), openHouse(9, true), true},
      {"owner in a house to an object in it", object(1, 9, false), object(2, 9, false), true},
      {"owner in a house to an object outside", object(1, 9, false), object(2, -1, false), false},
      {"outside owner to an object in its house", openHouse(9, true), object(2, 9, false), true},
      {"outside owner to an object in another house", object(1, -1, false), object(2, 9, false), false},
      {"to a person outside", object(1, -1, false), person(-1, 0), true},
      {"inside fire to a person outside", object(1, -1, true), person(-1, 0), false},
      {"owner in a house to a person outside", object(1, 9, false), person(-1, 0), false},
      {"to an injured person", free, person(-1, 1), false},
      {"to a dead person", free, person(-1, 3), false},
      {"the house's inside fire to a person in it", openHouse(9, true), person(9, 0), true},
      {"the house's outside fire to a person in it", openHouse(9, false), person(9, 0), false},
      {"object in the person's house", object(1, 9, false), person(9, 0), true},
      {"object in another house", object(1, 8, false), person(9, 0), false},
      {"free fire to a person in a house", free, person(9, 0), true},
      {"to a car", object(1, -1, false), vehicle(1, false, 0), true},
      {"inside fire to a car", object(1, -1, true), vehicle(1, false, 0), false},
      {"to a destroyed car", free, vehicle(1, true, 0), false},
      {"to a landed helicopter", free, vehicle(22, false, 10), true},
      {"to a flying helicopter", free, vehicle(22, false, 16), false},
      {"to a flying police helicopter", free, vehicle(16, false, 500), false},
      {"to a car in the air", free, vehicle(5, false, 500), true},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<EGenericObject>> made;
    const auto build = [&made](const Side& side, EFireObject& fire) {
      fire.mInside = side.inside;
      EGenericObject* owner = nullptr;
      switch (side.kind) {
        case 1: owner = new EGenericObject(ACTOR_OBJECT); break;
        case 2: owner = new EOpenHouse(); break;
        case 3: {
          auto* p = new EPerson();
          p->mState = side.state;
          p->mEnteredHouseID = side.house;
          owner = p;
          fire.mHost = p;
          break;
        }
        case 4: {
          auto* v = new EVehicle();
          v->SetVehicleRole(side.type);
          v->mDestroyed = side.destroyed;
          const float ground = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(0, 0, 30000));
          v->mPosition.Set(0, 0, ground + side.height);
          owner = v;
          fire.mHost = v;
          break;
        }
        default: return;
      }
      owner->mID = side.id;
      if (side.kind == 1) owner->mParentHouseID = side.house;
      fire.mOwner = owner;
      made.emplace_back(owner);
    };
    EFireObject self, other;
    build(c.self, self);
    build(c.other, other);
    if (c.sameOwner) other.mOwner = self.mOwner;
    EXPECT_EQ(self.MayHeat(other), c.heats) << c.what;
    self.mOwner = other.mOwner = nullptr;
  }
}

TEST_F(FireHeat, TheRoundRunsEveryShareOfAGrowingList) {
  // More fires than the 16,384 entries a fixed list held.
  const int count = 17000;
  for (int i = 0; i < count; ++i) {
    EFireObject* fire = MakeFire("Dry", VisVector_cl(float(i % 200) * 150.0f - 15000.0f, float(i / 200) * 150.0f, 0));
    fire->AddEnergy(-1.0f, 1.0f, nullptr);
  }
  ASSERT_EQ(gScene->mBurningFires.GetCount(), count);
  int ran = 0;
  for (int phase = 0; phase < 5; ++phase) {
    gScene->RunFires(phase, 5);
    for (int i = phase; i < count; i += 5) ran += gScene->mBurningFires[i]->mTemperature < 0.0f ? 1 : 0;
  }
  EXPECT_EQ(ran, count);
  EXPECT_FLOAT_EQ(gScene->mBurningFires[count - 1]->mHeatInput, 0.0f);
}

TEST_F(FireHeat, ASavedOrderPutsTheListedFiresFirst) {
  std::vector<EFireObject*> fires;
  for (int i = 0; i < 4; ++i) {
    fires.push_back(MakeFire("Wood", VisVector_cl(float(i) * 1000.0f, 0, 0)));
    fires.back()->AddEnergy(1.0f, 1.0f, nullptr);
  }
  EFireObject* idle = MakeFire("Wood", VisVector_cl(9000, 0, 0));
  ASSERT_EQ(gScene->mBurningFires.GetCount(), 4);
  // Unknown ids, a fire not in the list and a repeated id are passed over;
  // the fires not named keep their order behind the named ones.
  gScene->OrderBurningFires({fires[2]->mID, 99999, idle->mID, fires[0]->mID, fires[2]->mID});
  ASSERT_EQ(gScene->mBurningFires.GetCount(), 4);
  const EFireObject* expected[] = {fires[2], fires[0], fires[1], fires[3]};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gScene->mBurningFires[i], expected[i]) << i;
  gScene->OrderBurningFires({});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gScene->mBurningFires[i], expected[i]) << i;
}

TEST_F(FireHeat, ReloadedMaterialsReachTheFiresByName) {
  EFireObject* fire = MakeFire("Wood");
  EFireObject* unknown = MakeFire("Nothing");
  ASSERT_NE(fire->GetMaterial(), nullptr);
  EXPECT_EQ(unknown->GetMaterial(), gScene->GetMaterial(BLString("Standard")));
  Put("base/Specs/materials.xml", "<Materials><material name=\"wood\" maxtemp=\"700\"/></Materials>");
  gScene->ReadMaterials();
  ASSERT_NE(fire->GetMaterial(), nullptr);
  EXPECT_EQ(fire->GetMaterial(), gScene->GetMaterial(BLString("Wood")));
  EXPECT_FLOAT_EQ(fire->GetMaterial()->mMaxTemperature, 700.0f);
  EXPECT_EQ(unknown->GetMaterial(), gScene->GetMaterial(BLString("Standard")));
  EXPECT_EQ(unknown->GetMaterialName(), "Nothing");
}

TEST_F(FireHeat, WithoutStandardAFireLogsOnceAndIsNotSimulated) {
  Put("base/Specs/materials.xml", "<Materials");
  gScene->ReadMaterials();
  EFireObject* fire = MakeFire("Wood");
  EXPECT_EQ(fire->GetMaterial(), nullptr);
  fire->AddEnergy(5000.0f, 1.0f, nullptr);
  fire->Think();
  fire->Think();
  EXPECT_FALSE(fire->mBurning);
  EXPECT_FLOAT_EQ(fire->mHeatInput, 5000.0f);
  int lines = 0;
  for (const std::string& line : console.printed) lines += line.find("nor \"Standard\" exists") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(FireHeat, TheExtinguishPointFacesTheUnit) {
  EFireObject* fire = MakeFire("Dry", VisVector_cl(100, 100, 0), 30, 100);
  EFireObject unit;
  unit.SetPosition(VisVector_cl(100, 100, 0), VisMatrix3x3_cl());
  VisVector_cl direction;
  const VisVector_cl point = fire->GetExtinguishPoint(&unit, 25, &direction);
  EXPECT_EQ(direction, VisVector_cl(1, 0, 0)) << "a unit at the fire's position aims along +x";
  EXPECT_NEAR(point.x, 100.0f + fire->GetBoundingRadiusXY(), 1e-3f);
  unit.SetPosition(VisVector_cl(100, 400, 0), VisMatrix3x3_cl());
  fire->GetExtinguishPoint(&unit, 25, &direction);
  EXPECT_NEAR(direction.y, 1.0f, 1e-6f);
}

// The cells a box spans: first and last column and row.
std::vector<int> CellsOf(const EActor& actor) {
  return {SceneGrid::Index(actor.mBox.m_vMin.x), SceneGrid::Index(actor.mBox.m_vMin.y),
          SceneGrid::Index(actor.mBox.m_vMax.x), SceneGrid::Index(actor.mBox.m_vMax.y)};
}

std::vector<int> Filed(const EActor& actor) {
  return {actor.mGridCells[0], actor.mGridCells[1], actor.mGridCells[2], actor.mGridCells[3]};
}

TEST_F(FireHeat, AFireSetToItsOwnPoseStaysFiledByItsBox) {
  const VisVector_cl at(1000, 2000, 0);
  EFireObject* fire = MakeFire("Wood", at, 50, 100);
  ASSERT_EQ(Filed(*fire), CellsOf(*fire));
  SceneGrid& grid = gScene->GetSceneGrid();
  EXPECT_TRUE(grid.GetActorsNearActor(MakeFire("Wood", at + VisVector_cl(10, 0, 0)), 10, ACTOR_FIREOBJECT));

  // The same pose again: kept where it is.
  fire->SetPosition(at, VisMatrix3x3_cl());
  EXPECT_EQ(Filed(*fire), CellsOf(*fire));

  // Taken out of the grid, the same pose files it again.
  ASSERT_TRUE(grid.RemoveActor(fire, true));
  ASSERT_EQ(fire->mGridCells[0], -1);
  fire->SetPosition(at, VisMatrix3x3_cl());
  EXPECT_EQ(Filed(*fire), CellsOf(*fire)) << "filed anew";

  // A radius written directly: the same pose spreads the box and the cells.
  const std::vector<int> before = Filed(*fire);
  fire->mInnerRadius = 300.0f;
  fire->SetPosition(at, VisMatrix3x3_cl());
  EXPECT_FLOAT_EQ(fire->mBox.m_vMax.x - fire->mBox.m_vMin.x, 600.0f);
  EXPECT_EQ(Filed(*fire), CellsOf(*fire));
  EXPECT_NE(Filed(*fire), before) << "the wider box spans more cells";

  // A box written directly, or marked empty: the same pose writes it back.
  const VisBoundingBox_cl box = fire->mBox;
  fire->mBox.m_vMax.x += 5000.0f;
  fire->SetPosition(at, VisMatrix3x3_cl());
  EXPECT_EQ(fire->mBox.m_vMax.x, box.m_vMax.x);
  EXPECT_EQ(Filed(*fire), CellsOf(*fire));
  fire->mBoxEmpty = true;
  fire->SetPosition(at, VisMatrix3x3_cl());
  EXPECT_FALSE(fire->mBoxEmpty);

  // Filed elsewhere behind its back (the cells no longer match the box): refiled by its box.
  ASSERT_TRUE(grid.RemoveActor(fire, true));
  fire->mBox.m_vMin.x += 3000.0f;
  fire->mBox.m_vMax.x += 3000.0f;
  grid.AddActor(fire);
  fire->mBox = box;
  ASSERT_NE(Filed(*fire), CellsOf(*fire));
  fire->SetPosition(at, VisMatrix3x3_cl());
  EXPECT_EQ(Filed(*fire), CellsOf(*fire));

  // Moved and back: filed by each box in turn.
  fire->SetPosition(at + VisVector_cl(1000, 0, 0), VisMatrix3x3_cl());
  EXPECT_EQ(Filed(*fire), CellsOf(*fire));
  fire->SetPosition(at, VisMatrix3x3_cl());
  EXPECT_EQ(Filed(*fire), CellsOf(*fire));
}

}  // namespace
