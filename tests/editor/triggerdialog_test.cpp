// The trigger tool: height steps, held repeats and typed heights with the minimum 1, the kind bits,
// the pick of the lowest id, rename re-sorting with the selection kept, delete emptying every box,
// and a deleted trigger's polygon taking its point commands out of the history (undo then reaches
// nothing freed).
#include "editor/tools/triggerdialog.h"

#include <string>

#include "editor/tools/polygoneditor.h"
#include "editor/undodialog.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xlistbox.h"
#include "world/etrigger.h"

namespace {

// The fixture starts the editor in trigger mode and drives the tool through its dialog's controls.
// Tests reach the trigger being edited through the tool's current one, which the "New" button
// sets.
class TriggerDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetTriggerDialog();
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeTriggers);
    list = dynamic_cast<XListBox*>(Control("Triggerlist"));
    ASSERT_NE(list, nullptr);
  }
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  std::string Text(const char* name) { return Control(name)->GetText().Text(); }
  // Setting the caption alone only changes the text on display; the XEV_SELECT event after it is
  // what makes the tool take the value over.
  void Type(const char* name, const char* text) {
    Control(name)->SetCaption(text);
    Send(Control(name), XEV_SELECT);
  }
  // Relies on the tool making the new trigger its current one.
  ETrigger* NewTrigger() {
    Send(Control("New"));
    return tool->GetCurrent();
  }

  TriggerDialog* tool = nullptr;
  XListBox* list = nullptr;
};

TEST_F(TriggerDialogTest, HeightStepsRepeatsAndTypedValuesKeepTheMinimum) {
  ETrigger* trigger = NewTrigger();
  ASSERT_NE(trigger, nullptr);
  EXPECT_FLOAT_EQ(trigger->GetHeight(), 512.0f);
  // A click moves the height by 1. For a held button the event's value sets the distance: 2000
  // adds 8 (513 to 521), 1000 takes off 4 (521 to 517), and 200 is too small to move it. Each step
  // starts from the height the one before left.
  const struct {
    const char* button;
    uint32_t type;
    int value;
    float height;
  } steps[] = {{"Height+", XEV_CLICK, 0, 513.0f},        {"Height+", XEV_VALUE_CHANGED, 2000, 521.0f},
               {"Height+", XEV_VALUE_CHANGED, 200, 521.0f}, {"Height-", XEV_VALUE_CHANGED, 1000, 517.0f},
               {"Height-", XEV_CLICK, 0, 516.0f}};
  for (const auto& s : steps) {
    EXPECT_TRUE(Send(Control(s.button), s.type, s.value));
    EXPECT_FLOAT_EQ(trigger->GetHeight(), s.height) << s.button << " " << s.value;
    EXPECT_EQ(Text("HeightEdit"), BLString::Printf("%.f", double(s.height)).Text());
  }
  Type("HeightEdit", "0.5");
  EXPECT_FLOAT_EQ(trigger->GetHeight(), 1.0f);
  // The trigger gets the minimum of 1 while the box keeps the text as typed, so the two differ
  // here on purpose.
  EXPECT_EQ(Text("HeightEdit"), "0.5");
  // The step starts at the trigger's height of 1, and the minimum holds it there.
  Send(Control("Height-"));
  EXPECT_FLOAT_EQ(trigger->GetHeight(), 1.0f);
}

TEST_F(TriggerDialogTest, KindBoxesSetTheirBitsAndTheFilterIsTaken) {
  ETrigger* trigger = NewTrigger();
  ASSERT_NE(trigger, nullptr);
  const struct {
    const char* box;
    int bit;
  } kinds[] = {{"TObjects", 1},  {"TVehicles", 2},       {"TPersons", 4},
               {"TByName", 8},   {"TVehicleSquads", 16}, {"TPersonSquads", 32}};
  // Collects the bits so far, so each tick must add its own bit and keep the earlier ones; after
  // all six the value is 63.
  int expected = 0;
  for (const auto& k : kinds) {
    auto* box = dynamic_cast<XCheckBox*>(Control(k.box));
    ASSERT_NE(box, nullptr) << k.box;
    box->SetChecked(true);
    Send(box);
    expected |= k.bit;
    EXPECT_EQ(trigger->mFlags, expected) << k.box;
  }
  auto* persons = dynamic_cast<XCheckBox*>(Control("TPersons"));
  persons->SetChecked(false);
  Send(persons);
  // Clearing one box takes away just its bit: 63 without 4 is 59.
  EXPECT_EQ(trigger->mFlags, 63 & ~4);
  Type("ByName", "fireman");
  EXPECT_EQ(trigger->mNameFilter.ToNarrow(), "fireman");
}

TEST_F(TriggerDialogTest, ThePickTakesTheLowestIdAndRenamingKeepsTheSelection) {
  auto square = [](ETrigger* trigger, float x) {
    for (const auto& p : {VisVector_cl(x, 0, 0), VisVector_cl(x + 200, 0, 0), VisVector_cl(x + 200, 200, 0),
                          VisVector_cl(x, 200, 0)})
      trigger->GetPolygon().AddPoint(p);
  };
  ETrigger* first = NewTrigger();
  ETrigger* second = NewTrigger();
  ASSERT_LT(first->mID, second->mID);
  // The squares cover x from 0 to 200 for the second trigger and 100 to 300 for the first. At 150
  // both are hit and the lower id wins, at 50 only the second is hit, and at 500 none.
  square(second, 0.0f);
  square(first, 100.0f);
  EXPECT_EQ(TriggerDialog::TriggerAt(150.0f, 50.0f), first);
  EXPECT_EQ(TriggerDialog::TriggerAt(50.0f, 50.0f), second);
  EXPECT_EQ(TriggerDialog::TriggerAt(500.0f, 50.0f), nullptr);
  tool->SelectTrigger(second);
  Type("Triggername", "Alpha");
  EXPECT_STREQ(list->GetItemTextByIndex(0), "Alpha");
  // The new name moves the trigger to row 0. The selection is checked through the item's data,
  // which holds the trigger's address, because a row number would not tell whether it followed the
  // trigger.
  EXPECT_EQ(list->GetItemData(list->GetSelected()), reinterpret_cast<intptr_t>(second));
  EXPECT_EQ(tool->GetCurrent(), second);
}

