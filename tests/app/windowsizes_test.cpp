// The window sizes of the options: which a desktop takes, the nearest to a size, and the size a
// configured window gets on a smaller desktop.
#include "app/windowsizes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const std::vector<WindowSizes::Size>& sizes) {
  std::string out;
  for (const WindowSizes::Size& s : sizes)
    out += (out.empty() ? "" : " ") + std::to_string(s.width) + "x" + std::to_string(s.height);
  return out;
}

TEST(WindowSizesTest, TheDesktopTakesTheSizesNoLargerThanItself) {
  EXPECT_EQ(Text(WindowSizes::Fitting(1280, 1024)), "800x600 1024x768 1152x864 1280x720 1280x960 1280x1024");
  EXPECT_EQ(Text(WindowSizes::Fitting(1920, 1080)),
            "800x600 1024x768 1152x864 1280x720 1280x960 1280x1024 1366x768 1600x900 1920x1080");
  EXPECT_EQ(Text(WindowSizes::Fitting(1366, 768)), "800x600 1024x768 1280x720 1366x768");
  EXPECT_EQ(Text(WindowSizes::Fitting(800, 600)), "800x600");
  EXPECT_EQ(Text(WindowSizes::Fitting(640, 480)), "800x600") << "the smallest always";
  EXPECT_EQ(WindowSizes::Fitting(0, 0).size(), WindowSizes::All().size()) << "an unknown desktop takes all";
}

TEST(WindowSizesTest, TheSameSizeElseTheNearestAreaWithTheLowerIndexOnATie) {
  const std::vector<WindowSizes::Size> sizes = WindowSizes::Fitting(1280, 1024);
  struct Case {
    int width, height, index;
  } const cases[] = {
      {800, 600, 0},   {1024, 768, 1},  {1152, 864, 2}, {1280, 720, 3}, {1280, 960, 4},
      {1280, 1024, 5}, {1600, 1200, 5}, {640, 480, 0},  {0, 0, 0},      {1100, 800, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowSizes::Nearest(sizes, c.width, c.height), c.index) << c.width << "x" << c.height;
  // Between 1024 x 768 (786432) and 1280 x 720 (921600) the middle is a tie: the lower index.
  EXPECT_EQ(WindowSizes::Nearest(sizes, 854016, 1), 1);
}

TEST(WindowSizesTest, AWindowLargerThanTheDesktopTakesTheLargestSizeThatFits) {
  struct Case {
    int width, height, desktopWidth, desktopHeight, expectedWidth, expectedHeight;
  } const cases[] = {
      {1024, 768, 1280, 1024, 1024, 768},  // fits
      {1024, 768, 800, 600, 800, 600},    {1024, 768, 1024, 768, 1024, 768},
      {1280, 1024, 1366, 768, 1366, 768}, {1440, 900, 1920, 1080, 1440, 900},  // no size of the list, but it fits
      {1024, 768, 0, 0, 1024, 768},                                            // an unknown desktop
      {1024, 768, 640, 480, 800, 600},                                         // the smallest
  };
  for (const Case& c : cases) {
    const WindowSizes::Size s = WindowSizes::ForDesktop(c.width, c.height, c.desktopWidth, c.desktopHeight);
    EXPECT_EQ(s.width, c.expectedWidth) << c.width << "x" << c.height << " on " << c.desktopWidth << "x"
                                        << c.desktopHeight;
    EXPECT_EQ(s.height, c.expectedHeight)
        << c.width << "x" << c.height << " on " << c.desktopWidth << "x" << c.desktopHeight;
  }
}

}  // namespace
