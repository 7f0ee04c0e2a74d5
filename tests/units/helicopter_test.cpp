// The helicopters: the ground test, the hover wobble, the dust under the
// rotor, the rescue rope with its stretcher, the rotor sound, destruction
// with a person on the stretcher, and the save and network blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actions/eaction.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/scene/visbaseentity.h"
#include "tests/units/superstructurefixture.h"
#include "units/eperson.h"
#include "units/mpstarthelidusteffectevent.h"
#include "units/vehicleroleheli.h"
#include "world/childmodel.h"
#include "world/scenegrid.h"

namespace {

// An action that only carries a class name, so that the controller sees the
// rescue actions run.
class NamedAction : public EAction {
 public:
  // Keeps the pointer and makes no copy, so the name must outlive the action; the callers pass
  // string literals.
  explicit NamedAction(const char* name) : mName(name) {}
  unsigned char GetClassId() const override { return 3; }
  const char* GetClassName() const override { return mName; }
  // Stays running, so that the role finds the name as the current action in step after step.
  int Update() override { return kRunning; }

 private:
  const char* mName;
};

// The helicopters hang at height 500 unless a place is given, because wobble, rotor sound and rope
// are tried in the air. The design carries a dust child, which the dust test switches on through a
// child record of its own.
class Helicopter : public SuperstructureFixture {
 protected:
  EVehicle* Heli(int type = VehicleRoleHeli::kRescue, const VisVector_cl& at = VisVector_cl(0, 0, 500)) {
    EVehicle* vehicle = Make(Design(type, {{u"dust", kSmall, VisVector_cl(0, 0, 0)}}), at);
    EXPECT_NE(dynamic_cast<VehicleRoleHeli*>(vehicle->GetRole()), nullptr);
    vehicle->SetPosition(at);
    return vehicle;
  }
  static VehicleRoleHeli& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleHeli*>(vehicle->GetRole()); }
  // Asks from 1 above the point, so that a point lying exactly on the floor still finds that floor
  // beneath it.
  static float Floor(const VisVector_cl& p) { return GetFloorHeight(VisVector_cl(p.x, p.y, p.z + 1.0f)); }
  // The first bits of a stream in a new one.
  static std::unique_ptr<MemoryArchive> Cut(MemoryArchive& whole, int bits) {
    // GetSize counts bits. The length is rounded up to whole bytes with one to spare, so the
    // buffer is not empty even for an empty stream.
    std::vector<uint8_t> bytes(size_t(whole.GetSize() + 7) / 8 + 1);
    whole.GetData(bytes.data());
    auto part = std::make_unique<MemoryArchive>();
    part->SetVersion(EScene::kSaveStreamVersion);
    part->SetData(bytes.data(), bits);
    return part;
  }
  // Clears the list first, so that the named action becomes the current one and does not queue
  // behind an earlier one. With nullptr the list stays empty and no action drives the role.
  static void Running(EVehicle* vehicle, const char* action) {
    vehicle->GetActionList()->Clear();
    if (action != nullptr) vehicle->GetActionList()->Append(new NamedAction(action));
  }
};

TEST_F(Helicopter, TheGroundTestAllowsFifteenAboveTheFloor) {
  EVehicle* vehicle = Heli();
  VehicleRoleHeli& heli = Role(vehicle);
  const float floor = Floor(VisVector_cl(0, 0, 0));
  VisBoundingBox_cl box;
  const float bottom = vehicle->mEntity != nullptr && Vision::Physics.GetEntityBoundingBox(vehicle->mEntity, box)
                           ? box.m_vMin.z
                           : 0.0f;
  struct Case {
    float above;
    bool onGround;
  };
  for (const Case& c : {Case{0.0f, true}, Case{15.0f, true}, Case{15.1f, false}, Case{300.0f, false}}) {
    // Height is measured from the lower side of the bounding box, not from the origin. Subtracting
    // the box's minimum puts that side exactly c.above over the floor, so 15.0 tests the limit
    // itself and 15.1 the first value past it.
    vehicle->mPosition.z = floor - bottom + c.above;
    EXPECT_EQ(heli.IsOnGround(), c.onGround) << c.above;
  }
  // The last case left the helicopter 300 above the floor.
  EXPECT_TRUE(heli.IsFlying());
  gScene->RemoveActor(vehicle);
}

