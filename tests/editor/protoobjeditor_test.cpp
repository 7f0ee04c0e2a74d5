// The prototype object editor: the editing notes, the animation controls and speed steps, the
// switches with Cancel, Escape and Ok, the rename notice, the fields by category, the terrain
// classes, the particle file name and the part editors it opens.
#include "editor/protoobjeditor.h"

#include <string>

#include "app/registrations/worldregistrations.h"
#include "editor/childeditor.h"
#include "editor/prototypesdialog.h"
#include "editor/prototraitseditor.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "tools/xstatebox.h"
#include "world/prototypeanimation.h"

namespace {

// Drives the prototype object editor through the events its controls would send, and checks the
// controls, the prototype in memory and its file on disk. Open puts a prototype into the editor
// and shows it; Check, Click and ChooseAnimation then act as the user, and Reloaded reads the file
// again to tell a saved change from one held only in memory. The editor works on the prototype
// directly while it is open, so the ways of leaving it matter: Ok and Enter write, Cancel restores
// and writes, Escape and closing restore only. The static conversions for notes and terrain
// classes are tested without a window.
class ProtoObjEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    // Set before StartEditor, so that it already holds for everything the start loads.
    cvar::z4_loadbinary().SetInt(0);
    StartEditor();
    auto* prototypes = dynamic_cast<PrototypesDialog*>(gEditor->FindTool("prototypes.xml"));
    ASSERT_NE(prototypes, nullptr);
    editor = prototypes->GetObjectEditor();
    ASSERT_NE(editor, nullptr);
    prototype = BoxPrototype();
    ASSERT_NE(prototype, nullptr);
  }
  Prototype* Get(const char16_t* file) { return EPrototypeManager::GetInstance()->GetPrototype(BLWString(file)); }
  void Open(Prototype* p) {
    p->PrototypeAnimations(nullptr, false);
    editor->SetPrototype(p);
    editor->Show(true);
  }
  XControl* Control(const char* name) const { return editor->GetControl(name); }
  std::string Text(const char* name) const { return Control(name)->GetCaption().Text(); }
  bool Click(const char* name) { return editor->OnEvent(XEvent::Ints(XEV_CLICK, Control(name), 0, 0)); }
  bool Active(const char* name) const { return Control(name)->IsActive(); }
  bool Visible(const char* name) const { return Control(name)->IsVisible(); }
  void Check(const char* name, bool on) {
    // Setting the box does not inform the editor, so the click event follows. It goes straight to
    // the editor, so the box does not toggle a second time.
    dynamic_cast<XCheckBox*>(Control(name))->SetChecked(on);
    Click(name);
  }
  bool Checked(const char* name) const { return dynamic_cast<XCheckBox*>(Control(name))->IsChecked(); }
  XListBox* Animations() const { return dynamic_cast<XListBox*>(Control("Animations")); }
  void ChooseAnimation(const char* name) {
    const int id = Animations()->FindItem(name);
    // The assertion leaves only this helper; a test that named a missing animation carries on with
    // the old selection.
    ASSERT_GE(id, 0) << name;
    Animations()->Select(id, 0);
    editor->OnEvent(XEvent::Ints(XEV_SELECT, Animations(), id, 0));
  }
  XStateBox* Note(int i) const { return dynamic_cast<XStateBox*>(Control(BLString::Printf("Completed%d", i).Text())); }
  // The prototype as its file now reads.
  std::unique_ptr<Prototype> Reloaded(const Prototype& p) {
    // Builds a separate object instead of asking the manager, which would hand back the prototype
    // already in memory and hide a missing save.
    return std::make_unique<Prototype>(p.mCategory, p.mFolder, p.mFileName, true);
  }
  // An entry of the prototype's animation map, made when missing.
  PrototypeAnimation* Animation(Prototype* p, const char* name, float speed) {
    // An existing entry keeps its own speed; the speed argument counts only for a new one.
    if (PrototypeAnimation* found = p->FindAnimation(BLString(name))) return found;
    auto* entry = new PrototypeAnimation();
    entry->mName = BLString(name);
    entry->mSpeed = speed;
    // The map is keyed by the effective name, and the prototype holds the new entry from here on;
    // the fixture does not delete it.
    p->mAnimations.Insert(entry->GetEffectiveName(), entry);
    return entry;
  }

  ProtoObjEditor* editor = nullptr;
  Prototype* prototype = nullptr;
};

