// The vehicle's body: door entities and doors opened by action type (the
// missing type logged), the doors' named animation, wheels rolling by the
// distance driven, the ground placement on flat ground and on a slope, the
// rocking after a stop (not for boats), a boat's speed in the current, and
// the target points of the door kinds, the engine, the back and the loading
// point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "engine/math/visboundingbox.h"
#include "tests/units/vehiclefixture.h"
#include "units/vehiclepreviewable.h"
#include "engine/model/visanimation.h"
#include "world/escene.h"
#include "world/eprototypedoor.h"
#include "world/prototypechild.h"
#include "world/prototypevehicle.h"
#include "world/worldrouterworld.h"

namespace {

class VehicleBody : public VehicleFixture {};

// Rotations by degrees about the wheel's axle (y) and the steering axis (z).
VisMatrix3x3_cl AboutY(float degrees) {
  const float a = degrees * 3.14159265358979f / 180.0f;
  return VisMatrix3x3_cl(std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a));
}
VisMatrix3x3_cl AboutZ(float degrees) {
  const float a = degrees * 3.14159265358979f / 180.0f;
  return VisMatrix3x3_cl(std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1);
}

TEST_F(VehicleBody, DoorsOpenByTheirActionTypeAndAMissingTypeIsLogged) {
  RunMission();
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  ASSERT_EQ(car->mDoors.GetCount(), 1);
  ASSERT_EQ(car->mWheels.GetCount(), 4);
  EXPECT_TRUE(car->PlayAnimOpenDoor(1, 0.5f, nullptr));  // the car's door serves equipment
  EXPECT_TRUE(car->IsAnyDoorOpen());
  EXPECT_FALSE(car->PlayAnimOpenDoor(3, 0.5f, nullptr));
  EXPECT_TRUE(console.Mentions("?no door found for animation with door-type 3"));
  EXPECT_FALSE(car->PlayAnimCloseDoorNamed(BLWString(u"boot"), 0.5f, nullptr));
  EXPECT_TRUE(console.Mentions("?no door found for animation with name boot"));
  EXPECT_TRUE(car->PlayAnimCloseDoorNamed(BLWString(u"door_l"), 0.0f, nullptr));
}

// The rescuers' cut: the named sequence of the door models on every door
// entity; a name the model lacks starts nothing.
TEST_F(VehicleBody, TheDoorsAnimationPlaysOnEveryDoorEntity) {
  RunMission();
  auto* prototype = static_cast<PrototypeVehicle*>(Get(kCar));
  ASSERT_NE(prototype, nullptr);
  PrototypeChild* entry = prototype->FindChild(110);
  Prototype* sliding = Get(u"mod:Prototypes/OpenHouses/Shop/shop_door3.z4p");
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(sliding, nullptr);
  Prototype* own = entry->mPrototype;
  entry->mPrototype = sliding;  // a door model with "open", "close" and "closed"
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  entry->mPrototype = own;
  ASSERT_EQ(car->mDoors.GetCount(), 1);
  VisBaseEntity_cl* door = car->mDoors.First()->value.mEntity;
  ASSERT_NE(door, nullptr);
  auto playing = [door] {
    for (int kind : {1, 2})
      if (VisAnimation_cl* component = door->GetAnimComponent(kind); component != nullptr && component->IsPlaying())
        return true;
    return false;
  };
  car->PlayDoorsAnimation(BLString("nothing"));
  EXPECT_FALSE(playing());
  car->PlayDoorsAnimation(BLString("open"));
  EXPECT_TRUE(playing());
  // A wreck has no door entities left to animate.
  car->Destroy();
  EXPECT_EQ(car->mDoors.GetCount(), 0);
  car->PlayDoorsAnimation(BLString("open"));
}

