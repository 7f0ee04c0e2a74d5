// The fire child editor: opening, adding and removing, the clipboard, the list's deselect, the
// effects, materials and unlink, the preview's drags per mode, the ray radius report, and Ok
// (smut patches projected and written) against Cancel (the prototype byte-equal).
#include "editor/firechildeditor.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "editor/editorkeys.h"
#include "editor/firechildview.h"
#include "editor/previewentity.h"
#include "engine/render/vismeshbuffer.h"
#include "gfx/screenoverlays.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "tests/editor/smutfixtures.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/fireemitter.h"
#include "world/material.h"
#include "world/prototypefirechild.h"

namespace {

// Fixture that starts the editor, finds the fire child editor and keeps two prototypes ready: the
// box with one fire child, and a plate on which smut can be projected. The helpers send events
// straight to the editor or its view, so a control's own state must be set before its event is
// sent.
class FireChildEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // An ASSERT that fails inside the base SetUp returns from that function alone, so without this
    // check the editor would be started on a half-built fixture.
    if (HasFatalFailure()) return;
    StartEditor();
    // The cast gives null both for an unknown tool name and for a tool of another class, and the
    // ASSERT below stops the test in either case.
    editor = dynamic_cast<FireChildEditor*>(gEditor->FindTool("FireChildEditor.xml"));
    ASSERT_NE(editor, nullptr);
    prototype = BoxPrototype();
    ASSERT_NE(prototype, nullptr);
    InstallSmutModels(ModFile(""));
    plate = MakeSmutPrototype("plate", 300.0f);
  }
  void TearDown() override {
    // A test that ends early at a failed ASSERT can leave the plate open in the editor, so the
    // editor stops before the plate is freed.
    StopEditor();
    plate.reset();
    EditorTest::TearDown();
  }
  // Sets the prototype before showing the window. Tests also call it while another prototype is
  // still open, so it has to work as a switch and not just as a first opening.
  void Open(Prototype* p) {
    editor->SetPrototype(p);
    editor->Show(true);
  }
  XControl* Control(const char* name) const { return editor->GetControl(name); }
  std::string Text(const char* name) const { return Control(name)->GetCaption().Text(); }
  // Sends the click without asking whether the control is active, and returns whether the editor
  // consumed it.
  bool Click(const char* name) { return editor->OnEvent(XEvent::Ints(XEV_CLICK, Control(name), 0, 0)); }
  bool Change(const char* name, int id) { return editor->OnEvent(XEvent::Ints(XEV_SELECT, Control(name), id, 0)); }
  bool Active(const char* name) const { return Control(name)->IsActive(); }
  // The click carries two zeros and no button, so the wanted button is selected in the group
  // first; the editor then finds the mode there.
  void Mode(int mode) {
    auto* group = dynamic_cast<XRadioGroup*>(Control("EditMode"));
    group->Select(editor->GetModeButton(mode));
    Click("EditMode");
  }
  // Like Mode, this sets the box before the click, because the synthetic event does not toggle it.
  void Check(const char* name, bool on) {
    dynamic_cast<XCheckBox*>(Control(name))->SetChecked(on);
    Click(name);
  }
  XListBox* List(const char* name) const { return dynamic_cast<XListBox*>(Control(name)); }
  // The view's input at a point of the control.
  bool Mouse(uint32_t type, float x, float y) {
    FireChildView* view = editor->GetView();
    // Adds the corner of the view's rectangle, so that tests can give points relative to the
    // control wherever the window stands.
    return view->OnInput(XEvent::Floats(type, view, view->GetRect().x + x, view->GetRect().y + y));
  }
  // Presses, moves in four equal steps and releases. From x 200 to 260 the moves fall at 215, 230,
  // 245 and 260, so the release comes at the point of the last move and adds no distance. The two
  // event types choose the mouse button.
  void Drag(uint32_t down, uint32_t up, float x0, float y0, float x1, float y1) {
    Mouse(down, x0, y0);
    for (int i = 1; i <= 4; ++i) Mouse(XIN_MOUSE_MOVE, x0 + (x1 - x0) * float(i) / 4.0f, y0 + (y1 - y0) * float(i) / 4.0f);
    Mouse(up, x1, y1);
  }

  FireChildEditor* editor = nullptr;
  Prototype* prototype = nullptr;
  // Owned by the fixture, unlike the raw prototype pointer above, which is not freed here.
  std::unique_ptr<Prototype> plate;
};

