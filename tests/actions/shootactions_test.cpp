// The weapon actions: the shooting timer, the squad's approach out of
// range, the spread by upgrade level, the hearing of a shot, the mission's
// veto, the colleague rule, the aiming stance and its end, and the blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionaim.h"
#include "actions/eactionaimend.h"
#include "actions/eactionequipweapon.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionlist.h"
#include "actions/eactionprepareaim.h"
#include "actions/eactionshoot.h"
#include "baselib/streams/memoryarchive.h"
#include "engine/core/vision.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace shootactions_test {

const char16_t* const kShootBox = u"mod:Prototypes/Objects/Misc/box.z4p";

// The shots the mission heard: the step of each and what it hit.
struct ShotLog {
  // One shared log, because the mission hook captures nothing and has to find it through a static
  // function.
  static ShotLog& Get() {
    static ShotLog log;
    return log;
  }
  std::vector<int> steps;
  std::vector<EGenericObject*> hits;
  // Run writes the number of the current step here before stepping, which lets the hook date each
  // shot. It stays 0 in tests that call StepList directly.
  int step = 0;
  // The hook's answer to a shot. False is the mission's veto.
  bool allow = true;
};

class ShootActions : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    // The step length is shared as well, so it is set back to 0.25 for each test. The step hook
    // below reads it anew at every call.
    Step() = 0.25f;
    ShotLog::Get() = ShotLog();
    SceneLink& link = GetSceneLink();
    link.stepLength = [] { return Step(); };
    // The shot is logged before the answer is given, so a vetoed shot counts too.
    link.missionHit = [](EGenericObject*, EGenericObject* hit, const VisVector_cl*) {
      ShotLog::Get().steps.push_back(ShotLog::Get().step);
      ShotLog::Get().hits.push_back(hit);
      return ShotLog::Get().allow;
    };
  }
  void TearDown() override {
    SceneLink& link = GetSceneLink();
    link.missionHit = nullptr;
    // Set by the prepared aim's test alone, but cleared here so that it cannot reach the tests
    // after it.
    link.playerAimPoint = nullptr;
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  static float& Step() {
    static float step = 0.25f;
    return step;
  }
  // Upgrade level 2 is one at which shots do not spread, so tests that count or trace shots get
  // the same result every time.
  EPerson* Armed(const VisVector_cl& at, int equipment = EQUIP_PISTOL, int role = ROLE_CIVILIAN) {
    EPerson* person = Person(kCivilian, at);
    if (person == nullptr) return nullptr;
    if (role != ROLE_CIVILIAN) person->SetRole(role, false);
    person->SetEquipment(equipment);
    person->SetUpgradeLevel(2);
    return person;
  }
  EPerson* Target(const VisVector_cl& at) {
    EPerson* person = Person(kCivilian, at);
    // Without this flag the shooting action aborts at its first look at the target.
    if (person != nullptr) person->mFlags |= OF_SHOOTABLE;
    return person;
  }
  // Steps the list; the result of the head's last step is not needed, only
  // the count of steps run until the list is empty (at most the bound).
  static int Run(EGenericObject* owner, int bound) {
    int steps = 0;
    while (owner->HasAnyAction() && steps < bound) {
      // The count is raised before the step runs, so the first step is number 1 and a shot is
      // logged under the step it falls in.
      ShotLog::Get().step = ++steps;
      StepList(owner);
    }
    return steps;
  }
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
};