// Boats go with the map's current or against it, driving forward or back;
// cars keep their speed.
TEST_F(VehicleBody, ABoatsSpeedFollowsTheWaterCurrent) {
  gScene->mCurrentAlongFactor = 1.5f;
  gScene->mCurrentAgainstFactor = 0.5f;
  EVehicle* boat = Vehicle();
  boat->SetVehicleRole(12);
  EVehicle* car = Vehicle(kCar, VisVector_cl(500, 0, 0));
  const float top = boat->GetRole()->GetMaxSpeed();
  struct Case {
    float heading;
    bool backward;
    float factor;
  };
  for (const Case& c : {Case{0.0f, false, 1.5f}, {180.0f, false, 0.5f}, {90.0f, false, 1.0f}, {180.0f, true, 1.5f}}) {
    SCOPED_TRACE(c.heading);
    const VisMatrix3x3_cl turn = VisMath_cl::MatrixFromAxisAngle(VisVector_cl(0, 0, 1), c.heading);
    boat->SetTransform(boat->mPosition, turn);
    boat->mSteeringBackward = c.backward;
    EXPECT_NEAR(boat->GetSpeed(), top * c.factor, 1e-3f * top);
    car->SetTransform(car->mPosition, turn);
    EXPECT_FLOAT_EQ(car->GetSpeed(), car->GetRole()->GetMaxSpeed());
  }
}

TEST_F(VehicleBody, WheelsRollByTheDistanceDriven) {
  RunMission();
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  car->UpdateChildEntities(VisVector_cl(10.0f, 0.0f, 0.0f));  // 10 units ahead
  const float plus = std::atan2(car->mRollPlusSide(0, 2), car->mRollPlusSide(0, 0)) * 180.0f / 3.14159265f;
  const float minus = std::atan2(car->mRollMinusSide(0, 2), car->mRollMinusSide(0, 0)) * 180.0f / 3.14159265f;
  EXPECT_NEAR(plus, 19.0f, 1e-3f);
  EXPECT_NEAR(minus, -19.0f, 1e-3f);
  car->UpdateChildEntities(VisVector_cl(-10.0f, 0.0f, 0.0f));  // and back
  EXPECT_NEAR(car->mRollPlusSide(0, 0), 1.0f, 1e-5f);
}

// Between two steps the body entity is on its way to the vehicle's pose: the
// doors and wheels of a frame sit on the body as drawn, not ahead of it.
TEST_F(VehicleBody, AFramesDoorsAndWheelsSitOnTheBodyAsDrawn) {
  RunMission();
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  ASSERT_NE(car->mEntity, nullptr);
  ASSERT_GT(car->mWheels.GetCount(), 0);
  ASSERT_GT(car->mDoors.GetCount(), 0);
  // Each part's place on the body, with the body drawn at the vehicle's pose.
  struct Local {
    VisBaseEntity_cl* entity;
    VisVector_cl offset;
    VisMatrix3x3_cl rotation;
  };
  std::vector<Local> parts;
  car->mEntity->SetPosition(car->mPosition);
  car->mEntity->SetRotationMatrix(car->mRotation);
  car->UpdateChildEntities(VisVector_cl(0.0f, 0.0f, 0.0f));
  const VisMatrix3x3_cl back = car->mRotation.GetTransposed();
  for (auto* map : {&car->mDoors, &car->mWheels})
    for (auto* n = map->First(); n != nullptr; n = map->Next(n)) {
      ASSERT_NE(n->value.mEntity, nullptr);
      parts.push_back({n->value.mEntity, back * (n->value.mEntity->GetPosition() - car->mPosition),
                       back * n->value.mEntity->GetRotationMatrix()});
    }
  // Half a step behind the vehicle and turned: the parts go with the body.
  const VisVector_cl drawn = car->mPosition - VisVector_cl(12.5f, 3.0f, 0.0f);
  const VisMatrix3x3_cl turned = car->mRotation * VisMath_cl::EulerToMatrix(10.0f, 0.0f, 0.0f);
  car->mEntity->SetPosition(drawn);
  car->mEntity->SetRotationMatrix(turned);
  car->UpdateChildEntities(VisVector_cl(0.0f, 0.0f, 0.0f));
  for (const Local& part : parts) {
    const VisVector_cl expected = drawn + turned * part.offset;
    const VisVector_cl at = part.entity->GetPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-2f);
    EXPECT_NEAR(at.y, expected.y, 1e-2f);
    EXPECT_NEAR(at.z, expected.z, 1e-2f);
    const VisMatrix3x3_cl rotation = turned * part.rotation;
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(part.entity->GetRotationMatrix().m[i], rotation.m[i], 1e-4f);
  }
}

