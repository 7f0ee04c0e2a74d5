// The terrain masks: the paint test of include and exclude masks, the cell polygon following the
// polygon editor's edits, names, the create and delete commands undone and redone, and a stroke
// across an exclude mask that leaves the masked cells as they were.
#include "editor/terrainmask.h"

#include <string>
#include <vector>

#include "editor/terraindialog.h"
#include "editor/terrainmaskcommand.h"
#include "editor/terraintool.h"
#include "editor/tools/polygoneditor.h"
#include "tests/editor/editorfixture.h"
#include "tools/xlistbox.h"
#include "tools/xtogglebutton.h"

namespace {

using Strings = std::vector<std::string>;

class TerrainMasksTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    StartEditor();
    ASSERT_TRUE(gEditor->LoadMap(BLWString(Editor::kDefaultMap)));
    tool = gEditor->GetTerrainTool();
    dialog = &tool->GetTerrainDialog();
    polygons = gEditor->GetPolygonEditor();
    W = gScene->mColorMapWidth;
    H = gScene->mColorMapHeight;
    ASSERT_EQ(W, 513);
  }
  XControl* Control(const char* name) { return dialog->GetMasksDialog()->GetControl(name); }
  XListBox* List() { return dynamic_cast<XListBox*>(Control("MaskList")); }
  // A new mask over the cell rectangle, its outline as the polygon editor would report it.
  TerrainMask* Mask(int left, int top, int right, int bottom, bool exclude) {
    Send(Control("New"));
    TerrainMask* mask = dialog->GetSelectedMask();
    EXPECT_NE(mask, nullptr);
    if (mask == nullptr) return nullptr;
    mask->worldPolygon.mUndoable = false;
    const int corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (const auto& c : corners)
      mask->worldPolygon.AddPoint((float(c[0]) / float(W) - 0.5f) * 32768.0f, (0.5f - float(c[1]) / float(H)) * 32768.0f,
                                  0.0f);
    Notify();
    mask->exclude = exclude;
    return mask;
  }
  void Notify() { dialog->OnEvent(XEvent::Ints(XEV_SELECT, polygons->GetDialog()->GetWindow(), 1, 0)); }
  uint16_t At(int i, int j) const { return gScene->mColorMap[size_t(j) * size_t(W) + size_t(i)]; }
  void Dab(int x, int y, int size) {
    dialog->SetMode(TerrainDialog::kRaise);
    dialog->SetBrush(BLString("mod:/Textures/Brushes/white3.tga"));
    dialog->SetStrength(500);
    dialog->SetSize(size);
    tool->PaintDab(x, y);
  }
  Strings ListTexts() {
    Strings out;
    for (int k = 0; k < List()->GetCount(); ++k) out.emplace_back(List()->GetItemTextByIndex(k));
    return out;
  }

  TerrainTool* tool = nullptr;
  TerrainDialog* dialog = nullptr;
  PolygonEditor* polygons = nullptr;
  int W = 0, H = 0;
};

TEST_F(TerrainMasksTest, IncludeAndExcludeMasksDecideWhereTheBrushPaints) {
  EXPECT_TRUE(dialog->IsPaintable(10, 10)) << "without masks";
  TerrainMask* a = Mask(100, 100, 120, 120, false);
  ASSERT_NE(a, nullptr);
  // Only an include mask: painting only inside it; a dab half inside changes only those cells.
  EXPECT_TRUE(dialog->IsPaintable(110, 110));
  EXPECT_FALSE(dialog->IsPaintable(130, 110));
  const uint16_t flat = At(95, 110);
  Dab(100, 110, 21);
  EXPECT_EQ(At(95, 110), flat);
  EXPECT_EQ(At(105, 110), flat + 500);
  // With an exclude mask elsewhere, everything outside the exclude mask is allowed.
  TerrainMask* b = Mask(300, 300, 320, 320, true);
  EXPECT_TRUE(dialog->IsPaintable(200, 200));
  EXPECT_FALSE(dialog->IsPaintable(310, 310));
  EXPECT_TRUE(dialog->IsPaintable(110, 110));
  // Only inactive masks: everything.
  a->active = false;
  b->active = false;
  EXPECT_TRUE(dialog->IsPaintable(310, 310));
  // An include mask whose outline was never edited holds no cell: nothing is paintable.
  Send(Control("New"));
  EXPECT_FALSE(dialog->IsPaintable(310, 310));
  EXPECT_FALSE(dialog->IsPaintable(110, 110));
}

TEST_F(TerrainMasksTest, AStrokeAcrossAnExcludeMaskLeavesItsCellsAlone) {
  Mask(200, 200, 230, 230, true);
  std::vector<uint16_t> inside;
  for (int j = 205; j < 226; ++j)
    for (int i = 205; i < 226; ++i) inside.push_back(At(i, j));
  tool->BeginStroke();
  for (int x = 180; x <= 250; x += 5) Dab(x, 215, 15);
  tool->EndStroke();
  std::vector<uint16_t> after;
  for (int j = 205; j < 226; ++j)
    for (int i = 205; i < 226; ++i) after.push_back(At(i, j));
  EXPECT_EQ(after, inside);
  EXPECT_GT(At(185, 215), EScene::kFlatTexel) << "outside the mask the stroke painted";
}

