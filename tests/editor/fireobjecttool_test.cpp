// The fire object tool and the fire-objects list: creation, deletion and cloning undone and redone
// (the same fire back with its id; a dropped deletion deletes its fire), clones with the source's
// radii and effects, the edit modes starting and stopping the effect lists, new effect entries,
// the material list's "none", the labels, the resize drag within the outer radius, the Shift pick
// by the lowest id, renames, and a map of fires that saves, loads into the list and saves the
// same bytes.
#include <algorithm>
#include <string>
#include <vector>

#include "app/picking.h"
#include "app/pickingservices.h"
#include "editor/editorkeys.h"
#include "editor/tools/fireobjectdialog.h"
#include "editor/tools/fireobjectlistdialog.h"
#include "editor/tools/fireobjectpresencecommand.h"
#include "editor/undodialog.h"
#include "engine/math/vismath.h"
#include "tests/editor/editorfixture.h"
#include "tools/xdroplist.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/efireobject.h"

namespace {

// Fixture for the fire object tool and the list beside it. Tests press the list's buttons to
// create, clone and delete; the list makes the affected fire current and the tool follows it, so
// the checks compare the scene, the list, the tool and the undo history with each other.
class FireObjectToolTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    fires = gEditor->GetFireObjectList();
    tool = gEditor->GetFireObjectDialog();
    ASSERT_NE(fires, nullptr);
    ASSERT_NE(tool, nullptr);
    // This mode is what shows the list, so it has to be set before the checks and before any
    // button is pressed.
    gEditor->SetMode(Editor::kModeBurningObjects);
    ASSERT_TRUE(fires->IsShown());
    list = fires->GetList();
    ASSERT_NE(list, nullptr);
  }
  XControl* ListControl(const char* name) { return fires->GetDialog()->GetControl(name); }
  XControl* ToolControl(const char* name) { return tool->GetDialog()->GetControl(name); }
  std::string Caption(const char* name) { return ToolControl(name)->GetCaption().Text(); }
  // Returns whatever fire is current after the click, and so relies on New making its fire
  // current.
  EFireObject* NewFire() {
    Send(ListControl("New"));
    return fires->GetCurrent();
  }
  UndoDialog* Undo() { return gEditor->GetUndoDialog(); }
  // The names run from oldest to newest: front is the first command recorded and back is the one
  // that the next undo takes.
  std::vector<std::string> UndoNames() { return Names(gEditor->GetUndoHistory().GetNames()); }
  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (int i = 0; i < list->GetCount(); ++i) names.emplace_back(list->GetItemTextByIndex(i));
    return names;
  }
  // Selects the button with the given caption and then reports the change to the tool. A caption
  // that matches no button leaves the selection alone, and the event is sent all the same.
  void ChooseMode(const char* caption) {
    auto* modes = dynamic_cast<XRadioGroup*>(ToolControl("EditMode"));
    ASSERT_NE(modes, nullptr);
    for (XRadioButton* button : modes->GetButtons())
      if (button != nullptr && button->GetText() == caption) modes->Select(button);
    Send(modes);
  }
  // Goes through the name box, which renames the current fire, so the fire is selected first.
  void Rename(EFireObject* fire, const char* name) {
    fires->SelectFireObject(fire);
    ListControl("ObjectName")->SetCaption(name);
    Send(ListControl("ObjectName"), XEV_SELECT);
  }

  FireObjectListDialog* fires = nullptr;
  FireObjectDialog* tool = nullptr;
  XListBox* list = nullptr;
};