// The wheels' and doors' rotations are the body's times their mount, the
// steering (front wheels) and their side's roll, and their places the body's
// with its rotation of their offsets: the plain products of these matrices,
// within float rounding, on a tilted body, rolled back and forth, steering or
// not, with a wheel mounted turned.
TEST_F(VehicleBody, TheWheelsAndDoorsAreThePlainProductsOfBodyMountSteeringAndRoll) {
  RunMission();
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  ASSERT_NE(car->mEntity, nullptr);
  ASSERT_EQ(car->mWheels.GetCount(), 4);
  ASSERT_EQ(car->mDoors.GetCount(), 1);
  // One wheel mounted turned a quarter about its axle.
  ChildModel& turnedWheel = car->mWheels.First()->value;
  turnedWheel.mRotation = VisMath_cl::EulerToMatrix(0.0f, 0.0f, 90.0f);
  struct Case {
    const char* name;
    float turnRate;
    float moved;  // along the body's forward axis
  };
  const Case cases[] = {{"ahead", 0.0f, 10.0f},        {"ahead, turning", 3.0f, 7.5f}, {"back, turning", -2.0f, -12.0f},
                        {"standing, turning", 4.0f, 0.0f}, {"far ahead", 0.5f, 400.0f},   {"far back, sharply", 9.0f, -350.0f}};
  VisMatrix3x3_cl plus, minus;  // the rolls as plain products
  bool backward = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VisMatrix3x3_cl body = VisMath_cl::EulerToMatrix(25.0f, 7.0f, -4.0f);
    const VisVector_cl at(120.0f, 80.0f, 15.0f);
    car->mEntity->SetPosition(at);
    car->mEntity->SetRotationMatrix(body);
    car->mRotation = VisMatrix3x3_cl();
    car->mTurnRate = c.turnRate;
    car->UpdateChildEntities(VisVector_cl(c.moved, 0.0f, 0.0f));
    const float distance = std::fabs(c.moved);
    if (distance > 0.0f) {
      backward = c.moved < 0.0f;
      plus = plus * AboutY(backward ? -1.9f * distance : 1.9f * distance);
      minus = minus * AboutY(backward ? 1.9f * distance : -1.9f * distance);
    }
    for (int i = 0; i < 9; ++i) {
      EXPECT_NEAR(car->mRollPlusSide.m[i], plus.m[i], 1e-5f);
      EXPECT_NEAR(car->mRollMinusSide.m[i], minus.m[i], 1e-5f);
    }
    const float steering = std::clamp(8.0f * c.turnRate, -45.0f, 45.0f) * (backward ? -1.0f : 1.0f);
    auto expectPart = [&](const ChildModel& record, const VisMatrix3x3_cl& expected) {
      const VisVector_cl place = at + body * record.mOffset;
      const VisVector_cl got = record.mEntity->GetPosition();
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], place[k], 1e-3f);
      for (int i = 0; i < 9; ++i) EXPECT_NEAR(record.mEntity->GetRotationMatrix().m[i], expected.m[i], 1e-5f);
    };
    for (auto* n = car->mWheels.First(); n != nullptr; n = car->mWheels.Next(n)) {
      const ChildModel& wheel = n->value;
      ASSERT_NE(wheel.mEntity, nullptr);
      const bool steers = wheel.mOffset.x > 0.0f && std::fabs(c.turnRate) > 1.0f;
      const VisMatrix3x3_cl& roll = wheel.mOffset.y < 0.0f ? minus : plus;
      expectPart(wheel, steers ? body * wheel.mRotation * AboutZ(steering) * roll : body * wheel.mRotation * roll);
    }
    for (auto* n = car->mDoors.First(); n != nullptr; n = car->mDoors.Next(n))
      expectPart(n->value, body * n->value.mRotation);
  }
}

