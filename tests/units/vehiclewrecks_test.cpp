// The wrecks and burnt bodies of the bundled vehicles: every wreck or burnt
// model a prototype names is a model that loads, fits the body's box and keeps
// the clips the body plays; an exploded vehicle shows its burnt body, one
// without a burnt body the wreck its prototype names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "tests/units/vehiclefixture.h"
#include "world/eprototypemanager.h"
#include "world/prototypevehicle.h"

namespace {

class VehicleWrecks : public VehicleFixture {
 protected:
  std::vector<PrototypeVehicle*> Vehicles() { return BundledVehicles(); }

  static std::string Narrow(const BLWString& text) { return text.ToNarrow().c_str(); }

  // A ground vehicle: a body on its own wheels that drives the roads or the rails.
  static bool Drives(const PrototypeVehicle& p) {
    return p.mWheels.GetCount() >= 4 && (p.mTerrainClass == 1 || p.mTerrainClass == 2 || p.mTerrainClass == 4);
  }
};

TEST_F(VehicleWrecks, EveryBurntOrWreckModelLoadsFitsTheBodyAndKeepsItsClips) {
  int burnt = 0, wrecks = 0;
  for (PrototypeVehicle* prototype : Vehicles()) {
    SCOPED_TRACE(Narrow(prototype->mFileName));
    if (prototype->mFullBurnedModelName.Length() > 0) {
      ++burnt;
      VisModelInterface_cl* body = VisModelInterface_cl::Load(Narrow(prototype->mModelName).c_str());
      ASSERT_NE(body, nullptr);
      VisBoundingBox_cl bodyBox;
      ASSERT_TRUE(body->GetModelBoundingBox(bodyBox));
      const std::string file = Narrow(prototype->mFullBurnedModelName);
      EXPECT_NE(file, Narrow(prototype->mModelName)) << "the burnt body is the body";
      VisModelInterface_cl* model = VisModelInterface_cl::Load(file.c_str());
      ASSERT_NE(model, nullptr) << file;
      EXPECT_GT(model->GetNumOfCompactTriangles(), 200) << file;
      VisBoundingBox_cl box;
      ASSERT_TRUE(model->GetModelBoundingBox(box)) << file;
      // The same place on the ground (the bare rims may stand out at the sides as the wheels did).
      const VisVector_cl size = bodyBox.m_vMax - bodyBox.m_vMin;
      EXPECT_NEAR(box.m_vMin.x, bodyBox.m_vMin.x, 0.05f * size.x) << file;
      EXPECT_NEAR(box.m_vMax.x, bodyBox.m_vMax.x, 0.05f * size.x) << file;
      EXPECT_NEAR(box.m_vMax.z, bodyBox.m_vMax.z, 0.05f * size.z) << file;
      EXPECT_LE(box.m_vMax.y - box.m_vMin.y, size.y + 40.0f) << file;
      for (int kind = 1; kind <= 2; ++kind)
        for (int i = 0; i < body->GetSequenceCount(kind); ++i)
          EXPECT_NE(model->GetSequence(body->GetSequenceName(kind, i), kind), nullptr)
              << file << " lacks the clip " << body->GetSequenceName(kind, i);
    }
    if (prototype->mWreck.Length() > 0) {
      ++wrecks;
      const std::string file = Narrow(prototype->mWreck);
      VisModelInterface_cl* model = VisModelInterface_cl::Load(file.c_str());
      ASSERT_NE(model, nullptr) << "the wreck " << file << " is no model";
      EXPECT_GT(model->GetNumOfCompactTriangles(), 200) << file;
    }
  }
  EXPECT_GE(burnt, 25);
  EXPECT_GE(wrecks, 2);
}

// A fire burns out every vehicle that drives: each has its own burnt body (but the pontoon vehicle, whose
// body is the crane truck's skinned one).
TEST_F(VehicleWrecks, EveryGroundVehicleHasABurntBody) {
  int ground = 0;
  for (PrototypeVehicle* prototype : Vehicles()) {
    if (!Drives(*prototype) || Narrow(prototype->mFileName) == "mod:Prototypes/Vehicles/TEC/blf.z4p") continue;
    SCOPED_TRACE(Narrow(prototype->mFileName));
    ++ground;
    EXPECT_GT(prototype->mFullBurnedModelName.Length(), 0) << "no burnt body";
  }
  EXPECT_GE(ground, 20);
}

// The wreck's look: an exploded or destroyed vehicle shows its burnt body.
TEST_F(VehicleWrecks, AnExplodedOrDestroyedVehicleShowsItsBurntBody) {
  RunMission();
  struct Case {
    const char16_t* file;
    bool explode;
  } const cases[] = {
      {u"mod:Prototypes/Vehicles/Civil/car.z4p", true},
      {u"mod:Prototypes/Vehicles/Civil/taxi.z4p", false},
      {u"mod:Prototypes/Vehicles/Police/police.z4p", true},
      {u"mod:Prototypes/Vehicles/Fire Department/fireengine.z4p", true},
      {u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p", false},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.file).ToNarrow().c_str());
    EVehicle* vehicle = Vehicle(c.file, VisVector_cl(x, 0, 0));
    x += 2000.0f;
    ASSERT_NE(vehicle, nullptr);
    const std::string burnt = Narrow(vehicle->mPrototype->mFullBurnedModelName);
    ASSERT_FALSE(burnt.empty());
    if (c.explode)
      ASSERT_TRUE(vehicle->Explode());
    else
      vehicle->Destroy();
    ASSERT_NE(vehicle->mEntity, nullptr);
    ASSERT_NE(vehicle->mEntity->GetModel(), nullptr);
    const std::string shown = vehicle->mEntity->GetModel()->GetModelFileName();
    EXPECT_NE(shown.find(burnt.substr(4)), std::string::npos) << shown;
    EXPECT_GT(vehicle->mEntity->GetModel()->GetNumOfCompactTriangles(), 200);
  }
  EXPECT_FALSE(console.Mentions("not found"));
}

// A vehicle without a burnt body shows the wreck its prototype names, or the default wreck when it names none.
TEST_F(VehicleWrecks, AVehicleWithoutBurntBodyShowsItsWreck) {
  RunMission();
  struct Case {
    const char16_t* wreck;
    const char* shown;
  } const cases[] = {
      {u"mod:Models/Objects/Wrecks/wreck01.V3O", "Models/Objects/Wrecks/wreck01.V3O"},
      {u"", "Models/Objects/Wrecks/wreck01.V3O"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.wreck).ToNarrow().c_str());
    auto* prototype = dynamic_cast<PrototypeVehicle*>(Get(kCar));
    ASSERT_NE(prototype, nullptr);
    const BLWString burnt = prototype->mFullBurnedModelName, wreck = prototype->mWreck;
    prototype->mFullBurnedModelName = BLWString(u"");
    prototype->mWreck = BLWString(c.wreck);
    EVehicle* vehicle = Vehicle();
    ASSERT_NE(vehicle, nullptr);
    vehicle->Destroy();
    prototype->mFullBurnedModelName = burnt;
    prototype->mWreck = wreck;
    ASSERT_NE(vehicle->mEntity, nullptr);
    ASSERT_NE(vehicle->mEntity->GetModel(), nullptr);
    const std::string shown = vehicle->mEntity->GetModel()->GetModelFileName();
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    EXPECT_GT(vehicle->mEntity->GetModel()->GetNumOfCompactTriangles(), 200);
    gScene->RemoveActor(vehicle);
  }
}

}  // namespace
