/*
 * Checks what an EFreeplay keeps about the scene: fire statistics for each run, object counters,
 * gates and destruction markers. Tests put objects and triggers in the scene before MakeFreeplay,
 * so that the set-up finds them, and then drive the recount, the gates or the steps by hand. The
 * save tests write the block of one EFreeplay, read it into a second one set up with the same seed
 * over the same scene, and compare the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "freeplay/efpdestructionmarker.h"
#include "freeplay/efpfireevents.h"
#include "tests/Game/gamefixture.h"
#include "tests/freeplay/seededsetup.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/object.h"
#include "world/scenelink.h"

namespace {

// An object that records the animations it is told to play.
class StatisticsGateObject : public Object {
 public:
  // Records the name and then passes the call on, so the object still behaves like any other. The
  // list shows how often an animation was asked for, which the gate's final state would not.
  void SetAnimation(const BLString& name, bool restart, bool applyNow, bool wait) override {
    played.push_back(name.Text());
    Object::SetAnimation(name, restart, applyNow, wait);
  }
  std::vector<std::string> played;
};

class FreeplayStatisticsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    mSavedLink = GetSceneLink();
    // This is a reference to the link in use, so the assignments below take effect everywhere at
    // once. The copy taken before them is what TearDown puts back.
    SceneLink& link = GetSceneLink();
    link.gameMode = [] { return 0; };
    link.hasMission = [] { return true; };
    link.missionStartBurning = [](EGenericObject*) { return true; };
    link.missionStopBurning = [](EGenericObject*) { return true; };
  }
  void TearDown() override {
    // The EFreeplay has to go while the scene and the replaced link are still there.
    freeplay.reset();
    GetSceneLink() = mSavedLink;
    GameFixture::TearDown();
  }
  void MakeFreeplay() {
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
  }
  // Gives an object with that many wooden fires. With 0 it is a bare object whose burn status a
  // test sets itself. The scene holds the object after AddActor, so tests do not delete it.
  Object* Burnable(int children) {
    Object* object = new Object();
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    for (int i = 0; i < children; ++i) {
      EFireObject* fire = gScene->CreateFireObject(false);
      fire->SetMaterial(BLString("Wood"));
      fire->SetPosition(VisVector_cl(0, 0, 0), VisMatrix3x3_cl());
      // The link is needed in both directions: the fire knows its owner, and the owner lists the
      // fire among its children.
      fire->mOwner = object;
      object->mFireChildren.Add(fire);
    }
    return object;
  }
  StatisticsGateObject* GateObject(const char16_t* name) {
    auto* gate = new StatisticsGateObject();
    EXPECT_NE(gScene->AddActor(gate, false), nullptr);
    gate->SetName(BLWString(name));
    return gate;
  }
  void Trigger(const char16_t* name) { gScene->CreateTrigger()->SetName(BLWString(name)); }
  // A random fire of the object's child: its run id.
  int StartFire() {
    auto* fire = dynamic_cast<EFPRandomFire*>(freeplay->FindEventByClass(u"EFPRandomFireNoHouses"));
    EXPECT_NE(fire, nullptr);
    VisVector_cl position;
    int result = EFPEvent::kNotStarted;
    // A start may come to nothing, so it is tried up to twenty times. The loop stops at the first
    // other result, which has to be kStarted.
    for (int i = 0; i < 20 && result == EFPEvent::kNotStarted; ++i) result = fire->Start(position, false);
    EXPECT_EQ(result, EFPEvent::kStarted);
    return fire->GetRunId();
  }

  std::unique_ptr<EFreeplay> freeplay;
  SceneLink mSavedLink;
};

}  // namespace

TEST_F(FreeplayStatisticsTest, TheRunsFireStatisticsJudgeItsOutcome) {
  // A fire still burning makes the outcome bad. One that is out counts as part burnt, and good,
  // only if some of its energy is left and some is gone: 0.5 is good, while an untouched 1.0 and a
  // spent 0.0 are both bad.
  struct Case {
    bool burning;
    float energy;
    int burningCount;
    int partBurnt;
    bool good;
  } cases[] = {{true, 1.0f, 1, 0, false}, {false, 0.5f, 0, 1, true}, {false, 1.0f, 0, 0, false},
               {false, 0.0f, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy);
    // The previous row has already dropped its EFreeplay, so the scene can be emptied and this
    // row's child is the only fire to be counted.
    gScene->Clear();
    Object* object = Burnable(1);
    MakeFreeplay();
    const int runId = StartFire();
    ASSERT_GE(runId, 0);
    EFireObject* child = object->mFireChildren[0];
    if (!c.burning) {
      child->Extinguish();
      child->Think();
    }
    // Set after Extinguish and Think, so that neither can change the value the recount is to read.
    child->mEnergy = c.energy;
    // Counts at once instead of waiting for the interval in Update.
    freeplay->RecountStatistics();
    const EFreeplay::FireRunStatistics* s = freeplay->FindFireStatistics(runId);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->total, 1);
    EXPECT_EQ(s->burning, c.burningCount);
    EXPECT_EQ(s->partBurnt, c.partBurnt);
    EXPECT_EQ(freeplay->GetBurningFires(runId), c.burningCount);
    EXPECT_EQ(freeplay->IsFireOutcomeGood(runId), c.good);
    // A run without fires has no entry: nothing burns and its outcome is good.
    EXPECT_EQ(freeplay->FindFireStatistics(runId + 100), nullptr);
    EXPECT_EQ(freeplay->GetBurningFires(runId + 100), 0);
    EXPECT_TRUE(freeplay->IsFireOutcomeGood(runId + 100));
    freeplay.reset();
  }
}

TEST_F(FreeplayStatisticsTest, TheCountersAreRecountedEveryFiveGameSeconds) {
  Object* ruin = Burnable(0);
  Object* hidden = Burnable(0);
  ruin->mBurnStatus = OBS_FULLBURNED;
  hidden->mBurnStatus = OBS_FULLBURNED;
  hidden->mHidden = true;
  MakeFreeplay();
  // The division is cut to a whole number of steps, so the checks leave a margin on both sides.
  // After n - 1 steps nothing is counted and after n + 1 the ruin is; after 2n - 1 the count is
  // still old and after 2n + 2 it is new.
  const int n = static_cast<int>(EFreeplay::kStatisticsInterval / EFreeplay::StepSeconds());
  const auto destroyed = [this] { return freeplay->GetObjectCounter(EFreeplay::COUNTER_DESTROYED_OBJECTS); };
  // The first recount comes five game seconds after the set-up; the hidden ruin never counts.
  for (int i = 0; i < n - 1; ++i) freeplay->Update();
  EXPECT_EQ(destroyed(), 0);
  for (int i = 0; i < 2; ++i) freeplay->Update();
  EXPECT_EQ(destroyed(), 1);
  // Added after the set-up, it is still counted later, so the recount looks at the scene as it is
  // then.
  Object* later = Burnable(0);
  later->mBurnStatus = OBS_FULLBURNED;
  for (int i = 0; i < n - 2; ++i) freeplay->Update();
  EXPECT_EQ(destroyed(), 1);
  for (int i = 0; i < 3; ++i) freeplay->Update();
  EXPECT_EQ(destroyed(), 2);
}

TEST_F(FreeplayStatisticsTest, AGatePlaysOpenWhileItsTriggerFiresAndCloseOnceItStops) {
  StatisticsGateObject* gate = GateObject(u"Gate_North");
  // The trigger belongs to the gate although the case of the names differs, and the gate is kept
  // under the name in lower case. The next object has no trigger of its name and so is no gate.
  Trigger(u"GATE_NORTH");
  GateObject(u"gate_without_trigger");
  MakeFreeplay();
  ASSERT_EQ(freeplay->GetGateCount(), 1);
  EXPECT_TRUE(freeplay->GetGate(0).name == u"gate_north");
  // Three steps of firing play "open" once, because only a change is played. The traffic trigger
  // does not concern the gate.
  for (int step = 0; step < 3; ++step) {
    freeplay->OnTrigger("Gate_North", nullptr);
    freeplay->OnTrigger("traffic_1", nullptr);
    freeplay->UpdateGates();
  }
  EXPECT_EQ(gate->played, std::vector<std::string>{"open"});
  EXPECT_TRUE(freeplay->GetGate(0).open);
  // No trigger has fired since the last update, so the first call closes the gate. The second
  // finds it closed and plays nothing.
  freeplay->UpdateGates();
  freeplay->UpdateGates();
  EXPECT_EQ(gate->played, (std::vector<std::string>{"open", "close"}));
  EXPECT_FALSE(freeplay->GetGate(0).open);
}

TEST_F(FreeplayStatisticsTest, GatesAndFireStatisticsSurviveTheSaveBlock) {
  GateObject(u"gate_a");
  Trigger(u"gate_a");
  Object* object = Burnable(2);
  MakeFreeplay();
  const int runId = StartFire();
  freeplay->OnTrigger("gate_a", nullptr);
  freeplay->UpdateGates();
  freeplay->RecountStatistics();
  ASSERT_EQ(freeplay->GetFireStatisticsCount(), 1);
  const std::string bytes = BlockOf(*freeplay);
  // Copied by value, because the entry goes with the EFreeplay that is dropped next.
  const EFreeplay::FireRunStatistics saved = *freeplay->FindFireStatistics(runId);
  freeplay.reset();

  EFreeplay second;
  SetupSeeded(second, 0);
  ASSERT_EQ(second.GetFireStatisticsCount(), 0);
  // Flips a flag the block also holds, so that equal bytes at the end prove the load replaced it
  // and not that both set-ups agreed.
  second.GetEvent(0)->SetEnabled(!second.GetEvent(0)->IsEnabled());
  ASSERT_TRUE(ReadBlock(second, bytes));
  ASSERT_EQ(second.GetGateCount(), 1);
  EXPECT_TRUE(second.GetGate(0).open);
  EXPECT_GE(second.GetGate(0).objectId, 0);
  const EFreeplay::FireRunStatistics* s = second.FindFireStatistics(runId);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->burning, saved.burning);
  EXPECT_EQ(s->total, saved.total);
  EXPECT_EQ(BlockOf(second), bytes);
  (void)object;
}

TEST_F(FreeplayStatisticsTest, AGateWhoseObjectIsGoneLoadsWithoutOne) {
  StatisticsGateObject* gate = GateObject(u"gate_b");
  Trigger(u"gate_b");
  MakeFreeplay();
  const std::string bytes = BlockOf(*freeplay);
  // Removed after the block was written, so the block refers to an object the scene no longer has.
  gScene->RemoveActor(gate);
  EFreeplay second;
  SetupSeeded(second, 0);
  ASSERT_TRUE(ReadBlock(second, bytes));
  ASSERT_EQ(second.GetGateCount(), 1);
  EXPECT_EQ(second.GetGate(0).objectId, -1);
  second.NoteGateTrigger("gate_b");
  second.UpdateGates();
  // The gate keeps its place in the list with the object id -1, and its trigger no longer opens
  // it.
  EXPECT_FALSE(second.GetGate(0).open);
}

TEST_F(FreeplayStatisticsTest, TheMarkersRingReadsBackInItsOrder) {
  std::vector<Object*> objects;
  for (int i = 0; i < 4; ++i) objects.push_back(Burnable(0));
  MakeFreeplay();
  // The two kinds alternate, so a ring read back in another order would show in the kind of marker
  // 1 or the object of marker 2.
  for (int i = 0; i < 4; ++i)
    freeplay->AddDestructionMarker(i % 2 == 0 ? static_cast<EFPDestructionMarker*>(new EFPUnburnMarker(objects[i]))
                                              : new EFPHideObjectMarker(objects[i]));
  const std::string bytes = BlockOf(*freeplay);
  EFreeplay second;
  SetupSeeded(second, 0);
  ASSERT_TRUE(ReadBlock(second, bytes)) << console.All();
  ASSERT_EQ(second.GetMarkerCount(), 4);
  EXPECT_EQ(second.GetMarker(1)->GetKind(), MARKER_HIDE_OBJECT);
  EXPECT_EQ(second.GetMarker(2)->GetObjectId(), objects[2]->mID);
  EXPECT_EQ(BlockOf(second), bytes);
}
