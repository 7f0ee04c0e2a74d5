// The house editor: its modes and lists, the ceiling, walls, doors and objects with their
// buttons and fields, the part visibility, the jump pad, the drags of its preview, Ok with the
// jump pad target and the locked flag, and Cancel putting the house back byte for byte.
#include "editor/houseeditor.h"

#include <cmath>
#include <string>

#include "editor/editorkeys.h"
#include "editor/houseeditorview.h"
#include "editor/previewentity.h"
#include "editor/protoobjeditor.h"
#include "editor/prototypesdialog.h"
#include "editor/prototypethumbnail.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "tools/xcheckbox.h"
#include "tools/xcolumnlist.h"
#include "tools/xcolumnlistrow.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xtogglebutton.h"
#include "world/childmodel.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/eprototypedoor.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"

namespace {

// The prototype the tests edit. SetUp gets it from the prototype manager under this path and casts
// it to PrototypeOpenHouse; a file of another kind gives null there and fails the test before its
// body runs.
constexpr const char16_t* kShopFile = u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p";

// Drives the house editor as its window would: a helper finds a control by name, gives it the
// state a user's action leaves behind, and passes the matching event straight to OnEvent. The
// event does not pass through the control, so both halves are needed. Edits act on the shop at
// once, and a test finishes them with Ok or Cancel.
class HouseEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // An ASSERT that fails in the base SetUp leaves that function alone, so without this test the
    // editor would be started on a half-made fixture.
    if (HasFatalFailure()) return;
    StartEditor();
    editor = dynamic_cast<HouseEditor*>(gEditor->FindTool("HouseEditor.xml"));
    // A fatal failure in SetUp keeps the test body from running, which is why the tests use editor
    // and shop without checking them again.
    ASSERT_NE(editor, nullptr);
    shop = dynamic_cast<PrototypeOpenHouse*>(EPrototypeManager::GetInstance()->GetPrototype(BLWString(kShopFile)));
    ASSERT_NE(shop, nullptr);
  }
  void Open() {
    editor->SetPrototype(shop);
    editor->Show(true);
  }
  XControl* Control(const char* name) const { return editor->GetControl(name); }
  bool Click(const char* name) { return Click(Control(name)); }
  // Returns OnEvent's answer, which tells whether the event was handled and not whether a value
  // changed.
  bool Click(XControl* control) { return editor->OnEvent(XEvent::Ints(XEV_CLICK, control, 0, 0)); }
  // The id is the chosen entry's or row's. A name box sends the same event for a change of its
  // text, with 0.
  bool Change(const char* name, int id) { return editor->OnEvent(XEvent::Ints(XEV_SELECT, Control(name), id, 0)); }
  // The box is set before the click goes out: the event reaches the editor directly, so the box
  // gets no chance to switch itself, and the editor has to find the new state in it.
  void Check(const char* name, bool on) {
    dynamic_cast<XCheckBox*>(Control(name))->SetChecked(on);
    Click(name);
  }
  bool Checked(const char* name) const { return dynamic_cast<XCheckBox*>(Control(name))->IsChecked(); }
  // The typed lookups give null for a control of another class.
  XListBox* List(const char* name) const { return dynamic_cast<XListBox*>(Control(name)); }
  XColumnList* Rows(const char* name) const { return dynamic_cast<XColumnList*>(Control(name)); }
  XRadioGroup* Group(const char* name) const { return dynamic_cast<XRadioGroup*>(Control(name)); }
  std::string Caption(const char* name) const { return Control(name)->GetCaption().Text(); }
  // Picks the entry of that text in a prototype list.
  void Pick(const char* list, const char* text) {
    const int id = List(list)->FindItem(text);
    // 0 is a valid id; a negative one means no entry has that text. The assertion ends this helper
    // and marks the test failed, but the calling test runs on.
    ASSERT_GE(id, 0) << text;
    List(list)->Select(id, 0);
    Change(list, id);
  }
  // Selects the row of the part in its list as a click on it does.
  void SelectRow(const char* list, const PrototypeChild* part) {
    // This is a row id, as SelectById, FindRow and the select event take it, and not the row's
    // position, which GetDataRow takes.
    const int id = editor->RowOfPart(part);
    ASSERT_GE(id, 0);
    Rows(list)->SelectById(id, 1);
    Change(list, id);
  }
  // Column 0 holds the check box that shows or hides the part, column 1 its caption. Null when the
  // part has no row in the list.
  XControl* Cell(const char* list, const PrototypeChild* part, int column) const {
    XColumnListRow* row = Rows(list)->FindRow(editor->RowOfPart(part));
    return row != nullptr ? row->GetCell(column) : nullptr;
  }
  // Clicks a radio button of the group by its caption.
  void Radio(const char* group, const char* caption) {
    for (XRadioButton* button : Group(group)->GetButtons())
      if (button != nullptr && std::string(button->GetCaption().Text()) == caption) {
        // The group's selection is moved first, so that the editor finds the new button selected
        // when the click arrives.
        Group(group)->Select(button);
        Click(button);
        return;
      }
    // Reached when no button has the caption. The failure is not fatal, so the test goes on and
    // its later expectations may fail as well.
    ADD_FAILURE() << caption;
  }
  // Gives an empty string when nothing is selected and also when the selected button is not
  // checked, so comparing with a caption tests both at once.
  std::string RadioChecked(const char* group) const {
    XRadioButton* button = Group(group)->GetSelected();
    return button != nullptr && button->IsChecked() ? button->GetCaption().Text() : "";
  }
  // Puts the text into the field and sends the Enter key, at which the editor reads it. The result
  // is OnEvent's and may be false although the value was taken.
  bool Enter(const char* name, const char* text) {
    Control(name)->SetCaption(text);
    return editor->OnEvent(XEvent::Ints(XEV_KEY_DOWN, Control(name), editorkeys::kEnter, 0));
  }
  // Leaves the editor in door mode with the new door selected. The door is taken from the
  // selection, so a failed add can give null or an earlier door; callers check for null.
  EPrototypeDoor* AddDoor() {
    Click("EditDoors");
    Pick("DoorPrototypeList", "Shop door");
    Click("AddDoor");
    return editor->GetSelectedDoor();
  }
  // x and y count from the view's top left corner, while input events carry desktop coordinates.
  // With that corner at (10, 20), a press at (256, 192) is sent as (266, 212).
  bool Mouse(uint32_t type, float x, float y) {
    HouseEditorView* view = editor->GetView();
    return view->OnInput(XEvent::Floats(type, view, view->GetRect().x + x, view->GetRect().y + y));
  }
  // Press, five even moves and release. From x 256 to 316 the moves go to 268, 280, 292, 304 and
  // 316, so the last one is already at the end and the release adds no jump. The left button's
  // events move a part, the right button's turn it.
  void Drag(uint32_t down, uint32_t up, float x0, float y0, float x1, float y1) {
    Mouse(down, x0, y0);
    for (int i = 1; i <= 5; ++i) Mouse(XIN_MOUSE_MOVE, x0 + (x1 - x0) * float(i) / 5.0f, y0 + (y1 - y0) * float(i) / 5.0f);
    Mouse(up, x1, y1);
  }

  // Taken from gEditor's tools; the fixture does not delete it.
  HouseEditor* editor = nullptr;
  // The very object the editor changes: walls, doors and objects appear in it right after a click,
  // before Ok.
  PrototypeOpenHouse* shop = nullptr;
};