TEST_F(FireChildEditorTest, OpeningSelectsTheFirstFireChildOrDisablesTheListTools) {
  Open(prototype);
  ASSERT_EQ(prototype->mFireChildren.GetCount(), 1);
  EXPECT_EQ(editor->GetSelected(), prototype->mFireChildren[0]);
  EXPECT_EQ(Text("FireChildName"), "fire0");
  EXPECT_EQ(Text("SmutRadius"), "40.0");
  EXPECT_TRUE(Active("Copy"));
  EXPECT_TRUE(Active("CopyAll"));
  EXPECT_TRUE(Active("EditMode"));
  EXPECT_FALSE(Active("InhouseFire"));
  // Nothing has been copied yet, so there is nothing to paste.
  EXPECT_FALSE(Active("Paste"));
  EXPECT_TRUE(editor->IsShown());
  // The view holds one ring per fire child of the prototype, not just one for the selection.
  EXPECT_EQ(editor->GetView()->GetRings().size(), 1u);
  ASSERT_NE(editor->GetBackup(), nullptr);

  // Lives on the stack, so the Cancel at the end of the test matters: it makes the editor drop its
  // pointer before this object goes out of scope.
  Prototype empty(0, BLWString(u"Objects"), BLWString(u"none"), BLWString(u"mod:Prototypes/none.z4p"));
  Open(&empty);
  EXPECT_EQ(editor->GetSelected(), nullptr);
  EXPECT_FALSE(Active("EditMode"));
  EXPECT_FALSE(Active("CopyAll"));
  EXPECT_FALSE(Active("Copy"));
  EXPECT_EQ(Text("SmutRadius"), "0.0");
  Click("Cancel");
  EXPECT_FALSE(editor->IsShown());
  EXPECT_EQ(editor->GetPrototype(), nullptr);
}

TEST_F(FireChildEditorTest, AnAddedFireChildHasTheDefaults) {
  Open(prototype);
  Click("AddFireChild");
  ASSERT_EQ(prototype->mFireChildren.GetCount(), 2);
  const PrototypeFireChild* fire = prototype->mFireChildren[1];
  EXPECT_EQ(editor->GetSelected(), fire);
  EXPECT_EQ(fire->mName.ToNarrow(), BLString("FireObject"));
  EXPECT_TRUE(fire->mUnlink);
  EXPECT_FLOAT_EQ(fire->mInnerRadius, 10.0f);
  EXPECT_FLOAT_EQ(fire->mOuterRadius, 100.0f);
  EXPECT_FLOAT_EQ(fire->mSootRayRadius, 100.0f);
  EXPECT_EQ(fire->mSootTexture, BLString("dummysmut.tga"));
  // An added fire child carries -1 until Ok hands out the real id.
  EXPECT_EQ(fire->mId, -1);
  EXPECT_EQ(Text("SmutRadius"), "100.0");
  EXPECT_EQ(Text("FireChildName"), "FireObject");
  EXPECT_EQ(List("FireChildList")->GetCount(), 2);
  EXPECT_EQ(editor->GetView()->GetRings().size(), 2u);

  Click("RemoveFireChild");
  EXPECT_EQ(prototype->mFireChildren.GetCount(), 1);
  // Removing does not move the selection to a neighbour. Copy depends on a selection and goes
  // inactive, while CopyAll depends on the prototype having fire children and stays active.
  EXPECT_EQ(editor->GetSelected(), nullptr);
  EXPECT_FALSE(Active("Copy"));
  EXPECT_TRUE(Active("CopyAll"));
  EXPECT_EQ(Text("FireChildName"), "");
  Click("Cancel");
}

