#pragma once
// The mouse over a list's rows: the points of a row's face (the rectangle its children cover)
// where the interface's pick finds no selectable of that row, so that a click there selects
// nothing.
#include <string>
#include <vector>

#include "ui/uilistelement.h"
#include "ui/uimanager.h"
#include "ui/uiselectable.h"

namespace listrows {

struct Point {
  float x, y;
};

// A row's face in virtual units: its children's bounds placed where the row is drawn.
inline void Face(const UIListElement& row, float& x, float& y, float& width, float& height) {
  row.GetChildrenBounds(x, y, width, height);
  float left = 0.0f, top = 0.0f;
  row.GetScreenPosition(left, top);
  x += left;
  y += top;
}

// The middle of one of the row's children in virtual units.
inline Point Middle(const UIElement& element) {
  float x = 0.0f, y = 0.0f;
  element.GetScreenPosition(x, y);
  return {x + element.GetWidth() / 2.0f, y + element.GetHeight() / 2.0f};
}

// The points on a grid of the given step over the row's face (a unit inside its edges) where
// the pick answers no selectable of the row.
inline std::vector<Point> DeadPoints(UIManager& ui, const UIListElement& row, float step = 4.0f) {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  Face(row, x, y, width, height);
  std::vector<Point> dead;
  for (float py = y + 1.0f; py <= y + height - 1.0f; py += step)
    for (float px = x + 1.0f; px <= x + width - 1.0f; px += step) {
      UIElement* picked = nullptr;
      ui.GetRoot().Pick(px, py, ui.GetRootTransform(), &picked);
      if (picked == nullptr || !picked->IsSelectable() || !row.IsDescendant(picked)) dead.push_back({px, py});
    }
  return dead;
}

inline std::string Describe(const std::vector<Point>& points) {
  std::string text = std::to_string(points.size()) + " points, first";
  for (size_t i = 0; i < points.size() && i < 4; ++i)
    text += " (" + std::to_string(static_cast<int>(points[i].x)) + ", " +
            std::to_string(static_cast<int>(points[i].y)) + ")";
  return text;
}

}  // namespace listrows
