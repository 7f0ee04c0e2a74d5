/*
 * Filters a fixed list of window sizes by what a desktop can hold and picks the nearest or the
 * largest, relying on the list beginning with the smallest size.
 */
#include "app/windowsizes.h"

#include <cstdlib>

namespace {

bool Fits(const WindowSizes::Size& size, int desktopWidth, int desktopHeight) {
  if (desktopWidth <= 0 || desktopHeight <= 0) return true;
  return size.width <= desktopWidth && size.height <= desktopHeight;
}

}  // namespace

const std::vector<WindowSizes::Size>& WindowSizes::All() {
  static const std::vector<Size> sizes = {{800, 600},   {1024, 768}, {1152, 864}, {1280, 720}, {1280, 960},
                                          {1280, 1024}, {1366, 768}, {1600, 900}, {1920, 1080}};
  return sizes;
}

std::vector<WindowSizes::Size> WindowSizes::Fitting(int desktopWidth, int desktopHeight) {
  std::vector<Size> out;
  // The first size goes in untested, so the result is never empty and ForDesktop can take its
  // back().
  for (const Size& size : All())
    if (out.empty() || Fits(size, desktopWidth, desktopHeight)) out.push_back(size);
  return out;
}

int WindowSizes::Nearest(const std::vector<Size>& list, int width, int height) {
  const long long area = static_cast<long long>(width) * height;
  int best = 0;
  // -1 means that nothing has been compared yet; an empty list gives index 0.
  long long bestDistance = -1;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    if (list[i].width == width && list[i].height == height) return i;
    // For 1300x768, 998400 pixels, the nearest area is 1152x864 with 995328, so the result is
    // index 2.
    const long long distance = std::llabs(static_cast<long long>(list[i].width) * list[i].height - area);
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

WindowSizes::Size WindowSizes::ForDesktop(int width, int height, int desktopWidth, int desktopHeight) {
  const Size asked{width, height};
  if (Fits(asked, desktopWidth, desktopHeight)) return asked;
  return Fitting(desktopWidth, desktopHeight).back();
}