TEST_F(FireChildEditorTest, ChoosingTheSelectedFireChildAgainDeselectsIt) {
  Open(prototype);
  XListBox* list = List("FireChildList");
  const int id = list->GetIdByIndex(0);
  // The event names the id that is already selected, which is the case that deselects. The list's
  // own selection has to be cleared with it, as checked below.
  Change("FireChildList", id);
  EXPECT_EQ(editor->GetSelected(), nullptr);
  EXPECT_FALSE(Active("Copy"));
  EXPECT_EQ(list->GetSelected(), -1);
  EXPECT_EQ(Text("FireChildName"), "");
  Change("FireChildList", id);
  EXPECT_EQ(editor->GetSelected(), prototype->mFireChildren[0]);
  EXPECT_TRUE(Active("Copy"));
  Change("FireChildList", -1);
  EXPECT_EQ(editor->GetSelected(), nullptr);
  Click("Cancel");
}

TEST_F(FireChildEditorTest, CopiesPasteIntoAnotherPrototypeWithNewIdsAndWithoutInhouse) {
  Open(prototype);
  // Set before the copy, so that the false found after pasting shows that the flag was dropped and
  // not merely unset from the start.
  prototype->mFireChildren[0]->mInHouse = true;
  Click("Copy");
  EXPECT_TRUE(Active("Paste"));
  // The clipboard must outlive both the closing of the window and the change of prototype, or the
  // pastes below would have no source.
  Click("Cancel");
  Prototype other(0, BLWString(u"Objects"), BLWString(u"other"), BLWString(u"mod:Prototypes/other.z4p"));
  Open(&other);
  // Reads the next id without taking it, so the two pastes get next and next + 1. A pasted fire
  // child has its id at once, while an added one waits for Ok.
  const int next = PrototypeFireChild::PeekNextId();
  Click("Paste");
  Click("Paste");
  ASSERT_EQ(other.mFireChildren.GetCount(), 2);
  EXPECT_EQ(other.mFireChildren[0]->mId, next);
  EXPECT_EQ(other.mFireChildren[1]->mId, next + 1);
  EXPECT_FALSE(other.mFireChildren[0]->mInHouse);
  EXPECT_EQ(other.mFireChildren[0]->mName.ToNarrow(), BLString("fire0"));
  EXPECT_EQ(editor->GetSelected(), other.mFireChildren[1]);
  // Pasting does not use up the clipboard, and CopyAll below replaces it instead of appending:
  // with two fire children it then holds 2 entries, not 3.
  EXPECT_EQ(editor->GetClipboard().size(), 1u);
  Click("CopyAll");
  EXPECT_EQ(editor->GetClipboard().size(), 2u);
  Click("Ok");
}

