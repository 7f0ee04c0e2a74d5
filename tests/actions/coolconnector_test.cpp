// Cooling and the way to a hose connector: only a coolable object is cooled,
// the extinguisher's reach of 300 and the hose's need of a laid hose, the
// step's water and its count, the end when the object is no longer coolable;
// the connector check near enough, too far (a move and a new check queued)
// and on what is no connector truck; both blocks read back and cuts fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactioncheckfreeconnector.h"
#include "actions/eactioncool.h"
#include "actions/eactionlist.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"
#include "tests/actions/squadactionfixture.h"
#include "units/eperson.h"
#include "units/vehiclerolecannon.h"
#include "units/vehiclerolegtf.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace coolconnector_test {

// Builds the crates and trucks the tests below share; the steps themselves run through Step from
// the base fixture, and what a step counts is read from Counted::Get().
class CoolConnector : public SquadActionFixture {
 protected:
  // A coolable crate whose ground distance from the person is the given one.
  EGenericObject* CoolableAt(EPerson* person, float distance) {
    // The crate is first set down distance units along x from the person, then SetGroundDistance
    // puts it at the measured distance. The reach test asserts the outcome to within 0.5, because
    // a position alone does not allow for the radii.
    EGenericObject* crate = Crate(person->mPosition + VisVector_cl(distance, 0, 0), false);
    crate->SetFlag(OF_COOLABLE);
    SetGroundDistance(person, crate, distance);
    return crate;
  }
  EVehicle* Truck() {
    std::vector<Child> children;
    // The argument is evaluated before the push, so size() runs from 0 to 3 and the connectors lie
    // at y = -60, -20, 20 and 60, all at x = -200 of the truck.
    for (const char16_t* name : {u"connector0", u"connector1", u"connector2", u"connector3"})
      children.push_back({name, kSmall, VisVector_cl(-200.0f, -60.0f + 40.0f * float(children.size()), 80.0f)});
    return Make(Design(VehicleRoleGTF::kType, children), VisVector_cl(1000, 1000, 0));
  }
};

TEST_F(CoolConnector, OnlyACoolableObjectIsCooledAndTheExtinguisherReachesThreeHundred) {
  EPerson* person = Firefighter(EQUIP_FIRE_EXTINGUISHER, VisVector_cl(0, 0, 0));
  EGenericObject* plain = Crate(VisVector_cl(100, 0, 0), false);
  // Cleared explicitly so that the refusal does not depend on the flags a new crate starts with.
  plain->ClearFlag(OF_COOLABLE);
  // The refusal comes at the push, as a null action, and not at the first step.
  EXPECT_EQ(person->PushAction<EActionCool>(ACTION_NEWLIST, plain), nullptr);
  struct Case {
    float distance;
    int result;
  };
  // The two distances lie 10 units either side of the reach of 300, well clear of the 0.5
  // tolerance of the distance check below.
  for (const Case& c : {Case{290.0f, UPDATE_RUNNING}, Case{310.0f, UPDATE_DONE}}) {
    // The count log outlives a case; without the clear, the entry of the 290 case would still be
    // there when the 310 case expects an empty log.
    Counted::Get().clear();
    EGenericObject* crate = CoolableAt(person, c.distance);
    ASSERT_NEAR(person->GetBoundingRadiusDistXYToObject(crate), c.distance, 0.5f);
    auto* cool = person->PushAction<EActionCool>(ACTION_NEWLIST, crate);
    ASSERT_NE(cool, nullptr);
    ActionCallback info;
    cool->GetInfo(&info);
    EXPECT_EQ(info.Parameters[0].iValue, crate->mID);
    const float before = Received(crate);
    EXPECT_EQ(Step(person), c.result) << c.distance;
    // Holds in both cases: the action is marked prepared even when the step then ends because the
    // crate is too far away.
    EXPECT_TRUE(cool->mPrepared);
    if (c.result == UPDATE_RUNNING) {
      EXPECT_EQ(Counted::Get(), std::vector<int>{5});
      // The value is only compared when the crate has fire children; without any, the case still
      // checks the result and the count.
      if (crate->mFireChildren.GetCount() > 0) {
        EXPECT_LT(Received(crate), before);
      }
      // No longer coolable: done.
      crate->ClearFlag(OF_COOLABLE);
      // The flag is looked at again in a later step and not just at the push, so an object that
      // loses it during the cooling ends the action with DONE.
      EXPECT_EQ(Step(person), UPDATE_DONE);
    } else {
      EXPECT_TRUE(Counted::Get().empty());
    }
    person->ClearActions();
  }
}