TEST_F(HouseEditorTest, OpeningFillsTheListsAndEachModeShowsOnlyItsControls) {
  Open();
  EXPECT_TRUE(editor->IsShown());
  EXPECT_GT(List("CeilingList")->GetCount(), 0);
  EXPECT_GT(List("WallPrototypeList")->GetCount(), 0);
  EXPECT_GT(List("DoorPrototypeList")->GetCount(), 0);
  EXPECT_GT(List("PrototypeList")->GetCount(), 0);
  EXPECT_EQ(Rows("WallList")->GetRowCount(), shop->mWalls.GetCount());
  EXPECT_EQ(Rows("DoorList")->GetRowCount(), shop->mDoors.GetCount());
  EXPECT_EQ(Rows("ChildList")->GetRowCount(), shop->mChildren.GetCount());
  // Fatal, since the next lines read row 0 without a check.
  ASSERT_EQ(Rows("JumppadList")->GetRowCount(), 1);
  EXPECT_EQ(std::string(Rows("JumppadList")->GetDataRow(0)->GetCell(1)->GetCaption().Text()), "jumppad");
  EXPECT_TRUE(dynamic_cast<XCheckBox*>(Rows("JumppadList")->GetDataRow(0)->GetCell(0))->IsChecked());
  ASSERT_NE(editor->GetView()->GetJumppadEntity(), nullptr);
  EXPECT_TRUE(editor->GetView()->IsJumppadShown());
  // Pairs a mode's button with the number GetMode gives, one control of that mode and one of the
  // mode after it, with the ceiling following the objects. The second must be hidden.
  struct Case {
    const char* button;
    int mode;
    const char* shown;
    const char* hidden;
  } const cases[] = {{"EditCeiling", 0, "AssignCeiling", "AddWall"},
                     {"EditWalls", 1, "WallList", "DoorList"},
                     {"EditDoors", 2, "DoorActionType", "ChildList"},
                     {"EditObjects", 3, "ChildEnableAll", "CeilingList"}};
  for (const Case& c : cases) {
    Click(c.button);
    EXPECT_EQ(editor->GetMode(), c.mode);
    EXPECT_EQ(dynamic_cast<XToggleButton*>(Control(c.button))->GetDown(), 1) << c.button;
    EXPECT_TRUE(Control(c.shown)->IsVisible()) << c.shown;
    EXPECT_FALSE(Control(c.hidden)->IsVisible()) << c.hidden;
    EXPECT_TRUE(Control("Ok")->IsVisible());
    // "Instantiate" belongs to walls (1) and objects (3); for the ceiling and for doors it is
    // hidden.
    EXPECT_EQ(Control("Instantiate")->IsVisible(), c.mode == 1 || c.mode == 3);
  }
  Click("Cancel");
}

