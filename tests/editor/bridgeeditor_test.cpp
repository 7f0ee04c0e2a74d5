// The bridge editor: the proposed box, the fields and their clamps, the steppers, the drags in
// the preview, Ok and Cancel, and the box drawn by the frame hook.
#include "editor/bridgeeditor.h"

#include <cmath>
#include <string>

#include "editor/bridgeeditorview.h"
#include "editor/editorkeys.h"
#include "engine/core/viscore.h"
#include "engine/math/vismath.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "world/geometry/orientedbox.h"

namespace {

// Gives every test a prototype without a container volume, so the editor has to propose a box
// unless the test sets one itself. The helpers work through the dialog's controls and events, as a
// user would.
class BridgeEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    bridge = dynamic_cast<BridgeEditor*>(gEditor->FindTool("bridgeedit.xml"));
    ASSERT_NE(bridge, nullptr);
    prototype = BoxPrototype();
    ASSERT_NE(prototype, nullptr);
    // The prototype may come with a box of its own. The pointer is cleared after the delete
    // because the editor and TearDown both look at it.
    delete prototype->mContainerVolume;
    prototype->mContainerVolume = nullptr;
  }
  // Ok, or a test itself, can leave a box in the prototype. It is freed before the base class
  // tears down, while the prototype can still be reached; the null check covers a SetUp that
  // stopped early.
  void TearDown() override {
    if (prototype != nullptr) {
      delete prototype->mContainerVolume;
      prototype->mContainerVolume = nullptr;
    }
    EditorTest::TearDown();
  }
  void Open() {
    bridge->SetPrototype(prototype);
    bridge->Show(true);
  }
  std::string Text(const char* name) const { return bridge->GetControl(name)->GetCaption().Text(); }
  // Setting the caption alone commits nothing; the XEV_SELECT that follows makes the editor read
  // the field, clamp the value and write it back formatted.
  void Type(const char* name, const char* text) {
    XControl* field = bridge->GetControl(name);
    field->SetCaption(text);
    EXPECT_TRUE(bridge->OnEvent(XEvent::Ints(XEV_SELECT, field, 0, 0)));
  }
  // XEV_CLICK is a single press; tests pass XEV_VALUE_CHANGED for the repeat of a stepper that is
  // held down.
  bool Press(const char* name, uint32_t type = XEV_CLICK) {
    return bridge->OnEvent(XEvent::Ints(type, bridge->GetControl(name), 0, 0));
  }
  // The view's input at a point of the control.
  bool Mouse(uint32_t type, float x, float y) {
    BridgeEditorView* view = bridge->GetView();
    // Adds the control's position on the screen, so tests can give points relative to the view's
    // corner.
    return view->OnInput(XEvent::Floats(type, view, view->GetRect().x + x, view->GetRect().y + y));
  }

  BridgeEditor* bridge = nullptr;
  Prototype* prototype = nullptr;
};

TEST_F(BridgeEditorTest, APrototypeWithoutABoxGetsTheBoxAroundItsPreview) {
  Open();
  ASSERT_NE(bridge->GetBox(), nullptr);
  const PreviewBox bounds = bridge->GetScene().GetBoundingBox();
  const OrientedBox& box = *bridge->GetBox();
  for (int i = 0; i < 3; ++i) {
    // Extents are half sizes: bounds from -2 to 6 would give an extent of 4 and a centre of 2. The
    // size fields show the full size, hence the factor 2 further down.
    EXPECT_FLOAT_EQ(box.mExtents[i], (bounds.max[i] - bounds.min[i]) * 0.5f);
    EXPECT_FLOAT_EQ(box.mCentre[i], (bounds.max[i] + bounds.min[i]) * 0.5f);
  }
  EXPECT_TRUE(box.mRotation == VisMatrix3x3_cl());
  EXPECT_EQ(Text("WidthE"), std::string(BLString::Printf("%.2f", double(2.0f * box.mExtents.x)).Text()));
  EXPECT_EQ(Text("GXRE"), "0.00");
  EXPECT_TRUE(bridge->IsShown());
}