// A wheel mounted unturned takes the body's rotation (steered for a front
// wheel) times its side's roll, equal element for element to the plain
// product: with the rolls as driven (the minus side's the plus side's
// mirror) and with rolls a save left unmirrored.
TEST_F(VehicleBody, UnturnedWheelsEqualThePlainProductsWithMirroredOrUnmirroredRolls) {
  RunMission();
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  ASSERT_NE(car->mEntity, nullptr);
  ASSERT_EQ(car->mWheels.GetCount(), 4);
  struct Case {
    const char* name;
    float turnRate;
    float moved;     // along the body's forward axis
    bool unmirror;   // the minus side's roll set apart from the plus side's first
  };
  const Case cases[] = {{"driven ahead", 0.0f, 10.0f, false},
                        {"driven, turning", 3.0f, 7.5f, false},
                        {"driven back, turning", -2.0f, -12.0f, false},
                        {"unmirrored, standing", 0.0f, 0.0f, true},
                        {"unmirrored, turning", 4.0f, 0.0f, true},
                        {"unmirrored, then driven", 3.0f, 20.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.unmirror) {
      car->mRollPlusSide = AboutY(40.0f);
      car->mRollMinusSide = AboutY(-17.0f);
    }
    const VisMatrix3x3_cl body = VisMath_cl::EulerToMatrix(25.0f, 7.0f, -4.0f);
    car->mEntity->SetPosition(VisVector_cl(120.0f, 80.0f, 15.0f));
    car->mEntity->SetRotationMatrix(body);
    car->mTurnRate = c.turnRate;
    car->UpdateChildEntities(VisVector_cl(c.moved, 0.0f, 0.0f));
    const bool steering = std::fabs(c.turnRate) > 1.0f;
    for (auto* n = car->mWheels.First(); n != nullptr; n = car->mWheels.Next(n)) {
      const ChildModel& wheel = n->value;
      ASSERT_NE(wheel.mEntity, nullptr);
      ASSERT_TRUE(wheel.mRotation.IsIdentityBits());
      const VisMatrix3x3_cl& roll = wheel.mOffset.y < 0.0f ? car->mRollMinusSide : car->mRollPlusSide;
      const VisMatrix3x3_cl expected =
          wheel.mOffset.x > 0.0f && steering ? body * AboutZ(car->mSteering) * roll : body * roll;
      for (int i = 0; i < 9; ++i) EXPECT_EQ(wheel.mEntity->GetRotationMatrix().m[i], expected.m[i]) << i;
    }
  }
}

// The frame pass keeps what it reads of the door and wheel records beside
// them: a record changed between two passes (its offset, its mount, switched
// off) is placed as it now reads, and a burn state a wheel's mask lacks drops
// the wheel while the door stays.
TEST_F(VehicleBody, TheFramePassPlacesTheDoorAndWheelRecordsAsTheyNowRead) {
  RunMission();
  struct Case {
    const char* name;
    void (*change)(EVehicle* car);
    bool wheelsShown;
  };
  const Case cases[] = {
      {"a wheel moved to the other side",
       [](EVehicle* car) {
         ChildModel& wheel = car->mWheels.First()->value;
         wheel.mOffset = VisVector_cl(-wheel.mOffset.x, -wheel.mOffset.y, wheel.mOffset.z + 3.0f);
       },
       true},
      {"a door turned on its mount", [](EVehicle* car) { car->mDoors.First()->value.mRotation = AboutZ(30.0f); }, true},
      {"a wheel turned on its mount", [](EVehicle* car) { car->mWheels.First()->value.mRotation = AboutZ(-20.0f); },
       true},
      {"every wheel switched off",
       [](EVehicle* car) {
         for (auto* n = car->mWheels.First(); n != nullptr; n = car->mWheels.Next(n)) n->value.mEnabled = false;
       },
       false},
      {"a burn state no wheel shows in",
       [](EVehicle* car) {
         int32_t masks = 0;
         for (auto* n = car->mWheels.First(); n != nullptr; n = car->mWheels.Next(n)) masks |= n->value.mBurnMask;
         car->mWheels.ClearChanged();  // the state alone, no record changed
         car->mBurnStatus = ~masks;
       },
       false},
  };
  float x = 100.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EVehicle* car = Vehicle(kCar, VisVector_cl(x += 500.0f, 100, 0));
    ASSERT_NE(car->mEntity, nullptr);
    ASSERT_EQ(car->mWheels.GetCount(), 4);
    ASSERT_EQ(car->mDoors.GetCount(), 1);
    car->mTurnRate = 0.0f;
    car->UpdateChildEntities(VisVector_cl(6.0f, 0.0f, 0.0f));
    c.change(car);
    const VisMatrix3x3_cl body = VisMath_cl::EulerToMatrix(25.0f, 7.0f, -4.0f);
    const VisVector_cl at(x, 80.0f, 15.0f);
    car->mEntity->SetPosition(at);
    car->mEntity->SetRotationMatrix(body);
    car->UpdateChildEntities(VisVector_cl(0.0f, 0.0f, 0.0f));
    auto expectPart = [&](const ChildModel& record, const VisMatrix3x3_cl& expected) {
      ASSERT_NE(record.mEntity, nullptr);
      const VisVector_cl place = at + body * record.mOffset;
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(record.mEntity->GetPosition()[k], place[k], 1e-3f);
      for (int i = 0; i < 9; ++i) EXPECT_NEAR(record.mEntity->GetRotationMatrix().m[i], expected.m[i], 1e-5f);
    };
    for (const auto* n = std::as_const(car->mDoors).First(); n != nullptr; n = std::as_const(car->mDoors).Next(n))
      expectPart(n->value, body * n->value.mRotation);
    for (const auto* n = std::as_const(car->mWheels).First(); n != nullptr; n = std::as_const(car->mWheels).Next(n)) {
      if (!c.wheelsShown) {
        EXPECT_EQ(n->value.mEntity, nullptr);
        continue;
      }
      const VisMatrix3x3_cl& roll = n->value.mOffset.y < 0.0f ? car->mRollMinusSide : car->mRollPlusSide;
      expectPart(n->value, body * n->value.mRotation * roll);
    }
  }
}

