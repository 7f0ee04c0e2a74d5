// The detail polygon tool: the bounded steps and held repeats of width, border width and repeat,
// typed widths taken as they are, the repeat a texture's width sets, kind and blend radios, the
// pick of closed and open polygons, the polygon editor bound with floor picking, the notifications
// (a drag step draws, the end rebuilds), and delete (the tool deletes).
#include "editor/tools/detailpolygontool.h"

#include <string>

#include "editor/tools/polygoneditor.h"
#include "tests/editor/editorfixture.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xradiobutton.h"
#include "tools/xradiogroup.h"
#include "world/detailpolygon.h"

namespace {

// Drives the detail polygon tool through the controls of its own dialog and checks what arrives at
// the polygon, the dialog's texts, the polygon editor and the scene. SetUp starts the editor,
// enters the detail polygon mode and keeps the tool and its list for the tests. Most tests make a
// polygon with the New button, send control events and read the values back; the pick test builds
// its polygons straight in the scene. The helpers find controls by name, so a test depends on the
// names in the dialog's layout.
class DetailPolygonToolTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
    // here before the editor is started.
    if (HasFatalFailure()) return;
    StartEditor();
    tool = gEditor->GetDetailPolygonTool();
    ASSERT_NE(tool, nullptr);
    gEditor->SetMode(Editor::kModeDetailPolygons);
    list = dynamic_cast<XListBox*>(Control("Detailpolylist"));
    ASSERT_NE(list, nullptr);
  }
  XControl* Control(const char* name) { return tool->GetDialog()->GetControl(name); }
  std::string Text(const char* name) { return Control(name)->GetText().Text(); }
  // The event carries no text of its own, so the caption has to be in place before XEV_SELECT goes
  // out.
  void Type(const char* name, const char* text) {
    Control(name)->SetCaption(text);
    Send(Control(name), XEV_SELECT);
  }
  // Hands back whatever the tool holds as current after the click, which may be null; callers
  // assert it before use.
  DetailPolygon* NewPolygon() {
    Send(Control("New"));
    return tool->GetCurrent();
  }
  // Null means either that the control is no radio group or that no button has exactly this
  // caption.
  XRadioButton* Radio(const char* group, const char* caption) {
    auto* radios = dynamic_cast<XRadioGroup*>(Control(group));
    if (radios == nullptr) return nullptr;
    for (XRadioButton* button : radios->GetButtons())
      if (button != nullptr && button->GetText() == caption) return button;
    return nullptr;
  }
  void Choose(const char* group, const char* caption) {
    auto* radios = dynamic_cast<XRadioGroup*>(Control(group));
    // This also covers a failed cast of the group, since Radio then returns null, so radios can be
    // used below. The assertion leaves only this helper, not the calling test.
    ASSERT_NE(Radio(group, caption), nullptr) << caption;
    radios->Select(Radio(group, caption));
    Send(radios);
  }

  DetailPolygonTool* tool = nullptr;
  XListBox* list = nullptr;
};