TEST_F(FireObjectToolTest, CreateAndDeleteAreUndoneAndRedoneWithTheSameFire) {
  EFireObject* fire = NewFire();
  ASSERT_NE(fire, nullptr);
  // Kept apart from the object, because the lookups below ask the scene by id while the fire is
  // out of it.
  const int id = fire->mID;
  EXPECT_EQ(gScene->GetFireObject(id), fire);
  EXPECT_EQ(list->GetCount(), 1);
  // Looks at the front because creation may be followed by records from the fire's own setters,
  // which would then stand at the back.
  EXPECT_EQ(UndoNames().front(), "Create fire object");
  EFireObject* other = NewFire();
  ASSERT_NE(other, nullptr);
  // Undo of the second creation (and the fire's own setter records after it).
  while (gScene->GetFireObject(other->mID) == other && gEditor->GetUndoHistory().GetUndoCount() > 0)
    Undo()->UndoNewest();
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(fires->GetCurrent(), fire) << "the entry in its place becomes current";
  Undo()->RedoLast();
  // The same pointer and not just an equal fire: the undone command kept the object, which is also
  // why its id could be read in the loop above.
  EXPECT_EQ(gScene->GetFireObject(other->mID), other);
  EXPECT_EQ(list->GetCount(), 2);
  // The item data of each entry is the fire's address, so the test can identify an entry without
  // relying on its name.
  EXPECT_EQ(reinterpret_cast<EFireObject*>(list->GetItemDataByIndex(1)), other) << "listed again at the end";
  EXPECT_EQ(fires->GetCurrent(), other);
  // Delete: out of list and scene, owned by its command; undo brings it back with its id.
  fires->SelectFireObject(fire);
  // The button deletes the current fire, hence the selection just before it.
  Send(ListControl("Delete"));
  EXPECT_EQ(gScene->GetFireObject(id), nullptr);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_NE(fires->GetCurrent(), fire);
  ASSERT_EQ(UndoNames().back(), "Delete fire object");
  Undo()->UndoNewest();
  EXPECT_EQ(gScene->GetFireObject(id), fire);
  EXPECT_EQ(fire->mID, id);
  EXPECT_EQ(fires->GetCurrent(), fire);
  EXPECT_EQ(list->GetCount(), 2);
}

TEST_F(FireObjectToolTest, ADroppedDeletionDeletesItsFireAndRemovingAnUnlistedFireDoesNothing) {
  EFireObject* fire = NewFire();
  ASSERT_NE(fire, nullptr);
  // The fire is freed further down, so the id has to be copied while the object still exists.
  const int id = fire->mID;
  Send(ListControl("Delete"));
  // Undo commands are indexed from the oldest, so the newest one is at count - 1.
  auto* command = dynamic_cast<FireObjectPresenceCommand*>(gEditor->GetUndoHistory().GetUndoCommand(gEditor->GetUndoHistory().GetUndoCount() - 1));
  ASSERT_NE(command, nullptr);
  // Ownership follows presence: while the fire is out of the scene the command holds it, and
  // whoever drops the command deletes the fire with it.
  EXPECT_TRUE(command->OwnsFire());
  EXPECT_EQ(command->GetSize(), 452);
  // The history lets go: the owning command deletes the fire (LeakSanitizer sees any leak).
  Undo()->ClearHistory();
  EXPECT_EQ(gScene->GetFireObject(id), nullptr);
  // A fire the list does not hold stays in the scene.
  EFireObject* loose = gScene->CreateFireObject(false);
  ASSERT_NE(loose, nullptr);
  fires->RemoveFireObject(loose);
  EXPECT_EQ(gScene->GetFireObject(loose->mID), loose);
}

