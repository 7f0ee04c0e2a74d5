/*
 * Checks the drowning, track and window events of free play together with the observers that
 * follow the persons they choose. Start picks a person and adds an observer to freeplay, which
 * passes finished paths and actions on to it. The observer decides what the person does and
 * finishes by itself, while the event keeps its own run and notices in Update when the person is
 * gone. The window tests mostly add the observer themselves and so skip the event's choice.
 */
#include <gtest/gtest.h>

#include "actions/eactionlist.h"
#include "freeplay/efpsuicideevents.h"
#include "freeplay/efpsuicideobservers.h"
#include "tests/freeplay/incidentfixture.h"
#include "tests/freeplay/seededsetup.h"
#include "world/eopenhouse.h"

namespace {

class SuicideEventsTest : public IncidentFixture {
 protected:
  // A person at a window of a house, with his observer in the list.
  EPerson* WindowJumper(EFPObserverSuicideWindow*& observer) {
    auto* house = new EOpenHouse();
    EXPECT_NE(gScene->AddActor(house, false), nullptr);
    EPerson* person = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
    // The house is set both as an object and by its id. The tests aim actions at the id and read
    // it to see whether the person has left.
    person->SetEnteredHouse(house);
    person->mEnteredHouseID = house->mID;
    // The caller only gets to look at the observer. It is freeplay's once added, and
    // RemoveObserver takes it out again.
    observer = new EFPObserverSuicideWindow(person->mID);
    freeplay->AddObserver(observer);
    return person;
  }
  // The observer's steps for the seconds.
  static void Steps(EFPObserver& observer, float seconds) {
    // The cast cuts off a part of a step, so one more step makes sure the whole time has passed.
    const int steps = static_cast<int>(seconds / EFreeplay::StepSeconds()) + 1;
    for (int i = 0; i < steps; ++i) observer.Update();
  }
};

}  // namespace

TEST_F(SuicideEventsTest, APathWalkerIsChosenOnlyWithinReachOfHisPath) {
  // The walker stands at the origin and the path crosses at pathY. With a reach of 2500, a
  // distance of 1000 or 2000 is near enough and 3000 is not. Each event also accepts only paths
  // with its own kind of name, however near another one lies.
  struct Case {
    const char16_t* event;
    const char16_t* path;
    float pathY;  // the path's distance from the passer-by
    int result;
  } cases[] = {
      {u"EFPEventSuicideDrowning", u"drowning_1", 1000.0f, EFPEvent::kStartedQuietly},
      {u"EFPEventSuicideDrowning", u"drowning_1", 3000.0f, EFPEvent::kNotStarted},
      {u"EFPEventSuicideDrowning", u"swimming_1", 1000.0f, EFPEvent::kNotStarted},
      {u"EFPEventSuicideTrack", u"path_suicide_track_2", 2000.0f, EFPEvent::kStartedQuietly},
      {u"EFPEventSuicideTrack", u"drowning_1", 2000.0f, EFPEvent::kNotStarted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BLWString(c.event).ToNarrow().Text() + std::string(" ") + BLWString(c.path).ToNarrow().Text());
    freeplay.reset();
    // Each row gets a new world, so that no path or person of the row before can be chosen. The
    // old EFreeplay goes before its scene, and the new scene has to be there before the new
    // EFreeplay is made.
    delete gScene;
    gScene = new EScene();
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
    ResetEvents();
    EPerson* walker = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
    PathThrough(c.path, {{-500.0f, c.pathY}, {500.0f, c.pathY}});
    auto* event = Event<EFPSuicidePathEvent>(c.event);
    event->mMaxDistance = 2500.0f;
    VisVector_cl position;
    ASSERT_EQ(event->Start(position, false), c.result);
    if (c.result == EFPEvent::kNotStarted) {
      // A refused start leaves nothing behind: no observer in the list and no path on the walker.
      EXPECT_EQ(freeplay->GetObserverCount(), 0);
      EXPECT_EQ(walker->GetCurrentPath(), nullptr);
      continue;
    }
    EXPECT_EQ(event->GetPerson(), walker->mID);
    EXPECT_NE(walker->GetCurrentPath(), nullptr);
    ASSERT_EQ(freeplay->GetObserverCount(), 1);
    EXPECT_EQ(freeplay->GetObserver(0)->GetObservedId(), walker->mID);
    // A second start waits for this attempt to end.
    EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
  }
}