TEST_F(FireChildEditorTest, EffectsAreNumberedPerModeAndUnlinkKeepsTheirPlace) {
  Open(prototype);
  PrototypeFireChild* fire = prototype->mFireChildren[0];
  fire->mUnlink = false;
  Mode(FireChildView::kSmallEffect);
  EXPECT_EQ(editor->GetView()->GetMode(), 1);
  XListBox* effects = List("EffectList");
  ASSERT_EQ(effects->GetCount(), 1);
  EXPECT_STREQ(effects->GetItemTextByIndex(0), "Small Effect 1");
  EXPECT_FALSE(Active("Unlink"));
  auto* names = dynamic_cast<XDropList*>(Control("Effects"));
  // The swap further down picks the entry at index 1, so the list needs at least two effects.
  ASSERT_GT(names->GetCount(), 1);
  Click("AddEffect");
  ASSERT_EQ(fire->mSmallEmitters.size(), 2u);
  EXPECT_EQ(fire->mSmallEmitters[1].mEffect, BLString(names->GetItemTextByIndex(0)));
  EXPECT_STREQ(effects->GetItemTextByIndex(1), "Small Effect 2");
  // Compares addresses inside the vector, so the check has to come before the next add or removal,
  // which may move the elements.
  EXPECT_EQ(editor->GetView()->GetSelectedEffect(), &fire->mSmallEmitters[1]);
  // Another entry of the drop list gives the selected effect another particle effect.
  names->Select(names->GetIdByIndex(1));
  Change("Effects", names->GetIdByIndex(1));
  EXPECT_EQ(fire->mSmallEmitters[1].mEffect, BLString(names->GetItemTextByIndex(1)));
  effects->SelectByIndex(0, 0);
  Click("RemoveEffect");
  ASSERT_EQ(fire->mSmallEmitters.size(), 1u);
  // The numbers in the list are positions, not identities: after the first of two effects is
  // removed, the remaining one is listed as 1.
  EXPECT_STREQ(effects->GetItemTextByIndex(0), "Small Effect 1");
  Mode(FireChildView::kLargeEffect);
  EXPECT_STREQ(effects->GetItemTextByIndex(0), "Large Effect 1");

  // Unlink on and off: every effect stays where it is shown.
  Mode(FireChildView::kFireObject);
  fire->mPosition = VisVector_cl(10.0f, 20.0f, 30.0f);
  // While linked, an offset is relative to the fire's position, so the shown place is the sum.
  // Switching unlink on adds (10, 20, 30) to the offset, and switching it off subtracts it again.
  const VisVector_cl small = fire->mSmallEmitters[0].mOffset + fire->mPosition;
  Check("Unlink", true);
  EXPECT_TRUE(fire->mUnlink);
  EXPECT_EQ(fire->mSmallEmitters[0].mOffset, small);
  Check("Unlink", false);
  EXPECT_EQ(fire->mSmallEmitters[0].mOffset + fire->mPosition, small);
  Click("Cancel");
}

TEST_F(FireChildEditorTest, MaterialsAreChosenByNameAndUnknownOnesBecomeNone) {
  for (const char* name : {"Wood", "Metal"})
    if (gScene->GetMaterial(BLString(name)) == nullptr) {
      ASSERT_NE(gScene->AddMaterial(BLString(name)), nullptr);
    }
  PrototypeFireChild* fire = prototype->mFireChildren[0];
  // Spelt in lower case to show that the name is matched without regard to case. The list shows
  // the scene's spelling, while the prototype keeps its own until another entry is chosen.
  fire->mMaterial = BLString("wood");
  Open(prototype);
  auto* materials = dynamic_cast<XDropList*>(Control("Material"));
  ASSERT_GE(materials->GetSelected(), 0);
  EXPECT_STREQ(materials->GetItemText(materials->GetSelected()), "Wood");
  EXPECT_STREQ(materials->GetItemTextByIndex(0), "none");
  // The event carries an item id and not an index, hence the conversion. The first entry stands
  // for no material and is stored as an empty name, not as the word none.
  Change("Material", materials->GetIdByIndex(0));
  EXPECT_TRUE(fire->mMaterial.IsEmpty());
  Change("Material", materials->FindItem("Metal"));
  EXPECT_EQ(fire->mMaterial, BLString("Metal"));
  Click("Cancel");
  // Cancel put back the prototype's own fire children.
  fire = prototype->mFireChildren[0];
  EXPECT_EQ(fire->mMaterial, BLString("wood"));
  // A name that the scene's materials do not include. Opening alone clears it, before any control
  // is touched.
  fire->mMaterial = BLString("Glass");
  Open(prototype);
  EXPECT_TRUE(fire->mMaterial.IsEmpty());
  Click("Cancel");
}

