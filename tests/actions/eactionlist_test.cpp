// The action list: insert modes, the mission's hooks around the head's step,
// re-entrant use from inside a running action, and the save block.
#include "actions/eactionlist.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "actions/eaction.h"
#include "actions/eactionnop.h"
#include "actions/eactionwait.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/recordingconsole.h"
#include "world/scenelink.h"

namespace eactionlist_test {

// What happened, in order: "update 3", "end 3 aborted", "deleted 3",
// "pre 3", "post 3", "abort 3" (the number is the action's label).
std::vector<std::string> gLog;

// An action whose answers are given in advance, one per Update call. Each update, end and deletion
// goes to gLog, so a test can compare the whole sequence of calls and not just the final state.
class ScriptedAction : public EAction {
 public:
  explicit ScriptedAction(int label, std::vector<int> results = {UPDATE_DONE}) : mLabel(label), mResults(results) {}
  ~ScriptedAction() override { gLog.push_back("deleted " + std::to_string(mLabel)); }
  // The id and name are those reported for a wait action, so the hooks could not tell these
  // actions apart by class. They ignore the name they get and go by the label from GetInfo
  // instead.
  unsigned char GetClassId() const override { return 122; }
  const char* GetClassName() const override { return "EActionWait"; }
  int Update() override {
    gLog.push_back("update " + std::to_string(mLabel));
    // The callback runs before mStep moves on, so inside the first call it still sees mStep == 0.
    // Members are read after it returns, so a list that is changed from inside the callback has to
    // keep this object alive until Update is over.
    if (onUpdate) onUpdate();
    // Past the end of the script the last answer repeats: {UPDATE_RUNNING, UPDATE_DONE} gives
    // running, done, done and so on. The script must hold at least one answer, since back() of an
    // empty vector is undefined.
    const int result = mStep < mResults.size() ? mResults[mStep] : mResults.back();
    ++mStep;
    return result;
  }
  void End(bool aborted) override {
    gLog.push_back("end " + std::to_string(mLabel) + (aborted ? " aborted" : ""));
  }
  // The base goes first because it resets the parameter words; a label written before that call
  // would be lost. The hooks in SetUp read it back from word 0.
  void GetInfo(ActionCallback* callback) override {
    EAction::GetInfo(callback);
    callback->Parameters[0].iValue = mLabel;
  }

  int mLabel;
  std::vector<int> mResults;
  size_t mStep = 0;
  // Empty unless a test sets it. This is how a test reaches into the list from the middle of a
  // running step.
  std::function<void()> onUpdate;
};

// The fake mission: the answers of the hooks, by action label.
struct Hooks {
  // One object for the whole process, because the mission's hooks live in the global scene link
  // and not in the fixture. SetUp assigns a fresh Hooks, so an answer set by one test, and any
  // reference it captured, is gone before the next one runs.
  static Hooks& Get() {
    static Hooks hooks;
    return hooks;
  }
  // By default each head is approved when first asked, a done head may go (post answers 0) and an
  // abort changes nothing. A test replaces just the answer it is about.
  std::function<int(int)> pre = [](int) { return ACTION_CONTINUE; };
  std::function<int(int)> post = [](int) { return 0; };
  std::function<void(int)> abort = [](int) {};
};

class ActionListTest : public ::testing::Test {
 protected:
  // Puts logging hooks into the global scene link. They pass the label on to Hooks, so a test
  // changes an answer without touching the link, or sets a link hook to null to do without it.
  void SetUp() override {
    gLog.clear();
    Hooks::Get() = Hooks();
    SceneLink& link = GetSceneLink();
    // A copy taken before the hooks are replaced; TearDown writes it back so that other tests find
    // the link as it was.
    saved = link;
    link.onPreAction = [](const char*, ActionCallback* cb) {
      const int label = cb->Parameters[0].iValue;
      gLog.push_back("pre " + std::to_string(label));
      return Hooks::Get().pre(label);
    };
    link.onPostAction = [](const char*, ActionCallback* cb) {
      const int label = cb->Parameters[0].iValue;
      gLog.push_back("post " + std::to_string(label));
      return Hooks::Get().post(label);
    };
    link.onAbortAction = [](const char*, ActionCallback* cb) {
      const int label = cb->Parameters[0].iValue;
      gLog.push_back("abort " + std::to_string(label));
      Hooks::Get().abort(label);
    };
  }
  // The list member is destroyed after TearDown, so its destructor runs with the restored link.
  // Whatever that still logs is dropped by the clear in the next SetUp.
  void TearDown() override { GetSceneLink() = saved; }