// Pitch and roll each walk by a fixed step and change direction after passing their bound, so they
// overshoot it by less than one step. The walk is stored in the role and applied to the entity
// only; the vehicle's own rotation must stay free of it, or the tilt would add up step after step.
TEST_F(Helicopter, TheHoverWobbleWalksBetweenItsBoundsAndTurnsOnlyTheEntity) {
  EVehicle* vehicle = Heli();
  VehicleRoleHeli& heli = Role(vehicle);
  ASSERT_FALSE(heli.IsOnGround());
  vehicle->SetRotation(Rz(30.0f));
  float highest = 0.0f, lowest = 0.0f, highestRoll = 0.0f;
  int firstTurn = -1;
  // 200 steps are enough for both ends: about 43 up to the upper bound, then some 86 down to the
  // lower one.
  for (int step = 0; step < 200; ++step) {
    const float before = heli.mWobblePitchStep;
    heli.UpdateWobble();
    // Records the first step whose call changes the sign of the walk, counted from 0.
    if (firstTurn < 0 && heli.mWobblePitchStep != before) firstTurn = step;
    highest = std::max(highest, heli.mWobblePitch);
    lowest = std::min(lowest, heli.mWobblePitch);
    highestRoll = std::max(highestRoll, heli.mWobbleRoll);
  }
  // 0.07 a step: the 43rd step passes 3 and turns the walk.
  EXPECT_EQ(firstTurn, 42);
  EXPECT_GT(highest, 3.0f);
  EXPECT_LT(highest, 3.07f);
  EXPECT_LT(lowest, -3.0f);
  EXPECT_GT(lowest, -3.07f);
  EXPECT_GT(highestRoll, 1.6f);
  EXPECT_LT(highestRoll, 1.7f);
  // The wobble may not leak into the rotation that the game steers by; the entity below carries
  // both, with the wobble as the left factor.
  Expect(vehicle->mRotation, Rz(30.0f));
  if (vehicle->mEntity != nullptr)
    Expect(vehicle->mEntity->GetRotationMatrix(),
           VisMath_cl::EulerToMatrix(0.0f, heli.mWobblePitch, heli.mWobbleRoll) * Rz(30.0f));
  gScene->RemoveActor(vehicle);
}

TEST_F(Helicopter, TheDustJumpsAtMostSeventyFiveAStepTowardThePointAhead) {
  EVehicle* vehicle = Heli();
  VehicleRoleHeli& heli = Role(vehicle);
  // A map gives the vehicle its child records; here the dust emitter's.
  const int32_t id = vehicle->mPrototype->mChildren[0]->mId;
  // The record is keyed by the id of the prototype's child and starts enabled; without it there is
  // no emitter to move and IsEffectChildOn would have nothing to find.
  vehicle->mChildren.Insert(id, ChildModel(id, true));
  ChildModel* dust = ObjectChild::First(*vehicle);
  ASSERT_NE(dust, nullptr);
  ASSERT_TRUE(vehicle->IsEffectChildOn());
  // Starts 200 ahead, so the distances after the steps are 275, 350, 425 and 500.
  heli.mDustPosition = vehicle->mPosition + VisVector_cl(200, 0, 0);
  // The target 500 ahead lies 300 away: reached after four steps.
  for (int step = 1; step <= 4; ++step) {
    heli.UpdateDustTarget();
    Expect(heli.mDustTarget, vehicle->mPosition + VisVector_cl(500, 0, 0));
    // The minimum keeps the dust from running past its target when less than a full jump remains.
    const float expected = std::min(200.0f + 75.0f * float(step), 500.0f);
    Expect(heli.mDustPosition, vehicle->mPosition + VisVector_cl(expected, 0, 0), 0.01f);
  }
  // The emitter child stands at the horizontal distance to the target, 100
  // above the floor.
  EXPECT_NEAR(dust->mOffset.x, 500.0f, 0.01f);
  // The offset is relative to the helicopter, so the floor height has its z taken off: with the
  // floor at 0 and the helicopter at 500 this is 0 - 500 + 100 = -400.
  EXPECT_NEAR(dust->mOffset.z, Floor(heli.mDustPosition) - vehicle->mPosition.z + 100.0f, 0.5f);
  // Switched off, the dust stays with the helicopter.
  dust->mEnabled = false;
  // Switched off, both points return in a single call; the limit of 75 does not hold for this
  // jump.
  heli.UpdateDustTarget();
  Expect(heli.mDustPosition, vehicle->mPosition);
  Expect(heli.mDustTarget, vehicle->mPosition);
  gScene->RemoveActor(vehicle);
}