TEST_F(FireObjectToolTest, AClonesRadiiMaterialAndEffectsAreTheSources) {
  // The inner radius of 150 lies above the outer radius of 80 that DefaultSize gives, so a clone
  // that limited the inner radius before taking over the outer one would fail here. The last pair
  // tests equal radii.
  struct Case {
    float inner, outer;
  } cases[] = {{150.0f, 400.0f}, {10.0f, 20.0f}, {80.0f, 80.0f}};
  for (const Case& c : cases) {
    EFireObject* source = NewFire();
    ASSERT_NE(source, nullptr);
    source->TakeEditState(VisVector_cl(10.0f, 20.0f, 30.0f), c.inner, c.outer, BLString(""));
    // Two small effects and one large one, each with different values, so that a swapped list, a
    // wrong order or a lost entry would show in the clone.
    source->AddSmallEmitter(BLString("fire_small"), VisVector_cl(1, 2, 3), VisVector_cl(0.5f, 0, 0));
    source->AddSmallEmitter(BLString("smoke01"), VisVector_cl(4, 5, 6), VisVector_cl(0, 0.25f, 0));
    source->AddLargeEmitter(BLString("fire_large"), VisVector_cl(7, 8, 9), VisVector_cl(0, 0, 1));
    Rename(source, "Blaze");
    Send(ListControl("Clone"));
    EFireObject* clone = fires->GetCurrent();
    ASSERT_NE(clone, source);
    // A clone's name is the source's with an underscore added. It is not made unique: the second
    // and third passes produce the same two names again.
    EXPECT_EQ(std::string(clone->GetName().Text()), "Blaze_");
    EXPECT_FLOAT_EQ(clone->mInnerRadius, c.inner) << c.inner;
    EXPECT_FLOAT_EQ(clone->mOuterRadius, c.outer) << c.outer;
    EXPECT_EQ(clone->GetFirePosition(), source->GetFirePosition());
    ASSERT_EQ(clone->GetSmallEmitters().size(), 2u);
    ASSERT_EQ(clone->GetLargeEmitters().size(), 1u);
    EXPECT_EQ(std::string(clone->GetSmallEmitters()[1].mEffect.Text()), "smoke01");
    EXPECT_EQ(clone->GetSmallEmitters()[1].mOffset, VisVector_cl(4, 5, 6));
    EXPECT_EQ(clone->GetLargeEmitters()[0].mAngles, VisVector_cl(0, 0, 1));
    const std::vector<std::string> names = UndoNames();
    // Searched for and not expected at the back, since other records may follow the clone's own.
    EXPECT_NE(std::find(names.begin(), names.end(), "Clone fire object"), names.end());
  }
  // Sorted by name, ignoring case; a rename to a taken name is accepted.
  EFireObject* last = fires->GetCurrent();
  Rename(last, "blaze");
  EXPECT_EQ(std::string(last->GetName().Text()), "blaze");
  const std::vector<std::string> names = ListedNames();
  // Three passes with a source and a clone each make 6 entries; the rename must not add or drop
  // one.
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(fires->GetCurrent(), last);
  // The rename can move the entry in the sorted list, so the selection has to follow the fire to
  // its new row instead of staying at the old index.
  EXPECT_EQ(std::string(list->GetItemTextByIndex(list->GetSelectedIndex())), "blaze");
}