TEST_F(HouseEditorTest, ANewDoorShowsItsDefaultsAndTheActionButtonsSetTheirValues) {
  Open();
  EPrototypeDoor* door = AddDoor();
  ASSERT_NE(door, nullptr);
  // A new door turns about Z, opens by 90 degrees, revolves and is closed; the buttons and the
  // angle field must agree with that.
  EXPECT_TRUE(door->mAxis == VisVector_cl(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(RadioChecked("DoorAxis"), "Z");
  EXPECT_EQ(Caption("AngleEdit"), "90.0");
  EXPECT_EQ(RadioChecked("DoorType"), "Revolving");
  EXPECT_EQ(RadioChecked("DoorActionType"), "Closed");
  EXPECT_TRUE(Control("CloneDoor")->IsActive());
  // The numbers are the values stored in mActionType. "Closed" comes last because a new door
  // already shows it: there the value has to go from 18 back to 0, so a dead button would be
  // noticed.
  struct ActionCase {
    const char* caption;
    int action;
  } const actions[] = {{"Open", 16}, {"Locked", 17}, {"Always Open", 18}, {"Closed", 0}};
  for (const ActionCase& c : actions) {
    Radio("DoorActionType", c.caption);
    EXPECT_EQ(door->mActionType, c.action) << c.caption;
  }
  // Z is last for the same reason: it is the new door's axis, and after Y the button has to bring
  // it back.
  struct AxisCase {
    const char* caption;
    VisVector_cl axis;
  } const axes[] = {{"X", VisVector_cl(1.0f, 0.0f, 0.0f)}, {"Y", VisVector_cl(0.0f, 1.0f, 0.0f)}, {"Z", VisVector_cl(0.0f, 0.0f, 1.0f)}};
  for (const AxisCase& c : axes) {
    Radio("DoorAxis", c.caption);
    EXPECT_TRUE(door->mAxis == c.axis) << c.caption;
  }
  Radio("DoorType", "Sliding");
  EXPECT_EQ(door->mDoorType, 1);
  Click("Cancel");
}

TEST_F(HouseEditorTest, DoorFieldsTakeEffectOnEnterAndUnreadableNumbersGiveZero) {
  Open();
  EPrototypeDoor* door = AddDoor();
  ASSERT_NE(door, nullptr);
  Control("AngleEdit")->SetCaption("45");
  EXPECT_FLOAT_EQ(door->mOpenAngle, 90.0f);  // typing alone changes nothing
  // The key is reported as not handled, although the angle is taken, as the next line shows.
  EXPECT_FALSE(Enter("AngleEdit", "45.25"));
  EXPECT_FLOAT_EQ(door->mOpenAngle, 45.25f);
  // 45.25 lies exactly between 45.2 and 45.3, and the field's one decimal goes to the even digit.
  // The door keeps 45.25, so the caption is no measure of the stored angle.
  EXPECT_EQ(Caption("AngleEdit"), "45.2");
  // Text without a number gives 0 and not the former angle, and the field is rewritten to show it.
  Enter("AngleEdit", "abc");
  EXPECT_FLOAT_EQ(door->mOpenAngle, 0.0f);
  EXPECT_EQ(Caption("AngleEdit"), "0.0");
  // The leading digits count and the rest is dropped: "7x" is stored as 7 and the field then reads
  // "7".
  Enter("DoorGroup", "7x");
  EXPECT_EQ(door->mGroupId, 7);
  EXPECT_EQ(Caption("DoorGroup"), "7");
  Enter("DoorOpenSound", "mod:Audio/Sfx/door_open.wav");
  Enter("DoorCloseSound", "mod:Audio/Sfx/door_close.wav");
  EXPECT_EQ(std::string(door->mOpenSound.Text()), "mod:Audio/Sfx/door_open.wav");
  EXPECT_EQ(std::string(door->mCloseSound.Text()), "mod:Audio/Sfx/door_close.wav");
  // Names follow every change; keys from the name boxes are not handled.
  Control("DoorChildName")->SetCaption("back door");
  Change("DoorChildName", 0);
  EXPECT_EQ(door->mName, BLWString(u"back door"));
  EXPECT_FALSE(editor->OnEvent(XEvent::Ints(XEV_KEY_DOWN, Control("DoorChildName"), editorkeys::kEnter, 0)));
  Click("Cancel");
}

TEST_F(HouseEditorTest, OkSetsTheLockedFlagOnlyForALockedEntrance) {
  // OF_LOCKED needs both the entrance mark and the "Locked" action: a locked inner door leaves it
  // clear, and so does an entrance that is closed or always open.
  struct Case {
    bool entrance;
    const char* action;
    bool locked;
  } const cases[] = {{true, "Locked", true}, {false, "Locked", false}, {true, "Closed", false}, {true, "Always Open", false}};
  for (const Case& c : cases) {
    // The shop's own doors are neither locked nor changed here.
    const std::u16string before = SerialisedPrototype(*shop);
    Open();
    AddDoor();
    Check("EntranceDoor", c.entrance);
    Radio("DoorActionType", c.action);
    Click("Ok");
    EXPECT_EQ((shop->mFlags & OF_LOCKED) != 0, c.locked) << c.action << " entrance " << c.entrance;
    EXPECT_FALSE(editor->IsShown());
    // Ok also lets go of the prototype, so a further edit has to open the house again.
    EXPECT_EQ(editor->GetPrototype(), nullptr);
    // Undo the kept door for the next case.
    Open();
    Click("EditDoors");
    // A new door is appended, so the one kept by Ok is the last in mDoors.
    SelectRow("DoorList", shop->mDoors[shop->mDoors.GetCount() - 1]);
    Click("RemoveDoor");
    Click("Ok");
    // Comparing the whole serialised house proves that a case leaves nothing behind for the next
    // one, whose own text is taken from this state.
    EXPECT_EQ(SerialisedPrototype(*shop), before);
  }
}

TEST_F(HouseEditorTest, AssigningACeilingKeepsItsIdAndNameAndResetsItsPlace) {
  Open();
  ASSERT_NE(shop->mCeiling, nullptr);
  // Id and name are copied because mCeiling is read anew after the assignment and may then be
  // another object.
  const int id = shop->mCeiling->mId;
  const BLWString name = shop->mCeiling->mName;
  Click("EditCeiling");
  // Two entries are needed so that at least one differs from the ceiling the shop has now.
  ASSERT_GE(List("CeilingList")->GetCount(), 2);
  // The office's ceiling in place of the shop's.
  const int entry = List("CeilingList")->GetIdByIndex(0);
  // An entry's item data is its Prototype pointer. When the first entry is the shop's present
  // ceiling, the second is taken; assigning the same prototype again would prove nothing.
  auto* picked = reinterpret_cast<Prototype*>(List("CeilingList")->GetItemData(entry));
  const char* other = picked == shop->mCeiling->mPrototype ? nullptr : List("CeilingList")->GetItemText(entry);
  if (other == nullptr) other = List("CeilingList")->GetItemText(List("CeilingList")->GetIdByIndex(1));
  const std::string otherName = other;
  Pick("CeilingList", otherName.c_str());
  // The thumbnail follows the choice in the list, before "AssignCeiling" changes the house.
  EXPECT_EQ(editor->GetThumbnail()->GetPrototype(),
            reinterpret_cast<Prototype*>(List("CeilingList")->GetItemData(List("CeilingList")->GetSelected())));
  Click("AssignCeiling");
  ASSERT_NE(shop->mCeiling, nullptr);
  EXPECT_EQ(shop->mCeiling->mId, id);
  EXPECT_EQ(shop->mCeiling->mName, name);
  EXPECT_EQ(std::string(shop->mCeiling->mPrototype->mName.ToNarrow().Text()), otherName);
  EXPECT_TRUE(shop->mCeiling->mPosition == VisVector_cl(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Caption("CurrentCeilingLabel"), "Current Ceiling: " + otherName);
  EXPECT_EQ(editor->GetView()->GetSelectedPart(), shop->mCeiling);
  Click("Cancel");
}

TEST_F(HouseEditorTest, ClonesTakePlaceAndTurnAndADoorItsSettingsButNoName) {
  Open();
  Click("EditWalls");
  PrototypeChild* wall = shop->mWalls[0];
  // These three values differ from what a clone is given, so copying them by mistake would show:
  // the clone has no name, is not instantiated and has burn status 7 where the wall has 2.
  wall->mName = BLWString(u"north");
  wall->mInstantiate = true;
  wall->mBurnStatus = 2;
  SelectRow("WallList", wall);
  EXPECT_TRUE(Control("CloneWall")->IsActive());
  EXPECT_EQ(Caption("WallChildName"), "north");
  Click("CloneWall");
  // The shop starts with two walls; the clone is appended as the third and becomes the selected
  // one.
  ASSERT_EQ(shop->mWalls.GetCount(), 3);
  PrototypeChild* clone = shop->mWalls[2];
  EXPECT_EQ(editor->GetSelectedWall(), clone);
  EXPECT_EQ(clone->mPrototype, wall->mPrototype);
  EXPECT_TRUE(clone->mPosition == wall->mPosition);
  EXPECT_NE(clone->mId, wall->mId);
  EXPECT_TRUE(clone->mName.IsEmpty());
  EXPECT_FALSE(clone->mInstantiate);
  EXPECT_EQ(clone->mBurnStatus, 7);
  EXPECT_EQ(Rows("WallList")->GetRowCount(), 3);

  Click("EditDoors");
  // mDoors holds PrototypeChild pointers, so the cast is needed to reach the door's own settings.
  auto* door = dynamic_cast<EPrototypeDoor*>(shop->mDoors[0]);
  ASSERT_NE(door, nullptr);
  SelectRow("DoorList", door);
  Click("CloneDoor");
  auto* doorClone = dynamic_cast<EPrototypeDoor*>(shop->mDoors[shop->mDoors.GetCount() - 1]);
  ASSERT_NE(doorClone, door);
  EXPECT_EQ(editor->GetSelectedDoor(), doorClone);
  EXPECT_EQ(doorClone->mEntrance, door->mEntrance);
  EXPECT_EQ(doorClone->mGroupId, door->mGroupId);
  EXPECT_FLOAT_EQ(doorClone->mOpenAngle, door->mOpenAngle);
  EXPECT_TRUE(doorClone->mPosition == door->mPosition);
  EXPECT_TRUE(doorClone->mName.IsEmpty());
  Click("Cancel");
}

TEST_F(HouseEditorTest, HiddenPartsAreDeselectedAndTheNextOpeningShowsEveryPart) {
  Open();
  Click("EditObjects");
  Pick("PrototypeList", List("PrototypeList")->GetItemText(List("PrototypeList")->GetIdByIndex(0)));
  Click("AddChild");
  // The chosen prototype stays selected in the list, so a second click adds another object of it.
  // The selected object is then the last one added.
  Click("AddChild");
  PrototypeChild* object = editor->GetSelectedObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Rows("ChildList")->GetRowCount(), shop->mChildren.GetCount());
  // Clearing the selected object's box deselects it.
  auto* box = dynamic_cast<XCheckBox*>(Cell("ChildList", object, 0));
  ASSERT_NE(box, nullptr);
  box->SetChecked(false);
  Click(box);
  // Hiding a part clears the selection in the editor and in the view as well, so no drag can move
  // a part that is not seen.
  EXPECT_FALSE(editor->IsPartShown(object->mId));
  EXPECT_EQ(editor->GetSelectedObject(), nullptr);
  EXPECT_EQ(editor->GetView()->GetSelectedPart(), nullptr);
  EXPECT_FALSE(editor->GetView()->GetScene().GetPartEntity(object)->IsShown());
  Click("ChildDisableAll");
  for (int i = 0; i < shop->mChildren.GetCount(); ++i) EXPECT_FALSE(editor->IsPartShown(shop->mChildren[i]->mId));
  Click("ChildEnableAll");
  for (int i = 0; i < shop->mChildren.GetCount(); ++i) EXPECT_TRUE(editor->IsPartShown(shop->mChildren[i]->mId));
  // The row's box has to follow the buttons for the whole list, not just the stored visibility.
  EXPECT_TRUE(dynamic_cast<XCheckBox*>(Cell("ChildList", object, 0))->IsChecked());
  Click("ChildDisableAll");
  // The id is kept for use after Ok. Ok leaves the added object in the shop, so the id still names
  // a part at the next opening, where the hiding done here must be forgotten.
  const int id = object->mId;
  Click("Ok");
  Open();
  EXPECT_TRUE(editor->IsPartShown(id));
  Click("Cancel");
}

TEST_F(HouseEditorTest, RemovingAnObjectDisablesItOnThePlacedHousesAtOnce) {
  Open();
  Click("EditObjects");
  Pick("PrototypeList", List("PrototypeList")->GetItemText(List("PrototypeList")->GetIdByIndex(0)));
  Click("AddChild");
  PrototypeChild* object = editor->GetSelectedObject();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(Checked("BSNormal"));
  // Ok comes first so that the object belongs to the shop for good when a house is made from it
  // below.
  Click("Ok");
  EGenericObject* placed = gScene->CreateObject(shop, -1);
  ASSERT_NE(placed, nullptr);
  // The new house has to be in the scene's list of open houses before its reaction to an edit is
  // tested.
  bool listed = false;
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n))
    listed = listed || n->value == placed;
  ASSERT_TRUE(listed);
  PrototypeChild* entry = shop->FindChild(object->mId);
  ASSERT_NE(entry, nullptr);
  // Enabled by hand, so that the false expected after the removal can come from nothing but the
  // removal.
  placed->SetChildEnabled(entry, true);
  EXPECT_TRUE(placed->IsChildEnabled(entry));
  Open();
  Click("EditObjects");
  SelectRow("ChildList", entry);
  // Read before "RemoveChild", after which the entry is no longer part of the shop and must not be
  // used.
  const int id = entry->mId;
  Click("RemoveChild");
  EXPECT_EQ(shop->FindChild(id), nullptr);
  EXPECT_EQ(editor->GetSelectedObject(), nullptr);
  EXPECT_FALSE(Control("ChildName")->IsActive());
  // The placed house still has its model for the removed part, found by id, but switched off. This
  // holds before Ok is clicked.
  ChildModel* model = placed->FindChildModel(id);
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->mEnabled);
  Click("Ok");
}

