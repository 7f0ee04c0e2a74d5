/*
 * Builds small railway scenes out of named objects and drives the train observers made from them
 * through waiting, running, closing crossings, collisions, breakdowns and saving. A test places
 * the cars, the path and the crossing parts first, then usually calls CreateTrainObservers, which
 * finds the parts by the name suffix they share with the train. From there the tests advance a
 * train by calling Update step by step, and hand in path ends, finished actions, triggers and
 * collisions by calling the hooks directly. The fixture keeps pointers to what it built, so that
 * ids and states can be compared with what the observer recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actions/eactionlist.h"
#include "freeplay/efptechnicalevents.h"
#include "freeplay/efptrainobserver.h"
#include "tests/freeplay/incidentfixture.h"
#include "units/evehicle.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/object.h"
#include "world/polygon.h"

namespace {

// A map with the train "_x" of four vehicles, its path along x and one crossing of it.
class TrainsTest : public IncidentFixture {
 protected:
  // The cars of one train may all carry the same name, as the four of BuildTrainX do, so tests
  // tell them apart by pointer and id.
  EVehicle* TrainCar(const char16_t* name, float x, float y) {
    auto* car = new EVehicle();
    EXPECT_NE(gScene->AddActor(car, false), nullptr);
    car->SetName(BLWString(name));
    Place(car, VisVector_cl(x, y, 0.0f));
    return car;
  }
  Object* Named(const char16_t* name, float x, float y) {
    auto* object = new Object();
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    object->SetName(BLWString(name));
    Place(object, VisVector_cl(x, y, 0.0f));
    return object;
  }
  // A road area of 100 units square around the point.
  EVirtualObject* Area(const char16_t* name, float x, float y) {
    // For side B of the crossing, centred on (1000, -100), the square spans x 950 to 1050 and y
    // -150 to -50. Side A's spans y 50 to 150, so the two do not overlap and a person can hold up
    // one side alone.
    EVirtualObject* area = gScene->CreateVirtualObject();
    EXPECT_NE(area, nullptr);
    area->SetName(BLWString(name));
    Polygon square;
    square.AddVertex(x - 50.0f, y - 50.0f, 0.0f);
    square.AddVertex(x + 50.0f, y - 50.0f, 0.0f);
    square.AddVertex(x + 50.0f, y + 50.0f, 0.0f);
    square.AddVertex(x - 50.0f, y + 50.0f, 0.0f);
    area->SetPolygon(square);
    area->SetHeight(512.0f);
    area->Refresh();
    return area;
  }
  ETrigger* Trigger(const char16_t* name) {
    ETrigger* trigger = gScene->CreateTrigger();
    EXPECT_NE(trigger, nullptr);
    trigger->SetName(BLWString(name));
    // Switched on here so that finding it inactive after the set-up shows that the observer turned
    // it off.
    trigger->SetActive(true);
    return trigger;
  }
  // Has to run before CreateTrainObservers, which looks the parts up by name. The names mix upper
  // and lower case on purpose (cars "Train_x", path "train_x", "RailGate_a0_x"), and the lookup
  // must match them all the same.
  void BuildTrainX() {
    PathThrough(u"train_x", {{0.0f, 0.0f}, {1000.0f, 0.0f}, {3000.0f, 0.0f}});
    // The cars stand at x 0, -200, -400 and -600, trailing away from the path's direction. Index 0
    // is the locomotive, which the observer must take as its observed object.
    for (int i = 0; i < 4; ++i) cars[i] = TrainCar(u"Train_x", -200.0f * static_cast<float>(i), 0.0f);
    gateA = Named(u"RailGate_a0_x", 1000.0f, 100.0f);
    gateB = Named(u"railgate_b0_x", 1000.0f, -100.0f);
    lightA = Named(u"railgatelight_a0_x", 1000.0f, 150.0f);
    lightB = Named(u"railgatelight_b0_x", 1000.0f, -150.0f);
    areaA = Area(u"railgatearea_a0_x", 1000.0f, 100.0f);
    areaB = Area(u"railgatearea_b0_x", 1000.0f, -100.0f);
    // The crossing gets a single trigger, so the observer's second trigger id has to stay 0.
    trigger = Trigger(u"railtrigger_0_x");
    // A gate of crossing 12 and one without its side letter are ignored.
    Named(u"railgate_a12_x", 0.0f, 0.0f);
    Named(u"railgate__x", 0.0f, 0.0f);
  }
  // Gives null when no observer has the suffix, so tests assert on the result before using it. The
  // observer belongs to free play and is not to be deleted by the caller.
  EFPObserverTrain* TrainObserver(const char16_t* suffix) {
    for (int i = 0; i < freeplay->GetObserverCount(); ++i)
      if (auto* train = dynamic_cast<EFPObserverTrain*>(freeplay->GetObserver(i)))
        if (train->GetSuffix() == BLWString(suffix)) return train;
    return nullptr;
  }
  // Steps until the run starts; the steps taken.
  int StepsUntilRunning(EFPObserverTrain& train) {
    int steps = 0;
    // The cap of 5000 steps keeps a train that never starts from hanging the test; the step count
    // then fails the comparison in the caller. Update must return 0 throughout, since 1 means that
    // the observer has ended.
    while (!train.IsRunning() && steps < 5000) {
      EXPECT_EQ(train.Update(), 0);
      ++steps;
    }
    return steps;
  }
  // The run's end: the path done, the final move finished.
  void EndRun(EFPObserverTrain& train) {
    EVehicle* locomotive = cars[0];
    EPath* path = locomotive->GetCurrentPath();
    // The locomotive must be on its path, so call this only during a run. The assertion leaves
    // just this helper, not the calling test.
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(train.OnPathFinished(path, locomotive), PATH_STOP);
    // The path is taken off by hand after the hook has answered PATH_STOP. The final move must
    // still be queued afterwards, because the run ends only when that move is reported finished
    // through free play.
    locomotive->SetObjectPath(nullptr, true, 0.0f, false);
    EXPECT_TRUE(locomotive->HasAction("EActionMove"));
    freeplay->OnPostAction("EActionMove", Action(locomotive));
  }

  EVehicle* cars[4] = {};
  Object* gateA = nullptr;
  Object* gateB = nullptr;
  Object* lightA = nullptr;
  Object* lightB = nullptr;
  EVirtualObject* areaA = nullptr;
  EVirtualObject* areaB = nullptr;
  ETrigger* trigger = nullptr;
};

}  // namespace

TEST_F(TrainsTest, OneObserverPerTrainTakesItsCarsAndItsOwnCrossings) {
  BuildTrainX();
  // This train's suffix is "y" without an underscore, which shows that the suffix is whatever
  // follows "train" in the name.
  EVehicle* other = TrainCar(u"trainY", 5000.0f, 5000.0f);
  Named(u"railgate_a1y", 5000.0f, 5100.0f);
  Named(u"railgate_b1y", 5000.0f, 4900.0f);
  PathThrough(u"trainy", {{5000.0f, 5000.0f}, {6000.0f, 5000.0f}});
  EXPECT_EQ(freeplay->CreateTrainObservers(), 2);
  EXPECT_EQ(freeplay->GetTrainCount(), 2);

  EFPObserverTrain* x = TrainObserver(u"_x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetKind(), OBSERVER_TRAIN);
  EXPECT_EQ(x->GetObservedId(), cars[0]->mID);
  ASSERT_EQ(x->GetCarCount(), 4);
  EXPECT_EQ(x->GetCrossingCount(), 1);
  const EFPObserverTrain::Crossing& c = x->GetCrossing(0);
  EXPECT_EQ(c.gateA, gateA->mID);
  EXPECT_EQ(c.gateB, gateB->mID);
  EXPECT_EQ(c.lightA, lightA->mID);
  EXPECT_EQ(c.lightB, lightB->mID);
  EXPECT_EQ(c.areaA, areaA->mID);
  EXPECT_EQ(c.areaB, areaB->mID);
  EXPECT_EQ(c.trigger1, trigger->mID);
  EXPECT_EQ(c.trigger2, 0);
  EXPECT_FALSE(trigger->IsActive());
  // The path sets out towards positive x, so the direction back along the train is -1 in x.
  EXPECT_FLOAT_EQ(x->GetBackDirection().x, -1.0f);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(x->GetCar(i), cars[i]->mID);
    // The observer moves each car 8000 units back from where it was built: car 2 goes from -400 to
    // -8400. That place is also its waiting position.
    EXPECT_FLOAT_EQ(cars[i]->GetPosition().x, -200.0f * static_cast<float>(i) - 8000.0f);
    EXPECT_FLOAT_EQ(x->GetWaitingPosition(i).x, cars[i]->GetPosition().x);
    EXPECT_FALSE(cars[i]->mSelectable);
  }
  for (int i = 1; i < EFPObserverTrain::kMaxCrossings; ++i) EXPECT_FALSE(x->GetCrossing(i).IsComplete()) << i;

  EFPObserverTrain* y = TrainObserver(u"y");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->GetObservedId(), other->mID);
  EXPECT_EQ(y->GetCarCount(), 1);
  EXPECT_EQ(y->GetCrossingCount(), 1);
  // The number in the gate's name picks the slot, so the only crossing of this train sits at index
  // 1 while the count is 1. The count is therefore no upper bound for indices.
  EXPECT_TRUE(y->GetCrossing(1).IsComplete());
}

TEST_F(TrainsTest, ATrainWithoutItsPathIsLoggedAndStillPlaced) {
  EVehicle* locomotive = TrainCar(u"train_lost", 100.0f, 0.0f);
  EXPECT_EQ(freeplay->CreateTrainObservers(), 1);
  EXPECT_NE(console.All().find("?Freeplay: Train path is missing!"), std::string::npos);
  EFPObserverTrain* train = TrainObserver(u"_lost");
  ASSERT_NE(train, nullptr);
  EXPECT_EQ(train->GetCarCount(), 1);
  // With no path there is no direction to move back in, so the locomotive stays where it was
  // built.
  EXPECT_FLOAT_EQ(locomotive->GetPosition().x, 100.0f);
  PathThrough(u"train_one", {{0.0f, 0.0f}});
  TrainCar(u"train_one", 0.0f, 0.0f);
  // The first train's observer is used again below, so this second call must leave it alive.
  freeplay->CreateTrainObservers();
  EXPECT_NE(console.All().find("?Freeplay: Train path has got only one node!"), std::string::npos);
  // The locomotive gone, the observer ends.
  gScene->RemoveActor(locomotive);
  EXPECT_EQ(train->Update(), 1);
}

TEST_F(TrainsTest, ARunStartsAfterTheCycleClosesTheCrossingsAndOpensThemWhenTheTrainHasLeft) {
  BuildTrainX();
  freeplay->CreateTrainObservers();
  EFPObserverTrain* train = TrainObserver(u"_x");
  ASSERT_NE(train, nullptr);
  // 25 seconds at 20 steps: the run starts 501 steps after the last stop.
  EXPECT_EQ(StepsUntilRunning(*train), 501);
  EXPECT_TRUE(train->IsClosing());
  EXPECT_TRUE(trigger->IsActive());
  EXPECT_EQ(cars[0]->GetCurrentPath(), gScene->GetPathByName(BLWString(u"train_x")));
  EXPECT_FLOAT_EQ(cars[0]->mEnergy, EFPObserverTrain::kRunEnergy);
  EXPECT_EQ(cars[0]->mNumWaggons, 3);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(cars[i]->GetContainerObject(), cars[0]) << i;
    EXPECT_FLOAT_EQ(cars[i]->mMaxEnergy, EFPObserverTrain::kRunEnergy) << i;
  }
  // A person in side B's area keeps it open; the tenth steps close what is free.
  EPerson* waiting = PersonAt(u"Civil Man 01", 1000.0f, -100.0f);
  while (train->GetTicks() % 10 != 9) train->Update();
  // The loop stops with the tick count ending in 9, so nothing has closed yet and the next Update
  // is a tenth step.
  EXPECT_FALSE(train->GetCrossing(0).closedA);
  train->Update();
  EXPECT_TRUE(train->GetCrossing(0).closedA);
  // The person stands at the centre of side B's area, which blocks that side only; each side is
  // decided by itself.
  EXPECT_FALSE(train->GetCrossing(0).closedB);
  // Gone from the area, side B closes at the next tenth step.
  Place(waiting, VisVector_cl(5000.0f, 5000.0f, 0.0f));
  for (int i = 0; i < 9; ++i) train->Update();
  EXPECT_FALSE(train->GetCrossing(0).closedB);
  train->Update();
  EXPECT_TRUE(train->GetCrossing(0).closedB);

  EndRun(*train);
  EXPECT_FALSE(train->IsRunning());
  EXPECT_FALSE(train->IsClosing());
  // The cycle is counted from the end of a run, not from its start.
  EXPECT_EQ(train->GetLastStop(), static_cast<uint32_t>(train->GetTicks()));
  EXPECT_FALSE(train->GetCrossing(0).closedA);
  EXPECT_FALSE(train->GetCrossing(0).closedB);
  EXPECT_FALSE(trigger->IsActive());

  // Between runs the train does nothing; the next run couples its cars once.
  cars[0]->PushActionWait(ACTION_APPEND, 100.0f);
  train->Update();
  // The wait pushed onto the locomotive is gone after one step: an idle train drops whatever
  // actions it has been given.
  EXPECT_TRUE(cars[0]->IsIdle());
  // One step was already taken above, so 500 more make up the same 501 as before the first run.
  EXPECT_EQ(StepsUntilRunning(*train), 500);
  // Still 3 and not 6, so coupling for a second run does not count the waggons again.
  EXPECT_EQ(cars[0]->mNumWaggons, 3);
}

TEST_F(TrainsTest, PersonsWaitAtACrossingUntilItOpens) {
  BuildTrainX();
  freeplay->CreateTrainObservers();
  EFPObserverTrain* train = TrainObserver(u"_x");
  ASSERT_NE(train, nullptr);
  struct Case {
    const char* who;
    bool commandable;
    bool busy;
    const char* trigger;
    bool waits;
  };
  const Case cases[] = {{"a walker", false, true, "railtrigger_0_x", true},
                        {"a walker at another trigger", false, true, "traffic1", false},
                        {"a unit", true, true, "RailTrigger_0_x", false},
                        {"an idle person", false, false, "railtrigger_0_x", false}};
  // A person waits only if it is busy, cannot be commanded and the trigger belongs to the
  // crossing; each of the last three cases breaks one of these conditions. The hook is called
  // directly, since the trigger itself is inactive between runs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    EPerson* person = PersonAt(u"Civil Man 01", 1000.0f, 0.0f);
    person->mCommandable = c.commandable;
    if (c.busy) person->PushActionWait(ACTION_APPEND, 50.0f);
    const int before = person->GetActionList()->GetCount();
    freeplay->OnTrigger(c.trigger, person);
    // The waiting action has to become the current one, ahead of the action the person was busy
    // with, so that this one is kept for later.
    EXPECT_EQ(person->IsCurrentAction("EActionNOP"), c.waits);
    // Once waiting, a second hook adds nothing.
    freeplay->OnTrigger(c.trigger, person);
    EXPECT_EQ(person->GetActionList()->GetCount(), before + (c.waits ? 1 : 0));
  }
}

TEST_F(TrainsTest, WhatTheTrainHitsExplodesOrFalls) {
  BuildTrainX();
  freeplay->CreateTrainObservers();
  EFPObserverTrain* train = TrainObserver(u"_x");
  ASSERT_NE(train, nullptr);
  // Only the locomotive answers 1 here; the waggon behind it gets 0.
  EXPECT_EQ(train->OnCheckMoveCollision(cars[0], nullptr), 1);
  EXPECT_EQ(train->OnCheckMoveCollision(cars[1], nullptr), 0);

  auto* car = new EVehicle();
  ASSERT_NE(gScene->AddActor(car, false), nullptr);
  train->OnCollision(car, cars[2]);
  EXPECT_TRUE(car->mDestroyed);
  // Two cars of the train do not hurt each other.
  train->OnCollision(cars[1], cars[2]);
  EXPECT_FALSE(cars[1]->mDestroyed);
  EXPECT_FALSE(cars[2]->mDestroyed);

  EPerson* person = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  // The train's car comes first here and second in the vehicle's case above, so the hook has to
  // recognise it on either side.
  train->OnCollision(cars[0], person);
  EXPECT_NE(person->GetState(), EPerson::PERSONSTATE_NORMAL);
  // The person falls but is not killed outright: life stays at 100 and a drain of 5 is set.
  EXPECT_FLOAT_EQ(person->mLife, 100.0f);
  EXPECT_FLOAT_EQ(person->mInjuredLifeDrain, 5.0f);
  // Without a car of this train nothing happens.
  EPerson* bystander = PersonAt(u"Civil Man 02", 0.0f, 0.0f);
  auto* stranger = new EVehicle();
  ASSERT_NE(gScene->AddActor(stranger, false), nullptr);
  train->OnCollision(stranger, bystander);
  EXPECT_EQ(bystander->GetState(), EPerson::PERSONSTATE_NORMAL);
}

TEST_F(TrainsTest, ABrokenCrossingStaysOpenUntilAUnitUsesAGateForTenSeconds) {
  BuildTrainX();
  freeplay->CreateTrainObservers();
  EFPObserverTrain* train = TrainObserver(u"_x");
  ASSERT_NE(train, nullptr);
  auto* event = Event<EFPEventRailwayCrossingFailure>(u"EFPEventRailwayCrossingFailure");
  EXPECT_TRUE(freeplay->GetRailwayCrossingObjects().empty());

  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStarted);
  // Start fills in the position, which is that of gate A, although both sides of the crossing
  // break together.
  EXPECT_FLOAT_EQ(position.x, gateA->GetPosition().x);
  EXPECT_TRUE(event->IsRunning());
  EXPECT_TRUE(train->GetCrossing(0).brokenA);
  EXPECT_TRUE(train->GetCrossing(0).brokenB);
  EXPECT_TRUE(gateA->IsFlagSet(OF_USABLE));
  EXPECT_TRUE(gateB->IsFlagSet(OF_USABLE));
  std::vector<int> lights = freeplay->GetRailwayCrossingObjects();
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0], lightA->mID);
  EXPECT_EQ(lights[1], lightB->mID);

  // The next train passes a crossing that stays open.
  StepsUntilRunning(*train);
  // Thirty steps include three tenth steps, and nobody stands in either area, so an intact
  // crossing would have closed by now.
  for (int i = 0; i < 30; ++i) train->Update();
  EXPECT_FALSE(train->GetCrossing(0).closedA);
  EXPECT_FALSE(train->GetCrossing(0).closedB);
  // While the crossings close, none breaks.
  EXPECT_EQ(train->BreakCrossing(), nullptr);

  EPerson* unit = PersonAt(u"Engineer", 900.0f, 100.0f, ROLE_SQUAD);
  struct Use {
    const char* what;
    int target;
    bool gate;
  };
  const Use uses[] = {{"a light", lightA->mID, false}, {"nothing", -1, false}, {"gate B", gateB->mID, true}};
  for (const Use& use : uses) {
    SCOPED_TRACE(use.what);
    float duration = 2.0f;
    MissionActionInfo info = Action(unit, use.target);
    // The hook receives the action's duration by address and overwrites it in place, so the
    // variable must outlive the call.
    info.parameters[2] = reinterpret_cast<uintptr_t>(&duration);
    freeplay->OnPreAction("EActionUse", info);
    EXPECT_FLOAT_EQ(duration, use.gate ? EFPObserverTrain::kGateUseSeconds : 2.0f);
    // Finishing a use of anything but a gate repairs nothing. For the gate, the finish is left
    // until after the loop, where the repair is checked.
    if (!use.gate) {
      freeplay->OnPostAction("EActionUse", info);
      EXPECT_TRUE(train->GetCrossing(0).brokenA);
    }
  }
  // Using gate B alone mends both sides, makes both gates unusable again and ends the event.
  freeplay->OnPostAction("EActionUse", Action(unit, gateB->mID));
  EXPECT_FALSE(train->GetCrossing(0).brokenA);
  EXPECT_FALSE(train->GetCrossing(0).brokenB);
  EXPECT_FALSE(gateA->IsFlagSet(OF_USABLE));
  EXPECT_FALSE(gateB->IsFlagSet(OF_USABLE));
  EXPECT_FALSE(event->IsRunning());
  EXPECT_TRUE(freeplay->GetRailwayCrossingObjects().empty());
}

TEST_F(TrainsTest, WithoutATrainOrACompleteCrossingNoCrossingBreaks) {
  auto* event = Event<EFPEventRailwayCrossingFailure>(u"EFPEventRailwayCrossingFailure");
  VisVector_cl position;
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  PathThrough(u"train_z", {{0.0f, 0.0f}, {1000.0f, 0.0f}});
  TrainCar(u"train_z", 0.0f, 0.0f);
  Named(u"railgate_a3_z", 0.0f, 0.0f);
  freeplay->CreateTrainObservers();
  EFPObserverTrain* train = TrainObserver(u"_z");
  ASSERT_NE(train, nullptr);
  // A lone gate A is enough for crossing 3 to be counted but not for it to be complete, and only a
  // complete crossing can break.
  EXPECT_EQ(train->GetCrossingCount(), 1);
  EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_FALSE(event->IsRunning());
}

TEST_F(TrainsTest, TheTrainSurvivesASaveOfItsBlock) {
  BuildTrainX();
  freeplay->CreateTrainObservers();
  EFPObserverTrain* train = TrainObserver(u"_x");
  ASSERT_NE(train, nullptr);
  StepsUntilRunning(*train);
  // Twelve steps contain at least one tenth step, so the gates are closed when the block is
  // written.
  for (int i = 0; i < 12; ++i) train->Update();
  ASSERT_TRUE(train->GetCrossing(0).closedA);
  ExpectObserverRoundTrip(*train);
  std::unique_ptr<EFPObserver> copy(EFPObserver::Create(OBSERVER_TRAIN));
  ASSERT_TRUE(ReadBlock(*copy, BlockOf(*train)));
  auto* read = dynamic_cast<EFPObserverTrain*>(copy.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetSuffix(), BLWString(u"_x"));
  EXPECT_EQ(read->GetCarCount(), 4);
  EXPECT_TRUE(read->IsRunning());
  EXPECT_TRUE(read->GetCrossing(0).closedA);
  // A cut block is refused.
  const std::string bytes = BlockOf(*train);
  std::unique_ptr<EFPObserver> cut(EFPObserver::Create(OBSERVER_TRAIN));
  // Dropping the last 3 bytes leaves the block too short, and reading it must return false.
  EXPECT_FALSE(ReadBlock(*cut, bytes.substr(0, bytes.size() - 3)));
}

// The set-up of a load makes a train observer before the save's own replaces it: the loaded
// cars keep their saved placement and place.
TEST_F(TrainsTest, ATrainObserverMadeDuringALoadLeavesItsCarsAsTheSaveHadThem) {
  BuildTrainX();
  // A known placement is set first, so that any placing done by the observer shows up as a change.
  for (EVehicle* car : cars) car->mPlacement = PLACEMENT_NONE;
  cars[1]->SetPosition(VisVector_cl(500.0f, 0.0f, 7.0f));
  const float height = cars[1]->mHeight;
  gScene->mLoadingSave = true;
  // The flag must be up while the constructor runs, because that is where the cars are collected
  // and placed. The cars are still collected during a load; only the placing is skipped.
  EFPObserverTrain loaded(cars[0], BLWString(u"_x"), 60.0f);
  gScene->mLoadingSave = false;
  EXPECT_EQ(loaded.GetCarCount(), 4);
  EXPECT_EQ(cars[1]->mPlacement, PLACEMENT_NONE);
  EXPECT_FLOAT_EQ(cars[1]->mHeight, height);
  EXPECT_FLOAT_EQ(cars[1]->GetPosition().x, 500.0f);
  // A new game's observer places them.
  EFPObserverTrain fresh(cars[0], BLWString(u"_x"), 60.0f);
  EXPECT_EQ(cars[1]->mPlacement, PLACEMENT_CUSTOM_PLACEMENT);
}