TEST_F(SuicideEventsTest, TheDrowningWalkerJumpsAtHisPathsEndAndAOnePointPathIsLogged) {
  EPerson* walker = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EPath* path = PathThrough(u"drowning_pier", {{0.0f, 100.0f}, {0.0f, 400.0f}});
  auto* event = Event<EFPSuicidePathEvent>(u"EFPEventSuicideDrowning");
  event->mMaxDistance = 2500.0f;
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  auto* observer = LastObserver<EFPObserverSuicideDrowning>();
  ASSERT_NE(observer, nullptr);
  // Empties the list, so that the jump found below can only come from the end of the path.
  walker->ClearActions();
  EXPECT_EQ(freeplay->OnPathFinished(path, walker), PATH_STOP);
  EXPECT_TRUE(walker->HasAction("EActionJump"));
  // The observer is done with the jump, but the event's run goes on, since the person is still
  // there.
  EXPECT_TRUE(event->IsRunning());
  EXPECT_TRUE(observer->IsFinished());

  // This observer is called directly and is not in freeplay's list, so the result is its answer
  // alone.
  EFPObserverSuicideDrowning lonely(walker->mID);
  EPath* point = PathThrough(u"drowning_short", {{0.0f, 100.0f}});
  // The person has to be on the path whose end is reported, so it is set by hand. A path with one
  // node has no last stretch to jump along, so the observer logs it and finishes.
  walker->mObjectPath = point;
  EXPECT_EQ(lonely.OnPathFinished(point, walker), PATH_STOP);
  EXPECT_TRUE(console.Mentions("?Freeplay: Drowning path has got only one node!"));
  EXPECT_TRUE(lonely.IsFinished());
  // Another path is none of its business.
  EFPObserverSuicideDrowning other(walker->mID);
  EPath* street = PathThrough(u"street", {{0.0f, 0.0f}, {9.0f, 0.0f}});
  walker->mObjectPath = street;
  // The answer 0 leaves the path to others, unlike PATH_STOP, and the observer goes on watching.
  EXPECT_EQ(other.OnPathFinished(street, walker), 0);
  EXPECT_FALSE(other.IsFinished());
}

TEST_F(SuicideEventsTest, TheTrackWalkerLiesDownAndOnlyASuccessfulNegotiationTalksHimDown) {
  EPerson* walker = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  EPerson* psychologist = PersonAt(u"Psychologist", 50.0f, 0.0f, ROLE_SQUAD);
  EPath* track = PathThrough(u"path_suicide_track_1", {{0.0f, 100.0f}, {0.0f, 300.0f}});
  auto* event = Event<EFPSuicidePathEvent>(u"EFPEventSuicideTrack");
  event->mMaxDistance = 2500.0f;
  VisVector_cl position;
  ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
  auto* observer = LastObserver<EFPObserverSuicideTrack>();
  ASSERT_NE(observer, nullptr);
  EXPECT_EQ(freeplay->OnPathFinished(track, walker), PATH_STOP);
  // Lying on the track he counts as a gangster, which lasts until he is talked down.
  EXPECT_TRUE(walker->IsGangster());
  EXPECT_TRUE(event->IsRunning());
  // Cleared so that the turn checked below comes from the negotiation.
  walker->ClearActions();

  // A negotiation turns him towards the negotiator.
  freeplay->OnPreAction("EActionNegotiate", Action(psychologist, walker->mID));
  EXPECT_TRUE(walker->HasAction("EActionTurnTo"));
  // Never talked down: he lies on; always: he walks off a second later.
  event->mChanceChangeMind = 0.0f;
  freeplay->OnPostAction("EActionNegotiate", Action(psychologist, walker->mID));
  // A timer of zero means that he is not going to walk off.
  EXPECT_FLOAT_EQ(observer->GetWalkOffTimer(), 0.0f);
  EXPECT_TRUE(walker->IsGangster());
  // A value above 100 makes the change of mind certain, whatever number is drawn.
  event->mChanceChangeMind = 101.0f;
  freeplay->OnPostAction("EActionNegotiate", Action(psychologist, walker->mID));
  EXPECT_FLOAT_EQ(observer->GetWalkOffTimer(), 1.0f);
  Steps(*observer, 1.0f);
  EXPECT_TRUE(observer->IsFinished());
  // Walking off gives him back his civilian role. From then on Update returns 1, the sign that the
  // observer is done.
  EXPECT_EQ(walker->GetRole(), ROLE_CIVILIAN);
  EXPECT_EQ(observer->Update(), 1);

  // The track walker keeps his person across a reset.
  event->Reset();
  EXPECT_EQ(event->GetPerson(), walker->mID);
  // Gone: the run is solved.
  gScene->RemoveActor(walker);
  event->Update();
  EXPECT_FALSE(event->IsRunning());
  // The id is cleared along with the run, so the event no longer holds a person who is gone.
  EXPECT_EQ(event->GetPerson(), -1);
}

