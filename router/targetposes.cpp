/*
 * Decides whether a box has any chance of standing near given points by ruling out whole cells of
 * poses. The constructor shrinks the box to the part common to all poses of a cell, AddWall
 * collects the obstacles, and Judge then runs through the cells around each point until one is not
 * closed. A closed cell is proof that no pose in it is free; an open one proves nothing.
 */
#include "router/targetposes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;
// Rounding spared on every side of the part.
constexpr float kFuzz = 1.0f;

// Two rectangles overlap: no separating axis among their edge normals.
bool RectanglesOverlap(float ax, float ay, float aux, float auy, float aex, float aey, const TargetPoses::Wall& b) {
  const float dx = b.cx - ax, dy = b.cy - ay;
  const float avx = -auy, avy = aux;
  const float bvx = -b.uy, bvy = b.ux;
  // The strict comparison makes rectangles that just touch count as overlapping.
  auto separated = [&](float nx, float ny) {
    const float ra = aex * std::fabs(nx * aux + ny * auy) + aey * std::fabs(nx * avx + ny * avy);
    const float rb = b.ex * std::fabs(nx * b.ux + ny * b.uy) + b.ey * std::fabs(nx * bvx + ny * bvy);
    return std::fabs(dx * nx + dy * ny) > ra + rb;
  };
  return !(separated(aux, auy) || separated(avx, avy) || separated(b.ux, b.uy) || separated(bvx, bvy));
}

}  // namespace

TargetPoses::TargetPoses(const Footprint& box) : mBox(box) {
  // Within a cell a point of the box moves by at most the square's half
  // diagonal, and by turning half a bin about the placement.
  const float half = 0.5f * kTwoPi / static_cast<float>(kHeadings);
  const float s = std::sin(half), c = 1.0f - std::cos(half);
  const float vx = box.ex + std::fabs(box.ox), vy = box.ey + std::fabs(box.oy);
  const float slide = 0.5f * kCell * 1.41421356f;
  // A box of half extents 100 by 40 without offset loses 2.83 for the slide, about 0.25 and 0.61
  // for the turn and 1 for rounding, leaving about 95.9 by 35.6.
  mCoreX = box.ex - (slide + vx * c + vy * s + kFuzz);
  mCoreY = box.ey - (slide + vy * c + vx * s + kFuzz);
}

void TargetPoses::AddWall(const Wall& wall) {
  // Written as negations so that NaN extents are turned away along with negative ones.
  if (!(wall.ex >= 0.0f) || !(wall.ey >= 0.0f)) return;
  const float rx = wall.ex * std::fabs(wall.ux) + wall.ey * std::fabs(wall.uy);
  const float ry = wall.ex * std::fabs(wall.uy) + wall.ey * std::fabs(wall.ux);
  mWalls.push_back(wall);
  mBounds.insert(mBounds.end(), {wall.cx - rx, wall.cy - ry, wall.cx + rx, wall.cy + ry});
}

bool TargetPoses::Closed(float px, float py, int bin) {
  ++mJudged;
  // With no common part nothing can be ruled out, so the cell counts as open.
  if (mCoreX <= 0.0f || mCoreY <= 0.0f) return false;
  const float heading = (static_cast<float>(bin) + 0.5f) * kTwoPi / static_cast<float>(kHeadings);
  const float ux = std::cos(heading), uy = std::sin(heading);
  const float cx = px + ux * mBox.ox - uy * mBox.oy;
  const float cy = py + uy * mBox.ox + ux * mBox.oy;
  const float rx = mCoreX * std::fabs(ux) + mCoreY * std::fabs(uy);
  const float ry = mCoreX * std::fabs(uy) + mCoreY * std::fabs(ux);
  for (size_t i = 0; i < mWalls.size(); ++i) {
    const float* b = &mBounds[4 * i];
    // Cheap test on the upright bounds first; the four floats at 4 * i belong to wall i, so both
    // arrays must grow together.
    if (b[0] > cx + rx || b[2] < cx - rx || b[1] > cy + ry || b[3] < cy - ry) continue;
    if (RectanglesOverlap(cx, cy, ux, uy, mCoreX, mCoreY, mWalls[i])) return true;
  }
  return false;
}

bool TargetPoses::IsCellClosed(float x, float y, float heading) {
  const float px = (std::floor(x / kCell) + 0.5f) * kCell;
  const float py = (std::floor(y / kCell) + 0.5f) * kCell;
  const float turns = heading / kTwoPi;
  // Subtracting the floor wraps negative headings: a quarter turn back gives 0.75 and bin 384. The
  // clamp catches a fraction that rounds up to 1.
  const int bin = std::clamp(static_cast<int>(std::floor((turns - std::floor(turns)) * kHeadings)), 0, kHeadings - 1);
  return Closed(px, py, bin);
}

TargetPoses::Result TargetPoses::Judge(const float* xs, const float* ys, int count, float radius, int maxCells) {
  mJudged = 0;
  const float r = radius + kFuzz;
  for (int i = 0; i < count; ++i) {
    const int x0 = static_cast<int>(std::floor((xs[i] - r) / kCell));
    const int x1 = static_cast<int>(std::floor((xs[i] + r) / kCell));
    const int y0 = static_cast<int>(std::floor((ys[i] - r) / kCell));
    const int y1 = static_cast<int>(std::floor((ys[i] + r) / kCell));
    // The limit is checked before this point's cells are judged, taking its span for all points.
    // The product is formed in double, so it cannot overflow an int.
    if (static_cast<double>(x1 - x0 + 1) * (y1 - y0 + 1) * kHeadings * count > maxCells) return kTooMany;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        // The square's nearest point to the target point.
        const float qx = std::clamp(xs[i], kCell * static_cast<float>(x), kCell * static_cast<float>(x + 1));
        const float qy = std::clamp(ys[i], kCell * static_cast<float>(y), kCell * static_cast<float>(y + 1));
        if ((qx - xs[i]) * (qx - xs[i]) + (qy - ys[i]) * (qy - ys[i]) > r * r) continue;
        const float px = (static_cast<float>(x) + 0.5f) * kCell, py = (static_cast<float>(y) + 0.5f) * kCell;
        for (int bin = 0; bin < kHeadings; ++bin)
          if (!Closed(px, py, bin)) return kSomeFree;
      }
  }
  return kNoneFree;
}
