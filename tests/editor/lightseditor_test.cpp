// The lights editor and its preview: the light list's labels, add, remove, copy and paste, the
// value steppers and colour boxes, the enabling, Cancel, the frame hook, and the preview's
// corner drags and lit-polygon points.
#include "editor/lightseditor.h"

#include <cmath>
#include <string>

#include "editor/editorkeys.h"
#include "editor/lightpreviewview.h"
#include "engine/render/vistextureobject.h"
#include "gfx/prototypelight.h"
#include "tests/editor/editorfixture.h"
#include "tests/editor/prototypetext.h"
#include "tools/xcheckbox.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xradiogroup.h"

namespace {

// The expected index is where the new point goes in the list, so an edge starting at point i gives
// i + 1. With no points there is no edge and the index is 0; a single point gives 1.
TEST(LightPreviewInsert, NewPointsGoAfterTheFirstPointOfTheNearestEdge) {
  LightPolygon polygon;
  EXPECT_EQ(LightPreviewView::InsertIndex(polygon, VisVector_cl(5.0f, 5.0f, 0.0f)), 0);
  polygon.mPoints = {{0.0f, 0.0f, 0.0f}};
  EXPECT_EQ(LightPreviewView::InsertIndex(polygon, VisVector_cl(5.0f, 5.0f, 0.0f)), 1);
  // Two points: both edges are the same segment; the earlier wins.
  polygon.mPoints = {{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}};
  EXPECT_EQ(LightPreviewView::InsertIndex(polygon, VisVector_cl(50.0f, 30.0f, 0.0f)), 1);
  // Each probe lies 10 or 20 units outside one side of a 100 unit square, so the nearest edge is
  // never in doubt. (50, -10) is 10 from the edge between points 0 and 1 but about 51 from the two
  // upright sides, giving 1.
  polygon.mPoints = {{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 0.0f}, {0.0f, 100.0f, 0.0f}};
  struct Case {
    VisVector_cl point;
    int index;
  } const cases[] = {{{50.0f, -10.0f, 0.0f}, 1}, {{110.0f, 50.0f, 0.0f}, 2}, {{50.0f, 120.0f, 0.0f}, 3},
                     {{-10.0f, 50.0f, 0.0f}, 4}};  // the closing edge: after the last point
  for (const Case& c : cases) EXPECT_EQ(LightPreviewView::InsertIndex(polygon, c.point), c.index);
}

// Tests act by handing events straight to the editor or its view, then read the result from the
// prototype's own lights and from the controls.
class LightsEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // editor would be started on a half-built fixture.
    if (HasFatalFailure()) return;
    StartEditor();
    editor = dynamic_cast<LightsEditor*>(gEditor->FindTool("lights.xml"));
    ASSERT_NE(editor, nullptr);
    traffic = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Traffic/trafficlight.z4p"));
    ASSERT_NE(traffic, nullptr);
    // The label and paste tests count on exactly three lights: they index 0 to 2 and expect the
    // next label to be "Light 3".
    ASSERT_EQ(traffic->mLights.GetCount(), 3);
  }
  void Open(Prototype* p) {
    editor->Open(p);
    editor->Show(true);
  }
  XControl* Control(const char* name) const { return editor->GetControl(name); }
  std::string Text(const char* name) const { return Control(name)->GetCaption().Text(); }
  // The type tells a single click from the repeat of a held stepper: pass XEV_VALUE_CHANGED for
  // the repeat.
  bool Click(const char* name, uint32_t type = XEV_CLICK) { return editor->OnEvent(XEvent::Ints(type, Control(name), 0, 0)); }
  bool Change(const char* name, int id) { return editor->OnEvent(XEvent::Ints(XEV_SELECT, Control(name), id, 0)); }
  bool Active(const char* name) const { return Control(name)->IsActive(); }
  XListBox* List() const { return dynamic_cast<XListBox*>(Control("List")); }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (int i = 0; i < List()->GetCount(); ++i) out.emplace_back(List()->GetItemTextByIndex(i));
    return out;
  }
  // Takes a row position and sends the row's id, which is what the event carries. After a removal
  // the position no longer matches the number in the label.
  void SelectLight(int index) { Change("List", List()->GetIdByIndex(index)); }
  // The caption has to be set first, because the event names only the box and carries no text.
  void Type(const char* box, const char* text) {
    Control(box)->SetCaption(text);
    Change(box, 0);
  }
  // The button is selected before the click is sent, since the event itself doesn't say which mode
  // was chosen. The tests use 1 for polygon mode and 0 to go back.
  void Mode(int mode) {
    auto* group = dynamic_cast<XRadioGroup*>(Control("EditMode"));
    group->Select(group->GetButtons()[size_t(mode)]);
    Click("EditMode");
  }
  // x and y count from the view's top left corner; the view's position is added because the event
  // uses the same coordinates as its rectangle.
  bool Mouse(uint32_t type, float x, float y) {
    LightPreviewView* view = editor->GetView();
    return view->OnInput(XEvent::Floats(type, view, view->GetRect().x + x, view->GetRect().y + y));
  }

  LightsEditor* editor = nullptr;
  Prototype* traffic = nullptr;
};