TEST_F(ProtoObjEditorTest, EditingNotesMapToThreeStatesAndBack) {
  // Box i uses two bits: bit i gives state 2 and bit 16 + i gives state 1, and both together give
  // 3. So 1 << 21 is state 1 of box 5, because 21 = 16 + 5.
  struct Case {
    int32_t notes;
    int box;
    int state;
  } const cases[] = {{0, 0, 0}, {1 << 16, 0, 1}, {1, 0, 2}, {(1 << 16) | 1, 0, 3}, {1 << 21, 5, 1}, {1 << 5, 5, 2}};
  for (const Case& c : cases) EXPECT_EQ(ProtoObjEditor::NoteState(c.notes, c.box), c.state) << c.notes;
  // The way back: box 0 in state 1 sets bit 16, box 5 in state 1 sets bit 21, and box 2 in state 2
  // sets bit 2.
  const int states[6] = {1, 0, 2, 0, 0, 1};
  EXPECT_EQ(ProtoObjEditor::NotesOf(states), (1 << 16) | (1 << 21) | (1 << 2));

  // Both bits show state 2; setting 1 and confirming keeps bit 16 only.
  prototype->mEditingNotes = (1 << 16) | 1;
  Open(prototype);
  // The controls are numbered from 1, so Completed1 is box 0. NoteState gives 3 for these notes,
  // but the control shows 2.
  EXPECT_EQ(Note(1)->GetState(), 2);
  Note(1)->SetState(1);
  Click("Ok");
  EXPECT_EQ(prototype->mEditingNotes, 1 << 16);
  EXPECT_FALSE(editor->IsShown());
}

TEST_F(ProtoObjEditorTest, TerrainClassesByNameAndBack) {
  // Names match whatever their letter case. Both Animal and an unknown name give 0, so 0 does not
  // tell the two apart.
  struct Case {
    const char* name;
    int value;
  } const cases[] = {{"Car", 1},      {"truck", 2},    {"Offroad", 3}, {"Track", 4}, {"Boat", 5},   {"Ship", 6},
                     {"Diver", 7},    {"Airplane", 8}, {"Civilian", 9}, {"SQUAD", 10}, {"Animal", 0}, {"Tank", 0}};
  for (const Case& c : cases) EXPECT_EQ(ProtoObjEditor::TerrainClassFromName(BLString(c.name)), c.value) << c.name;
  // The two directions are not exact inverses: 13 is shown as Animal, while Animal converts to 0.
  // Values without a name, such as 11, give "none".
  EXPECT_STREQ(ProtoObjEditor::TerrainClassName(13), "Animal");
  EXPECT_STREQ(ProtoObjEditor::TerrainClassName(11), "none");
  EXPECT_STREQ(ProtoObjEditor::TerrainClassName(10), "Squad");
}

