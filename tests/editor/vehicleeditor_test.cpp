// The vehicle editor: its modes and lists, adding, removing, copying and pasting wheels, doors
// and superstructures, the wheel set, the door's fields, the drags of its preview (the part, the
// wheel group and the spread), Ok and Cancel.
#include "editor/vehicleeditor.h"

#include <cmath>
#include <string>

#include "editor/childeditor.h"
#include "editor/editorkeys.h"
#include "editor/protoobjeditor.h"
#include "editor/prototypesdialog.h"
#include "editor/prototypethumbnail.h"
#include "editor/vehicleeditorview.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "tools/xcheckbox.h"
#include "tools/xeditbox.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xtogglebutton.h"
#include "world/eprototypedoor.h"
#include "world/prototypechild.h"
#include "world/prototypevehicle.h"
#include "world/prototypevehiclewheel.h"

namespace {

// Drives the vehicle editor with synthetic control, key and mouse events and reads the outcome
// from the prototype itself, the dialog's controls and the undo history. The fixture finds the
// editor among the running tools and looks up the car. A test then opens a vehicle, clicks a mode
// button, selects a part and sends the edit. The editor works directly on the opened prototype, so
// changes show in its part arrays at once, and Cancel has to take them back. Two tests compare
// serialised text from before and after to prove that it does.
constexpr const char16_t* kCarFile = u"mod:Prototypes/Vehicles/Civil/car.z4p";
constexpr const char16_t* kBusFile = u"mod:Prototypes/Vehicles/Civil/bus.z4p";

class VehicleEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    editor = dynamic_cast<VehicleEditor*>(gEditor->FindTool("VehicleEditor.xml"));
    ASSERT_NE(editor, nullptr);
    car = Vehicle(kCarFile);
    ASSERT_NE(car, nullptr);
  }
  // The cast turns both a missing prototype and one of another type into null, so callers assert
  // on the result before using it.
  static PrototypeVehicle* Vehicle(const char16_t* file) {
    return dynamic_cast<PrototypeVehicle*>(EPrototypeManager::GetInstance()->GetPrototype(BLWString(file)));
  }
  void Open(PrototypeVehicle* p) {
    editor->Open(p);
    editor->Show(true);
  }
  XControl* Control(const char* name) const { return editor->GetControl(name); }
  bool Click(const char* name) { return Click(Control(name)); }
  // The event is handed to the editor with the control as its source, not to the control. A test
  // that needs the control in a new state sets that state first, as Radio() does.
  bool Click(XControl* control) { return editor->OnEvent(XEvent::Ints(XEV_CLICK, control, 0, 0)); }
  bool Change(const char* name, int id) { return editor->OnEvent(XEvent::Ints(XEV_SELECT, Control(name), id, 0)); }
  XListBox* List(const char* name) const { return dynamic_cast<XListBox*>(Control(name)); }
  bool Active(const char* name) const { return Control(name)->IsActive(); }
  std::string Caption(const char* name) const { return Control(name)->GetCaption().Text(); }
  // Selecting the row changes only the list, so the matching event follows to tell the editor. The
  // assertion leaves just this helper when the text is missing; the calling test carries on.
  void Pick(const char* list, const char* text) {
    const int id = List(list)->FindItem(text);
    ASSERT_GE(id, 0) << text;
    List(list)->Select(id, 0);
    Change(list, id);
  }
  // Rows are found by the part pointer stored as their data, so two wheels with the same name
  // cannot be mixed up. The part must already be listed in the dialog.
  void SelectPart(const char* list, const PrototypeChild* part) {
    ASSERT_TRUE(List(list)->SelectByData(reinterpret_cast<intptr_t>(part), 0));
    Change(list, List(list)->GetSelected());
  }
  // The group's selection is set before the click is sent, so the editor finds the new button
  // selected when it handles the event. Null entries in the button array are skipped, and an
  // unknown caption is recorded as a failure without stopping the test.
  void Radio(const char* group, const char* caption) {
    auto* radio = dynamic_cast<XRadioGroup*>(Control(group));
    for (XRadioButton* button : radio->GetButtons())
      if (button != nullptr && std::string(button->GetCaption().Text()) == caption) {
        radio->Select(button);
        Click(button);
        return;
      }
    ADD_FAILURE() << caption;
  }
  // Gives the caption only if the group's selected button also reports itself checked. A group and
  // button that disagree therefore yield an empty string and fail the comparison.
  std::string RadioChecked(const char* group) const {
    XRadioButton* button = dynamic_cast<XRadioGroup*>(Control(group))->GetSelected();
    return button != nullptr && button->IsChecked() ? button->GetCaption().Text() : "";
  }
  // Setting the caption stands for typing; the Enter key event is what makes the editor read the
  // field.
  void Enter(const char* name, const char* text) {
    Control(name)->SetCaption(text);
    editor->OnEvent(XEvent::Ints(XEV_KEY_DOWN, Control(name), editorkeys::kEnter, 0));
  }
  // Takes positions relative to the preview and adds the view's own corner, so the numbers in the
  // tests hold wherever the dialog stands on the screen.
  bool Mouse(uint32_t type, float x, float y) {
    VehicleEditorView* view = editor->GetView();
    return view->OnInput(XEvent::Floats(type, view, view->GetRect().x + x, view->GetRect().y + y));
  }
  // Sends the press, five equal moves and the release. From x 256 to 306 the moves arrive at 266,
  // 276, 286, 296 and 306, so the last move already reaches the end point and the release adds no
  // distance.
  void Drag(uint32_t down, uint32_t up, float x0, float y0, float x1, float y1) {
    Mouse(down, x0, y0);
    for (int i = 1; i <= 5; ++i) Mouse(XIN_MOUSE_MOVE, x0 + (x1 - x0) * float(i) / 5.0f, y0 + (y1 - y0) * float(i) / 5.0f);
    Mouse(up, x1, y1);
  }
  // Copies the positions in array order. Two snapshots can be compared index by index only while
  // no wheel is added or removed between them.
  static std::vector<VisVector_cl> WheelPositions(const PrototypeVehicle& v) {
    std::vector<VisVector_cl> positions;
    for (int i = 0; i < v.mWheels.GetCount(); ++i) positions.push_back(v.mWheels[i]->mPosition);
    return positions;
  }

  VehicleEditor* editor = nullptr;
  // Borrowed from the prototype manager and never deleted here. It is the same object the editor
  // changes, not a copy.
  PrototypeVehicle* car = nullptr;
};