TEST_F(TriggerDialogTest, TheGridPickAnswersAsTestingEveryTriggerAfterEveryChange) {
  auto square = [](ETrigger* trigger, float x, float y, float side) {
    for (const auto& p : {VisVector_cl(x, y, 0), VisVector_cl(x + side, y, 0), VisVector_cl(x + side, y + side, 0),
                          VisVector_cl(x, y + side, 0)})
      trigger->GetPolygon().AddPoint(p);
  };
  ETrigger* a = NewTrigger();
  ETrigger* b = NewTrigger();
  ETrigger* c = NewTrigger();
  square(a, 0.0f, 0.0f, 300.0f);
  square(b, 200.0f, 100.0f, 300.0f);
  square(c, -2000.0f, 1500.0f, 50.0f);
  // Probes over the squares, on their edges and beyond them.
  auto agrees = [&](const char* step) {
    int hits = 0;
    for (float y = -100.0f; y <= 1700.0f; y += 25.0f)
      for (float x = -2100.0f; x <= 700.0f; x += 25.0f) {
        ETrigger* expected = TriggerDialog::TriggerAt(x, y);
        EXPECT_EQ(tool->PickTrigger(x, y), expected) << step << " at " << x << ", " << y;
        hits += expected != nullptr ? 1 : 0;
      }
    return hits;
  };
  const int before = agrees("made");
  EXPECT_GT(before, 0);
  // A second sweep without a change in between must use the grid as it is; a higher build count
  // would mean that it is rebuilt needlessly.
  const int builds = tool->GetPickGrid().GetBuildCount();
  agrees("unchanged");
  EXPECT_EQ(tool->GetPickGrid().GetBuildCount(), builds);
  // A hidden trigger is still picked; a moved one where it went, and back where it was on undo.
  b->Hide();
  agrees("hidden");
  // Takes the square from 200..500 by 100..400 to 50..350 by 700..1000, still within the probed
  // area. The move is recorded in the history, which the undo and redo below depend on.
  b->GetPolygon().Move(-150.0f, 600.0f, 0.0f);
  agrees("moved");
  ASSERT_TRUE(gEditor->GetUndoHistory().Undo());
  EXPECT_EQ(agrees("undone"), before);
  ASSERT_TRUE(gEditor->GetUndoHistory().Redo());
  agrees("redone");
  // Writing the field directly tells nobody about it, so MarkChanged has to follow for the grid to
  // notice that the polygon is open.
  b->GetPolygon().mClosed = false;
  b->GetPolygon().MarkChanged();
  agrees("opened");
  // Deleted: the grid forgets it.
  tool->SelectTrigger(a);
  Send(Control("Delete"));
  agrees("deleted");
  // Only the deleted trigger covered this point. The new square further down covers it again, so
  // the grid must first lose an entry and then gain one.
  EXPECT_EQ(tool->PickTrigger(50.0f, 50.0f), nullptr);
  ETrigger* d = NewTrigger();
  square(d, 0.0f, 0.0f, 100.0f);
  agrees("added");
  EXPECT_EQ(tool->PickTrigger(50.0f, 50.0f), d);
}

TEST_F(TriggerDialogTest, DeletingTheLastTriggerEmptiesTheBoxesAndItsPointCommandsGo) {
  ETrigger* trigger = NewTrigger();
  ASSERT_NE(trigger, nullptr);
  dynamic_cast<XCheckBox*>(Control("TObjects"))->SetChecked(true);
  Send(Control("TObjects"));
  trigger->GetPolygon().AddPoint(0.0f, 0.0f, 0.0f);
  trigger->GetPolygon().AddPoint(100.0f, 0.0f, 0.0f);
  // Each added point is recorded as a command, hence at least two entries before the trigger is
  // deleted.
  const size_t recorded = gEditor->GetUndoHistory().GetNames().size();
  EXPECT_GE(recorded, 2u);
  Send(Control("Delete"));
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_EQ(gScene->mTriggers.GetCount(), 0);
  EXPECT_EQ(list->GetCount(), 0);
  for (const char* box : {"Triggername", "HeightEdit", "ByName"}) EXPECT_EQ(Text(box), "") << box;
  EXPECT_FALSE(dynamic_cast<XCheckBox*>(Control("TObjects"))->IsChecked());
  // With the polygon gone, commands that refer to it must go too. Nothing else may stay in the
  // list either, so creating and deleting a trigger leaves no entry of its own.
  EXPECT_TRUE(gEditor->GetUndoHistory().GetNames().empty());
  // An undo on the emptied history must be harmless, and the polygon editor must have let go of
  // the deleted trigger's polygon.
  gEditor->GetUndoDialog()->UndoNewest();
  EXPECT_EQ(gEditor->GetPolygonEditor()->GetPolygon(), nullptr);
}

}  // namespace