TEST_F(FireObjectToolTest, TheEditModesStartAndStopTheirEffectLists) {
  EFireObject* fire = NewFire();
  ASSERT_NE(fire, nullptr);
  ASSERT_TRUE(tool->IsShown());
  ASSERT_EQ(tool->GetFireObject(), fire);
  // Added to the fire directly, without telling the tool, so choosing a mode must read the entries
  // from the fire anew.
  fire->AddSmallEmitter(BLString("fire_small"), VisVector_cl(0, 0, 0), VisVector_cl(0, 0, 0));
  fire->AddLargeEmitter(BLString("fire_large"), VisVector_cl(0, 0, 0), VisVector_cl(0, 0, 0));
  // Each row names a mode and what must follow: the state of both effect lists, the number of
  // entries and the first one's text. At most one list runs at a time, so switching from small to
  // large also has to stop the small one.
  const struct {
    const char* mode;
    int small, large, entries;
    const char* firstEntry;
  } steps[] = {
      {"Small Effect", EFireObject::kRunning, EFireObject::kStopped, 1, "Small Effect 1"},
      {"Large Effect", EFireObject::kStopped, EFireObject::kRunning, 1, "Large Effect 1"},
      {"FireObject", EFireObject::kStopped, EFireObject::kStopped, 0, nullptr},
  };
  auto* entries = dynamic_cast<XListBox*>(ToolControl("FireEffects"));
  auto* effects = dynamic_cast<XDropList*>(ToolControl("Effects"));
  ASSERT_NE(entries, nullptr);
  ASSERT_NE(effects, nullptr);
  for (const auto& s : steps) {
    ChooseMode(s.mode);
    EXPECT_EQ(fire->GetSmallState(), s.small) << s.mode;
    EXPECT_EQ(fire->GetLargeState(), s.large) << s.mode;
    ASSERT_EQ(entries->GetCount(), s.entries) << s.mode;
    if (s.firstEntry != nullptr) {
      EXPECT_STREQ(entries->GetItemTextByIndex(entries->GetSelectedIndex()), s.firstEntry);
      EXPECT_TRUE(effects->IsActive());
      // The first letter of the mode tells the rows apart: S expects the small effect, and the
      // other row with entries expects the large one.
      EXPECT_STREQ(effects->GetItemText(effects->GetSelected()), s.mode[0] == 'S' ? "fire_small" : "fire_large");
    } else {
      EXPECT_FALSE(effects->IsActive());
      // Mode 0 has no entries, so the drop list must also lose the choice it showed for the last
      // one.
      EXPECT_EQ(effects->GetSelected(), -1);
    }
  }
  // Another fire made current returns the tool to mode 0 and stops the old one's effects.
  ChooseMode("Small Effect");
  EFireObject* other = NewFire();
  EXPECT_EQ(tool->GetEditMode(), FireObjectDialog::kFireObject);
  EXPECT_EQ(fire->GetSmallState(), EFireObject::kStopped);
  EXPECT_EQ(tool->GetFireObject(), other);
  // Leaving the mode hides the tool and gives it no fire; the current fire stays current.
  gEditor->SetMode(Editor::kModeScene);
  EXPECT_FALSE(tool->IsShown());
  EXPECT_EQ(tool->GetFireObject(), nullptr);
  EXPECT_EQ(fires->GetCurrent(), other);
}

TEST_F(FireObjectToolTest, ANewEntryTakesTheFirstEffectAtTheCentreAndRemoveTakesItOut) {
  // An effect file with a further dot loses the four characters from its first dot.
  WriteFile(ModFile("Emitters/Aa.big.xml"), "<emitter/>");
  EFireObject* fire = NewFire();
  ASSERT_NE(fire, nullptr);
  auto* effects = dynamic_cast<XDropList*>(ToolControl("Effects"));
  ASSERT_NE(effects, nullptr);
  ASSERT_GT(effects->GetCount(), 1);
  EXPECT_STREQ(effects->GetItemTextByIndex(0), "Aa.xml");
  // Mode 0 adds nothing.
  Send(ToolControl("AddFireEffect"));
  EXPECT_TRUE(fire->GetSmallEmitters().empty());
  ChooseMode("Large Effect");
  Send(ToolControl("AddFireEffect"));
  // A second entry is needed to tell selecting the new entry, index 1, from always selecting the
  // first.
  Send(ToolControl("AddFireEffect"));
  ASSERT_EQ(fire->GetLargeEmitters().size(), 2u);
  // A reference into the vector, good until the next add or removal; the later checks index the
  // vector afresh.
  const FireEmitter& added = fire->GetLargeEmitters()[1];
  EXPECT_EQ(std::string(added.mEffect.Text()), "Aa.xml");
  EXPECT_EQ(added.mOffset, VisVector_cl(0, 0, 0));
  EXPECT_EQ(added.mAngles, VisVector_cl(0, 0, 0));
  auto* entries = dynamic_cast<XListBox*>(ToolControl("FireEffects"));
  EXPECT_EQ(entries->GetSelectedIndex(), 1) << "the new entry is selected";
  EXPECT_EQ(fire->GetLargeState(), EFireObject::kRunning);
  // Another effect for the selected entry.
  const int smoke = effects->FindItem("smoke01");
  ASSERT_NE(smoke, -1);
  effects->Select(smoke);
  Send(effects, XEV_SELECT, smoke);
  EXPECT_EQ(std::string(fire->GetLargeEmitters()[1].mEffect.Text()), "smoke01");
  EXPECT_EQ(fire->GetLargeState(), EFireObject::kRunning);
  // Two removals in a row without a new selection: after the first one the remaining entry must be
  // selected by itself, or the second would have nothing to remove.
  Send(ToolControl("RemoveFireEffect"));
  Send(ToolControl("RemoveFireEffect"));
  EXPECT_TRUE(fire->GetLargeEmitters().empty());
  EXPECT_EQ(fire->GetLargeState(), EFireObject::kStopped) << "an empty list counts as stopped";
  // Removing from an empty list must be harmless and leave the drop list inactive.
  Send(ToolControl("RemoveFireEffect"));
  EXPECT_FALSE(effects->IsActive());
}