TEST_F(ProtoObjEditorTest, FieldsFollowTheCategory) {
  struct Case {
    const char16_t* file;
    bool burnedModels, terrainTypes, terrainClass;
  } const cases[] = {{u"mod:Prototypes/Objects/Misc/box.z4p", true, true, false},
                     {u"mod:Prototypes/Persons/Civil/civilian.z4p", false, false, false},
                     {u"mod:Prototypes/Vehicles/Civil/car.z4p", false, false, true},
                     {u"mod:Prototypes/Houses/Residential/house.z4p", true, false, false}};
  for (const Case& c : cases) {
    Prototype* p = Get(c.file);
    ASSERT_NE(p, nullptr);
    Open(p);
    EXPECT_EQ(Active("HBModelFile"), c.burnedModels);
    EXPECT_EQ(Active("FBModelFile"), c.burnedModels);
    EXPECT_EQ(Visible("TerrainPropertyNormal"), c.terrainTypes);
    EXPECT_EQ(Visible("TerrainClass"), c.terrainClass);
    EXPECT_EQ(Text("FileLabel"), std::string(p->mFileName.ToNarrow().Text()));
    EXPECT_EQ(Text("Name"), std::string(p->mName.ToNarrow().Text()));
    // Right after opening nothing has been changed, so there is nothing to cancel yet.
    EXPECT_FALSE(Active("Cancel"));
    EXPECT_FALSE(Active("Lit"));
    if (c.terrainClass) {
      auto* list = dynamic_cast<XDropList*>(Control("TerrainClass"));
      EXPECT_EQ(list->GetCount(), 10);
      // A class without a name has no entry among the ten, and the list then stands on Car. The
      // comparison needs a std::string on one side, since two char pointers would compare by
      // address.
      EXPECT_STREQ(list->GetItemText(list->GetSelected()), ProtoObjEditor::TerrainClassName(p->mTerrainClass) == std::string("none") ? "Car" : ProtoObjEditor::TerrainClassName(p->mTerrainClass));
    }
    editor->Show(false);
  }
}

TEST_F(ProtoObjEditorTest, TheBridgeButtonShowsOnlyForTheBridgesFolder) {
  for (const char16_t* folder : {u"Bridges", u"bridges", u"Misc"}) {
    Prototype bridge(Prototype::kObjects, BLWString(folder), BLWString(u"Bridge"), BLWString(u"mod:Prototypes/Objects/x.z4p"));
    Open(&bridge);
    // The expected value uses BLWString's own equality, so for the lower-case folder the editor
    // has to agree with that comparison.
    EXPECT_EQ(Visible("BridgeEditor"), BLWString(folder) == BLWString(u"Bridges"));
    // The bridge prototype is a local of this loop, so the editor must be moved off it before it
    // is destroyed.
    editor->SetPrototype(prototype);
  }
}

TEST_F(ProtoObjEditorTest, TheDefaultAnimationAndSpeedStepsStopAtTheirBounds) {
  Prototype* p = Get(u"mod:Prototypes/Objects/Misc/crate.z4p");
  ASSERT_NE(p, nullptr);
  p->PrototypeAnimations(nullptr, false);
  // The starting speeds lie close to the bounds, so that one step reaches the limit and the next
  // must do nothing.
  Animation(p, "wobble", 1.95f);
  Animation(p, "slow", 0.2f);
  // A default that matches no entry: the list falls back to "none", but the prototype keeps this
  // text, which the Escape check at the end relies on.
  p->SetDefaultAnimation(BLString("nothing such"));
  Open(p);
  // No entry matched: "none" selected, the box checked, the speed controls inactive.
  EXPECT_STREQ(Animations()->GetItemText(Animations()->GetSelected()), "none");
  EXPECT_TRUE(Checked("DefaultAnim"));
  EXPECT_FALSE(Active("SP+"));
  ChooseAnimation("wobble");
  EXPECT_TRUE(Active("SP+"));
  Click("SP+");
  // A step is 0.1. From 1.95 it is still taken and ends at 2.05; from there the next click changes
  // nothing. The label has one decimal and reads 2.0.
  EXPECT_NEAR(p->GetAnimationSpeed(BLString("wobble")), 2.05f, 1e-5f);
  EXPECT_EQ(Text("Speed"), "2.0");
  Click("SP+");
  EXPECT_NEAR(p->GetAnimationSpeed(BLString("wobble")), 2.05f, 1e-5f);
  ChooseAnimation("slow");
  editor->OnEvent(XEvent::Ints(XEV_VALUE_CHANGED, Control("SP-"), 0, 0));  // the held button repeats
  // The repeat event steps just as a click does: 0.2 becomes 0.1, and the click after it stays
  // there.
  EXPECT_NEAR(p->GetAnimationSpeed(BLString("slow")), 0.1f, 1e-5f);
  Click("SP-");
  EXPECT_NEAR(p->GetAnimationSpeed(BLString("slow")), 0.1f, 1e-5f);
  // The selected mode goes to the entry.
  auto* mode = dynamic_cast<XRadioGroup*>(Control("Mode"));
  // The position of the button in the group is the mode stored, so the third button gives 2.
  mode->Select(mode->GetButtons()[2]);
  Click("Mode");
  EXPECT_EQ(p->GetAnimationMode(BLString("slow")), 2);
  Check("DefaultAnim", true);
  EXPECT_EQ(std::string(p->mDefaultAnimation.Text()), "slow");
  ChooseAnimation("none");
  Check("DefaultAnim", true);
  // Choosing "none" stores that word as the default; it does not empty the name.
  EXPECT_EQ(std::string(p->mDefaultAnimation.Text()), "none");
  // Escape restores speeds, modes and the default and writes nothing.
  editor->OnEvent(XEvent::Ints(XEV_KEY_UP, Control("Name"), 27, 0));
  EXPECT_NEAR(p->GetAnimationSpeed(BLString("wobble")), 1.95f, 1e-5f);
  EXPECT_NEAR(p->GetAnimationSpeed(BLString("slow")), 0.2f, 1e-5f);
  EXPECT_EQ(p->GetAnimationMode(BLString("slow")), 0);
  // The text from before opening comes back, not the "none" that the list displayed for it.
  EXPECT_EQ(std::string(p->mDefaultAnimation.Text()), "nothing such");
  EXPECT_FALSE(editor->IsShown());
}