TEST_F(HouseEditorTest, TheJumppadFollowsTheStoredTargetAndOkStoresItsDrag) {
  Open();
  PrototypeChild* pad = editor->GetView()->GetJumppadPart();
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->mPosition == shop->mJumppadPosition);
  Click("EditDoors");
  Change("JumppadList", Rows("JumppadList")->GetDataRow(0)->GetId());
  EXPECT_EQ(editor->GetView()->GetSelectedPart(), pad);
  editor->FrameUpdate();
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 316.0f, 192.0f);
  // A copy of the place before Ok, to compare with what Ok stores in the shop.
  const VisVector_cl dragged = pad->mPosition;
  // Both ground axes are added up, since the direction a sideways drag takes in the world depends
  // on the view. The height must stay the same.
  EXPECT_GT(std::fabs(dragged.x - shop->mJumppadPosition.x) + std::fabs(dragged.y - shop->mJumppadPosition.y), 0.5f);
  EXPECT_FLOAT_EQ(dragged.z, shop->mJumppadPosition.z);
  Click("Ok");
  EXPECT_TRUE(shop->mJumppadUsed);
  EXPECT_TRUE(shop->mJumppadPosition == dragged);
  // Unchecked, Ok clears the use and keeps the place.
  Open();
  auto* box = dynamic_cast<XCheckBox*>(Rows("JumppadList")->GetDataRow(0)->GetCell(0));
  // The box governs two things: the pad vanishes from the view at once, and mJumppadUsed is
  // cleared by Ok. The position stays, so the pad can be used again at its old place.
  box->SetChecked(false);
  Click(box);
  EXPECT_FALSE(editor->GetView()->IsJumppadShown());
  Click("Ok");
  EXPECT_FALSE(shop->mJumppadUsed);
  EXPECT_TRUE(shop->mJumppadPosition == dragged);
}