TEST_F(ShootActions, APistolFiresWhenTheTimerPassesTheIntervalThenEveryIntervalPlusAStep) {
  EPerson* shooter = Armed(VisVector_cl(0, 0, 0));
  EPerson* target = Target(VisVector_cl(300, 0, 0));
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(target, nullptr);
  EActionShoot* shot = shooter->PushActionShoot(ACTION_NEWLIST, target);
  ASSERT_NE(shot, nullptr);
  // The timer starts at 0.1. Four steps of 0.25 bring it to 1.1, past the interval of 1.0, and the
  // shot falls in step 5.
  EXPECT_FLOAT_EQ(shot->mShotTimer, 0.1f);
  EXPECT_FLOAT_EQ(shot->mInterval, 1.0f);
  ShotLog::Get().allow = false;  // no damage: the target stays worth shooting
  // The veto ends the action in the step of its first shot.
  EXPECT_EQ(Run(shooter, 40), 5);
  EXPECT_EQ(ShotLog::Get().steps, (std::vector<int>{5}));
  // Allowed, the shots follow every 1.0 s plus one step (0.25 s steps).
  ShotLog::Get() = ShotLog();
  // Resistance and health are set so high that three hits leave the target standing. An injured
  // one would end the action early. The fresh log also allows shots again.
  target->mResistance[INJUREREASON_SHOT] = 1.0e9f;
  target->mMaxHealth = target->mHealth = 1.0e9f;
  ASSERT_NE(shooter->PushActionShoot(ACTION_NEWLIST, target), nullptr);
  Run(shooter, 15);
  // One interval plus one step is 1.25 s, which is five steps of 0.25 s, hence 5, 10 and 15. The
  // action does not end by itself, so the bound of 15 stops the run.
  EXPECT_EQ(ShotLog::Get().steps, (std::vector<int>{5, 10, 15}));
}

TEST_F(ShootActions, ASquadShooterOutOfRangeApproachesToWithin550AndShootsAnew) {
  EPerson* shooter = Armed(VisVector_cl(0, 0, 0), EQUIP_PISTOL, ROLE_SQUAD);
  ASSERT_NE(shooter, nullptr);
  EPerson* probe = Target(VisVector_cl(100, 0, 0));
  ASSERT_NE(probe, nullptr);
  // The distance that counts runs between the bounding circles. Placing the probe at 100 and
  // subtracting the measured gap gives the sum of both radii. If the gap were 60, the radii would
  // be 40 and the probe would go to 840 for a gap of 800.
  const float radii = 100.0f - shooter->GetBoundingRadiusDistXYToObject(probe);
  probe->SetPosition(VisVector_cl(800.0f + radii, 0, 0));
  ASSERT_NEAR(shooter->GetBoundingRadiusDistXYToObject(probe), 800.0f, 0.01f);
  ASSERT_NE(shooter->PushActionShoot(ACTION_NEWLIST, probe), nullptr);
  StepList(shooter);
  // The path goes in front and the shooting waits behind it, so it is taken up again once the
  // shooter has arrived.
  EXPECT_EQ(Queue(shooter), (std::vector<std::string>{"EActionFindPath", "EActionShoot"}));
  auto* path = dynamic_cast<EActionFindPath*>(shooter->GetActionList()->GetHead());
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->mTargetKind, uint32_t(TARGET_SHOOT));
  // The path is told to stop within 550, well inside the 800 from which the approach starts.
  EXPECT_FLOAT_EQ(path->mKindParameter, 550.0f);
  EXPECT_TRUE(ShotLog::Get().steps.empty());
}