TEST_F(FireObjectToolTest, TheMaterialListShowsNoneForAnEmptyOrUnknownName) {
  EFireObject* fire = NewFire();
  ASSERT_NE(fire, nullptr);
  auto* materials = dynamic_cast<XDropList*>(ToolControl("Material"));
  ASSERT_NE(materials, nullptr);
  // Taken before the refill, so a command recorded by FillMaterials would raise the count.
  const int undoCount = gEditor->GetUndoHistory().GetUndoCount();
  // Written into the field directly, past the setter, so the test itself adds no undo record.
  fire->mMaterialName = BLString("");
  tool->FillMaterials();
  EXPECT_STREQ(materials->GetItemTextByIndex(0), "none");
  EXPECT_STREQ(materials->GetItemText(materials->GetSelected()), "none");
  EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), undoCount) << "an empty name is left alone";
  fire->mMaterialName = BLString("NoSuchMaterial");
  tool->FillMaterials();
  EXPECT_STREQ(materials->GetItemText(materials->GetSelected()), "none");
  // The unknown name is cleared on the fire as well, not just shown as none.
  EXPECT_TRUE(fire->GetMaterialName().IsEmpty() || fire->GetMaterialName().Length() == 0);
  // The rest needs a material besides none, which depends on what the scene holds.
  if (materials->GetCount() > 1) {
    const std::string name = materials->GetItemTextByIndex(1);
    materials->SelectByIndex(1);
    Send(materials, XEV_SELECT, materials->GetSelected());
    EXPECT_EQ(std::string(fire->GetMaterialName().Text()), name);
    materials->SelectByIndex(0);
    Send(materials, XEV_SELECT, materials->GetSelected());
    // Choosing none stores an empty name and not the displayed word.
    EXPECT_EQ(fire->GetMaterialName().Length(), 0);
  }
}

TEST_F(FireObjectToolTest, TheLabelsShowTheFireAndNothingWithoutOne) {
  EFireObject* fire = NewFire();
  ASSERT_NE(fire, nullptr);
  fire->TakeEditState(VisVector_cl(1.25f, -2.0f, 300.0f), 40.0f, 90.0f, BLString(""));
  tool->RefreshLabels();
  // 1.25 lies exactly between two values with one decimal and is exact in binary, so formatting
  // rounds it to the even digit and gives 1.2.
  EXPECT_EQ(Caption("Center"), "Center: 1.2, -2.0, 300.0");
  EXPECT_EQ(Caption("InnerRadius"), "Inner-Radius: 40.0");
  EXPECT_EQ(Caption("OuterRadius"), "Outer-Radius: 90.0");
  Send(ToolControl("DefaultSize"));
  EXPECT_FLOAT_EQ(fire->mOuterRadius, 80.0f);
  EXPECT_EQ(Caption("OuterRadius"), "Outer-Radius: 80.0");
  // The labels keep their captions and lose just the values, so a stale number from the last fire
  // must not remain.
  tool->SetFireObject(nullptr);
  EXPECT_EQ(Caption("Center"), "Center: ");
  EXPECT_EQ(Caption("InnerRadius"), "Inner-Radius: ");
  // Without a fire the buttons do nothing and are consumed.
  EXPECT_TRUE(Send(ToolControl("ToFloor")));
}

