// The bundled light-mast truck's lamps: light objects of the special group at
// the head of the raised mast, off while the mast is down and lit with it.
#include <gtest/gtest.h>

#include <string>

#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/prototypelight.h"
#include "tests/units/vehiclefixture.h"
#include "units/vehiclerolerw.h"
#include "world/objectlight.h"

namespace {

constexpr const char16_t* kRw = u"mod:Prototypes/Vehicles/Fire Department/rw.z4p";
constexpr int kSpecial = 4;

class LightMastLamps : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    RunMission();  // the controller makes the mast in a running game
  }
};

TEST_F(LightMastLamps, TheLampsStandAtTheRaisedMastsHead) {
  EVehicle* vehicle = Vehicle(kRw);
  ASSERT_NE(vehicle, nullptr);
  ASSERT_EQ(vehicle->GetVehicleType(), VehicleRoleRW::kType);
  EGenericObject* mast = static_cast<VehicleRoleRW*>(vehicle->GetRole())->GetMast();
  ASSERT_NE(mast, nullptr);
  ASSERT_NE(mast->mEntity, nullptr);
  VisModelInterface_cl* model = mast->mEntity->GetModel();
  ASSERT_NE(model, nullptr);
  for (const char* clip : {"Light_on", "Light_off"})
    EXPECT_TRUE(model->GetSequence(clip, 1) != nullptr || model->GetSequence(clip, 2) != nullptr) << clip;
  VisBoundingBox_cl folded;
  ASSERT_TRUE(model->GetModelBoundingBox(folded));
  int lamps = 0;
  for (int i = 0; i < mast->mPrototype->mLights.GetCount(); ++i) {
    const PrototypeLight& light = *mast->mPrototype->mLights[i];
    if (light.mLightType != kSpecial) continue;
    SCOPED_TRACE(light.mId);
    ++lamps;
    // Above the folded mast (the lamps are lit once it is out), over its head's bar, shining.
    EXPECT_GT(light.mOffset[2], folded.m_vMax.z + 100.0f);
    EXPECT_GE(light.mOffset[1], folded.m_vMin.y);
    EXPECT_LE(light.mOffset[1], folded.m_vMax.y);
    EXPECT_TRUE(light.mCorona);
    EXPECT_GE(light.mCoronaSize, 100.0f);
  }
  EXPECT_GE(lamps, 2);
  gScene->RemoveActor(vehicle);
}

TEST_F(LightMastLamps, TheLampsLightWithTheMastAndGoOutWithIt) {
  EVehicle* vehicle = Vehicle(kRw);
  ASSERT_NE(vehicle, nullptr);
  auto& role = *static_cast<VehicleRoleRW*>(vehicle->GetRole());
  EGenericObject* mast = role.GetMast();
  ASSERT_NE(mast, nullptr);
  auto lit = [mast] {
    int on = 0, special = 0;
    for (int i = 0; i < mast->mLights.GetCount(); ++i) {
      if (mast->mLights[i].mType != kSpecial) continue;
      ++special;
      on += mast->mLights[i].Group(kSpecial) ? 1 : 0;
    }
    return std::make_pair(on, special);
  };
  ASSERT_GE(lit().second, 2);
  EXPECT_EQ(lit().first, 0);
  role.PlayMastAnimation(0);
  role.SetLightOn(true);
  EXPECT_EQ(lit().first, lit().second);
  role.PlayMastAnimation(1);
  role.SetLightOn(false);
  EXPECT_EQ(lit().first, 0);
  gScene->RemoveActor(vehicle);
}

}  // namespace