  // The list owns the action once Insert succeeds. The returned pointer is for setting up the
  // action, and is good until the list deletes it.
  ScriptedAction* Add(int label, std::vector<int> results = {UPDATE_DONE}, int mode = ACTION_APPEND) {
    auto* action = new ScriptedAction(label, results);
    EXPECT_TRUE(list.Insert(mode, action));
    return action;
  }
  // The cast is unchecked, so this is for lists filled with ScriptedAction alone; the save test,
  // which loads other classes, walks its list itself.
  std::vector<int> Labels() const {
    std::vector<int> labels;
    for (auto* n = list.GetActions().GetHead(); n != nullptr; n = n->next)
      labels.push_back(static_cast<ScriptedAction*>(n->value)->mLabel);
    return labels;
  }
  // Swapping leaves gLog empty, so the next comparison covers just what happened since this call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(gLog);
    return taken;
  }

  SceneLink saved;
  EActionList list;
};

using Log = std::vector<std::string>;

TEST(EAction, IdsCountUpAndANewActionReportsItsOwnerAndZeroWords) {
  EActionWait first;
  EActionWait second;
  // Ids are handed out one by one, so no other action may be created between these two.
  EXPECT_EQ(second.GetId(), first.GetId() + 1);
  EXPECT_TRUE(first.IsInterruptible());
  EXPECT_FALSE(first.IsStarted());
  EXPECT_EQ(first.GetTag().Length(), 0);
  ActionCallback callback;
  // The word is made dirty on purpose: reading null from it later shows that GetInfo clears the
  // words and does not merely leave them as they were constructed.
  callback.Parameters[3].iValue = 7;
  first.GetInfo(&callback);
  EXPECT_EQ(callback.Owner, nullptr);
  for (const ActionParameters& word : callback.Parameters) EXPECT_EQ(word.pValue, nullptr);
  // A word is as wide as a pointer, so the null test through pValue above covers the whole of it.
  EXPECT_EQ(sizeof(ActionParameters), sizeof(void*));
}

TEST(EAction, TheBaseBlockReadsBackWithoutOwner) {
  EActionWait written;
  written.SetTag("rescue");
  written.SetInterruptible(false);
  written.SetStarted(true);
  MemoryArchive out;
  // The qualified call bypasses the override of the wait action, so the block holds the base part
  // alone. The read below is qualified too, or the two layouts would not match.
  ASSERT_TRUE(written.EAction::SerializeTo(out));
  MemoryArchive in(*out.GetStream());
  EActionWait read;
  ASSERT_TRUE(read.EAction::SerializeFrom(in));
  EXPECT_STREQ(read.GetTag().Text(), "rescue");
  EXPECT_FALSE(read.IsInterruptible());
  EXPECT_TRUE(read.IsStarted());
  EXPECT_EQ(read.GetOwner(), nullptr);
  // The id is not carried over from the block: the action read back has one of its own.
  EXPECT_NE(read.GetId(), written.GetId());
}

TEST_F(ActionListTest, AnEmptyListAnswersDoneAndAsksNoHook) {
  EXPECT_EQ(list.Update(), UPDATE_DONE);
  // SetUp's hooks would have logged a line if they had been asked, so the empty log proves they
  // were not.
  EXPECT_TRUE(gLog.empty());
  EXPECT_EQ(list.GetCount(), 0);
}