TEST_F(FireChildEditorTest, TheNameBoxRenamesAtEachChange) {
  Open(prototype);
  // Setting the caption does not rename by itself; the change event on the next line does.
  Control("FireChildName")->SetCaption("hearth");
  Change("FireChildName", 0);
  EXPECT_EQ(prototype->mFireChildren[0]->mName.ToNarrow(), BLString("hearth"));
  EXPECT_STREQ(List("FireChildList")->GetItemTextByIndex(0), "hearth");
  // This is the selected id again, so it deselects. The text typed next has no fire child to go
  // to, and the box is emptied.
  Change("FireChildList", List("FireChildList")->GetIdByIndex(0));
  Control("FireChildName")->SetCaption("x");
  Change("FireChildName", 0);
  EXPECT_EQ(Text("FireChildName"), "");
  Click("Cancel");
}

TEST_F(FireChildEditorTest, AnAddedFireChildTakesItsIdAtOkSoTheFileReadsBackToTheSameBytes) {
  Open(prototype);
  // Two are added, so that the test can tell ids handed out singly from one id given to both.
  Click("AddFireChild");
  Click("AddFireChild");
  Click("Ok");
  ASSERT_EQ(prototype->mFireChildren.GetCount(), 3);
  const int first = prototype->mFireChildren[1]->mId, second = prototype->mFireChildren[2]->mId;
  EXPECT_NE(first, -1);
  EXPECT_NE(second, -1);
  EXPECT_NE(first, second);
  EXPECT_NE(first, prototype->mFireChildren[0]->mId);
  ASSERT_TRUE(prototype->SaveXML());
  const std::string file = ModFile("Prototypes/Objects/Misc/box.z4p");
  const std::string written = ReadFile(file);
  // With the last argument true the constructor reads the file that was just saved, so the ids
  // compared below come from disk.
  Prototype reloaded(prototype->mCategory, prototype->mFolder, prototype->GetFileName(), true);
  ASSERT_EQ(reloaded.mFireChildren.GetCount(), 3);
  EXPECT_EQ(reloaded.mFireChildren[1]->mId, first);
  EXPECT_EQ(reloaded.mFireChildren[2]->mId, second);
  // This overwrites the same file, which is why its first contents were read into written
  // beforehand.
  ASSERT_TRUE(reloaded.SaveXML());
  EXPECT_EQ(ReadFile(file), written);
}

TEST_F(FireChildEditorTest, CancelIsExactAfterEveryKindOfEdit) {
  // Taken before opening, so a change made by opening itself would also show up in the comparison.
  const std::u16string before = SerialisedPrototype(*prototype);
  Open(prototype);
  Click("AddFireChild");
  Click("DefaultSize");
  // The added fire child was selected; going back to the first one makes the following edits hit a
  // fire child that Cancel must restore, not just one that it throws away.
  Change("FireChildList", List("FireChildList")->GetIdByIndex(0));
  Mode(FireChildView::kSmallEffect);
  Click("AddEffect");
  Mode(FireChildView::kFireObject);
  editor->GetView()->FrameUpdate();
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 200.0f, 200.0f, 260.0f, 150.0f);
  Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 200.0f, 200.0f, 300.0f, 200.0f);
  Click("Copy");
  Click("Paste");
  Click("Cancel");
  EXPECT_EQ(SerialisedPrototype(*prototype), before);
  EXPECT_EQ(prototype->mFireChildren.GetCount(), 1);
}

