// The tree view and its items: name order, expand boxes, visible rows, selection by handle, the
// bars; and the texture images and image boxes.
#include "tools/xtreeview.h"

#include <gtest/gtest.h>

#include "tests/tools/toolkitfixture.h"
#include "tools/xfont.h"
#include "tools/ximage.h"
#include "tools/ximagebox.h"
#include "tools/xscrollbar.h"
#include "tools/xtreeitem.h"
#include "tools/xwindow.h"

namespace {

// Builds a tree view inside a tool window and clicks on it by row. The listener sits on the
// window, so the tree's events reach owner through its parent. Those events name an item by
// handle, which ItemFromHandle() turns back into the item, or into null when there is none. Most
// checks compare Rows(), the names of the visible items from top to bottom, after items are added,
// removed or expanded. The image tests at the end use the plain toolkit fixture and the painter's
// record.
class TreeTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    if (HasFatalFailure()) return;
    window = new XWindow(XRect(50.0f, 50.0f, 500.0f, 400.0f), "Tree", 0);
    window->SetListener(&owner);
    desktop->AddChild(window);
    tree = new XTreeView(XRect(10.0f, 10.0f, 200.0f, 150.0f));
    window->AddChild(tree);
  }
  float Pitch() const { return desktop->GetNormalFont()->GetHeight() + 1.0f; }
  // x counts from the left edge of the client area; 3 units down keeps the point inside the row.
  void ClickRow(int row, float x) {
    const XRect c = tree->GetClientRect();
    Click(static_cast<int>(c.x + x), static_cast<int>(c.y + Pitch() * static_cast<float>(row) + 3.0f));
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    // ItemAtRow() counts visible rows and gives null past the last one, which ends the loop.
    for (int i = 0; XTreeItem* item = tree->ItemAtRow(i); ++i) names.push_back(item->GetName().Text());
    return names;
  }
  tooltest::Listener owner;
  XWindow* window = nullptr;
  XTreeView* tree = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(TreeTest, ChildrenKeepNameOrderAndRootsTheirOwn) {
  XTreeItem* second = tree->AddRootItem("zeta", 2);
  XTreeItem* first = tree->AddRootItem("alpha", 1);
  second->AddChild("b", 10);
  second->AddChild("A", 11);
  second->AddChild("c", 12);
  second->AddChild("B", 13);  // equal to "b" without case: after it
  second->SetExpanded(true);
  // Roots stay in the order they were added, while children are sorted without regard to case.
  EXPECT_EQ(Rows(), (Names{"zeta", "A", "b", "B", "c", "alpha"}));
  EXPECT_EQ(tree->FindById(12)->GetName(), "c");
  EXPECT_EQ(tree->FindByName("ALPHA"), first);
  EXPECT_EQ(tree->FindByName("none"), nullptr);
  // The depth counts the item itself as the first level: 0 finds nothing, 1 reaches the item, 2
  // its children too.
  EXPECT_EQ(second->FindByNameDepth("zeta", 0), nullptr);
  EXPECT_EQ(second->FindByNameDepth("zeta", 1), second);
  EXPECT_EQ(second->FindByNameDepth("c", 1), nullptr);
  EXPECT_NE(second->FindByNameDepth("c", 2), nullptr);
  EXPECT_EQ(tree->Contains(second->GetChildren()[0]), second->GetChildren()[0]);
  // The name matches without regard to case, and the removed item is handed over, so the test
  // deletes it.
  XTreeItem* a = second->RemoveChildByName("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Rows(), (Names{"zeta", "b", "B", "c", "alpha"}));
  delete a;
}

TEST_F(TreeTest, CollapsedChildrenAreNoRowsAndTheBoxTogglesThem) {
  XTreeItem* root = tree->AddRootItem("root", 1);
  root->AddChild("child", 2)->AddChild("grandchild", 3);
  tree->AddRootItem("leaf", 4);
  Draw();
  EXPECT_EQ(Rows(), (Names{"root", "leaf"}));
  ClickRow(0, 4.0f);  // the expand box
  EXPECT_TRUE(root->IsExpanded());
  EXPECT_EQ(Rows(), (Names{"root", "child", "leaf"}));
  // A click on the box of an item with children toggles it and selects nothing.
  EXPECT_EQ(owner.Count(XEV_SELECT), 0);
  Draw();
  Frames(40);
  ClickRow(1, 20.0f);  // the child's box is 16 further in
  EXPECT_TRUE(tree->ItemAtRow(1)->IsExpanded());
  EXPECT_EQ(Rows(), (Names{"root", "child", "grandchild", "leaf"}));
  Draw();
  Frames(40);
  ClickRow(3, 4.0f);  // the box of an item without children selects it
  EXPECT_EQ(tree->GetSelected()->GetName(), "leaf");
  ASSERT_EQ(owner.Count(XEV_SELECT), 1);
  // The event's first number is the handle of the item now selected.
  EXPECT_EQ(tree->ItemFromHandle(static_cast<uint32_t>(owner.Last(XEV_SELECT)->Int())), tree->GetSelected());
  EXPECT_EQ(owner.Last(XEV_SELECT)->Int2(), 0);
}

TEST_F(TreeTest, ADoubleClickBelowTheItemsClearsTheSelection) {
  tree->AddRootItem("one", 1);
  XTreeItem* two = tree->AddRootItem("two", 2);
  Draw();
  ClickRow(1, 30.0f);
  EXPECT_EQ(tree->GetSelected(), two);
  // A second click with no frames between makes the double click; the Frames(40) below keeps the
  // next pair apart from this one.
  ClickRow(1, 30.0f);
  ASSERT_EQ(owner.Count(XEV_DOUBLE_CLICK), 1);
  EXPECT_EQ(tree->ItemFromHandle(static_cast<uint32_t>(owner.Last(XEV_DOUBLE_CLICK)->Int())), two);
  Frames(40);
  // There are two rows, so row 6 is empty space: the event carries handle 0, which stands for no
  // item.
  ClickRow(6, 30.0f);
  ClickRow(6, 30.0f);
  ASSERT_EQ(owner.Count(XEV_DOUBLE_CLICK), 2);
  EXPECT_EQ(owner.Last(XEV_DOUBLE_CLICK)->Int(), 0);
  EXPECT_EQ(tree->GetSelected(), nullptr);
  EXPECT_EQ(tree->ItemFromHandle(0), nullptr);
}

TEST_F(TreeTest, RemovingAnItemOrClearingLeavesNoSelection) {
  XTreeItem* root = tree->AddRootItem("root", 1);
  XTreeItem* child = root->AddChild("child", 2);
  tree->SetSelected(child);
  // Taken while the child still exists. The child goes with its root, and afterwards the old
  // handle finds nothing.
  const uint32_t handle = child->GetHandle();
  tree->RemoveItem(root);
  EXPECT_EQ(tree->GetSelected(), nullptr);
  EXPECT_EQ(tree->ItemFromHandle(handle), nullptr);
  EXPECT_TRUE(tree->GetRoots().empty());
  XTreeItem* again = tree->AddRootItem("again", 3);
  tree->SetSelected(again);
  // Gives the bar a range and a value by hand, so that Clear() has something to reset.
  tree->GetVerticalBar()->SetMaximum(10);
  tree->GetVerticalBar()->SetValue(5);
  tree->Clear();
  EXPECT_EQ(tree->GetSelected(), nullptr);
  EXPECT_EQ(tree->GetVerticalBar()->GetValue(), 0);
  EXPECT_EQ(tree->GetVerticalBar()->GetMaximum(), 0);
}

TEST_F(TreeTest, LongNamesAndManyRowsGiveTheBarsARange) {
  tree->AddRootItem("a name much wider than the tree view's client area, by far", 1);
  for (int i = 0; i < 30; ++i) tree->AddRootItem("row", 2 + i);
  Draw();
  EXPECT_GT(tree->GetHorizontalBar()->GetMaximum(), 0);
  // The range is what does not fit: 31 rows of Pitch() less the client height, cut to a whole
  // number.
  EXPECT_EQ(tree->GetVerticalBar()->GetMaximum(),
            static_cast<int>(31.0f * Pitch() - tree->GetClientRect().h));
  // Scrolled sideways, the rows and their boxes move with the bar.
  tree->GetHorizontalBar()->SetValue(40);
  Draw();
  EXPECT_FLOAT_EQ(tree->ItemAtRow(0)->GetX(), -40.0f);
  // The wheel scrolls the rows.
  const XRect c = tree->GetClientRect();
  PointAt(static_cast<int>(c.x + 10), static_cast<int>(c.y + 10));
  Wheel(-120);
  EXPECT_EQ(tree->GetVerticalBar()->GetValue(), 15);
}

class ImageTest : public ToolkitTest {};

TEST_F(ImageTest, AnImageCoversItsSizeTimesTheScales) {
  XImage image;
  ASSERT_TRUE(image.Load("base:UI/check_on.tga"));
  EXPECT_EQ(image.GetWidth(), 13.0f);
  EXPECT_EQ(image.GetHeight(), 13.0f);
  painter->Clear();
  image.Draw(20.0f, 30.0f, 1.0f, 1.0f);
  auto quads = painter->Of(RecordingPainter::kQuad);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].x1 - quads[0].x0, 13.0f);
  EXPECT_EQ(quads[0].y1 - quads[0].y0, 13.0f);
  EXPECT_NE(quads[0].texture, nullptr);
  painter->Clear();
  // The 13 x 13 image is stretched to the rectangle: twice as wide, the same height.
  image.DrawInRect(XRect(0.0f, 0.0f, 26.0f, 13.0f));
  quads = painter->Of(RecordingPainter::kQuad);
  EXPECT_EQ(quads[0].x1, 26.0f);
  EXPECT_EQ(quads[0].y1, 13.0f);
  // The colour stays with the image and goes to the corners of the quads it draws later.
  image.SetColor(0x80ffffffu);
  painter->Clear();
  image.Draw(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(painter->Of(RecordingPainter::kQuad)[0].c[0], 0x80ffffffu);
  XImage missing;
  EXPECT_FALSE(missing.Load("base:UI/none.tga"));
  EXPECT_TRUE(console.Printed("?Texture error"));
  painter->Clear();
  // An image whose load failed can still be drawn; it records no call at all.
  missing.Draw(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_TRUE(painter->calls.empty());
}

TEST_F(ImageTest, AnImageBoxReportsPressesDragsAndItsPainting) {
  tooltest::Listener owner;
  auto* window = new XWindow(XRect(50.0f, 50.0f, 300.0f, 200.0f), "Image", 0);
  window->SetListener(&owner);
  desktop->AddChild(window);
  auto* box = new XImageBox(XRect(10.0f, 10.0f, 64.0f, 32.0f), "base:UI/radio_on.tga");
  window->AddChild(box);
  EXPECT_EQ(std::string(box->GetCaption().Text()), "base:UI/radio_on.tga");
  const int x = static_cast<int>(box->GetRect().x + 5), y = static_cast<int>(box->GetRect().y + 5);
  PointAt(x, y);
  Button(0, true);
  // Moving with the button down gives the drag event, and the right button below follows the same
  // pattern.
  PointAt(x + 10, y + 4);
  Button(0, false);
  Frames(40);
  Button(1, true);
  PointAt(x, y);
  Button(1, false);
  // The first press also focuses the box (XEV_ACTIVATED).
  EXPECT_EQ(owner.TypesFrom(box),
            (std::vector<uint32_t>{XEV_ACTIVATED, XEV_CLICK, XEV_DRAG_LEFT, XEV_RIGHT_CLICK, XEV_DRAG_RIGHT}));
  // Drops the presses, so that the one event left is the paint told by Draw().
  owner.heard.clear();
  painter->Clear();
  box->Draw();
  EXPECT_EQ(painter->Of(RecordingPainter::kQuad)[0].x1 - painter->Of(RecordingPainter::kQuad)[0].x0, 64.0f);
  EXPECT_EQ(owner.Types(), (std::vector<uint32_t>{XEV_PAINT}));
}

}  // namespace
