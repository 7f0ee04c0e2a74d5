/*
 * Runs free-play fire events against a live scene: random fires, the bomb, the forest fire and the
 * lightning strike. Tests place their own burnable objects or person, fetch the event by class
 * name and call Start, repeating it where a random draw may refuse. Several then put the fire out
 * by hand or remove the person, so that Update can decide whether the run is over. The scene link
 * is global, so the fixture changes it before the free play is built and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpfireevents.h"
#include "tests/Game/gamefixture.h"
#include "tests/freeplay/seededsetup.h"
#include "units/eperson.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/scenelink.h"

namespace {

// A game with a mission that lets every fire start, over the free play of kind 0.
class FireEventsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // rest would run on a half-built game.
    if (HasFatalFailure()) return;
    // Copied by value before the stubs go in, because the reference below writes straight to the
    // shared link.
    mSavedLink = GetSceneLink();
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return 0; };
    link.hasMission = [] { return true; };
    link.missionStartBurning = [](EGenericObject*) { return true; };
    link.missionStopBurning = [](EGenericObject*) { return true; };
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
  }
  void TearDown() override {
    // The free play goes while the game still stands, and the link is put back before the base
    // tears the game down.
    freeplay.reset();
    GetSceneLink() = mSavedLink;
    GameFixture::TearDown();
  }
  // A plain object with fire children (inside or outside each).
  Object* Burnable(std::initializer_list<bool> inside, const VisVector_cl& at = VisVector_cl(0, 0, 0)) {
    Object* object = new Object();
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    object->mCentre = at;
    for (bool in : inside) {
      EFireObject* fire = gScene->CreateFireObject(false);
      fire->SetMaterial(BLString("Wood"));
      fire->SetPosition(at, VisMatrix3x3_cl());
      fire->mOwner = object;
      fire->mInside = in;
      object->mFireChildren.Add(fire);
    }
    return object;
  }
  template <class T>
  T* Event(const char16_t* name) {
    T* event = dynamic_cast<T*>(freeplay->FindEventByClass(name));
    EXPECT_NE(event, nullptr);
    return event;
  }
  // The actor filed in the scene grid with a box of the half size around the point.
  static void FileAt(EActor* actor, const VisVector_cl& at, float half) {
    // The actor leaves the grid before its box changes and enters again afterwards, so it is filed
    // under the new box.
    gScene->GetSceneGrid().RemoveActor(actor, true);
    // A half size of 2 around (10, 20, 0) gives a box from (8, 18, -2) to (12, 22, 2).
    actor->mBox = VisBoundingBox_cl(VisVector_cl(at.x - half, at.y - half, at.z - half),
                                    VisVector_cl(at.x + half, at.y + half, at.z + half));
    actor->mBoxEmpty = false;
    gScene->GetSceneGrid().AddActor(actor);
  }
  std::unique_ptr<EFreeplay> freeplay;
  SceneLink mSavedLink;
};

}  // namespace

TEST_F(FireEventsTest, TheCatalogueMakesTheFireClasses) {
  for (const char16_t* name : {u"EFPRandomFire", u"EFPRandomFireNoHouses", u"EFPEventCigarette",
                               u"EFPEventCigaretteNoHouses", u"EFPBombExplosion", u"EFPForestFire"})
    EXPECT_NE(dynamic_cast<EFPFireEvent*>(freeplay->FindEventByClass(name)), nullptr) << BLWString(name).ToNarrow().Text();
  EXPECT_TRUE(freeplay->FindEventByClass(u"EFPRandomFire")->HasHistoryWithTextId());
  EXPECT_FALSE(freeplay->FindEventByClass(u"EFPBombExplosion")->MayBeFirst());
}

TEST_F(FireEventsTest, ADrawnInsideChildFailsTheAttempt) {
  // The only child is an inside one, so a draw has nothing else to land on, and all five attempts
  // must fail without lighting anything.
  Object* house = Burnable({true});
  EFPRandomFire* fire = Event<EFPRandomFire>(u"EFPRandomFireNoHouses");
  VisVector_cl position;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fire->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_FALSE(house->IsBurning());
  EXPECT_TRUE(fire->GetIgnitedFires().empty());
}

// A hidden object waits at the origin out of play (a car accident's template): no fire takes it.
TEST_F(FireEventsTest, AHiddenObjectIsNeverSetOnFire) {
  Object* hidden = Burnable({false});
  hidden->mHidden = true;
  EFPRandomFire* fire = Event<EFPRandomFire>(u"EFPRandomFireNoHouses");
  fire->Reset();
  VisVector_cl position;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(fire->Start(position, false), EFPEvent::kNotStarted);
  EXPECT_FALSE(hidden->mFireChildren[0]->IsFireBurning());
  // Placed away from the origin, so that the x of 10 checked below tells which object was taken.
  // It arrives after Reset, so Start must find it without another one.
  Object* shown = Burnable({false}, VisVector_cl(10.0f, 20.0f, 0.0f));
  // A cause already in the start history refuses an attempt: a few tries.
  int result = EFPEvent::kNotStarted;
  for (int i = 0; i < 20 && result == EFPEvent::kNotStarted; ++i) result = fire->Start(position, false);
  ASSERT_EQ(result, EFPEvent::kStarted);
  EXPECT_FLOAT_EQ(position.x, 10.0f);
  EXPECT_TRUE(shown->mFireChildren[0]->IsFireBurning());
  EXPECT_FALSE(hidden->mFireChildren[0]->IsFireBurning());
}

TEST_F(FireEventsTest, ARandomFireStartsAndItsWatchJudgesTheOutcome) {
  struct Case {
    float energyAfter;
    bool success;
  } cases[] = {{0.4f, true}, {0.0f, false}, {1.0f, false}};
  for (const Case& c : cases) {
    Object* object = Burnable({false}, VisVector_cl(10.0f, 20.0f, 0.0f));
    EFPRandomFire* fire = Event<EFPRandomFire>(u"EFPRandomFireNoHouses");
    fire->Reset();
    VisVector_cl position;
    int result = EFPEvent::kNotStarted;
    for (int i = 0; i < 20 && result == EFPEvent::kNotStarted; ++i) result = fire->Start(position, false);
    ASSERT_EQ(result, EFPEvent::kStarted);
    freeplay->ReportEventStarted(fire, position);
    EXPECT_FLOAT_EQ(position.x, 10.0f);
    ASSERT_EQ(fire->GetIgnitedFires().size(), 1u);
    EFireObject* child = object->mFireChildren[0];
    EXPECT_TRUE(child->IsFireBurning());
    fire->Update();
    EXPECT_TRUE(fire->IsRunning());
    // Read after the start is reported, so that only the outcome can move the score.
    const int scoreBefore = freeplay->GetScore();
    child->Extinguish();
    child->Think();
    // Set after Think, so that the fire's own step cannot change the value under test.
    child->mEnergy = c.energyAfter;
    ASSERT_FALSE(child->IsFireBurning());
    fire->Update();
    EXPECT_FALSE(fire->IsRunning());
    EXPECT_EQ(freeplay->GetScore() > scoreBefore, c.success) << c.energyAfter;
    // The next round puts a new object on the same spot; the old one could otherwise be drawn in
    // its place, and the position check would not notice.
    object->mBurnStatus = OBS_FULLBURNED;  // no longer a target
  }
}

TEST_F(FireEventsTest, ACauseInTheHistoryBlocksTheStart) {
  Object* object = Burnable({false});
  EFireObject* child = object->mFireChildren[0];
  EFPRandomFire* fire = Event<EFPRandomFire>(u"EFPRandomFireNoHouses");
  VisVector_cl position;
  int result = EFPEvent::kNotStarted;
  for (int i = 0; i < 20 && result == EFPEvent::kNotStarted; ++i) result = fire->Start(position, false);
  ASSERT_EQ(result, EFPEvent::kStarted);
  // Enters the class name joined with the text id into the history, which is what blocks the same
  // cause later.
  freeplay->StartEvent(fire, position);
  const BLWString blocked = fire->GetTextId();
  EXPECT_TRUE(freeplay->IsInHistory(BLWString(u"EFPRandomFireNoHouses") + blocked));
  int refused = 0;
  for (int i = 0; i < 30; ++i) {
    // Ending the run and putting the fire out frees the one burnable object, so a refusal below
    // comes from the cause and not from a fire still alight.
    fire->Finish(true);
    child->Extinguish();
    child->Think();
    result = fire->Start(position, false);
    if (result == EFPEvent::kStarted)
      EXPECT_FALSE(fire->GetTextId() == blocked);
    else
      ++refused;
  }
  // The causes are drawn at random, so the test asks only for at least one refusal in 30 rounds.
  EXPECT_GT(refused, 0);
}

TEST_F(FireEventsTest, AMapWithoutItsPreparedObjectsNeverExplodesOrBurnsItsForest) {
  Burnable({false});
  EFPBombExplosion* bomb = Event<EFPBombExplosion>(u"EFPBombExplosion");
  EFPForestFire* forest = Event<EFPForestFire>(u"EFPForestFire");
  bomb->Reset();
  forest->Reset();
  EXPECT_TRUE(bomb->GetCandidates().empty());
  VisVector_cl position;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bomb->Start(position, false), EFPEvent::kNotStarted);
    EXPECT_EQ(forest->Start(position, false), EFPEvent::kNotStarted);
  }
}

TEST_F(FireEventsTest, TheRunsFireObjectsSurviveASaveOfTheBlock) {
  Burnable({false});
  EFPRandomFire* fire = Event<EFPRandomFire>(u"EFPRandomFireNoHouses");
  VisVector_cl position;
  int result = EFPEvent::kNotStarted;
  for (int i = 0; i < 20 && result == EFPEvent::kNotStarted; ++i) result = fire->Start(position, false);
  ASSERT_EQ(result, EFPEvent::kStarted);
  std::filesystem::create_directories(dir.File("save"));
  {
    // The inner scope closes the writing archive before the same file is opened for reading.
    Archive out;
    ASSERT_TRUE(out.OpenWrite("save:fire.sav", nullptr, 0, BLFM_WRITE));
    ASSERT_TRUE(fire->SerializeTo(out));
  }
  const std::vector<int> ignited = fire->GetIgnitedFires();
  fire->Reset();
  EXPECT_TRUE(fire->GetIgnitedFires().empty());
  Archive in;
  uint8_t* header = nullptr;
  int size = 0;
  ASSERT_TRUE(in.OpenRead("save:fire.sav", &header, &size, BLFM_READ, false));
  delete[] header;
  ASSERT_TRUE(fire->SerializeFrom(in));
  EXPECT_EQ(fire->GetIgnitedFires(), ignited);
}

TEST_F(FireEventsTest, ALightningStrikeSetsFireOrInjuresAndOverTheLimitOnlyFlashes) {
  EFPEventFlashStrike* flash = Event<EFPEventFlashStrike>(u"EFPEventFlashStrike");
  EXPECT_TRUE(flash->MayRunOverRatingLimit());
  Object* object = Burnable({false}, VisVector_cl(10.0f, 20.0f, 0.0f));
  FileAt(object, VisVector_cl(10.0f, 20.0f, 0.0f), 2.0f);
  EFireObject* child = object->mFireChildren[0];
  flash->Reset();
  // Both corners are the same point, so the drawn strike position can only be (10, 20, 0).
  flash->SetAreaBox(VisVector_cl(10.0f, 20.0f, 0.0f), VisVector_cl(10.0f, 20.0f, 0.0f));
  VisVector_cl position;
  // Over the rating limit the strike reports no start and leaves the child unlit, and the same
  // event can still start normally afterwards.
  EXPECT_EQ(flash->Start(position, true), EFPEvent::kNotStarted);
  EXPECT_FALSE(child->IsFireBurning());
  ASSERT_EQ(flash->Start(position, false), EFPEvent::kStarted);
  EXPECT_TRUE(child->IsFireBurning());
  EXPECT_EQ(flash->GetHitPerson(), -1);
  EXPECT_FLOAT_EQ(position.x, 10.0f);
  ASSERT_EQ(flash->GetIgnitedFires().size(), 1u);
  // The fire watch ends the run once the child is out.
  child->Extinguish();
  child->Think();
  child->mEnergy = 0.5f;
  flash->Update();
  EXPECT_FALSE(flash->IsRunning());
}

TEST_F(FireEventsTest, ALightningStrikeOnAPersonFollowsThePerson) {
  EFPEventFlashStrike* flash = Event<EFPEventFlashStrike>(u"EFPEventFlashStrike");
  auto* person = new EPerson();
  ASSERT_NE(gScene->AddActor(person, false), nullptr);
  person->SetRole(ROLE_CIVILIAN, false);
  person->SetPosition(VisVector_cl(30.0f, 40.0f, 0.0f));
  FileAt(person, VisVector_cl(30.0f, 40.0f, 0.0f), 2.0f);
  flash->Reset();
  flash->SetAreaBox(VisVector_cl(30.0f, 40.0f, 0.0f), VisVector_cl(30.0f, 40.0f, 0.0f));
  VisVector_cl position;
  ASSERT_EQ(flash->Start(position, false), EFPEvent::kStarted);
  EXPECT_EQ(flash->GetHitPerson(), person->mID);
  EXPECT_GT(person->GetState(), 0);
  EXPECT_EQ(freeplay->CountRunPersons(flash->GetRunId()), 1);
  flash->Update();
  EXPECT_TRUE(flash->IsRunning());

  // Its block keeps the hit person from this stream version on; earlier blocks had none.
  std::filesystem::create_directories(dir.File("save"));
  // The current version must bring the hit person back; one version below the weather block, the
  // load must still succeed and give -1.
  for (int version : {static_cast<int>(EScene::kSaveStreamVersion),
                      static_cast<int>(EScene::kFreeplayWeatherBlockVersion) - 1}) {
    SCOPED_TRACE(version);
    {
      Archive out;
      ASSERT_TRUE(out.OpenWrite("save:flash.sav", nullptr, 0, BLFM_WRITE));
      // Writer and reader need the same version, since it decides whether the block holds the
      // person.
      out.SetVersion(version);
      ASSERT_TRUE(flash->SerializeTo(out));
    }
    EFPEventFlashStrike copy;
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    ASSERT_TRUE(in.OpenRead("save:flash.sav", &header, &size, BLFM_READ, false));
    delete[] header;
    in.SetVersion(version);
    ASSERT_TRUE(copy.SerializeFrom(in)) << console.All();
    EXPECT_EQ(copy.GetHitPerson(), version >= static_cast<int>(EScene::kFreeplayWeatherBlockVersion) ? person->mID : -1);
  }
  // The event knows the person by id and ends its run at the next Update once the scene no longer
  // has that person.
  gScene->RemoveActor(person);
  flash->Update();
  EXPECT_FALSE(flash->IsRunning());
}