// Label 9 is the new action in each case. With a single entry, first and last are the same, so
// "before last" puts 9 in front of it. On an empty list each mode tried simply leaves 9 as the
// sole entry.
TEST_F(ActionListTest, InsertModesPlaceTheAction) {
  struct Case {
    const char* name;
    std::vector<int> before;
    int mode;
    std::vector<int> after;
  } cases[] = {
      {"append", {1, 2}, ACTION_APPEND, {1, 2, 9}},
      {"insert", {1, 2}, ACTION_INSERT, {9, 1, 2}},
      {"insert on empty", {}, ACTION_INSERT, {9}},
      {"after first", {1, 2}, ACTION_INSERTAFTERFIRST, {1, 9, 2}},
      {"after first on empty", {}, ACTION_INSERTAFTERFIRST, {9}},
      {"before last", {1, 2, 3}, ACTION_INSERTBEFORELAST, {1, 2, 9, 3}},
      {"before last of one", {1}, ACTION_INSERTBEFORELAST, {9, 1}},
      {"before last on empty appends", {}, ACTION_INSERTBEFORELAST, {9}},
      {"new list", {1, 2}, ACTION_NEWLIST, {9}},
      {"replace first", {1, 2, 3}, ACTION_REPLACEFIRST, {9, 2, 3}},
      {"replace first on empty", {}, ACTION_REPLACEFIRST, {9}},
  };
  for (const Case& c : cases) {
    // A list of its own per case, so nothing left from one mode can shift the result of the next.
    EActionList local;
    for (int label : c.before) local.Insert(ACTION_APPEND, new ScriptedAction(label));
    EXPECT_TRUE(local.Insert(c.mode, new ScriptedAction(9))) << c.name;
    std::vector<int> labels;
    for (auto* n = local.GetActions().GetHead(); n != nullptr; n = n->next)
      labels.push_back(static_cast<ScriptedAction*>(n->value)->mLabel);
    EXPECT_EQ(labels, c.after) << c.name;
  }
}

TEST_F(ActionListTest, AModeOutOfRangeOrNoActionInsertsNothing) {
  auto* action = new ScriptedAction(1);
  EXPECT_FALSE(list.Insert(6, action));
  EXPECT_FALSE(list.Insert(-1, action));
  EXPECT_FALSE(list.Insert(ACTION_APPEND, nullptr));
  EXPECT_EQ(list.GetCount(), 0);
  // A refused Insert does not take the action over, so the caller still owns it and has to delete
  // it.
  delete action;
}

TEST_F(ActionListTest, AnActionRunsUntilDoneIsEndedOnceAndTheNextStartsNextStep) {
  Add(1, {UPDATE_RUNNING, UPDATE_RUNNING, UPDATE_DONE});
  Add(2);
  // Without hooks the list runs its head unasked, which leaves just the action's own calls in the
  // log.
  GetSceneLink().onPreAction = nullptr;
  GetSceneLink().onPostAction = nullptr;
  // Three steps use up running, running, done. The third also ends and deletes action 1, but
  // action 2 has to wait for the fourth: one step never runs two heads here.
  for (int i = 0; i < 3; ++i) list.Update();
  EXPECT_EQ(Take(), (Log{"update 1", "update 1", "update 1", "end 1", "deleted 1"}));
  list.Update();
  EXPECT_EQ(Take(), (Log{"update 2", "end 2", "deleted 2"}));
}

TEST_F(ActionListTest, PreActionIsAskedUntilItLetsTheHeadRun) {
  int asked = 0;
  // The first two answers are 7, the third approves. So steps 1 to 3 each log a "pre" and an
  // "update", while steps 4 and 5 log the update alone, since an approved head is not asked about
  // again.
  Hooks::Get().pre = [&asked](int) { return ++asked < 3 ? 7 : ACTION_CONTINUE; };
  Add(1, {UPDATE_RUNNING});
  for (int i = 0; i < 5; ++i) list.Update();
  // An unknown answer runs the action and asks again next step.
  EXPECT_EQ(Take(), (Log{"pre 1", "update 1", "pre 1", "update 1", "pre 1", "update 1", "update 1", "update 1"}));
  EXPECT_TRUE(list.IsHeadApproved());
}

TEST_F(ActionListTest, SkipDropsTheHeadUnrunAndEndsIt) {
  Hooks::Get().pre = [](int label) { return label == 1 ? ACTION_SKIP : ACTION_CONTINUE; };
  Add(1);
  Add(2);
  // The skipped head gets its End, not marked as aborted, although its Update never ran, and no
  // post hook is called. Action 2 is not touched until the next step.
  EXPECT_EQ(list.Update(), UPDATE_DONE);
  EXPECT_EQ(Take(), (Log{"pre 1", "end 1", "deleted 1"}));
  list.Update();
  EXPECT_EQ(Take(), (Log{"pre 2", "update 2", "post 2", "end 2", "deleted 2"}));
}

