// The polygon editor: the two editors the editor makes, adding on the floor, grabbing a point near
// the press instead of adding one and dragging it in one group, the notifications of a drag, the
// Delete key without a selection, a right drag without points, the mode buttons.
#include "editor/tools/polygoneditor.h"

#include <string>
#include <vector>

#include "app/picking.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "tests/editor/editorfixture.h"
#include "tools/xcheckbox.h"
#include "tools/xtogglebutton.h"
#include "world/polygon.h"

namespace {

using Strings = std::vector<std::string>;

// Hears the editor's change notifications: the last field of each.
class Listener : public XListener {
 public:
  bool OnEvent(const XEvent& event) override {
    if (event.type == XEV_SELECT) steps.push_back(event.GetInt2());
    return true;
  }
  std::vector<int> steps;
};

class PolygonEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
    editor = gEditor->GetPolygonEditor();
    ASSERT_NE(editor, nullptr);
    editor->listener = &listener;
    // The engine's camera looks down on the origin from the west, so that screen points meet the
    // ground plane.
    const VisVector_cl eye(-1000.0f, 0.0f, 1000.0f);
    Vision::Camera.SetPosition(eye);
    Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0.0f, 0.0f, 0.0f)));
  }
  void TearDown() override {
    if (editor != nullptr) {
      editor->SetPolygon(nullptr);
      editor->listener = nullptr;
    }
    EditorTest::TearDown();
  }
  bool View(uint32_t type, float x, float y) { return editor->OnEvent(XEvent::Floats(type, XGUI::GetDesktop(), x, y)); }
  Strings UndoNames() { return Names(gEditor->GetUndoHistory().GetNames()); }

  PolygonEditor* editor = nullptr;
  Listener listener;
  Polygon polygon;
};

TEST_F(PolygonEditorTest, TheEditorMakesAPolygonAndAPolylineEditor) {
  PolygonEditor* polyline = gEditor->GetPolylineEditor();
  ASSERT_NE(polyline, nullptr);
  EXPECT_EQ(editor->GetEditMode(), PolygonEditor::kInsert);
  EXPECT_FALSE(editor->floorPick);
  EXPECT_EQ(polyline->GetEditMode(), PolygonEditor::kAdd);
  EXPECT_TRUE(polyline->floorPick);
  EXPECT_FALSE(editor->GetDialog()->GetControl("Closed")->IsVisible());
  EXPECT_TRUE(polyline->GetDialog()->GetControl("Closed")->IsVisible());
  EXPECT_EQ(gEditor->FindTool("polygon.xml"), editor);
  // A mode button goes down, the other three up.
  EXPECT_TRUE(editor->OnEvent(XEvent::Ints(XEV_CLICK, editor->GetDialog()->GetControl("Move"), 0, 0)));
  EXPECT_EQ(editor->GetEditMode(), PolygonEditor::kMove);
  const struct {
    const char* name;
    int down;
  } buttons[] = {{"Add", 0}, {"Insert", 0}, {"Move", 1}, {"Delete", 0}};
  for (const auto& b : buttons)
    EXPECT_EQ(dynamic_cast<XToggleButton*>(editor->GetDialog()->GetControl(b.name))->GetDown(), b.down) << b.name;
}

