// The particle editor: opening with and without a world, the preview, layers, the clipboard,
// reset, the sub-effect rules and stack, loading and saving through the file requester, damaged
// files, and closing.
#include "tools/particleeditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "gfx/particleeffect.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/particlelayer.h"
#include "gfx/particlemanager.h"
#include "gfx/stateblob.h"
#include "tests/tools/toolwindowsfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xcurvedialog.h"
#include "tools/ximagebox.h"
#include "tools/xlistbox.h"
#include "tools/xmenuitem.h"

namespace {

// Turns a layer into the bytes WriteState gives for it, so two layers can be compared in one step
// and without tolerance. The 65536-byte buffer is cut to the size written; otherwise the unused
// zeros would be compared too.
std::vector<uint8_t> LayerBytes(const EmitterLayerDesc& d) {
  std::vector<uint8_t> buffer(1 << 16);
  StateBlobWriter out(buffer.data(), static_cast<int>(buffer.size()));
  EXPECT_TRUE(d.WriteState(out));
  buffer.resize(static_cast<size_t>(out.GetSize()));
  return buffer;
}

// Drives the editor by sending it the events its controls would send, then looks at the template,
// the list and the boxes. The requester, the message box and the menu come from the base fixture.
class ParticleEditorTest : public ToolWindowsTest {
 protected:
  void SetUp() override {
    ToolWindowsTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so without this check the lines
    // below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    editor = menu->GetParticleEditor();
    ASSERT_NE(editor, nullptr);
    list = dynamic_cast<XListBox*>(editor->Control("LayerList"));
    ASSERT_NE(list, nullptr);
  }
  XControl* C(const char* name) const {
    XControl* control = editor->Control(name);
    // Reports a missing control by name but still returns the null, so callers that use the result
    // rely on the name being right.
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  // The result is the editor's answer to the event; the tests expect false where a click has
  // nothing to act on, such as moving the first layer up.
  bool Click(const char* name) { return Send(editor, XEV_CLICK, C(name)); }
  void OpenEditor() { Send(editor, XEV_CLICK, editor->GetMenuItem()); }
  // Opens the editor on a loaded world.
  void OpenOnWorld() {
    // The world comes first because opening without one gives neither a template nor a preview.
    LoadWorld();
    OpenEditor();
    ASSERT_NE(editor->GetTemplate(), nullptr);
    ASSERT_NE(editor->GetPreview(), nullptr);
  }
  // Loads an effect of the modification's Emitters folder through "Load".
  void LoadEffect(const char* name) {
    Click("Load");
    ASSERT_TRUE(requester->IsOpen());
    // True means the requester took the name, not that the effect was loaded: the test of damaged
    // files comes through here as well and then finds the message box open.
    EXPECT_TRUE(Answer((std::string("mod:Emitters/") + name).c_str())) << BoxText();
  }
  std::string BoxTextOf(const char* name) { return static_cast<XEditBox*>(C(name))->GetCaption().Text(); }
  void Type(const char* box, const char* text) {
    static_cast<XEditBox*>(C(box))->SetCaption(text);
    Send(editor, XEV_SELECT, C(box));
  }
  // Looks the layer up at each call, since clicks change which one is current. A reference kept
  // across adding, deleting or loading may no longer be the current layer.
  EmitterLayerDesc& Layer() { return *editor->GetCurrentLayer(); }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int i = 0; i < list->GetCount(); ++i) rows.push_back(list->GetItemTextByIndex(i));
    return rows;
  }
  bool Active(const char* name) { return C(name)->IsActive(); }

  ParticleEditor* editor = nullptr;
  XListBox* list = nullptr;
};

