// The particle editor's parameter panel: steps of the "+" and "-" buttons, typed values, the
// refresh that clamps and shows, the choices, when controls are active, the curve views and
// the curve dialog they open.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/particleeffect.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/particlelayer.h"
#include "gfx/particlemanager.h"
#include "tests/tools/toolwindowsfixture.h"
#include "tools/particleeditor.h"
#include "tools/xcheckbox.h"
#include "tools/xcurvedialog.h"
#include "tools/ximagebox.h"
#include "tools/xlistbox.h"
#include "tools/xmenuitem.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"

namespace {

// Counts the effects the particle manager makes.
struct EffectCounter : ParticleEffectListener {
  // Destroyed effects do not lower this, so replacing the preview counts as one. A test that wants
  // the count of a single action sets it back to 0 first.
  int created = 0;
  void OnEffectCreated(ParticleEffect*) override { ++created; }
  void OnEffectDestroyed(ParticleEffect*) override {}
};

// Opens the particle editor through its menu item for every test and drives it with events, as a
// user would. Results are read in three places: the layer description, the text or choice shown by
// the control, and the preview effect.
class ParticlePanelTest : public ToolWindowsTest {
 protected:
  void SetUp() override {
    ToolWindowsTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // code below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    editor = menu->GetParticleEditor();
    LoadWorld();
    Send(editor, XEV_CLICK, editor->GetMenuItem());
    ASSERT_NE(editor->GetCurrentLayer(), nullptr);
    // Attached last, so effects made while the editor opens are not counted and each test starts
    // from 0.
    ParticleManager::GetInstance()->SetListener(&effects);
  }
  void TearDown() override {
    // The manager holds a pointer to a member of this fixture, so it has to let go of it before
    // the fixture is destroyed.
    ParticleManager::GetInstance()->ClearListener();
    ToolWindowsTest::TearDown();
  }
  // Looks a control up by name. ASSERT cannot be used in a function that returns a value, so a
  // missing control is reported with EXPECT and its name.
  XControl* C(const char* name) const {
    XControl* control = editor->Control(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  std::string Text(const char* box) const { return static_cast<XEditBox*>(C(box))->GetCaption().Text(); }
  // Setting the caption alone changes only the box; the event that follows makes the editor read
  // the text into the layer. It must be reported as handled.
  void Type(const char* box, const char* text) {
    static_cast<XEditBox*>(C(box))->SetCaption(text);
    EXPECT_TRUE(Send(editor, XEV_SELECT, C(box))) << box;
  }
  // The layer being edited, fetched afresh on each call, so after "NewLayer" it is the new one.
  // Writing through it bypasses the controls, which follow only after RefreshControls.
  EmitterLayerDesc& Layer() { return *editor->GetCurrentLayer(); }
  // Position of a radio group in the field table, or -1 if no group has that name. The same index
  // is what GetChoice expects.
  int RadioIndex(const char* name) const {
    for (int r = 0; r < particlefields::kRadioCount; ++r)
      if (std::strcmp(particlefields::kRadios[r].group, name) == 0) return r;
    return -1;
  }
  std::string Chosen(const char* group) const {
    XRadioButton* b = static_cast<XRadioGroup*>(C(group))->GetSelected();
    return b != nullptr ? b->GetCaption().Text() : "<none>";
  }
  ParticleEditor* editor = nullptr;
  EffectCounter effects;
};

// The expected numbers fit a factor of 1 for a click and 1 plus 2 per second held. BR steps by 4:
// a click gives 100 + 4 = 104, two seconds give 100 + 5 * 4 = 120. DirVarY after one second gives
// 3 * 0.01. Most fields stop at their limit (BR 2 - 4 shows 0.0, MP 10 - 10 shows 1), but the
// colour byte CSR wraps from 255 to 0 and back.
TEST_F(ParticlePanelTest, ButtonsStepByFactorTimesTheStepAndHeldButtonsSpeedUp) {
  struct Case {
    const char* box;
    const char* button;
    float start;
    int heldMilliseconds;  // -1: a click
    const char* shown;
  };
  const Case cases[] = {
      {"BR", "BR+", 100, -1, "104.0"},     {"BR", "BR+", 100, 2000, "120.0"}, {"BR", "BR-", 2, -1, "0.0"},
      {"MP", "MP-", 10, -1, "1"},          {"MP", "MP+", 1, -1, "11"},        {"MP", "MP+", 1, 2000, "51"},
      {"CSR", "CSR+", 254, -1, "255"},     {"CSR", "CSR+", 255, -1, "0"},      {"CSR", "CSR-", 0, -1, "255"},
      {"LT", "LT-", 2, -1, "1.9"},          {"DirX", "DirX+", 0, -1, "0.01"},   {"GZ", "GZ-", 0, -1, "-0.20"},
      {"SpeedStart", "SS+", 100, -1, "100.2"}, {"DirVarY", "DVY-", 0, 1000, "-0.03"},
  };
  for (const Case& c : cases) {
    // Only the text is set here, with no event, so the step has to start from what the box shows.
    static_cast<XEditBox*>(C(c.box))->SetCaption(BLString::Printf("%g", static_cast<double>(c.start)).Text());
    // A click carries no duration; a held button sends a value change with the milliseconds held
    // so far.
    const uint32_t type = c.heldMilliseconds < 0 ? XEV_CLICK : XEV_VALUE_CHANGED;
    EXPECT_TRUE(Send(editor, type, C(c.button), c.heldMilliseconds < 0 ? 0 : c.heldMilliseconds)) << c.button;
    EXPECT_EQ(Text(c.box), c.shown) << c.button << " from " << c.start;
  }
  // These checks rely on the order of the table: they see what the last case for each field left
  // behind, such as MP at 51 and CSR at 255 after wrapping down from 0.
  EXPECT_FLOAT_EQ(Layer().gravity[2], -0.2f);
  EXPECT_EQ(Layer().startColor[0], 255);
  EXPECT_EQ(Layer().maxParticles, 51);
  EXPECT_EQ(editor->GetPreview()->GetLayer(0)->GetDesc().maxParticles, 51) << "a rebuilt preview";
}

TEST_F(ParticlePanelTest, TypedValuesCountAtOnceAndTheRefreshClampsThem) {
  // Kept across the lifetime edits to show that the same effect object takes the new value. After
  // the particle count changes it must be fetched again, because the preview is then a new object.
  ParticleEffect* preview = editor->GetPreview();
  Type("LT", "0");
  EXPECT_EQ(effects.created, 0) << "applied live";
  EXPECT_FLOAT_EQ(Layer().lifetime, 0.1f);
  EXPECT_EQ(Text("LT"), "0.1");
  EXPECT_FLOAT_EQ(preview->GetLayer(0)->GetDesc().lifetime, 0.1f);
  Type("LT", "2.50");
  EXPECT_FLOAT_EQ(Layer().lifetime, 2.5f);
  // The panel's own format for this field has one decimal and would give "2.5".
  EXPECT_EQ(Text("LT"), "2.50") << "a text that means the value stays as typed";
  Type("DirZ", "-3");
  EXPECT_FLOAT_EQ(Layer().direction[2], -1.0f);
  EXPECT_EQ(Text("DirZ"), "-1.00");
  Type("MP", "0");
  EXPECT_EQ(Layer().maxParticles, 1);
  EXPECT_EQ(effects.created, 1) << "the particle count re-creates the preview";
  EXPECT_EQ(editor->GetPreview()->GetLayer(0)->GetDesc().maxParticles, 1);
  // Colour bytes wrap instead of clamping: 300 - 256 = 44.
  Type("CEA", "300");
  EXPECT_EQ(Layer().endColor[3], 44);
  // A number that is no finite value keeps the field.
  Layer().birthRate = 12.0f;
  // "1e999" is too large for a floating-point value and so ends up infinite like "inf". In each
  // case the box goes back to the stored 12.0 as well.
  for (const char* text : {"inf", "1e999", "nan", "-inf"}) {
    Type("BR", text);
    EXPECT_FLOAT_EQ(Layer().birthRate, 12.0f) << text;
    EXPECT_EQ(Text("BR"), "12.0") << text;
  }
  Type("BR", "abc");
  EXPECT_FLOAT_EQ(Layer().birthRate, 0.0f) << "a text without a number reads as 0";
  // Focusing a box counts as a change too.
  static_cast<XEditBox*>(C("RX"))->SetCaption("7");
  // No select event is sent here; activating the box is enough to store the 7.
  EXPECT_TRUE(Send(editor, XEV_ACTIVATED, C("RX")));
  EXPECT_FLOAT_EQ(Layer().radius[0], 7.0f);
}

// Different stored numbers may show the same choice: Collision 2 and 7 both show "World",
// DetailGroup 3 and 4 both "high", Type 0 and 4 both "Single". The caption therefore does not tell
// the exact stored value.
TEST_F(ParticlePanelTest, ChoicesShowTheStoredValuesAndSetTheirFields) {
  struct Case {
    const char* group;
    int value;
    const char* shown;
  };
  const Case cases[] = {{"BM", 0, "Additive"},        {"BM", 5, "Alphablend"},   {"Shape", 1, "Cube"},
                        {"Shape", 9, "Hollow Sphere"}, {"Collision", 2, "World"}, {"Collision", 7, "World"},
                        {"Type", 0, "Single"},         {"Type", 4, "Single"},     {"Enabled", 0, "Disabled"},
                        {"Alignment", 3, "Z"},         {"DetailGroup", 4, "high"}, {"DetailGroup", 3, "high"}};
  for (const Case& c : cases) {
    const int r = RadioIndex(c.group);
    // Fatal, because -1 would index before the start of the table.
    ASSERT_GE(r, 0) << c.group;
    particlefields::kRadios[r].set(Layer(), c.value);
    // The setter wrote straight into the layer, so the group shows the new value only after a
    // refresh.
    editor->RefreshControls();
    EXPECT_EQ(Chosen(c.group), c.shown) << c.group << " " << c.value;
  }
  // A choice sets the field.
  const int blending = RadioIndex("BM");
  auto* group = static_cast<XRadioGroup*>(C("BM"));
  // Select changes the group alone; the click sent next makes the editor copy the choice into the
  // layer.
  group->Select(editor->GetChoice(blending, 0));
  EXPECT_TRUE(Send(editor, XEV_CLICK, group));
  EXPECT_EQ(Layer().blending, 0);
  auto* shape = static_cast<XRadioGroup*>(C("Shape"));
  shape->Select(editor->GetChoice(RadioIndex("Shape"), 2));
  EXPECT_TRUE(Send(editor, XEV_CLICK, shape));
  EXPECT_EQ(Layer().shape, 2);
}

TEST_F(ParticlePanelTest, CheckBoxesSetTheirFieldsAndFullInitialisationEveryLayer) {
  // Adds a second layer and makes it current, so the test can tell a setting of one layer from one
  // that spreads to all.
  Send(editor, XEV_CLICK, C("NewLayer"));
  auto* box = static_cast<XCheckBox*>(C("fullinit"));
  box->SetChecked(true);
  EXPECT_TRUE(Send(editor, XEV_CLICK, box));
  EXPECT_TRUE(editor->GetTemplate()->GetLayer(0)->fullInit);
  EXPECT_TRUE(editor->GetTemplate()->GetLayer(1)->fullInit);
  auto* rotate = static_cast<XCheckBox*>(C("Rotate"));
  rotate->SetChecked(true);
  Send(editor, XEV_CLICK, rotate);
  EXPECT_TRUE(Layer().rotationEnabled);
  // Unlike full initialisation, rotation stays with the current layer.
  EXPECT_FALSE(editor->GetTemplate()->GetLayer(0)->rotationEnabled);
  // Ticking the box also wakes the rotation controls, with no explicit refresh from the test.
  EXPECT_TRUE(C("RotSt")->IsActive());
  EXPECT_TRUE(C("randomStart")->IsActive());
}

TEST_F(ParticlePanelTest, ControlsAreActiveByTheirRules) {
  struct Case {
    const char* control;
    // Lambdas without captures convert to this plain function pointer. The returned bool only lets
    // them end in an assignment; the loop ignores it.
    bool (*setup)(EmitterLayerDesc&);
    bool active;
  };
  auto plain = [](EmitterLayerDesc& d) { return d.subEffectEnabled = false; };
  auto sub = [](EmitterLayerDesc& d) { return d.subEffectEnabled = true; };
  // The restart delay needs both restart enabled and type 0. This setup and the next one differ
  // only in the type, so the type alone decides the result.
  auto single = [](EmitterLayerDesc& d) {
    d.type = 0;
    return d.restartEnabled = true;
  };
  auto loopWithRestart = [](EmitterLayerDesc& d) {
    d.type = 1;
    return d.restartEnabled = true;
  };
  auto distort = [](EmitterLayerDesc& d) {
    d.subEffectEnabled = false;
    return d.distortEnabled = true;
  };
  // Distortion stays enabled here; the sub-effect flag by itself must switch its controls off.
  auto distortSub = [](EmitterLayerDesc& d) {
    d.subEffectEnabled = true;
    return d.distortEnabled = true;
  };
  auto computeAlways = [](EmitterLayerDesc& d) { return d.computeAlways = true; };
  auto computeSometimes = [](EmitterLayerDesc& d) { return !(d.computeAlways = false); };
  auto shader = [](EmitterLayerDesc& d) {
    d.subEffectEnabled = false;
    return d.shaderEnabled = true;
  };
  const Case cases[] = {
      {"SizeStart", plain, true},        {"SizeStart", sub, false},       {"SizeEndVar-", sub, false},
      {"BM", sub, false},                {"Shape", sub, false},           {"Alignment", sub, false},
      {"Collision", sub, true},          {"SpeedStart", sub, true},       {"rede", single, true},
      {"redev+", loopWithRestart, false}, {"DelayLabel", single, true},   {"DelayVarianceLabel", loopWithRestart, false},
      {"delayrestart", single, true},    {"delayrestart", loopWithRestart, false}, {"DSX", distort, true},
      {"DEZ+", distortSub, false},       {"invisdelay", computeAlways, false}, {"invisdelay", computeSometimes, true},
      {"ShaderName", shader, true},      {"UseShader", sub, false},       {"flipU", sub, false},
      {"HazeEffect", plain, true},       {"EmitEmitter", sub, true},      {"LoadEmitter", sub, true},
      {"LoadEmitter", plain, false},     {"RotSt", plain, false},
  };
  for (const Case& c : cases) {
    Layer() = *editor->GetTemplate()->GetLayer(0);
    c.setup(Layer());
    // Activity is worked out from the layer during the refresh, so fields changed directly have no
    // effect on the controls before it.
    editor->RefreshControls();
    EXPECT_EQ(C(c.control)->IsActive(), c.active) << c.control;
  }
  // "UseShader" shows checked only without sub-effects.
  Layer().shaderEnabled = true;
  // The shader field stays true; only its display gives way to the sub-effects.
  Layer().subEffectEnabled = true;
  editor->RefreshControls();
  EXPECT_FALSE(static_cast<XCheckBox*>(C("UseShader"))->IsChecked());
}

TEST_F(ParticlePanelTest, TheCurveViewsDrawTheCurvesOverTheirBackground) {
  // Three evenly spaced points put the middle one at half the width. Values run from 0 at the
  // bottom edge to 1 at the top.
  Layer().alpha.count = 3;
  Layer().alpha.keys[0] = 0.0f;
  Layer().alpha.keys[1] = 1.0f;
  Layer().alpha.keys[2] = 0.5f;
  // Drops whatever was drawn earlier, so the counts cover this one paint.
  painter->Clear();
  editor->PaintCurveViews();
  const XRect alpha = editor->GetCurveView(ParticleEditor::kAlphaView)->GetRect();
  const XRect inner(alpha.x + 1, alpha.y + 1, alpha.w - 1, alpha.h - 1);
  int gradients = 0, lines = 0;
  bool firstSegment = false;
  for (const auto& call : painter->calls) {
    gradients += call.kind == RecordingPainter::kGradient ? 1 : 0;
    // Curves are drawn in opaque black; the colour test leaves out lines of other colours.
    if (call.kind == RecordingPainter::kLine && call.c[0] == 0xff000000u) {
      ++lines;
      // From value 0 at the left bottom to value 1 at the top middle. Screen y grows downwards, so
      // the bottom is y + h.
      firstSegment = firstSegment || (call.x0 == inner.x && call.y0 == inner.y + inner.h &&
                                      call.x1 == inner.x + inner.w / 2 && call.y1 == inner.y);
    }
  }
  // Four backgrounds and one colour segment (the default colour curve has two points).
  EXPECT_EQ(gradients, 4 + 1);
  // A curve of n points has n - 1 lines: two for alpha with its three points, one each for size
  // and speed.
  EXPECT_EQ(lines, 2 + 1 + 1) << "alpha, size and speed";
  EXPECT_TRUE(firstSegment);
  // A layer with sub-effects draws only the speed curve.
  Layer().subEffectEnabled = true;
  painter->Clear();
  editor->PaintCurveViews();
  // The backgrounds are still painted; the colour segment is what has gone.
  EXPECT_EQ(painter->Count(RecordingPainter::kGradient), 4);
  int black = 0;
  for (const auto& call : painter->Of(RecordingPainter::kLine)) black += call.c[0] == 0xff000000u ? 1 : 0;
  EXPECT_EQ(black, 1);
}

TEST_F(ParticlePanelTest, TheViewsOpenTheCurveDialogWhichEditsTheLayerInPlace) {
  XCurveDialog* dialog = editor->GetCurveDialog();
  ASSERT_NE(dialog, nullptr);
  Layer().subEffectEnabled = true;
  // With sub-effects on, these three views leave the click unhandled and the dialog closed; only
  // the speed view still opens it.
  EXPECT_FALSE(Send(editor, XEV_CLICK, editor->GetCurveView(ParticleEditor::kColourView)));
  EXPECT_FALSE(Send(editor, XEV_CLICK, editor->GetCurveView(ParticleEditor::kAlphaView)));
  EXPECT_FALSE(Send(editor, XEV_CLICK, editor->GetCurveView(ParticleEditor::kSizeView)));
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_TRUE(Send(editor, XEV_CLICK, editor->GetCurveView(ParticleEditor::kSpeedView)));
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_FALSE(dialog->IsColourMode());
  // An open dialog would take the next click meant for the editor, so it is closed first.
  dialog->Hide();
  Layer().subEffectEnabled = false;
  EXPECT_TRUE(Send(editor, XEV_CLICK, editor->GetCurveView(ParticleEditor::kColourView)));
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_TRUE(dialog->IsColourMode());
  // While it is open every event goes to it: a click of "NewLayer" does nothing.
  EXPECT_FALSE(Send(editor, XEV_CLICK, C("NewLayer")));
  EXPECT_EQ(editor->GetTemplate()->GetLayerCount(), 1);
  // The top left corner of the view means the first point at full value, which arrives as 1.0 in
  // the red curve below.
  dialog->SetPointAt(dialog->GetView()->GetClientRect().x, dialog->GetView()->GetClientRect().y);
  // Reset so that the check below counts only what OK causes.
  effects.created = 0;
  Send(dialog, XEV_CLICK, dialog->GetOkButton());
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_FLOAT_EQ(Layer().red.keys[0], 1.0f);
  EXPECT_EQ(effects.created, 1) << "OK restarts the preview";
  // The alpha curve's scale is fixed, the size curve's is not.
  Send(editor, XEV_CLICK, editor->GetCurveView(ParticleEditor::kAlphaView));
  EXPECT_FALSE(dialog->GetScaleBox()->IsActive());
  // Closes the dialog so that the click on the size view reaches the editor.
  Send(dialog, XEV_CLICK, dialog->GetCancelButton());
  Send(editor, XEV_CLICK, editor->GetCurveView(ParticleEditor::kSizeView));
  EXPECT_TRUE(dialog->GetScaleBox()->IsActive());
  // The dialog was loaded from the size curve: it holds one value for each point.
  EXPECT_EQ(dialog->GetValues().size(), static_cast<size_t>(Layer().size.count));
}

}  // namespace
