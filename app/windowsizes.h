#pragma once
// WindowSizes: the window sizes a player chooses among in the options, narrowest first, and the
// part of them that a display's desktop takes whole.
#include <vector>

class WindowSizes {
 public:
  struct Size {
    int width, height;
    bool operator==(const Size& other) const { return width == other.width && height == other.height; }
  };

  static const std::vector<Size>& All();
  // The sizes no larger than the desktop (every size while its size is unknown: 0 or less); the
  // smallest always.
  static std::vector<Size> Fitting(int desktopWidth, int desktopHeight);
  // The index of the size in the list, else of the one of the nearest area (the lower on a tie).
  static int Nearest(const std::vector<Size>& list, int width, int height);
  // A window of the size on the desktop: the size itself when it fits, else the largest size of
  // the list that fits (the smallest when none does).
  static Size ForDesktop(int width, int height, int desktopWidth, int desktopHeight);
};