TEST_F(VehicleEditorTest, OpeningListsThePartsAndEachModeShowsItsControls) {
  Open(car);
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(Caption("ViewLabel"), "Preview: Car");
  EXPECT_EQ(List("WheelList")->GetCount(), car->mWheels.GetCount());
  EXPECT_EQ(List("DoorList")->GetCount(), car->mDoors.GetCount());
  EXPECT_EQ(List("SuperList")->GetCount(), 0);
  // Copying all is offered for wheels, which the car has, but not for superstructures, of which it
  // has none. Pasting stays inactive because nothing has been copied yet.
  EXPECT_TRUE(Active("CopyWheelAll"));
  EXPECT_FALSE(Active("CopySuperAll"));
  EXPECT_FALSE(Active("PasteWheel"));
  EXPECT_GE(List("WheelPrototypeList")->FindItem("Car wheel"), 0);
  EXPECT_GE(List("SuperPrototypeList")->FindItem("Roof rack"), 0);
  struct Case {
    const char* button;
    int mode;
    const char* shown;
    const char* hidden;
  } const cases[] = {{"EditDoors", 0, "DoorActionType", "AddWheelSet"},
                     {"EditWheels", 1, "AddWheelSet", "SuperList"},
                     {"EditSuperstructures", 2, "SuperList", "AngleEdit"}};
  // Each mode is checked with one control of its own and one that belongs to a different mode, so
  // a mode that simply showed everything would fail.
  for (const Case& c : cases) {
    Click(c.button);
    EXPECT_EQ(editor->GetMode(), c.mode);
    EXPECT_EQ(dynamic_cast<XToggleButton*>(Control(c.button))->GetDown(), 1);
    EXPECT_TRUE(Control(c.shown)->IsVisible()) << c.shown;
    EXPECT_FALSE(Control(c.hidden)->IsVisible()) << c.hidden;
  }
  Click("Ok");
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(Caption("ViewLabel"), "Preview");
}

