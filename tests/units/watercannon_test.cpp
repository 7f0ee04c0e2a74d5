// The roof water cannons of types 8, 10 and 11: their constants and jets,
// the turn of 5 degrees a step with the jet starting once aimed, the arc
// rising over an obstacle, the automatic search and its refusals, the save
// block with its version gate and cuts, and the delta.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actions/eactionextinguish.h"
#include "actions/eactionlist.h"
#include "engine/scene/visbaseentity.h"
#include "router/eroutefinder.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehiclerolecannon.h"
#include "world/epath.h"
#include "world/ewaterjet.h"
#include "world/scenelink.h"

namespace {

// Builds vehicles with a cannon part and steps their controller by hand, without a running game
// loop. SetTarget stores the target and puts the arc back to 25 degrees; Update then turns the
// part towards AimPoint and starts the water jet once the cannon is aimed. AdaptArc takes the
// object the stream has hit and lifts the arc or switches the jet's hit test. With no target set,
// Update can give an idle vehicle an extinguish action of its own. The last tests carry this state
// from one controller to another through a save archive and through network updates.
class WaterCannon : public SuperstructureFixture {
 protected:
  // The part sits at (100, 0, 200) from the vehicle, the offset the save test expects back in
  // mCannonOffset.
  EVehicle* Engine(int type = 8, const VisVector_cl& at = VisVector_cl(0, 0, 0)) {
    EVehicle* vehicle = Make(Design(type, {{u"cannon", kCrateModel, VisVector_cl(100, 0, 200)}}), at);
    EXPECT_EQ(vehicle->GetVehicleType(), type);
    return vehicle;
  }
  // The cast is unchecked, so the vehicle must have a type that installs the cannon controller;
  // the tests use 8, 10 and 11.
  static VehicleRoleCannon& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleCannon*>(vehicle->GetRole()); }
  static float Heading(const VisMatrix3x3_cl& m) { return VisMath_cl::MatrixToEuler(m).x; }

  // A burning crate whose aim point lies at the heading and distance from the
  // cannon part, seen in the ground plane.
  EGenericObject* Target(VehicleRoleCannon& cannon, float heading, float distance) {
    EGenericObject* crate = Crate(VisVector_cl(0, 0, 0));
    // Physics is switched off so that the crate stays exactly where the loop below puts it, up at
    // the cannon's height.
    crate->DisablePhysicsSimulation(true);
    crate->DisablePhysics(true);
    crate->SetPlacement(PLACEMENT_NONE);
    const VisVector_cl from = cannon.GetPart()->mPosition;
    float h = heading;
    // The aim point need not be the crate's origin, so placing the origin at the heading is not
    // enough. Each pass measures the heading of the aim point and adds the error to h: with 100
    // wanted and 98 measured, h grows by 2. The check after the loop demands 0.01 degrees. The
    // heading must lie between -180 and 180, the range atan2 returns.
    for (int i = 0; i < 10; ++i) {
      const float a = h * 0.017453292f;
      crate->SetPosition(from + VisVector_cl(std::cos(a), std::sin(a), 0) * distance);
      if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateObject(crate);
      const VisVector_cl aim = cannon.AimPoint(crate);
      h += heading - std::atan2(aim.y - from.y, aim.x - from.x) * 57.29578f;
    }
    const VisVector_cl aim = cannon.AimPoint(crate);
    EXPECT_NEAR(std::atan2(aim.y - from.y, aim.x - from.x) * 57.29578f, heading, 0.01f);
    return crate;
  }
};

