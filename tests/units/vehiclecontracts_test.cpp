// What the units read from every bundled vehicle prototype and its model: a
// crew door that opens on every vehicle with seats, four wheels of their own
// (the front ones steering) on every vehicle that drives on the ground, and
// each kind's own body within its triangle budget with the clips it plays, and the lights of its lamps.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/prototypelight.h"
#include "tests/units/vehiclefixture.h"
#include "world/eprototypedoor.h"
#include "world/eprototypemanager.h"
#include "world/prototypevehicle.h"
#include "world/prototypevehiclewheel.h"

namespace {

class VehicleContracts : public VehicleFixture {
 protected:
  static constexpr int kCrewDoor = 2;

  std::vector<PrototypeVehicle*> Vehicles() { return BundledVehicles(); }
};

TEST_F(VehicleContracts, EveryVehicleWithSeatsOpensItsCrewDoor) {
  RunMission();
  int seated = 0;
  for (PrototypeVehicle* prototype : Vehicles()) {
    const std::string file = prototype->mFileName.ToNarrow().c_str();
    // The body tests' car keeps its single equipment door (only the editor's maps show it; no crew leaves it).
    if (prototype->mNumPassengers <= 0 || file == "mod:Prototypes/Vehicles/Civil/car.z4p") continue;
    SCOPED_TRACE(file);
    ++seated;
    bool crew = false;
    for (int i = 0; i < prototype->mDoors.GetCount(); ++i) {
      auto* door = static_cast<EPrototypeDoor*>(prototype->mDoors[i]);
      ASSERT_NE(door, nullptr);
      EXPECT_TRUE(door->Resolve()) << "door " << door->mName.ToNarrow().c_str();
      crew = crew || door->mActionType == kCrewDoor;
    }
    EXPECT_TRUE(crew) << "no crew door";
    if (!crew) continue;
    EVehicle* vehicle = Vehicle(prototype->mFileName.c_str(), VisVector_cl(0, 0, 0));
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(vehicle->PlayAnimOpenDoor(kCrewDoor, 0.5f, nullptr));
    EXPECT_TRUE(vehicle->IsAnyDoorOpen());
    gScene->RemoveActor(vehicle);
  }
  EXPECT_GE(seated, 25);
  EXPECT_FALSE(console.Mentions("no door found"));
}

// Cars and trucks (terrain classes 1 and 2) and the railway (4) roll on wheels.
TEST_F(VehicleContracts, EveryGroundVehicleHasFourWheelsTheFrontOnesSteering) {
  int ground = 0;
  for (PrototypeVehicle* prototype : Vehicles()) {
    const int terrain = prototype->mTerrainClass;
    if (terrain != 1 && terrain != 2 && terrain != 4) continue;
    SCOPED_TRACE(prototype->mFileName.ToNarrow().c_str());
    ++ground;
    ASSERT_GE(prototype->mWheels.GetCount(), 4);
    int front = 0, rear = 0;
    for (int i = 0; i < prototype->mWheels.GetCount(); ++i) {
      auto* wheel = static_cast<PrototypeVehicleWheel*>(prototype->mWheels[i]);
      EXPECT_TRUE(wheel->Resolve()) << "wheel " << wheel->mName.ToNarrow().c_str();
      if (wheel->mPosition.x > 0) {
        ++front;
        EXPECT_TRUE(terrain == 4 || wheel->mSteering) << "a front wheel that does not steer";
      } else {
        ++rear;
        EXPECT_FALSE(terrain != 4 && wheel->mSteering) << "a rear wheel that steers";
      }
    }
    EXPECT_GE(front, 2);
    EXPECT_GE(rear, 2);
  }
  EXPECT_GE(ground, 20);
}

// Each kind its own model: no two share one, none is the old plain box (12
// triangles), none is over the special vehicles' budget, and the clips the
// controllers play on the body are still there.
TEST_F(VehicleContracts, EachKindHasItsOwnBodyWithTheClipsItPlays) {
  struct Case {
    const char16_t* file;
    std::vector<const char*> clips;
  } const cases[] = {
      {u"Fire Department/fireengine.z4p", {}},
      {u"Fire Department/tlf.z4p", {}},
      {u"Fire Department/lpf.z4p", {}},
      {u"Fire Department/dlk.z4p", {"dlk_support_out", "dlk_support_in"}},
      {u"Fire Department/gtf.z4p", {}},
      {u"Fire Department/rw.z4p", {}},
      {u"Fire Department/dekonp.z4p", {}},
      {u"Fire Department/asf.z4p", {}},
      {u"Fire Department/lf.z4p", {}},
      {u"Fire Department/fmb.z4p", {}},
      {u"Fire Department/tfmb.z4p", {}},
      {u"Ambulance/rtw.z4p", {}},
      {u"Ambulance/transevac.z4p", {}},
      {u"Ambulance/rescueheli.z4p", {"start", "fly", "stop", "stand"}},
      {u"Police/police.z4p", {}},
      {u"Police/waw.z4p", {}},
      {u"Police/heli.z4p", {"start", "fly", "stop", "stand"}},
      {u"THW/bkf.z4p", {"supports_out", "supports_in"}},
      {u"TEC/rl.z4p", {"pickup", "laydown", "bulldoze"}},
      {u"TEC/trl.z4p", {}},
      {u"TEC/blf.z4p", {"out", "in", "put", "reset"}},
      {u"TEC/bh.z4p", {"start", "fly", "stop", "stand"}},
      {u"Civil/car.z4p", {}},
      {u"Civil/taxi.z4p", {}},
      {u"Civil/bus.z4p", {}},
      {u"Civil/deliverycar.z4p", {}},
      {u"Civil/tvheli.z4p", {"start", "fly", "stop", "stand"}},
      {u"Gangster/getaway.z4p", {}},
      {u"Train/locomotive.z4p", {}},
      {u"Train/waggon.z4p", {}},
  };
  std::set<std::string> models;
  for (const Case& c : cases) {
    const BLWString file = BLWString(u"mod:Prototypes/Vehicles/") + BLWString(c.file);
    SCOPED_TRACE(file.ToNarrow().c_str());
    Prototype* prototype = Get(file.c_str());
    ASSERT_NE(prototype, nullptr);
    EXPECT_TRUE(models.insert(prototype->mModelName.ToNarrow().c_str()).second) << "a model of another kind";
    EVehicle* vehicle = Vehicle(file.c_str(), VisVector_cl(0, 0, 0));
    ASSERT_NE(vehicle, nullptr);
    ASSERT_NE(vehicle->mEntity, nullptr);
    VisModelInterface_cl* model = vehicle->mEntity->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_GT(model->GetNumOfCompactTriangles(), 200);
    EXPECT_LE(model->GetNumOfCompactTriangles(), 6000);
    for (const char* clip : c.clips)
      EXPECT_TRUE(model->GetSequence(clip, 1) != nullptr || model->GetSequence(clip, 2) != nullptr) << clip;
    gScene->RemoveActor(vehicle);
  }
}

// Every vehicle whose type runs its blue lights (every type but the civil ones, 0 and 25 to 28) lists
// them, flashing, on its roof, its headlights at its front and its tail lights at its back, where the
// lamps sit on its body; the civil ones their headlights and tail lights.
TEST_F(VehicleContracts, EveryVehicleWithASirenHasItsBlueLightsHeadlightsAndTailLightsOnItsBody) {
  // Bodies not of the vehicles' generator: the light-mast truck's and the pontoon.
  const std::set<std::string> without = {"mod:Prototypes/Vehicles/Fire Department/lf.z4p",
                                         "mod:Prototypes/Vehicles/TEC/fgrb_ponton_super.z4p"};
  int sirens = 0, civil = 0;
  for (PrototypeVehicle* prototype : Vehicles()) {
    const std::string file = prototype->mFileName.ToNarrow().c_str();
    const int type = prototype->mTaskType;
    if (prototype->mWheels.GetCount() == 0 && prototype->mDoors.GetCount() == 0) continue;  // a part
    if (without.count(file) || file == "mod:Prototypes/Vehicles/Civil/car.z4p") continue;
    const bool siren = type != 0 && !(type >= 25 && type <= 28);
    if (!siren && prototype->mTerrainClass != 1 && prototype->mTerrainClass != 2 && prototype->mTerrainClass != 4)
      continue;
    SCOPED_TRACE(file);
    (siren ? sirens : civil)++;
    VisModelInterface_cl* model = VisModelInterface_cl::Load(prototype->mModelName.ToNarrow().c_str());
    ASSERT_NE(model, nullptr);
    VisBoundingBox_cl box;
    ASSERT_TRUE(model->GetModelBoundingBox(box));
    int blue = 0, head = 0, tail = 0;
    std::set<float> phases;
    for (int i = 0; i < prototype->mLights.GetCount(); ++i) {
      const PrototypeLight& light = *prototype->mLights[i];
      const VisVector_cl at(light.mOffset[0], light.mOffset[1], light.mOffset[2]);
      if (light.mLightType >= 1 && light.mLightType <= 3) {  // a special light may stand on a mast
        EXPECT_TRUE(at.x >= box.m_vMin.x - 2 && at.x <= box.m_vMax.x + 2 && at.y >= box.m_vMin.y - 2 &&
                    at.y <= box.m_vMax.y + 2 && at.z >= box.m_vMin.z && at.z <= box.m_vMax.z + 2)
            << "light " << light.mId << " off the body";
      }
      const float middle = 0.5f * (box.m_vMin.x + box.m_vMax.x);
      if (light.mLightType == 2) {
        ++blue;
        EXPECT_GT(light.mFlashFrequency, 0.0f) << "blue light " << light.mId << " does not flash";
        EXPECT_GT(at.z, box.m_vMin.z + 0.5f * (box.m_vMax.z - box.m_vMin.z)) << "blue light " << light.mId;
        phases.insert(light.mFlashOffset);
      } else if (light.mLightType == 3) {
        ++head;
        EXPECT_GT(at.x, middle) << "headlight " << light.mId << " not at the front";
      } else if (light.mLightType == 1) {
        ++tail;
        EXPECT_LT(at.x, middle) << "tail light " << light.mId << " not at the back";
      }
    }
    if (siren) {
      EXPECT_GE(blue, 2);
      EXPECT_GE(phases.size(), 2u) << "the blue lights flash together";
    } else {
      EXPECT_EQ(blue, 0);
    }
    EXPECT_GE(head, 1);
    EXPECT_GE(tail, 1);
  }
  EXPECT_GE(sirens, 20);
  EXPECT_GE(civil, 5);
}

}  // namespace