TEST_F(BridgeEditorTest, CancelLeavesThePrototypeAsItWasAndOkMakesItABridge) {
  Open();
  // Comparing the whole serialised text catches a change to any saved field, not just to the box.
  const std::u16string before = SerialisedPrototype(*prototype);
  Press("GXP+");
  Type("HeightE", "12");
  EXPECT_TRUE(Press("Cancel"));
  EXPECT_EQ(prototype->mContainerVolume, nullptr);
  EXPECT_EQ(SerialisedPrototype(*prototype), before);
  EXPECT_EQ(bridge->GetBox(), nullptr);
  EXPECT_FALSE(bridge->IsShown());

  Open();
  Type("GXPE", "10");
  Type("HeightE", "12");
  EXPECT_TRUE(Press("Ok"));
  ASSERT_NE(prototype->mContainerVolume, nullptr);
  EXPECT_FLOAT_EQ(prototype->mContainerVolume->mCentre.x, 10.0f);
  // The typed height of 12 is stored as a half size of 6.
  EXPECT_FLOAT_EQ(prototype->mContainerVolume->mExtents.z, 6.0f);
  EXPECT_EQ(bridge->GetBox(), nullptr);
  EXPECT_FALSE(bridge->IsShown());
  EXPECT_NE(SerialisedPrototype(*prototype).find(u"contvol"), std::u16string::npos);
}

TEST_F(BridgeEditorTest, AnExistingBoxIsEditedAsACopyAndCancelIsExact) {
  // Half sizes 4, 5, 6 must show as 8, 10 and 12, while the centre and the angle appear unchanged.
  // The prototype owns this box, and TearDown frees it.
  prototype->mContainerVolume = new OrientedBox(VisVector_cl(4.0f, 5.0f, 6.0f), VisVector_cl(1.0f, 2.0f, 3.0f),
                                                VisMath_cl::EulerToMatrix(30.0f, 0.0f, 0.0f));
  const std::u16string before = SerialisedPrototype(*prototype);
  Open();
  EXPECT_EQ(Text("WidthE"), "8.00");
  EXPECT_EQ(Text("LengthE"), "10.00");
  EXPECT_EQ(Text("HeightE"), "12.00");
  EXPECT_EQ(Text("GXPE"), "1.00");
  EXPECT_EQ(Text("GXRE"), "30.00");
  // The editor must hold its own copy: after four steppers the prototype's centre is still at 1,
  // and Cancel has nothing to undo there.
  ASSERT_NE(bridge->GetBox(), prototype->mContainerVolume);
  for (const char* button : {"GXP+", "Width-", "GZR+", "Height+"}) Press(button);
  EXPECT_FLOAT_EQ(prototype->mContainerVolume->mCentre.x, 1.0f);
  Press("Cancel");
  EXPECT_EQ(SerialisedPrototype(*prototype), before);
}

TEST_F(BridgeEditorTest, TypedValuesAreClampedAndStepsAreNot) {
  Open();
  // Typed angles stay within 0 to 360, positions within -16384 to 16384, and sizes don't go below
  // 0. Text that isn't a number counts as 0, a trailing letter is dropped, and 7.256 is shown
  // rounded.
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
  } const cases[] = {
      {"GXRE", "400", "360.00"},     {"GXRE", "-1", "0.00"},        {"WidthE", "-5", "0.00"},
      {"GZPE", "20000", "16384.00"}, {"GYPE", "-20000", "-16384.00"}, {"LengthE", "abc", "0.00"},
      {"HeightE", "7.256", "7.26"},  {"GYRE", "12.5x", "12.50"},
  };
  for (const Case& c : cases) {
    Type(c.field, c.typed);
    EXPECT_EQ(Text(c.field), c.shown) << c.field << " " << c.typed;
  }
  // Steppers skip the clamps of typed input: 360 plus 5 shows 365.00, and a width of 0 less 1
  // leaves a half size of -0.5, so a box being edited can have a negative extent.
  Type("GXRE", "360");
  Press("GXR+");
  EXPECT_EQ(Text("GXRE"), "365.00");
  Type("WidthE", "0");
  Press("Width-");
  EXPECT_EQ(Text("WidthE"), "-1.00");
  EXPECT_FLOAT_EQ(bridge->GetBox()->mExtents.x, -0.5f);
}