TEST_F(FireChildEditorTest, DragsMoveAndSizeTheSelectedFireChild) {
  Open(prototype);
  PrototypeFireChild* fire = prototype->mFireChildren[0];
  editor->GetView()->FrameUpdate();
  const VisVector_cl start = fire->mPosition;
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 200.0f, 200.0f, 260.0f, 200.0f);
  // A plain left drag moves the fire in the horizontal plane, so its height stays exactly the
  // same.
  EXPECT_FLOAT_EQ(fire->mPosition.z, start.z);
  EXPECT_GT((fire->mPosition - start).GetLength(), 1.0f);
  const VisVector_cl moved = fire->mPosition;
  Key(editorkeys::kLeftAlt, true);
  // With Alt held the same button changes the height: 80 pixels up the screen raises z and leaves
  // x alone.
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 200.0f, 200.0f, 200.0f, 120.0f);
  Key(editorkeys::kLeftAlt, false);
  EXPECT_FLOAT_EQ(fire->mPosition.x, moved.x);
  EXPECT_GT(fire->mPosition.z, moved.z);
  // The ring follows.
  ASSERT_EQ(editor->GetView()->GetRings().size(), 1u);
  // Outer radius never below the inner one, inner never below 0 nor above the outer one.
  struct Case {
    bool shift;
    // Scaled by 0.1 into pixels, so -2000 drags from x 300 to 100. The first three cases push the
    // outer radius down against the inner, the inner up against the outer, and the inner down
    // against zero.
    float dx;
  } const cases[] = {{false, -2000.0f}, {true, 2000.0f}, {true, -2000.0f}, {false, 300.0f}};
  for (const Case& c : cases) {
    if (c.shift) Key(editorkeys::kLeftShift, true);
    Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 300.0f, 200.0f, 300.0f + c.dx * 0.1f, 200.0f);
    if (c.shift) Key(editorkeys::kLeftShift, false);
    EXPECT_GE(fire->mInnerRadius, 0.0f);
    EXPECT_LE(fire->mInnerRadius, fire->mOuterRadius);
  }
  Click("Cancel");
}

TEST_F(FireChildEditorTest, TheRayRadiusDragReportsItsFloatAndStopsAtTen) {
  Open(prototype);
  PrototypeFireChild* fire = prototype->mFireChildren[0];
  Mode(FireChildView::kSmutPatch);
  // The radius changes by half a unit per pixel: 40 pixels to the right add 20 to the starting 40.
  Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 100.0f, 100.0f, 140.0f, 100.0f);
  EXPECT_FLOAT_EQ(fire->mSootRayRadius, 60.0f);
  EXPECT_EQ(Text("SmutRadius"), "60.00");
  // 290 pixels to the left would take 145 from 60 and give -85, so the lower limit of 10 holds. A
  // drag writes two decimals into the box, while opening writes one.
  Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 300.0f, 100.0f, 10.0f, 100.0f);
  EXPECT_FLOAT_EQ(fire->mSootRayRadius, 10.0f);
  EXPECT_EQ(Text("SmutRadius"), "10.00");
  // Typed text is a radius too, never below 10.
  struct Case {
    const char* typed;
    float radius;
  } const cases[] = {{"250", 250.0f}, {"3", 10.0f}, {"abc", 10.0f}, {"192.5", 192.5f}};
  for (const Case& c : cases) {
    Control("SmutRadius")->SetCaption(c.typed);
    Change("SmutRadius", 0);
    EXPECT_FLOAT_EQ(fire->mSootRayRadius, c.radius) << c.typed;
  }
  Click("Cancel");
}

TEST_F(FireChildEditorTest, SpaceAndPreviewBuildTheSmutMeshOfTheSelectedFireChild) {
  Open(plate.get());
  PrototypeFireChild* fire = plate->mFireChildren[0];
  for (int mode : {0, 1, 3}) {
    Mode(mode);
    // 32 is the space key. The event goes to a button, yet it has to build the preview in each of
    // the modes tried.
    editor->OnEvent(XEvent::Ints(XEV_KEY_DOWN, Control("Ok"), 32, 0));
    ASSERT_NE(editor->GetView()->GetSmutPreviewBuffer(), nullptr) << mode;
    // One strip over N x N vertices, 3 <= N <= 5 on the plate: (2N - 2)(N + 1) - 1 vertices.
    const int count = editor->GetView()->GetSmutPreviewBuffer()->GetVertexCount();
    // The formula gives 4 * 4 - 1 = 15 for N = 3, 6 * 5 - 1 = 29 for N = 4 and 8 * 6 - 1 = 47 for
    // N = 5.
    EXPECT_TRUE(count == 15 || count == 29 || count == 47) << count;
    EXPECT_NE(editor->GetView()->GetSmutPreviewObject(), nullptr);
  }
  // A fire child of too small a radius shows none.
  fire->mSootRayRadius = 100.0f;
  // The preview from the loop is still there at this point, so the button has to take the old mesh
  // away and not just decline to build a new one.
  Click("Preview");
  EXPECT_EQ(editor->GetView()->GetSmutPreviewBuffer(), nullptr);
  Click("Cancel");
}