TEST_F(WaterCannon, EachTypeTakesItsConstantsAndJetWidths) {
  const struct {
    int type;
    float range, power, start, end;
  } cases[] = {{8, 1250, 25, 0, 200}, {10, 3500, 30, 0, 200}, {11, 1250, 25, 40, 250}};
  // The end width is compared with mWidthGrowth as it stands: type 11 starts at 40 and holds 250
  // there, not the difference of 210.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EVehicle* vehicle = Engine(c.type);
    VehicleRoleCannon& cannon = Role(vehicle);
    EXPECT_EQ(cannon.mRange, c.range);
    EXPECT_EQ(cannon.mPower, c.power);
    ASSERT_NE(cannon.GetWaterJet(), nullptr);
    EXPECT_EQ(cannon.GetWaterJet()->mBaseWidth, c.start);
    EXPECT_EQ(cannon.GetWaterJet()->mWidthGrowth, c.end);
    ASSERT_NE(cannon.GetPart(), nullptr);
    EXPECT_EQ(cannon.GetPart()->mEntity->GetUserData(), vehicle);
    EXPECT_EQ(cannon.mAuxObjects.GetCount(), 1);
    EXPECT_EQ(cannon.mElevation, 25.0f);
    EXPECT_TRUE(cannon.mAutoTarget);
    // The switch is thrown on the vehicle and must reach its controller.
    vehicle->EnableAutoTarget(false);
    EXPECT_FALSE(cannon.mAutoTarget);
    gScene->RemoveActor(vehicle);
  }
}

TEST_F(WaterCannon, TheCannonTurnsFiveDegreesAStepAndTheJetStartsOnceAimed) {
  EVehicle* vehicle = Engine();
  VehicleRoleCannon& cannon = Role(vehicle);
  cannon.mAutoTarget = false;
  // Brings the part up to date before Target measures from its position.
  cannon.UpdateCannon();
  // Already at the stream's pitch.
  cannon.GetPart()->SetRotation(VisMath_cl::EulerToMatrix(0.0f, -25.0f, 0.0f));
  EGenericObject* crate = Target(cannon, 100.0f, 800.0f);
  cannon.SetTarget(crate, crate->mID);
  EXPECT_FALSE(cannon.mAimed);
  int started = 0;
  // 100 degrees at 5 a step take 20 steps, and the jet starts in the next one, step 21. The bound
  // of 30 ends the loop if the jet never starts; started then stays 0 and the check below fails.
  for (int step = 1; step <= 30 && started == 0; ++step) {
    cannon.Update();
    if (step <= 20) {
      EXPECT_NEAR(Heading(cannon.GetPart()->mRotation), 5.0f * step, 0.01f) << step;
    }
    if (cannon.GetWaterJet()->mActive) started = step;
  }
  EXPECT_EQ(started, 21);
  EXPECT_TRUE(cannon.mAimed);
  EXPECT_NEAR(Heading(cannon.GetPart()->mRotation), 100.0f, 0.01f);
  // The jet starts at the nozzle and ends at the aim point.
  Expect(cannon.GetWaterJet()->mStart, cannon.mNozzle);
  Expect(cannon.GetWaterJet()->mTarget, cannon.AimPoint(crate));
  EXPECT_EQ(cannon.GetWaterJet()->mLaunchAngle, 25.0f);
  // The target gone: the jet stops in the same step.
  gScene->RemoveActor(crate);
  cannon.Update();
  EXPECT_FALSE(cannon.GetWaterJet()->mActive);
  EXPECT_EQ(cannon.GetTarget(), nullptr);
  gScene->RemoveActor(vehicle);
}