TEST_F(ShootActions, TheSpreadFollowsTheUpgradeLevel) {
  EPerson* shooter = Armed(VisVector_cl(0, 0, 0));
  EGenericObject* box = Create(kShootBox, VisVector_cl(0, 100, 0));
  EPerson* target = Target(VisVector_cl(300, 0, 0));
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(target, nullptr);
  // Levels 0 and 1 spread, 2 and 3 do not. The box is no person and has no level to set, so it
  // spreads whatever its row says.
  struct Case {
    EGenericObject* owner;
    int level;
    bool spreads;
  } cases[] = {{shooter, 0, true}, {shooter, 1, true}, {shooter, 2, false}, {shooter, 3, false}, {box, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    if (c.owner == shooter) shooter->SetUpgradeLevel(c.level);
    EActionShoot shot;
    // Init is called directly on a local action, so no list runs it and only the draw itself is
    // tested.
    ASSERT_TRUE(shot.Init(c.owner, target, -1.0f));
    // Every draw must stay within 4.5 to either side. The widest of 200 then tells real spread,
    // above 1.0, from none, which has to be exactly 0.
    float widest = 0.0f;
    for (int i = 0; i < 200; ++i) {
      const float spread = shot.DrawSpread();
      EXPECT_LE(spread, 4.5f);
      EXPECT_GE(spread, -4.5f);
      widest = std::max(widest, std::fabs(spread));
    }
    if (c.spreads)
      EXPECT_GT(widest, 1.0f);
    else
      EXPECT_EQ(widest, 0.0f);
  }
}

TEST_F(ShootActions, APersonHearsAShotByItsDistance) {
  EPerson* shooter = Armed(VisVector_cl(0, 0, 0));
  EPerson* far = Person(kCivilian, VisVector_cl(0, 300, 0));
  EPerson* near = Person(kCivilian, VisVector_cl(0, -200, 0));
  EPerson* outside = Person(kCivilian, VisVector_cl(-450, 0, 0));
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(far, nullptr);
  ASSERT_NE(near, nullptr);
  ASSERT_NE(outside, nullptr);
  EActionShoot shot;
  ASSERT_TRUE(shot.Init(shooter, far, -1.0f));
  shot.SendShotSound(nullptr);
  // Other kinds of energy are passed over. The answer -1 means that no shot was heard, which no
  // real amount can be mistaken for.
  auto heard = [](EPerson* person) {
    for (int i = 0; i < person->GetReceivedEnergyCount(); ++i) {
      ReceivedEnergy energy;
      person->GetReceivedEnergy(i, energy);
      if (energy.mType == ENERGYTYPE_SHOTSOUND) return energy.mAmount;
    }
    return -1.0f;
  };
  // The amount grows with the distance, as a share of the hearing radius of 400: 300 of 400 gives
  // 75, and 200 of 400 gives 50. The person at 450 is beyond it and hears nothing.
  EXPECT_NEAR(heard(far), 75.0f, 0.01f);
  EXPECT_NEAR(heard(near), 50.0f, 0.01f);
  EXPECT_EQ(heard(outside), -1.0f);
  EXPECT_EQ(heard(shooter), -1.0f) << "the shooter does not hear itself";
}

// At the edge of hearing: a person exactly 400 away hears the shot at full
// strength, one a hair beyond does not.
TEST_F(ShootActions, APersonExactlyAtTheHearingRadiusHearsOneBeyondDoesNot) {
  EPerson* shooter = Armed(VisVector_cl(0, 0, 0));
  ASSERT_NE(shooter, nullptr);
  // The list surrounds the radius of 400 from both sides: exactly on it, 0.05 and 1 beyond it, and
  // 1 inside.
  const struct {
    float y;
    bool hears;
  } cases[] = {{-400.0f, true}, {400.05f, false}, {-401.0f, false}, {399.0f, true}};
  std::vector<EPerson*> listeners;
  for (const auto& c : cases) {
    listeners.push_back(Person(kCivilian, VisVector_cl(0, c.y, 0)));
    ASSERT_NE(listeners.back(), nullptr);
  }
  const float atEdge = (listeners[0]->GetPosition() - shooter->GetPosition()).GetLength();
  // The comparison is exact on purpose. If the person had been set down a hair off 400, the first
  // case would no longer test the edge.
  ASSERT_EQ(atEdge, EActionShoot::kHearingRadius) << "the first stands exactly at the edge";
  EActionShoot shot;
  ASSERT_TRUE(shot.Init(shooter, listeners[3], -1.0f));
  shot.SendShotSound(nullptr);
  for (size_t i = 0; i < listeners.size(); ++i) {
    SCOPED_TRACE(cases[i].y);
    float amount = -1.0f;
    for (int k = 0; k < listeners[i]->GetReceivedEnergyCount(); ++k) {
      ReceivedEnergy energy;
      listeners[i]->GetReceivedEnergy(k, energy);
      if (energy.mType == ENERGYTYPE_SHOTSOUND) amount = energy.mAmount;
    }
    if (cases[i].hears) {
      // The distance is taken from where the listener really stands, not from the table. At 400
      // the amount is 100, at 399 it is 99.75.
      const float distance = (listeners[i]->GetPosition() - shooter->GetPosition()).GetLength();
      EXPECT_FLOAT_EQ(amount, distance / EActionShoot::kHearingRadius * 100.0f);
    } else {
      EXPECT_EQ(amount, -1.0f);
    }
  }
}

TEST_F(ShootActions, AColleagueNextToASquadShooterLetsTheBulletPassOneFurtherStopsIt) {
  EPerson* shooter = Armed(VisVector_cl(0, 0, 0), EQUIP_PISTOL, ROLE_SQUAD);
  EPerson* target = Target(VisVector_cl(600, 0, 0));
  EPerson* colleague = Person(kCivilian, VisVector_cl(300, 0, 0));
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(colleague, nullptr);
  // The role matters: the bullet passes only a colleague of the squad standing close to a shooter
  // of the squad.
  colleague->SetRole(ROLE_SQUAD, false);
  // The sum of both radii, measured once at 300, so that each case can place the colleague by the
  // free gap.
  const float radii = 300.0f - shooter->GetBoundingRadiusDistXYToObject(colleague);
  struct Case {
    float gap;
    bool colleagueHit;
  } cases[] = {{100.0f, false}, {149.0f, false}, {200.0f, true}};
  // Gaps of 100 and 149 let the bullet through to the target, and 200 stops it, so the limit lies
  // between the last two.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    colleague->SetPosition(VisVector_cl(c.gap + radii, 0, 0));
    ASSERT_NEAR(shooter->GetBoundingRadiusDistXYToObject(colleague), c.gap, 0.01f);
    EActionShoot shot;
    ASSERT_TRUE(shot.Init(shooter, target, -1.0f));
    // Both ends are raised by 80, so the line runs level from the shooter to the target at 600 and
    // straight through the colleague's place.
    const EActionShoot::Hit hit = shot.TraceShot(target, shooter->mPosition + VisVector_cl(0, 0, 80),
                                                 target->mPosition + VisVector_cl(0, 0, 80));
    ASSERT_TRUE(hit.traced);
    EXPECT_EQ(hit.object, c.colleagueHit ? static_cast<EGenericObject*>(colleague) : target);
  }
}