TEST_F(HouseEditorTest, APressOnTheCaptionOfEachListsFirstRowSelectsItsPart) {
  Open();
  Click("EditDoors");
  ASSERT_NE(AddDoor(), nullptr);
  // A press goes where the desktop sends it: to the control under the row caption's middle.
  const auto press = [](XColumnList* list) {
    XControl* caption = list->GetDataRow(0)->GetCell(1);
    // Draw and the list's HitTest must run before the caption's rectangle is read, because the
    // rows get their places there.
    list->Draw();  // makes the scroll bars the list needs
    list->HitTest(0.0f, 0.0f);  // lays the rows out
    const XRect r = caption->GetRect();
    const float x = r.x + r.w * 0.5f, y = r.y + r.h * 0.5f;
    XControl* hit = XGUI::GetDesktop()->HitTest(x, y);
    // False when no control lies under the point or the one hit does not take the press.
    return hit != nullptr && hit->HandleEvent(XEvent::Floats(XIN_LEFT_DOWN, nullptr, x, y));
  };
  ASSERT_TRUE(press(Rows("JumppadList")));
  EXPECT_EQ(editor->GetView()->GetSelectedPart(), editor->GetView()->GetJumppadPart());
  EXPECT_EQ(Rows("JumppadList")->GetSelectedRow(), 0);
  ASSERT_TRUE(press(Rows("DoorList")));
  // AddDoor left the new, last door selected, so finding the first door here shows that the press
  // changed the selection.
  EXPECT_EQ(static_cast<PrototypeChild*>(editor->GetSelectedDoor()), shop->mDoors[0]);
  EXPECT_EQ(editor->GetView()->GetSelectedPart(), shop->mDoors[0]);
  Click("Cancel");
}