TEST_F(FireChildEditorTest, OkProjectsThePatchAndTheSmuFileHoldsItsRecords) {
  // Starts at a radius that yields no patch, so the patch found after Ok depends on the drag to
  // 300 further down.
  plate->mFireChildren[0]->mSootRayRadius = 100.0f;
  Open(plate.get());
  PrototypeFireChild* fire = plate->mFireChildren[0];
  Mode(FireChildView::kSmutPatch);
  FireChildView* view = editor->GetView();
  view->FrameUpdate();
  // Centre up, then with Shift the target down.
  const VisVector_cl centre = fire->mSootCentre, target = fire->mSootTarget;
  Key(editorkeys::kLeftAlt, true);
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 200.0f, 256.0f, 150.0f);
  // Alt stays down from the drag before, so this one still works on the height; adding Shift
  // switches it from the centre to the target.
  Key(editorkeys::kLeftShift, true);
  Drag(XIN_LEFT_DOWN, XIN_LEFT_UP, 256.0f, 200.0f, 256.0f, 260.0f);
  Key(editorkeys::kLeftShift, false);
  Key(editorkeys::kLeftAlt, false);
  EXPECT_GT(fire->mSootCentre.z, centre.z);
  EXPECT_LT(fire->mSootTarget.z, target.z);
  // The radius to 300.
  Drag(XIN_RIGHT_DOWN, XIN_RIGHT_UP, 100.0f, 100.0f, 100.0f + 2.0f * (300.0f - fire->mSootRayRadius), 100.0f);
  // From 100 the drag covers 2 * 200 = 400 pixels, which at half a unit per pixel adds exactly the
  // missing 200.
  EXPECT_FLOAT_EQ(fire->mSootRayRadius, 300.0f);
  Click("Ok");
  EXPECT_FALSE(editor->IsShown());
  const int n = fire->mSootWidth;
  EXPECT_GE(n, 3);
  EXPECT_LE(n, 5);
  EXPECT_EQ(fire->mSootHeight, n);
  EXPECT_EQ(fire->mSootData.size(), size_t(n) * size_t(n) * 40u);
  ASSERT_TRUE(plate->SaveXML());
  const std::string smu = ModFile("Prototypes/Objects/Misc/plate.smu");
  ASSERT_TRUE(std::filesystem::exists(smu));
  // The file is as long as the data in memory, 40 bytes per vertex and nothing in front: 360 bytes
  // for n = 3, 1000 for n = 5.
  EXPECT_EQ(std::filesystem::file_size(smu), size_t(n) * size_t(n) * 40u);
  EXPECT_NE(SerialisedPrototype(*plate).find(BLString::Printf("width=\"%d\"", n).ToWide().c_str()), std::u16string::npos);

  // A radius below 192 leaves no patch after Ok.
  Open(plate.get());
  fire->mSootRayRadius = 150.0f;
  Click("Ok");
  // The patch of the first Ok was still stored, so Ok has to clear the old data and its size, not
  // just skip the projection.
  EXPECT_FALSE(fire->HasSootData());
  EXPECT_EQ(fire->mSootWidth, 0);
}

}  // namespace