// The front wheels steer by eight times the turn rate (at most 45 degrees),
// against the turn when driving backwards, and only while the vehicle turns
// by more than a degree a step; the rear wheels never steer.
TEST_F(VehicleBody, FrontWheelsSteerByTheTurnRate) {
  RunMission();
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  ASSERT_EQ(car->mWheels.GetCount(), 4);
  auto heading = [](const VisBaseEntity_cl* entity) {
    const VisMatrix3x3_cl& m = entity->GetRotationMatrix();
    return std::atan2(m(1, 0), m(0, 0)) * 180.0f / 3.14159265f;
  };
  struct Case {
    const char* name;
    float turnRate;
    float moved;  // along the body's forward axis
    float front;
  };
  const Case cases[] = {
      {"turning left ahead", 3.0f, 10.0f, 24.0f},   {"turning right ahead", -2.0f, 10.0f, -16.0f},
      {"backwards", 3.0f, -10.0f, -24.0f},          {"standing after backwards", 3.0f, 0.0f, -24.0f},
      {"sharply, limited", 10.0f, 10.0f, 45.0f},    {"a degree a step is no turn", 1.0f, 10.0f, 0.0f},
      {"straight", 0.0f, 10.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    car->mTurnRate = c.turnRate;
    car->UpdateChildEntities(VisVector_cl(c.moved, 0.0f, 0.0f));
    for (auto* n = car->mWheels.First(); n != nullptr; n = car->mWheels.Next(n)) {
      ASSERT_NE(n->value.mEntity, nullptr);
      EXPECT_NEAR(heading(n->value.mEntity), n->value.mOffset.x > 0.0f ? c.front : 0.0f, 1e-3f);
    }
  }
}

// The turn rate is the heading's change over the last step, across the
// half turn too.
TEST_F(VehicleBody, TheTurnRateIsTheHeadingsChangeInAStep) {
  RunMission();
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  struct Case {
    float from, to, rate;
  };
  const Case cases[] = {{0.0f, 5.0f, 5.0f}, {10.0f, 7.0f, -3.0f}, {178.0f, -178.0f, 4.0f}, {-179.0f, 179.0f, -2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    car->mRotation = VisMath_cl::EulerToMatrix(c.from, 0.0f, 0.0f);
    car->Update();
    car->mRotation = VisMath_cl::EulerToMatrix(c.to, 0.0f, 0.0f);
    car->Update();
    EXPECT_NEAR(car->mTurnRate, c.rate, 1e-3f);
  }
}

// The picking sees the door and wheel entities beside the body, not while
// the vehicle is hidden.
TEST_F(VehicleBody, ThePartEntitiesAreTheVisibleDoorsAndWheels) {
  RunMission();
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  growarray<VisBaseEntity_cl*> parts;
  car->CollectPartEntities(parts);
  EXPECT_EQ(parts.GetCount(), car->mDoors.GetCount() + car->mWheels.GetCount());
  for (auto* n = car->mWheels.First(); n != nullptr; n = car->mWheels.Next(n)) {
    bool found = false;
    for (int i = 0; i < parts.GetCount(); ++i) found = found || parts[i] == n->value.mEntity;
    EXPECT_TRUE(found);
  }
  car->Hide();
  parts.Clear();
  car->CollectPartEntities(parts);
  EXPECT_EQ(parts.GetCount(), 0);
}

// The browser's preview marks the vehicle moving, places and turns it out of
// the scene grid, and hides it with all its parts.
TEST_F(VehicleBody, ThePreviewPlacesAndHidesTheVehicleWithItsParts) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  VehiclePreviewable preview(car);
  EXPECT_TRUE(car->mMoving);
  preview.SetPosition(VisVector_cl(300, 200, 0));
  EXPECT_EQ(car->mPosition.x, 300.0f);
  EXPECT_FALSE(car->mPlacementDirty);
  preview.SetRotation(VisMath_cl::EulerToMatrix(90.0f, 0.0f, 0.0f));
  EXPECT_NEAR(car->mRotation(1, 0), 1.0f, 1e-5f);
  preview.SetVisibleBitmask(0);
  ASSERT_NE(car->mEntity, nullptr);
  EXPECT_EQ(car->mEntity->GetVisibleBitmask(), 0u);
  for (auto* map : {&car->mDoors, &car->mWheels})
    for (auto* n = map->First(); n != nullptr; n = map->Next(n)) {
      ASSERT_NE(n->value.mEntity, nullptr);
      EXPECT_EQ(n->value.mEntity->GetVisibleBitmask(), 0u);
    }
  VisBoundingBox_cl box;
  preview.GetBoundingBox(box);
  EXPECT_EQ(box.m_vMax.x, car->mBox.m_vMax.x);
}

TEST_F(VehicleBody, AStopRocksForFourSecondsButNotABoat) {
  RunMission();
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  car->OnStop();
  EXPECT_TRUE(car->mRocking);
  for (int step = 0; step < 60; ++step) car->Update();  // 3 s
  EXPECT_TRUE(car->mRocking);
  car->OnStop();  // a new stop starts the four seconds again
  EXPECT_EQ(car->mRockTime, 0.0f);
  for (int step = 0; step < 81; ++step) car->Update();
  EXPECT_FALSE(car->mRocking);
  car->OnStop();
  car->OnMoveStart();  // moving again ends the rocking at once
  EXPECT_FALSE(car->mRocking);
  EVehicle* boat = Vehicle(kCar, VisVector_cl(600, 100, 0));
  boat->SetVehicleRole(12);
  boat->OnStop();
  EXPECT_FALSE(boat->mRocking);
}

TEST_F(VehicleBody, OnFlatGroundTheCarStandsLevelAtTheFloor) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  VisVector_cl position(100, 100, 40);
  VisMatrix3x3_cl rotation;
  car->CustomPlacement(position, rotation);
  EXPECT_NEAR(position.z, GetFloorHeight(VisVector_cl(100, 100, 140)), 1e-3f);
  EXPECT_NEAR(rotation(2, 2), 1.0f, 1e-5f);
}