TEST_F(VehicleEditorTest, AWheelSetTurnsTheFirstAndThirdAndSteersTheFirstTwo) {
  Open(car);
  Click("EditWheels");
  SelectPart("WheelList", car->mWheels[1]);
  // A wheel is selected beforehand to show that adding a set leaves the selection alone.
  PrototypeChild* selected = editor->GetSelected(VehicleEditor::kWheels);
  // New wheels go to the end of the array, so this count is also the index of the first wheel of
  // the set.
  const int before = car->mWheels.GetCount();
  Pick("WheelPrototypeList", "Car wheel");
  Click("AddWheelSet");
  ASSERT_EQ(car->mWheels.GetCount(), before + 4);
  EXPECT_EQ(List("WheelList")->GetCount(), before + 4);
  EXPECT_EQ(editor->GetSelected(VehicleEditor::kWheels), selected);
  struct Case {
    bool turned, steering;
  } const cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (int i = 0; i < 4; ++i) {
    auto* wheel = dynamic_cast<PrototypeVehicleWheel*>(car->mWheels[before + i]);
    ASSERT_NE(wheel, nullptr);
    // A turned wheel has -1, -1, 1 on the diagonal, a half turn about z; the others have 1, 1, 1.
    // Wheel 2 of the set, for example, is turned but does not steer.
    const float sign = cases[i].turned ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(wheel->mRotation(0, 0), sign) << i;
    EXPECT_FLOAT_EQ(wheel->mRotation(1, 1), sign) << i;
    EXPECT_FLOAT_EQ(wheel->mRotation(2, 2), 1.0f) << i;
    EXPECT_EQ(wheel->mSteering, cases[i].steering) << i;
  }
  Click("Cancel");
}

TEST_F(VehicleEditorTest, TheClipboardKeepsItsKindsApartAndOutlivesTheDialog) {
  Open(car);
  EXPECT_FALSE(Active("PasteWheel"));
  Click("EditWheels");
  SelectPart("WheelList", car->mWheels[0]);
  Click("CopyWheel");
  EXPECT_TRUE(Active("PasteWheel"));
  EXPECT_EQ(editor->GetClipboard(VehicleEditor::kWheels).size(), 1u);
  Click("EditDoors");
  SelectPart("DoorList", car->mDoors[0]);
  Click("CopyDoor");
  Click("CopyWheelAll");  // replaces the wheel only
  EXPECT_EQ(editor->GetClipboard(VehicleEditor::kWheels).size(), size_t(car->mWheels.GetCount()));
  EXPECT_EQ(editor->GetClipboard(VehicleEditor::kDoors).size(), 1u);
  EXPECT_FALSE(Active("PasteSuper"));
  // The editor is still in door mode here. Selections are kept per kind, so the wheel chosen
  // earlier is the one copied.
  Click("CopyWheel");  // the selected wheel replaces every wheel
  EXPECT_EQ(editor->GetClipboard(VehicleEditor::kWheels).size(), 1u);
  Click("Ok");
  PrototypeVehicle* bus = Vehicle(kBusFile);
  ASSERT_NE(bus, nullptr);
  // Taken before the bus is opened, as the reference for the check after Cancel.
  const std::u16string before = SerialisedPrototype(*bus);
  auto* source = dynamic_cast<EPrototypeDoor*>(car->mDoors[0]);
  Open(bus);
  const int doors = bus->mDoors.GetCount();
  // No mode is chosen for the bus and nothing is copied again: the door comes from the clipboard
  // filled while the car was open. Each click appends one more door.
  Click("PasteDoor");
  Click("PasteDoor");
  ASSERT_EQ(bus->mDoors.GetCount(), doors + 2);
  // With the old count as n, the two pastes land at n and n + 1, so this is the second one, which
  // must also be the selected one.
  auto* pasted = dynamic_cast<EPrototypeDoor*>(bus->mDoors[doors + 1]);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(editor->GetSelected(VehicleEditor::kDoors), pasted);
  EXPECT_EQ(pasted->mName, source->mName);
  EXPECT_EQ(pasted->mActionType, source->mActionType);
  EXPECT_FLOAT_EQ(pasted->mOpenAngle, source->mOpenAngle);
  EXPECT_EQ(std::string(pasted->mOpenSound.Text()), std::string(source->mOpenSound.Text()));
  EXPECT_TRUE(pasted->mPosition == source->mPosition);
  // The pasted door copies the fields but gets an id of its own.
  EXPECT_NE(pasted->mId, source->mId);
  Click("Cancel");
  EXPECT_EQ(SerialisedPrototype(*bus), before);
}