// The object of a traced entity is what the scene answers, whether the entity is the target's
// own, another person's, one whose user data names another object, or one of no object.
TEST_F(ShootActions, ATracedEntitysObjectIsWhatTheSceneAnswers) {
  EPerson* target = Target(VisVector_cl(600, 0, 0));
  EPerson* other = Person(kCivilian, VisVector_cl(300, 0, 0));
  ASSERT_NE(target, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(target->mEntity, nullptr);
  ASSERT_NE(other->mEntity, nullptr);
  // Created through the engine and not through the scene, so no object belongs to it. That also
  // means the test has to remove it itself at the end.
  VisBaseEntity_cl* loose = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 900, 0), nullptr, nullptr);
  ASSERT_NE(loose, nullptr);
  const struct {
    const char* name;
    VisBaseEntity_cl* entity;
    EGenericObject* expected;
  } cases[] = {{"the target's", target->mEntity, target},
               {"another person's", other->mEntity, other},
               {"of no object", loose, nullptr},
               {"none", nullptr, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EActionShoot::TracedObject(c.entity, target), c.expected);
    // The missing entity is put only to TracedObject, which must answer null. The scene is not
    // asked about it.
    if (c.entity != nullptr) {
      EXPECT_EQ(gScene->GetObjectFromEntity(c.entity), c.expected);
    }
  }
  // The target's entity naming another object answers that object, as the scene does.
  target->mEntity->SetUserData(other);
  // TracedObject is given the target as well, but must not simply return it when the entity is the
  // target's: the entity's user data decides.
  EXPECT_EQ(EActionShoot::TracedObject(target->mEntity, target), gScene->GetObjectFromEntity(target->mEntity));
  EXPECT_EQ(EActionShoot::TracedObject(target->mEntity, target), static_cast<EGenericObject*>(other));
  // The entity names its own object again before the fixture takes the persons down.
  target->mEntity->SetUserData(target);
  Vision::Game.RemoveEntity(loose);
}

