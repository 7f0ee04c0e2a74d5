// The scene mode and the commands around it: placing with the mouse prototype, a move drag
// recorded as one group, copy and paste, delete by key, undo and redo through the menu; the
// question flows of new, load and save with their answers, a cancelled requester included; a
// click on a child entity picks its parent's object, Left-Alt+Shift shows the object's prototype.
#include <string>
#include <vector>

#include "app/picking.h"
#include "app/pickingservices.h"
#include "editor/clipboard.h"
#include "editor/editorkeys.h"
#include "editor/loadprotodialog.h"
#include "editor/objectcommand.h"
#include "editor/prototypegallery.h"
#include "editor/prototypesdialog.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "tests/editor/editorfixture.h"
#include "tools/xtogglebutton.h"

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

// The view looks straight down from 2000 above a point away from the origin (where the gallery's
// previews stand), so that a click in the middle hits what stands there.
class EditorScenePickTest : public EditorSceneTest {
 protected:
  void SetUp() override {
    EditorSceneTest::SetUp();
    if (HasFatalFailure()) return;
    mSavedPicking = GetPickingServices();
    PickingServices picking = mSavedPicking;
    picking.pickCamera = [](VisVector_cl& position, VisMatrix3x3_cl& rotation) {
      position.Set(1500.0f, 1500.0f, 2000.0f);
      rotation = VisMath_cl::EulerToMatrix(0.0f, 90.0f, 0.0f);
      return true;
    };
    SetPickingServices(picking);
    PointAt(400, 300);
  }
  void TearDown() override {
    SetPickingServices(mSavedPicking);
    EditorSceneTest::TearDown();
  }

 private:
  PickingServices mSavedPicking;
};

TEST_F(EditorScenePickTest, AClickOnAChildEntityPicksItsParentsObject) {
  VisVector_cl ground;
  ASSERT_TRUE(PickFloorPoint(400.0f, 300.0f, ground));
  EGenericObject* box = MakeBox(ground);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->mEntity, nullptr);
  Place();
  ASSERT_EQ(gScene->GetSelection().GetCount(), 1);
  EXPECT_EQ(gScene->GetSelection().GetHead()->value, box) << "the object's own entity";
  // The box stands aside; under the cursor only an entity that hangs on it.
  box->SetPosition(ground + VisVector_cl(5000.0f, 0.0f, 0.0f));
  VisBaseEntity_cl* child = Vision::Game.CreateEntity("VisBaseEntity_cl", ground, box->mEntity);
  ASSERT_NE(child, nullptr);
  child->SetModel(box->mEntity->GetModel());
  child->SetParentEntity(box->mEntity);
  gScene->ClearSelection(false);
  Place();
  ASSERT_EQ(gScene->GetSelection().GetCount(), 1) << "the child's parent object";
  EXPECT_EQ(gScene->GetSelection().GetHead()->value, box);
  Vision::Game.RemoveEntity(child);
}

TEST_F(EditorScenePickTest, LeftAltShiftClickShowsTheObjectsPrototypeInTheList) {
  VisVector_cl ground;
  ASSERT_TRUE(PickFloorPoint(400.0f, 300.0f, ground));
  EGenericObject* box = MakeBox(ground);
  ASSERT_NE(box, nullptr);
  PrototypesDialog* dialog = gEditor->GetPrototypesDialog();
  ASSERT_NE(dialog, nullptr);
  const struct {
    const char* name;
    std::vector<int> keys;
    bool shows;
  } cases[] = {
      {"alone", {}, false},
      {"Shift", {editorkeys::kLeftShift}, false},
      {"left Alt", {editorkeys::kLeftAlt}, false},
      {"right Alt and Shift", {editorkeys::kRightAlt, editorkeys::kLeftShift}, false},
      {"left Alt and right Shift", {editorkeys::kLeftAlt, editorkeys::kRightShift}, true},
      {"left Alt and Shift", {editorkeys::kLeftAlt, editorkeys::kLeftShift}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialog->Hide();
    Send(dialog->GetKindButton(2));
    gScene->ClearSelection(false);
    for (int key : c.keys) Key(key, true);
    Place();
    for (int key : c.keys) Key(key, false);
    ASSERT_EQ(gScene->GetSelection().GetCount(), 1);
    EXPECT_EQ(gScene->GetSelection().GetHead()->value, box);
    EXPECT_EQ(dialog->IsShown(), c.shows);
    if (!c.shows) {
      EXPECT_EQ(dialog->GetKind(), 2);
      continue;
    }
    EXPECT_EQ(dialog->GetKind(), 0);
    PrototypeGallery* misc = dialog->FindPage(0, "Misc");
    ASSERT_NE(misc, nullptr);
    EXPECT_EQ(dialog->GetCurrentPage(), misc);
    // The page loads its cells over the next frames, then the box's cell is the chosen one.
    LoadProtoDialog* loader = dialog->GetLoadDialog();
    for (int frames = 0; loader->GetList() != nullptr && frames < 100; ++frames)
      loader->OnEvent(XEvent::Ints(XEV_FRAME, XGUI::GetDesktop(), 0, 0));
    EXPECT_EQ(misc->GetSelectedPrototype(), box->mPrototype);
  }
}

}  // namespace