TEST_F(VehicleEditorTest, DoorFieldsFollowTheButtonsAndEnter) {
  Open(car);
  Click("EditDoors");
  Pick("DoorPrototypeList", "Car door");
  Click("AddDoor");
  auto* door = dynamic_cast<EPrototypeDoor*>(editor->GetSelected(VehicleEditor::kDoors));
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(RadioChecked("DoorAxis"), "Z");
  EXPECT_EQ(Caption("AngleEdit"), "90.0");
  EXPECT_EQ(RadioChecked("DoorType"), "Revolving");
  EXPECT_EQ(RadioChecked("DoorActionType"), "None");
  struct Case {
    const char* caption;
    int action;
  } const actions[] = {{"Equipment", 1}, {"Person", 2}, {"Special", 3}, {"None", 0}};
  // "None" comes last so that the 0 has to be written over the 3 from "Special" and is not just
  // the starting value.
  for (const Case& c : actions) {
    Radio("DoorActionType", c.caption);
    EXPECT_EQ(door->mActionType, c.action) << c.caption;
  }
  Radio("DoorAxis", "X");
  EXPECT_TRUE(door->mAxis == VisVector_cl(1.0f, 0.0f, 0.0f));
  Radio("DoorAxis", "Z");
  EXPECT_TRUE(door->mAxis == VisVector_cl(0.0f, 0.0f, 1.0f));
  Radio("DoorType", "Sliding");
  EXPECT_EQ(door->mDoorType, 1);
  Enter("AngleEdit", "12.5");
  EXPECT_FLOAT_EQ(door->mOpenAngle, 12.5f);
  EXPECT_EQ(Caption("AngleEdit"), "12.5");
  // Text that is no number is read as 0, and the box is rewritten with the stored value in one
  // decimal.
  Enter("AngleEdit", "wide");
  EXPECT_FLOAT_EQ(door->mOpenAngle, 0.0f);
  EXPECT_EQ(Caption("AngleEdit"), "0.0");
  Enter("DoorGroup", "3");
  EXPECT_EQ(door->mGroupId, 3);
  Control("DoorChildName")->SetCaption("boot");
  // The name is taken over on a selection event, unlike the angle and the group, which are sent
  // with Enter.
  Change("DoorChildName", 0);
  EXPECT_EQ(door->mName, BLWString(u"boot"));
  // A stored axis that is no unit axis shows Z.
  door->mAxis = VisVector_cl(0.5f, 0.5f, 0.0f);
  // The axis was written past the editor, so the door is selected again to make the controls read
  // it afresh.
  SelectPart("DoorList", door);
  EXPECT_EQ(RadioChecked("DoorAxis"), "Z");
  Click("Cancel");
}

TEST_F(VehicleEditorTest, RemovingAPartClearsItsSelectionAndTheModeMovesTheHighlight) {
  Open(car);
  Click("EditWheels");
  PrototypeChild* wheel = car->mWheels[0];
  SelectPart("WheelList", wheel);
  EXPECT_EQ(editor->GetView()->GetSelectedPart(), wheel);
  EXPECT_TRUE(Active("WheelChildName"));
  Click("EditDoors");
  // No door has been selected, so door mode leaves the preview without a highlight. The wheel is
  // remembered, and returning to its mode highlights it again.
  EXPECT_EQ(editor->GetView()->GetSelectedPart(), nullptr);
  Click("EditWheels");
  EXPECT_EQ(editor->GetView()->GetSelectedPart(), wheel);
  const int count = car->mWheels.GetCount();
  Click("RemoveWheel");
  EXPECT_EQ(car->mWheels.GetCount(), count - 1);
  EXPECT_EQ(List("WheelList")->GetCount(), count - 1);
  EXPECT_EQ(editor->GetSelected(VehicleEditor::kWheels), nullptr);
  EXPECT_EQ(editor->GetView()->GetSelectedPart(), nullptr);
  EXPECT_FALSE(Active("WheelChildName"));
  Click("Cancel");
  EXPECT_EQ(car->mWheels.GetCount(), count);
}