TEST_F(Helicopter, TheRopeWindsTwoHundredASecondUnderTheLetDownAction) {
  // Away from the camera at the origin, so that the strip faces it.
  EVehicle* vehicle = Heli(VehicleRoleHeli::kRescue, VisVector_cl(300, 0, 500));
  VehicleRoleHeli& heli = Role(vehicle);
  ASSERT_TRUE(heli.GetRopeStrip().Exists());
  EXPECT_FALSE(heli.GetRopeStrip().IsShown());
  const VisVector_cl ground(300, 0, 100);
  // Sets the target and shows the rope, but winding is left to Update, and that only while a rope
  // action is the current one.
  heli.ShowRopeTo(ground);
  Running(vehicle, "EActionLetDownOnRope");
  // The rope top hangs 40 above the helicopter: 440 to wind down.
  int steps = 0;
  // The rope counts as arrived within 20 of the target. From a length of 0 that leaves 440 - 20 =
  // 420 to wind, or 42 steps of 10; the limit of 200 only stops a rope that does not move.
  for (; steps < 200 && std::fabs(heli.mRopeEnd.z - ground.z) > 20.0f; ++steps) {
    const float before = heli.mRopeLength;
    vehicle->GetRole()->Update();
    // 200 a second at 0.05 seconds a step gives 10.
    EXPECT_NEAR(heli.mRopeLength - before, 10.0f, 1e-3f);
  }
  EXPECT_LE(std::fabs(heli.mRopeEnd.z - ground.z), 20.0f);
  EXPECT_TRUE(heli.IsRopeAtTarget());
  const float held = heli.mRopeLength;
  vehicle->GetRole()->Update();
  EXPECT_EQ(heli.mRopeLength, held);  // within 20: no more winding
  Expect(heli.mRopeTop, vehicle->mPosition + VisVector_cl(0, 0, 40));
  Expect(heli.mRopeEnd, heli.mRopeTop - VisVector_cl(0, 0, held));
  // The strip spans the rope, 2.5 to each side.
  EXPECT_TRUE(heli.GetRopeStrip().IsShown());
  const RopeVertex* v = heli.GetRopeStrip().Vertices();
  ASSERT_NE(v, nullptr);
  // Vertices 0 and 1 lie on either side of the rope's top, 2 and 3 on either side of its end, so
  // the middle of each pair must fall on the rope itself.
  EXPECT_NEAR((v[0].z + v[1].z) * 0.5f, heli.mRopeTop.z, 0.01f);
  EXPECT_NEAR((v[2].z + v[3].z) * 0.5f, heli.mRopeEnd.z, 0.01f);
  // Half the distance between the two top vertices, taken in all three axes because the strip
  // turns toward the camera.
  const float half = std::sqrt((v[1].x - v[0].x) * (v[1].x - v[0].x) + (v[1].y - v[0].y) * (v[1].y - v[0].y) +
                               (v[1].z - v[0].z) * (v[1].z - v[0].z)) * 0.5f;
  EXPECT_NEAR(half, 2.5f, 0.01f);
  EXPECT_EQ(v[3].u, 1.0f);
  EXPECT_EQ(v[3].v, 1.0f);
  EXPECT_EQ(v[2].a, 255);
  // The stretcher entity can be absent where its model was not loaded; where there is one, it
  // hangs 40 below the rope's end.
  if (heli.GetStretcherEntity() != nullptr)
    Expect(heli.GetStretcherEntity()->GetPosition(), heli.mRopeEnd - VisVector_cl(0, 0, 40));
  // Without a rope action the rope stays as it is.
  Running(vehicle, nullptr);
  // RaiseRope moves only the target, to 30 above the helicopter. With no rope action running, the
  // length must not change in the Update that follows.
  heli.RaiseRope();
  vehicle->GetRole()->Update();
  EXPECT_EQ(heli.mRopeLength, held);
  Expect(heli.mRopeTarget, vehicle->mPosition + VisVector_cl(0, 0, 30));
  heli.HideRope();
  EXPECT_FALSE(heli.mRopeShown);
  EXPECT_FALSE(heli.GetRopeStrip().IsShown());
  gScene->RemoveActor(vehicle);
}

