// The kind an actor's map block or save state names: taken where the actor's class holds it,
// refused (with a line naming the object and both kinds, the actor left as it was) where it
// does not, and refused for an actor the scene has filed by its own kind. A decal whose block
// or state names the liquid kind stays a decal, out of the scene's liquids.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/world/areafixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/actorkind.h"
#include "world/decal.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/forcefield.h"
#include "world/house.h"
#include "world/liquid.h"
#include "world/object.h"

namespace actorkindtest {

// An actor of no class of the world's own: it holds only the kind it was made with.
class PlainActor : public EActor {
 public:
  PlainActor() : EActor(ACTOR_FORCEFIELD) {}
};

class ActorKind : public AreaFixture {
 protected:
  // The actor part of a save state: an actor of the kind with id 7 named "probe".
  static void WriteState(MemoryArchive& a, int32_t kind) {
    PlainActor source;
    source.mType = kind;
    source.mID = 7;
    source.mName = BLWString(u"probe");
    source.ExtendBox(1, 2, 3);
    ASSERT_TRUE(source.SerializeTo(a));
  }
};

TEST_F(ActorKind, AStoredKindIsTakenWhereTheActorsClassHoldsIt) {
  struct Case {
    const char* actor;
    std::function<EActor*()> make;
    int32_t kind;
    bool taken;
  };
  const Case cases[] = {
      {"decal", [] { return new Decal(); }, ACTOR_DECAL, true},
      {"decal", [] { return new Decal(); }, ACTOR_LIQUID, false},
      {"liquid", [] { return new Liquid(); }, ACTOR_DECAL, false},
      {"force field", [] { return new ForceField(); }, ACTOR_FORCEVOLUME, false},
      {"plain actor", [] { return new PlainActor(); }, ACTOR_FORCEFIELD, true},
      {"plain actor", [] { return new PlainActor(); }, ACTOR_VEHICLE, false},
      // A plain object's kind fits every generic object: the scene reads that table as such.
      {"generic object", [] { return new EGenericObject(ACTOR_OBJECT); }, ACTOR_OBJECT, true},
      {"generic object made a house", [] { return new EGenericObject(ACTOR_HOUSE); }, ACTOR_OBJECT, true},
      {"generic object", [] { return new EGenericObject(ACTOR_OBJECT); }, ACTOR_HOUSE, false},
      {"object", [] { return new Object(); }, ACTOR_PERSON, false},
      {"house", [] { return new House(); }, ACTOR_OBJECT, true},
      {"house", [] { return new House(); }, ACTOR_OPEN_HOUSE, false},
      {"open house", [] { return new EOpenHouse(); }, ACTOR_HOUSE, false},
      {"vehicle", [] { return new EVehicle(); }, ACTOR_VEHICLE, true},
      {"vehicle", [] { return new EVehicle(); }, ACTOR_OBJECT, true},
      {"vehicle", [] { return new EVehicle(); }, ACTOR_PERSON, false},
      {"person", [] { return new EPerson(); }, ACTOR_VEHICLE, false},
      // Kinds no class has.
      {"decal", [] { return new Decal(); }, 0, false},
      {"object", [] { return new Object(); }, 3, false},
      {"liquid", [] { return new Liquid(); }, ACTOR_LIQUID | ACTOR_DECAL, false},
  };
  for (const Case& c : cases) {
    for (const bool map : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.actor << " reading kind " << c.kind << (map ? " from a map" : " from a save"));
      std::unique_ptr<EActor> actor(c.make());
      const int32_t own = actor->mType;
      actor->mID = 3;
      actor->mName = BLWString(u"kept");
      console.printed.clear();
      bool read = false;
      if (map) {
        BLFile* file = OpenBytes("block.bin", U32(259) + I32(c.kind) + I32(7) + Wide16("probe") +
                                                  F32(1) + F32(2) + F32(3) + F32(1) + F32(2) + F32(3));
        ASSERT_NE(file, nullptr);
        read = actor->EActor::ReadFromMap(file);
        BLFileSystem::Close(file);
      } else {
        StateArchive a;
        WriteState(a, c.kind);
        read = actor->EActor::SerializeFrom(a);
      }
      EXPECT_EQ(read, c.taken);
      EXPECT_EQ(actor->mType, c.taken ? c.kind : own);
      EXPECT_EQ(actor->mID, c.taken ? 7 : 3);
      EXPECT_EQ(actor->GetName(), c.taken ? "probe" : "kept");
      EXPECT_EQ(actor->mBox.m_vMax.z, c.taken ? 3.0f : 0.0f);
      if (!c.taken) {
        const std::string line = std::string("?Actor 7 \"probe\": its ") + (map ? "map block" : "save state") +
                                 " names the kind " + std::to_string(c.kind);
        EXPECT_TRUE(console.Mentions(line.c_str())) << console.All();
        EXPECT_TRUE(console.Mentions((", which this actor of kind " + std::to_string(own)).c_str())) << console.All();
      }
    }
  }
}