TEST_F(VehicleBody, TheRouterWorldSaysAVehiclesPlacementStepMayTurnIt) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(100, 100, 0));
  WorldRouterWorld world;
  EXPECT_TRUE(world.CustomPlacementTurns(car));
  EXPECT_FALSE(world.CustomPlacementTurns(nullptr));
}

TEST_F(VehicleBody, OnASlopeTheCarTiltsByItsThreeSamplesAndStandsAtTheirMeanHeight) {
  // 0.1 up per unit in x and 0.05 in y over the whole height map.
  gScene->InitTerrain();
  constexpr int kSlopeTexels = 513;
  std::vector<uint16_t> texels(size_t(kSlopeTexels) * kSlopeTexels);
  for (int v = 0; v < kSlopeTexels; ++v)
    for (int u = 0; u < kSlopeTexels; ++u) {
      const float height = 0.1f * (64.0f * float(u) - 16384.0f) + 0.05f * (16384.0f - 64.0f * float(v));  // v runs against y
      // The far corners leave the texels' range and are clipped there, away from the car.
      texels[size_t(v) * kSlopeTexels + size_t(u)] = uint16_t(std::clamp((height + 782.0f) * 16.0f + 20000.0f, 0.0f, 65535.0f));
    }
  ASSERT_TRUE(gScene->SetHeightMap(kSlopeTexels, kSlopeTexels, texels.data()));
  gScene->UpdateTerrainVertices(0, 0, 512, 512);
  EVehicle* car = Vehicle(kCar, VisVector_cl(500, 300, 0));
  struct Case {
    float heading;  // degrees about z
    float rise;     // of the forward axis per unit
  };
  for (const Case& c : {Case{0.0f, 0.1f}, {90.0f, 0.05f}, {180.0f, -0.1f}, {270.0f, -0.05f}}) {
    SCOPED_TRACE(c.heading);
    VisVector_cl position(500, 300, 900);
    VisMatrix3x3_cl rotation = VisMath_cl::MatrixFromAxisAngle(VisVector_cl(0, 0, 1), c.heading);
    car->CustomPlacement(position, rotation);
    EXPECT_NEAR(position.z, 0.1f * 500.0f + 0.05f * 300.0f, 0.5f);
    const VisVector_cl forward = rotation.GetColumn(0);
    const VisVector_cl up = rotation.GetColumn(2);
    EXPECT_NEAR(forward.z, c.rise / std::sqrt(1.0f + c.rise * c.rise), 2e-3f);
    EXPECT_NEAR(forward.GetLength(), 1.0f, 1e-4f);
    EXPECT_NEAR(up.GetLength(), 1.0f, 1e-4f);
    EXPECT_NEAR(forward.Dot(up), 0.0f, 1e-4f);
    // Up is the ground's normal (-0.1, -0.05, 1) normalised.
    const float n = std::sqrt(1.0f + 0.01f + 0.0025f);
    EXPECT_NEAR(up.x, -0.1f / n, 2e-3f);
    EXPECT_NEAR(up.y, -0.05f / n, 2e-3f);
  }
}