TEST_F(HouseEditorTest, DragsPerModeMoveTheSelectedPartAndEachIsAnEmptyUndoGroup) {
  Open();
  editor->FrameUpdate();
  struct Case {
    const char* mode;
    const char* list;
    PrototypeChild* part;
  } const cases[] = {{"EditWalls", "WallList", shop->mWalls[0]}, {"EditDoors", "DoorList", shop->mDoors[0]}};
  for (const Case& c : cases) {
    Click(c.mode);
    SelectRow(c.list, c.part);
    ASSERT_EQ(editor->GetView()->GetSelectedPart(), c.part);
    const VisVector_cl start = c.part->mPosition;
    // Counted afresh for each case, because the drags of the case before have already added their
    // groups.
    const int groups = gEditor->GetUndoHistory().GetUndoCount();
    Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 306.0f, 192.0f);
    EXPECT_GT(std::fabs(c.part->mPosition.x - start.x) + std::fabs(c.part->mPosition.y - start.y), 0.5f) << c.mode;
    EXPECT_FLOAT_EQ(c.part->mPosition.z, start.z) << c.mode;
    // Alt: only the height.
    const VisVector_cl moved = c.part->mPosition;
    Key(editorkeys::kLeftAlt, true);
    // 72 pixels straight up with Alt held: the part's height changes while x and y stay.
    Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 256.0f, 120.0f);
    Key(editorkeys::kLeftAlt, false);
    EXPECT_FLOAT_EQ(c.part->mPosition.x, moved.x) << c.mode;
    EXPECT_FLOAT_EQ(c.part->mPosition.y, moved.y) << c.mode;
    EXPECT_GT(std::fabs(c.part->mPosition.z - moved.z), 0.5f) << c.mode;
    Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 356.0f, 192.0f, 256.0f, 92.0f);
    const std::vector<BLString> names = gEditor->GetUndoHistory().GetNames();
    // Three drags add three groups, though they hold no commands. With 4 steps before there are 7
    // names, and the new ones stand at 4, 5 and 6: the move, the Alt move and the rotation.
    ASSERT_EQ(int(names.size()), groups + 3);
    EXPECT_EQ(std::string(names[size_t(groups)].Text()), "Move house-part");
    EXPECT_EQ(std::string(names[size_t(groups) + 2].Text()), "Rotate house-part");
  }
  Click("Cancel");
}

