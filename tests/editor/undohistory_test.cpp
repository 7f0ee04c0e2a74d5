// The undo history and its dialog: recording, undo and redo to a chosen entry, groups, the memory
// limit, clearing, refusals while a group is open, and the list controls that show both lists.
#include "editor/undohistory.h"

#include <string>
#include <vector>

#include "editor/undogroup.h"
#include "tests/editor/editorfixture.h"
#include "tools/xlistbox.h"

namespace {

// A command that writes what happens to it into a shared journal.
class JournalCommand : public UndoCommand {
 public:
  // The journal is held by reference and written to even on deletion, so it has to outlive the
  // command. The size is a made-up figure that feeds the history's memory count.
  JournalCommand(const char* name, std::vector<std::string>& journal, int size = 100)
      : UndoCommand(name), mJournal(journal), mSize(size) {}
  // Logging the deletion lets a test see when the history frees a command, and in which order.
  ~JournalCommand() override { mJournal.push_back(std::string("delete ") + mName.Text()); }
  bool Undo() override {
    mJournal.push_back(std::string("undo ") + mName.Text());
    return true;
  }
  bool Redo() override {
    mJournal.push_back(std::string("redo ") + mName.Text());
    return true;
  }
  int GetSize() const override { return mSize; }

 private:
  std::vector<std::string>& mJournal;
  int mSize;
};

// The fixture works through the dialog, so that each test covers the history and the two lists
// showing it together. All recorded commands share one journal, which gives their calls a common
// order.
class UndoTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    dialog = gEditor->GetUndoDialog();
    ASSERT_NE(dialog, nullptr);
  }
  // The command passes to the history, which deletes it when it is dropped. The returned pointer
  // is good only as long as the command is still in one of the lists.
  UndoCommand* Record(const char* name, int size = 100) {
    auto* command = new JournalCommand(name, journal, size);
    dialog->AddCommand(command, true);
    return command;
  }
  std::vector<std::string> ListTexts(XListBox* list) const {
    std::vector<std::string> texts;
    for (int i = 0; i < list->GetCount(); ++i) texts.emplace_back(list->GetItemTextByIndex(i));
    return texts;
  }
  // A negative id means that nothing is selected; the placeholder text keeps that apart from an
  // entry with an empty name.
  std::string Selected(XListBox* list) const {
    const int id = list->GetSelected();
    return id < 0 ? std::string("<none>") : std::string(list->GetItemText(id));
  }
  UndoHistory& history() { return gEditor->GetUndoHistory(); }

  UndoDialog* dialog = nullptr;
  std::vector<std::string> journal;
};

using Strings = std::vector<std::string>;

TEST_F(UndoTest, TheDialogsMenuItemsAndButtonsAreInPlace) {
  ASSERT_NE(dialog->GetUndoList(), nullptr);
  ASSERT_NE(dialog->GetRedoList(), nullptr);
  EXPECT_NE(dialog->GetUndoButton(), nullptr);
  EXPECT_NE(dialog->GetRedoButton(), nullptr);
  EXPECT_NE(dialog->GetClearButton(), nullptr);
  EXPECT_FALSE(dialog->IsShown());
  const Strings edit = Items(gEditor->GetMenu("&Edit"));
  ASSERT_GE(edit.size(), 4u);
  // The dialog is made before the edit menu's own items.
  EXPECT_EQ(Strings(edit.begin(), edit.begin() + 6), (Strings{"&Undo[Ctrl+Z]", "&Redo[Ctrl+Y]",
                                                              "Show undo h&istory[Ctrl+Shift+Z]", "-",
                                                              "&Copy[Ctrl+C]", "&Paste[Ctrl+V]"}));
  EXPECT_EQ(gEditor->GetToolbar()->Find("Undo"), dialog->GetToolbarUndo());
  EXPECT_EQ(gEditor->GetToolbar()->Find("Redo"), dialog->GetToolbarRedo());
}