TEST_F(BridgeEditorTest, StepsByClickRepeatAndShift) {
  Open();
  // Positions and sizes step by 1 on a click and by 2 on a repeat, and Shift makes a position step
  // five times as large. Angles step by 5 whether clicked, repeated or shifted.
  struct Case {
    const char* button;
    uint32_t type;
    bool shift;
    const char* field;
    float change;
  } const cases[] = {
      {"GXP+", XEV_CLICK, false, "GXPE", 1.0f},         {"GXP+", XEV_VALUE_CHANGED, false, "GXPE", 2.0f},
      {"GXP-", XEV_CLICK, true, "GXPE", -5.0f},         {"GXP-", XEV_VALUE_CHANGED, true, "GXPE", -10.0f},
      {"Length+", XEV_CLICK, false, "LengthE", 1.0f},   {"Height-", XEV_VALUE_CHANGED, false, "HeightE", -2.0f},
      {"GYR+", XEV_CLICK, false, "GYRE", 5.0f},         {"GYR-", XEV_VALUE_CHANGED, true, "GYRE", -5.0f},
      {"GZR+", XEV_VALUE_CHANGED, false, "GZRE", 5.0f},
  };
  for (const Case& c : cases) {
    // Shift is a held key, not part of the event, so it has to be released at the end of the pass
    // or the following cases would run with it.
    if (c.shift) Key(editorkeys::kLeftShift, true);
    // Read afresh for each case, because the starting values come from the preview's bounds and
    // earlier steps add up.
    const float before = float(std::atof(Text(c.field).c_str()));
    EXPECT_TRUE(Press(c.button, c.type));
    EXPECT_FLOAT_EQ(float(std::atof(Text(c.field).c_str())), before + c.change) << c.button;
    if (c.shift) Key(editorkeys::kLeftShift, false);
  }
  EXPECT_FALSE(bridge->OnEvent(XEvent::Ints(XEV_SELECT, bridge->GetControl("Ok"), 0, 0)));
}

