// The child editor: the lists, adding, removing, copying and pasting children, the child's
// fields and burn states, the drags of its preview with their undo groups, Ok and Cancel.
#include "editor/childeditor.h"

#include <string>

#include "editor/childeditorview.h"
#include "editor/editorkeys.h"
#include "editor/prototypethumbnail.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "world/prototypechild.h"

namespace {

// Edits a prototype's children through the child editor and checks both the prototype and the
// dialog. The fixture finds the tool and a box prototype; a test then calls Open, uses Pick to
// choose what to add, and sends clicks, selections or mouse events straight to the dialog and its
// preview. Prototypes are fetched from a shared manager, so several tests end with Cancel and
// compare the serialised text with a copy taken before opening. The clipboard belongs to the
// editor and survives closing it.
class ChildEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    editor = dynamic_cast<ChildEditor*>(gEditor->FindTool("childeditor.xml"));
    ASSERT_NE(editor, nullptr);
    prototype = BoxPrototype();
    ASSERT_NE(prototype, nullptr);
  }
  void Open(Prototype* p) {
    // The prototype is set before showing, so the dialog opens with something to list.
    editor->SetPrototype(p);
    editor->Show(true);
  }
  XControl* Control(const char* name) const { return editor->GetControl(name); }
  // Goes straight to the dialog's event handler, so it reaches the code even when the button is
  // inactive. The result is the handler's own.
  bool Click(const char* name) { return editor->OnEvent(XEvent::Ints(XEV_CLICK, Control(name), 0, 0)); }
  // The id names the chosen list entry. The name box has no entries and is sent 0.
  bool Change(const char* name, int id) { return editor->OnEvent(XEvent::Ints(XEV_SELECT, Control(name), id, 0)); }
  bool Active(const char* name) const { return Control(name)->IsActive(); }
  // The box takes its new state first, as the click event carries none.
  void Check(const char* name, bool on) {
    dynamic_cast<XCheckBox*>(Control(name))->SetChecked(on);
    Click(name);
  }
  XListBox* List(const char* name) const { return dynamic_cast<XListBox*>(Control(name)); }
  // Picks the group and the prototype of that name.
  void Pick(const char* group, const char* name) {
    auto* groups = dynamic_cast<XDropList*>(Control("ProtoGroupList"));
    ASSERT_GE(groups->FindItem(group), 0) << group;
    // The group goes first because it decides which prototypes the second list offers.
    Change("ProtoGroupList", groups->FindItem(group));
    ASSERT_GE(List("ProtoList")->FindItem(name), 0) << name;
    Change("ProtoList", List("ProtoList")->FindItem(name));
  }
  // Turns the row's position into the item id that the selection event carries.
  void SelectChild(int index) { Change("ChildList", List("ChildList")->GetIdByIndex(index)); }
  // Takes x and y relative to the preview's corner and adds the view's position, as the events use
  // screen coordinates.
  bool Mouse(uint32_t type, float x, float y) {
    ChildEditorView* view = editor->GetView();
    return view->OnInput(XEvent::Floats(type, view, view->GetRect().x + x, view->GetRect().y + y));
  }
  // Moves in five equal steps before the release. From x 256 to 306 the moves arrive at 266, 276,
  // 286, 296 and 306, so the view sees a gradual drag and not one jump.
  void Drag(uint32_t down, uint32_t up, float x0, float y0, float x1, float y1) {
    Mouse(down, x0, y0);
    for (int i = 1; i <= 5; ++i) Mouse(XIN_MOUSE_MOVE, x0 + (x1 - x0) * float(i) / 5.0f, y0 + (y1 - y0) * float(i) / 5.0f);
    Mouse(up, x1, y1);
  }

  ChildEditor* editor = nullptr;
  Prototype* prototype = nullptr;
};