TEST_F(FireObjectToolTest, AShiftedRightDragGrowsTheInnerRadiusButNeverPastTheOuter) {
  EFireObject* fire = NewFire();
  ASSERT_NE(fire, nullptr);
  const float midX = XGUI::GetScreenWidth() / 2.0f, midY = XGUI::GetScreenHeight() / 2.0f;
  VisVector_cl start, end;
  GetPickRay(midX, midY, start, end);
  // Places the fire on the ray through the middle of the screen, one hundredth of the way along,
  // so the cursor starts right over its centre.
  fire->TakeEditState(start + (end - start) * 0.01f, 20.0f, 60.0f, BLString(""));
  ASSERT_TRUE(tool->IsShown());
  SendDesktop(XEV_RIGHT_CLICK, midX, midY);
  Key(editorkeys::kLeftShift, true);
  // A small step first, to catch the inner radius between its start of 20 and the limit of 60.
  SendDesktop(XEV_DRAG_RIGHT, midX + 5.0f, midY);
  const float grown = fire->mInnerRadius;
  EXPECT_GT(grown, 20.0f);
  EXPECT_LE(grown, 60.0f);
  // Forty further steps from 25 to 805 pixels off the middle, all without a release, so the limit
  // is tested within one continuing drag.
  for (int i = 0; i < 40; ++i) SendDesktop(XEV_DRAG_RIGHT, midX + 5.0f + 20.0f * float(i + 1), midY);
  EXPECT_FLOAT_EQ(fire->mInnerRadius, 60.0f) << "held at the outer radius";
  Key(editorkeys::kLeftShift, false);
  // Without Shift the outer radius moves; back towards the centre it shrinks.
  const float outer = fire->mOuterRadius;
  // The button is still down, so letting go of Shift switches the same drag to the outer radius.
  SendDesktop(XEV_DRAG_RIGHT, midX + 900.0f, midY);
  const float wide = fire->mOuterRadius;
  EXPECT_GT(wide, outer);
  SendDesktop(XEV_DRAG_RIGHT, midX + 400.0f, midY);
  EXPECT_LT(fire->mOuterRadius, wide);
  // Ends the drag, which closes the undo group; the check below then finds one name for all the
  // steps.
  gEditor->OnEvent(XEvent::Ints(XEV_RIGHT_UP, XGUI::GetDesktop(), 0, 0));
  // The drag's radius commands are one group.
  EXPECT_EQ(UndoNames().back(), "Resize Fire-Object");
}

