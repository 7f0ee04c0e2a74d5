// Working with the carried equipment and on objects: the axe's swings and
// hits felling a tree, the saw out of reach, the shears on a wreck with and
// without a trapped person and on what is no vehicle, the road block without
// roads and its objects gone on an abort, the jump pad's refusals; the case
// put down and taken up around the work, the progress bar of a script's time;
// both blocks read back and every cut fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eactionlist.h"
#include "actions/eactiontreechopped.h"
#include "actions/eactionuse.h"
#include "actions/eactionuseequipment.h"
#include "baselib/streams/memoryarchive.h"
#include "gfx/screenoverlays.h"
#include "tests/support/recordingconsole.h"
#include "tests/actions/squadactionfixture.h"
#include "tests/world/simrouter.h"
#include "units/eperson.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace useequipment_test {

// Drives the tool and work actions of a person in a live scene, one fixed step at a time. A test
// places the person and a target, pushes an action and takes its first step alone to check what is
// set up there. RunHead then steps on until the action ends, with a bound that turns a hang into a
// failed check. Counts gather in the Counted list until it is cleared. A pushed action's pointer
// is read only while the action is still in the list, so values needed after its end are taken
// beforehand.
class UseEquipment : public SquadActionFixture {
 protected:
  // A fatal failure in the base leaves only the base's SetUp, so it is asked for here before going
  // on. Steps last 0.05 s, which makes 20 steps a second in the bounds and step counts below.
  void SetUp() override {
    SquadActionFixture::SetUp();
    if (HasFatalFailure()) return;
    GetSceneLink().stepLength = [] { return 0.05f; };
    InstallSimRouter();
  }
  void TearDown() override {
    RemoveSimRouter();
    SuperstructureFixture::TearDown();
  }
  // Uses EXPECT because ASSERT cannot stand in a function that returns a value. A missing
  // prototype or a refused object gives null.
  static EGenericObject* Tree(const VisVector_cl& at) {
    Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Trees/tree01.z4p"));
    EXPECT_NE(prototype, nullptr);
    EGenericObject* tree = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
    if (tree != nullptr) tree->SetPosition(at);
    return tree;
  }
  // Returns the last step's result. It stays UPDATE_RUNNING when the bound is used up or the list
  // was empty from the start, so a comparison with UPDATE_DONE also catches an action that does
  // not end. The ending step is counted in steps.
  static int RunHead(EGenericObject* owner, int bound, int* steps = nullptr) {
    int result = UPDATE_RUNNING, count = 0;
    while (owner->HasAnyAction() && count < bound) {
      result = StepList(owner);
      ++count;
      if (result != UPDATE_RUNNING) break;
    }
    if (steps != nullptr) *steps = count;
    return result;
  }
};

TEST_F(UseEquipment, TheAxeAlternatesSwingsAndHitsAndFellsTheTreeAfterItsTime) {
  EGenericObject* tree = Tree(VisVector_cl(60, 0, 0));
  ASSERT_NE(tree, nullptr);
  EPerson* person = Firefighter(EQUIP_FIREAXE);
  auto* use = person->PushActionUseEquipment(ACTION_NEWLIST, tree, 0, 2.0f);
  ASSERT_NE(use, nullptr);
  ActionCallback info;
  use->GetInfo(&info);
  EXPECT_EQ(info.Parameters[0].iValue, tree->mID);
  EXPECT_EQ(info.Parameters[2].iValue, EQUIP_FIREAXE);
  EXPECT_EQ(StepList(person), UPDATE_RUNNING);
  EXPECT_TRUE(Counted::Get().empty()) << "the axe counts only at houses";
  // Each finished swing (half a second, 10 steps) turns the next: a hit
  // makes the splinters.
  std::vector<bool> hits{use->mAxeHitNext};
  // The first entry is the state after the first step and no turn; the three observed turns follow
  // at indices 1 to 3.
  std::vector<int> at{0};
  for (int i = 1; i <= 40 && hits.size() < 4; ++i) {
    ASSERT_EQ(StepList(person), UPDATE_RUNNING);
    if (use->mAxeHitNext != hits.back()) {
      hits.push_back(use->mAxeHitNext);
      at.push_back(i);
    }
  }
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_NE(hits[0], hits[1]);
  EXPECT_EQ(hits[0], hits[2]);
  // One step ran before the counting began, so the first interval may fall short. Between two
  // observed turns the length is exact: 10 steps of 0.05 s make 0.5 s.
  EXPECT_EQ(at[3] - at[2], 10) << "a swing lasts its clip";
  EXPECT_NE(use->GetAxeSplinters(), nullptr);
  EXPECT_EQ(RunHead(person, 200), UPDATE_DONE);
  // The fall is an action in the tree's own list, so it goes on after the person's action has
  // ended.
  ASSERT_NE(tree->GetActionList()->GetHead(), nullptr);
  EXPECT_STREQ(tree->GetActionList()->GetHead()->GetClassName(), EActionTreeChopped::kClassName);
  auto* fall = static_cast<EActionTreeChopped*>(tree->GetActionList()->GetHead());
  EXPECT_NEAR(fall->mHeading, 0.0f, 0.5f);
}

