// The generic object's scenario on the null backend: an object of every
// bundled prototype made through the scene and run for 200 fixed steps; one
// crate set burning through its fire child by water-borne heat, whose model
// variant, look, lights and the mission's "Burning Objects" follow; and the
// explosion with and without the mission's veto; a burning crate through
// its save block; fire children that leave the scene first.
#include <gtest/gtest.h>

#include <vector>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/prototypelight.h"
#include "tests/world/objectfixture.h"
#include "units/evehicle.h"
#include "units/vehiclerolegtf.h"
#include "units/vehicleroletfmb.h"
#include "units/vehicleroletransporter.h"
#include "units/vehicleroletrl.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

class ObjectScenario : public ObjectEngineFixture {
 protected:
  // Every prototype the catalogue lists.
  std::vector<BLWString> AllPrototypes() {
    std::vector<BLWString> files;
    for (int category = 0; category < EPrototypeManager::kCategoryCount; ++category)
      for (int f = 0; f < manager()->GetNumFolders(category); ++f) {
        const BLWString folder = manager()->GetFolderName(category, f);
        for (int i = 0; i < manager()->GetNumPrototypes(category, folder); ++i)
          files.push_back(manager()->GetFileNameAt(category, folder, i));
      }
    return files;
  }

  // One fixed step: every object of the scene, then every fire run (each
  // fire runs every fifth step over a quarter second).
  void Step(int step) {
    std::vector<EGenericObject*> objects;
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) objects.push_back(n->value);
    for (EGenericObject* object : objects)
      if (object->UpdateStep()) gScene->RemoveActor(object);
    if (step % 5 != 0) return;
    std::vector<EFireObject*> fires;
    for (auto* n = gScene->mFireObjects.First(); n != nullptr; n = gScene->mFireObjects.Next(n))
      fires.push_back(n->value);
    for (EFireObject* fire : fires) fire->Think(0.25f);
  }
};

TEST_F(ObjectScenario, AnObjectOfEveryBundledPrototypeRunsTwoHundredSteps) {
  FakeGame::Mode() = 0;
  const std::vector<BLWString> files = AllPrototypes();
  ASSERT_GE(files.size(), 20u);
  std::vector<EGenericObject*> objects;
  for (size_t i = 0; i < files.size(); ++i) {
    Prototype* prototype = Get(files[i].c_str());
    ASSERT_NE(prototype, nullptr) << files[i].ToNarrow().Text();
    EGenericObject* object = gScene->CreateObject(prototype, -1);
    ASSERT_NE(object, nullptr) << files[i].ToNarrow().Text();
    // Twelve to a row, 1,250 apart, all within the grid.
    object->SetPosition(VisVector_cl(float(i % 12) * 1250.0f - 6875.0f, float(i / 12) * 1250.0f - 6875.0f, 0.0f));
    objects.push_back(object);
  }
  for (EGenericObject* object : objects) {
    // Every object shows a model, the empty one at worst, and is filed in the grid.
    ASSERT_NE(object->mEntity, nullptr) << object->mPrototype->GetNarrowFileName().Text();
    EXPECT_EQ(object->mEntity->GetUserData(), object);
    if (object->mCollision && !object->mPrototype->mIsParticle) {
      EXPECT_GE(object->mGridCells[0], 0) << object->mPrototype->GetNarrowFileName().Text();
    }
  }
  // A delivery car brings its driver along; a hose-connector truck files its connectors as scene
  // objects of their own, a loaded transporter the model it carries.
  int extra = 0;
  for (EGenericObject* object : objects) {
    if (object->mType != ACTOR_VEHICLE) continue;
    auto* vehicle = static_cast<EVehicle*>(object);
    if (vehicle->GetVehicleType() == 27) ++extra;
    if (vehicle->GetVehicleType() == VehicleRoleGTF::kType) {
      auto* role = static_cast<VehicleRoleGTF*>(vehicle->GetRole());
      extra += role->GetNumFreeConnectors() + role->GetNumUsedConnectors();
    }
    if (vehicle->GetVehicleType() == VehicleRoleTRL::kType || vehicle->GetVehicleType() == VehicleRoleTFMB::kType)
      extra += static_cast<VehicleRoleTransporter*>(vehicle->GetRole())->GetModel() != nullptr;
  }
  for (int step = 0; step < 200; ++step) Step(step);
  EXPECT_EQ(gScene->mObjects.GetCount(), int(files.size()) + extra);
  for (EGenericObject* object : objects) EXPECT_EQ(object->mBurnStatus, OBS_NORMAL);
  EXPECT_TRUE(FakeMission::Get().counters.empty());
}