TEST_F(VehicleBody, TargetPointsByKind) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(1000, 1000, 0));
  EPerson* person = Person(kCivilian, VisVector_cl(700, 1000, 0));
  VisVector_cl direction;
  // The equipment door is the car's door; without a rear door the generic answer.
  const VisVector_cl door = car->GetTargetPoint(nullptr, TARGET_EQUIPMENTDOOR, &direction);
  EXPECT_EQ(direction, VisVector_cl(0, 1, 0));
  EXPECT_LT(door.x, 1000.0f);  // the door sits on the car's minus-x side
  EXPECT_EQ(car->GetTargetPoint(person, TARGET_REARDOOR, nullptr).x,
            car->EGenericObject::GetTargetPoint(person, TARGET_REARDOOR, nullptr).x);
  // No passenger door either: the generic answer.
  EXPECT_EQ(car->GetTargetPoint(person, TARGET_PASSENGERDOOR, nullptr).x,
            car->EGenericObject::GetTargetPoint(person, TARGET_PASSENGERDOOR, nullptr).x);
  const VisVector_cl engine = car->GetTargetPoint(person, TARGET_ENGINE, &direction);
  EXPECT_GT(engine.x, 1000.0f);  // ahead along the forward axis
  const VisVector_cl back = car->GetTargetPoint(person, TARGET_UNLOAD, &direction);
  EXPECT_LT(back.x, 1000.0f);
  EXPECT_NEAR(direction.x, -1.0f, 1e-5f);
  const VisVector_cl loading = car->GetTargetPoint(person, TARGET_LOADUP, nullptr);
  EXPECT_EQ(loading, car->GetPosition());
}