TEST_F(UseEquipment, TheSawOutOfReachEndsAtOnceWithoutCounting) {
  EGenericObject* tree = Tree(VisVector_cl(600, 0, 0));
  ASSERT_NE(tree, nullptr);
  EPerson* person = Firefighter(EQUIP_CHAINSAW);
  ASSERT_NE(person->PushActionUseEquipment(ACTION_NEWLIST, tree, 0, 5.0f), nullptr);
  // Out of reach the saw reports done, not aborted as the shears do, and its 5 s are not waited
  // for.
  EXPECT_EQ(StepList(person), UPDATE_DONE);
  EXPECT_TRUE(Counted::Get().empty());
  EXPECT_FALSE(tree->HasAnyAction());
  // In reach: counted, the splinters made, and after the time the tree falls.
  EGenericObject* near = Tree(VisVector_cl(0, 60, 0));
  auto* use = person->PushActionUseEquipment(ACTION_NEWLIST, near, 0, 1.0f);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(StepList(person), UPDATE_RUNNING);
  EXPECT_EQ(Counted::Get(), std::vector<int>{10});
  EXPECT_NE(use->GetSawSplinters(), nullptr);
  EXPECT_EQ(RunHead(person, 100), UPDATE_DONE);
  EXPECT_TRUE(near->HasAnyAction());
}

TEST_F(UseEquipment, TheShearsFreeNobodyFromAnEmptyWreckAndAbortOnWhatIsNoVehicle) {
  EVehicle* wreck = Make(Design(8, {}), VisVector_cl(0, 300, 0));
  EPerson* person = Firefighter(EQUIP_SHEARS, VisVector_cl(0, 50, 0));
  // Taken before the work, so that the comparison at the end shows that cutting an empty wreck
  // leaves its flags alone.
  const int32_t flags = wreck->mFlags;
  auto* use = person->PushActionUseEquipment(ACTION_NEWLIST, wreck, 0, 1.0f);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(StepList(person), UPDATE_RUNNING);
  EXPECT_FALSE(use->IsInterruptible());
  EXPECT_EQ(Counted::Get(), std::vector<int>{12});
  EXPECT_EQ(RunHead(person, 100), UPDATE_DONE);
  EXPECT_EQ(wreck->mFlags, flags);
  // On a crate: no sound, no count, and an abort at the end.
  Counted::Get().clear();
  EGenericObject* crate = Crate(VisVector_cl(0, -60, 0), false);
  ASSERT_NE(person->PushActionUseEquipment(ACTION_NEWLIST, crate, 0, 0.5f), nullptr);
  int steps = 0;
  EXPECT_EQ(RunHead(person, 100, &steps), UPDATE_ABORT);
  // Work of 0.5 s is about 10 steps, so more than 5 shows that the abort comes after the time and
  // not in the first step.
  EXPECT_GT(steps, 5);
  EXPECT_TRUE(Counted::Get().empty());
  // Out of reach: an abort in the first step.
  ASSERT_NE(person->PushActionUseEquipment(ACTION_NEWLIST, Crate(VisVector_cl(0, 900, 0), false), 0, 0.5f), nullptr);
  EXPECT_EQ(StepList(person), UPDATE_ABORT);
}