TEST_F(ActionListTest, ClearFromPreActionAbortsTheStartedOnesAndEmptiesTheList) {
  ScriptedAction* started = Add(2, {UPDATE_RUNNING});
  // Only a head is ever run, so an action further back has to be marked as started by hand. That
  // mark decides who is told about an abort: started action 2 gets "abort" and "end", action 1,
  // cleared before its first update, is just deleted.
  started->SetStarted(true);
  Add(1, {UPDATE_RUNNING}, ACTION_INSERT);
  Hooks::Get().pre = [](int) { return ACTION_CLEAR; };
  EXPECT_EQ(list.Update(), UPDATE_ABORT);
  EXPECT_EQ(Take(), (Log{"pre 1", "abort 2", "end 2 aborted", "deleted 1", "deleted 2"}));
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ActionListTest, PostActionMayKeepADoneHeadButNotAFinalOne) {
  // A nonzero answer keeps a head that reported done. It also loses its approval, so the second
  // step asks the pre hook again and runs the action once more, with the same three log lines.
  Hooks::Get().post = [](int) { return 1; };
  Add(1, {UPDATE_DONE});
  list.Update();
  EXPECT_EQ(Take(), (Log{"pre 1", "update 1", "post 1"}));
  EXPECT_FALSE(list.IsHeadApproved());
  list.Update();
  EXPECT_EQ(Take(), (Log{"pre 1", "update 1", "post 1"}));
}

TEST_F(ActionListTest, PostActionCannotKeepAFinalHead) {
  Hooks::Get().post = [](int) { return 1; };
  Add(2, {UPDATE_DONE_FINAL});
  // The post hook is still called for a final head, but its answer of 1 has no effect: the action
  // ends and goes in the same step.
  EXPECT_EQ(list.Update(), UPDATE_DONE_FINAL);
  EXPECT_EQ(Take(), (Log{"pre 2", "update 2", "post 2", "end 2", "deleted 2"}));
}

TEST_F(ActionListTest, AClearOutsideAnyStepDoesNotCostTheNextListItsStep) {
  EActionList other;
  other.Insert(ACTION_APPEND, new ScriptedAction(5));
  other.Clear();
  // The flag is static and so shared by all lists. Update has to reset it on entry; otherwise the
  // clear of the other list would look like one made during this step, and action 1 would not run.
  EXPECT_TRUE(EActionList::WasCleared());
  Add(1);
  list.Update();
  EXPECT_EQ(Take(), (Log{"deleted 5", "pre 1", "update 1", "post 1", "end 1", "deleted 1"}));
  EXPECT_FALSE(EActionList::WasCleared());
}

TEST_F(ActionListTest, AnAbortingHeadEndsEveryStartedActionAndClears) {
  ScriptedAction* behind = Add(2, {UPDATE_RUNNING});
  behind->SetStarted(true);
  Add(3);
  Add(1, {UPDATE_ABORT}, ACTION_INSERT);
  EXPECT_EQ(list.Update(), UPDATE_ABORT);
  // All ends come before the first deletion, so an abort hook still finds the other actions alive.
  // Action 3 had not started and is deleted without an end; the post hook is not asked about an
  // aborting head.
  EXPECT_EQ(Take(), (Log{"pre 1", "update 1", "abort 1", "end 1 aborted", "abort 2", "end 2 aborted", "deleted 1",
                         "deleted 2", "deleted 3"}));
}

TEST_F(ActionListTest, InsertFromTheRunningHeadRunsFirstAndTheFormerHeadResumes) {
  ScriptedAction* head = Add(1, {UPDATE_RUNNING, UPDATE_DONE});
  head->onUpdate = [this, head] {
    // The test on mStep limits the insertion to the first run. When the action resumes, mStep is
    // 1, nothing is inserted and the second answer, done, is given.
    if (head->mStep == 0) list.Insert(ACTION_INSERT, new ScriptedAction(2));
  };
  list.Update();
  // The inserted action is in front at once, but it is not run in the step that inserted it.
  EXPECT_EQ(Labels(), (std::vector<int>{2, 1}));
  list.Update();
  EXPECT_EQ(Take(), (Log{"pre 1", "update 1", "pre 2", "update 2", "post 2", "end 2", "deleted 2"}));
  // The former head, still started, is asked about again and resumes.
  EXPECT_TRUE(head->IsStarted());
  list.Update();
  EXPECT_EQ(Take(), (Log{"pre 1", "update 1", "post 1", "end 1", "deleted 1"}));
}

