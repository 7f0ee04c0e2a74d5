// The action queue and what drives objects through it: the push family's
// refusals and insert modes, recording and playback, the movement planner
// (ground, bridges between banks, from house to house), carrying and
// waiting points, and objects following a path to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/eactioncrossbridge.h"
#include "actions/eactionenterhouse.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionmove.h"
#include "actions/eactionnop.h"
#include "tests/world/simrouter.h"
#include "actions/eactionwait.h"
#include "app/registrations/actionregistrations.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/world/movefixture.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/ebridgeinstallpoint.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/waitingpoint.h"

namespace {

// Each test starts on flat ground at height 100, with the simulated router installed and the
// mission answering 0 when an object reaches the end of its path. A test changes that answer
// through Answer().
class ObjectActions : public MoveFixture {
 protected:
  void SetUp() override {
    MoveFixture::SetUp();
    if (HasFatalFailure()) return;
    // Mode and answer live outside the fixture object and would carry over from the test before,
    // so both are set anew.
    FakeGame::Mode() = 0;
    Answer() = 0;
    // The route finder, its searches served in each step as the game does.
    GetSceneLink().missionPathFinished = [](EGenericObject*, EPath*) { return Answer(); };
    InstallSimRouter();
  }
  void TearDown() override {
    // Taken out while the world still stands, in the reverse order of SetUp.
    RemoveSimRouter();
    MoveFixture::TearDown();
  }
  // A static function that returns a reference: the mission callback captures nothing and still
  // sees the value a test assigns later.
  static int& Answer() {
    static int answer = 0;
    return answer;
  }
  // The queue's class names, head first.
  static std::vector<std::string> Queue(EGenericObject& object) {
    std::vector<std::string> names;
    for (auto* n = object.GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
  // In the plans checked here, 1 is a way over ground to a point, 5 a crossing of the leg's
  // bridge, 4 leaving the leg's house and 3 entering it.
  static std::vector<int> Kinds(const std::vector<EGenericObject::MoveLeg>& legs) {
    std::vector<int> kinds;
    for (const auto& leg : legs) kinds.push_back(leg.kind);
    return kinds;
  }
  // The z of the argument does not count. With PLACEMENT_NONE and mHeight at the terrain's height,
  // the box is put at 100 whatever height was passed.
  EGenericObject* Standing(const VisVector_cl& position) {
    EGenericObject* box = Box(position);
    box->mPlacement = PLACEMENT_NONE;
    box->mHeight = kFlat;
    box->PlaceAt(VisVector_cl(position.x, position.y, kFlat), VisMatrix3x3_cl());
    return box;
  }
  // Steps the object until its queue is empty (at most the bound).
  static int RunUntilIdle(EGenericObject& object, int bound = 2000) {
    int steps = 0;
    while (object.HasAnyAction() && steps < bound) {
      object.UpdateStep();
      ++steps;
    }
    return steps;
  }
  EBridgeInstallPoint* Bridge(const VisVector_cl& centre, uint8_t a, uint8_t b, bool installed) {
    EBridgeInstallPoint* bridge = gScene->CreateBridgeInstallPoint();
    OrientedBox area;
    area.SetExtents(VisVector_cl(200, 100, 50));
    area.SetCentreAndRotation(centre, VisMatrix3x3_cl());
    bridge->SetArea(area);
    // The banks are given by the test and written after SetArea, so these values are the ones that
    // stand when a plan is made.
    bridge->mRegionA = a;
    bridge->mRegionB = b;
    bridge->mBridgeInstalled = installed;
    return bridge;
  }
  static void Regions(int firstColumn, int lastColumn, uint8_t region) {
    // Fills whole columns over all rows, both end columns included. Banks and rivers become strips
    // that cannot be walked around.
    for (int row = 0; row < SceneGrid::kWidth; ++row)
      for (int column = firstColumn; column <= lastColumn; ++column)
        gScene->GetSceneGrid().SetRegion(column, row, region);
  }
};

// ---------------------------------------------------------------- the push family

TEST_F(ObjectActions, PushesRespectTheHeadAndTheirInitialisation) {
  EGenericObject* box = Standing(VisVector_cl(0, 0, 0));
  EActionWait* head = box->PushActionWait(ACTION_APPEND, 5.0f);
  ASSERT_NE(head, nullptr);
  // An uninterruptible head blocks the modes that would throw it away. NEWLIST and REPLACEFIRST
  // return null and leave the queue alone, while APPEND does not touch the head and goes through.
  head->SetInterruptible(false);
  EXPECT_EQ(box->PushActionWait(ACTION_NEWLIST, 1.0f), nullptr);
  EXPECT_EQ(box->PushActionFindPath(ACTION_REPLACEFIRST, 1, 2, 3), nullptr);
  EXPECT_EQ(box->GetActionCount(), 1) << "nothing was inserted";
  EXPECT_FALSE(box->CanStopAction());
  EXPECT_NE(box->PushActionWait(ACTION_APPEND, 1.0f), nullptr) << "appending still works";
  head->SetInterruptible(true);
  // An initialisation that fails takes the action out again.
  EXPECT_EQ(box->PushActionInterruptAnim(ACTION_INSERT, BLString()), nullptr);
  EXPECT_EQ(box->PushActionEnterHouse(ACTION_APPEND, nullptr), nullptr);
  // The waits of 5 and 1 seconds are still there, and neither of the failed pushes left an entry
  // behind.
  EXPECT_EQ(box->GetActionCount(), 2);
  // With the head interruptible again, NEWLIST drops both waits and leaves the new action alone in
  // the queue.
  EXPECT_NE(box->PushActionFindPath(ACTION_NEWLIST, 1, 2, 3), nullptr);
  EXPECT_EQ(Queue(*box), std::vector<std::string>{"EActionFindPath"});
  EXPECT_TRUE(box->IsCurrentAction("eactionfindpath")) << "names ignore case";
  box->ClearActions();
  EXPECT_TRUE(box->IsIdle());
}

TEST_F(ObjectActions, ActionNamesMatchWithoutCaseOnly) {
  EGenericObject* box = Standing(VisVector_cl(0, 0, 0));
  ASSERT_NE(box->PushActionFindPath(ACTION_NEWLIST, 1, 2, 3), nullptr);
  // The wrong names each miss by little: one character short, one too many, another first or last
  // letter, a trailing space. '@' comes directly before 'A' in ASCII, so it lies just outside the
  // letters that case folding may touch.
  const struct {
    const char* name;
    bool matches;
  } cases[] = {
      {"EActionFindPath", true},  {"eactionfindpath", true}, {"EACTIONFINDPATH", true}, {"EActionFindpatH", true},
      {"EActionFindPat", false},  {"EActionFindPaths", false}, {"EActionFindPatj", false}, {"EActionFindPat@", false},
      {"EActionMove", false},     {"", false},                {"FActionFindPath", false}, {"EActionFindPath ", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(box->IsCurrentAction(c.name), c.matches) << c.name;
    // With a single action in the queue, the question about the head and the one about the whole
    // queue must agree.
    EXPECT_EQ(box->HasAction(c.name), c.matches) << c.name;
  }
  EXPECT_FALSE(box->IsCurrentAction(nullptr));
  box->ClearActions();
  EXPECT_FALSE(box->IsCurrentAction("EActionFindPath")) << "an empty queue has no head";
}

TEST_F(ObjectActions, InsertModesPlaceTheActions) {
  EGenericObject* box = Standing(VisVector_cl(0, 0, 0));
  box->PushActionWait(ACTION_APPEND, 1.0f);      // W
  box->PushActionNOP(ACTION_APPEND, "last");      // W N
  box->PushEActionMove(ACTION_INSERTBEFORELAST, 1, 0, 0);  // W M N
  // The letters follow the queue after each push. INSERTAFTERFIRST counts from the head at that
  // moment, so F lands in second place and moves to third when the next wait is inserted in front.
  box->PushActionFindPath(ACTION_INSERTAFTERFIRST, 2, 0, 0);  // W F M N
  box->PushActionWait(ACTION_INSERT, 2.0f);      // W W F M N
  EXPECT_EQ(Queue(*box), (std::vector<std::string>{"EActionWait", "EActionWait", "EActionFindPath", "EActionMove",
                                                    "EActionNOP"}));
  EXPECT_TRUE(box->IsNextAction("EActionWait"));
  EXPECT_TRUE(box->HasAction("EActionNOP"));
  // Replacing takes out the front wait and puts the search in its place, so the count stays at 5.
  box->PushActionFindPath(ACTION_REPLACEFIRST, 3, 0, 0);
  EXPECT_EQ(Queue(*box).front(), "EActionFindPath");
  EXPECT_EQ(box->GetActionCount(), 5);

  // Three legs pushed with INSERT end up first, in their order.
  std::vector<EGenericObject::MoveLeg> legs(3);
  for (int i = 0; i < 3; ++i) legs[size_t(i)].point.Set(float(100 * (i + 1)), 0, 0);
  // Inserting the legs one by one at the front would leave them reversed, as 300, 200, 100. The
  // loop below walks i nodes from the head and expects 100, 200, 300.
  box->PushPlannedMoves(legs, ACTION_INSERT, true);
  for (int i = 0; i < 3; ++i) {
    auto* node = box->GetActionList()->GetActions().GetHead();
    for (int k = 0; k < i; ++k) node = node->next;
    EXPECT_EQ(node->value->GetPlanInfo().target.x, float(100 * (i + 1))) << i;
  }
}

TEST_F(ObjectActions, RecordedPushesPlayBackWithoutInitialisation) {
  EGenericObject* box = Standing(VisVector_cl(0, 0, 0));
  MemoryArchive record;
  box->StartActionRecording(&record);
  box->PushEActionMove(ACTION_APPEND, 300, 40, 0);
  // Inserted before the move although pushed after it. The records keep the order of the pushes,
  // so the replay arrives at wait, then move only if it uses the recorded insert mode too.
  box->PushActionWait(ACTION_INSERT, 2.5f);
  // Recording ends before the queue is cleared, so the archive holds the two pushes and the replay
  // starts from an empty queue.
  box->StartActionRecording(nullptr);
  box->ClearActions();
  // A matrix no rotation would give, used as a marker: an initialisation that set the move's
  // rotation would overwrite the 2 in its first element.
  const VisMatrix3x3_cl marker(2, 0, 0, 0, 2, 0, 0, 0, 2);
  box->mMoveRotation = marker;
  for (int i = 0; i < 2; ++i) {
    BLString tag;
    // The caller takes the tag "action" off the archive before the replay reads the rest. For that
    // reason the hand-written records below start directly with the class name.
    ASSERT_NE(record.Read(tag), 0);
    EXPECT_EQ(tag, "action");
    ASSERT_NE(ReplayActionRecord(record), nullptr) << i;
  }
  EXPECT_EQ(Queue(*box), (std::vector<std::string>{"EActionWait", "EActionMove"}));
  EXPECT_EQ(box->mMoveRotation.m[0], 2.0f) << "the move's initialisation did not run again";
  auto* wait = static_cast<EActionWait*>(box->GetActionList()->GetHead());
  EXPECT_FLOAT_EQ(wait->mDuration, 2.5f);
  // The saved form carries the target's x and y; its height is the owner's.
  const VisVector_cl target = box->GetNextAction()->GetPlanInfo().target;
  EXPECT_EQ(target.x, 300.0f);
  EXPECT_EQ(target.y, 40.0f);
  EXPECT_EQ(box->GetNextAction()->GetOwner(), box);

  // A record of an unknown class or a missing object is refused with a log line.
  MemoryArchive bad;
  bad.Write("EActionNoSuchThing");
  bad.Write(0);
  bad.Write(box->mID);
  EXPECT_EQ(ReplayActionRecord(bad), nullptr);
  EXPECT_TRUE(console.Mentions("unknown class"));
  MemoryArchive orphan;
  orphan.Write("EActionWait");
  orphan.Write(0);
  // An id no object here has. The class is known and its data complete, so the missing owner is
  // what makes the replay return null.
  orphan.Write(987654);
  orphan.Write(1.0f);
  EXPECT_EQ(ReplayActionRecord(orphan), nullptr);
  // Neither refused record added anything to the two replayed actions.
  EXPECT_EQ(box->GetActionCount(), 2);
}

TEST_F(ObjectActions, TwoAppendedMovesArriveInOrderAndGlide) {
  // A walker: the route finder plans a person's way (a plain box has no
  // terrain class to search for).
  EGenericObject* walker = Create(u"mod:Prototypes/Persons/Civil/civilian.z4p", VisVector_cl(0, 0, kFlat));
  ASSERT_NE(walker, nullptr);
  walker->PushActionMove(ACTION_APPEND, VisVector_cl(200, 0, kFlat), false);
  walker->PushActionMove(ACTION_APPEND, VisVector_cl(200, 300, kFlat), false);
  ASSERT_EQ(Queue(*walker), (std::vector<std::string>{"EActionFindPath", "EActionFindPath"}));
  bool glided = false, passedFirst = false;
  const float near = 5.0f;  // a point target's reach
  auto gap = [&](float x, float y) { return std::hypot(walker->mPosition.x - x, walker->mPosition.y - y); };
  for (int step = 0; step < 400 && walker->HasAnyAction(); ++step) {
    // The searches are served before the walker's step, so that a FindPath action at the head can
    // get its route. Without this call nothing in the loop would answer it.
    ERouteFinder::GetInstance()->UpdateStep();
    walker->UpdateStep();
    // Stays true once the walker has come within 5 units of the first target, since it moves on
    // from there.
    if (gap(200, 0) <= near) passedFirst = true;
    // A walker heading straight for (200, 300) would pass y = 50 at about x = 33, so the limit
    // catches a skipped or swapped first target.
    if (!passedFirst) {
      EXPECT_LT(std::fabs(walker->mPosition.y), 50.0f) << "the first target comes first";
    }
    // Half a step is shown. If the entity just took over the object's position, the two would be
    // equal in every step and glided would stay false.
    walker->InterpolateEntityTransform(GetSceneLink().StepLength() * 0.5f);
    const VisVector_cl shown = walker->mEntity->GetPosition();
    if (!(shown == walker->mPosition)) glided = true;
  }
  EXPECT_TRUE(passedFirst);
  EXPECT_TRUE(glided) << "between steps the entity shows a point between";
  EXPECT_LE(gap(200, 300), near);
  EXPECT_FALSE(walker->HasAnyAction());
  EXPECT_FALSE(walker->mMoving);
}

// ---------------------------------------------------------------- planning

TEST_F(ObjectActions, GroundLegsOverBridgesBetweenBanks) {
  EGenericObject* box = Standing(VisVector_cl(-3000, 0, 0));
  // Three banks with two rivers between them. Of the points used here, x = -3000 and -2000 lie on
  // bank 1, 1000 in the first river, 2500 on bank 2 and 8000 on bank 3.
  Regions(0, 130, 1);
  Regions(131, 140, SceneGrid::kRegionWater);
  Regions(141, 170, 2);
  Regions(171, 180, SceneGrid::kRegionWater);
  Regions(181, 255, 3);
  const VisVector_cl start = box->mPosition, bank2(2500, 0, kFlat), bank3(8000, 0, kFlat);
  std::vector<EGenericObject::MoveLeg> legs;
  // The same region, and water at either end: one leg.
  EXPECT_TRUE(box->PlanGroundLegs(start, VisVector_cl(-2000, 50, kFlat), &legs));
  EXPECT_EQ(Kinds(legs), std::vector<int>{1});
  legs.clear();
  EXPECT_TRUE(box->PlanGroundLegs(start, VisVector_cl(1000, 0, kFlat), &legs));
  EXPECT_EQ(Kinds(legs), std::vector<int>{1});
  // No bridge at all: a single leg; the route finder stops at the bank.
  legs.clear();
  EXPECT_TRUE(box->PlanGroundLegs(start, bank2, &legs));
  EXPECT_EQ(Kinds(legs), std::vector<int>{1});
  // A direct bridge without a bridge on it: to it and over it, and no.
  EBridgeInstallPoint* first = Bridge(VisVector_cl(1100, 0, kFlat), 1, 2, false);
  legs.clear();
  // The answer is false because the bridge is not installed, yet the legs up to it and over it are
  // filled in. A caller must not take a non-empty list for a plan that succeeds.
  EXPECT_FALSE(box->PlanGroundLegs(start, bank2, &legs));
  EXPECT_EQ(Kinds(legs), (std::vector<int>{1, 5}));
  EXPECT_EQ(legs[1].bridge, first);
  EXPECT_EQ(legs[0].point, first->GetTargetPoint(box, TARGET_PONTON_BRIDGE, nullptr));
  // Two installed bridges chain bank 1 to bank 3.
  first->mBridgeInstalled = true;
  // Its banks are given as 3 and 2, the far one first. Coming from bank 2, the plan has to use it
  // backwards, so its approach is the opposite target point.
  EBridgeInstallPoint* second = Bridge(VisVector_cl(5200, 0, kFlat), 3, 2, true);
  legs.clear();
  EXPECT_TRUE(box->PlanGroundLegs(start, bank3, &legs));
  // To the first bridge, over it, to the second, over it, and on to the target. Each crossing has
  // a ground leg before and after it.
  EXPECT_EQ(Kinds(legs), (std::vector<int>{1, 5, 1, 5, 1}));
  EXPECT_EQ(legs[3].bridge, second);
  EXPECT_EQ(legs[2].point, second->GetTargetPoint(box, TARGET_OPPOSITE_BRIDGE, nullptr))
      << "entered from its second bank";
  EXPECT_EQ(legs[4].point, bank3);
  // The plan as actions: find-path legs with the crossings between.
  box->PushActionMoveOnGround(ACTION_APPEND, bank3, false);
  // Each leg of kind 1 became a FindPath and each leg of kind 5 a CrossBridge, in the order of the
  // plan.
  EXPECT_EQ(Queue(*box), (std::vector<std::string>{"EActionFindPath", "EActionCrossBridge", "EActionFindPath",
                                                    "EActionCrossBridge", "EActionFindPath"}));
}

TEST_F(ObjectActions, APersonGoesFromHouseToHouse) {
  auto house = [&](const VisVector_cl& at) {
    return static_cast<EOpenHouse*>(Create(u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p", at));
  };
  EOpenHouse* a = house(VisVector_cl(-1000, 0, kFlat));
  EOpenHouse* b = house(VisVector_cl(1000, 0, kFlat));
  // The lambda casts without checking, so the type is confirmed before members of EOpenHouse are
  // used.
  ASSERT_EQ(a->mType, ACTOR_OPEN_HOUSE);
  auto* person = static_cast<EPerson*>(Create(u"mod:Prototypes/Persons/Civil/civilian.z4p", VisVector_cl(-1000, 0, kFlat)));
  ASSERT_NE(person, nullptr);
  // Puts the person into house A directly, without an action, so the plan has to begin with the
  // way out.
  person->mEnteredHouseID = a->mID;
  const VisVector_cl inside(1000, 10, kFlat + 5.0f);
  std::vector<EGenericObject::MoveLeg> legs;
  EXPECT_TRUE(person->PlanMoveLegs(b, inside, ACTION_APPEND, &legs));
  EXPECT_EQ(Kinds(legs), (std::vector<int>{1, 4, 1, 3, 1}));
  VisVector_cl exitA, entryB;
  // The flag picks the side of the door: false gives the point inside, where leaving starts, and
  // true the one where entering starts.
  a->GetEntrancePosition(exitA, false);
  b->GetEntrancePosition(entryB, true);
  EXPECT_EQ(legs[0].point, exitA) << "to A's inside door point";
  EXPECT_EQ(legs[1].object, a);
  EXPECT_EQ(legs[2].point, entryB);
  EXPECT_EQ(legs[3].object, b);
  EXPECT_EQ(legs[4].point, inside);
  // Inside the same house: one leg.
  legs.clear();
  EXPECT_TRUE(person->PlanMoveLegs(a, VisVector_cl(-1000, 10, kFlat + 5.0f), ACTION_APPEND, &legs));
  EXPECT_EQ(Kinds(legs), std::vector<int>{1});
  // A locked house: up to its door and the try to enter, and no.
  ASSERT_NE(b->GetDoorRecord(b->GetEntranceDoorID()), nullptr);
  b->SetDoorState(b->GetEntranceDoorID(), EOpenHouse::kDoorLocked);
  legs.clear();
  // The plan stops at the failed entry: the last leg, to the point inside, is missing compared
  // with the five legs above.
  EXPECT_FALSE(person->PlanMoveLegs(b, inside, ACTION_APPEND, &legs));
  EXPECT_EQ(Kinds(legs), (std::vector<int>{1, 4, 1, 3}));
  // Without a list the planner still gives its yes or no, so a caller can ask whether a target can
  // be reached.
  EXPECT_FALSE(person->PlanMoveLegs(b, inside, ACTION_APPEND, nullptr));
  // Queued actions decide the house the new legs start in.
  b->SetDoorState(b->GetEntranceDoorID(), EOpenHouse::kDoorClosed);
  // -1 means in no house. The person now gets into B only through the queued action, not through
  // its present state.
  person->mEnteredHouseID = -1;
  person->PushActionEnterHouse(ACTION_APPEND, b);
  legs.clear();
  EXPECT_TRUE(person->PlanMoveLegs(b, inside, ACTION_APPEND, &legs));
  EXPECT_EQ(Kinds(legs), std::vector<int>{1}) << "after the queued entry it is inside B";
  legs.clear();
  // The inserted legs run before the queued entry, so that entry does not count for them and they
  // need their own way to the door and through it.
  EXPECT_TRUE(person->PlanMoveLegs(b, inside, ACTION_INSERT, &legs));
  EXPECT_EQ(Kinds(legs), (std::vector<int>{1, 3, 1})) << "legs inserted first start outside";
}

// ---------------------------------------------------------------- carrying

TEST_F(ObjectActions, CarryingContainersAndWaitingPoints) {
  EGenericObject* truck = Standing(VisVector_cl(0, 0, 0));
  EGenericObject* crate = Standing(VisVector_cl(100, 0, 0));
  truck->PickUpObject(crate);
  EXPECT_EQ(crate->mContainerID, truck->mID);
  EXPECT_EQ(crate->GetContainerObject(), truck);
  EXPECT_FALSE(crate->IsMovable());
  EGenericObject* other = Standing(VisVector_cl(200, 0, 0));
  truck->ReleaseCarriedObject(other);
  // The crate is still the one carried object; releasing a stranger must not take it off the list.
  EXPECT_EQ(truck->mCarriedObjects.GetCount(), 1) << "an object that is not carried changes nothing";
  truck->ReleaseCarriedObject(crate);
  EXPECT_EQ(truck->mCarriedObjects.GetCount(), 0);
  // "None" is written in two ways: mContainerID goes back to 0, while mCarrierID and
  // mCarriedPersonID below go back to -1.
  EXPECT_EQ(crate->mContainerID, 0);

  auto* carrier = static_cast<EPerson*>(Create(u"mod:Prototypes/Persons/Civil/civilian.z4p", VisVector_cl(0, 0, 0)));
  auto* carried = static_cast<EPerson*>(Create(u"mod:Prototypes/Persons/Civil/civilian.z4p", VisVector_cl(50, 0, 0)));
  carried->mPlacement = PLACEMENT_ALIGNED_CORNERS;
  carried->PlaceAt(VisVector_cl(50, 0, 300), VisMatrix3x3_cl());
  // Taken after PlaceAt, because the aligned placement may settle the height itself. The carried
  // person's mHeight is compared with this value and not with 300.
  const float z = carried->mPosition.z;
  carrier->PickUpObject(carried);
  EXPECT_EQ(carrier->mCarriedPersonID, carried->mID);
  EXPECT_EQ(carried->mPlacement, PLACEMENT_NONE);
  EXPECT_EQ(carried->mHeight, z) << "the carried person's height becomes absolute";
  carrier->ReleaseCarriedObject(carried);
  EXPECT_EQ(carrier->mCarriedPersonID, -1);
  // Releasing does not bring back the aligned placement the person had before being picked up.
  EXPECT_EQ(carried->mPlacement, PLACEMENT_CUSTOM_PLACEMENT);

  crate->SetCarriedBy(truck, false);
  EXPECT_EQ(crate->mCarrierID, truck->mID);
  crate->Hide();
  // The crate is hidden at this point, and the carrier must be cleared all the same.
  crate->SetCarriedBy(nullptr, false);
  EXPECT_EQ(crate->mCarrierID, -1);

  // In the editor, outside a game, no point is made and the scene's list stays empty.
  FakeGame::Mode() = -1;
  FakeGame::Editor() = true;
  EXPECT_EQ(truck->AddWaitingPoint(), nullptr);
  EXPECT_EQ(gScene->mWaitingPoints.GetCount(), 0);
  FakeGame::Editor() = false;
  FakeGame::Mode() = 0;
  truck->mRadiusXY = 300.0f;
  WaitingPoint* point = truck->AddWaitingPoint();
  ASSERT_NE(point, nullptr);
  // A second call hands back the same point, so callers may ask again without piling up points.
  EXPECT_EQ(truck->AddWaitingPoint(), point);
  EXPECT_EQ(point->mKind, 9);
  // Three times the object's radius of 300. The catchment radius is cut at 2000, where ten times
  // the radius would give 3000.
  EXPECT_EQ(point->GetRadius(), 900.0f);
  EXPECT_EQ(point->GetCatchmentRadius(), 2000.0f) << "not 3000";
  EXPECT_EQ(point->GetProbability(), 0.5f);
  // Checked as a range from 0 to 5, not as one value.
  EXPECT_GE(point->mDurationVariation, 0.0f);
  EXPECT_LE(point->mDurationVariation, 5.0f);
  truck->SetPositionXYZ(500, 0, 0);
  truck->OnMoved();
  EXPECT_EQ(point->GetPointPosition().x, 500.0f) << "the waiting point follows the object";
}

// ---------------------------------------------------------------- paths

class ObjectPaths : public ObjectActions {
 protected:
  // A U-turn: out along x and back beside the way out.
  EPath* UTurn() {
    EPath* path = gScene->CreatePath();
    path->SetName(BLWString(u"uturn"));
    // Start and end share the point (0, 0), with the turn at x = 1500. The points go straight into
    // mPoints, so the refresh has to follow the last of them.
    for (float x : {0.0f, 750.0f, 1500.0f, 750.0f, 0.0f}) path->mPoints.AddPoint(VisVector_cl(x, 0, kFlat));
    path->RefreshAfterEdit();
    return path;
  }
};

TEST_F(ObjectPaths, AUTurnIsFollowedToItsEnd) {
  EPath* path = UTurn();
  EGenericObject* box = Standing(VisVector_cl(0, -200, 0));
  box->SetObjectPath(path, true, 0.0f, false);
  EXPECT_EQ(box->mObjectPath, path);
  EXPECT_EQ(box->mPathSpeed, path->mPathSpeed) << "speed 0 takes the path's";
  ASSERT_TRUE(box->HasAction("EActionMove"));
  float farthest = 0.0f;
  Answer() = 3;
  int steps = 0;
  while (box->mObjectPath != nullptr && steps++ < 400) {
    // UpdateStep returns true when the object is to be taken out of the world; an object released
    // from its path stays, so each step must return false.
    ASSERT_FALSE(box->UpdateStep());
    // The box ends near where it began, so its last position could not show that it ever went out.
    // The largest x does: 1500 less the trail of 150 is 1350, above the 1300 asked for below.
    farthest = std::max(farthest, box->mPosition.x);
  }
  EXPECT_EQ(box->mObjectPath, nullptr) << "answer 3 releases the path";
  // Out to the turn, which the body cuts: it trails its look point on the
  // path by 150.
  EXPECT_GT(farthest, 1300.0f) << "out to the turn";
  const VisVector_cl end = PointOf(path->mLaneA.GetVertices().GetTail()->value);
  EXPECT_LT((box->mPosition - end).GetLength(), 1.0f);
}

TEST_F(ObjectPaths, TheMissionsAnswersAtTheEnd) {
  EPath* path = UTurn();
  struct Case {
    int answer;
    bool removed;
    bool keepsPath;
  };
  // 1 removes the object, 2 sends it round again and 3 releases it from the path. 0 leaves the
  // choice to the path, which here deletes objects at its end.
  for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}, Case{0, true, false}}) {
    EGenericObject* box = Standing(VisVector_cl(0, -200, 0));
    box->SetObjectPath(path, true, 0.0f, false);
    Answer() = c.answer;
    bool removed = false, wentFar = false, restarted = false;
    for (int step = 0; step < 600 && !removed && !restarted; ++step) {
      removed = box->UpdateStep();
      if (box->mPosition.x > 1000.0f) wentFar = true;
      // A box also begins near the start point, so being close to it counts as a restart only
      // after x has passed 1000.
      if (wentFar && (box->mPosition - path->GetStartPoint()).GetLength() < 60.0f) restarted = true;
      if (box->mObjectPath == nullptr) break;
    }
    EXPECT_TRUE(wentFar) << "answer " << c.answer;
    EXPECT_EQ(removed, c.removed) << "answer " << c.answer;
    // Whether the path is kept is asked only of a box that stays.
    if (!removed) {
      EXPECT_EQ(box->mObjectPath != nullptr, c.keepsPath) << "answer " << c.answer;
    }
    // Out of the world, as the scene takes out a removed object, so that the
    // next box finds the path's end free.
    gScene->RemoveActor(box);
    if (c.answer == 2) {
      EXPECT_TRUE(restarted) << "back at the start and on its way again";
    }
  }
  // A path that keeps its objects at the end releases them instead.
  path->mOnFinishDeleteObject = false;
  EGenericObject* box = Standing(VisVector_cl(0, -200, 0));
  box->SetObjectPath(path, true, 0.0f, false);
  Answer() = 0;
  for (int step = 0; step < 600 && box->mObjectPath != nullptr; ++step) ASSERT_FALSE(box->UpdateStep());
  EXPECT_EQ(box->mObjectPath, nullptr);
}

TEST_F(ObjectPaths, TryPathWaitsAndMovesToTheEnd) {
  EPath* path = UTurn();
  path->mPathType = PATH_LOOP;
  path->UpdateLanes();
  EGenericObject* box = Standing(VisVector_cl(0, -200, 0));
  // The path is assigned by hand with no node, so the box belongs to it without having been sent
  // along it.
  box->mObjectPath = path;
  box->mPathNode = nullptr;
  box->SetPositionXYZ(600, -200, kFlat);
  box->PushActionNOP(ACTION_APPEND, "try_path");
  EXPECT_FALSE(box->UpdatePathEnd());
  // The "try_path" action is gone from the queue. The box will wait and move closer before it
  // tries again.
  EXPECT_EQ(Queue(*box), (std::vector<std::string>{"EActionWait", "EActionMove"}))
      << "600 units from the end: a 10-second wait and a straight move";
  box->ClearActions();
  // 400 and 600 lie on either side of the distance that decides between trying again and finishing
  // the path.
  box->SetPositionXYZ(400, -200, kFlat);
  box->PushActionNOP(ACTION_APPEND, "try_path");
  Answer() = 3;
  EXPECT_FALSE(box->UpdatePathEnd());
  EXPECT_EQ(box->mObjectPath, nullptr) << "at 400 units the mission's end handling runs";
}

TEST_F(ObjectPaths, PathSpeedRampsAndRepeatsSkipAhead) {
  EGenericObject* box = Standing(VisVector_cl(0, 0, 0));
  box->mPathSpeed = 5.0f;
  box->SetCurrentPathSpeed(10.0f, 0.5f);
  // Twelve updates are more than the ramp needs. Exactly 10 with a step of 0 shows that it stops
  // at the target speed instead of running past it.
  for (int i = 0; i < 12; ++i) box->UpdateObjectPath(false);
  EXPECT_EQ(box->mPathSpeed, 10.0f);
  EXPECT_EQ(box->mPathSpeedStep, 0.0f);
  EPath* path = UTurn();
  EPath* empty = gScene->CreatePath();
  box->SetObjectPath(empty, true, 3.0f, false);
  // Nothing can be followed here, so the path is kept but no move is queued and the box stays
  // idle.
  EXPECT_EQ(box->mObjectPath, empty) << "a path without lanes stays assigned";
  EXPECT_TRUE(box->IsIdle());
  for (int i = 0; i < 3; ++i) {
    box->ClearActions();
    box->SetObjectPath(path, true, 3.0f, false);
  }
  // Three assignments count as two repeats, because the first one replaced a different path.
  EXPECT_EQ(box->mPathRepeatCount, 2);
  box->ClearActions();
  box->SetObjectPath(path, true, 3.0f, false);
  EXPECT_EQ(box->mPathRepeatCount, 3);
  // The third repeat in a row puts the box at the last node of lane A instead of starting the path
  // over.
  EXPECT_EQ(box->mPathNode, path->mLaneA.GetVertices().GetTail()) << "skipped ahead";
}

}  // namespace

namespace {

TEST_F(ObjectPaths, CivilianVehiclesStandingOnThePathAreCounted) {
  EPath* path = UTurn();
  auto* car = static_cast<EVehicle*>(Create(u"mod:Prototypes/Vehicles/Civil/car.z4p", VisVector_cl(300, -200, kFlat)));
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->mType, ACTOR_VEHICLE);
  car->SetVehicleRole(0);
  VisVector_cl first;
  // Standing close by is not enough: the car is counted once its mObjectPath is this path.
  EXPECT_EQ(path->CountVehiclesOnPath(&first), 0) << "it follows no path";
  car->mObjectPath = path;
  EXPECT_GE(path->CountVehiclesOnPath(&first), 1);
  // The position of the vehicle found comes back through the pointer. The last call passes null,
  // for a caller that wants just the count.
  EXPECT_EQ(first, car->mPosition);
  car->mMoving = true;
  EXPECT_EQ(path->CountVehiclesOnPath(nullptr), 0) << "a moving vehicle is not standing on it";
}

}  // namespace