TEST_F(ShootActions, AHiddenUnshootableOrMissingTargetAbortsAndAnUnarmedPersonToo) {
  EPerson* shooter = Armed(VisVector_cl(0, 0, 0));
  EPerson* target = Target(VisVector_cl(300, 0, 0));
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(target, nullptr);
  EActionShoot shot;
  ASSERT_TRUE(shot.Init(shooter, target, -1.0f));
  // Each condition is broken alone and then restored, so every abort has just one possible cause.
  target->mFlags &= ~OF_SHOOTABLE;
  EXPECT_EQ(shot.Update(), UPDATE_ABORT);
  target->mFlags |= OF_SHOOTABLE;
  shooter->mEquipment = EQUIP_NONE;
  EXPECT_EQ(shot.Update(), UPDATE_ABORT);
  shooter->SetEquipment(EQUIP_PISTOL);
  // Running again with both conditions restored shows that the aborts came from them, and that the
  // same action can still be updated afterwards.
  EXPECT_EQ(shot.Update(), UPDATE_RUNNING);
  // No object has this id, so the target counts as missing.
  shot.mTargetId = 987654;
  EXPECT_EQ(shot.Update(), UPDATE_ABORT);
  // An injured target is no longer worth a shot: the action ends.
  shot.mTargetId = target->mID;
  target->mState = EPerson::PERSONSTATE_INJURED;
  shooter->SetAnimation(BLString("idle"), true, false, false);
  // An injured target ends the action as done, while a missing or unshootable one aborts it.
  EXPECT_EQ(shot.Update(), UPDATE_DONE);
}

TEST_F(ShootActions, AGangsterTakesItsRolesWeaponValuesAndAPowerReplacesOnlyThePower) {
  EPerson* gangster = Armed(VisVector_cl(0, 0, 0), EQUIP_PISTOL, ROLE_GANGSTER);
  EPerson* target = Target(VisVector_cl(300, 0, 0));
  ASSERT_NE(gangster, nullptr);
  ASSERT_NE(target, nullptr);
  EActionShoot shot;
  ASSERT_TRUE(shot.Init(gangster, target, 500.0f));
  // The role's range is 18 times 50, which is 900. Like the spread, the force and the interval, it
  // stays the role's own although a power is passed.
  EXPECT_FLOAT_EQ(shot.mRange, 18.0f * 50.0f);
  EXPECT_FLOAT_EQ(shot.mSpread, 10.0f);
  // The 500 given to Init is the one value that does not come from the gangster's role.
  EXPECT_FLOAT_EQ(shot.mPower, 500.0f);
  EXPECT_FLOAT_EQ(shot.mForce, 1900.0f);
  EXPECT_FLOAT_EQ(shot.mInterval, 2.0f);
  EXPECT_TRUE(shot.mSameHouse) << "neither is in a house";
  ActionCallback record;
  shot.GetInfo(&record);
  EXPECT_EQ(record.Parameters[0].iValue, target->mID);
  // The record points into the action, so it can be used only as long as the shot exists.
  EXPECT_EQ(record.Parameters[3].pValue, &shot.mForce) << "the force is passed by its address";
}