TEST_F(TerrainMasksTest, TheCellPolygonFollowsUndoneEditsOfTheOutline) {
  TerrainMask* mask = Mask(100, 100, 120, 120, false);
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(dialog->IsPaintable(110, 110));
  // The outline moves without a notification (as an undo of the polygon editor's step does).
  for (auto* node = mask->worldPolygon.GetVertices().GetHead(); node != nullptr; node = node->next)
    mask->worldPolygon.MovePoint(node->value, 32768.0f * 100.0f / float(W), 0.0f, 0.0f);
  EXPECT_FALSE(dialog->IsPaintable(110, 110));
  EXPECT_TRUE(dialog->IsPaintable(210, 110));
}

TEST_F(TerrainMasksTest, NamesSelectionAndTheFlagButtons) {
  XEditBox* name = dynamic_cast<XEditBox*>(Control("MaskName"));
  Send(Control("New"));
  EXPECT_EQ(ListTexts(), (Strings{"Unnamed"}));
  EXPECT_EQ(dynamic_cast<XToggleButton*>(Control("Active"))->GetDown(), 1);
  // A rename reaches the list; the next new mask takes the same name.
  name->SetCaption("Hill");
  Send(name, XEV_SELECT);
  Send(Control("New"));
  EXPECT_EQ(ListTexts(), (Strings{"Hill", "Hill"}));
  TerrainMask* second = dialog->GetSelectedMask();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(polygons->GetPolygon(), &second->worldPolygon);
  EXPECT_EQ(second->worldPolygon.mColor[2], 0) << "the edited outline is yellow";
  // The exclude button sets the selected mask's flag.
  auto* exclude = dynamic_cast<XToggleButton*>(Control("Exclude"));
  exclude->SetDown(1);
  Send(exclude);
  EXPECT_TRUE(second->exclude);
  // Selecting the first shows its flags.
  Send(List(), XEV_SELECT, List()->GetIdByIndex(0));
  EXPECT_EQ(exclude->GetDown(), 0);
  EXPECT_EQ(second->worldPolygon.mColor[0], 128) << "the one left turns grey";
}

TEST_F(TerrainMasksTest, CreateAndDeleteAreUndoneAndRedone) {
  Send(Control("New"));
  dynamic_cast<XEditBox*>(Control("MaskName"))->SetCaption("B");
  Send(Control("New"));
  EXPECT_EQ(Names(gEditor->GetUndoHistory().GetNames()), (Strings{"Create mask", "Create mask"}));
  // Undo of the second create: it leaves the list, the last entry is selected.
  ASSERT_TRUE(gEditor->GetUndoHistory().Undo());
  EXPECT_EQ(ListTexts(), (Strings{"Unnamed"}));
  ASSERT_NE(dialog->GetSelectedMask(), nullptr);
  EXPECT_EQ(dialog->GetSelectedMask()->name, BLString("Unnamed"));
  ASSERT_TRUE(gEditor->GetUndoHistory().Redo());
  EXPECT_EQ(ListTexts(), (Strings{"Unnamed", "B"}));
  EXPECT_EQ(dialog->GetSelectedMask()->name, BLString("B"));
  // Deleting the edited mask leaves the polygon editor without a polygon.
  EXPECT_EQ(polygons->GetPolygon(), &dialog->GetSelectedMask()->worldPolygon);
  Send(Control("Delete"));
  EXPECT_EQ(polygons->GetPolygon(), nullptr);
  EXPECT_EQ(ListTexts(), (Strings{"Unnamed"}));
  EXPECT_EQ(Names(gEditor->GetUndoHistory().GetNames()).back(), "Delete mask");
  ASSERT_TRUE(gEditor->GetUndoHistory().Undo());
  EXPECT_EQ(ListTexts(), (Strings{"Unnamed", "B"}));
  // The history lets go of a held mask: the command deletes it (the sanitizer tree sees a leak
  // otherwise).
  ASSERT_TRUE(gEditor->GetUndoHistory().Redo());
  gEditor->GetUndoDialog()->ClearHistory();
  EXPECT_EQ(dialog->GetMasks().size(), 1u);
}

TEST_F(TerrainMasksTest, TheMasksToggleSwitchesTheViewToTheOutlines) {
  gEditor->SetMode(Editor::kModeTerrain);
  auto* masks = dynamic_cast<XToggleButton*>(dialog->GetDialog()->GetControl("Masks"));
  masks->SetDown(1);
  Send(masks);
  EXPECT_TRUE(dialog->GetMasksDialog()->GetWindow()->IsVisible());
  EXPECT_EQ(polygons->listener, dialog);
  EXPECT_TRUE(gEditor->GetBrushCursorSettings().masksDown);
  // While down, a press in the view paints nothing.
  const std::vector<uint16_t> before = gScene->mColorMap;
  tool->OnEvent(XEvent::Floats(XEV_CLICK, XGUI::GetDesktop(), 400.0f, 300.0f));
  EXPECT_EQ(gScene->mColorMap, before);
  // Leaving the mode hides the masks; entering again shows them while the toggle is down.
  gEditor->SetMode(Editor::kModeScene);
  EXPECT_FALSE(dialog->GetMasksDialog()->GetWindow()->IsVisible());
  EXPECT_EQ(polygons->listener, nullptr);
  gEditor->SetMode(Editor::kModeTerrain);
  EXPECT_TRUE(dialog->GetMasksDialog()->GetWindow()->IsVisible());
  masks->SetDown(0);
  Send(masks);
  EXPECT_FALSE(dialog->GetMasksDialog()->GetWindow()->IsVisible());
}

}  // namespace