TEST_F(DetailPolygonToolTest, StepsAndRepeatsKeepTheirMinimumsAndTypedWidthsAreTakenAsTheyAre) {
  DetailPolygon* polygon = NewPolygon();
  ASSERT_NE(polygon, nullptr);
  Type("WidthEdit", "1.5");
  EXPECT_FLOAT_EQ(polygon->GetWidth(), 1.5f);
  // The polygon keeps 1.5 while the edit shows a whole number, so the text can't be used to read
  // the exact width back.
  EXPECT_EQ(Text("WidthEdit"), "2");
  Type("BorderWidthEdit", "-4");
  EXPECT_FLOAT_EQ(polygon->GetBorderWidth(), -4.0f);
  // Halfway between two tenths: a step down would give 0.05, so the first R- row shows the minimum
  // of 0.1 at work.
  polygon->SetRepeat(0.15f);
  // The rows build on each other, each starting from the values the row before left, so their
  // order matters. A click on WidthMinus takes 1.5 to 0.5, raised to 1. Held widths move by 4 a
  // second: 500 ms adds 2 (1 to 3), 250 ms adds 1, and 2000 ms would take 3 to -5, which again
  // ends at 1.
  const struct {
    const char* button;
    uint32_t type;
    int heldMs;
    float width, border, repeat;
  } steps[] = {
      {"WidthMinus", XEV_CLICK, 0, 1.0f, -4.0f, 0.15f},
      {"BorderWidthPlus", XEV_CLICK, 0, 1.0f, 0.0f, 0.15f},  // -3 raised to the minimum
      {"R-", XEV_CLICK, 0, 1.0f, 0.0f, 0.1f},
      {"R-", XEV_VALUE_CHANGED, 5000, 1.0f, 0.0f, 0.1f},
      {"R+", XEV_VALUE_CHANGED, 5000, 1.0f, 0.0f, 0.2f},  // a tenth per repeat, whatever the time
      {"WidthPlus", XEV_VALUE_CHANGED, 500, 3.0f, 0.0f, 0.2f},
      {"BorderWidthPlus", XEV_VALUE_CHANGED, 250, 3.0f, 1.0f, 0.2f},
      {"WidthMinus", XEV_VALUE_CHANGED, 2000, 1.0f, 1.0f, 0.2f},
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(Send(Control(s.button), s.type, s.heldMs));
    EXPECT_FLOAT_EQ(polygon->GetWidth(), s.width) << s.button << " " << s.heldMs;
    EXPECT_FLOAT_EQ(polygon->GetBorderWidth(), s.border) << s.button << " " << s.heldMs;
    // The repeat is reached by adding and taking away tenths in floating point, hence the small
    // tolerance.
    EXPECT_NEAR(polygon->GetRepeat(), s.repeat, 1e-5f) << s.button << " " << s.heldMs;
  }
  EXPECT_EQ(Text("Repeat"), "0.2");
}

TEST_F(DetailPolygonToolTest, ATexturesWidthSetsTheRepeat) {
  DetailPolygon* polygon = NewPolygon();
  ASSERT_NE(polygon, nullptr);
  auto* textures = dynamic_cast<XDropList*>(Control("Texture"));
  ASSERT_NE(textures, nullptr);
  // All rows use one polygon. The step from 2.4 to 3.6 proves a change; the last row keeps 3.6, so
  // there only the texture name shows that the choice was taken.
  const struct {
    const char* texture;
    float repeat;
  } cases[] = {{"grass512.tga", 2.4f}, {"sand256.tga", 3.6f}, {"detail.tga", 3.6f}};
  for (const auto& c : cases) {
    const int id = textures->FindItem(c.texture);
    ASSERT_NE(id, -1) << c.texture;
    Send(textures, XEV_SELECT, id);
    EXPECT_EQ(polygon->GetTextureName(), c.texture);
    EXPECT_FLOAT_EQ(polygon->GetRepeat(), c.repeat) << c.texture;
    EXPECT_EQ(Text("Repeat"), BLString::Printf("%.1f", double(c.repeat)).Text());
  }
}

TEST_F(DetailPolygonToolTest, KindAndBlendRadiosSetTheirValues) {
  DetailPolygon* polygon = NewPolygon();
  ASSERT_NE(polygon, nullptr);
  // Open comes before Closed so that the second choice has to undo the first, and the outline's
  // closed flag is seen to follow the type both ways.
  Choose("TypeGroup", "Open");
  EXPECT_EQ(polygon->GetType(), DetailPolygon::kStrip);
  EXPECT_FALSE(polygon->GetOutline().mClosed);
  Choose("TypeGroup", "Closed");
  EXPECT_EQ(polygon->GetType(), DetailPolygon::kArea);
  EXPECT_TRUE(polygon->GetOutline().mClosed);
  const struct {
    const char* caption;
    int mode;
  } blends[] = {{"Blend", DetailPolygon::kBlend}, {"Detail", DetailPolygon::kDetail},
                {"Modulate", DetailPolygon::kModulate}};
  for (const auto& b : blends) {
    Choose("Blendmode", b.caption);
    EXPECT_EQ(polygon->GetBlendMode(), b.mode) << b.caption;
  }
}