TEST_F(WaterCannon, AStreamThatHitsSomethingElseLiftsTheArcTo60AndThenPasses) {
  EVehicle* vehicle = Engine();
  VehicleRoleCannon& cannon = Role(vehicle);
  EGenericObject* crate = Crate(VisVector_cl(800, 0, 0));
  EGenericObject* wall = Crate(VisVector_cl(400, 0, 0), false);
  cannon.SetTarget(crate, crate->mID);
  EWaterJet& jet = *cannon.GetWaterJet();
  // The arc starts at 25, so step 0 gives 26 and step 34 gives 60. The hit test stays on even in
  // the step that reaches 60; only a further hit at the top switches it off.
  for (int step = 0; step < 35; ++step) {
    cannon.AdaptArc(wall);
    EXPECT_EQ(cannon.mElevation, std::min(26.0f + step, 60.0f));
    EXPECT_TRUE(jet.mHitTest);
  }
  // Hit again at the top: the stream now passes through.
  cannon.AdaptArc(wall);
  EXPECT_EQ(cannon.mElevation, 60.0f);
  EXPECT_FALSE(jet.mHitTest);
  cannon.AdaptArc(crate);
  EXPECT_FALSE(jet.mHitTest);  // at the top the arc stays where it is
  EXPECT_EQ(cannon.mElevation, 60.0f);
  // A new target starts again at 25.
  cannon.SetTarget(wall, wall->mID);
  EXPECT_EQ(cannon.mElevation, 25.0f);
  // With the arc down at 25 the hit test is on again, even though this call names no hit object.
  cannon.AdaptArc(nullptr);
  EXPECT_TRUE(jet.mHitTest);
  gScene->RemoveActor(vehicle);
}

