// Every bundled dialog, and the editor's windows and toolbar where the editor puts them, fit an
// 800 x 600 screen: each window lies on the screen and each control inside its window.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/editor/editorfixture.h"
#include "tools/xcontainer.h"

namespace {

// Static helpers shared by both tests. They work on rectangles alone, so bundled dialogs and live
// editor windows go through the same check.
class WindowsFitTest : public EditorTest {
 protected:
  static std::string Text(const XRect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h));
  }
  // Half a unit of slack on every side absorbs float rounding, and a shared edge counts as inside.
  // In an 800 wide screen a right edge at 800.4 passes and one at 801 fails.
  static bool Inside(const XRect& inner, const XRect& outer) {
    const float slack = 0.5f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
  }
  // Every control of the window inside it (what a list or a group holds is its own business).
  static void ExpectInside(const XContainer* container, const XRect& window, const std::string& where) {
    // Goes one level deep. Child and window rectangles are compared without adding an offset, so
    // both have to be in the same coordinates. EXPECT rather than ASSERT lets one run report every
    // stray control.
    for (int i = 0; i < container->GetChildCount(); ++i) {
      const XControl* child = container->GetChild(i);
      if (child == nullptr) continue;
      EXPECT_TRUE(Inside(child->GetRect(), window))
          << where << ": \"" << child->GetCaption().Text() << "\" at " << Text(child->GetRect())
          << " leaves its window at " << Text(window);
    }
  }
};

TEST_F(WindowsFitTest, EveryBundledDialogFitsTheScreen) {
  // The rectangle below is fixed at 800 x 600, so a fixture with another screen size has to stop
  // the test here, before the comparisons lose their meaning.
  ASSERT_EQ(XGUI::GetScreenWidth(), 800);
  ASSERT_EQ(XGUI::GetScreenHeight(), 600);
  const XRect screen(0.0f, 0.0f, 800.0f, 600.0f);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("data/base/UI/Dialogs"))) {
    if (entry.path().extension() != ".xml") continue;
    const std::string name = entry.path().filename().string();
    XDialog dialog(("base:/UI/Dialogs/" + name).c_str(), "test", nullptr, 11, -1, -1);
    XWindow* window = dialog.GetWindow();
    ASSERT_NE(window, nullptr) << name;
    EXPECT_TRUE(Inside(window->GetRect(), screen)) << name << " at " << Text(window->GetRect());
    ExpectInside(window, window->GetRect(), name);
    ++files;
  }
  // Without a lower bound, a directory with no matching files would pass with nothing checked.
  EXPECT_GT(files, 50);
}

TEST_F(WindowsFitTest, TheEditorsWindowsAndToolbarLieOnTheScreen) {
  StartEditor();
  const XRect screen(0.0f, 0.0f, 800.0f, 600.0f);
  int windows = 0;
  for (XDialog* dialog : XDialog::GetLiveDialogs()) {
    XWindow* window = dialog != nullptr ? dialog->GetWindow() : nullptr;
    // A dialog without a window is skipped and not counted, so the total below stands for windows
    // really checked.
    if (window == nullptr) continue;
    const std::string name = window->GetCaption().Text();
    EXPECT_TRUE(Inside(window->GetRect(), screen)) << name << " at " << Text(window->GetRect());
    ExpectInside(window, window->GetRect(), name);
    ++windows;
  }
  EXPECT_GT(windows, 30);
  // The toolbar's controls lie on the screen, none over another.
  EditorToolbar* toolbar = gEditor->GetToolbar();
  ASSERT_NE(toolbar, nullptr);
  ASSERT_NE(toolbar->GetWindow(), nullptr);
  EXPECT_TRUE(Inside(toolbar->GetWindow()->GetRect(), screen)) << Text(toolbar->GetWindow()->GetRect());
  // The toolbar's controls are held against the screen, not against the bar's own window as in the
  // dialogs above.
  ExpectInside(toolbar->GetWindow(), screen, "toolbar");
  // Starting j at i + 1 takes each pair once and keeps a control from being compared with itself.
  for (int i = 0; i < toolbar->GetCount(); ++i)
    for (int j = i + 1; j < toolbar->GetCount(); ++j) {
      const XRect a = toolbar->GetControl(i)->GetRect(), b = toolbar->GetControl(j)->GetRect();
      // Two rectangles overlap when their spans cross on both axes. The comparisons are strict, so
      // neighbours may touch: with a from 0 to 20 and b starting at 20, 20 < 20 is false and the
      // pair passes. There is no slack here, unlike in Inside.
      EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
          << toolbar->GetControl(i)->GetCaption().Text() << " over " << toolbar->GetControl(j)->GetCaption().Text();
    }
  // Looked up by caption, so a button that is missing fails too, which the loops above could not
  // notice.
  for (const char* caption : {"Reset Angles", "Undo", "Redo"}) {
    XControl* control = toolbar->Find(caption);
    ASSERT_NE(control, nullptr) << caption;
    EXPECT_TRUE(Inside(control->GetRect(), screen)) << caption << " at " << Text(control->GetRect());
  }
  EXPECT_GT(toolbar->GetHeight(), EditorToolbar::kHeight) << "the bar takes a second row at 800 pixels";
}

}  // namespace