TEST_F(UndoTest, ANewRecordingAfterUndoDeletesTheRedoList) {
  Record("A");
  Record("B");
  Record("C");
  Send(dialog->GetUndoItem());
  Send(dialog->GetUndoItem());
  // Undone commands are appended, so the redo list reads in the order of undoing and its last
  // entry is the next to be redone.
  EXPECT_EQ(ListTexts(dialog->GetRedoList()), (Strings{"C", "B"}));
  Record("D");
  EXPECT_TRUE(ListTexts(dialog->GetRedoList()).empty());
  EXPECT_EQ(ListTexts(dialog->GetUndoList()), (Strings{"A", "D"}));
  EXPECT_EQ(Selected(dialog->GetUndoList()), "D");
  // Recording D frees the whole redo list, C before B. A and D remain at 100 each, which gives the
  // total of 200.
  EXPECT_EQ(journal, (Strings{"undo C", "undo B", "delete C", "delete B"}));
  EXPECT_EQ(history().GetTotalSize(), 200);
}

TEST_F(UndoTest, UndoToASelectedEntryAndRedoToAnother) {
  UndoCommand* a = Record("A");
  Record("B");
  UndoCommand* c = Record("C");
  // Choosing the oldest entry makes the button undo everything above it and then the entry itself,
  // newest first.
  dialog->GetUndoList()->Select(a->mRow, 0);
  Send(dialog->GetUndoButton());
  EXPECT_EQ(journal, (Strings{"undo C", "undo B", "undo A"}));
  EXPECT_EQ(ListTexts(dialog->GetRedoList()), (Strings{"C", "B", "A"}));
  EXPECT_TRUE(ListTexts(dialog->GetUndoList()).empty());
  journal.clear();
  // The menu item redoes a single command, the last of the redo list, whatever else waits there.
  // That leaves C and B undone for the next step.
  Send(dialog->GetRedoItem());
  EXPECT_EQ(journal, (Strings{"redo A"}));
  // With B and C undone, choosing C redoes B, then C.
  journal.clear();
  // The row is read from the command again at this point, because moving between the undo and redo
  // lists gives it a new one.
  dialog->GetRedoList()->Select(c->mRow, 0);
  Send(dialog->GetRedoButton());
  EXPECT_EQ(journal, (Strings{"redo B", "redo C"}));
  EXPECT_EQ(ListTexts(dialog->GetUndoList()), (Strings{"A", "B", "C"}));
  EXPECT_EQ(Names(history().GetNames()), (Strings{"A", "B", "C"}));
}

TEST_F(UndoTest, AGroupIsOneEntryThatUndoesItsPartsBackwards) {
  dialog->BeginGroup("Drag");
  Record("P1", 10);
  Record("P2", 20);
  Record("P3", 30);
  // The group has its row in the list from the moment it opens, and its parts get no rows of their
  // own.
  EXPECT_EQ(ListTexts(dialog->GetUndoList()), (Strings{"Drag"}));
  EXPECT_EQ(history().GetTotalSize(), 0) << "the parts count when the group closes";
  dialog->EndGroup();
  EXPECT_EQ(history().GetTotalSize(), 60);
  dialog->EndGroup();  // no group open: nothing
  EXPECT_EQ(history().GetTotalSize(), 60);
  // Undo has to run the parts in reverse and redo in recording order, since a later part may build
  // on an earlier one.
  Send(dialog->GetToolbarUndo());
  Send(dialog->GetToolbarRedo());
  EXPECT_EQ(journal, (Strings{"undo P3", "undo P2", "undo P1", "redo P1", "redo P2", "redo P3"}));
}

TEST_F(UndoTest, WhileAGroupIsOpenUndoRedoClearAndASecondGroupAreRefused) {
  Record("A");
  Send(dialog->GetUndoItem());
  dialog->BeginGroup("Drag");
  Record("P", 10);
  // Empties the captured output, so the count below covers just the four refused calls, each of
  // which prints one line.
  console.printed.clear();
  EXPECT_FALSE(history().Undo());
  EXPECT_FALSE(history().Redo());
  EXPECT_FALSE(history().Clear());
  EXPECT_EQ(dialog->BeginGroup("Second"), -1);
  EXPECT_EQ(Lines("!Undo history:"), 4);
  // The refused second group has left no entry behind, and the first one is still open and can be
  // closed normally.
  EXPECT_EQ(Names(history().GetNames()), (Strings{"Drag"}));
  dialog->EndGroup();
  EXPECT_TRUE(history().Undo());
  // Clearing the history closes an open group first.
  dialog->BeginGroup("Open");
  // The history's own Clear refuses while a group is open, as shown above; the dialog's
  // ClearHistory closes the group first and so succeeds.
  dialog->ClearHistory();
  EXPECT_EQ(history().GetUndoCount(), 0);
  EXPECT_EQ(history().GetRedoCount(), 0);
  EXPECT_FALSE(history().IsGroupOpen());
}