TEST_F(ActionListTest, NewListFromTheRunningHeadLeavesOnlyTheNewAction) {
  ScriptedAction* started = Add(2, {UPDATE_RUNNING});
  started->SetStarted(true);
  ScriptedAction* head = Add(1, {UPDATE_RUNNING}, ACTION_INSERT);
  list.Update();  // the head has started now
  Take();
  // The head has started by now, so the new list aborts it from inside its own Update: the abort
  // and end lines come at once, the deletions after the step. That it then answers running must
  // neither revive it nor end it a second time.
  head->onUpdate = [this] { list.Insert(ACTION_NEWLIST, new ScriptedAction(9, {UPDATE_RUNNING})); };
  EXPECT_EQ(list.Update(), UPDATE_RUNNING);
  EXPECT_EQ(Take(), (Log{"update 1", "abort 1", "end 1 aborted", "abort 2", "end 2 aborted", "deleted 1",
                         "deleted 2"}));
  EXPECT_EQ(Labels(), (std::vector<int>{9}));
  // No kept id is left once the deferred clear is done, so the next step treats 9 as an ordinary
  // new head and asks about it.
  EXPECT_EQ(list.GetKeptId(), -1);
  list.Update();
  EXPECT_EQ(Take(), (Log{"pre 9", "update 9"}));
}

TEST_F(ActionListTest, ActionsAppendedAfterANewListFromTheHeadSurviveTheDeferredClear) {
  ScriptedAction* head = Add(1, {UPDATE_DONE});
  // Both calls happen while the old head is still running and cannot be deleted yet. The clear
  // that follows the step must take the old head away but spare 8 and also 9, which was added
  // after the new list was asked for.
  head->onUpdate = [this] {
    list.Insert(ACTION_NEWLIST, new ScriptedAction(8, {UPDATE_RUNNING}));
    list.Insert(ACTION_APPEND, new ScriptedAction(9));
  };
  list.Update();
  // The head ended once only (it had not started before this step).
  EXPECT_EQ(Take(), (Log{"pre 1", "update 1", "post 1", "end 1", "deleted 1"}));
  EXPECT_EQ(Labels(), (std::vector<int>{8, 9}));
}

TEST_F(ActionListTest, ReplaceFirstReportsTheHeadAndDeletesItUnended) {
  ScriptedAction* head = Add(1, {UPDATE_RUNNING});
  Add(2);
  Add(3);
  list.Update();
  Take();
  ASSERT_TRUE(list.IsHeadApproved());
  // Done outside a step, so the old head can go at once: the post hook hears of it, but End is not
  // called although the action has started.
  list.Insert(ACTION_REPLACEFIRST, new ScriptedAction(9, {UPDATE_RUNNING}));
  (void)head;
  EXPECT_EQ(Take(), (Log{"post 1", "deleted 1"}));
  EXPECT_EQ(Labels(), (std::vector<int>{9, 2, 3}));
  // The replacement is asked about, though it took the approved head's place.
  EXPECT_FALSE(list.IsHeadApproved());
  list.Update();
  EXPECT_EQ(Take(), (Log{"pre 9", "update 9"}));
}

TEST_F(ActionListTest, ReplaceFirstFromTheRunningHeadDefersItsDeletion) {
  ScriptedAction* head = Add(1, {UPDATE_DONE});
  Add(2);
  // The same replacement from inside the head's own step. Its answer of done must not be applied
  // to action 9, which already stands in first place; the one "post 1" in the log belongs to the
  // replacement.
  head->onUpdate = [this] { list.Insert(ACTION_REPLACEFIRST, new ScriptedAction(9, {UPDATE_RUNNING})); };
  list.Update();
  // Deleted after its step, neither ended nor reported done.
  EXPECT_EQ(Take(), (Log{"pre 1", "update 1", "post 1", "deleted 1"}));
  EXPECT_EQ(Labels(), (std::vector<int>{9, 2}));
}