// The target depends on the load: 100 below the helicopter with a person on the stretcher, at the
// helicopter itself without one.
TEST_F(Helicopter, RetractingWithAPersonOnTheStretcherHangsItAHundredBelow) {
  EVehicle* vehicle = Heli();
  VehicleRoleHeli& heli = Role(vehicle);
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  heli.SetStretcherPerson(person);
  EXPECT_TRUE(heli.HasStretcherPerson());
  EXPECT_EQ(heli.GetStretcherPerson(), person);
  heli.RetractRope();
  Expect(heli.mRopeTarget, vehicle->mPosition - VisVector_cl(0, 0, 100));
  heli.SetStretcherPerson(nullptr);
  // The role stores the person's id, not a pointer, and -1 when nobody is set.
  EXPECT_EQ(heli.mStretcherPerson, -1);
  heli.RetractRope();
  Expect(heli.mRopeTarget, vehicle->mPosition);
  gScene->RemoveActor(vehicle);
}

TEST_F(Helicopter, HelicoptersWithoutARopeOnlyKeepTheFlagsAndPoints) {
  for (int type : {VehicleRoleHeli::kPolice, VehicleRoleHeli::kTelevision}) {
    EVehicle* vehicle = Heli(type);
    VehicleRoleHeli& heli = Role(vehicle);
    EXPECT_FALSE(heli.GetRopeStrip().Exists()) << type;
    heli.ShowRopeTo(VisVector_cl(0, 0, 0));
    Running(vehicle, "EActionLetDownOnRope");
    heli.Update();
    // The flag is kept even though there is nothing to draw, so code asking whether the rope is
    // shown gets the same answer for each type.
    EXPECT_TRUE(heli.mRopeShown);
    EXPECT_EQ(heli.GetStretcherEntity(), nullptr);
    EXPECT_FALSE(heli.GetRopeStrip().IsShown());
    Running(vehicle, nullptr);
    gScene->RemoveActor(vehicle);
  }
}

TEST_F(Helicopter, TheRotorLoopIsChosenByTypeAndAttachedWhileAirborne) {
  for (int type : {VehicleRoleHeli::kRescue, 102}) {
    EVehicle* vehicle = Heli(type);
    VehicleRoleHeli& heli = Role(vehicle);
    heli.UpdateRotorSound();
    // Type 102 gets the lift rotor loop, the rescue type the common one.
    EXPECT_EQ(std::string(heli.mSoundName.Text()),
              type == 102 ? VehicleRoleHeli::kLiftRotor : VehicleRoleHeli::kRotor);
    EXPECT_TRUE(heli.mSoundAttached);
    gScene->RemoveActor(vehicle);
  }
  // On the ground no rotor starts.
  EVehicle* parked = Heli(VehicleRoleHeli::kRescue, VisVector_cl(0, 0, Floor(VisVector_cl(0, 0, 0))));
  // The origin stands at floor height, but the ground test goes by the box's lower side. Whether
  // this counts as landed depends on the model, so the check is made only when it does.
  if (Role(parked).IsOnGround()) {
    Role(parked).UpdateRotorSound();
    EXPECT_EQ(Role(parked).mSoundName.Length(), 0);
  }
  gScene->RemoveActor(parked);
}

TEST_F(Helicopter, AHostQueuesTheDustEventOnceAndTheClientStartsItsDust) {
  EVehicle* vehicle = Heli();
  FakeGame::Mode() = 3;
  Role(vehicle).StartDust();
  // The count is asserted before the first entry is taken, since the cast below needs an entry to
  // be there.
  ASSERT_EQ(FakeGame::Queued().size(), 1u);
  auto* event = static_cast<MPStartHeliDustEffectEvent*>(FakeGame::Queued()[0].get());
  EXPECT_EQ(event->mVehicleId, vehicle->mID);
  EXPECT_EQ(event->GetType(), 48);
  MemoryArchive stream;
  ASSERT_TRUE(event->Write(stream));
  MPStartHeliDustEffectEvent read;
  ASSERT_TRUE(read.Read(stream));
  EXPECT_EQ(read.mVehicleId, vehicle->mID);
  MemoryArchive empty;
  EXPECT_FALSE(read.Read(empty));
  // Only a client executes it, from its host; no vehicle does nothing.
  FakeGame::Mode() = 6;
  // Sender 2 is not the host and is ignored; the next call, from the host, is carried out.
  read.Execute(2);
  read.Execute(MPEvent::kHost);
  MPStartHeliDustEffectEvent nobody(99999);
  nobody.Execute(MPEvent::kHost);
  // Still the one event from the host's StartDust: a client that starts its dust must not queue
  // the event again.
  EXPECT_EQ(FakeGame::Queued().size(), 1u);
  FakeGame::Mode() = 0;
  gScene->RemoveActor(vehicle);
}