TEST_F(VehicleEditorTest, DragsPerModifierMoveThePartOrTheWheelGroup) {
  Open(car);
  editor->FrameUpdate();
  Click("EditWheels");
  PrototypeChild* wheel = car->mWheels[0];
  SelectPart("WheelList", wheel);
  // The baseline for counting the undo entries added by the drags below.
  const int groups = gEditor->GetUndoHistory().GetUndoCount();
  // A plain drag moves the selected wheel only, never its height.
  std::vector<VisVector_cl> before = WheelPositions(*car);
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 306.0f, 192.0f);
  std::vector<VisVector_cl> after = WheelPositions(*car);
  // The sum of both axes is tested because the direction a sideways drag takes in vehicle space
  // depends on how the preview is turned.
  EXPECT_GT(std::fabs(after[0].x - before[0].x) + std::fabs(after[0].y - before[0].y), 0.5f);
  EXPECT_FLOAT_EQ(after[0].z, before[0].z);
  for (size_t i = 1; i < after.size(); ++i) EXPECT_TRUE(after[i] == before[i]) << i;
  // Ctrl: every wheel by the same motion.
  before = after;
  // The modifier goes down before the mouse button, so the drag starts as a group move.
  Key(editorkeys::kLeftControl, true);
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 306.0f, 192.0f);
  Key(editorkeys::kLeftControl, false);
  after = WheelPositions(*car);
  // The first wheel's motion is the measure for the others; the small tolerance allows for float
  // rounding at different positions.
  const VisVector_cl motion = after[0] - before[0];
  EXPECT_GT(motion.GetLength(), 0.5f);
  for (size_t i = 0; i < after.size(); ++i) EXPECT_LT((after[i] - before[i] - motion).GetLength(), 1e-3f) << i;
  EXPECT_FALSE(editor->GetView()->IsMovingWheels());
  // Alt and Ctrl lift every wheel; Alt in a drag begun with Ctrl moves nothing else.
  before = after;
  Key(editorkeys::kLeftControl, true);
  Mouse(XIN_LEFT_DOWN, 256.0f, 192.0f);
  Key(editorkeys::kLeftAlt, true);
  for (int i = 1; i <= 5; ++i) Mouse(XIN_MOUSE_MOVE, 256.0f, 192.0f - 15.0f * float(i));
  // Ctrl is let go halfway, at y 117, while the button stays down. The lift must go on with Alt
  // alone and still take every wheel along.
  Key(editorkeys::kLeftControl, false);
  for (int i = 1; i <= 5; ++i) Mouse(XIN_MOUSE_MOVE, 256.0f, 117.0f - 15.0f * float(i));
  Key(editorkeys::kLeftAlt, false);
  Mouse(XIN_LEFT_UP, 256.0f, 40.0f);
  after = WheelPositions(*car);
  const float rise = after[0].z - before[0].z;
  EXPECT_GT(std::fabs(rise), 0.5f);
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_FLOAT_EQ(after[i].x, before[i].x) << i;
    EXPECT_NEAR(after[i].z - before[i].z, rise, 1e-3f) << i;
  }
  const std::vector<BLString> names = gEditor->GetUndoHistory().GetNames();
  // Three drags leave exactly three entries, however many moves each had, and the change of keys
  // within the last drag does not split it. The names run from oldest to newest, so the first drag
  // is at the old count.
  ASSERT_EQ(int(names.size()), groups + 3);
  EXPECT_EQ(std::string(names[size_t(groups)].Text()), "Move vehicle-part");
  Click("Cancel");
}

