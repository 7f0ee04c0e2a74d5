// Water on a fire: the reaches of the extinguisher and the hose, the fire
// chosen (in reach, inside or outside, ties), the water every step and the
// end when the fire is out, the hose's one back-off, the cannon that waters
// only once aimed; the move round a laid hose's bends and its block.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionextinguish.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionlist.h"
#include "actions/eactionmovewithhose.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"
#include "tests/actions/squadactionfixture.h"
#include "units/eperson.h"
#include "units/personrolesquad.h"
#include "units/vehiclerolecannon.h"
#include "world/efirehose.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace extinguish_test {

// Checks how water gets from a person or a vehicle's cannon to a fire, and how a hose user walks
// round the hose. A target gets its fires either by burning or by hand through FireOf; the action
// is then pushed and its owner stepped. Water shows as a drop in Received, while the role tells
// whether the effect, the jet or the aim is on. Step leaves a finished action in the list, so its
// pointer can still be used until the actions are cleared.
class Extinguish : public SquadActionFixture {
 protected:
  // A burning crate whose ground distance from the unit is the given one.
  EGenericObject* BurningAt(EGenericObject* unit, float distance) {
    // The crate lies out along x from the unit, so a unit turned to it has an x facing near 1.
    EGenericObject* crate = Crate(unit->mPosition + VisVector_cl(distance, 0, 0), true);
    SetGroundDistance(unit, crate, distance);
    return crate;
  }
  // A bare fire child of the object at the point.
  EFireObject* FireOf(EGenericObject* object, const VisVector_cl& at, bool inside) {
    EFireObject* fire = gScene->CreateFireObject(false);
    fire->SetPosition(at, VisMatrix3x3_cl());
    fire->mFirePosition = at;
    fire->mInside = inside;
    fire->mActive = fire->mBurning = true;
    fire->mOwner = object;
    object->mFireChildren.Add(fire);
    return fire;
  }
  // Lists the queue from the head, so the first name is the action that runs next.
  static std::vector<std::string> Classes(EGenericObject* owner) {
    std::vector<std::string> names;
    for (auto* n = owner->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
};

TEST_F(Extinguish, TheExtinguisherReachesThreeHundredAndWatersUntilTheFireIsOut) {
  struct Case {
    float distance;
    int first;
  };
  // The two rows lie on either side of the reach of 300: 350 is refused on the first step, 250 is
  // watered.
  for (const Case& c : {Case{350.0f, UPDATE_ABORT}, Case{250.0f, UPDATE_RUNNING}}) {
    SCOPED_TRACE(c.distance);
    // The counter is shared by the whole program, so entries of an earlier row or test would spoil
    // the exact comparison below.
    Counted::Get().clear();
    EPerson* person = Firefighter(EQUIP_FIRE_EXTINGUISHER, VisVector_cl(0, 0, 0));
    EGenericObject* crate = BurningAt(person, c.distance);
    ASSERT_GT(crate->mFireChildren.GetCount(), 0);
    auto* action = person->PushActionExtinguish(ACTION_NEWLIST, crate, 12.5f);
    ASSERT_NE(action, nullptr);
    ActionCallback info{};
    action->GetInfo(&info);
    EXPECT_EQ(info.Parameters[0].iValue, crate->mID);
    EXPECT_FLOAT_EQ(info.Parameters[1].fValue, 12.5f);
    const float before = Received(crate);
    EXPECT_EQ(Step(person), c.first);
    // The refused row ends here: no water, no count, and nothing of what follows applies to it.
    if (c.first == UPDATE_ABORT) {
      EXPECT_FLOAT_EQ(Received(crate), before) << "no water";
      EXPECT_TRUE(Counted::Get().empty());
      person->ClearActions();
      continue;
    }
    EXPECT_TRUE(action->mWatered);
    EXPECT_GE(action->mFireId, 0);
    auto* squad = static_cast<PersonRoleSquad*>(person->GetRoleInfo());
    EXPECT_TRUE(squad->IsExtinguisherEffectOn());
    // Turned to the fire.
    EXPECT_GT(person->mRotation.GetColumn(0).x, 0.9f);
    const float once = Received(crate);
    EXPECT_LT(once, before);
    EXPECT_EQ(Step(person), UPDATE_RUNNING);
    EXPECT_LT(Received(crate), once) << "water every step";
    // Two steps with water, two entries: each step counts once.
    EXPECT_EQ(Counted::Get(), (std::vector<int>{4, 4}));
    // The fire is put out by hand rather than by enough water. The next step finds nothing burning
    // and, as water has already been given, ends as done and not as aborted.
    SetBurning(crate, false);
    EXPECT_EQ(Step(person), UPDATE_DONE) << "out after water: done";
    // End is called directly to show that it is what switches the extinguisher's effect off.
    action->End(false);
    EXPECT_FALSE(squad->IsExtinguisherEffectOn());
    person->ClearActions();
  }
}

TEST_F(Extinguish, TheFireInReachOfItsSideIsChosenTheLaterOnATie) {
  struct Case {
    const char* name;
    VisVector_cl first, second;
    bool firstInside, secondInside, fighterInside;
    int chosen;  // 0 or 1
  };
  // The person stands at the origin, so each distance is the y value. In the fourth row the
  // fighter is inside and takes the inside fire at 50; in the third, the same fires seen from
  // outside give the one at 200. In the last the only outside fire is at 400, beyond 300, so the
  // side no longer counts and the inside fire at 100 wins.
  const Case cases[] = {
      {"a tie: the later", {0, 100, 0}, {0, -100, 0}, false, false, false, 1},
      {"the nearer in reach", {0, 100, 0}, {0, -150, 0}, false, false, false, 0},
      {"only outside fires count from outside", {0, 50, 0}, {0, -200, 0}, true, false, false, 1},
      {"only inside fires count from inside", {0, 50, 0}, {0, -200, 0}, true, false, true, 0},
      {"none of its side in reach: the nearest of either", {0, 100, 0}, {0, 400, 0}, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EPerson* person = Firefighter(EQUIP_FIRE_EXTINGUISHER, VisVector_cl(0, 0, 0));
    // The box brings fire children of its own, which would join the choice. Their owner is cleared
    // first, because after Clear the list no longer leads to them.
    EGenericObject* box = Crate(VisVector_cl(0, 0, 0), false);
    // The box's own fire children let go of it, as a rebuild of its fire children does.
    for (int i = 0; i < box->mFireChildren.GetCount(); ++i) box->mFireChildren[i]->mOwner = nullptr;
    box->mFireChildren.Clear();
    EFireObject* fires[2] = {FireOf(box, c.first, c.firstInside), FireOf(box, c.second, c.secondInside)};
    auto* action = person->PushActionExtinguish(ACTION_NEWLIST, box, 12.5f);
    ASSERT_NE(action, nullptr);
    // The side is set by hand and SelectFire called directly, so the choice is tested without a
    // building or a step.
    action->mInside = c.fighterInside;
    EXPECT_EQ(action->SelectFire(), EActionExtinguish::kKeepFire);
    EXPECT_EQ(action->mFireId, fires[c.chosen]->mID);
    person->ClearActions();
  }
}

TEST_F(Extinguish, TheExtinguisherTurnsToWhereTheKeptFireIsEachStep) {
  EPerson* person = Firefighter(EQUIP_FIRE_EXTINGUISHER, VisVector_cl(0, 0, 0));
  EGenericObject* box = Crate(VisVector_cl(0, 0, 0), false);
  for (int i = 0; i < box->mFireChildren.GetCount(); ++i) box->mFireChildren[i]->mOwner = nullptr;
  box->mFireChildren.Clear();
  EFireObject* fire = FireOf(box, VisVector_cl(150, 0, 0), false);
  auto* action = person->PushActionExtinguish(ACTION_NEWLIST, box, 12.5f);
  ASSERT_NE(action, nullptr);
  const struct {
    // The fire circles the person at 150, well within reach, so it never has a reason to be
    // dropped. The last row repeats the third: a fire that has not moved must leave the facing as
    // it is.
    VisVector_cl at;
    float x, y;  // the facing wanted
  } steps[] = {{{150, 0, 0}, 1, 0}, {{0, 150, 0}, 0, 1}, {{-150, 0, 0}, -1, 0}, {{-150, 0, 0}, -1, 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.at.x << " " << s.at.y);
    fire->SetPosition(s.at, VisMatrix3x3_cl());
    ASSERT_EQ(Step(person), UPDATE_RUNNING);
    EXPECT_EQ(action->mFireId, fire->mID) << "the fire is kept";
    const VisVector_cl facing = person->mRotation.GetColumn(0);
    // The action must take the fire's place anew each step; a direction kept from the first step
    // would still give (1, 0) in the second row.
    EXPECT_NEAR(facing.x, s.x, 0.1f);
    EXPECT_NEAR(facing.y, s.y, 0.1f);
  }
  person->ClearActions();
}

// Follows one hose user through three states: no hose laid, too near with a hose, and back at the
// spraying after the move.
TEST_F(Extinguish, AHoseUserTooNearBacksOffOnceThenSprays) {
  EPerson* person = Firefighter(EQUIP_FIREHOSE, VisVector_cl(0, 0, 0));
  EGenericObject* crate = BurningAt(person, 100.0f);
  // Without a laid hose: done at once.
  ASSERT_NE(person->PushActionExtinguish(ACTION_NEWLIST, crate, 20.0f), nullptr);
  EXPECT_EQ(Step(person), UPDATE_DONE);
  person->ClearActions();

  EGenericObject* hydrant = Crate(VisVector_cl(-300, 0, 0), false);
  ASSERT_NE(gScene->AddHose(person, hydrant, -1), nullptr);
  person->SetEquipment(EQUIP_FIREHOSE);
  auto* action = person->PushActionExtinguish(ACTION_NEWLIST, crate, 20.0f);
  ASSERT_NE(action, nullptr);
  // A precondition of the test: unless the point to spray at lies within the minimum distance, no
  // back-off is due and the checks below would mean nothing.
  ASSERT_LE(person->GetDistanceXYToPoint(crate->mFireChildren[0]->GetExtinguishPoint(person, TARGET_FLAME_EFFECT,
                                                                                        nullptr)),
            EActionExtinguish::kHoseMinimumDistance);
  const float before = Received(crate);
  EXPECT_EQ(Step(person), UPDATE_RUNNING);
  EXPECT_TRUE(action->mBackedOff);
  // The spraying sound has not started yet in the step that backs off.
  EXPECT_EQ(action->mSound, 0);
  EXPECT_LT(Received(crate), before) << "the back-off's step still waters";
  std::vector<std::string> classes = Classes(person);
  // The move is put in front of the extinguishing, which stays in the queue and goes on once the
  // move is gone.
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_NE(classes[0], EActionExtinguish::kClassName) << "the move to a better place goes first";
  EXPECT_EQ(classes[1], EActionExtinguish::kClassName);
  // Back at the head: no second back-off, the jet aims.
  person->GetActionList()->Remove(person->GetActionList()->GetHead());
  EXPECT_EQ(Step(person), UPDATE_RUNNING);
  EXPECT_EQ(Classes(person).size(), 1u);
  auto* squad = static_cast<PersonRoleSquad*>(person->GetRoleInfo());
  EXPECT_TRUE(squad->IsWaterJetOn());
  action->End(false);
  EXPECT_FALSE(squad->IsWaterJetOn());
}

// The aim is set by hand at both points, so the test does not wait for the cannon to turn.
TEST_F(Extinguish, TheCannonWatersOnlyOnceAimedAndItsEndClearsTheTarget) {
  EVehicle* vehicle = Make(Design(8, {{u"cannon", kCrateModel, VisVector_cl(100, 0, 200)}}), VisVector_cl(0, 0, 0));
  auto* cannon = dynamic_cast<VehicleRoleCannon*>(vehicle->GetRole());
  ASSERT_NE(cannon, nullptr);
  EGenericObject* crate = BurningAt(vehicle, 500.0f);
  // The target is within the cannon's range, so the dry first step can only be due to aiming.
  ASSERT_LT(500.0f, cannon->mRange);
  auto* action = vehicle->PushActionExtinguish(ACTION_NEWLIST, crate, 33.0f);
  ASSERT_NE(action, nullptr);
  // Left on from an imagined earlier target: taking a new one must clear it, or the first water
  // would go where the cannon pointed before.
  cannon->mAimed = true;
  const float before = Received(crate);
  EXPECT_EQ(Step(vehicle), UPDATE_RUNNING);
  EXPECT_FLOAT_EQ(Received(crate), before) << "a new target is aimed at first";
  EXPECT_FALSE(cannon->mAimed);
  // The power is the energy given to the push, handed on to the cannon along with the target.
  EXPECT_FLOAT_EQ(cannon->mPower, 33.0f);
  ASSERT_NE(action->Fire(), nullptr);
  EXPECT_EQ(cannon->GetTarget(), action->Fire());
  EXPECT_FALSE(action->mWatered);
  cannon->mAimed = true;
  EXPECT_EQ(Step(vehicle), UPDATE_RUNNING);
  EXPECT_LT(Received(crate), before);
  EXPECT_TRUE(action->mWatered);
  action->End(false);
  // The cannon outlives the action, so End must leave it without a target or an aim and at its
  // start elevation.
  EXPECT_EQ(cannon->GetTarget(), nullptr);
  EXPECT_FALSE(cannon->mAimed);
  EXPECT_FLOAT_EQ(cannon->mElevation, VehicleRoleCannon::kStartElevation);
}

TEST_F(Extinguish, TheMoveWithAHoseWalksBackRoundTheBendsItMustPass) {
  EPerson* person = Firefighter(EQUIP_FIREHOSE, VisVector_cl(100, 100, 0));
  EGenericObject* hydrant = Crate(VisVector_cl(0, 0, 0), false);
  EFireHose* hose = gScene->AddHose(person, hydrant, -1);
  ASSERT_NE(hose, nullptr);
  // Two bends: the connection, (100, 0), (100, 200); two guide points round each.
  hose->mMode = 2;
  hose->mConnection = VisVector_cl(0, 0, 0);
  hose->mRelay[1] = VisVector_cl(100, 0, 0);
  hose->mRelay[2] = VisVector_cl(100, 200, 0);
  // The guides lie at x 1000 to 1030, far from any target, so each leg can be told by its x alone.
  for (int i = 0; i < 4; ++i) hose->mGuide[i] = VisVector_cl(1000.0f + 10.0f * float(i), 0, 0);
  struct Case {
    VisVector_cl point;
    int bends;
    std::vector<float> legs;  // x of the legs behind the action, in order
  };
  // The number is the lowest bend to walk back round, not how many. With 1 the person passes bend
  // 2 and then bend 1, guides 3, 2, 1, 0, so x runs 1030, 1020, 1010, 1000 before the target's 50.
  // With 2 only guides 3 and 2 are needed, and with 0 the person goes straight there.
  const Case cases[] = {
      {{50, 0, 0}, 1, {1030, 1020, 1010, 1000, 50}},
      {{100, 100, 0}, 2, {1030, 1020, 100}},
      {{100, 300, 0}, 0, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bends);
    ASSERT_EQ(hose->GetBendsToPass(c.point.x, c.point.y), c.bends);
    person->ClearActions();
    ASSERT_NE(person->PushActionMoveWithHose(ACTION_NEWLIST, c.point.x, c.point.y, c.point.z), nullptr);
    // The action walks nothing itself: it queues the legs behind it and is done in a single step.
    EXPECT_EQ(Step(person), UPDATE_DONE);
    std::vector<float> legs;
    std::vector<uint32_t> flags;
    bool first = true;
    for (auto* n = person->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next) {
      // The finished move is still at the head, so it is checked and skipped; the legs begin with
      // the second entry.
      if (first) {
        EXPECT_STREQ(n->value->GetClassName(), EActionMoveWithHose::kClassName);
        first = false;
        continue;
      }
      // The class is checked fatally because the cast on the next line relies on it.
      ASSERT_STREQ(n->value->GetClassName(), EActionFindPath::kClassName);
      auto* leg = static_cast<EActionFindPath*>(n->value);
      legs.push_back(leg->mTargetPoint.x);
      flags.push_back(leg->mInitFlags);
    }
    EXPECT_EQ(legs, c.legs);
    // Only the last leg carries flag 2, the guide legs carry 1. For five legs that is 1, 1, 1, 1,
    // 2; a single leg is the last one and has 2.
    for (size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(flags[i], i + 1 == flags.size() ? 2u : 1u) << i;
  }
  // Without a hose: the final leg alone.
  EPerson* other = Firefighter(EQUIP_NONE, VisVector_cl(0, 500, 0));
  ASSERT_NE(other->PushActionMoveWithHose(ACTION_NEWLIST, 40, 500, 0), nullptr);
  EXPECT_EQ(Step(other), UPDATE_DONE);
  EXPECT_EQ(Classes(other), (std::vector<std::string>{EActionMoveWithHose::kClassName, EActionFindPath::kClassName}));
}

TEST_F(Extinguish, TheHoseMovesBlockReadsBackAndEveryCutFails) {
  EPerson* person = Firefighter(EQUIP_FIREHOSE, VisVector_cl(0, 0, 0));
  auto* action = person->PushActionMoveWithHose(ACTION_NEWLIST, 10.5f, -20.25f, 3.0f);
  ASSERT_NE(action, nullptr);
  // Made before any read, so that the messages of the failing ones are caught.
  RecordingConsole console;
  MemoryArchive out;
  out.SetVersion(int(EScene::kMoveWithHoseBlockVersion));
  ASSERT_TRUE(action->SerializeTo(out));
  EActionMoveWithHose copy;
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kMoveWithHoseBlockVersion));
  ASSERT_TRUE(copy.SerializeFrom(in));
  // The copy was never given an owner, so the person can only have come from the block.
  EXPECT_EQ(copy.GetOwner(), person);
  ActionCallback info{};
  copy.GetInfo(&info);
  EXPECT_FLOAT_EQ(info.Parameters[0].fValue, 10.5f);
  EXPECT_FLOAT_EQ(info.Parameters[1].fValue, -20.25f);
  EXPECT_FLOAT_EQ(info.Parameters[2].fValue, 3.0f);
  const std::vector<uint8_t> bytes = out.GetBytes();
  // Each length from 0 to one byte short of the whole is tried, so a cut inside any value is
  // covered.
  for (int cut = 0; cut < out.GetSize(); ++cut) {
    MemoryArchive part;
    part.SetVersion(int(EScene::kMoveWithHoseBlockVersion));
    part.SetData(bytes.data(), cut);
    EActionMoveWithHose fresh;
    EXPECT_FALSE(fresh.SerializeFrom(part)) << cut;
    // A failed read must not leave half a target behind: x would be 10.5 had the values been
    // stored as they came in.
    EXPECT_FLOAT_EQ(fresh.mTarget.x, 0.0f) << cut;
  }
  EXPECT_TRUE(console.Mentions("?EActionMoveWithHose"));
}

}  // namespace extinguish_test