TEST_F(DetailPolygonToolTest, ThePickTakesTheFirstHitInTheScenesOrder) {
  auto square = [](DetailPolygon* polygon, float x, float side) {
    for (const auto& p : {VisVector_cl(x, 0, 0), VisVector_cl(x + side, 0, 0), VisVector_cl(x + side, side, 0),
                          VisVector_cl(x, side, 0)})
      polygon->GetOutline().AddPoint(p);
  };
  // The squares overlap for x from 100 to 300, and the one created first is expected to win there.
  DetailPolygon* first = gScene->CreateDetailPolygon();
  square(first, 0.0f, 300.0f);
  DetailPolygon* second = gScene->CreateDetailPolygon();
  square(second, 100.0f, 300.0f);
  DetailPolygon* band = gScene->CreateDetailPolygon();
  band->SetType(DetailPolygon::kStrip);
  band->GetOutline().AddPoint(2000.0f, 0.0f, 0.0f);
  band->GetOutline().AddPoint(2000.0f, 1000.0f, 0.0f);
  band->SetWidth(50.0f);
  band->SetBorderWidth(10.0f);
  const VisVector_cl up(0.0f, 0.0f, 1000.0f);
  // At x 200 both squares are hit and the first is returned; at 350 only the second reaches. The
  // band runs along x = 2000 with width 50 and border 10 to each side, so 2055 lies inside its 60
  // and 2065 outside.
  const struct {
    VisVector_cl floor;
    DetailPolygon* expected;
  } cases[] = {{{200, 100, 0}, first}, {{350, 100, 0}, second}, {{2055, 1000, 0}, band}, {{2065, 1000, 0}, nullptr}};
  for (const auto& c : cases)
    EXPECT_EQ(DetailPolygonTool::PolygonAt(c.floor, c.floor + up), c.expected) << c.floor.x;
}

TEST_F(DetailPolygonToolTest, SelectBindsTheEditorOnTheFloorAndDeleteFreesThePolygon) {
  DetailPolygon* polygon = NewPolygon();
  ASSERT_NE(polygon, nullptr);
  PolygonEditor* outliner = gEditor->GetPolygonEditor();
  // The addresses are compared: the editor works on the polygon's own outline, not on a copy.
  EXPECT_EQ(outliner->GetPolygon(), &polygon->GetOutline());
  EXPECT_TRUE(outliner->floorPick);
  EXPECT_EQ(outliner->listener, tool);
  Type("Detailpolyname", "Meadow");
  EXPECT_EQ(polygon->GetName(), "Meadow");
  EXPECT_STREQ(list->GetItemTextByIndex(tool->GetIndex()), "Meadow");
  // The notifications of the bound polygon: taken either way.
  EXPECT_TRUE(tool->OnEvent(XEvent::Ints(XEV_SELECT, outliner->GetDialog()->GetWindow(), 1, 1)));
  EXPECT_TRUE(tool->OnEvent(XEvent::Ints(XEV_SELECT, outliner->GetDialog()->GetWindow(), 1, 0)));
  // An empty selection clears the name field but leaves the polygon current.
  Send(list, XEV_SELECT, -1);
  EXPECT_EQ(Text("Detailpolyname"), "");
  EXPECT_EQ(tool->GetCurrent(), polygon);
  list->SelectByIndex(0, 0);
  // From here on the polygon pointer is dangling, so the checks below ask only the tool, the
  // scene, the list and the editor.
  Send(Control("Delete"));
  EXPECT_EQ(tool->GetCurrent(), nullptr);
  EXPECT_EQ(gScene->mDetailPolygons.GetCount(), 0);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(outliner->GetPolygon(), nullptr);
  // Leaving unbinds the editor and clears its floor pick.
  NewPolygon();
  gEditor->SetMode(Editor::kModeScene);
  EXPECT_EQ(outliner->listener, nullptr);
  EXPECT_FALSE(outliner->floorPick);
  EXPECT_EQ(outliner->GetPolygon(), nullptr);
}

}  // namespace
