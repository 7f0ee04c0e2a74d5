// The wolf pack's gathering (into the area, the wait until the pack is
// complete, the set-off along the own path), the police halt in front of the
// owner only (oncoming cars, the getaway car, the mission's veto, the sign's
// removal at an aborted end), the vehicle examination's reach, and the
// blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionexaminevehicle.h"
#include "actions/eactionhalt.h"
#include "actions/eactionlist.h"
#include "actions/eactionwait.h"
#include "actions/eactionwolfpackwait.h"
#include "actions/eactionzombiebite.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/units/personfixture.h"
#include "units/evehicle.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/evirtualobject.h"

namespace wolfpackhalt_test {

// Steps wolves, policemen and cars through the pack's gathering, the halt and the vehicle
// examination, and reads their saved blocks back. Tests push an action, call the list's Update by
// hand and look at the result, the queue or the equipment. The halt asks the mission through a
// hook in the scene link; the fixture's hook notes each object's id in HaltBlocks and answers by
// the veto flag kept there. Both outlive a single test, so SetUp resets them. Within a test the
// ids add up until they are cleared.
const char16_t* const kPackWolf = u"mod:Prototypes/Persons/Animals/wolf.z4p";
const char16_t* const kHaltPolice = u"mod:Prototypes/Persons/Police/policeman.z4p";
const char16_t* const kHaltCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";

// The energies the halted objects received, by object id.
struct HaltBlocks {
  // A function's static rather than a fixture member, so that the hook, which captures nothing,
  // can reach it.
  static std::vector<int>& Ids() {
    static std::vector<int> ids;
    return ids;
  }
  // When true, the hook answers false, which forbids the halt.
  static bool& Veto() {
    static bool veto = false;
    return veto;
  }
};

// Adds the mission hook, a square area and a view of an object's queue to the person fixture.
class WolfpackHalt : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    HaltBlocks::Ids().clear();
    HaltBlocks::Veto() = false;
    // Four steps make a second here.
    GetSceneLink().stepLength = [] { return 0.25f; };
    GetSceneLink().missionHalt = [](EPerson*, EGenericObject* object) {
      HaltBlocks::Ids().push_back(object->mID);
      return !HaltBlocks::Veto();
    };
  }
  // The hook is taken out and the fake game's mode set back to -1 before the base tears down, so
  // neither reaches the next test.
  void TearDown() override {
    GetSceneLink().missionHalt = nullptr;
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // Makes a square reaching half units from the centre to each side: half 300 around the origin
  // spans -300 to 300 on both axes. The box is taken from the finished polygon, and the grid gets
  // the area last, when its shape is complete. Returns null if the scene makes no object.
  EVirtualObject* Area(const VisVector_cl& centre, float half) {
    EVirtualObject* area = gScene->CreateVirtualObject();
    if (area == nullptr) return nullptr;
    Polygon square;
    for (const VisVector_cl& corner : {VisVector_cl(-half, -half, 0), VisVector_cl(half, -half, 0),
                                       VisVector_cl(half, half, 0), VisVector_cl(-half, half, 0)})
      square.AddVertex(centre.x + corner.x, centre.y + corner.y, centre.z + corner.z);
    area->SetPolygon(square);
    area->mBox = square.GetBoundingBox();
    gScene->GetSceneGrid().AddActor(area);
    return area;
  }
  // Class names from the head to the tail, so front() is the action being carried out and back()
  // the last one waiting.
  static std::vector<std::string> Queue(EGenericObject* object) {
    std::vector<std::string> names;
    for (auto* n = object->GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
};

TEST_F(WolfpackHalt, AWolfOutsideTheAreaWalksInFirst) {
  EVirtualObject* area = Area(VisVector_cl(0, 0, 0), 300.0f);
  ASSERT_NE(area, nullptr);
  EPerson* wolf = Person(kPackWolf, VisVector_cl(2000, 0, 0));
  ASSERT_NE(wolf, nullptr);
  ASSERT_NE(wolf->PushActionWolfpackWait(ACTION_NEWLIST, area, 2), nullptr);
  // The wolf stands at 2000, far outside the 300, so the first update puts the way in ahead of the
  // wait, which stays queued behind it. The test does not fix which action does the moving.
  EXPECT_EQ(wolf->GetActionList()->Update(), UPDATE_RUNNING);
  ASSERT_FALSE(Queue(wolf).empty());
  EXPECT_NE(Queue(wolf).front(), "EActionWolfpackWait") << "a move into the area comes first";
  EXPECT_EQ(Queue(wolf).back(), "EActionWolfpackWait");
  // Neither a person that is no virtual object's nor a missing area is taken.
  EXPECT_EQ(wolf->PushActionWolfpackWait(ACTION_NEWLIST, nullptr, 2), nullptr);
  EXPECT_EQ(wolf->PushActionWolfpackWait(ACTION_NEWLIST, wolf, 2), nullptr);
}

TEST_F(WolfpackHalt, APackOfThreeSetsOffTogether) {
  EVirtualObject* area = Area(VisVector_cl(0, 0, 0), 300.0f);
  ASSERT_NE(area, nullptr);
  std::vector<EPerson*> pack;
  for (int i = 0; i < 3; ++i) {
    // Places the wolves at x = -100, 0 and 100, all inside the area, so none of them needs a move
    // first.
    EPerson* wolf = Person(kPackWolf, VisVector_cl(-100.0f + 100.0f * i, 0, 0));
    ASSERT_NE(wolf, nullptr);
    pack.push_back(wolf);
  }
  // The first two wait alone.
  for (int i = 0; i < 2; ++i) ASSERT_NE(pack[i]->PushActionWolfpackWait(ACTION_NEWLIST, area, 3), nullptr);
  // Several rounds show that two of three keep waiting, however often they are updated.
  for (int step = 0; step < 3; ++step)
    for (int i = 0; i < 2; ++i) EXPECT_EQ(pack[i]->GetActionList()->Update(), UPDATE_RUNNING);
  // The cast holds because a wolf inside the area has nothing put ahead of its wait.
  auto* first = static_cast<EActionWolfpackWait*>(pack[0]->GetActionList()->GetHead());
  EXPECT_FALSE(first->mFirstStep) << "inside the area";
  EXPECT_FALSE(first->mDone);
  // The third completes the pack: it sets off in its first update, the
  // others, updated after it, in the same step.
  ASSERT_NE(pack[2]->PushActionWolfpackWait(ACTION_NEWLIST, area, 3), nullptr);
  // The update that completes the pack still returns UPDATE_RUNNING and only sets mDone;
  // UPDATE_DONE follows in the next one. That is why the flags can be read through the list's head
  // in between.
  EXPECT_EQ(pack[2]->GetActionList()->Update(), UPDATE_RUNNING);
  for (int i = 0; i < 2; ++i) pack[i]->GetActionList()->Update();
  for (EPerson* wolf : pack) {
    EXPECT_TRUE(static_cast<EActionWolfpackWait*>(wolf->GetActionList()->GetHead())->mDone);
    EXPECT_EQ(wolf->GetActionList()->Update(), UPDATE_DONE);
  }
  // A pack size of 0 sets off at once.
  EPerson* lone = Person(kPackWolf, VisVector_cl(50, 50, 0));
  ASSERT_NE(lone, nullptr);
  auto* wait = lone->PushActionWolfpackWait(ACTION_NEWLIST, area, 0);
  ASSERT_NE(wait, nullptr);
  // The action is still in the list after this update, since setting off and ending take two, so
  // wait may be read.
  lone->GetActionList()->Update();
  EXPECT_TRUE(wait->mDone);
}

// A wolf on a path sets off along it after a wait of at most a second: a
// way to the lane's start, the wait, then the path.
TEST_F(WolfpackHalt, AWolfOnAPathSetsOffAlongItWithinASecond) {
  EVirtualObject* area = Area(VisVector_cl(0, 0, 0), 300.0f);
  ASSERT_NE(area, nullptr);
  EPath* path = gScene->CreatePath();
  ASSERT_NE(path, nullptr);
  // The path lies at y = 1000, outside the area, so the wolf first has to find a way to it.
  path->mPoints.AddVertex(0.0f, 1000.0f, 0.0f);
  path->mPoints.AddVertex(2000.0f, 1000.0f, 0.0f);
  // Called after the last point is added, as the lanes follow from the points and the wolf heads
  // for a lane's start.
  path->UpdateLanes();
  // Twenty wolves sample the length of the wait, so the range is tested on more than one value.
  // They stand at x = 0 to 190, inside the area.
  for (int i = 0; i < 20; ++i) {
    EPerson* wolf = Person(kPackWolf, VisVector_cl(10.0f * i, 0, 0));
    ASSERT_NE(wolf, nullptr);
    wolf->mObjectPath = path;
    // With a pack size of 1 each wolf is enough by itself and sets off in its first update.
    ASSERT_NE(wolf->PushActionWolfpackWait(ACTION_NEWLIST, area, 1), nullptr);
    wolf->GetActionList()->Update();
    const std::vector<std::string> queue = Queue(wolf);
    // The finished wait is still at the head, because it leaves the list with the next update; the
    // three new actions stand behind it.
    ASSERT_EQ(queue, (std::vector<std::string>{"EActionWolfpackWait", "EActionFindPath", "EActionWait", "EActionUsePath"}));
    // Two nodes past the head is the third entry. The names were asserted just before, which makes
    // the cast below valid.
    auto* node = wolf->GetActionList()->GetActions().GetHead()->next->next;
    auto* wait = static_cast<EActionWait*>(node->value);
    EXPECT_GE(wait->mDuration, 0.0f);
    EXPECT_LE(wait->mDuration, 1.0f);
  }
}

TEST_F(WolfpackHalt, AHaltBlocksOncomingCarsInFrontOnly) {
  EPerson* police = Person(kHaltPolice, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  // Without rotation the policeman faces along +x, so a positive x is in front of him and a
  // negative one behind.
  police->SetRotation(VisMatrix3x3_cl());
  struct Case {
    const char* what;
    VisVector_cl at;
    float heading;  // degrees
    bool halted;
  } cases[] = {
      {"oncoming in front", VisVector_cl(300, 0, 0), 180.0f, true},
      {"driving away in front", VisVector_cl(300, 200, 0), 0.0f, false},
      {"behind", VisVector_cl(-300, 0, 0), 0.0f, false},
  };
  std::vector<EGenericObject*> cars;
  for (const Case& c : cases) {
    EGenericObject* car = Create(kHaltCar, c.at);
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->mType, ACTOR_VEHICLE);
    car->SetRotation(VisMath_cl::EulerToMatrix(c.heading, 0.0f, 0.0f));
    cars.push_back(car);
  }
  // The radius takes in all three cars, the farthest being about 361 away, so distance decides
  // nothing here.
  auto* halt = police->PushActionHalt(ACTION_NEWLIST, 800.0f, HALT_VEHICLES);
  ASSERT_NE(halt, nullptr);
  EXPECT_EQ(police->GetActionList()->Update(), UPDATE_RUNNING);
  EXPECT_EQ(police->mEquipment, EQUIP_REDIRECTSIGN);
  // The mission is asked about the halted ones only, every step.
  EXPECT_EQ(HaltBlocks::Ids(), std::vector<int>{cars[0]->mID});
  // The ids are not cleared in between, so the second step's question about the same car makes two
  // entries.
  police->GetActionList()->Update();
  EXPECT_EQ(HaltBlocks::Ids().size(), 2u);
  // With both kinds every object in front counts, whatever its heading; a
  // veto of the first ends the step's walk.
  police->ClearActions();
  ASSERT_NE(police->PushActionHalt(ACTION_NEWLIST, 800.0f, HALT_BOTH), nullptr);
  // Drops the entries of the first halt, so that the size below counts a single step.
  HaltBlocks::Ids().clear();
  police->GetActionList()->Update();
  // The oncoming car and the one driving away; the third is behind and left out with this kind
  // too.
  EXPECT_EQ(HaltBlocks::Ids().size(), 2u) << "the two cars in front";
  HaltBlocks::Veto() = true;
  HaltBlocks::Ids().clear();
  police->GetActionList()->Update();
  EXPECT_EQ(HaltBlocks::Ids().size(), 1u) << "the veto ends the walk";
  HaltBlocks::Veto() = false;
  // A new list ends the halt aborted: the sign goes.
  ASSERT_NE(police->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr);
  // The halt is cut short while its sign is in hand, and its aborted end empties the hand.
  EXPECT_EQ(police->mEquipment, EQUIP_NONE);
}

TEST_F(WolfpackHalt, TheGetawayCarIsNeverHaltedAndAPersonsHaltTakesNoSign) {
  EPerson* police = Person(kHaltPolice, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  police->SetRotation(VisMatrix3x3_cl());
  auto* getaway = static_cast<EVehicle*>(Create(kHaltCar, VisVector_cl(300, 0, 0)));
  ASSERT_NE(getaway, nullptr);
  // Place and heading are those of the car halted in the test above, so the vehicle's type alone
  // makes the difference.
  getaway->SetRotation(VisMath_cl::EulerToMatrix(180.0f, 0.0f, 0.0f));
  getaway->SetVehicleRole(28);
  // Makes sure that the role really shows as the vehicle's type, without which the empty list
  // below would prove nothing.
  ASSERT_EQ(getaway->GetVehicleType(), 28);
  ASSERT_NE(police->PushActionHalt(ACTION_NEWLIST, 800.0f, HALT_VEHICLES), nullptr);
  police->GetActionList()->Update();
  EXPECT_TRUE(HaltBlocks::Ids().empty()) << "the getaway car comes on";
  // With both kinds it is halted all the same.
  police->ClearActions();
  ASSERT_NE(police->PushActionHalt(ACTION_NEWLIST, 800.0f, HALT_BOTH), nullptr);
  police->GetActionList()->Update();
  EXPECT_EQ(HaltBlocks::Ids(), std::vector<int>{getaway->mID});
  // Halting persons: no sign; a civilian in front is asked about.
  police->ClearActions();
  HaltBlocks::Ids().clear();
  EPerson* walker = Person(kCivilian, VisVector_cl(0, 0, 0));
  ASSERT_NE(walker, nullptr);
  // Moved in front of the policeman after its creation at his place. The car still stands at 300,
  // yet a halt for persons does not ask about it.
  walker->SetPosition(VisVector_cl(200, 0, 0));
  ASSERT_NE(police->PushActionHalt(ACTION_NEWLIST, 800.0f, HALT_PERSONS), nullptr);
  police->GetActionList()->Update();
  EXPECT_EQ(police->mEquipment, EQUIP_NONE);
  EXPECT_EQ(HaltBlocks::Ids(), std::vector<int>{walker->mID});
  // REPLACEFIRST drops the halt without its end.
  police->ClearActions();
  ASSERT_NE(police->PushActionHalt(ACTION_NEWLIST, 800.0f, HALT_VEHICLES), nullptr);
  police->GetActionList()->Update();
  // Asserted so that the sign is known to be in hand before the replacement.
  ASSERT_EQ(police->mEquipment, EQUIP_REDIRECTSIGN);
  // Unlike ACTION_NEWLIST, which ends the halt as aborted and takes the sign away, this mode runs
  // no end, so the equipment stays as the halt left it.
  ASSERT_NE(police->PushActionWait(ACTION_REPLACEFIRST, 1.0f), nullptr);
  EXPECT_EQ(police->mEquipment, EQUIP_REDIRECTSIGN) << "the sign stays";
}

TEST_F(WolfpackHalt, TheExaminationNeedsTheVehicleWithinFifty) {
  EPerson* police = Person(kHaltPolice, VisVector_cl(0, 0, 0));
  EGenericObject* car = Create(kHaltCar, VisVector_cl(0, 0, 0));
  ASSERT_NE(police, nullptr);
  ASSERT_NE(car, nullptr);
  struct Case {
    float gap;
    bool destroyed;
    int result;
  } cases[] = {{50.0f, false, UPDATE_DONE}, {50.5f, false, UPDATE_ABORT}, {10.0f, true, UPDATE_ABORT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    // The distance takes the bounding radii into account, so it is measured once from afar and the
    // car then moved closer by the surplus. If far were 2800, a gap of 50 would put the car at
    // 3000 - 2750 = 250.
    car->SetPosition(VisVector_cl(3000, 0, 0));
    const float far = police->GetBoundingRadiusDistXYToObject(car);
    car->SetPosition(VisVector_cl(3000.0f - (far - c.gap), 0, 0));
    static_cast<EVehicle*>(car)->mDestroyed = c.destroyed;
    ASSERT_NE(police->PushActionExamineVehicle(ACTION_NEWLIST, car), nullptr);
    EXPECT_EQ(police->GetActionList()->Update(), c.result);
    // Empties the list, so each case starts with its own examination.
    police->ClearActions();
  }
  static_cast<EVehicle*>(car)->mDestroyed = false;
  EXPECT_EQ(police->PushActionExamineVehicle(ACTION_NEWLIST, nullptr), nullptr);
}

TEST_F(WolfpackHalt, TheBlocksReadBack) {
  EPerson* police = Person(kHaltPolice, VisVector_cl(10, 20, 0));
  EVirtualObject* area = Area(VisVector_cl(0, 0, 0), 100.0f);
  ASSERT_NE(police, nullptr);
  ASSERT_NE(area, nullptr);
  // These actions live on the stack and never enter a list; they are filled by Init or by hand
  // just for the writing.
  EActionHalt halt;
  ASSERT_TRUE(halt.Init(police, 650.0f, HALT_PERSONS));
  EActionWolfpackWait wait;
  ASSERT_TRUE(wait.Init(police, area, 4));
  wait.mFirstStep = false;
  EActionExamineVehicle examine;
  examine.mTargetId = 55;
  EActionZombieBite bite;
  bite.mTargetId = 12;
  bite.mTimer = 2.5f;
  bite.mFirstStep = false;
  // The tag belongs to the base part, so reading it back shows that this part is in the block as
  // well.
  bite.SetTag("bitten");
  MemoryArchive out;
  out.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  // Four blocks go into one archive without separators. They must be read in the same order, and a
  // block that took too much or too little would shift those after it.
  ASSERT_TRUE(halt.SerializeTo(out));
  ASSERT_TRUE(wait.SerializeTo(out));
  ASSERT_TRUE(examine.SerializeTo(out));
  ASSERT_TRUE(bite.SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
  EActionHalt halt2;
  EActionWolfpackWait wait2;
  EActionExamineVehicle examine2;
  EActionZombieBite bite2;
  ASSERT_TRUE(halt2.SerializeFrom(in));
  ASSERT_TRUE(wait2.SerializeFrom(in));
  ASSERT_TRUE(examine2.SerializeFrom(in));
  ASSERT_TRUE(bite2.SerializeFrom(in));
  EXPECT_FLOAT_EQ(halt2.mRadius, 650.0f);
  // The halt took its position from the policeman in Init, and the block carries it along.
  EXPECT_EQ(halt2.mPosition, VisVector_cl(10, 20, 0));
  EXPECT_TRUE(halt2.mAnimate);
  EXPECT_EQ(halt2.mHaltType, HALT_PERSONS);
  EXPECT_EQ(wait2.mAreaId, area->mID);
  EXPECT_EQ(wait2.mPackSize, 4);
  EXPECT_FALSE(wait2.mFirstStep);
  EXPECT_EQ(examine2.mTargetId, 55);
  EXPECT_EQ(bite2.mTargetId, 12);
  EXPECT_FLOAT_EQ(bite2.mTimer, 2.5f);
  EXPECT_TRUE(bite2.GetTag() == "bitten") << "the bite's block keeps the base part";
  // Nothing left over means that the four reads together took exactly what was written.
  EXPECT_EQ(in.GetBytesLeft(), 0);
  // Cut anywhere, the reads fail.
  const std::vector<uint8_t> bytes = out.GetBytes();
  // The cuts fall near the start, at a third and just before the end, where the early blocks may
  // still read whole.
  for (int cut : {8, out.GetSize() / 3, out.GetSize() - 8}) {
    SCOPED_TRACE(cut);
    MemoryArchive part;
    part.SetVersion(static_cast<int>(EScene::kSaveStreamVersion));
    part.SetData(bytes.data(), cut);
    EActionHalt a;
    EActionWolfpackWait b;
    EActionExamineVehicle c;
    EActionZombieBite d;
    // The chain stops at the first failed read, so the check asks that at least one of the four
    // fails, whichever the cut hits.
    EXPECT_FALSE(a.SerializeFrom(part) && b.SerializeFrom(part) && c.SerializeFrom(part) && d.SerializeFrom(part));
  }
}

// The zombie bite's block before its base part came: the victim, the time
// and the first-step flag, no effect.
TEST_F(WolfpackHalt, AZombieBiteBlockOfTheEarlierLayoutReads) {
  // The last version before the layout changed, derived from the constant so that it stays right
  // next to the change.
  const int earlier = static_cast<int>(EScene::kThrowMolotovBlockVersion) - 1;
  MemoryArchive old;
  old.SetVersion(earlier);
  // Written field by field, since SerializeTo is not used for the old layout; order and types must
  // match what the reader expects: int, float and two bools.
  old.Write(static_cast<int>(12));
  old.Write(2.5f);
  old.Write(false);
  old.Write(false);
  MemoryArchive in(*old.GetStream());
  // The reader chooses the layout by the archive's version, so it has to be the earlier one here
  // too.
  in.SetVersion(earlier);
  EActionZombieBite bite;
  ASSERT_TRUE(bite.SerializeFrom(in));
  // The old block ends after the second bool; no bytes left shows that no base part was looked
  // for.
  EXPECT_EQ(in.GetBytesLeft(), 0);
  EXPECT_EQ(bite.mTargetId, 12);
  EXPECT_FLOAT_EQ(bite.mTimer, 2.5f);
  EXPECT_FALSE(bite.mFirstStep);
}

}  // namespace wolfpackhalt_test