TEST_F(ParticleEditorTest, ItIsBuiltClosedWithItsControlsAndItsMenuEntry) {
  EXPECT_FALSE(editor->IsShown());
  EXPECT_STREQ(editor->GetMenuItem()->GetCaption().Text(), "Show Particle Editor");
  EXPECT_STREQ(editor->GetDialog()->GetWindow()->GetCaption().Text(), "Particle Editor");
  EXPECT_EQ(editor->GetDialog()->GetWindow()->GetFlags(), 11);
  // The list already has a row although there is no template yet.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Layer 0"}));
  EXPECT_FALSE(Active("Paste"));
  EXPECT_EQ(editor->GetTemplate(), nullptr);
  for (int v = 0; v < ParticleEditor::kCurveViewCount; ++v)
    EXPECT_EQ(editor->GetCurveView(v)->GetRect().x - editor->GetDialog()->GetWindow()->GetClientRect().x, 416.0f);
  // Every control the editor looks up is in its dialog file.
  for (int i = 0; i < particlefields::kNumericCount; ++i) {
    // Goes through the editor's own table, so a new entry there is checked without a change here.
    // An entry with no plus button is taken to have no minus button either.
    const particlefields::Numeric& f = particlefields::kNumerics[i];
    EXPECT_NE(dynamic_cast<XEditBox*>(C(f.box)), nullptr) << f.box;
    if (f.plus != nullptr) {
      EXPECT_NE(dynamic_cast<XButton*>(C(f.plus)), nullptr) << f.plus;
      EXPECT_NE(dynamic_cast<XButton*>(C(f.minus)), nullptr) << f.minus;
    }
    EXPECT_EQ(static_cast<XEditBox*>(C(f.box))->IsFreeInput(), f.freeInput) << f.box;
  }
  for (int i = 0; i < particlefields::kCheckCount; ++i)
    EXPECT_NE(dynamic_cast<XCheckBox*>(C(particlefields::kChecks[i].box)), nullptr) << particlefields::kChecks[i].box;
  // The loop needs no expectation of its own, because C reports a name that is not found.
  for (const char* name : {"EmitterName", "LoadEmitter", "Copy", "Paste", "EditEmitter", "BackEmitter", "numparticles",
                           "moveup", "movedown", "SelectTexture", "Save", "Load", "Restart", "Reset", "Repos",
                           "NewLayer", "DelLayer", "TexName", "ShaderName", "DelayLabel", "DelayVarianceLabel", "BM",
                           "Shape", "Collision", "Type", "Enabled", "Alignment", "DetailGroup"})
    C(name);
}