TEST_F(BridgeEditorTest, DragsMoveTheBoxOnTheGroundAndWithAltUpAndDown) {
  Open();
  bridge->FrameUpdate();
  const VisVector_cl start = bridge->GetBox()->mCentre;
  BridgeEditorView* view = bridge->GetView();
  VisVector_cl a, b;
  ASSERT_TRUE(view->PointOnHorizontalPlane(100.0f, 100.0f, a));
  ASSERT_TRUE(view->PointOnHorizontalPlane(160.0f, 130.0f, b));
  EXPECT_TRUE(Mouse(XIN_LEFT_DOWN, 100.0f, 100.0f));
  EXPECT_TRUE(Mouse(XIN_MOUSE_MOVE, 160.0f, 130.0f));
  // The box follows the distance between the two ground points under the cursor, times kDragScale,
  // and not the distance in pixels.
  const float sx = (b.x - a.x) * BridgeEditorView::kDragScale, sy = (b.y - a.y) * BridgeEditorView::kDragScale;
  EXPECT_NEAR(bridge->GetBox()->mCentre.x, start.x + sx, 1e-3f);
  EXPECT_NEAR(bridge->GetBox()->mCentre.y, start.y + sy, 1e-3f);
  EXPECT_FLOAT_EQ(bridge->GetBox()->mCentre.z, start.z);
  EXPECT_TRUE(Mouse(XIN_LEFT_UP, 160.0f, 130.0f));
  EXPECT_EQ(Text("GXPE"), std::string(BLString::Printf("%.2f", double(bridge->GetBox()->mCentre.x)).Text()));

  const VisVector_cl moved = bridge->GetBox()->mCentre;
  Key(editorkeys::kLeftAlt, true);
  // Runs the first drag backwards, so its ground movement in y is -sy. With Alt held that amount
  // goes to the height, and x and y must stay put.
  Mouse(XIN_LEFT_DOWN, 160.0f, 130.0f);
  Mouse(XIN_MOUSE_MOVE, 100.0f, 100.0f);
  Mouse(XIN_LEFT_UP, 100.0f, 100.0f);
  Key(editorkeys::kLeftAlt, false);
  EXPECT_FLOAT_EQ(bridge->GetBox()->mCentre.x, moved.x);
  EXPECT_FLOAT_EQ(bridge->GetBox()->mCentre.y, moved.y);
  EXPECT_NEAR(bridge->GetBox()->mCentre.z, moved.z - sy, 1e-3f);

  // A move without a press moves nothing; after Cancel no input is taken.
  Mouse(XIN_MOUSE_MOVE, 300.0f, 200.0f);
  EXPECT_FLOAT_EQ(bridge->GetBox()->mCentre.z, moved.z - sy);
  Press("Cancel");
  EXPECT_FALSE(Mouse(XIN_LEFT_DOWN, 100.0f, 100.0f));
}

TEST_F(BridgeEditorTest, TheFrameHookDrawsTheBoxAndItsEndsAtTheBridgeOrigin) {
  Open();
  Type("GXPE", "0");
  Type("GYPE", "0");
  Type("GZPE", "0");
  Type("WidthE", "20");
  Type("LengthE", "10");
  Type("HeightE", "4");
  Type("GXRE", "0");
  Type("GYRE", "0");
  Type("GZRE", "0");
  // Drops lines drawn earlier, so that the counts below belong to a single frame.
  VisCore::Get().m_Lines.clear();
  bridge->FrameUpdate();
  const auto& lines = VisCore::Get().m_Lines;
  // 12 thin white lines and 24 thick blue ones; the loop sorts them by colour and width, and also
  // finds how far the blue ones reach in x.
  ASSERT_EQ(lines.size(), 36u);
  int white = 0, blue = 0;
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& line : lines) {
    if (line.color.r == 255 && line.color.g == 255 && line.color.b == 255 && line.width == 1.0f) ++white;
    if (line.color.r == 0 && line.color.g == 0 && line.color.b == 255 && line.width == 4.0f) {
      ++blue;
      minX = std::min({minX, line.a.x, line.b.x});
      maxX = std::max({maxX, line.a.x, line.b.x});
    }
  }
  EXPECT_EQ(white, 12);
  EXPECT_EQ(blue, 24);
  // The box is centred on 0 but drawn around x = 30000, the bridge origin. A width of 20 therefore
  // reaches from 29990 to 30010.
  EXPECT_FLOAT_EQ(minX, 30000.0f - 10.0f);
  EXPECT_FLOAT_EQ(maxX, 30000.0f + 10.0f);
  // The preview scene must be hidden again once the frame update returns, even though the editor
  // is still open.
  EXPECT_FALSE(bridge->GetScene().IsShown());
  const VisVector_cl target = bridge->GetView()->GetTarget();
  // The camera has to look at the far-off place where the box is drawn, not at the map's own
  // origin.
  EXPECT_GT(target.x, 29000.0f);
  EXPECT_LT(target.z, -29000.0f);

  // Hidden, the hook draws nothing.
  Press("Cancel");
  VisCore::Get().m_Lines.clear();
  bridge->FrameUpdate();
  EXPECT_TRUE(VisCore::Get().m_Lines.empty());
}

}  // namespace