TEST_F(UndoTest, TheMemoryLimitDropsTheOldestButKeepsTheNewest) {
  struct Case {
    int limitKilobytes;
    int size;
    Strings kept;
  };
  const Case cases[] = {
      {0, 100, {"C"}},             // every recording leaves only the newest
      {1, 400, {"B", "C"}},        // 1024 bytes hold two of 400
      {1, 2000, {"C"}},            // one larger than the limit stays alone
      {32768, 100, {"A", "B", "C"}},
  };
  // For a limit of 1 kilobyte and a size of 400, recording C brings the total to 1200, over 1024,
  // so A goes and 800 remain. With 2000 even one command is too large, but the newest is kept so
  // that the last step can still be undone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limitKilobytes);
    // Clearing first keeps entries of the previous case from counting against the new limit.
    dialog->ClearHistory();
    cvar::z4_undomemory().SetInt(c.limitKilobytes);
    Record("A", c.size);
    Record("B", c.size);
    Record("C", c.size);
    EXPECT_EQ(Names(history().GetNames()), c.kept);
    EXPECT_EQ(ListTexts(dialog->GetUndoList()), c.kept);
    EXPECT_EQ(history().GetTotalSize(), int(c.kept.size()) * c.size);
  }
}

TEST_F(UndoTest, EmptyListsAndNullCommandsDoNothing) {
  // A null command is refused with -1 and adds no row, so the sends below still meet empty lists.
  EXPECT_EQ(dialog->AddCommand(nullptr, true), -1);
  Send(dialog->GetUndoItem());
  Send(dialog->GetRedoItem());
  Send(dialog->GetUndoButton());
  Send(dialog->GetRedoButton());
  // Checked before anything is recorded, because clearing the history later deletes A and that
  // writes to the journal.
  EXPECT_TRUE(journal.empty());
  Record("A");
  Send(dialog->GetClearButton());
  EXPECT_EQ(history().GetUndoCount(), 0);
  EXPECT_EQ(dialog->GetUndoList()->GetCount(), 0);
  EXPECT_EQ(dialog->GetRedoList()->GetCount(), 0);
  EXPECT_EQ(history().GetTotalSize(), 0);
}

TEST_F(UndoTest, TheHistorySwitchShowsTheDialogAndKeepsItsHotkey) {
  XControl* item = dialog->GetHistoryItem();
  const int hotkey = item->GetHotkey();
  Send(item);
  EXPECT_TRUE(dialog->IsShown());
  // The caption changes to one without an ampersand, yet the hotkey taken before the switch must
  // stay the same.
  EXPECT_STREQ(item->GetCaption().Text(), "Hide undo history");
  EXPECT_EQ(item->GetHotkey(), hotkey);
  // The close box hides it again with the full caption.
  dialog->OnEvent(XEvent::Ints(XEV_CLOSE, nullptr, 0, 0));
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_STREQ(item->GetCaption().Text(), "Show undo h&istory");
}

// A command whose object goes is dropped from wherever it is, inside groups too.
TEST_F(UndoTest, APurgeDropsTheCommandsOfATarget) {
  // Serves only as an address that identifies the commands' object; its value plays no part.
  int target = 0;
  class Targeted : public UndoCommand {
   public:
    // The target goes to the base class, which is how Purge can recognise the command.
    explicit Targeted(const void* t) : UndoCommand("T", t) {}
    int GetSize() const override { return 7; }
  };
  dialog->AddCommand(new Targeted(&target), true);
  Record("A");
  // The group is filled by hand and recorded as a finished command, so one target has a command
  // both directly in the history and inside a group.
  auto* group = new UndoGroup("G");
  group->AddPart(new Targeted(&target));
  group->AddPart(new JournalCommand("P", journal, 5));
  dialog->AddCommand(group, true);
  history().Purge(&target);
  // The separate command disappears with its row. The group stays because part P does not belong
  // to the target, and its part count falls from two to one.
  EXPECT_EQ(Names(history().GetNames()), (Strings{"A", "G"}));
  EXPECT_EQ(group->GetPartCount(), 1);
  EXPECT_EQ(ListTexts(dialog->GetUndoList()), (Strings{"A", "G"}));
}

}  // namespace