TEST_F(LightsEditorTest, LabelsKeepTheirNumbersAndAddedLightsGetTheNextOne) {
  Open(traffic);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Light 0", "Light 1", "Light 2"}));
  EXPECT_EQ(editor->GetSelectedLight(), nullptr);
  EXPECT_FALSE(Active("CopyLight"));
  // Copying one light needs a selection, copying all of them doesn't, so just after opening only
  // the second is enabled.
  EXPECT_TRUE(Active("CopyLightAll"));
  SelectLight(1);
  PrototypeLight* second = traffic->mLights[1];
  EXPECT_EQ(editor->GetSelectedLight(), second);
  EXPECT_EQ(editor->GetView()->GetLight(), second);
  Click("Remove");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Light 0", "Light 2"}));
  EXPECT_EQ(traffic->mLights.GetCount(), 2);
  // A copy of the selected light, with a new id and the added colour.
  SelectLight(0);
  PrototypeLight* first = traffic->mLights[0];
  Click("Add");
  ASSERT_EQ(traffic->mLights.GetCount(), 3);
  PrototypeLight* added = traffic->mLights[2];
  // Numbering goes on from the highest label. Two lights were left, so numbering by count would
  // have produced a second "Light 2".
  EXPECT_EQ(Labels().back(), "Light 3");
  EXPECT_NE(added->mId, first->mId);
  EXPECT_EQ(added->mColour, LightsEditor::kAddedColour);
  EXPECT_EQ(added->mLightType, first->mLightType);
  EXPECT_TRUE(added->mOffset[2] == first->mOffset[2]);
  EXPECT_EQ(editor->GetSelectedLight(), added);
  Click("Cancel");
  EXPECT_FALSE(editor->IsShown());
}

TEST_F(LightsEditorTest, CopiedLightsPasteIntoAnotherPrototypeWithNewIdsAndLabels) {
  Open(traffic);
  Click("CopyLightAll");
  EXPECT_EQ(editor->GetClipboard().size(), 3u);
  EXPECT_TRUE(Active("PasteLight"));
  // The clipboard has to outlive this session: the editor is closed here and opened again on
  // another prototype before pasting.
  Click("Ok");
  Prototype* box = BoxPrototype();
  const int count = box->mLights.GetCount();
  Open(box);
  Click("PasteLight");
  ASSERT_EQ(box->mLights.GetCount(), count + 3);
  // Labels count from 0, so three lights pasted after count existing ones end at count + 2. With
  // one light already there, the new ones would be 1, 2 and 3.
  EXPECT_EQ(Labels().back(), BLString::Printf("Light %d", count + 2).Text());
  EXPECT_EQ(editor->GetSelectedLight(), box->mLights[count + 2]);
  for (int i = 0; i < 3; ++i) EXPECT_NE(box->mLights[count + i]->mId, traffic->mLights[i]->mId);
  EXPECT_EQ(box->mLights[count]->mLightType, traffic->mLights[0]->mLightType);
  Click("Cancel");
  EXPECT_EQ(box->mLights.GetCount(), count);
}