TEST_F(HouseEditorTest, CancelAfterEveryKindOfEditPutsTheHouseBackByteForByte) {
  // Taken before the house is opened, so the comparison at the end covers the opening too.
  const std::u16string before = SerialisedPrototype(*shop);
  Open();
  editor->FrameUpdate();
  Click("EditCeiling");
  Pick("CeilingList", List("CeilingList")->GetItemText(List("CeilingList")->GetIdByIndex(0)));
  Click("AssignCeiling");
  Click("EditWalls");
  Pick("WallPrototypeList", List("WallPrototypeList")->GetItemText(List("WallPrototypeList")->GetIdByIndex(0)));
  Click("AddWall");
  SelectRow("WallList", shop->mWalls[0]);
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 300.0f, 150.0f);
  Click("CloneWall");
  // Removes one of the shop's own walls, not the added one or the clone, so Cancel has to bring
  // back a deleted part as well as drop new ones.
  SelectRow("WallList", shop->mWalls[1]);
  Click("RemoveWall");
  Click("EditDoors");
  // The second door is changed and turned, then the first is removed, so Cancel must restore both
  // settings and order.
  SelectRow("DoorList", shop->mDoors[1]);
  Radio("DoorActionType", "Locked");
  Check("EntranceDoor", true);
  Enter("AngleEdit", "12");
  Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 356.0f, 192.0f, 256.0f, 92.0f);
  SelectRow("DoorList", shop->mDoors[0]);
  Click("RemoveDoor");
  AddDoor();
  Click("EditObjects");
  Pick("PrototypeList", List("PrototypeList")->GetItemText(List("PrototypeList")->GetIdByIndex(0)));
  Click("AddChild");
  Check("BSHalfburned", false);
  Check("Instantiate", true);
  Click("Cancel");
  EXPECT_EQ(SerialisedPrototype(*shop), before);
  EXPECT_EQ(editor->GetPrototype(), nullptr);
  // Cancel empties the lists too, so no row is left that refers to a part of the closed house.
  EXPECT_EQ(Rows("WallList")->GetRowCount(), 0);
  EXPECT_FALSE(editor->IsShown());
}

