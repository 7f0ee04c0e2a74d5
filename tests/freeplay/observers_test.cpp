/*
 * Drives the controller's observer list with a recording observer: which actions reach which
 * observer, when a walk stops early, how finished observers leave the list and how the list passes
 * through a save file. RecordingObserver appends a line to the shared gObserverCalls for its
 * update, action and hit calls, so the tests compare both the set of calls and their order. The
 * fixture supplies a seeded controller inside a game scene. Saving works only for a kind whose
 * maker or own class reads back exactly what was written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/missionhooks.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpobserver.h"
#include "tests/Game/gamefixture.h"
#include "tests/freeplay/seededsetup.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/object.h"

namespace {

// Kept outside the observers because the controller destroys them, while the log must still be
// readable afterwards. The fixture empties it before a test starts.
std::vector<std::string> gObserverCalls;

// An observer that records what reaches it and answers what the test sets.
class RecordingObserver : public EFPObserver {
 public:
  RecordingObserver(int kind, int observed, int answer = 0) : EFPObserver(kind, observed), answer(answer) {}
  // Used by the maker during a load: the id -1 is only a placeholder, and the block supplies the
  // real one, such as 11 in the save test.
  RecordingObserver() : EFPObserver(OBSERVER_CONTAMINATION, -1) {}
  int Update() override {
    gObserverCalls.push_back("update " + std::to_string(mObservedId));
    // A non-zero result tells the controller that this observer has finished and can be destroyed.
    return done ? 1 : 0;
  }
  int OnPreAction(const char* action, const MissionActionInfo&) override {
    gObserverCalls.push_back(std::string("pre ") + action + " " + std::to_string(mObservedId));
    return answer;
  }
  int OnPostAction(const char* action, const MissionActionInfo&) override {
    gObserverCalls.push_back(std::string("post ") + action + " " + std::to_string(mObservedId));
    return answer;
  }
  bool OnHit(EGenericObject*, EGenericObject*, const VisVector_cl*) override {
    gObserverCalls.push_back("hit " + std::to_string(mObservedId));
    // The sense is reversed against the action calls: answer 0 gives true and lets the hit go on,
    // while another answer gives false and ends the walk.
    return answer == 0;
  }
  // The answer is this kind's own part of the block. ReadKindBlock must take the same single int,
  // or the data after it would be read out of step.
  bool WriteKindBlock(Archive& a) override { return a.Write(static_cast<int>(answer)) != 0; }
  bool ReadKindBlock(ArchiveBlockReader& in) override { return in.Int(answer, "the answer"); }
  int answer = 0;
  bool done = false;
};

class ObserverTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so the missing game has
    // to be noticed here before a controller is built on it.
    if (HasFatalFailure()) return;
    gObserverCalls.clear();
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
  }
  void TearDown() override {
    freeplay.reset();
    // The maker is set for the whole process; left in place, it would make later tests load a
    // RecordingObserver for this kind.
    EFPObserver::SetMaker(OBSERVER_CONTAMINATION, nullptr);
    GameFixture::TearDown();
  }
  Object* Thing() {
    Object* object = new Object();
    // A function that returns a value can't use the ASSERT macros, so a failure is recorded and
    // the object is returned anyway.
    EXPECT_NE(gScene->AddActor(object, false), nullptr);
    return object;
  }
  std::unique_ptr<EFreeplay> freeplay;
};

}  // namespace

TEST_F(ObserverTest, TheActionRelaysFollowTheTable) {
  Object* a = Thing();
  Object* b = Thing();
  freeplay->AddObserver(new RecordingObserver(OBSERVER_ROWDY, a->mID));
  freeplay->AddObserver(new RecordingObserver(OBSERVER_ROWDY, b->mID));
  freeplay->AddObserver(new RecordingObserver(OBSERVER_ROWDY, -1));  // follows nothing: skipped
  MissionActionInfo byA;
  byA.owner = a;
  MissionActionInfo negotiateB;
  negotiateB.parameters[0] = static_cast<uintptr_t>(b->mID);
  // The action's name decides who is told. EActionGoto goes to the owner's follower,
  // EActionNegotiate and EActionUnlinkPerson to the follower of the id in parameters[0].
  // EActionUse and the post call of EActionCheckVictim reach both followers, although negotiateB
  // sets just the parameter. The last case sends EActionCheckVictim as a pre call, which reaches
  // nobody.
  struct Case {
    const char* action;
    const MissionActionInfo* info;
    bool pre;
    std::vector<std::string> calls;
  } cases[] = {
      {"EActionGoto", &byA, true, {"pre EActionGoto " + std::to_string(a->mID)}},
      {"EActionUse",
       &negotiateB,
       true,
       {"pre EActionUse " + std::to_string(a->mID), "pre EActionUse " + std::to_string(b->mID)}},
      {"EActionNegotiate", &negotiateB, true, {"pre EActionNegotiate " + std::to_string(b->mID)}},
      {"EActionCheckVictim",
       &negotiateB,
       false,
       {"post EActionCheckVictim " + std::to_string(a->mID), "post EActionCheckVictim " + std::to_string(b->mID)}},
      {"EActionUnlinkPerson", &negotiateB, false, {"post EActionUnlinkPerson " + std::to_string(b->mID)}},
      {"EActionCheckVictim", &negotiateB, true, {}},
  };
  for (const Case& c : cases) {
    gObserverCalls.clear();
    if (c.pre)
      EXPECT_EQ(freeplay->OnPreAction(c.action, *c.info), 0);
    else
      EXPECT_EQ(freeplay->OnPostAction(c.action, *c.info), 0);
    EXPECT_EQ(gObserverCalls, c.calls) << c.action;
  }
}

TEST_F(ObserverTest, TheFirstAnswerEndsTheWalk) {
  Object* a = Thing();
  freeplay->AddObserver(new RecordingObserver(OBSERVER_ROWDY, a->mID, 2));
  // This one would answer 1, so a result of 2 with one logged call shows that the walk stopped at
  // the first observer.
  freeplay->AddObserver(new RecordingObserver(OBSERVER_BOMBER, a->mID, 1));
  MissionActionInfo info;
  info.owner = a;
  EXPECT_EQ(freeplay->OnPreAction("EActionGoto", info), 2);
  EXPECT_EQ(gObserverCalls.size(), 1u);
  gObserverCalls.clear();
  EXPECT_FALSE(freeplay->OnHit(nullptr, a, nullptr));
  EXPECT_EQ(gObserverCalls.size(), 1u);
}

TEST_F(ObserverTest, AnObserverThatIsDoneIsDestroyedAndTheOthersGoOn) {
  auto* first = new RecordingObserver(OBSERVER_ROWDY, 1);
  auto* second = new RecordingObserver(OBSERVER_BOMBER, 2);
  auto* third = new RecordingObserver(OBSERVER_SNIPER, 3);
  freeplay->AddObserver(first);
  freeplay->AddObserver(second);
  freeplay->AddObserver(third);
  // The pointer second must not be used after the purge, because the controller owns the observers
  // and destroys the finished one.
  second->done = true;
  freeplay->PurgeFinishedObservers();
  EXPECT_EQ(gObserverCalls, (std::vector<std::string>{"update 1", "update 2", "update 3"}));
  ASSERT_EQ(freeplay->GetObserverCount(), 2);
  EXPECT_FALSE(freeplay->HasObserverFor(OBSERVER_BOMBER));
  freeplay->RemoveObserverFor(OBSERVER_ROWDY);
  ASSERT_EQ(freeplay->GetObserverCount(), 1);
  EXPECT_EQ(freeplay->GetObserver(0)->GetKind(), OBSERVER_SNIPER);
  freeplay->RemoveObserverFor(OBSERVER_RABID_DOG);  // none of the kind: nothing
  EXPECT_EQ(freeplay->GetObserverCount(), 1);
}

TEST_F(ObserverTest, ObserversSurviveTheSaveBlockInTheirOrder) {
  EFPObserver::SetMaker(OBSERVER_CONTAMINATION, [] { return static_cast<EFPObserver*>(new RecordingObserver()); });
  freeplay->AddObserver(new RecordingObserver(OBSERVER_CONTAMINATION, 11, 5));
  freeplay->AddObserver(new RecordingObserver(OBSERVER_CONTAMINATION, 12, 6));
  std::filesystem::create_directories(dir.File("save"));
  {
    // The inner scope ends the writing archive before the same file is opened for reading.
    Archive out;
    ASSERT_TRUE(out.OpenWrite("save:observers.sav", nullptr, 0, BLFM_WRITE));
    ASSERT_TRUE(freeplay->SerializeTo(out));
  }
  EFreeplay loaded;
  SetupSeeded(loaded, 0);
  Archive in;
  uint8_t* header = nullptr;
  int size = 0;
  ASSERT_TRUE(in.OpenRead("save:observers.sav", &header, &size, BLFM_READ, false));
  // OpenRead hands out a header buffer that the caller has to free.
  delete[] header;
  ASSERT_TRUE(loaded.SerializeFrom(in)) << console.All();
  ASSERT_EQ(loaded.GetObserverCount(), 2);
  EXPECT_EQ(loaded.GetObserver(0)->GetObservedId(), 11);
  // The cast is valid only because the maker set above built this object as a RecordingObserver.
  EXPECT_EQ(static_cast<RecordingObserver*>(loaded.GetObserver(1))->answer, 6);
  // Without the maker the kind's own class reads the block: a block of another shape ends the load.
  EFPObserver::SetMaker(OBSERVER_CONTAMINATION, nullptr);
  EFreeplay refused;
  SetupSeeded(refused, 0);
  Archive again;
  ASSERT_TRUE(again.OpenRead("save:observers.sav", &header, &size, BLFM_READ, false));
  delete[] header;
  EXPECT_FALSE(refused.SerializeFrom(again));
  EXPECT_TRUE(console.Mentions("EFreeplay::SerializeFrom")) << console.All();
  EXPECT_EQ(refused.GetObserverCount(), 0);
}

TEST_F(ObserverTest, EveryKindHasItsClassForTheLoader) {
  for (int kind = 0; kind < OBSERVER_KIND_COUNT; ++kind) {
    std::unique_ptr<EFPObserver> made(EFPObserver::Create(kind));
    ASSERT_NE(made, nullptr) << kind;
    EXPECT_EQ(made->GetKind(), kind);
  }
  // The count is one past the last kind, so both ends of the range are refused with null.
  EXPECT_EQ(EFPObserver::Create(OBSERVER_KIND_COUNT), nullptr);
  EXPECT_EQ(EFPObserver::Create(-1), nullptr);
}