TEST_F(CoolConnector, AHoseWithoutALaidHoseCoolsNothing) {
  EPerson* person = Firefighter(EQUIP_FIREHOSE, VisVector_cl(0, 0, 0));
  // At 200 the crate is inside the extinguisher's 300, so a reach of that size cannot be what ends
  // the step. The push succeeds and the missing hose shows only at the first step, as DONE and
  // with nothing counted.
  EGenericObject* crate = CoolableAt(person, 200.0f);
  ASSERT_NE(person->PushAction<EActionCool>(ACTION_NEWLIST, crate), nullptr);
  EXPECT_EQ(Step(person), UPDATE_DONE);
  EXPECT_TRUE(Counted::Get().empty());
}

TEST_F(CoolConnector, TheCannonCoolsAndCountsOnceAimedWithoutASoundPlayer) {
  EVehicle* vehicle = Make(Design(8, {{u"cannon", kCrateModel, VisVector_cl(100, 0, 200)}}), VisVector_cl(0, 0, 0));
  // The cast gives null if the design gets another role, so the assert below stops the test before
  // the range and the aim are used.
  auto* cannon = dynamic_cast<VehicleRoleCannon*>(vehicle->GetRole());
  ASSERT_NE(cannon, nullptr);
  EGenericObject* crate = Crate(VisVector_cl(500, 0, 0), false);
  crate->SetFlag(OF_COOLABLE);
  // The crate must be in range, otherwise the first step could fail to cool for a reason other
  // than the aim.
  ASSERT_LT(vehicle->GetBoundingRadiusDistXYToObject(crate), cannon->mRange);
  auto* cool = vehicle->PushAction<EActionCool>(ACTION_NEWLIST, crate);
  ASSERT_NE(cool, nullptr);
  const float before = Received(crate);
  EXPECT_EQ(Step(vehicle), UPDATE_RUNNING);
  EXPECT_FALSE(cannon->mAimed) << "a new target is aimed at first";
  EXPECT_FLOAT_EQ(Received(crate), before);
  EXPECT_TRUE(Counted::Get().empty());
  // Set by hand in place of the steps in which the cannon would turn to its target.
  cannon->mAimed = true;
  EXPECT_EQ(Step(vehicle), UPDATE_RUNNING);
  EXPECT_EQ(cool->mSound, 0) << "no sound player here";
  // Two steps have run but there is one entry: the step that only aimed added nothing.
  EXPECT_EQ(Counted::Get(), std::vector<int>{5}) << "counted without a sound";
  if (crate->mFireChildren.GetCount() > 0) {
    EXPECT_LT(Received(crate), before);
  }
}