TEST_F(ActionListTest, AClearFromTheRunningHeadWaitsForTheEndOfItsStep) {
  RecordingConsole console;
  ScriptedAction* head = Add(1, {UPDATE_RUNNING});
  Add(2);
  head->onUpdate = [this] {
    list.Clear();
    // Inside the step both actions are still there, since deleting the head now would destroy the
    // object whose Update is running.
    EXPECT_EQ(list.GetCount(), 2);
  };
  list.Update();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(console.Last(), "Deferred actionlist clear");
  // Clear deletes without ending: there is no abort or end line, not even for the head that has
  // just run.
  EXPECT_EQ(Take(), (Log{"pre 1", "update 1", "deleted 1", "deleted 2"}));
}

TEST_F(ActionListTest, AClearDuringPreActionStopsTheStep) {
  Add(1);
  EActionList other;
  other.Insert(ACTION_APPEND, new ScriptedAction(5));
  Hooks::Get().pre = [&other](int) {
    // The clear hits another list, yet it stops this one: the flag is shared, so after the hook
    // Update sees it set and returns before running its head. Action 1 stays in the list.
    other.Clear();
    return ACTION_CONTINUE;
  };
  EXPECT_EQ(list.Update(), UPDATE_DONE);
  EXPECT_EQ(Take(), (Log{"pre 1", "deleted 5"}));
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_FALSE(EActionList::WasCleared());
  // Approved meanwhile: the next step runs it without asking again.
  list.Update();
  EXPECT_EQ(Take(), (Log{"update 1", "post 1", "end 1", "deleted 1"}));
}

TEST_F(ActionListTest, EndAllEndsOnlyStartedActionsOnceAndRemovesNothing) {
  ScriptedAction* first = Add(1);
  Add(2);
  first->SetStarted(true);
  list.EndAll(true);
  // The first call takes away the started mark, so the second finds nothing to end. Action 2 never
  // had the mark and is passed over both times.
  list.EndAll(true);
  EXPECT_EQ(Take(), (Log{"abort 1", "end 1 aborted"}));
  EXPECT_EQ(list.GetCount(), 2);
}

// The mission's abort hook clears the owner's list while the action it hears about is ending (an
// incident's observer that takes the person over): the action ends first and is deleted after.
TEST_F(ActionListTest, AnActionClearedAwayByItsAbortHookEndsBeforeItIsDeleted) {
  Add(1)->SetStarted(true);
  Add(2)->SetStarted(true);
  // The hook enters the list again while action 1 is ending. The inner EndAll passes over 1 and
  // ends 2; the inner Clear deletes 2 but has to hold 1 back until its own End has run. The check
  // of the label stops the hook from doing this again for 2.
  Hooks::Get().abort = [this](int label) {
    if (label != 1) return;
    list.EndAll(true);
    list.Clear();
  };
  list.EndAll(true);
  list.Clear();
  EXPECT_EQ(Take(), (Log{"abort 1", "abort 2", "end 2 aborted", "deleted 2", "end 1 aborted", "deleted 1"}));
  EXPECT_EQ(list.GetCount(), 0);
  // A new list made by the hook keeps its action.
  Add(3)->SetStarted(true);
  // Here the hook builds a new list during the abort of 3. Action 3 still ends and is then
  // deleted, while 4, inserted in the middle of that, has to remain.
  Hooks::Get().abort = [this](int label) {
    if (label == 3) Add(4, {UPDATE_DONE}, ACTION_NEWLIST);
  };
  list.EndAll(true);
  EXPECT_EQ(Labels(), (std::vector<int>{4}));
  EXPECT_EQ(Take(), (Log{"abort 3", "end 3 aborted", "deleted 3"}));
}

TEST_F(ActionListTest, RemoveDeletesUnendedAndRemoveLastEndsAStartedTail) {
  ScriptedAction* first = Add(1);
  ScriptedAction* second = Add(2);
  second->SetStarted(true);
  EXPECT_TRUE(list.Remove(first));
  // The pointer is no longer in the list, so the second call answers false and changes nothing.
  EXPECT_FALSE(list.Remove(first));
  list.RemoveLast();
  // The list is empty by now; the call does nothing, as the log shows.
  list.RemoveLast();
  EXPECT_EQ(Take(), (Log{"deleted 1", "end 2", "deleted 2"}));
}