TEST_F(Helicopter, DestroyedWithAPersonOnTheStretcherThePersonDiesBelowIt) {
  EVehicle* vehicle = Heli();
  VehicleRoleHeli& heli = Role(vehicle);
  EPerson* person = Person(kCivilian, VisVector_cl(300, 300, 0));
  vehicle->SetMaxTransports(2, false);
  heli.SetStretcherPerson(person);
  // Brings out the rope, so that destruction has a strip and a stretcher to remove.
  heli.ShowRopeTo(VisVector_cl(0, 0, 0));
  heli.OnDestroyed();
  // OnDestroyed leaves 0 here, where SetStretcherPerson(nullptr) leaves -1.
  EXPECT_EQ(heli.mStretcherPerson, 0);
  EXPECT_LT(person->mLife, 0.0f);  // dying
  // The person was created at (300, 300), so matching x and y prove that destruction moved them
  // under the helicopter.
  EXPECT_NEAR(person->mPosition.x, vehicle->mPosition.x, 0.01f);
  EXPECT_NEAR(person->mPosition.y, vehicle->mPosition.y, 0.01f);
  EXPECT_EQ(vehicle->mPlacement, PLACEMENT_PHYSICS);
  EXPECT_EQ(heli.GetStretcherEntity(), nullptr);
  EXPECT_FALSE(heli.GetRopeStrip().Exists());
  gScene->RemoveActor(vehicle);
}

TEST_F(Helicopter, GroundThatAllowsNoLandingAnswersMinusOneAndNoPersonNoDrop) {
  EVehicle* vehicle = Heli();
  VehicleRoleHeli& heli = Role(vehicle);
  EGenericObject* crate = Crate(VisVector_cl(0, 0, 0), false);
  ASSERT_NE(crate, nullptr);
  // A crate's barricade terrain allows no landing: no collision test is made.
  ASSERT_LE(crate->GetTerrainValue(12), 0.0f);
  // The terrain value asserted above is 0 or less, which ends the query early; -1 is the answer
  // for no valid angle.
  EXPECT_EQ(heli.GetValidLandingAngle(crate, VisVector_cl(0, 0, 0)), -1.0f);
  EXPECT_FALSE(heli.IsValidRopeDropPosition(nullptr, VisVector_cl(0, 0, 0)));
  gScene->RemoveActor(crate);
  gScene->RemoveActor(vehicle);
}

TEST_F(Helicopter, AngleDifferencesFoldIntoHalfATurn) {
  struct Case {
    float a, b, expected;
  };
  // Angles are in radians and the result has no sign. From 0.1 to 6.2 the plain difference is 6.1,
  // more than half a turn, so the short way round is 6.283 - 6.1 = 0.183; likewise -3 and 3 lie
  // only 0.283 apart.
  for (const Case& c : {Case{0.0f, 1.0f, 1.0f}, Case{0.1f, 6.2f, 6.28318531f - 6.1f}, Case{3.0f, 0.0f, 3.0f},
                        Case{-3.0f, 3.0f, 6.28318531f - 6.0f}})
    EXPECT_NEAR(VehicleRoleHeli::AngleDifference(c.a, c.b), c.expected, 1e-5f) << c.a << " " << c.b;
}

TEST_F(Helicopter, TheSaveBlockRoundTripsAndADamagedOneFails) {
  EVehicle* vehicle = Heli();
  VehicleRoleHeli& heli = Role(vehicle);
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  heli.SetStretcherPerson(person);
  heli.ShowRopeTo(VisVector_cl(1, 2, 3));
  heli.mRopeLength = 123.0f;
  // Ten steps move the wobble off its start (the pitch reaches 0.7), so that a value left out of
  // the block would differ after loading.
  for (int i = 0; i < 10; ++i) heli.UpdateWobble();
  heli.mDustPosition = VisVector_cl(7, 8, 9);
  // Computes the rope's end from the length set by hand above; without it the block would hold an
  // end that does not belong to 123.
  heli.UpdateRope();
  MemoryArchive stream;
  stream.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(heli.SerializeTo(stream));
  const int bits = stream.GetSize();
  EVehicle* other = Heli();
  VehicleRoleHeli& read = Role(other);
  ASSERT_TRUE(read.SerializeFrom(stream));
  EXPECT_EQ(read.mStretcherPerson, person->mID);
  EXPECT_EQ(read.mRopeLength, 123.0f);
  EXPECT_TRUE(read.mRopeShown);
  Expect(read.mRopeTarget, VisVector_cl(1, 2, 3));
  Expect(read.mDustPosition, VisVector_cl(7, 8, 9));
  Expect(read.mRopeEnd, heli.mRopeEnd);
  EXPECT_EQ(read.mWobblePitch, heli.mWobblePitch);
  EXPECT_EQ(read.mWobbleRollStep, heli.mWobbleRollStep);
  // The sound handle is valid only for a running sound, so the loaded helicopter starts without
  // one.
  EXPECT_EQ(read.mSoundHandle, 0);
  // Every cut of the block fails with a message and no crash.
  MemoryArchive whole;
  whole.SetVersion(EScene::kSaveStreamVersion);
  ASSERT_TRUE(heli.SerializeTo(whole));
  // A second save must have the same size, or the bound taken from the first would not fit the
  // cuts below.
  ASSERT_EQ(whole.GetSize(), bits);
  // A step of 7 bits does not divide the byte evenly, so the cuts fall on changing bit positions
  // and also split fields.
  for (int cut = 0; cut < bits; cut += 7) EXPECT_FALSE(read.SerializeFrom(*Cut(whole, cut))) << cut;
  gScene->RemoveActor(other);
  gScene->RemoveActor(vehicle);
}