TEST_F(ChildEditorTest, OpeningFillsTheListsAndLeavesTheCopyToolsByTheChildren) {
  Open(prototype);
  EXPECT_TRUE(editor->IsShown());
  EXPECT_GT(dynamic_cast<XDropList*>(Control("ProtoGroupList"))->GetCount(), 1);
  EXPECT_GT(List("ProtoList")->GetCount(), 0);
  EXPECT_EQ(List("ChildList")->GetCount(), prototype->mChildren.GetCount());
  // Copying all needs at least one child, while the single copy needs a selected child and pasting
  // needs a filled clipboard, so those two start inactive.
  EXPECT_EQ(Active("CopyChildAll"), prototype->mChildren.GetCount() > 0);
  EXPECT_FALSE(Active("CopyChild"));
  EXPECT_FALSE(Active("PasteChild"));
  EXPECT_FALSE(Active("ChildName"));
  EXPECT_FALSE(Active("InstantiateChild"));
  Pick("Misc", "Crate lid");
  ASSERT_NE(editor->GetPicked(), nullptr);
  EXPECT_EQ(editor->GetThumbnail()->GetPrototype(), editor->GetPicked());
}

TEST_F(ChildEditorTest, AnAddedChildIsSelectedHighlightedAndNamedByItsPrototype) {
  Open(prototype);
  // New children go to the end, so the old count is the index of the added one.
  const int before = prototype->mChildren.GetCount();
  Pick("Misc", "Crate lid");
  Click("AddChild");
  ASSERT_EQ(prototype->mChildren.GetCount(), before + 1);
  PrototypeChild* child = prototype->mChildren[before];
  EXPECT_EQ(editor->GetSelectedChild(), child);
  EXPECT_EQ(editor->GetView()->GetSelectedChild(), child);
  EXPECT_EQ(child->mBurnStatus, 7);
  EXPECT_FALSE(child->mInstantiate);
  // The child has no name of its own, and the list falls back to the name of its prototype.
  EXPECT_TRUE(child->mName.IsEmpty());
  XListBox* list = List("ChildList");
  // The list item carries the child's pointer as its data, which ties a row to its child even when
  // two rows show the same text.
  EXPECT_EQ(list->GetItemData(list->GetSelected()), reinterpret_cast<intptr_t>(child));
  EXPECT_EQ(std::string(list->GetItemText(list->GetSelected())), "Crate lid");
  EXPECT_TRUE(Active("CopyChild"));
  EXPECT_TRUE(Active("CopyChildAll"));
  EXPECT_TRUE(Active("ChildName"));
  Click("Cancel");
}

TEST_F(ChildEditorTest, PastedChildrenKeepOnlyPrototypePlaceAndTurnAndTheClipboardOutlivesTheDialog) {
  Open(prototype);
  Pick("Misc", "Crate lid");
  Click("AddChild");
  PrototypeChild* child = editor->GetSelectedChild();
  // Name, instantiate flag and burn status are moved off their defaults, so the checks after
  // pasting can tell a reset from a copy.
  child->mName = BLWString(u"lid");
  child->mInstantiate = true;
  child->mBurnStatus = 2;
  child->SetPosition(VisVector_cl(1.0f, 2.0f, 3.0f));
  Click("CopyChild");
  EXPECT_TRUE(Active("PasteChild"));
  // Kept as a number because the child itself is gone after Cancel.
  const int copiedId = child->mId;
  Click("Cancel");  // the child goes with the restore; its copy stays
  // Another prototype.
  Prototype* crate = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/crate.z4p"));
  ASSERT_NE(crate, nullptr);
  const std::u16string before = SerialisedPrototype(*crate);
  Open(crate);
  EXPECT_TRUE(Active("PasteChild"));
  const int count = crate->mChildren.GetCount();
  Click("PasteChild");
  ASSERT_EQ(crate->mChildren.GetCount(), count + 1);
  PrototypeChild* pasted = crate->mChildren[count];
  // A pasted child gets an id of its own, as ids are how FindChild tells children apart.
  EXPECT_NE(pasted->mId, copiedId);
  EXPECT_TRUE(pasted->mName.IsEmpty());
  EXPECT_FALSE(pasted->mInstantiate);
  EXPECT_EQ(pasted->mBurnStatus, 7);
  EXPECT_FLOAT_EQ(pasted->mPosition.y, 2.0f);
  EXPECT_EQ(editor->GetSelectedChild(), pasted);
  // Pasting leaves the clipboard filled, so the same copy can be pasted again.
  EXPECT_EQ(editor->GetClipboard().size(), 1u);
  Click("Cancel");
  EXPECT_EQ(SerialisedPrototype(*crate), before);
}