TEST_F(UseEquipment, ARoadBlockWithoutRoadsFacesOnAndItsObjectsLeaveOnAnAbort) {
  // The body skips the test at the first path found, so the loop only asks whether there is one.
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) GTEST_SKIP() << "the map has paths";
  EPerson* person = Firefighter(EQUIP_ROADBLOCK, VisVector_cl(200, 200, 0));
  RecordingConsole console;
  auto* use = person->PushActionUseEquipment(ACTION_NEWLIST, person, 0, 1.0f);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(StepList(person), UPDATE_RUNNING);
  EXPECT_TRUE(console.Mentions("?no path found for roadblock use.")) << console.All();
  EGenericObject* block = use->GetRoadblock();
  ASSERT_NE(block, nullptr);
  // The offset is in the person's own frame: for an unturned person at (200, 200, 0) it gives
  // (220, 200, 50). Height is not compared.
  const VisVector_cl want = person->mPosition + person->mRotation * VisVector_cl(20, 0, 50);
  // While the work runs the block is hidden, so its place is read from mHiddenPosition.
  EXPECT_TRUE(block->mHidden);
  EXPECT_NEAR(block->mHiddenPosition.x, want.x, 0.5f);
  EXPECT_NEAR(block->mHiddenPosition.y, want.y, 0.5f);
  // The ids are noted now because the abort removes the objects and leaves the pointers dangling.
  // The rollout may be missing, which -1 stands for.
  const int blockId = block->mID;
  const int rolloutId = use->GetRollout() != nullptr ? use->GetRollout()->mID : -1;
  person->ClearActions();
  EXPECT_EQ(gScene->GetObject(blockId), nullptr);
  if (rolloutId >= 0) {
    EXPECT_EQ(gScene->GetObject(rolloutId), nullptr);
  }
  // An aborted block is not used up: the person still carries it.
  EXPECT_EQ(person->mEquipment, EQUIP_ROADBLOCK);
  // Run through: the road block stands shown and the person's hands are empty.
  use = person->PushActionUseEquipment(ACTION_NEWLIST, person, 0, 1.0f);
  ASSERT_NE(use, nullptr);
  StepList(person);
  // Fetched after the step that creates it and before the run to the end, after which the action
  // is not read again.
  block = use->GetRoadblock();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(RunHead(person, 500), UPDATE_DONE);
  EXPECT_FALSE(block->mHidden);
  EXPECT_EQ(person->mEquipment, EQUIP_NONE);
}

TEST_F(UseEquipment, AJumpPadNeedsAHouseWithoutOne) {
  EPerson* person = Firefighter(EQUIP_JUMPPAD);
  // Both overloads, the one for a position and the one for an object, refuse by returning null,
  // and nothing gets into the list.
  EXPECT_EQ(person->PushActionUseEquipment(ACTION_NEWLIST, VisVector_cl(100, 0, 0), 1.0f), nullptr);
  EXPECT_EQ(person->PushActionUseEquipment(ACTION_NEWLIST, Crate(VisVector_cl(60, 0, 0), false), 0, 1.0f), nullptr);
  EXPECT_FALSE(person->HasAnyAction());
}

TEST_F(UseEquipment, TheCaseGoesDownForTheWorkAndComesBackAndTheBarFillsForAScriptsTime) {
  EGenericObject* crate = Crate(VisVector_cl(60, 0, 0), false);
  EPerson* person = Firefighter(EQUIP_THW_CASE);
  auto* use = person->PushActionUse(ACTION_NEWLIST, crate);
  ASSERT_NE(use, nullptr);
  bool caseSeen = false, barSeen = false;
  int steps = 0;
  int result = UPDATE_RUNNING;
  // Steps by hand instead of through RunHead, since case and bar have to be looked at between
  // steps. The break comes before these reads because the action has ended by then.
  while (steps < 200) {
    result = StepList(person);
    ++steps;
    if (result != UPDATE_RUNNING) break;
    if (use->GetCase() != nullptr) {
      caseSeen = true;
      EXPECT_EQ(person->mEquipment, EQUIP_NONE);
    }
    if (use->GetBar() != nullptr) barSeen = true;
  }
  EXPECT_EQ(result, UPDATE_DONE);
  EXPECT_TRUE(caseSeen);
  EXPECT_FALSE(barSeen);
  EXPECT_EQ(person->mEquipment, EQUIP_THW_CASE);

  // The script's time through the record's address: done in the first step past 5 s.
  EPerson* other = Firefighter(EQUIP_NONE, VisVector_cl(0, 100, 0));
  use = other->PushActionUse(ACTION_NEWLIST, crate);
  ASSERT_NE(use, nullptr);
  ActionCallback info;
  // The record's third parameter carries the address of the action's own time, so writing 5 there
  // changes the action already in the list. At 0.05 s a step that is about 100 steps, well within
  // the 400 allowed.
  use->GetInfo(&info);
  *static_cast<float*>(info.Parameters[2].pValue) = 5.0f;
  float before = 0.0f;
  for (steps = 0; steps < 400; ++steps) {
    // Noted ahead of the step, as the action cannot be read after the one that ends it. The small
    // tolerance takes up the rounding of the summed steps.
    before = use->mElapsed;
    if ((result = StepList(other)) != UPDATE_RUNNING) break;
    ASSERT_LE(use->mElapsed, 5.0f + 1e-3f);
  }
  EXPECT_EQ(result, UPDATE_DONE);
  EXPECT_LE(before, 5.0f + 1e-3f);
  // A target that goes aborts at once.
  use = other->PushActionUse(ACTION_NEWLIST, crate);
  ASSERT_NE(use, nullptr);
  gScene->RemoveActor(crate);
  EXPECT_EQ(StepList(other), UPDATE_ABORT);
}