TEST_F(ProtoObjEditorTest, CancelSavesTheSwitchesAsOpenedAndEscapeWritesNothing) {
  const bool shadow = prototype->mCastShadow, pure = prototype->mPureAmbient;
  const std::u16string opened = SerialisedPrototype(*prototype);
  Open(prototype);
  Check("Shadow", !shadow);
  Check("pureAmbient", !pure);
  EXPECT_EQ(prototype->mCastShadow, !shadow);
  // The ambient control is active only while pure ambient is off. The box now holds the opposite
  // of pure, so the control is active exactly when pure was true.
  EXPECT_EQ(Active("Ambient"), pure);
  EXPECT_TRUE(Active("Cancel"));
  Click("Cancel");
  EXPECT_EQ(SerialisedPrototype(*prototype), opened);
  // Memory alone would not show that Cancel also saves, so the file is read again and compared
  // with the text taken before opening.
  std::unique_ptr<Prototype> written = Reloaded(*prototype);
  EXPECT_EQ(written->mCastShadow, shadow);
  EXPECT_EQ(written->mPureAmbient, pure);
  EXPECT_EQ(SerialisedPrototype(*written), opened);

  // Escape: restored, not saved (the file keeps what Cancel wrote).
  Open(prototype);
  Check("Shadow", !shadow);
  Check("Collision", !prototype->mCollision);
  const std::string file = ModFile("Prototypes/Objects/Misc/box.z4p");
  // Read after the switches were changed and before closing, so a write caused by the close would
  // show as a difference.
  const std::string bytes = ReadFile(file);
  editor->OnEvent(XEvent::Ints(XEV_CLOSE, nullptr, 0, 0));
  EXPECT_EQ(SerialisedPrototype(*prototype), opened);
  EXPECT_EQ(ReadFile(file), bytes);
}