// The polygon holds one point under (400, 300) on the ground plane z = 0; new points then lie on
// the plane through the polygon's centre.
TEST_F(PolygonEditorTest, AddingOnTheCentrePlaneThenGrabbingAPointNearThePress) {
  VisVector_cl at, next;
  ASSERT_TRUE(PickPointAtHeight(400.0f, 300.0f, 0.0f, at));
  ASSERT_TRUE(PickPointAtHeight(500.0f, 300.0f, 0.0f, next));
  polygon.AddVertex(at.x, at.y, at.z);
  editor->SetPolygon(&polygon);
  EXPECT_EQ(listener.steps, (std::vector<int>{0})) << "SetPolygon notifies";
  EXPECT_TRUE(View(XEV_CLICK, 500.0f, 300.0f));
  EXPECT_TRUE(View(XEV_LEFT_UP, 500.0f, 300.0f));
  ASSERT_EQ(polygon.GetVertexCount(), 2);
  PolygonVertex* added = polygon.GetPoint(1);
  EXPECT_NEAR(added->x, next.x, 0.5f);
  EXPECT_NEAR(added->y, next.y, 0.5f);
  ASSERT_EQ(editor->GetSelection().size(), 1u);
  EXPECT_TRUE(added->selected);
  EXPECT_FALSE(editor->IsDragging()) << "a new point is not grabbed";
  // A press on the first point grabs it: no third point; the drag moves it in one group.
  PolygonVertex* first = polygon.GetPoint(0);
  listener.steps.clear();
  const int records = int(UndoNames().size());
  EXPECT_TRUE(View(XEV_CLICK, 400.0f, 300.0f));
  EXPECT_EQ(polygon.GetVertexCount(), 2);
  EXPECT_TRUE(editor->IsDragging());
  EXPECT_TRUE(first->selected);
  EXPECT_FALSE(added->selected);
  const float x0 = first->x, y0 = first->y;
  EXPECT_TRUE(View(XEV_DRAG_LEFT, 420.0f, 300.0f));
  EXPECT_TRUE(View(XEV_DRAG_LEFT, 440.0f, 310.0f));
  EXPECT_TRUE(View(XEV_LEFT_UP, 440.0f, 310.0f));
  EXPECT_FALSE(editor->IsDragging());
  EXPECT_TRUE(editor->IsIdle());
  EXPECT_TRUE(first->x != x0 || first->y != y0) << "the grabbed point moved";
  EXPECT_EQ(listener.steps, (std::vector<int>{1, 1, 0})) << "drag steps 1, the release 0";
  const Strings names = UndoNames();
  ASSERT_GE(int(names.size()), records + 1);
  EXPECT_EQ(names.back(), "Move Polygon-Points");
}

TEST_F(PolygonEditorTest, TheDeleteKeyWithoutASelectionAndARightDragWithoutPoints) {
  editor->SetPolygon(&polygon);
  const int records = int(UndoNames().size());
  EXPECT_FALSE(View(XEV_DRAG_RIGHT, 400.0f, 300.0f)) << "not consumed without points";
  EXPECT_TRUE(editor->OnEvent(XEvent::Ints(XEV_KEY_DOWN, XGUI::GetDesktop(), 46, 0)));
  EXPECT_EQ(int(UndoNames().size()), records);
  // Two points, both selected by a rectangle in the mode Move, removed by the key in one group.
  VisVector_cl at;
  ASSERT_TRUE(PickPointAtHeight(400.0f, 300.0f, 0.0f, at));
  polygon.AddVertex(at.x, at.y, at.z);
  View(XEV_CLICK, 500.0f, 300.0f);
  View(XEV_LEFT_UP, 500.0f, 300.0f);
  ASSERT_EQ(polygon.GetVertexCount(), 2);
  editor->OnEvent(XEvent::Ints(XEV_CLICK, editor->GetDialog()->GetControl("Move"), 0, 0));
  View(XEV_CLICK, 300.0f, 200.0f);  // no point there: the selection is emptied
  EXPECT_TRUE(editor->GetSelection().empty());
  View(XEV_DRAG_LEFT, 600.0f, 400.0f);
  View(XEV_LEFT_UP, 600.0f, 400.0f);
  EXPECT_EQ(editor->GetSelection().size(), 2u);
  EXPECT_TRUE(editor->OnEvent(XEvent::Ints(XEV_KEY_DOWN, XGUI::GetDesktop(), 46, 0)));
  EXPECT_EQ(polygon.GetVertexCount(), 0);
  EXPECT_TRUE(editor->GetSelection().empty());
  EXPECT_EQ(UndoNames().back(), "Remove Polygon");
  EXPECT_STREQ(editor->GetDialog()->GetControl("Status")->GetCaption().Text(), "Points: 0");
}

TEST_F(PolygonEditorTest, AWholePolygonOperationWithoutAPolygonIsConsumedAndChangesNothing) {
  EXPECT_TRUE(editor->OnEvent(XEvent::Ints(XEV_CLICK, editor->GetDialog()->GetControl("Subdivide"), 0, 0)));
  EXPECT_FALSE(View(XEV_CLICK, 400.0f, 300.0f)) << "a press without a polygon is not consumed";
  editor->SetFixedHeight(true);
  EXPECT_FALSE(editor->GetDialog()->GetControl("ToFloor")->IsActive());
  EXPECT_FALSE(editor->GetDialog()->GetControl("ToGround")->IsActive());
  editor->SetFixedHeight(false);
  EXPECT_TRUE(editor->GetDialog()->GetControl("ToFloor")->IsActive());
}

}  // namespace