TEST_F(ShootActions, AnAimAtATargetOutOfReachEndsWithTheAimEnd) {
  EPerson* sniper = Armed(VisVector_cl(0, 0, 0), EQUIP_RIFLE, ROLE_SQUAD);
  // The target stands at 2600 and the aim reaches 2500, so the aim starts normally but cannot hold
  // it.
  EPerson* target = Target(VisVector_cl(2600, 0, 0));
  ASSERT_NE(sniper, nullptr);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(sniper->PushActionAim(ACTION_NEWLIST, nullptr, 2500.0f), nullptr);
  EActionAim* aim = sniper->PushActionAim(ACTION_NEWLIST, target, 2500.0f);
  ASSERT_NE(aim, nullptr);
  StepList(sniper);
  // After one step the aim is in state 1 and the sniper already names its target. The aim end has
  // to take that name back.
  EXPECT_EQ(aim->mState, 1);
  EXPECT_EQ(sniper->mAimTargetID, target->mID);
  int steps = 0;
  // The loop asks by name and not through the pointer, since the aim is no longer there once the
  // aim end has taken its place.
  while (sniper->IsCurrentAction("EActionAim") && steps < 400) {
    StepList(sniper);
    ++steps;
  }
  EXPECT_EQ(Queue(sniper), (std::vector<std::string>{"EActionAimEnd"}));
  StepList(sniper);
  // A single step of the aim end clears the target and leaves the list empty.
  EXPECT_EQ(sniper->mAimTargetID, -1);
  EXPECT_TRUE(sniper->IsIdle());
  // A missing target aborts at once.
  EActionAim* lost = sniper->PushActionAim(ACTION_NEWLIST, target, 2500.0f);
  ASSERT_NE(lost, nullptr);
  lost->mTargetId = 987654;
  EXPECT_EQ(lost->Update(), UPDATE_ABORT);
}

TEST_F(ShootActions, ThePreparedAimAndTheAimEndTakeOnlyPersonsAndTheAimEndHoldsItsPlace) {
  EGenericObject* box = Create(kShootBox, VisVector_cl(0, 0, 0));
  EPerson* sniper = Armed(VisVector_cl(0, 100, 0), EQUIP_RIFLE, ROLE_SQUAD);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(sniper, nullptr);
  EXPECT_EQ(box->PushActionPrepareAim(ACTION_NEWLIST), nullptr);
  EXPECT_EQ(box->PushActionAimEnd(ACTION_NEWLIST), nullptr);
  // The refused pushes must leave nothing behind in the box's list.
  EXPECT_TRUE(box->IsIdle());
  ASSERT_NE(sniper->PushActionPrepareAim(ACTION_NEWLIST), nullptr);
  StepList(sniper);
  // The point the player aims at turns the kneeling sniper.
  GetSceneLink().playerAimPoint = [](EGenericObject*, VisVector_cl& point) {
    // The sniper stands at y 100 and the point lies at y 400, so the direction is straight along
    // y. That is why the first column of the rotation is expected to have a y of 1 below.
    point = VisVector_cl(0, 400, 0);
    return true;
  };
  // The prepared aim does not end by itself, so this normally runs all 200 steps. The check for a
  // head only stops it if the list empties.
  for (int i = 0; i < 200 && sniper->GetActionList()->GetHead() != nullptr; ++i) StepList(sniper);
  auto* prepared = dynamic_cast<EActionPrepareAim*>(sniper->GetActionList()->GetHead());
  ASSERT_NE(prepared, nullptr) << "the prepared aim runs until it is replaced";
  EXPECT_EQ(prepared->mState, 2);
  EXPECT_NEAR(sniper->mRotation.GetColumn(0).y, 1.0f, 1e-4f);
  ASSERT_NE(sniper->PushActionAimEnd(ACTION_NEWLIST), nullptr);
  // A push for a new list replaces the prepared aim, but not the aim end: the push is refused and
  // returns null.
  EXPECT_EQ(sniper->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr) << "the aim end is not displaced";
}