TEST_F(HouseEditorTest, TheObjectEditorOpensItForAnOpenHouseAndANewMapRemakesTheJumppad) {
  PrototypesDialog* prototypes = gEditor->GetPrototypesDialog();
  ASSERT_NE(prototypes, nullptr);
  ProtoObjEditor* objects = prototypes->GetObjectEditor();
  ASSERT_NE(objects, nullptr);
  objects->SetPrototype(shop);
  // For an open house the object editor's "ChildEditor" button leads to the house editor and hands
  // it the same prototype.
  objects->OnEvent(XEvent::Ints(XEV_CLICK, objects->GetControl("ChildEditor"), 0, 0));
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->GetPrototype(), shop);
  Click("Cancel");
  const PreviewPartEntity* old = editor->GetView()->GetJumppadEntity();
  ASSERT_NE(old, nullptr);
  // The new map makes the jump pad's part anew, so it is asked from the view again and the earlier
  // pointer is not used. With no house open it stays hidden.
  gEditor->NewMap();
  ASSERT_NE(editor->GetView()->GetJumppadPart(), nullptr);
  EXPECT_NE(editor->GetView()->GetJumppadPart()->mPrototype, nullptr);
  EXPECT_FALSE(editor->GetView()->IsJumppadShown());
}

}  // namespace