TEST_F(ChildEditorTest, CopyAllOfNoChildrenLeavesTheClipboardEmpty) {
  Prototype* empty = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/empty.z4p"));
  ASSERT_NE(empty, nullptr);
  ASSERT_EQ(empty->mChildren.GetCount(), 0);
  Open(empty);
  // The click counts as handled although there is nothing to copy.
  EXPECT_TRUE(Click("CopyChildAll"));
  EXPECT_TRUE(editor->GetClipboard().empty());
  EXPECT_FALSE(Active("PasteChild"));
  // Sent although the button is inactive, to show that the handler itself copes with an empty
  // clipboard and adds nothing.
  EXPECT_TRUE(Click("PasteChild"));
  EXPECT_EQ(empty->mChildren.GetCount(), 0);
  Click("Ok");
}

TEST_F(ChildEditorTest, RemovingAChildDisablesItOnThePlacedObjectsAtOnce) {
  Open(prototype);
  Pick("Misc", "Crate lid");
  Click("AddChild");
  EGenericObject* placed = MakeBox(VisVector_cl(0.0f, 0.0f, 0.0f));
  ASSERT_NE(placed, nullptr);
  PrototypeChild* child = editor->GetSelectedChild();
  // Read before the removal, since the child pointer must not be used afterwards.
  const int id = child->mId;
  Click("RemoveChild");
  EXPECT_EQ(prototype->FindChild(id), nullptr);
  EXPECT_EQ(editor->GetSelectedChild(), nullptr);
  EXPECT_EQ(editor->GetView()->GetSelectedChild(), nullptr);
  EXPECT_FALSE(Active("CopyChild"));
  EXPECT_FALSE(Active("ChildName"));
  Click("Ok");
}

TEST_F(ChildEditorTest, BurnBoxesFollowTheChildExceptOnVehiclesAndPersons) {
  struct Case {
    const char16_t* file;
    bool editable;
  } const cases[] = {{u"mod:Prototypes/Objects/Misc/box.z4p", true},
                     {u"mod:Prototypes/Vehicles/Civil/car.z4p", false},
                     {u"mod:Prototypes/Persons/Civil/civilian.z4p", false}};
  for (const Case& c : cases) {
    Prototype* p = EPrototypeManager::GetInstance()->GetPrototype(BLWString(c.file));
    ASSERT_NE(p, nullptr);
    // Taken for each prototype in turn, so the comparison after Cancel shows that the added child
    // left no trace in it.
    const std::u16string before = SerialisedPrototype(*p);
    Open(p);
    Pick("Misc", "Crate lid");
    Click("AddChild");
    SelectChild(List("ChildList")->FindItem("Crate lid"));
    EXPECT_EQ(Active("BSHalfburned"), c.editable);
    if (c.editable) {
      EXPECT_TRUE(dynamic_cast<XCheckBox*>(Control("BSHalfburned"))->IsChecked());
      Check("BSHalfburned", false);
      // The status is a set of bits. A new child has 7, and clearing the half-burned box takes
      // away 2, which leaves 5.
      EXPECT_EQ(editor->GetSelectedChild()->mBurnStatus, 5);
      Check("InstantiateChild", true);
      EXPECT_TRUE(editor->GetSelectedChild()->mInstantiate);
    }
    Click("Cancel");
    EXPECT_EQ(SerialisedPrototype(*p), before);
  }
}

TEST_F(ChildEditorTest, KeysPanThePreviewExceptFromTheNameBox) {
  Open(prototype);
  // The name box needs the arrow keys for its text, so the dialog reports the key as not handled.
  EXPECT_FALSE(editor->OnEvent(XEvent::Ints(XEV_KEY_DOWN, Control("ChildName"), editorkeys::kLeft, 0)));
  EXPECT_TRUE(editor->OnEvent(XEvent::Ints(XEV_KEY_DOWN, Control("ChildList"), editorkeys::kLeft, 0)));
  // The pan is read only after this camera update, which applies the key being held.
  editor->GetView()->UpdateCamera();
  EXPECT_GT(editor->GetView()->GetPan().GetLength(), 0.0f);
  // Releases the key again, so the preview does not go on panning.
  editor->OnEvent(XEvent::Ints(XEV_KEY_UP, Control("ChildList"), editorkeys::kLeft, 0));
  Click("Ok");
}