TEST_F(ShootActions, TheWeaponIsDrawnOrPutAway) {
  EPerson* person = Armed(VisVector_cl(0, 0, 0), EQUIP_RIFLE);
  ASSERT_NE(person, nullptr);
  ASSERT_NE(person->PushActionEquipWeapon(ACTION_NEWLIST, 0), nullptr);
  StepList(person);
  EXPECT_EQ(person->mEquipment, EQUIP_NONE);
  // Drawing gives the pistol, although the person held a rifle before putting the weapon away.
  ASSERT_NE(person->PushActionEquipWeapon(ACTION_NEWLIST, 1), nullptr);
  StepList(person);
  EXPECT_EQ(person->mEquipment, EQUIP_PISTOL);
}

TEST_F(ShootActions, TheShootingBlockReadsBackAndAnEarlierBlockStillReads) {
  EPerson* shooter = Armed(VisVector_cl(0, 0, 0));
  EPerson* target = Target(VisVector_cl(300, 0, 0));
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(shooter->PushActionShoot(ACTION_NEWLIST, target, 333.0f), nullptr);
  auto* shot = static_cast<EActionShoot*>(shooter->GetActionList()->GetHead());
  // The fields are set by hand to values of their own, so that a field left out of the block shows
  // up after reading.
  shot->mShotTimer = 0.6f;
  shot->mFirstStep = false;
  shot->mShotStart = VisVector_cl(1, 2, 3);
  shot->mShotEnd = VisVector_cl(4, 5, 6);
  shot->mSquadRange = 420.0f;
  shot->mFinishing = true;
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  ASSERT_TRUE(shot->SerializeTo(out));
  EActionShoot copy;
  {
    MemoryArchive in(*out.GetStream());
    in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    ASSERT_TRUE(copy.SerializeFrom(in));
  }
  EXPECT_EQ(copy.GetOwner(), shooter) << "the base part comes first";
  EXPECT_EQ(copy.mTargetId, target->mID);
  EXPECT_FLOAT_EQ(copy.mShotTimer, 0.6f);
  EXPECT_FALSE(copy.mFirstStep);
  EXPECT_FLOAT_EQ(copy.mShotEnd.y, 5.0f);
  EXPECT_FLOAT_EQ(copy.mPower, 333.0f);
  EXPECT_FLOAT_EQ(copy.mSquadRange, 420.0f);
  EXPECT_TRUE(copy.mFinishing);
  // A cut block fails and leaves the copy as it was.
  const std::vector<uint8_t> bytes = out.GetBytes();
  // The cuts count bits: the first, half, and all but the last. The same copy is used each time,
  // and its timer must still hold the 0.6 read before.
  for (int cut : {1, out.GetSize() / 2, out.GetSize() - 1}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    EXPECT_FALSE(copy.SerializeFrom(part));
    EXPECT_FLOAT_EQ(copy.mShotTimer, 0.6f);
  }
  // The earlier block: the power and the target.
  MemoryArchive old;
  old.SetVersion(static_cast<int>(EScene::kUnitActionBaseBlockVersion) - 1);
  // The order is part of the earlier layout: first the power as a float, then the target as an
  // int. Swapped, each would be read from the other's bits.
  old.Write(150.0f);
  old.Write(static_cast<int>(target->mID));
  EActionShoot earlier;
  MemoryArchive oldIn(*old.GetStream());
  oldIn.SetVersion(static_cast<int>(EScene::kUnitActionBaseBlockVersion) - 1);
  ASSERT_TRUE(earlier.SerializeFrom(oldIn));
  EXPECT_EQ(earlier.mTargetId, target->mID);
  EXPECT_FLOAT_EQ(earlier.mPower, 150.0f);
}

}  // namespace shootactions_test