// The twin holds the state last sent. WriteNetUpdate compares the role with it: without a stream
// it only answers how urgent the change is, with one it writes the record and brings the twin up
// to date.
TEST_F(Helicopter, TheNetworkDeltaSendsChangesByTheirSize) {
  EVehicle* vehicle = Heli();
  VehicleRoleHeli& heli = Role(vehicle);
  EVehicle* twinVehicle = Twin(vehicle);
  auto& twin = Role(twinVehicle);
  EXPECT_EQ(heli.WriteNetUpdate(nullptr, 0), 0);
  struct Case {
    float length;
    int answer;
  };
  for (const Case& c : {Case{0.5f, 0}, Case{20.0f, 1}, Case{60.0f, 2}}) {
    // Sets the difference from the twin, not the absolute length: 0.5 is too small to send, 20
    // answers 1 and 60 answers 2. The length goes back after each case so that the next starts
    // without a difference.
    heli.mRopeLength = twin.mRopeLength + c.length;
    EXPECT_EQ(heli.WriteNetUpdate(nullptr, 0), c.answer) << c.length;
    heli.mRopeLength = twin.mRopeLength;
  }
  EPerson* person = Person(kCivilian, VisVector_cl(0, 0, 0));
  heli.mStretcherPerson = person->mID;
  heli.mRopeShown = true;
  heli.mRopeLength = 80.0f;
  EXPECT_EQ(heli.WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive stream;
  EXPECT_EQ(heli.WriteNetUpdate(&stream, 1), 1);
  // The twin now equals the role, which is why the query below answers 0 until something changes
  // again.
  EXPECT_EQ(twin.mRopeLength, 80.0f);
  EXPECT_EQ(twin.mStretcherPerson, person->mID);
  EXPECT_EQ(heli.WriteNetUpdate(nullptr, 0), 0);
  // A client reads the same sequence: its length goes to the previous value
  // while the new one waits in its twin.
  EVehicle* client = Heli();
  VehicleRoleHeli& mirror = Role(client);
  EVehicle* clientTwin = Twin(client);
  // Different lengths in the twin and the role show the shift: on reading, the role goes from 0 to
  // the twin's 10 and the twin takes the new 80, so the client runs one update behind.
  Role(clientTwin).mRopeLength = 10.0f;
  mirror.mRopeLength = 0.0f;
  ASSERT_TRUE(mirror.ReadNetUpdate(&stream));
  EXPECT_TRUE(mirror.mRopeShown);
  EXPECT_EQ(mirror.mRopeLength, 10.0f);
  EXPECT_EQ(Role(clientTwin).mRopeLength, 80.0f);
  EXPECT_EQ(mirror.mStretcherPerson, person->mID);
  // Cut records fail.
  heli.mRopeShown = !heli.mRopeShown;
  // Both the flag and the length change, so the record has more than one field to be cut off in.
  heli.mRopeLength += 30.0f;
  MemoryArchive whole;
  ASSERT_EQ(heli.WriteNetUpdate(&whole, 1), 1);
  // The record is short enough to try a cut at every bit.
  for (int cut = 0; cut < whole.GetSize(); ++cut) EXPECT_FALSE(mirror.ReadNetUpdate(Cut(whole, cut).get())) << cut;
  gScene->RemoveActor(client);
  gScene->RemoveActor(vehicle);
}

}  // namespace