TEST_F(ParticleEditorTest, OpeningWithoutAnEffectMakesLayer0AndAPreviewInFrontOfTheCamera) {
  LoadWorld(VisVector_cl(100.0f, 200.0f, 300.0f));
  OpenEditor();
  EXPECT_TRUE(editor->IsShown());
  EXPECT_STREQ(editor->GetMenuItem()->GetCaption().Text(), "Hide Particle Editor");
  ASSERT_NE(editor->GetTemplate(), nullptr);
  EXPECT_EQ(editor->GetTemplate()->GetLayerCount(), 1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Layer 0"}));
  EXPECT_EQ(list->GetSelectedIndex(), 0);
  ASSERT_NE(editor->GetPreview(), nullptr);
  // The camera stands at (100, 200, 300), so opening puts the preview 1000 further along x and
  // 1000 lower in z, at the camera's height in y.
  const VisVector_cl& at = editor->GetPreview()->GetPosition();
  EXPECT_FLOAT_EQ(at.x, 1100.0f);
  EXPECT_FLOAT_EQ(at.y, 200.0f);
  EXPECT_FLOAT_EQ(at.z, -700.0f);
  EXPECT_EQ(editor->GetCurrentLayer(), editor->GetTemplate()->GetLayer(0));
  EXPECT_EQ(BoxTextOf("BR"), "100.0");
  EXPECT_EQ(BoxTextOf("MP"), "50");
  // "Repos" puts it 1000 along the camera's direction (world x here).
  Click("Repos");
  EXPECT_FLOAT_EQ(editor->GetPreview()->GetPosition().x, 1100.0f);
  EXPECT_FLOAT_EQ(editor->GetPreview()->GetPosition().z, 300.0f);
  // The count of living particles shows after the preview ran.
  ParticleManager::GetInstance()->SetFrameStepOverride(0.1f);
  // Five updates with the step fixed at 0.1 run the preview for 0.5 in all, independent of the
  // real clock, which is enough for particles to be born.
  for (int i = 0; i < 5; ++i) ParticleManager::GetInstance()->Update();
  // Copy leaves the effect as it is, so it serves here to have the editor handle an event and
  // bring the label up to date.
  Click("Copy");
  EXPECT_NE(static_cast<XLabel*>(C("numparticles"))->GetCaption(), BLString("Particle count: 0"));
  ParticleManager::GetInstance()->SetFrameStepOverride(-1.0f);
}

TEST_F(ParticleEditorTest, WithoutAWorldTheWindowOpensWithoutAPreview) {
  OpenEditor();
  EXPECT_TRUE(editor->IsShown());
  EXPECT_EQ(editor->GetTemplate(), nullptr);
  EXPECT_EQ(editor->GetPreview(), nullptr);
  // With no template there is nothing to add a layer to or change a number in, so the clicks are
  // turned down.
  EXPECT_FALSE(Click("NewLayer"));
  EXPECT_FALSE(Send(editor, XEV_CLICK, C("BR+")));
}

TEST_F(ParticleEditorTest, LayersAreAddedDeletedAndMovedInTheList) {
  OpenOnWorld();
  ParticleEffectTemplate* t = editor->GetTemplate();
  EXPECT_TRUE(Click("NewLayer"));
  EXPECT_TRUE(Click("NewLayer"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Layer 0", "Layer 1", "Layer 2"}));
  EXPECT_EQ(editor->GetCurrentIndex(), 2);
  for (int i = 0; i < 3; ++i) {
    // The rates 0, 10 and 20 mark the layers, so the moves and deletions below can be followed by
    // value. The priority falls with the position: 0, -1, -2.
    t->GetLayer(i)->birthRate = static_cast<float>(10 * i);
    EXPECT_EQ(t->GetLayer(i)->priority, -i);
  }
  EXPECT_EQ(editor->GetPreview()->GetLayerCount(), 3) << "rebuilt";
  EXPECT_FALSE(Click("movedown")) << "at the last layer";
  // The current layer (20) changes places with the one before it (10), giving 0, 20, 10, and the
  // index follows the moved layer to 1.
  EXPECT_TRUE(Click("moveup"));
  EXPECT_EQ(editor->GetCurrentIndex(), 1);
  EXPECT_FLOAT_EQ(t->GetLayer(1)->birthRate, 20.0f);
  EXPECT_FLOAT_EQ(t->GetLayer(2)->birthRate, 10.0f);
  // Deleting a middle layer keeps the index, which now shows the next layer.
  EXPECT_TRUE(Click("DelLayer"));
  // Removing the layer with 20 leaves 0, 10; index 1 now means the layer with 10, and the box has
  // to show its value and not the deleted one's.
  EXPECT_EQ(t->GetLayerCount(), 2);
  EXPECT_EQ(editor->GetCurrentIndex(), 1);
  EXPECT_FLOAT_EQ(Layer().birthRate, 10.0f);
  EXPECT_EQ(BoxTextOf("BR"), "10.0");
  // Deleting the last layer selects layer 0.
  EXPECT_TRUE(Click("DelLayer"));
  EXPECT_EQ(editor->GetCurrentIndex(), 0);
  EXPECT_EQ(list->GetSelectedIndex(), 0);
  EXPECT_FALSE(Click("DelLayer")) << "the last remaining layer stays";
  EXPECT_FALSE(Click("moveup")) << "at the first layer";
  // Holding "NewLayer" adds one layer per repeat.
  EXPECT_TRUE(Send(editor, XEV_VALUE_CHANGED, C("NewLayer"), 350));
  // Each of the two repeat events adds one layer to the single one left, which makes the three
  // expected below.
  EXPECT_TRUE(Send(editor, XEV_VALUE_CHANGED, C("NewLayer"), 450));
  EXPECT_EQ(t->GetLayerCount(), 3);
  // A selection of the list chooses the layer.
  EXPECT_TRUE(list->SelectByIndex(1, 0));
  // The event is sent by hand after the row is selected, as the editor learns of the choice from
  // it.
  EXPECT_TRUE(Send(editor, XEV_SELECT, list, list->GetSelected()));
  EXPECT_EQ(editor->GetCurrentIndex(), 1);
}

TEST_F(ParticleEditorTest, CopyChangesNothingAndPasteAppends) {
  OpenOnWorld();
  Layer().birthRate = 33.0f;
  Layer().shape = 1;
  EXPECT_TRUE(Click("Copy"));
  EXPECT_EQ(editor->GetTemplate()->GetLayerCount(), 1);
  EXPECT_TRUE(Active("Paste"));
  EXPECT_TRUE(Click("Paste"));
  // The second paste shows that pasting does not use up the clipboard.
  EXPECT_TRUE(Click("Paste"));
  ASSERT_EQ(editor->GetTemplate()->GetLayerCount(), 3);
  EXPECT_EQ(editor->GetCurrentIndex(), 2);
  EXPECT_FLOAT_EQ(editor->GetTemplate()->GetLayer(2)->birthRate, 33.0f);
  EXPECT_EQ(editor->GetTemplate()->GetLayer(1)->shape, 1);
  // The copied layer had priority 0; -2 shows that a pasted layer takes the priority of its new
  // position and not the copied one.
  EXPECT_EQ(editor->GetTemplate()->GetLayer(2)->priority, -2);
}

TEST_F(ParticleEditorTest, ResetKeepsTheEmissionTypeAndTheShape) {
  OpenOnWorld();
  // The fields are first moved away from the values expected after the reset, so a reset that
  // skips one of them is noticed. Type and shape are the two that must survive.
  Layer().type = 0;
  Layer().shape = 2;
  Layer().birthRate = 7.0f;
  Layer().texture = "mod:x.dds";
  Layer().subEffectEnabled = true;
  EXPECT_TRUE(Click("Reset"));
  const EmitterLayerDesc& d = Layer();
  EXPECT_EQ(d.type, 0);
  EXPECT_EQ(d.shape, 2);
  EXPECT_FLOAT_EQ(d.birthRate, 100.0f);
  EXPECT_EQ(d.maxParticles, 500);
  EXPECT_EQ(d.priority, 0);
  EXPECT_FLOAT_EQ(d.radius[1], 10.0f);
  EXPECT_FLOAT_EQ(d.lifetimeVariation, 0.5f);
  EXPECT_FLOAT_EQ(d.speedVariation, 1.0f);
  EXPECT_FLOAT_EQ(d.directionVariation[2], 0.0f);
  EXPECT_STREQ(d.texture.Text(), "");
  EXPECT_FALSE(d.subEffectEnabled);
  EXPECT_EQ(d.alpha.count, 3);
}

TEST_F(ParticleEditorTest, SubEffectsThatNestAgainAreRefused) {
  OpenOnWorld();
  XCheckBox* emits = static_cast<XCheckBox*>(C("EmitEmitter"));
  // Switching on with a name whose effect has sub-effects again clears the name.
  Layer().subEffect = "withsub";
  emits->SetChecked(true);
  // The state is set before the click is sent, because the editor takes the new setting from the
  // box. The name set above then fails the check, but the switch itself stays on.
  EXPECT_TRUE(Send(editor, XEV_CLICK, emits));
  EXPECT_TRUE(Layer().subEffectEnabled);
  EXPECT_STREQ(Layer().subEffect.Text(), "");
  EXPECT_TRUE(Active("LoadEmitter"));
  EXPECT_FALSE(Active("EditEmitter")) << "no name, no file";
  EXPECT_FALSE(Active("SizeStart")) << "sub-effect layers have no sizes of their own";
  // "LoadEmitter" takes the chosen file's name; one that nests is refused and the name stays.
  Click("LoadEmitter");
  // An effect without sub-effects of its own is accepted. The two refused below would make a
  // second level of nesting, and the earlier name has to survive both.
  EXPECT_TRUE(Answer("mod:Emitters/plain.xml"));
  EXPECT_STREQ(Layer().subEffect.Text(), "plain");
  EXPECT_STREQ(static_cast<XLabel*>(C("EmitterName"))->GetCaption().Text(), "plain");
  Click("LoadEmitter");
  EXPECT_TRUE(Answer("mod:Emitters/nesting.xml"));
  EXPECT_STREQ(Layer().subEffect.Text(), "plain");
  Click("LoadEmitter");
  EXPECT_TRUE(Answer("mod:Emitters/withsub.xml"));
  EXPECT_STREQ(Layer().subEffect.Text(), "plain");
}

TEST_F(ParticleEditorTest, EnteringAndLeavingASubEffectReturnsToTheParentAndItsLayer) {
  OpenOnWorld();
  LoadEffect("withsub.xml");
  EXPECT_EQ(editor->GetFileName(), BLString("mod:Emitters/withsub.xml"));
  ASSERT_EQ(editor->GetTemplate()->GetLayerCount(), 1);
  Click("NewLayer");
  // A new layer is put behind the loaded one and moved up, so the sub-effect layer is not at index
  // 0. Returning to layer 1 later then proves that the index was remembered and not just reset.
  Click("moveup");  // the sub-effect layer is now layer 1
  ASSERT_EQ(editor->GetCurrentIndex(), 0);
  list->SelectByIndex(1, 0);
  Send(editor, XEV_SELECT, list, list->GetSelected());
  ASSERT_STREQ(Layer().subEffect.Text(), "plain");
  EXPECT_TRUE(Active("EditEmitter"));
  EXPECT_TRUE(Click("EditEmitter"));
  ASSERT_TRUE(requester->IsOpen());
  EXPECT_STREQ(requester->GetNameLine()->GetCaption().Text(), "mod:Emitters/withsub.xml") << "preset";
  // Saving under a new name before entering matters for the way back: the stack has to hold
  // parent.xml, the file with the added layer, and not withsub.xml.
  EXPECT_TRUE(Answer("mod:Emitters/parent.xml"));
  EXPECT_TRUE(std::filesystem::exists(ModFile("Emitters/parent.xml")));
  EXPECT_EQ(editor->GetFileName(), BLString("mod:Emitters/plain.xml"));
  EXPECT_EQ(editor->GetTemplate()->GetLayerCount(), 2);
  ASSERT_NE(editor->GetStack().GetHead(), nullptr);
  EXPECT_EQ(editor->GetStack().GetTail()->value->fileName, BLString("mod:Emitters/parent.xml"));
  // The entry keeps the file and the layer to return to, so the parent is read from its file again
  // when leaving.
  EXPECT_EQ(editor->GetStack().GetTail()->value->layer, 1);
  EXPECT_TRUE(Active("BackEmitter"));
  Layer().birthRate = 66.0f;
  EXPECT_TRUE(Click("BackEmitter"));
  // The sub-effect goes back into its own file, which exists already, so the question about
  // replacing has to be answered too.
  EXPECT_TRUE(AnswerReplacing("mod:Emitters/plain.xml"));
  EXPECT_EQ(editor->GetFileName(), BLString("mod:Emitters/parent.xml"));
  EXPECT_EQ(editor->GetTemplate()->GetLayerCount(), 2);
  EXPECT_EQ(editor->GetCurrentIndex(), 1) << "the layer that was current when entering";
  EXPECT_EQ(editor->GetStack().GetHead(), nullptr);
  EXPECT_FALSE(Active("BackEmitter"));
  // The sub-effect was saved on the way out.
  ParticleEffectTemplate saved(BLString("plain"));
  ASSERT_TRUE(saved.Load(BLString("mod:Emitters/plain.xml")));
  // Read into a template of its own, so the value is known to come from the file and not from what
  // the editor still holds.
  ASSERT_EQ(saved.GetLayerCount(), 2);
  EXPECT_FLOAT_EQ(saved.GetLayer(0)->birthRate, 66.0f);
  // Entering without saving keeps the current file name on the stack.
  Click("EditEmitter");
  // Cancelling the save does not cancel entering; the same holds for leaving below. What was not
  // saved is then missing from the parent when it is read back.
  EXPECT_TRUE(Cancel());
  EXPECT_EQ(editor->GetStack().GetTail()->value->fileName, BLString("mod:Emitters/parent.xml"));
  Click("BackEmitter");
  EXPECT_TRUE(Cancel());
  EXPECT_EQ(editor->GetFileName(), BLString("mod:Emitters/parent.xml"));
  EXPECT_FALSE(Click("BackEmitter")) << "an empty stack";
}

TEST_F(ParticleEditorTest, AnEffectSavedAndLoadedAgainHasEqualFields) {
  OpenOnWorld();
  Click("NewLayer");
  // The fractions used here (12.5, 3.5, 0.25) are exact in binary and short in decimal, so they
  // survive the text file unchanged and the bytes can be compared without tolerance.
  Layer().birthRate = 12.5f;
  Layer().startColor[0] = 17;
  Layer().computeAlways = false;
  // The file holds this value only with computeAlways off, which is why the line above switches it
  // off.
  Layer().stayAlive = 3.5f;
  Layer().rotationEnabled = true;
  Layer().randomStartAngle = false;
  Layer().alpha.count = 4;
  Layer().alpha.keys[3] = 0.25f;
  std::vector<std::vector<uint8_t>> before;
  // Taken before saving, so a change made to the layers by the save itself would show as well.
  for (int i = 0; i < editor->GetTemplate()->GetLayerCount(); ++i)
    before.push_back(LayerBytes(*editor->GetTemplate()->GetLayer(i)));
  Click("Save");
  EXPECT_STREQ(requester->GetDialog()->GetWindow()->GetCaption().Text(), "Save effect");
  EXPECT_EQ(requester->GetMode(), XFileRequester::kSave);
  EXPECT_TRUE(requester->IsRestricted());
  EXPECT_TRUE(Answer("mod:Emitters/t.xml"));
  EXPECT_TRUE(std::filesystem::exists(ModFile("Emitters/t.xml")));
  EXPECT_EQ(editor->GetFileName(), BLString("mod:Emitters/t.xml"));
  // A third layer is added so that the load must replace the effect; if it did nothing or
  // appended, the count of two below would fail.
  Click("NewLayer");
  LoadEffect("t.xml");
  ASSERT_EQ(editor->GetTemplate()->GetLayerCount(), static_cast<int>(before.size()));
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(LayerBytes(*editor->GetTemplate()->GetLayer(static_cast<int>(i))), before[i]) << "layer " << i;
  EXPECT_EQ(editor->GetCurrentIndex(), 0);
  EXPECT_EQ(editor->GetPreview()->GetLayerCount(), 2);
}

TEST_F(ParticleEditorTest, AMissingOrDamagedFileShowsTheBoxAndTheEffectStays) {
  OpenOnWorld();
  Layer().birthRate = 44.0f;
  // The layer is not closed and the root's end tag is cut off, so the file fails as XML, while
  // otherroot.xml is there to be refused for its root element.
  WriteFile(ModFile("Emitters/broken.xml"), "<effect><layer><birthrate value=\"1\"></effect");
  for (const char* name : {"broken.xml", "otherroot.xml"}) {
    // The box stays open after a failure, so it is closed here; otherwise the second file could
    // pass on the box of the first.
    box->Close(false);
    LoadEffect(name);
    EXPECT_TRUE(box->IsOpen()) << name;
    EXPECT_EQ(BoxCaption(), "Load error");
    EXPECT_EQ(editor->GetTemplate()->GetLayerCount(), 1) << name;
    EXPECT_FLOAT_EQ(Layer().birthRate, 44.0f) << name;
    // A refused file must not become the current name, or a later save would offer to write over
    // it.
    EXPECT_EQ(editor->GetFileName(), BLString("")) << name;
  }
  EXPECT_TRUE(console.Mentions("is no effect file")) << console.All();
}

TEST_F(ParticleEditorTest, AFailedSaveShowsTheBoxAndKeepsTheName) {
  OpenOnWorld();
  Click("Save");
  // The folders do not exist, so the requester takes the name and the writing fails afterwards.
  EXPECT_TRUE(Answer("save:no/such/folder/x.xml"));
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(BoxCaption(), "Save error");
  EXPECT_EQ(editor->GetFileName(), BLString(""));
}

TEST_F(ParticleEditorTest, ClosingAsksToSaveFirst) {
  OpenOnWorld();
  // Kept only to ask the manager about it after the close; the effect is gone by then, so the
  // pointer must not be followed.
  ParticleEffect* preview = editor->GetPreview();
  EXPECT_TRUE(Send(editor, XEV_CLOSE, editor->GetDialog()->GetWindow()));
  ASSERT_TRUE(requester->IsOpen());
  EXPECT_STREQ(requester->GetDialog()->GetWindow()->GetCaption().Text(), "Save effect before exit");
  EXPECT_EQ(requester->GetMode(), XFileRequester::kSave);
  EXPECT_TRUE(editor->IsClosing());
  // Cancel skips the saving but not the closing: the window goes, and the preview is removed from
  // the manager.
  EXPECT_TRUE(Cancel());
  EXPECT_FALSE(editor->IsShown());
  EXPECT_STREQ(editor->GetMenuItem()->GetCaption().Text(), "Show Particle Editor");
  EXPECT_FALSE(ParticleManager::GetInstance()->IsLive(preview));
  EXPECT_EQ(editor->GetPreview(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(ModFile("Emitters/closing.xml")));
  // The template stays for the next opening; the menu entry asks too, and OK saves and closes.
  ParticleEffectTemplate* kept = editor->GetTemplate();
  // The same menu entry opens a hidden editor and asks a shown one to close, so this click opens
  // and the next one brings up the requester.
  OpenEditor();
  EXPECT_EQ(editor->GetTemplate(), kept);
  EXPECT_NE(editor->GetPreview(), nullptr);
  EXPECT_TRUE(Send(editor, XEV_CLICK, editor->GetMenuItem()));
  EXPECT_TRUE(Answer("mod:Emitters/closing.xml"));
  EXPECT_TRUE(std::filesystem::exists(ModFile("Emitters/closing.xml")));
  EXPECT_FALSE(editor->IsShown());
}

TEST_F(ParticleEditorTest, TheTextureComesFromTheRequester) {
  OpenOnWorld();
  Click("SelectTexture");
  EXPECT_STREQ(requester->GetDialog()->GetWindow()->GetCaption().Text(), "Select particle texture");
  EXPECT_EQ(requester->GetPatterns(), (std::vector<BLString>{BLString("*.dds")}));
  // Four bytes are enough here, because the test is about the chosen name and needs no picture
  // that can be read.
  WriteFile(ModFile("fire.dds"), "DDS ");
  EXPECT_TRUE(Answer("mod:fire.dds"));
  EXPECT_STREQ(Layer().texture.Text(), "mod:fire.dds");
  EXPECT_EQ(BoxTextOf("TexName"), "mod:fire.dds");
  // Typed names count on Enter only.
  static_cast<XEditBox*>(C("TexName"))->SetCaption("mod:smoke.dds");
  // The selection event alone must leave the layer's texture as it was; the key event with code
  // 13, Enter, is what takes the typed name over.
  Send(editor, XEV_SELECT, C("TexName"));
  EXPECT_STREQ(Layer().texture.Text(), "mod:fire.dds");
  EXPECT_TRUE(Send(editor, XEV_KEY_DOWN, C("TexName"), 13));
  EXPECT_STREQ(Layer().texture.Text(), "mod:smoke.dds");
}

}  // namespace