TEST_F(FireObjectToolTest, LeftDragsMoveTheFireOverTheFloorOrByHeightAndAimTheEntry) {
  // The floor picks below need ground, so a map is loaded first. The mode is set again after
  // loading, before fires are created.
  ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  gEditor->SetMode(Editor::kModeBurningObjects);
  // The view looks along +x, 45 degrees down, at the origin.
  const PickingServices saved = GetPickingServices();
  PickingServices picking = saved;
  picking.pickCamera = [](VisVector_cl& position, VisMatrix3x3_cl& rotation) {
    // 2000 units back and 2000 above the ground at the origin make a view 45 degrees down meet the
    // ground right at the origin.
    position.Set(-2000.0f, 0.0f, 2000.0f + GroundHeightAt(0.0f, 0.0f));
    rotation = VisMath_cl::EulerToMatrix(0.0f, 45.0f, 0.0f);
    return true;
  };
  SetPickingServices(picking);
  // Puts the services back in its destructor, so a failed ASSERT that leaves the test early does
  // not pass this camera on to later tests.
  struct Restore {
    PickingServices services;
    ~Restore() { SetPickingServices(services); }
  } restore{saved};
  EFireObject* fire = NewFire();
  ASSERT_NE(fire, nullptr);
  const float midX = XGUI::GetScreenWidth() / 2.0f, midY = XGUI::GetScreenHeight() / 2.0f;
  VisVector_cl grabbed, moved;
  ASSERT_TRUE(PickFloorPoint(midX, midY, grabbed));
  ASSERT_TRUE(PickFloorPoint(midX + 30.0f, midY + 20.0f, moved));
  fire->TakeEditState(VisVector_cl(0.0f, 0.0f, 100.0f), 20.0f, 60.0f, BLString(""));
  // Gives the fire a turn of 30 degrees, so that the identity expected after the Alt drag is a
  // real change.
  fire->SetPosition(fire->GetFirePosition(), VisMath_cl::EulerToMatrix(30.0f, 0.0f, 0.0f));
  // Over the floor: the fire follows the grabbed floor point.
  SendDesktop(XEV_CLICK, midX, midY);
  SendDesktop(XEV_DRAG_LEFT, midX + 30.0f, midY + 20.0f);
  gEditor->OnEvent(XEvent::Ints(XEV_LEFT_UP, XGUI::GetDesktop(), 0, 0));
  // The expected move comes from the same floor picks that the drag goes through. The fire starts
  // at x and y 0, so its new x and y equal the delta, while its height of 100 changes by the
  // difference in floor height.
  const VisVector_cl delta = moved - grabbed;
  EXPECT_NEAR(fire->GetFirePosition().x, delta.x, 0.01f);
  EXPECT_NEAR(fire->GetFirePosition().y, delta.y, 0.01f);
  EXPECT_NEAR(fire->GetFirePosition().z, 100.0f + delta.z, 0.01f);
  EXPECT_EQ(UndoNames().back(), "Move Fire-Object");
  // With the left Alt key: only the height changes, and the rotation becomes the identity.
  const VisVector_cl before = fire->GetFirePosition();
  SendDesktop(XEV_CLICK, midX, midY);
  Key(editorkeys::kLeftAlt, true);
  // Screen y grows downwards, so minus 40 pixels is a drag up.
  SendDesktop(XEV_DRAG_LEFT, midX, midY - 40.0f);
  Key(editorkeys::kLeftAlt, false);
  gEditor->OnEvent(XEvent::Ints(XEV_LEFT_UP, XGUI::GetDesktop(), 0, 0));
  EXPECT_FLOAT_EQ(fire->GetFirePosition().x, before.x);
  EXPECT_FLOAT_EQ(fire->GetFirePosition().y, before.y);
  EXPECT_GT(fire->GetFirePosition().z, before.z) << "up the screen is up";
  EXPECT_EQ(fire->GetFireRotation(), VisMatrix3x3_cl());
  // An entry aimed with the right button: horizontal, towards the floor point.
  ChooseMode("Small Effect");
  Send(ToolControl("AddFireEffect"));
  ASSERT_EQ(fire->GetSmallEmitters().size(), 1u);
  SendDesktop(XEV_DRAG_RIGHT, midX + 30.0f, midY + 20.0f);
  const VisVector_cl& angles = fire->GetSmallEmitters()[0].mAngles;
  const VisVector_cl eye = fire->GetFirePosition();
  // Takes x and y from the floor point and the height from the fire, which makes the line of aim
  // level; aiming at the floor point itself would tilt it down. The new entry sits at the fire's
  // centre, so the fire's position serves as the eye.
  const VisVector_cl target(moved.x, moved.y, eye.z);
  const VisVector_cl wanted = VisMath_cl::MatrixToEuler(VisMath_cl::MatrixLookAt(eye, target));
  EXPECT_NEAR(angles.x, wanted.x, 1e-3f);
  EXPECT_NEAR(angles.y, 0.0f, 1e-3f) << "the aim stays horizontal";
}

