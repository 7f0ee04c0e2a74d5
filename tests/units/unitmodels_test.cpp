// The bundled units' models as the prototypes name them: every vehicle's
// body and its burnt body a shape of its own within the budget, every part
// of a superstructure a shape and no longer the plain box, and every person's
// and animal's body within its budget with the head and hand bones the
// equipment and the carried persons hang on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/model/vismodel.h"
#include "tests/support/files.h"
#include "tests/units/vehiclefixture.h"
#include "world/eprototypemanager.h"
#include "world/prototypevehicle.h"

namespace unitmodels {

// The old plain box of every model: 12 triangles.
constexpr int kBox = 12;
// The triangle budgets: a vehicle at most a special vehicle's, a person at most a person's.
constexpr int kVehicleMost = 6000;
constexpr int kPersonFewest = 400, kPersonMost = 1500;

std::string Wide8(const BLWString& text) { return text.ToNarrow().c_str(); }

// The model a prototype names, loaded ("" names none).
VisModelInterface_cl* Model(const BLWString& name) {
  return name.IsEmpty() ? nullptr : VisModelInterface_cl::Load(Wide8(name).c_str());
}

class UnitModels : public VehicleFixture {
 protected:
  std::vector<Prototype*> BundledPersons() {
    manager()->SetLoadOnScan(true);
    manager()->Scan();
    manager()->SetLoadOnScan(false);
    std::vector<Prototype*> out;
    manager()->ForEach([&out](Prototype* p) {
      if (p->mCategory == Prototype::kPersons && Wide8(p->mFileName).find("Prototypes/Persons/") != std::string::npos)
        out.push_back(p);
    });
    return out;
  }
};

// A vehicle is a body of its own (wheels, doors or seats); the parts it carries are the others.
bool IsBody(const PrototypeVehicle& p) {
  return p.mWheels.GetCount() > 0 || p.mDoors.GetCount() > 0 || p.mNumPassengers > 0;
}

TEST_F(UnitModels, EveryVehicleAndItsBurntBodyIsAShapeWithinTheBudget) {
  // The missing-vehicle dummy stands for a prototype that is not there.
  const std::set<std::string> dummies = {"mod:Prototypes/Vehicles/Dummy/missing.z4p"};
  int bodies = 0;
  for (PrototypeVehicle* prototype : BundledVehicles()) {
    const std::string file = Wide8(prototype->mFileName);
    if (!IsBody(*prototype) || dummies.count(file)) continue;
    SCOPED_TRACE(file);
    ++bodies;
    VisModelInterface_cl* model = Model(prototype->mModelName);
    ASSERT_NE(model, nullptr) << Wide8(prototype->mModelName);
    EXPECT_GT(model->GetNumOfCompactTriangles(), 20 * kBox);
    EXPECT_LE(model->GetNumOfCompactTriangles(), kVehicleMost);
    EXPECT_GE(model->GetSurfaceCount(), 2) << "one colour";
    // A fire leaves its own charred body, not the normal one nor the crashed car.
    ASSERT_FALSE(prototype->mFullBurnedModelName.IsEmpty()) << "no burnt body";
    EXPECT_NE(Wide8(prototype->mFullBurnedModelName), Wide8(prototype->mModelName));
    VisModelInterface_cl* burnt = Model(prototype->mFullBurnedModelName);
    ASSERT_NE(burnt, nullptr) << Wide8(prototype->mFullBurnedModelName);
    EXPECT_GT(burnt->GetNumOfCompactTriangles(), 20 * kBox);
    EXPECT_LE(burnt->GetNumOfCompactTriangles(), kVehicleMost);
    // The burnt body stands where the body stood: the same box, give or take its bare rims.
    VisBoundingBox_cl normalBox, burntBox;
    ASSERT_TRUE(model->GetModelBoundingBox(normalBox));
    ASSERT_TRUE(burnt->GetModelBoundingBox(burntBox));
    const VisVector_cl size = normalBox.m_vMax - normalBox.m_vMin;
    const VisVector_cl burntSize = burntBox.m_vMax - burntBox.m_vMin;
    EXPECT_NEAR(burntSize.x, size.x, 0.1f * size.x);
    EXPECT_NEAR(burntSize.y, size.y, 0.15f * size.y);
  }
  EXPECT_GE(bodies, 28);
}

// The parts the superstructures, the craft and the equipment hang on a vehicle: each a shape of its own,
// but for the points that are only places (the dust's and the mount's) and the few listed still to shape.
TEST_F(UnitModels, EveryVehiclePartIsAShapeOfItsOwn) {
  const std::set<std::string> places = {"mod:Models/Vehicles/Craft/dust.v3o", "mod:Models/Vehicles/Craft/mount.v3o"};
  int parts = 0;
  for (PrototypeVehicle* prototype : BundledVehicles()) {
    if (IsBody(*prototype)) continue;
    const std::string model = Wide8(prototype->mModelName);
    if (places.count(model) || Wide8(prototype->mFileName).find("/Dummy/") != std::string::npos) continue;
    SCOPED_TRACE(Wide8(prototype->mFileName));
    ++parts;
    VisModelInterface_cl* loaded = Model(prototype->mModelName);
    ASSERT_NE(loaded, nullptr) << model;
    EXPECT_GT(loaded->GetNumOfCompactTriangles(), 2 * kBox) << model << " is still the box";
    EXPECT_LE(loaded->GetNumOfCompactTriangles(), kVehicleMost);
  }
  EXPECT_GE(parts, 20);
}

// Every model file of the vehicles, the bodies, their burnt bodies, doors, wheels and parts alike.
TEST_F(UnitModels, EveryVehicleModelFileIsAShapeWithinTheBudget) {
  const std::set<std::string> places = {"dust.v3o", "mount.v3o"};
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(SourcePath("data/base/Models/Vehicles"))) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || e.path().extension() == ".xml" || places.count(name)) continue;
    const std::string relative = std::filesystem::relative(e.path(), SourcePath("data/base")).generic_string();
    SCOPED_TRACE(relative);
    ++files;
    VisModelInterface_cl* model = VisModelInterface_cl::Load(("mod:" + relative).c_str());
    ASSERT_NE(model, nullptr);
    EXPECT_GT(model->GetNumOfCompactTriangles(), 2 * kBox) << "still the box";
    EXPECT_LE(model->GetNumOfCompactTriangles(), kVehicleMost);
  }
  EXPECT_GE(files, 80);
}

TEST_F(UnitModels, EveryPersonAndAnimalHasItsBonesWithinTheBudget) {
  int persons = 0;
  for (Prototype* prototype : BundledPersons()) {
    const std::string file = Wide8(prototype->mFileName);
    if (file.find("/Dummy/") != std::string::npos || prototype->mModelName.IsEmpty()) continue;
    SCOPED_TRACE(file);
    ++persons;
    VisModelInterface_cl* model = Model(prototype->mModelName);
    ASSERT_NE(model, nullptr) << Wide8(prototype->mModelName);
    EXPECT_GE(model->GetNumOfCompactTriangles(), kPersonFewest);
    EXPECT_LE(model->GetNumOfCompactTriangles(), kPersonMost);
    for (const char* bone : {"head", "hand_l", "hand_r", "spine", "pelvis", "leg_l", "leg_r", "arm_l", "arm_r"})
      EXPECT_GE(model->GetBoneIndex(bone), 0) << "no bone " << bone;
    EXPECT_GE(model->GetSurfaceCount(), 4) << "a body of one or two colours";
  }
  EXPECT_GE(persons, 40);
}

}  // namespace unitmodels
