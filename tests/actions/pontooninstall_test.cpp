// The pontoon bridge laid by the set-up: a half-length of 550 lays five
// pontoons and the point ends bridged, the vehicle's commands back on; a
// vehicle 1.6 of its radii from its place aborts before anything moves; an
// abort in the middle frees the point.
#include <gtest/gtest.h>

#include <vector>

#include "actions/eactioninstall.h"
#include "actions/eactionlist.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehicleroleblf.h"
#include "world/ebridgeinstallpoint.h"
#include "world/eprototypemanager.h"

namespace pontooninstall_test {

class PontoonInstall : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    Put("base/Prototypes/Vehicles/TEC/fgrb_ponton_super.z4p",
        ReadFile(SourcePath("data/base/Prototypes/Objects/Misc/box.z4p")));
    EPrototypeManager::GetInstance()->LoadUnlisted(::Prototype::kVehicles,
                                                   BLWString(VehicleRoleBLF::kPontoonPrototype));
  }
  EBridgeInstallPoint* Crossing(float halfLength) {
    auto* point = new EBridgeInstallPoint();
    point->mArea.SetExtents(VisVector_cl(halfLength, 200, 10));
    point->mArea.SetCentreAndRotation(VisVector_cl(3000, 0, 0), Rz(0.0f));
    point->UpdateEndPoints();
    gScene->AddActor(point, false);
    return point;
  }
  // The truck at the point's vehicle place, or off it by the share of its radius.
  EVehicle* Truck(EBridgeInstallPoint* point, float radii = 0.0f) {
    std::vector<Child> children{{u"Support1", kSmall, VisVector_cl(100, 120, 0)},
                                {u"support2", kSmall, VisVector_cl(100, -120, 0)},
                                {u"Boat", kBox, VisVector_cl(-100, 0, 150)}};
    EVehicle* vehicle = Make(Design(VehicleRoleBLF::kType, children), VisVector_cl(0, 0, 0));
    const VisVector_cl place = point->GetTargetPoint(vehicle, TARGET_INSTALL_FGRB, nullptr);
    vehicle->SetPosition(VisVector_cl(place.x + radii * vehicle->GetBoundingRadiusXY(), place.y, 0));
    return vehicle;
  }
  static VehicleRoleBLF& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleBLF*>(vehicle->GetRole()); }
};

TEST_F(PontoonInstall, AHalfLengthOf550LaysFivePontoonsAndTheBridgeIsInstalled) {
  EBridgeInstallPoint* point = Crossing(550.0f);
  EVehicle* vehicle = Truck(point);
  VehicleRoleBLF& blf = Role(vehicle);
  EActionInstall* install = vehicle->PushActionInstall(ACTION_NEWLIST, point);
  ASSERT_NE(install, nullptr);
  EXPECT_EQ(vehicle->PushActionInstall(ACTION_NEWLIST, point), nullptr) << "not while one runs";
  int laid = 0, result = UPDATE_RUNNING;
  bool takenSeen = false;
  for (int i = 0; i < 40000; ++i) {
    laid = install->mPontoonsLaid;
    if ((result = vehicle->GetActionList()->Update()) != UPDATE_RUNNING) break;
    takenSeen = takenSeen || point->mTaken;
    blf.Update();
  }
  ASSERT_EQ(result, UPDATE_DONE);
  EXPECT_TRUE(takenSeen);
  EXPECT_EQ(laid, 5);
  EXPECT_TRUE(point->mBridgeInstalled);
  EXPECT_FALSE(point->mTaken);
  EXPECT_TRUE(blf.mInstalled);
  EXPECT_EQ(blf.mInstallPoint, nullptr);
  // A second bridge at a bridged point: abort without a word.
  EVehicle* second = Truck(point);
  ASSERT_NE(second->PushActionInstall(ACTION_NEWLIST, point), nullptr);
  EXPECT_EQ(second->GetActionList()->Update(), UPDATE_ABORT);
}

TEST_F(PontoonInstall, AVehicleOffItsPlaceAbortsAndAnAbortMidwayFreesThePoint) {
  EBridgeInstallPoint* point = Crossing(250.0f);
  EVehicle* off = Truck(point, 1.6f);
  ASSERT_NE(off->PushActionInstall(ACTION_NEWLIST, point), nullptr);
  EXPECT_EQ(off->GetActionList()->Update(), UPDATE_ABORT);
  EXPECT_FALSE(point->mTaken);

  EVehicle* vehicle = Truck(point, 0.5f);
  VehicleRoleBLF& blf = Role(vehicle);
  EActionInstall* install = vehicle->PushActionInstall(ACTION_NEWLIST, point);
  ASSERT_NE(install, nullptr);
  for (int i = 0; i < 200 && install->mState < 4; ++i) {
    ASSERT_EQ(vehicle->GetActionList()->Update(), UPDATE_RUNNING);
    blf.Update();
  }
  ASSERT_GE(install->mState, 4);
  EXPECT_TRUE(point->mTaken);
  // The point goes away under it: the abort gives everything back.
  vehicle->GetActionList()->EndAll(true);
  vehicle->GetActionList()->Clear();
  EXPECT_FALSE(point->mTaken);
  EXPECT_EQ(blf.mInstallPoint, nullptr);
}

}  // namespace pontooninstall_test