TEST_F(FireObjectToolTest, AShiftClickPicksTheLowestIdWhoseOuterRadiusTheRayTouches) {
  const float midX = XGUI::GetScreenWidth() / 2.0f, midY = XGUI::GetScreenHeight() / 2.0f;
  VisVector_cl start, end;
  GetPickRay(midX, midY, start, end);
  EFireObject* far = NewFire();
  EFireObject* near = NewFire();
  EFireObject* missed = NewFire();
  ASSERT_NE(far, nullptr);
  ASSERT_NE(near, nullptr);
  // The test depends on ids growing with creation: the farther fire is created first and must have
  // the lower one.
  ASSERT_LT(far->mID, near->mID);
  // Both fires lie on the pick ray, at 5 and 1 percent of its length. A pick by distance would
  // return the nearer one, so the result separates the two rules.
  far->TakeEditState(start + (end - start) * 0.05f, 10.0f, 30.0f, BLString(""));
  near->TakeEditState(start + (end - start) * 0.01f, 10.0f, 30.0f, BLString(""));
  missed->TakeEditState(VisVector_cl(900000.0f, 900000.0f, 0.0f), 10.0f, 30.0f, BLString(""));
  // Makes a fire that is off the ray current, so the expected result cannot come from the
  // selection that was there before.
  fires->SelectFireObject(missed);
  Key(editorkeys::kLeftShift, true);
  EXPECT_TRUE(SendDesktop(XEV_CLICK, midX, midY));
  Key(editorkeys::kLeftShift, false);
  EXPECT_EQ(fires->GetCurrent(), far);
  EXPECT_EQ(tool->GetFireObject(), far);
  EXPECT_EQ(reinterpret_cast<EFireObject*>(list->GetItemDataByIndex(list->GetSelectedIndex())), far);
}

TEST_F(FireObjectToolTest, AMapOfFiresSavesLoadsIntoTheListAndSavesTheSameBytes) {
  ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
  gEditor->SetMode(Editor::kModeBurningObjects);
  // The default map may bring fires of its own, so the count after loading is compared with this
  // one plus 2.
  const int before = list->GetCount();
  EFireObject* a = NewFire();
  EFireObject* b = NewFire();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  Rename(a, "Shed fire");
  Rename(b, "Barn fire");
  // One effect in each kind of list, with values other than zero, so that both kinds go through
  // the file.
  a->AddSmallEmitter(BLString("fire_small"), VisVector_cl(1, 2, 3), VisVector_cl(0, 0, 0.5f));
  b->AddLargeEmitter(BLString("fire_large"), VisVector_cl(0, 0, 10), VisVector_cl(0, 0, 0));
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/fires1.z4m")));
  // Loading replaces the scene, so a and b are not used from here on; the fire is found again
  // through the list by its name.
  ASSERT_TRUE(gEditor->LoadMap(BLWString(u"mod:/Maps/fires1.z4m")));
  ASSERT_EQ(list->GetCount(), before + 2);
  // Records from before the load would refer to fires of the old scene, so the history must be
  // empty.
  EXPECT_EQ(gEditor->GetUndoHistory().GetUndoCount(), 0);
  EFireObject* shed = nullptr;
  for (int i = 0; i < list->GetCount(); ++i)
    if (std::string(list->GetItemTextByIndex(i)) == "Shed fire")
      shed = reinterpret_cast<EFireObject*>(list->GetItemDataByIndex(i));
  ASSERT_NE(shed, nullptr);
  ASSERT_EQ(shed->GetSmallEmitters().size(), 1u);
  EXPECT_EQ(shed->GetSmallEmitters()[0].mOffset, VisVector_cl(1, 2, 3));
  ASSERT_TRUE(gEditor->SaveMap(BLWString(u"mod:/Maps/fires2.z4m")));
  const std::string first = ReadFile(ModFile("Maps/fires1.z4m")), second = ReadFile(ModFile("Maps/fires2.z4m"));
  size_t same = 0;
  while (same < first.size() && same < second.size() && first[same] == second[same]) ++same;
  // The count of equal leading bytes doubles as the offset of the first difference. Reaching the
  // end of the first file proves just that it is a prefix of the second, so the sizes are compared
  // as well.
  EXPECT_EQ(same, first.size()) << "first difference at byte " << same;
  EXPECT_EQ(second.size(), first.size());
}

}  // namespace