TEST_F(ActionListTest, ASavedListLoadsWithItsClassesOrderStatesAndApproval) {
  // This local hides the fixture's member of the same name, which holds the scene link. TearDown
  // still uses the member.
  EActionList saved;
  const char* tags[] = {"first", "second", "third"};
  for (int i = 0; i < 3; ++i) {
    // The middle action has another class, so a loader that mixed up the order or the classes
    // would show. The cast gives both branches a common pointer type, without which the
    // conditional would not compile.
    EAction* action = i == 1 ? static_cast<EAction*>(new EActionNOP()) : new EActionWait();
    action->SetTag(tags[i]);
    saved.Insert(ACTION_APPEND, action);
  }
  // With no pre hook the update below approves the head by itself.
  GetSceneLink().onPreAction = nullptr;
  saved.GetHead()->SetInterruptible(false);
  // The head is approved and has started.
  static_cast<EActionWait*>(saved.GetHead())->Init(nullptr, 10.0f);
  saved.Update();
  ASSERT_TRUE(saved.IsHeadApproved());
  MemoryArchive out;
  ASSERT_TRUE(saved.SerializeTo(out));

  MemoryArchive in(*out.GetStream());
  ASSERT_TRUE(list.SerializeFrom(in));
  ASSERT_EQ(list.GetCount(), 3);
  int i = 0;
  // List and tags are walked side by side, so order, class and tag are checked together.
  for (auto* n = list.GetActions().GetHead(); n != nullptr; n = n->next, ++i) {
    EXPECT_STREQ(n->value->GetClassName(), i == 1 ? "EActionNOP" : "EActionWait");
    EXPECT_STREQ(n->value->GetTag().Text(), tags[i]);
    EXPECT_STREQ(n->value->GetName().Text(), n->value->GetClassName());
  }
  EXPECT_TRUE(list.IsHeadApproved());
  EXPECT_TRUE(list.GetHead()->IsStarted());
  EXPECT_FALSE(list.GetHead()->IsInterruptible());
  EXPECT_FALSE(list.GetNext()->IsStarted());
}

TEST_F(ActionListTest, ADamagedBlockFailsWithALineAndLeavesTheListAsItWas) {
  RecordingConsole console;
  // The list is not empty beforehand, so a loader that cleared it before the block had proved
  // readable would be caught by the Labels check.
  Add(1, {UPDATE_RUNNING});
  struct Case {
    const char* name;
    std::function<void(MemoryArchive&)> write;
  } cases[] = {
      {"unknown class",
       [](MemoryArchive& a) {
         // A block starts with the count, then has a class name and that class's own block for
         // each action, and ends with the approved flag. Here the name cannot be turned into an
         // action.
         a.Write(1);
         a.Write("EActionNoSuchThing");
       }},
      {"count beyond the bytes", [](MemoryArchive& a) { a.Write(3000); }},
      {"count beyond the bound", [](MemoryArchive& a) { a.Write(int(EActionList::kMaxSavedActions + 1)); }},
      {"negative count", [](MemoryArchive& a) { a.Write(-1); }},
      {"cut action",
       [](MemoryArchive& a) {
         a.Write(1);
         a.Write("EActionWait");
         // The action's block breaks off after the tag, so the failure comes from inside the
         // action and not from the list's own fields.
         a.Write(BLString("tag"));
       }},
      {"no approved flag",
       [](MemoryArchive& a) {
         a.Write(1);
         a.Write("EActionNOP");
         // The action itself is complete and just the flag after it is missing. By then an action
         // has been built, and it must still not reach the list.
         EActionNOP().SerializeTo(a);
       }},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so a line printed by an earlier one cannot pass for this one.
    console.printed.clear();
    MemoryArchive out;
    c.write(out);
    MemoryArchive in(*out.GetStream());
    EXPECT_FALSE(list.SerializeFrom(in)) << c.name;
    EXPECT_EQ(Labels(), (std::vector<int>{1})) << c.name;
    ASSERT_FALSE(console.printed.empty()) << c.name;
    // rfind with position 0 can match only at the very start, so this tests that the last line
    // begins with a question mark.
    EXPECT_EQ(console.printed.back().rfind("?", 0), 0u) << c.name << ": " << console.printed.back();
  }
}

}  // namespace eactionlist_test