TEST_F(ObjectScenario, EveryLightTextureOfTheBundledPrototypesIsBundled) {
  BLFileSystem* files = BLFileSystem::GetExisting();
  ASSERT_NE(files, nullptr);
  int lights = 0;
  for (const BLWString& file : AllPrototypes()) {
    Prototype* prototype = Get(file.c_str());
    ASSERT_NE(prototype, nullptr);
    for (int i = 0; i < prototype->mLights.GetCount(); ++i) {
      const PrototypeLight* light = prototype->mLights[i];
      ++lights;
      std::vector<BLString> textures = {BLString("mod:/Textures/lightmaps/") + light->mLightMap,
                                        BLString("mod:/Textures/coronas/") + light->mCoronaTexture};
      for (const LightPolygon* polygon : light->mLitPolygons)
        textures.push_back(BLString("mod:/Textures/lightmaps/") + polygon->mTexture);
      for (const BLString& texture : textures)
        EXPECT_TRUE(files->Exists(texture.ToWide())) << texture.Text() << " of " << file.ToNarrow().Text();
    }
  }
  EXPECT_GT(lights, 0);
}

TEST_F(ObjectScenario, ACrateSetBurningChangesItsModelLookLightsAndTheMissionCounter) {
  FakeGame::Mode() = 0;
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p", VisVector_cl(200, 300, 0));
  ASSERT_NE(crate, nullptr);
  ASSERT_EQ(crate->mFireChildren.GetCount(), 1);
  EFireObject* fire = crate->mFireChildren[0];
  ASSERT_EQ(crate->mLights.GetCount(), 1);
  // A plain object shows a child model once it is switched on.
  EXPECT_EQ(crate->FindChildModel(301), nullptr);
  crate->SetChildEnabledById(301, true);
  ASSERT_NE(crate->FindChildModel(301), nullptr);
  EXPECT_NE(crate->FindChildModel(301)->mEntity, nullptr);
  const VisModelInterface_cl* whole = crate->mEntity->GetModel();
  const int normalVariant = crate->mLightingVariant;

  // Heat through the water channel: a positive amount is heat.
  crate->ReceiveEnergy(ENERGYTYPE_WATER, 20000.0f, nullptr);
  int step = 0;
  for (; step < 200 && !crate->mBurning; ++step) Step(step);
  ASSERT_TRUE(crate->mBurning);
  EXPECT_TRUE(fire->IsFireBurning());
  EXPECT_EQ(FakeMission::Get().counters["Burning Objects"], 1);

  // Most of the wood burnt: half the fuel gone gives the half-burnt model;
  // the lid's record stays but shows nothing, the lamp still burns.
  fire->mEnergy = 0.52f;
  for (int end = step + 200; step < end && crate->mBurnStatus == OBS_NORMAL; ++step) Step(step);
  ASSERT_EQ(crate->mBurnStatus, OBS_HALFBURNED);
  EXPECT_NE(crate->mEntity->GetModel(), whole);
  EXPECT_STREQ(crate->mEntity->GetModel()->GetModelFileName(), "mod:Models/Objects/Misc/crate_hbrnd.v3o");
  EXPECT_EQ(crate->FindChildModel(301)->mEntity, nullptr);
  EXPECT_EQ(crate->mLights.GetCount(), 1);
  EXPECT_EQ(crate->mLightingVariant, normalVariant);  // its own half-burnt model: not the burnt look
  // The first drop of the fuel darkened the children, and the next one only
  // after a further tenth.
  EXPECT_FLOAT_EQ(crate->mLastFuelSum, 0.52f);

  // Burnt out: the full-burnt model, no lamp (its mask holds normal and half),
  // the mission told, the counter back to 0.
  fire->mEnergy = 0.004f;
  for (int end = step + 200; step < end && crate->mBurnStatus != OBS_FULLBURNED; ++step) Step(step);
  ASSERT_EQ(crate->mBurnStatus, OBS_FULLBURNED);
  EXPECT_STREQ(crate->mEntity->GetModel()->GetModelFileName(), "mod:Models/Objects/Misc/crate_fbrnd.v3o");
  EXPECT_EQ(crate->mLights.GetCount(), 0);
  EXPECT_FLOAT_EQ(crate->mLastFuelSum, 0.004f);
  ASSERT_EQ(FakeMission::Get().fullburned.size(), 1u);
  EXPECT_EQ(FakeMission::Get().fullburned[0], crate);
  for (int end = step + 40; step < end; ++step) Step(step);
  EXPECT_FALSE(crate->mBurning);
  EXPECT_EQ(FakeMission::Get().counters["Burning Objects"], 0);
  // The key keeps its burn texture and ambient bits.
  EXPECT_EQ(crate->mLookKey, uint32_t(crate->mLightingState));
}

