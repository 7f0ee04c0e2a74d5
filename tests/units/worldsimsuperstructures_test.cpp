// The world driver's superstructure operations on the bundled vehicles: each
// runs once a step until it succeeds, the crane keeps its pose while the
// call stands in its queue, refusals name the reason, and the state line
// shows what the controller holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/units/superstructurefixture.h"
#include "tests/world/worldsimsuperstructures.h"
#include "units/vehicleroledlk.h"

namespace {

// Call() turns a text line into words and hands them to the world driver, with a callback that
// advances the vehicle one step at a time. The tests read its result as the number of steps until
// success, 0 when the steps ran out first, and -1 for a refusal whose reason is left in error.
// They then compare SuperstructureState() with the exact text expected, so a change to that format
// breaks them.
class DriverSuperstructures : public SuperstructureFixture {
 protected:
  int Call(EVehicle* vehicle, const std::string& line, int steps = 500) {
    std::vector<std::string> words;
    std::string word;
    // The added space closes the last word, so no extra push is needed after the loop. Repeated
    // spaces yield no empty words.
    for (char c : line + " ") {
      if (c != ' ') {
        word += c;
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
    // Cleared so that a reason found afterwards belongs to this call and not to an earlier
    // refusal.
    error.clear();
    return worldsim::RunSuperstructureCall(*vehicle, words, steps, [&] { vehicle->UpdateStep(); }, error);
  }
  std::string error;
};

TEST_F(DriverSuperstructures, TheCraneFoldsOutStepByStepAndStowsAgain) {
  EVehicle* vehicle = Vehicle(u"mod:Prototypes/Vehicles/THW/bkf.z4p", VisVector_cl(1000, 2000, 0));
  auto& crane = *static_cast<VehicleRoleBKF*>(vehicle->GetRole());
  vehicle->UpdateStep();
  const float top = crane.GetPart(VehicleRoleBKF::kHook)->mPosition.z;
  // The target height is 10 below the hook's present one, and the rope pays out at most 4 a step,
  // hence three steps.
  EXPECT_EQ(Call(vehicle, "lowerhook " + std::to_string(top - 10.0f)), 3) << "4, 4 and 2";
  EXPECT_FLOAT_EQ(crane.mRope, -10.0f) << "the wait keeps the crane from folding back";
  EXPECT_EQ(worldsim::SuperstructureState(*vehicle),
            "yaw 0.0 pitch 0.0 extension 0.0 rope -10.0 load -1 busy 0 aborted 0 supports 0 ready 0 strands 2");
  // One step is all it gets, so this asks about the present state: with the rope out the crane is
  // not ready. After stowing, the same question gives 1.
  EXPECT_EQ(Call(vehicle, "ready", 1), 0);
  EXPECT_EQ(Call(vehicle, "stow"), 3);
  EXPECT_EQ(Call(vehicle, "ready", 1), 1);
  EXPECT_EQ(Call(vehicle, "supports 1"), 1);
  EXPECT_TRUE(crane.mSupportsOut);
}

TEST_F(DriverSuperstructures, TheLadderTheMastAndTheAircraftTakeTheirOrders) {
  EVehicle* dlk = Vehicle(u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p", VisVector_cl(0, 0, 0));
  EXPECT_EQ(Call(dlk, "install 1"), 1);
  // Ten steps of 2 make the extension of 20.0 in the state line below. The result is 0 because
  // such an order has no end of its own to reach, and the single elevate step likewise leaves
  // -1.0.
  EXPECT_EQ(Call(dlk, "extend 2", 10), 0) << "a motion step runs every step given";
  EXPECT_EQ(Call(dlk, "elevate -1", 1), 0);
  EXPECT_EQ(worldsim::SuperstructureState(*dlk),
            "installed 1 raised 0 elevation -1.0 turn 0.0 extension 20.0 occupant -1 cannon target -1 basket 289 0 237 l4 "
            "-151 0 230 nozzle 334 10 160");
  EVehicle* rw = Vehicle(u"mod:Prototypes/Vehicles/Fire Department/rw.z4p", VisVector_cl(3000, 0, 0));
  EXPECT_EQ(Call(rw, "light 1"), 1);
  EXPECT_EQ(worldsim::SuperstructureState(*rw), "light 1 mast Light_on 0.00");
  EVehicle* lf = Vehicle(u"mod:Prototypes/Vehicles/Fire Department/lf.z4p", VisVector_cl(6000, 0, 0));
  // The order only stores the point: the state line shows the coordinates with dropped still 0.
  EXPECT_EQ(Call(lf, "droppoint 100 200 0"), 1);
  EXPECT_EQ(worldsim::SuperstructureState(*lf), "drop point 100 200 0 dropped 0");
  EVehicle* gtf = Vehicle(u"mod:Prototypes/Vehicles/Fire Department/gtf.z4p", VisVector_cl(9000, 0, 0));
  EXPECT_EQ(worldsim::SuperstructureState(*gtf), "connectors free 4 used 0");
}

TEST_F(DriverSuperstructures, AVehicleWithASimulatedBodyTakesItsBodyEntityAndPartsAlongWhenPlaced) {
  // The ladder's prototype describes a rigid body, off until the simulation
  // is switched on: then placing the vehicle moves the body to it, and the
  // frame puts the entity and the parts there too.
  EVehicle* dlk = Vehicle(u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p", VisVector_cl(0, 0, 0));
  EXPECT_FALSE(dlk->IsPhysicsObject()) << "a ladder as bought takes orders";
  // Simulation must be enabled before the vehicle is placed, since the test is about the body
  // following SetPositionAndRotation().
  ASSERT_TRUE(dlk->EnablePhysicsSimulation(false, true));
  dlk->EnablePhysics(true);
  ASSERT_TRUE(dlk->IsPhysicsObject());
  dlk->SetPositionAndRotation(VisVector_cl(3000, -3000, 0), VisMath_cl::EulerToMatrix(90.0f, 0.0f, 0.0f));
  // The step and then the frame's interpolation run before anything is read, because the entity
  // and the parts are checked after both.
  dlk->UpdateStep();
  dlk->InterpolateEntityTransform(0.05f);
  ASSERT_NE(dlk->mEntity, nullptr);
  Expect(dlk->mEntity->GetPosition(), VisVector_cl(3000, -3000, 0), 1.0f);
  const auto& ladder = *static_cast<VehicleRoleDLK*>(dlk->GetRole());
  // Unturned, the basket lies about 270 ahead on x and 230 up. Turned by 90 degrees that offset
  // moves to y, so it is expected near (3000, -2730, 230).
  const VisVector_cl basket = ladder.GetPart(VehicleRoleDLK::kBasket)->mPosition;
  EXPECT_NEAR(basket.x, 3000.0f, 1.0f) << "turned by 90 the basket lies ahead on y";
  EXPECT_NEAR(basket.y, -3000.0f + 270.0f, 1.0f);
  EXPECT_NEAR(basket.z, 230.0f, 1.0f);
}

TEST_F(DriverSuperstructures, RefusalsNameTheReason) {
  EVehicle* crane = Vehicle(u"mod:Prototypes/Vehicles/THW/bkf.z4p", VisVector_cl(0, 0, 0));
  EVehicle* rw = Vehicle(u"mod:Prototypes/Vehicles/Fire Department/rw.z4p", VisVector_cl(3000, 0, 0));
  EVehicle* car = Vehicle(kCar, VisVector_cl(6000, 0, 0));
  // Covers an unknown operation, an unknown object id, too few arguments (2 of 3), and vehicles
  // whose type lacks the operation. The texts are compared whole, so rewording a message means
  // changing it here too.
  struct Case {
    EVehicle* vehicle;
    const char* line;
    const char* reason;
  } const cases[] = {
      {crane, "fly", "the crane has no operation fly"},
      {crane, "aim 99999", "no object 99999"},
      {crane, "carry 1 2", "carry needs 3 argument(s)"},
      {rw, "stow", "vehicle type 7 has no operation stow"},
      {car, "light 1", "vehicle type 0 has no operation light"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Call(c.vehicle, c.line), -1) << c.line;
    EXPECT_EQ(error, c.reason) << c.line;
  }
  // A vehicle without a superstructure controller gives an empty state line, not an error.
  EXPECT_EQ(worldsim::SuperstructureState(*car), "");
  // The crane was refused three times above. A wait left in its queue by any of those calls would
  // keep it from being idle.
  EXPECT_TRUE(crane->IsIdle()) << "the driver's wait is gone again";
}

}  // namespace