// The door's point lies beside the door wherever the vehicle stands: its
// shift across the door comes from the door model's own box.
TEST_F(VehicleBody, WithoutAnEquipmentDoorThePassengerDoorServes) {
  auto* prototype = static_cast<PrototypeVehicle*>(Get(kCar));
  ASSERT_NE(prototype, nullptr);
  ASSERT_EQ(prototype->mDoors.GetCount(), 1);
  auto* door = static_cast<EPrototypeDoor*>(prototype->mDoors[0]);
  const int own = door->mActionType;
  door->mActionType = 2;  // the car's only door now lets persons in
  EVehicle* car = Vehicle(kCar, VisVector_cl(1000, 1000, 0));
  VisVector_cl direction;
  const VisVector_cl passenger = car->GetTargetPoint(nullptr, TARGET_PASSENGERDOOR, nullptr);
  const VisVector_cl equipment = car->GetTargetPoint(nullptr, TARGET_EQUIPMENTDOOR, &direction);
  door->mActionType = own;
  EXPECT_EQ(equipment, passenger);
  EXPECT_EQ(direction, VisVector_cl(0, 1, 0));
  EXPECT_NE(passenger, car->EGenericObject::GetTargetPoint(nullptr, TARGET_PASSENGERDOOR, nullptr));
}

// Extinguishing the engine: ahead of the front at both radii when the
// initiator stands ahead, else beside the front on the initiator's side.
TEST_F(VehicleBody, TheEngineIsExtinguishedFromAheadOrFromTheInitiatorsSide) {
  EVehicle* car = Vehicle(kCar, VisVector_cl(1000, 1000, 0));
  const VisBoundingBox_cl box = car->LocalBox();
  const VisVector_cl front = car->mPosition + VisVector_cl(0.6f * box.m_vMax.x, 0, 0);
  struct Case {
    VisVector_cl at;
    int side;  // 0 along the direction to the initiator, else the lateral sign
  };
  for (const Case& c : {Case{front + VisVector_cl(800, 300, 0), 0}, {front + VisVector_cl(-600, 500, 0), 1},
                        {front + VisVector_cl(-600, -500, 0), -1}}) {
    SCOPED_TRACE(c.side);
    EPerson* person = Person(kCivilian, c.at);
    const float reach = person->GetBoundingRadiusXY() + car->GetBoundingRadiusXY();
    const VisVector_cl point = car->GetTargetPoint(person, TARGET_ENGINE_EXTINGUISH, nullptr);
    VisVector_cl offset = point - front;
    offset.z = 0.0f;
    EXPECT_NEAR(offset.GetLength(), reach, 0.01f * reach);  // d also leans to the initiator's height
    if (c.side == 0) {
      VisVector_cl d = c.at - front;
      d.z = 0.0f;
      EXPECT_NEAR(offset.Dot(d) / (offset.GetLength() * d.GetLength()), 1.0f, 1e-3f);
    } else {
      EXPECT_NEAR(offset.x, 0.0f, 1e-2f);
      EXPECT_GT(offset.y * float(c.side), 0.0f);
    }
    gScene->RemoveActor(person);
  }
  // Without an initiator: the generic answer.
  EXPECT_EQ(car->GetTargetPoint(nullptr, TARGET_ENGINE_EXTINGUISH, nullptr),
            car->EGenericObject::GetTargetPoint(nullptr, TARGET_ENGINE_EXTINGUISH, nullptr));
}

TEST_F(VehicleBody, TheDoorPointKeepsItsPlaceBesideTheVehicleWhereverItStands) {
  EVehicle* here = Vehicle(kCar, VisVector_cl(1000, 1000, 0));
  EVehicle* there = Vehicle(kCar, VisVector_cl(-6000, -3000, 0));
  ASSERT_NE(here->mDoors.First(), nullptr);
  ASSERT_NE(here->mDoors.First()->value.mEntity, nullptr);
  here->UpdateChildTransforms();
  there->UpdateChildTransforms();
  const VisVector_cl a = here->GetTargetPoint(nullptr, TARGET_EQUIPMENTDOOR, nullptr) - here->GetPosition();
  const VisVector_cl b = there->GetTargetPoint(nullptr, TARGET_EQUIPMENTDOOR, nullptr) - there->GetPosition();
  EXPECT_NEAR(a.x, b.x, 0.01f);
  EXPECT_NEAR(a.y, b.y, 0.01f);
  EXPECT_LT(std::sqrt(a.x * a.x + a.y * a.y), here->GetBoundingRadiusXY() + 100.0f);
}

}  // namespace