TEST_F(LightsEditorTest, ColourBoxesClampAndAnEmptiedBoxStaysEmpty) {
  Open(traffic);
  SelectLight(0);
  PrototypeLight* light = traffic->mLights[0];
  // What is stored and what is shown are checked apart, because they differ for an emptied box:
  // the channel becomes 0 but the box stays blank, while "abc" is replaced by a visible 0.
  struct Case {
    const char* typed;
    int stored;
    const char* shown;
  } const cases[] = {{"300", 255, "255"}, {"-5", 0, "0"}, {"17", 17, "17"}, {"", 0, ""}, {"abc", 0, "0"}};
  for (const Case& c : cases) {
    Type("ColorG", c.typed);
    EXPECT_EQ(int((light->mColour >> 8) & 0xFF), c.stored) << c.typed;
    EXPECT_EQ(Text("ColorG"), c.shown) << c.typed;
  }
  // The steppers: 1 a click, 5 a repeat, within 0..255.
  Type("ColorB", "253");
  Click("B+");
  EXPECT_EQ(int(light->mColour & 0xFF), 254);
  // 254 plus the repeat step of 5 would be 259, which must stop at 255 and not wrap or spill into
  // the green bits above.
  Click("B+", XEV_VALUE_CHANGED);
  EXPECT_EQ(int(light->mColour & 0xFF), 255);
  Click("B+");
  EXPECT_EQ(int(light->mColour & 0xFF), 255);
  // Polygon mode without a polygon: white shown, edits change nothing.
  Mode(1);
  EXPECT_EQ(Text("ColorR"), "255");
  // The whole colour is compared, so neither typing nor a stepper may fall back to the light's own
  // colour when there is no polygon to edit.
  const uint32_t before = light->mColour;
  Type("ColorR", "10");
  Click("R-");
  EXPECT_EQ(light->mColour, before);
  Click("Cancel");
}

TEST_F(LightsEditorTest, SteppersStopAtTheirBounds) {
  Open(traffic);
  SelectLight(0);
  PrototypeLight* light = traffic->mLights[0];
  light->mCapIntensity = true;
  light->mIntensityLimit = 0.98f;
  Click("ILimit+");
  EXPECT_NEAR(light->mIntensityLimit, 0.99f, 1e-5f);
  // From 0.99 another step of 0.01 would reach 1.0, and the click leaves the value alone.
  Click("ILimit+");
  EXPECT_NEAR(light->mIntensityLimit, 0.99f, 1e-5f);
  // A full step down would give 0.005; the value stops at 0.01 instead.
  light->mIntensityLimit = 0.015f;
  Click("ILimit-");
  EXPECT_NEAR(light->mIntensityLimit, 0.01f, 1e-5f);
  // Forty repeats push hard against each end. Only the outer range of 0 to 1 is checked, not the
  // exact resting value.
  for (int i = 0; i < 40; ++i) Click("ILimit+", XEV_VALUE_CHANGED);
  EXPECT_LE(light->mIntensityLimit, 1.0f);
  for (int i = 0; i < 40; ++i) Click("ILimit-", XEV_VALUE_CHANGED);
  EXPECT_GE(light->mIntensityLimit, 0.0f);
  // The step is 0.05. From 0.03 it would go below zero, so the click is ignored and not clamped to
  // 0; from 0.05 it lands exactly on 0.
  light->mFlashFrequency = 0.03f;
  Click("FFreq-");
  EXPECT_FLOAT_EQ(light->mFlashFrequency, 0.03f);
  light->mFlashFrequency = 0.05f;
  Click("FFreq-");
  EXPECT_FLOAT_EQ(light->mFlashFrequency, 0.0f);
  // The first click may overshoot, 9.98 to 10.03, because the value was still under 10 before it.
  // The second is then refused.
  light->mFlashOffset = 9.98f;
  Click("FOffs+");
  Click("FOffs+");
  EXPECT_NEAR(light->mFlashOffset, 10.03f, 1e-4f);
  // A step of 1 would pass the upper bound, so the odd value is kept as it is and not pulled back
  // to 255. The repeat downwards takes off 5.
  light->mCoronaSize = 255.6f;
  Click("S+");
  EXPECT_FLOAT_EQ(light->mCoronaSize, 255.6f);
  Click("S-", XEV_VALUE_CHANGED);
  EXPECT_FLOAT_EQ(light->mCoronaSize, 250.6f);
  Click("Cancel");
}