TEST_F(CoolConnector, TheConnectorCheckGoesToTheConnectorAndChecksAgain) {
  EVehicle* truck = Truck();
  ASSERT_EQ(truck->GetVehicleType(), VehicleRoleGTF::kType);
  // Stands at the x and y given to connector0, so that connector is the nearest one.
  EPerson* near = Firefighter(EQUIP_FIREHOSE, truck->mPosition + VisVector_cl(-200, -60, 0));
  // The static_cast relies on the vehicle type asserted above.
  auto& gtf = *static_cast<VehicleRoleGTF*>(truck->GetRole());
  EGenericObject* connector = gtf.GetConnector(gtf.GetNearestFreeConnector(near->mPosition));
  ASSERT_NE(connector, nullptr);
  // Whether this spot is near enough depends on the bounding radii of the models, so it is
  // measured with both limits, 50 to the truck and 100 to the connector, and the expected count
  // follows from it.
  const bool closeEnough = near->GetBoundingRadiusDistXYToObject(truck) <= 50.0f &&
                           near->GetBoundingRadiusDistXYToObject(connector) <= 100.0f;
  ASSERT_NE(near->PushAction<EActionCheckFreeConnector>(ACTION_NEWLIST, truck), nullptr);
  EXPECT_EQ(Step(near), UPDATE_DONE);
  // The ended check is still in the list after Step: a count of 1 is that check alone, 3 adds a
  // move and a second check.
  EXPECT_EQ(near->GetActionList()->GetCount(), closeEnough ? 1 : 3);

  EPerson* far = Firefighter(EQUIP_FIREHOSE, truck->mPosition + VisVector_cl(0, 900, 0));
  ASSERT_NE(far->PushAction<EActionCheckFreeConnector>(ACTION_NEWLIST, truck), nullptr);
  EXPECT_EQ(Step(far), UPDATE_DONE);
  ASSERT_EQ(far->GetActionList()->GetCount(), 3) << "a move, then the check again";
  EAction* last = nullptr;
  // Walks to the tail, where the repeated check must stand; the action right after the head must
  // be a different one, the move.
  for (auto* n = far->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next) last = n->value;
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->GetClassName(), EActionCheckFreeConnector::kClassName);
  EXPECT_STRNE(far->GetActionList()->GetNext()->GetClassName(), EActionCheckFreeConnector::kClassName);

  // What is no connector truck: abort.
  EVehicle* car = Make(Design(8, {}), VisVector_cl(0, 800, 0));
  far->ClearActions();
  // The push accepts a vehicle without connectors; the step is what rejects it, with ABORT where
  // the other cases give DONE.
  ASSERT_NE(far->PushAction<EActionCheckFreeConnector>(ACTION_NEWLIST, car), nullptr);
  EXPECT_EQ(Step(far), UPDATE_ABORT);
}

TEST_F(CoolConnector, BothBlocksReadBackAndEveryCutFails) {
  EPerson* person = Firefighter(EQUIP_FIRE_EXTINGUISHER, VisVector_cl(0, 0, 0));
  EGenericObject* crate = CoolableAt(person, 100.0f);
  auto* cool = person->PushAction<EActionCool>(ACTION_NEWLIST, crate);
  ASSERT_NE(cool, nullptr);
  cool->mPrepared = true;
  // Appended, because a new list would drop the cooling action whose pointer the loop below still
  // uses. The check is only written and read here, never stepped, so a crate will do as its
  // target.
  auto* check = person->PushAction<EActionCheckFreeConnector>(ACTION_APPEND, crate);
  ASSERT_NE(check, nullptr);
  RecordingConsole console;
  for (EAction* written : std::vector<EAction*>{cool, check}) {
    MemoryArchive out;
    // Writer and reader are given the same version, since the version decides which block layout
    // is read.
    out.SetVersion(int(EScene::kSaveStreamVersion));
    ASSERT_TRUE(written->SerializeTo(out));
    std::unique_ptr<EAction> copy(CreateActionByName(written->GetClassName()));
    MemoryArchive in(*out.GetStream());
    in.SetVersion(int(EScene::kSaveStreamVersion));
    ASSERT_TRUE(copy->SerializeFrom(in)) << written->GetClassName();
    ActionCallback a, b;
    written->GetInfo(&a);
    copy->GetInfo(&b);
    EXPECT_EQ(a.Parameters[0].iValue, b.Parameters[0].iValue) << written->GetClassName();
    const std::vector<uint8_t> bytes = out.GetBytes();
    // Runs from an empty archive to one byte short of the whole block; the full length is left out
    // because it has just been read successfully. A fresh action per cut keeps one failed read
    // from affecting the next.
    for (int cut = 0; cut < out.GetSize(); ++cut) {
      MemoryArchive part;
      part.SetVersion(int(EScene::kSaveStreamVersion));
      part.SetData(bytes.data(), cut);
      std::unique_ptr<EAction> fresh(CreateActionByName(written->GetClassName()));
      EXPECT_FALSE(fresh->SerializeFrom(part)) << written->GetClassName() << " cut " << cut;
    }
    EXPECT_TRUE(console.Mentions(std::string("?") + written->GetClassName())) << written->GetClassName();
  }
  person->ClearActions();
}

}  // namespace coolconnector_test