TEST_F(ProtoObjEditorTest, OkWritesTheFieldsSavesAndTellsTheListOfARealRename) {
  int told = 0;
  editor->SetOnRenamed([&](Prototype*) { ++told; });
  const BLWString name = prototype->mName;
  Open(prototype);
  // The same name is entered again, so Ok writes the fields but must not report a rename.
  Control("Name")->SetCaption(name.ToNarrow().Text());
  auto* placement = dynamic_cast<XRadioGroup*>(Control("Placement"));
  placement->Select(placement->GetButtons()[1]);
  Click("Placement");
  auto* terrain = dynamic_cast<XDropList*>(Control("TerrainPropertyHalfBurned"));
  // Index 1 is chosen next, so the list needs at least two entries. No event follows that choice:
  // the editor reads the list when Ok is clicked.
  ASSERT_GT(terrain->GetCount(), 1);
  terrain->SelectByIndex(1);
  Click("Ok");
  EXPECT_EQ(told, 0);
  EXPECT_EQ(prototype->mPlacement, 1);
  // Terrain name 1 belongs to the half-burned state.
  EXPECT_EQ(std::string(prototype->GetTerrainName(1).Text()), std::string(terrain->GetItemTextByIndex(1)));
  // Only the letter case changed: no notice.
  Open(prototype);
  Control("Name")->SetCaption(BLString(name.ToNarrow().Text()).Text());
  std::string upper = name.ToNarrow().Text();
  // The cast is required because toupper has undefined behaviour for negative char values.
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  Control("Name")->SetCaption(upper.c_str());
  Click("Ok");
  EXPECT_EQ(told, 0);
  Open(prototype);
  Control("Name")->SetCaption("Big box");
  // Key 13 is Enter, which confirms as Ok does: the rename is reported once and the file is
  // written.
  editor->OnEvent(XEvent::Ints(XEV_KEY_UP, Control("Name"), 13, 0));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(prototype->mName, BLWString(u"Big box"));
  std::unique_ptr<Prototype> written = Reloaded(*prototype);
  EXPECT_EQ(written->mName, BLWString(u"Big box"));
  // The placement chosen before the first Ok has to survive the later saves.
  EXPECT_EQ(written->mPlacement, 1);
}

TEST_F(ProtoObjEditorTest, ThePartButtonsOpenTheirEditorsOnThePrototype) {
  Open(prototype);
  Click("ChildEditor");
  // The child editor is a tool of its own and is looked up by its layout file, whereas the command
  // and traits editors are reached through the object editor.
  auto* children = dynamic_cast<ChildEditor*>(gEditor->FindTool("childeditor.xml"));
  ASSERT_NE(children, nullptr);
  EXPECT_TRUE(children->IsShown());
  EXPECT_EQ(children->GetPrototype(), prototype);
  // The child and command editors are cancelled before the next button is clicked, so only one
  // part editor is open at a time.
  children->OnEvent(XEvent::Ints(XEV_CLICK, children->GetControl("Cancel"), 0, 0));
  Click("CommandEditor");
  EXPECT_TRUE(editor->GetCommandEditor()->IsShown());
  EXPECT_EQ(editor->GetCommandEditor()->GetPrototype(), prototype);
  editor->GetCommandEditor()->OnEvent(XEvent::Ints(XEV_CLICK, editor->GetCommandEditor()->GetControl("Cancel"), 0, 0));
  Click("TraitsEditor");
  EXPECT_TRUE(editor->GetTraitsEditor()->IsShown());
  EXPECT_EQ(editor->GetTraitsEditor()->GetPrototype(), prototype);
}

}  // namespace

namespace {

TEST_F(ProtoObjEditorTest, AChosenEffectFileLeavesTheBareEffectName) {
  Prototype* smoke = Get(u"mod:Prototypes/Objects/Particles/smoke.z4p");
  ASSERT_NE(smoke, nullptr);
  // The test depends on this flag: the effect file is expected to become a bare name because the
  // prototype is a particle.
  ASSERT_TRUE(smoke->mIsParticle);
  std::filesystem::create_directories(ModFile("Emitters"));
  WriteFile(ModFile("Emitters/smoke01.xml"), "<emitter/>");
  Open(smoke);
  Click("Browse");
  ASSERT_TRUE(requester->IsOpen());
  AnswerFile("mod:Emitters/smoke01.xml");
  EXPECT_EQ(Text("ModelFile"), "smoke01");
  EXPECT_TRUE(editor->IsModelChanged());
  // Half- and fully-burned models have no effect to choose.
  Click("HBBrowse");
  EXPECT_FALSE(requester->IsOpen());
  // Closing restores the prototype without writing it, so the chosen effect does not reach the
  // file.
  editor->OnEvent(XEvent::Ints(XEV_CLOSE, nullptr, 0, 0));
}

}  // namespace