TEST_F(WaterCannon, AnIdleServiceableVehiclePicksTheNearestBurningTargetByItself) {
  // Each row after the first breaks one condition of the idle vehicle. Exactly a tenth of the
  // energy already refuses, so the vehicle needs more than that to search.
  const struct {
    const char* name;
    void (*prepare)(EVehicle&);
    bool picks;
  } cases[] = {
      {"idle", [](EVehicle&) {}, true},
      {"a tenth of its energy", [](EVehicle& v) { v.mEnergy = 0.1f * v.mMaxEnergy; }, false},
      {"smoking", [](EVehicle& v) { v.mSmoking = true; }, false},
      {"busy", [](EVehicle& v) { v.PushActionWait(ACTION_APPEND, 5.0f); }, false},
      {"auto-target off", [](EVehicle& v) { v.EnableAutoTarget(false); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EVehicle* vehicle = Engine();
    VehicleRoleCannon& cannon = Role(vehicle);
    cannon.UpdateCannon();
    const VisVector_cl from = cannon.GetPart()->mPosition;
    // The cold crate is the nearest at 300 but does not burn, and the one at 1400 lies beyond the
    // range of 1250 of type 8. That leaves 600 and 900, of which the nearer must be picked.
    EGenericObject* far = Crate(from + VisVector_cl(900, 0, 0));
    EGenericObject* near = Crate(from + VisVector_cl(0, 600, 0));
    EGenericObject* cold = Crate(from + VisVector_cl(300, 0, 0), false);
    EGenericObject* outside = Crate(from + VisVector_cl(0, -1400, 0));
    c.prepare(*vehicle);
    cannon.Update();
    EXPECT_EQ(vehicle->IsCurrentAction(EActionExtinguish::kClassName), c.picks);
    if (c.picks) {
      auto* action = static_cast<EActionExtinguish*>(vehicle->mActions.GetHead());
      EXPECT_EQ(action->mTargetId, near->mID);
      // The action carries the cannon's power, 25 for type 8.
      EXPECT_EQ(action->mEnergy, 25.0f);
      // Their user data ignored, the nearer one is skipped.
      vehicle->ClearActions();
      near->mUserData = 7;
      cannon.mIgnoredUserData = 7;
      cannon.Update();
      ASSERT_TRUE(vehicle->IsCurrentAction(EActionExtinguish::kClassName));
      EXPECT_EQ(static_cast<EActionExtinguish*>(vehicle->mActions.GetHead())->mTargetId, far->mID);
    }
    vehicle->ClearActions();
    // A burning crate left behind would be a candidate for the vehicle of the next row.
    for (EGenericObject* o : {far, near, cold, outside}) gScene->RemoveActor(o);
    gScene->RemoveActor(vehicle);
  }
}

TEST_F(WaterCannon, DrivingAlongAPathWithoutATargetTurnsTheCannonBackAhead) {
  EVehicle* vehicle = Engine();
  VehicleRoleCannon& cannon = Role(vehicle);
  cannon.GetPart()->SetRotation(Rz(70.0f));
  cannon.UpdateCannon();
  EXPECT_NEAR(Heading(cannon.GetPart()->mRotation), 70.0f, 0.01f);  // standing: it stays
  // The path lives on the stack and is only lent to the vehicle, so the pointer is taken back
  // before the path goes out of scope.
  EPath path;
  vehicle->mObjectPath = &path;
  // One call brings back the whole 70 degrees; the 5 degree steps do not apply here.
  cannon.UpdateCannon();
  vehicle->mObjectPath = nullptr;
  Expect(cannon.GetPart()->mRotation, vehicle->mRotation);
  gScene->RemoveActor(vehicle);
}

TEST_F(WaterCannon, WithoutACannonChildTheControllerAimsAtOnceFromTheLastNozzle) {
  // With no part to turn, a single Update both aims and starts the jet, where the turning cannon
  // above needed 21. The nozzle set by hand stays as it is and becomes the jet's start.
  EVehicle* vehicle = Make(Design(8, {}));
  VehicleRoleCannon& cannon = Role(vehicle);
  EXPECT_EQ(cannon.GetPart(), nullptr);
  cannon.mNozzle = VisVector_cl(5, 6, 7);
  EGenericObject* crate = Crate(VisVector_cl(800, 0, 0));
  cannon.SetTarget(crate, crate->mID);
  cannon.Update();
  EXPECT_TRUE(cannon.mAimed);
  EXPECT_TRUE(cannon.GetWaterJet()->mActive);
  Expect(cannon.GetWaterJet()->mStart, VisVector_cl(5, 6, 7));
  gScene->RemoveActor(vehicle);
}

TEST_F(WaterCannon, TheSaveBlockRoundTripsAndReadsThePartsRotationFrom278) {
  // 277 is the last version read without the part's rotation and 278 the first read with it.
  for (int version : {277, 278, 280}) {
    SCOPED_TRACE(version);
    EVehicle* vehicle = Engine();
    VehicleRoleCannon& cannon = Role(vehicle);
    EGenericObject* crate = Crate(VisVector_cl(800, 0, 0));
    // The hit id of 99 and the values below differ from those of a new controller, such as the arc
    // of 25 and the automatic search being on, so a field that is not read back shows up.
    cannon.SetTarget(crate, 99);
    cannon.mElevation = 41.0f;
    cannon.mAimed = true;
    cannon.mAutoTarget = false;
    cannon.mIgnoredUserData = 12;
    cannon.mNozzle = VisVector_cl(1, 2, 3);
    cannon.GetPart()->SetRotation(Rz(33.0f));
    WriteArchive("cannon.sav", false, version, [&](Archive& out) { EXPECT_TRUE(cannon.SerializeTo(out)); });
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "cannon.sav", version));
    EVehicle* other = Engine();
    VehicleRoleCannon& read = Role(other);
    ASSERT_TRUE(read.SerializeFrom(in)) << console.All();
    // The rotation is written for every version, but a reader below 278 leaves it: nine floats of
    // 4 bytes, 36 in all.
    EXPECT_EQ(in.GetBytesLeft(), version < 278 ? 36 : 0);
    EXPECT_EQ(read.GetTarget(), crate);
    EXPECT_EQ(read.mTargetHitId, 99);
    EXPECT_EQ(read.mElevation, 41.0f);
    EXPECT_TRUE(read.mAimed);
    EXPECT_FALSE(read.mAutoTarget);
    EXPECT_EQ(read.mIgnoredUserData, 12);
    Expect(read.mNozzle, VisVector_cl(1, 2, 3));
    Expect(read.mCannonOffset, VisVector_cl(100, 0, 200));
    EXPECT_NEAR(Heading(read.GetPart()->mRotation), version < 278 ? 0.0f : 33.0f, 0.01f);
    // Every cut fails, naming the vehicle.
    const std::string whole = ReadFile("cannon.sav");
    // 37 is one byte more than the rotation, so even the longest cut ends inside the fields before
    // it. Steps of 9 move the cut to another offset within the 4-byte values each time. The
    // unsigned counter cannot wrap, since it is at least 9 whenever 9 is taken off.
    for (size_t cut = whole.size() - 37; cut > 8; cut -= 9) {
      WriteFile("cut.sav", whole.substr(0, cut));
      Archive part;
      ASSERT_TRUE(OpenArchive(part, "cut.sav", 280));
      EXPECT_FALSE(read.SerializeFrom(part)) << cut;
    }
    BLString name;
    name.Format("VehicleRoleCannon of vehicle %d", other->mID);
    EXPECT_TRUE(console.Mentions(name.c_str()));
    for (EGenericObject* o : {static_cast<EGenericObject*>(crate), static_cast<EGenericObject*>(vehicle),
                              static_cast<EGenericObject*>(other)})
      gScene->RemoveActor(o);
  }
}