TEST_F(VehicleEditorTest, ASpreadMovesAWheelSetSymmetrically) {
  // The car with only the four wheels of a set, all at its origin.
  PrototypeVehicle& vehicle = *car;
  Open(car);
  Click("EditWheels");
  // Each removal shifts the next wheel to index 0, so the first one is selected again every time
  // until none is left.
  while (car->mWheels.GetCount() > 0) {
    SelectPart("WheelList", car->mWheels[0]);
    Click("RemoveWheel");
  }
  editor->FrameUpdate();
  Pick("WheelPrototypeList", "Car wheel");
  Click("AddWheelSet");
  ASSERT_EQ(vehicle.mWheels.GetCount(), 4);
  Key(editorkeys::kLeftShift, true);
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 316.0f, 150.0f);
  Key(editorkeys::kLeftShift, false);
  const std::vector<VisVector_cl> p = WheelPositions(vehicle);
  // Steering (0, 1) against the others along x; turned (0, 2) against the others along y.
  EXPECT_GT(std::fabs(p[0].x) + std::fabs(p[0].y), 0.5f);
  // If wheel 0 ends at (a, b), these six checks together put wheel 1 at (a, -b), wheel 2 at (-a,
  // b) and wheel 3 at (-a, -b).
  EXPECT_NEAR(p[0].x, -p[2].x, 1e-3f);
  EXPECT_NEAR(p[1].x, -p[3].x, 1e-3f);
  EXPECT_NEAR(p[0].x, p[1].x, 1e-3f);
  EXPECT_NEAR(p[0].y, -p[1].y, 1e-3f);
  EXPECT_NEAR(p[2].y, -p[3].y, 1e-3f);
  EXPECT_NEAR(p[0].y, p[2].y, 1e-3f);
  Click("Cancel");
}

TEST_F(VehicleEditorTest, CancelAfterEveryKindOfEditPutsTheVehicleBackByteForByte) {
  // Taken before Open(), so a change made by merely opening the vehicle would show as well.
  const std::u16string before = SerialisedPrototype(*car);
  Open(car);
  editor->FrameUpdate();
  Click("EditWheels");
  Pick("WheelPrototypeList", "Car wheel");
  Click("AddWheelSet");
  // Index 0 is one of the car's own wheels, since the set was appended behind them. It is moved
  // and then removed, so Cancel has to restore an original part and not only drop the new ones.
  SelectPart("WheelList", car->mWheels[0]);
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 192.0f, 300.0f, 150.0f);
  Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 356.0f, 192.0f, 256.0f, 92.0f);
  Click("RemoveWheel");
  Click("EditDoors");
  SelectPart("DoorList", car->mDoors[0]);
  Radio("DoorActionType", "Special");
  Enter("AngleEdit", "33");
  Click("CopyDoor");
  Click("PasteDoor");
  Click("EditSuperstructures");
  Pick("SuperPrototypeList", "Roof rack");
  Click("AddSuper");
  Click("Cancel");
  EXPECT_EQ(SerialisedPrototype(*car), before);
  // Cancel also releases the prototype and empties the lists, so the closed editor holds no part
  // of the vehicle.
  EXPECT_EQ(editor->GetPrototype(), nullptr);
  EXPECT_EQ(List("WheelList")->GetCount(), 0);
}

TEST_F(VehicleEditorTest, TheObjectEditorOpensItAndTheChildrenButtonHandsTheVehicleOn) {
  ProtoObjEditor* objects = gEditor->GetPrototypesDialog()->GetObjectEditor();
  ASSERT_NE(objects, nullptr);
  objects->SetPrototype(car);
  objects->OnEvent(XEvent::Ints(XEV_CLICK, objects->GetControl("ChildEditor"), 0, 0));
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->GetPrototype(), car);
  // The vehicle editor closes and lets go of the vehicle, while the child editor takes over the
  // same prototype.
  Click("EditChilds");
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(editor->GetPrototype(), nullptr);
  auto* children = dynamic_cast<ChildEditor*>(gEditor->FindTool("childeditor.xml"));
  ASSERT_NE(children, nullptr);
  EXPECT_TRUE(children->IsShown());
  EXPECT_EQ(children->GetPrototype(), car);
  // The child editor now holds the car, so it is the one that has to be closed.
  children->OnEvent(XEvent::Ints(XEV_CLICK, children->GetControl("Cancel"), 0, 0));
}

}  // namespace