TEST_F(SuicideEventsTest, AWindowJumperNeverJumpsAboveAJumpPadAndWithoutOneHeJumpsAndDies) {
  // A jump pad or an arrest is enough on its own to prevent the jump; only the first row lets it
  // happen.
  struct Case {
    const char* name;
    bool jumpPad;
    bool arrested;
    bool jumps;
  } cases[] = {{"nothing below", false, false, true},
               {"a jump pad below", true, false, false},
               {"arrested first", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EFPObserverSuicideWindow* observer = nullptr;
    EPerson* jumper = WindowJumper(observer);
    // Read before the first step, so it is the full wait, and the steps below are measured by it.
    const float wait = observer->GetJumpTimer();
    EXPECT_FLOAT_EQ(wait, 120.0f);
    EPerson* firefighter = PersonAt(u"Firefighter", 300.0f, 0.0f, ROLE_SQUAD);
    if (c.jumpPad) {
      // Some time passes first, so that the pad arrives in the middle of the wait.
      Steps(*observer, 10.0f);
      // The pad is used on the house and not on the person. A timer of 0 means that the jump is
      // called off, not that it is due: he is still there after the full wait.
      freeplay->OnPostAction("EActionUseEquipment", Action(firefighter, jumper->mEnteredHouseID, EQUIP_JUMPPAD));
      EXPECT_FLOAT_EQ(observer->GetJumpTimer(), 0.0f);
    }
    if (c.arrested) jumper->mArrested = true;
    Steps(*observer, wait + 1.0f);
    EXPECT_EQ(observer->IsFinished(), c.jumps);
    // A jump leaves him dead, with his life below zero, and out of the house, with a negative
    // house id.
    EXPECT_EQ(jumper->mLife < 0.0f, c.jumps);
    EXPECT_EQ(jumper->mEnteredHouseID < 0, c.jumps);
    // Taken out so that only the next row's observer hears that row's actions.
    freeplay->RemoveObserver(observer);
  }
}

TEST_F(SuicideEventsTest, ATalkedDownJumperWaitsAndLeavesAndAFailedTalkGivesHimMoreTime) {
  EFPObserverSuicideWindow* observer = nullptr;
  EPerson* jumper = WindowJumper(observer);
  EPerson* psychologist = PersonAt(u"Psychologist", 300.0f, 0.0f, ROLE_SQUAD);
  // This event is not started here. The observer still takes the chance and the extra time from
  // it, so both are set on the one freeplay holds.
  auto* event = Event<EFPEventSuicideWindow>(u"EFPEventSuicideWindow");
  event->mChanceChangeMind = 0.0f;
  const float before = observer->GetJumpTimer();
  // A negotiation aimed at another house is not his.
  freeplay->OnPostAction("EActionNegotiate", Action(psychologist, jumper->mEnteredHouseID + 100));
  EXPECT_FLOAT_EQ(observer->GetJumpTimer(), before);
  freeplay->OnPostAction("EActionNegotiate", Action(psychologist, jumper->mEnteredHouseID));
  // A failed talk adds to the time that is left and does not start the wait anew: 120 seconds
  // become 120 plus the increase.
  EXPECT_FLOAT_EQ(observer->GetJumpTimer(), before + event->mWaitingTimeIncrease);
  event->mChanceChangeMind = 101.0f;
  freeplay->OnPostAction("EActionNegotiate", Action(psychologist, jumper->mEnteredHouseID));
  EXPECT_TRUE(observer->IsFinished());
  EXPECT_TRUE(jumper->IsCurrentAction("EActionWait"));
  // He waits first and then removes himself, so the finished observer need not do it.
  EXPECT_TRUE(jumper->HasAction("EActionDeleteOwner"));
  // Set to a value other than zero, so that the clearing by the finished observer's Update can be
  // seen.
  jumper->mUserData = 5;
  EXPECT_EQ(observer->Update(), 1);
  EXPECT_EQ(jumper->mUserData, 0);
}

TEST_F(SuicideEventsTest, AWindowPlaceholderInABurningOrHalfBurnedHouseOrWithoutItsPrototypeIsNotUsed) {
  auto* house = new EOpenHouse();
  ASSERT_NE(gScene->AddActor(house, false), nullptr);
  EPerson* placeholder = PersonAt(u"Civil Man 01", 0.0f, 0.0f);
  placeholder->SetName(BLWString(EFPEventSuicideWindow::kPlaceholderName));
  placeholder->SetEnteredHouse(house);
  placeholder->mEnteredHouseID = house->mID;
  auto* event = Event<EFPEventSuicideWindow>(u"EFPEventSuicideWindow");
  // Reset finds the placeholder by its name and hides it, so the name and the house have to be set
  // before.
  event->Reset();
  EXPECT_TRUE(placeholder->mHidden);
  for (int status : {static_cast<int>(OBS_HALFBURNED), static_cast<int>(OBS_NORMAL)}) {
    SCOPED_TRACE(status);
    house->mBurnStatus = status;
    VisVector_cl position;
    // Half burned: refused; intact: the jumper's prototype is not there in this world.
    EXPECT_EQ(event->Start(position, false), EFPEvent::kNotStarted);
    // Either refusal leaves the placeholder hidden and adds no observer, so the event is as it was
    // before the try.
    EXPECT_TRUE(placeholder->mHidden);
    EXPECT_EQ(freeplay->GetObserverCount(), 0);
  }
}

TEST_F(SuicideEventsTest, EverySuicideObserverAndEventBlockReadsBackToTheSameBytes) {
  EFPObserverSuicideWindow* window = nullptr;
  EPerson* jumper = WindowJumper(window);
  // Lets the timer move away from its starting value, so that the round trip would show a timer
  // that was not saved.
  Steps(*window, 3.0f);
  ExpectObserverRoundTrip(*window);
  EFPObserverSuicideTrack track(jumper->mID);
  ExpectObserverRoundTrip(track);
  EFPObserverSuicideDrowning drowning(jumper->mID);
  ExpectObserverRoundTrip(drowning);
  for (const char16_t* name : {u"EFPEventSuicideDrowning", u"EFPEventSuicideTrack", u"EFPEventSuicideWindow"}) {
    SCOPED_TRACE(BLWString(name).ToNarrow().Text());
    EFPEvent* event = freeplay->FindEventByClass(name);
    ASSERT_NE(event, nullptr);
    const std::string bytes = BlockOf(*event);
    // The copy is made by class name and belongs to the test, apart from the event of that class
    // in freeplay.
    std::unique_ptr<EFPEvent> copy(CreateSuicideEvent(name));
    ASSERT_TRUE(ReadBlock(*copy, bytes)) << console.All();
    EXPECT_EQ(BlockOf(*copy), bytes);
  }
}