// The scene files its actors by kind: one it has filed keeps its kind, even one its class holds.
TEST_F(ActorKind, AnActorFiledInTheSceneKeepsItsKind) {
  auto* vehicle = static_cast<EVehicle*>(gScene->AddActor(new EVehicle(), false));
  ASSERT_NE(vehicle, nullptr);
  const int32_t id = vehicle->mID;
  for (const int32_t kind : {int32_t(ACTOR_OBJECT), int32_t(ACTOR_VEHICLE)}) {
    SCOPED_TRACE(kind);
    StateArchive a;
    WriteState(a, kind);
    vehicle->mID = id;  // the state names id 7; a state taken sets it
    const bool taken = kind == ACTOR_VEHICLE;
    EXPECT_EQ(vehicle->EActor::SerializeFrom(a), taken);
    EXPECT_EQ(vehicle->mType, ACTOR_VEHICLE);
    EXPECT_EQ(vehicle->mID, taken ? 7 : id);
    vehicle->mID = id;
  }
  EXPECT_EQ(gScene->GetVehicle(id), vehicle);
  EXPECT_EQ(gScene->GetObject(id), vehicle);
  gScene->RemoveActor(vehicle);
  EXPECT_EQ(gScene->GetActor(id), nullptr);
  EXPECT_EQ(gScene->GetVehicle(id), nullptr);
  // Not filed, the vehicle may take the plain object's kind.
  EVehicle loose;
  StateArchive a;
  WriteState(a, ACTOR_OBJECT);
  EXPECT_TRUE(loose.EActor::SerializeFrom(a));
  EXPECT_EQ(loose.mType, ACTOR_OBJECT);
}

TEST_F(ActorKind, ADecalNamingTheLiquidKindStaysADecalOutOfTheLiquids) {
  Decal* decal = gScene->CreateDecal();
  decal->SetWidth(128);
  decal->SetHeight(128);
  decal->SetPosition(VisVector_cl(300, 300, 0));
  decal->BuildMesh();
  // Its save state with the liquid's kind in its actor part.
  decal->mType = ACTOR_LIQUID;
  StateArchive state;
  ASSERT_TRUE(decal->SerializeTo(state));
  const std::string block = MapBlockOf(decal);
  decal->mType = ACTOR_DECAL;
  for (const bool map : {false, true}) {
    SCOPED_TRACE(map ? "map block" : "save state");
    Decal read;
    console.printed.clear();
    if (map) {
      EXPECT_FALSE(ReadBytes(block, [&](BLFile* f) { return read.ReadFromMap(f); }));
    } else {
      EXPECT_FALSE(read.SerializeFrom(state));
    }
    EXPECT_TRUE(console.Mentions("names the kind 32 (Liquid), which this actor of kind 1048576 (Decal) cannot take"))
        << console.All();
    EXPECT_EQ(read.mType, ACTOR_DECAL);
    EXPECT_TRUE(read.GetVertices().empty());
    EXPECT_EQ(read.mGridCells[0], -1) << "the refused decal is not filed in the grid";
  }
  EXPECT_EQ(gScene->mLiquids.GetCount(), 0);
  gScene->RemoveActor(decal);
}

}  // namespace actorkindtest