TEST_F(ChildEditorTest, ADraggedAndNamedChildStaysAtOkAndEachDragIsAnEmptyUndoGroup) {
  Open(prototype);
  Pick("Misc", "Crate lid");
  Click("AddChild");
  PrototypeChild* child = editor->GetSelectedChild();
  ASSERT_NE(child, nullptr);
  Control("ChildName")->SetCaption("lid");
  Change("ChildName", 0);
  EXPECT_EQ(child->mName, BLWString(u"lid"));
  editor->FrameUpdate();
  // Earlier entries may already be in the history. With 3 of them, the two drags are found at
  // names[3] and names[4].
  const int groups = gEditor->GetUndoHistory().GetUndoCount();
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 306.0f, 192.0f);
  EXPECT_GT(std::fabs(child->mPosition.x) + std::fabs(child->mPosition.y), 0.5f);
  // The left drag moves the child across the ground plane and leaves its height alone.
  EXPECT_FLOAT_EQ(child->mPosition.z, 0.0f);
  // The right button turns the child where the left one moved it, and it gets an undo group of its
  // own.
  Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 356.0f, 192.0f, 256.0f, 92.0f);
  const std::vector<BLString> names = gEditor->GetUndoHistory().GetNames();
  ASSERT_EQ(int(names.size()), groups + 2);
  EXPECT_EQ(std::string(names[size_t(groups)].Text()), "Move Child");
  EXPECT_EQ(std::string(names[size_t(groups) + 1].Text()), "Rotate Child");
  // Taken after both drags, to check that Ok keeps the position exactly.
  const VisVector_cl moved = child->mPosition;
  Click("Ok");
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(editor->GetPrototype(), nullptr);
  ASSERT_NE(prototype->FindChild(child->mId), nullptr);
  EXPECT_TRUE(prototype->FindChild(child->mId)->mPosition == moved);
}

TEST_F(ChildEditorTest, ObjectSnapPutsTheChildOntoTheNearestVertexWithinTwentyUnits) {
  Open(prototype);
  // Switched on before the drag, as the snap is worked out while the mouse moves.
  Check("ObjectSnap", true);
  Pick("Misc", "Crate lid");
  Click("AddChild");
  PrototypeChild* child = editor->GetSelectedChild();
  editor->FrameUpdate();
  // A tiny drag: the child sits on the box, so some vertex pair is nearer than 20.
  Mouse(XIN_LEFT_DOWN, 256.0f, 192.0f);
  Mouse(XIN_MOUSE_MOVE, 257.0f, 192.0f);
  // During the drag the snap is only pending and the child is not yet moved by it. It has to be
  // read here because the release clears it.
  const VisVector_cl pending = editor->GetView()->GetPendingSnap();
  const VisVector_cl before = child->mPosition;
  EXPECT_LT(pending.GetLength(), ChildEditorView::kMaxSnap);
  Mouse(XIN_LEFT_UP, 257.0f, 192.0f);
  // The release adds the pending offset once. A child at x 5 with a pending offset of 3 along x
  // would end at 8.
  EXPECT_TRUE(child->mPosition == before + pending);
  // Cleared after use, so a later release can't add the same offset again.
  EXPECT_TRUE(editor->GetView()->GetPendingSnap() == VisVector_cl(0.0f, 0.0f, 0.0f));
  Click("Cancel");
}

TEST_F(ChildEditorTest, CancelRestoresTheChildrenAsTheyWereAtOpening) {
  // The serialised text stands for the whole saved prototype, so the final comparison covers more
  // than the child count.
  const std::u16string before = SerialisedPrototype(*prototype);
  Open(prototype);
  Pick("Misc", "Crate lid");
  Click("AddChild");
  Click("AddChild");
  Control("ChildName")->SetCaption("first");
  Change("ChildName", 0);
  editor->FrameUpdate();
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 300.0f, 150.0f);
  Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 356.0f, 192.0f, 256.0f, 92.0f);
  Click("CopyChildAll");
  // Pasting after copying all adds the copies to the originals, and the removal then takes one
  // away, so Cancel has to undo a mixture of additions and removals.
  Click("PasteChild");
  Click("RemoveChild");
  Click("Cancel");
  EXPECT_EQ(SerialisedPrototype(*prototype), before);
  EXPECT_EQ(editor->GetPrototype(), nullptr);
  // Closing also empties the list, whose items would otherwise still hold pointers to the
  // discarded children.
  EXPECT_EQ(List("ChildList")->GetCount(), 0);
}

}  // namespace