TEST_F(WaterCannon, TheDeltaSendsTheTargetOnlyInFullUpdatesAndTheElevationByTheDegree) {
  EVehicle* host = Engine();
  EVehicle* client = Engine();
  Twin(host);
  Twin(client);
  VehicleRoleCannon& sender = Role(host);
  VehicleRoleCannon& receiver = Role(client);
  // Writes one update and has the receiver read it at once. No bytes may be left over, so reader
  // and writer must agree on the layout, also when the result is 0.
  auto send = [&](int mode) {
    MemoryArchive stream;
    const int result = sender.WriteNetUpdate(&stream, mode);
    EXPECT_TRUE(receiver.ReadNetUpdate(&stream)) << console.All();
    EXPECT_EQ(stream.GetBytesLeft(), 0);
    return result;
  };
  // Without a stream the call only tells whether there is something to send.
  EXPECT_EQ(sender.WriteNetUpdate(nullptr, 0), 0);
  EGenericObject* crate = Crate(VisVector_cl(800, 0, 0));
  sender.SetTarget(crate, 5);
  EXPECT_EQ(sender.WriteNetUpdate(nullptr, 0), 1);  // never 2
  // Mode 2 leaves the target out, so the change stays pending until the full update of mode 1
  // below.
  EXPECT_EQ(send(2), 0);
  EXPECT_EQ(receiver.GetTarget(), nullptr);
  EXPECT_EQ(send(1), 1);
  EXPECT_EQ(receiver.GetTarget(), crate);
  EXPECT_EQ(receiver.mTargetHitId, 5);
  EXPECT_FALSE(receiver.mAimed);
  // One degree away from 25 is not yet enough to send; 27.5 is 2.5 away and goes out even in mode
  // 2.
  sender.mElevation = 26.0f;
  EXPECT_EQ(sender.WriteNetUpdate(nullptr, 0), 0);
  sender.mElevation = 27.5f;
  EXPECT_EQ(send(2), 1);
  EXPECT_EQ(receiver.mElevation, 25.0f);  // the received value waits in the twin
  // OnFollowObjectPath takes over the waiting elevation in this mode. The mode is shared by all
  // the code under test, so it is set back to 0 right after.
  FakeGame::Mode() = 6;
  receiver.OnFollowObjectPath();
  EXPECT_EQ(receiver.mElevation, 27.5f);
  FakeGame::Mode() = 0;
  // A cleared target is a change as well: the full update must carry it, or the receiver would
  // keep the old crate.
  sender.SetTarget(nullptr, -1);
  EXPECT_EQ(send(1), 1);
  EXPECT_EQ(receiver.GetTarget(), nullptr);
  EXPECT_EQ(receiver.mTargetHitId, -1);
  // A cut update is refused.
  MemoryArchive empty;
  EXPECT_FALSE(receiver.ReadNetUpdate(&empty));
}

}  // namespace
