// The ground movement actions' plane geometry: a curve's piece between two
// parameters.
#include <gtest/gtest.h>

#include <algorithm>

#include "actions/groundmath.h"
#include "world/geometry/bezier.h"

namespace {

// The piece starts and ends at the curve's points of its parameters, and
// every point of the curve between them lies within the piece's control
// points' bounds.
TEST(GroundMath, ACurvesPieceHoldsTheCurveBetweenItsParameters) {
  const VisVector_cl points[5] = {VisVector_cl(0, 0, 0), VisVector_cl(900, 1200, 0), VisVector_cl(-300, 2500, 0),
                                  VisVector_cl(2000, 2600, 0), VisVector_cl(2100, -400, 0)};
  const struct {
    float t0, t1;
  } ranges[] = {{0.0f, 1.0f}, {0.2f, 0.7f}, {0.0f, 0.0f}, {0.45f, 0.45f}, {0.9f, 1.0f}, {0.0f, 0.05f}, {1.0f, 1.0f}};
  for (int degree = 2; degree <= 4; ++degree) {
    Bezier curve;
    curve.mDegree = static_cast<int8_t>(degree);
    for (int k = 0; k <= degree; ++k) curve.mPoints[k] = points[k];
    for (const auto& range : ranges) {
      VisVector_cl piece[5];
      groundmath::CurvePiece(curve.mPoints, degree, range.t0, range.t1, piece);
      const VisVector_cl a = curve.GetPoint(range.t0), b = curve.GetPoint(range.t1);
      EXPECT_NEAR(piece[0].x, a.x, 0.01f) << degree << " " << range.t0;
      EXPECT_NEAR(piece[0].y, a.y, 0.01f) << degree << " " << range.t0;
      EXPECT_NEAR(piece[degree].x, b.x, 0.01f) << degree << " " << range.t1;
      EXPECT_NEAR(piece[degree].y, b.y, 0.01f) << degree << " " << range.t1;
      float x0 = piece[0].x, x1 = x0, y0 = piece[0].y, y1 = y0;
      for (int k = 1; k <= degree; ++k) {
        x0 = std::min(x0, piece[k].x), x1 = std::max(x1, piece[k].x);
        y0 = std::min(y0, piece[k].y), y1 = std::max(y1, piece[k].y);
      }
      for (int i = 0; i <= 64; ++i) {
        const float t = range.t0 + (range.t1 - range.t0) * float(i) / 64.0f;
        const VisVector_cl p = curve.GetPoint(t);
        EXPECT_GE(p.x, x0 - 0.01f) << degree << " " << t;
        EXPECT_LE(p.x, x1 + 0.01f) << degree << " " << t;
        EXPECT_GE(p.y, y0 - 0.01f) << degree << " " << t;
        EXPECT_LE(p.y, y1 + 0.01f) << degree << " " << t;
      }
      // A piece is narrower than the whole curve's control points where it is short.
      if (range.t1 - range.t0 < 0.1f) {
        EXPECT_LT(x1 - x0, 1000.0f) << degree;
      }
    }
  }
}

}  // namespace