TEST_F(LightsEditorTest, VisibilityAndBurnStatesAreEnabledByTypeAndKind) {
  Open(traffic);
  SelectLight(0);
  // Traffic light types are not "Standard".
  EXPECT_NE(traffic->mLights[0]->mLightType, 0);
  EXPECT_FALSE(Active("Visibility"));
  EXPECT_TRUE(Active("BSNormal"));
  // The event needs the entry's id, so the first entry's id is looked up by position. Choosing it
  // sets type 0, which turns Visibility on.
  Change("Lighttype", dynamic_cast<XDropList*>(Control("Lighttype"))->GetIdByIndex(0));
  EXPECT_EQ(traffic->mLights[0]->mLightType, 0);
  EXPECT_TRUE(Active("Visibility"));
  Click("Cancel");
  Prototype* car = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Vehicles/Civil/car.z4p"));
  ASSERT_NE(car, nullptr);
  ASSERT_GT(car->mLights.GetCount(), 0);
  Open(car);
  SelectLight(0);
  // The burn states depend on the kind of prototype: enabled for the traffic light above, disabled
  // for a car.
  EXPECT_FALSE(Active("BSNormal"));
  Click("Cancel");
}

TEST_F(LightsEditorTest, CancelIsExactAfterEveryKindOfEdit) {
  Prototype* box = BoxPrototype();
  // Taken before Open, so the final comparison also covers anything that opening the editor
  // changes in the prototype.
  const std::u16string before = SerialisedPrototype(*box);
  Open(box);
  SelectLight(0);
  Click("Add");
  Type("ColorR", "12");
  Click("S+");
  Mode(1);
  Click("AddPoly");
  Click("ClonePolyLight");
  Click("LitPolyTextured");
  Mode(0);
  editor->Update();
  Mouse(XIN_LEFT_DOWN, 210.0f, 157.0f);
  Mouse(XIN_MOUSE_MOVE, 250.0f, 120.0f);
  Mouse(XIN_LEFT_UP, 250.0f, 120.0f);
  // Add left the copy selected. Going back to row 0 removes an original light, so Cancel has to
  // restore a deleted light as well as drop an added one.
  SelectLight(0);
  Click("Remove");
  Click("Cancel");
  EXPECT_EQ(SerialisedPrototype(*box), before);
}

TEST_F(LightsEditorTest, TheFrameHookRendersThePreviewOnlyWhileShown) {
  Prototype* box = BoxPrototype();
  Open(box);
  VTextureObject* target = editor->GetView()->GetRenderTarget();
  ASSERT_NE(target, nullptr);
  // Counted after Open, so the checks measure only what FrameUpdate renders.
  const int rendered = target->m_iRenderedCount;
  editor->FrameUpdate();
  EXPECT_EQ(target->m_iRenderedCount, rendered + 1);
  // The preview scene must be hidden again once its frame has been rendered.
  EXPECT_FALSE(editor->GetScene().IsShown());
  Click("Ok");
  editor->FrameUpdate();
  EXPECT_EQ(target->m_iRenderedCount, rendered + 1);
}

TEST_F(LightsEditorTest, ACornerDragsAloneOrWithShiftAllFour) {
  Prototype* box = BoxPrototype();
  Open(box);
  SelectLight(0);
  PrototypeLight* light = box->mLights[0];
  light->mRadiate = true;
  editor->Update();
  LightPreviewView* view = editor->GetView();
  float x, y;
  // Corners are stored relative to the light's prototype, so the preview's origin is added before
  // projecting to view coordinates.
  ASSERT_TRUE(view->Project(light->mCorners[2] + LightPreviewView::Origin(), x, y));
  const VisVector_cl corners[4] = {light->mCorners[0], light->mCorners[1], light->mCorners[2], light->mCorners[3]};
  // The press is 3 pixels off the corner and must still pick it. The move to x + 43 is then a 40
  // pixel drag, and the release resets the selected index to -1.
  Mouse(XIN_LEFT_DOWN, x + 3.0f, y);
  EXPECT_EQ(view->GetSelectedIndex(), 2);
  Mouse(XIN_MOUSE_MOVE, x + 43.0f, y - 20.0f);
  Mouse(XIN_LEFT_UP, x + 43.0f, y - 20.0f);
  EXPECT_EQ(view->GetSelectedIndex(), -1);
  EXPECT_GT((light->mCorners[2] - corners[2]).GetLength(), 1.0f);
  // The drag keeps the corner's height; only its x and y may change.
  EXPECT_FLOAT_EQ(light->mCorners[2].z, corners[2].z);
  EXPECT_TRUE(light->mCorners[0] == corners[0]);
  Key(editorkeys::kLeftShift, true);
  ASSERT_TRUE(view->Project(light->mCorners[0] + LightPreviewView::Origin(), x, y));
  Mouse(XIN_LEFT_DOWN, x, y);
  Mouse(XIN_MOUSE_MOVE, x + 30.0f, y);
  Mouse(XIN_LEFT_UP, x + 30.0f, y);
  Key(editorkeys::kLeftShift, false);
  // Corner 0 was the one dragged, so movement of 1 and 3 shows that Shift carries the others
  // along.
  EXPECT_FALSE(light->mCorners[1] == corners[1]);
  EXPECT_FALSE(light->mCorners[3] == corners[3]);
  Click("Cancel");
}

