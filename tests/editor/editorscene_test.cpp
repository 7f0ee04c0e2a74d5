// The scene mode and the commands around it: placing with the mouse prototype, a move drag
// recorded as one group, copy and paste, delete by key, undo and redo through the menu; the
// question flows of new, load and save with their answers, a cancelled requester included.
#include <string>
#include <vector>

#include "editor/clipboard.h"
#include "editor/objectcommand.h"
#include "tests/editor/editorfixture.h"

namespace {

using Strings = std::vector<std::string>;
constexpr int kKeyDelete = 46;

class EditorSceneTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  }
  Strings UndoNames() { return Names(gEditor->GetUndoHistory().GetNames()); }
  Strings RedoNames() { return Names(gEditor->GetUndoHistory().GetRedoNames()); }
  void Place() {
    SendDesktop(XEV_CLICK, 400.0f, 300.0f);
    SendDesktop(XEV_LEFT_UP, 400.0f, 300.0f);
  }
};

TEST_F(EditorSceneTest, PlacingCopyingPastingDeletingUndoAndRedo) {
  const int before = ObjectCount();
  gEditor->SetMousePrototype(BoxPrototype());
  ASSERT_NE(gEditor->GetMouseObject(), nullptr);
  Place();
  Place();
  EXPECT_FALSE(gEditor->IsPlacing());
  ASSERT_EQ(gScene->GetSelection().GetCount(), 1) << "the last placed object is selected";
  EGenericObject* last = gScene->GetSelection().GetHead()->value;
  SendDesktop(XEV_RIGHT_CLICK, 400.0f, 300.0f);
  EXPECT_EQ(gEditor->GetMouseObject(), nullptr) << "a right press stops placing";
  EXPECT_EQ(ObjectCount(), before + 2);
  EXPECT_EQ(UndoNames(), (Strings{"Place object", "Place object"}));
  SendDesktop(XEV_RIGHT_UP, 400.0f, 300.0f);
  EXPECT_TRUE(UndoNames().size() == 2u) << "a release without a drag records nothing";
  gScene->Select(last);

  // A left drag of the selection and its release: one "Move Object".
  SendDesktop(XEV_DRAG_LEFT, 410.0f, 300.0f);
  SendDesktop(XEV_DRAG_LEFT, 420.0f, 300.0f);
  SendDesktop(XEV_LEFT_UP, 420.0f, 300.0f);
  Send(gEditor->GetMenuItem("&Copy[Ctrl+C]"));
  EXPECT_EQ(gEditor->GetClipboard()->GetEntries().size(), 1u);
  Send(gEditor->GetMenuItem("&Paste[Ctrl+V]"));
  EXPECT_EQ(ObjectCount(), before + 3);
  gEditor->OnEvent(XEvent::Ints(XEV_KEY_DOWN, XGUI::GetDesktop(), kKeyDelete, 0));
  EXPECT_EQ(ObjectCount(), before + 2);
  EXPECT_EQ(UndoNames(), (Strings{"Place object", "Place object", "Move Object", "Deselect:", "Paste Objects",
                                  "Delete object"}));
  XControl* undo = gEditor->GetMenuItem("&Undo[Ctrl+Z]");
  XControl* redo = gEditor->GetMenuItem("&Redo[Ctrl+Y]");
  Send(undo);
  Send(undo);
  Send(undo);
  Send(redo);
  EXPECT_EQ(UndoNames(), (Strings{"Place object", "Place object", "Move Object", "Deselect:"}));
  EXPECT_EQ(RedoNames(), (Strings{"Delete object", "Paste Objects"}));
  EXPECT_EQ(ObjectCount(), before + 2) << "the pasted object is out of the world, its command owns it";
  // A new recording discards the redo list and with it the pasted object.
  gScene->Select(last);
  Send(gEditor->GetToolbar()->Find("Reset Angles"));
  EXPECT_EQ(UndoNames().back(), "Reset angles for objects");
  EXPECT_TRUE(RedoNames().empty());
}

TEST_F(EditorSceneTest, AScriptlessFloorClickStartsARectangleThatTheReleaseEnds) {
  SendDesktop(XEV_CLICK, 100.0f, 100.0f);
  EXPECT_TRUE(gEditor->IsSelectionRectangleOn());
  SendDesktop(XEV_DRAG_LEFT, 200.0f, 200.0f);
  SendDesktop(XEV_LEFT_UP, 200.0f, 200.0f);
  EXPECT_FALSE(gEditor->IsSelectionRectangleOn());
  EXPECT_TRUE(gEditor->GetUndoHistory().GetNames().empty()) << "a rectangle records nothing";
}

TEST_F(EditorSceneTest, TheQuestionFlowsOfNewLoadAndSave) {
  XControl* newItem = gEditor->GetMenuItem("&New map[Ctrl+N]");
  XControl* loadItem = gEditor->GetMenuItem("&Load map[Ctrl+L]");
  XControl* saveItem = gEditor->GetMenuItem("&Save map[Ctrl+S]");
  ASSERT_NE(newItem, nullptr);
  // New, No: nothing.
  Send(newItem);
  EXPECT_TRUE(gEditor->IsNewPending());
  AnswerBox(false);
  EXPECT_FALSE(gEditor->IsNewPending());
  // New, Yes, "Save first?" Yes, then the save requester cancelled: the flow ends.
  Send(newItem);
  AnswerBox(true);
  EXPECT_EQ(BoxText(), "Do you want to save the map first?");
  AnswerBox(true);
  EXPECT_TRUE(requester->IsOpen());
  CancelFile();
  EXPECT_FALSE(gEditor->IsNewAfterSavePending());
  EXPECT_FALSE(gEditor->IsLoadPending());
  // Load, "Save first?" No, a file chosen: loaded without a save.
  gEditor->SaveMap(BLWString(u"mod:/Maps/t1.z4m"));
  MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f));
  Send(loadItem);
  EXPECT_TRUE(gEditor->IsLoadPending());
  AnswerBox(false);
  EXPECT_FALSE(gEditor->IsLoadPending());
  AnswerFile("mod:/Maps/t1.z4m");
  EXPECT_EQ(gEditor->GetCurrentMapName().ToNarrow(), BLString("mod:/Maps/t1.z4m"));
  // Save to a place that cannot be written: the error box, and the name stays.
  Send(saveItem);
  AnswerFile("mod:/Maps/t2.z4m");
  EXPECT_EQ(gEditor->GetCurrentMapName().ToNarrow(), BLString("mod:/Maps/t2.z4m"));
  // New, Yes, "Save first?" No: the default map, an empty history.
  gEditor->RecordUndo(new ObjectCommand(MakeBox(VisVector_cl(5.0f, 5.0f, 0.0f)), ObjectCommand::kPlace));
  Send(newItem);
  AnswerBox(true);
  AnswerBox(false);
  EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), 0);
}

TEST_F(EditorSceneTest, TheLightsButtonStepsThroughItsThreeModes) {
  XControl* lights = gEditor->GetToolbar()->Find("Lights: Game");
  ASSERT_NE(lights, nullptr);
  const char* captions[] = {"Lights: On", "Lights: Off", "Lights: Game"};
  const int modes[] = {2, 1, 0};
  for (int i = 0; i < 3; ++i) {
    Send(lights);
    EXPECT_STREQ(lights->GetCaption().Text(), captions[i]);
    EXPECT_EQ(gEditor->GetLightsMode(), modes[i]);
  }
}

}  // namespace