TEST_F(ObjectScenario, TheExplosionWaitsForTheMissionsConsent) {
  FakeGame::Mode() = 0;
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p", VisVector_cl(-400, 0, 0));
  EGenericObject* near = Create(u"mod:Prototypes/Objects/Misc/crate.z4p", VisVector_cl(-380, 0, 0));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(near, nullptr);
  box->Select();
  gScene->Select(box);
  FakeMission::Get().allowExplosion = false;
  EXPECT_FALSE(box->Explode());
  EXPECT_EQ(box->mBurnStatus, OBS_NORMAL);
  EXPECT_EQ(box->mLights.GetCount(), 1);
  EXPECT_NE(box->mSelectionBits, 0u);
  EXPECT_TRUE(FakeMission::Get().exploded.empty());

  FakeMission::Get().allowExplosion = true;
  EXPECT_TRUE(box->Explode());
  EXPECT_EQ(box->mBurnStatus, OBS_FULLBURNED);
  EXPECT_EQ(box->mLights.GetCount(), 0);
  for (auto* n = box->mLightStates.First(); n != nullptr; n = box->mLightStates.Next(n)) EXPECT_FALSE(n->value);
  EXPECT_EQ(gScene->GetSelection().GetCount(), 0);
  ASSERT_EQ(FakeMission::Get().exploded.size(), 1u);
  // The box's wood does not explode: its fire loses its fuel.
  EXPECT_EQ(box->mFireChildren[0]->mEnergy, 0.0f);
  // Without a full-burnt model the box keeps its model and takes the burnt look.
  EXPECT_STREQ(box->mEntity->GetModel()->GetModelFileName(), "mod:Models/Objects/Misc/box.v3o");
  EXPECT_EQ(box->mLightingVariant, 7);
}

TEST_F(ObjectScenario, ABurningCrateReadFromItsSaveBlockKeepsItsFire) {
  FakeGame::Mode() = 0;
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p", VisVector_cl(200, 300, 0));
  ASSERT_NE(crate, nullptr);
  EFireObject* fire = crate->mFireChildren[0];
  crate->ReceiveEnergy(ENERGYTYPE_WATER, 20000.0f, nullptr);
  int step = 0;
  for (; step < 200 && !crate->mBurning; ++step) Step(step);
  fire->mEnergy = 0.52f;
  for (int end = step + 200; step < end && crate->mBurnStatus == OBS_NORMAL; ++step) Step(step);
  ASSERT_EQ(crate->mBurnStatus, OBS_HALFBURNED);
  ASSERT_TRUE(fire->IsFireBurning());
  const float fuel = fire->mEnergy;

  MemoryArchive stream;
  stream.SetVersion(280);
  ASSERT_TRUE(crate->SerializeTo(stream));
  // The save game's reader makes every actor first: the fire object stands
  // alone, and a new object with the crate's id reads the block.
  const int id = crate->mID;
  fire->mOwner = nullptr;
  crate->mFireChildren.Clear();
  gScene->RemoveActor(crate);
  auto* read = static_cast<EGenericObject*>(gScene->CreateActor(ACTOR_OBJECT, id, false));
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(read->SerializeFrom(stream));
  ASSERT_EQ(gScene->AddActor(read, false, true), read);
  ASSERT_EQ(read->mFireChildren.GetCount(), 1);
  EXPECT_EQ(read->mFireChildren[0], fire);
  EXPECT_EQ(gScene->GetFireObject(fire->mID), fire);
  EXPECT_EQ(fire->mOwner, read);
  EXPECT_TRUE(fire->IsFireBurning());
  EXPECT_EQ(fire->mEnergy, fuel);
  EXPECT_STREQ(read->mEntity->GetModel()->GetModelFileName(), "mod:Models/Objects/Misc/crate_hbrnd.v3o");
  for (int end = step + 10; step < end; ++step) Step(step);
  EXPECT_TRUE(read->mBurning);
  EXPECT_EQ(read->mFireChildren[0], fire);
}

TEST_F(ObjectScenario, AFireChildRemovedFromTheSceneLeavesItsObject) {
  EGenericObject* crate = Create(u"mod:Prototypes/Objects/Misc/crate.z4p");
  ASSERT_NE(crate, nullptr);
  ASSERT_EQ(crate->mFireChildren.GetCount(), 1);
  gScene->RemoveActor(crate->mFireChildren[0]);
  EXPECT_EQ(crate->mFireChildren.GetCount(), 0);
  EXPECT_FALSE(crate->IsBurning());
  // The next transform update makes the prototype's fire child again.
  crate->UpdateChildTransforms();
  ASSERT_EQ(crate->mFireChildren.GetCount(), 1);
  EXPECT_EQ(crate->mFireChildren[0]->mOwner, crate);
  // A clear of the scene in id order meets the fire first or last alike.
  gScene->Clear();
}

}  // namespace