TEST_F(LightsEditorTest, PolygonPointsArePlacedOnThePreviewDeletedAndTurnedAboutTheirCentre) {
  Prototype* box = BoxPrototype();
  Open(box);
  SelectLight(0);
  PrototypeLight* light = box->mLights[0];
  Mode(1);
  Click("AddPoly");
  LightPolygon* polygon = editor->GetSelectedPolygon();
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(editor->GetView()->GetPolygon(), polygon);
  editor->Update();
  // Read after AddPoly, so the later increase must come from placing points.
  const int revision = light->mRevision;
  // Three clicks on the box in the middle of the picture; a miss off to the side adds nothing.
  const float xs[3] = {180.0f, 240.0f, 210.0f}, ys[3] = {145.0f, 150.0f, 180.0f};
  for (int i = 0; i < 3; ++i) {
    Mouse(XIN_LEFT_DOWN, xs[i], ys[i]);
    Mouse(XIN_LEFT_UP, xs[i], ys[i]);
  }
  ASSERT_EQ(polygon->mPoints.size(), 3u);
  EXPECT_TRUE(light->mPolygon);
  EXPECT_GT(light->mRevision, revision);
  Mouse(XIN_LEFT_DOWN, 2.0f, 2.0f);
  Mouse(XIN_LEFT_UP, 2.0f, 2.0f);
  EXPECT_EQ(polygon->mPoints.size(), 3u);
  // Turning keeps the centroid.
  VisVector_cl centre(0.0f, 0.0f, 0.0f);
  // The weight of one third gives the centroid only because exactly three points were asserted
  // above.
  for (const VisVector_cl& p : polygon->mPoints) centre = centre + p * (1.0f / 3.0f);
  Mouse(XIN_RIGHT_DOWN, 100.0f, 100.0f);
  Mouse(XIN_MOUSE_MOVE, 140.0f, 120.0f);
  Mouse(XIN_RIGHT_UP, 140.0f, 120.0f);
  VisVector_cl after(0.0f, 0.0f, 0.0f);
  for (const VisVector_cl& p : polygon->mPoints) after = after + p * (1.0f / 3.0f);
  EXPECT_LT((after - centre).GetLength(), 1e-2f);
  // Left Ctrl deletes the nearest point; two points left on the only polygon clear the flag.
  const size_t lights = light->mLitPolygons.size();
  float x, y;
  // Projected afresh because the turn has moved the points.
  ASSERT_TRUE(editor->GetView()->Project(polygon->mPoints[0] + LightPreviewView::Origin(), x, y));
  // Ctrl is let go before the mouse button, so the deletion has to happen on the press.
  Key(editorkeys::kLeftControl, true);
  Mouse(XIN_LEFT_DOWN, x, y);
  Key(editorkeys::kLeftControl, false);
  Mouse(XIN_LEFT_UP, x, y);
  EXPECT_EQ(polygon->mPoints.size(), 2u);
  // With a single polygon, falling to two points clears the flag; if the box's light already had
  // others, it stays set.
  EXPECT_EQ(light->mPolygon, lights != 1);
  Click("Cancel");
}

}  // namespace