TEST_F(UseEquipment, BothBlocksReadBackAndEveryCutFails) {
  EGenericObject* tree = Tree(VisVector_cl(60, 0, 0));
  EPerson* person = Firefighter(EQUIP_CHAINSAW);
  auto* use = person->PushActionUseEquipment(ACTION_NEWLIST, tree, 7, 3.0f);
  ASSERT_NE(use, nullptr);
  for (int i = 0; i < 5; ++i) StepList(person);
  // Appended so that the saw's action stays at the head and alive; ACTION_NEWLIST would end it.
  // This one is never stepped, so its state and time are set by hand.
  EActionUse* work = person->PushActionUse(ACTION_APPEND, tree);
  ASSERT_NE(work, nullptr);
  work->mState = 3;
  work->mDuration = 4.0f;
  RecordingConsole console;
  for (EAction* written : std::vector<EAction*>{use, work}) {
    MemoryArchive out;
    // Each archive gets the version before its use, on the writing and the reading side alike.
    out.SetVersion(int(EScene::kSaveStreamVersion));
    ASSERT_TRUE(written->SerializeTo(out));
    std::unique_ptr<EAction> copy(CreateActionByName(written->GetClassName()));
    MemoryArchive in(*out.GetStream());
    in.SetVersion(int(EScene::kSaveStreamVersion));
    ASSERT_TRUE(copy->SerializeFrom(in)) << written->GetClassName();
    MemoryArchive again;
    again.SetVersion(int(EScene::kSaveStreamVersion));
    ASSERT_TRUE(copy->SerializeTo(again));
    // Compares the length of the second writing, not its bytes; single fields are checked at the
    // end.
    EXPECT_EQ(again.GetSize(), out.GetSize()) << written->GetClassName();
    const std::vector<uint8_t> bytes = out.GetBytes();
    // Runs from an empty archive to one byte short of the whole. Each cut gets a fresh action, so
    // nothing read by an earlier one can help it.
    for (int cut = 0; cut < out.GetSize(); ++cut) {
      MemoryArchive part;
      part.SetVersion(int(EScene::kSaveStreamVersion));
      part.SetData(bytes.data(), cut);
      std::unique_ptr<EAction> fresh(CreateActionByName(written->GetClassName()));
      EXPECT_FALSE(fresh->SerializeFrom(part)) << written->GetClassName() << " cut " << cut;
    }
    EXPECT_TRUE(console.Mentions(std::string("?") + written->GetClassName())) << written->GetClassName();
  }
  // This copy belongs to no list, so the test deletes it itself.
  auto* copy = static_cast<EActionUseEquipment*>(CreateActionByName(EActionUseEquipment::kClassName));
  MemoryArchive out;
  out.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(use->SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  in.SetVersion(int(EScene::kSaveStreamVersion));
  ASSERT_TRUE(copy->SerializeFrom(in));
  EXPECT_EQ(copy->mParam, 7);
  EXPECT_EQ(copy->mEquipment, EQUIP_CHAINSAW);
  EXPECT_FLOAT_EQ(copy->mElapsed, use->mElapsed);
  EXPECT_NE(copy->GetSawSplinters(), nullptr) << "the splinters are made again";
  delete copy;
  person->ClearActions();
}

}  // namespace useequipment_test
