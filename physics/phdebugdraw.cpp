/*
 * Turns the shapes of the physics layer into coloured lines, in two ways. The Draw functions read
 * an object's pose and shape at the moment of the call and send lines straight to the engine
 * through Line. The Add functions store lines in the lists of the current PHControl and do nothing
 * without one. DrawPhysicsObjectGeoms joins both paths: its boxes can go to the permanent list,
 * while its round shapes are drawn at once. Perpendiculars and RingPoint build the rings around an
 * axis.
 */
#include "physics/phdebugdraw.h"

#include <cmath>

#include "engine/core/vision.h"
#include "physics/phbody.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"

namespace {

// Ten steps of 2 * pi / 10 = 0.62831855 radians (36 degrees) make one full circle. The two
// constants must change together, or the rings no longer close.
constexpr int kSteps = 10;
constexpr float kStepAngle = 0.62831855f;

// Colours arrive as int and are cut to eight bits, so 256 becomes 0; callers keep them within 0 to
// 255. Alpha is fixed at opaque.
void Line(const VisVector_cl& a, const VisVector_cl& b, int red, int green, int blue, float width) {
  Vision::Game.DrawSingleLine(a, b, VColorRef(static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                                              static_cast<uint8_t>(blue), 255),
                              width);
}

PHDebugLine MakeLine(float x1, float y1, float z1, float x2, float y2, float z2, int red, int green, int blue,
                     float width) {
  return PHDebugLine{{x1, y1, z1},
                     {x2, y2, z2},
                     static_cast<uint8_t>(red),
                     static_cast<uint8_t>(green),
                     static_cast<uint8_t>(blue),
                     width};
}

// Two unit vectors perpendicular to the axis and to each other.
void Perpendiculars(const VisVector_cl& axis, VisVector_cl& u, VisVector_cl& v) {
  // A helper parallel to the axis would give a zero cross product with no direction to normalize,
  // so an axis near x takes y instead. The 0.9 limit presumes an axis of length one. For the axis
  // (0, 0, 1) the helper is x, u becomes (0, 1, 0) and v (-1, 0, 0).
  const VisVector_cl helper = std::fabs(axis.x) < 0.9f ? VisVector_cl(1, 0, 0) : VisVector_cl(0, 1, 0);
  u = axis.Cross(helper).GetNormalized();
  v = axis.Cross(u).GetNormalized();
}

// A ring of radius r around centre in the plane of u and v, in kSteps segments.
VisVector_cl RingPoint(const VisVector_cl& centre, const VisVector_cl& u, const VisVector_cl& v, float r, int k) {
  // k may run up to kSteps: that angle is a full turn and meets point 0 again, so callers can draw
  // from k to k + 1 without wrapping the index.
  return centre + u * (r * std::cos(k * kStepAngle)) + v * (r * std::sin(k * kStepAngle));
}

// Meridians from pole to pole with their rings, at axial heights in steps of r / 6 from h0 to h1.
void DrawSphereBand(const VisVector_cl& centre, const VisVector_cl& axis, float r, float h0, float h1, float offset,
                    int red, int green, int blue, float width) {
  VisVector_cl u, v;
  Perpendiculars(axis, u, v);
  const float step = r / 6.0f;
  // A whole sphere of radius 6 runs from -6 to 6 in twelve bands of height 1. The small margin
  // stops rounding in the summed h from adding a sliver of a band at the end. Each pass draws the
  // ring at its lower height only, so none is drawn at h1; on a sphere that is the pole, where the
  // ring has no size.
  for (float h = h0; h < h1 - 1e-4f; h += step) {
    const float hn = std::fmin(h + step, h1);
    // The ring radius at height h is sqrt(r * r - h * h). Near a pole rounding can push the
    // difference below zero, and fmax keeps the root from becoming NaN.
    const float ra = std::sqrt(std::fmax(r * r - h * h, 0.0f)), rb = std::sqrt(std::fmax(r * r - hn * hn, 0.0f));
    const VisVector_cl ca = centre + axis * (h + (h < 0 ? -offset : offset));
    const VisVector_cl cb = centre + axis * (hn + (hn < 0 ? -offset : offset));
    for (int k = 0; k < kSteps; ++k) {
      Line(RingPoint(ca, u, v, ra, k), RingPoint(cb, u, v, rb, k), red, green, blue, width);
      Line(RingPoint(ca, u, v, ra, k), RingPoint(ca, u, v, ra, k + 1), red, green, blue, width);
    }
  }
}

void DrawCylinderLines(const VisVector_cl& centre, const VisVector_cl& axis, float r, float half, int red, int green,
                       int blue, float width) {
  VisVector_cl u, v;
  Perpendiculars(axis, u, v);
  const VisVector_cl top = centre + axis * half, bottom = centre - axis * half;
  // Starting at 1 lets each pass join point k - 1 to point k, so the last pass closes both rims.
  // Three lines a pass make 30 in all.
  for (int k = 1; k <= kSteps; ++k) {
    Line(RingPoint(top, u, v, r, k - 1), RingPoint(top, u, v, r, k), red, green, blue, width);
    Line(RingPoint(bottom, u, v, r, k - 1), RingPoint(bottom, u, v, r, k), red, green, blue, width);
    Line(RingPoint(top, u, v, r, k), RingPoint(bottom, u, v, r, k), red, green, blue, width);
  }
}

}  // namespace

void DrawBoxEdges(const VisVector_cl* c, int red, int green, int blue, float width) {
  // Corners 0 to 3 go round one face and 4 to 7 round the opposite one in the same sense, so the
  // last four edges join i to i + 4. Corners in another order would give diagonals.
  static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                    {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : kEdges) Line(c[e[0]], c[e[1]], red, green, blue, width);
}

void DrawBoxBounds(const float* box, int red, int green, int blue, float width) {
  // Read column by column: corners 0 to 3 lie at the minimum y and 4 to 7 at the maximum, both in
  // the order DrawBoxEdges expects. Corner 0 is the minimum of all three axes, corner 6 the
  // maximum.
  const float xs[8] = {box[0], box[3], box[3], box[0], box[0], box[3], box[3], box[0]};
  const float ys[8] = {box[1], box[1], box[1], box[1], box[4], box[4], box[4], box[4]};
  const float zs[8] = {box[2], box[2], box[5], box[5], box[2], box[2], box[5], box[5]};
  VisVector_cl corners[8];
  for (int i = 0; i < 8; ++i) corners[i].Set(xs[i], ys[i], zs[i]);
  DrawBoxEdges(corners, red, green, blue, width);
}

void DrawAxisCross(float x, float y, float z, float size, int red, int green, int blue) {
  // The size is the full length of a line: size 10 at x = 3 reaches from -2 to 8.
  const float h = size / 2.0f;
  Line(VisVector_cl(x - h, y, z), VisVector_cl(x + h, y, z), red, green, blue, 2.0f);
  Line(VisVector_cl(x, y - h, z), VisVector_cl(x, y + h, z), red, green, blue, 2.0f);
  Line(VisVector_cl(x, y, z - h), VisVector_cl(x, y, z + h), red, green, blue, 2.0f);
}

void AddDebugLine(float x1, float y1, float z1, float x2, float y2, float z2, int red, int green, int blue,
                  float width) {
  if (PHControl* control = PHControl::GetCurrent())
    control->GetStepLines().push_back(MakeLine(x1, y1, z1, x2, y2, z2, red, green, blue, width));
}

void AddPermanentDebugLine(float x1, float y1, float z1, float x2, float y2, float z2, int red, int green, int blue,
                           float width) {
  PHControl* control = PHControl::GetCurrent();
  if (control == nullptr) return;
  std::vector<PHDebugLine>& lines = control->GetPermanentLines();
  // The test is strict and runs before the push, so the list can reach 2501 lines; the next call
  // empties it and leaves just the new line.
  if (static_cast<int>(lines.size()) > PHControl::kMaxPermanentLines) lines.clear();
  lines.push_back(MakeLine(x1, y1, z1, x2, y2, z2, red, green, blue, width));
}

void DrawCollisionObject(PHCollisionObject* object, int red, int green, int blue, float width) {
  const PHCapsuleRecord& shape = object->GetCurrentCapsule();
  const VisVector_cl centre = object->GetPosition();
  const VisMatrix3x3_cl rotation = object->GetRotation();
  if (shape.type == PHCapsuleRecord::kSphere) {
    const float r = shape.radius;
    // Ten spokes from the centre in each of the three local planes. They turn with the object,
    // which makes the spin of a sphere visible.
    for (int plane = 0; plane < 3; ++plane)
      for (int k = 0; k < kSteps; ++k) {
        const float a = k * 0.62831855f;
        VisVector_cl d;
        if (plane == 0) d.Set(std::cos(a), std::sin(a), 0);
        if (plane == 1) d.Set(std::cos(a), 0, std::sin(a));
        if (plane == 2) d.Set(0, std::cos(a), std::sin(a));
        Line(centre, centre + rotation * d * r, red, green, blue, width);
      }
  } else if (shape.type == PHCapsuleRecord::kCapsule) {
    // The record's height includes both caps: height 10 with radius 2 leaves half = 3 for the
    // cylinder, and the tips lie 5 from the centre.
    const float r = shape.radius, half = (shape.height - 2.0f * r) / 2.0f;
    const VisVector_cl axis = rotation.GetColumn(2);
    DrawCylinderLines(centre, axis, r, half, red, green, blue, width);
    // Pairs of height above the cap's base and ring radius, both as fractions of r. At 0.66 the
    // ring has sqrt(1 - 0.4356), about 0.75 of the radius.
    const float rings[3][2] = {{0.0f, 1.0f}, {0.33f, std::sqrt(1.0f - 0.33f * 0.33f)},
                               {0.66f, std::sqrt(1.0f - 0.66f * 0.66f)}};
    VisVector_cl u, v;
    Perpendiculars(axis, u, v);
    for (int side = -1; side <= 1; side += 2) {
      // Ring 0 is the cylinder's rim, already drawn above, so the loop starts at 1 and uses ring 0
      // only as the start of the meridians.
      for (int i = 1; i < 3; ++i) {
        const VisVector_cl ca = centre + axis * (side * (half + rings[i - 1][0] * r));
        const VisVector_cl cb = centre + axis * (side * (half + rings[i][0] * r));
        for (int k = 0; k < kSteps; ++k) {
          Line(RingPoint(cb, u, v, r * rings[i][1], k), RingPoint(cb, u, v, r * rings[i][1], k + 1), red, green,
               blue, width);
          Line(RingPoint(ca, u, v, r * rings[i - 1][1], k), RingPoint(cb, u, v, r * rings[i][1], k), red, green,
               blue, width);
        }
      }
      const VisVector_cl tip = centre + axis * (side * (half + r));
      const VisVector_cl outer = centre + axis * (side * (half + 0.66f * r));
      for (int k = 0; k < kSteps; ++k) Line(RingPoint(outer, u, v, r * rings[2][1], k), tip, red, green, blue, width);
    }
  }
  // Both boxes are drawn for every shape type, and are all that shows for one that is neither
  // sphere nor capsule.
  DrawBoxEdges(object->GetWorldBoxCorners(), red, green, blue, width);
  DrawBoxEdges(object->GetWorldSecondBoxCorners(), blue, green, red, width);
}

void DrawPhysicsObject(PHPhysicsObject* object, int red, int green, int blue, float width, bool permanent) {
  DrawPhysicsObjectGeoms(object, -1, -1, red, green, blue, width, permanent);
}

void DrawPhysicsObjectGeoms(PHPhysicsObject* object, int bodyIndex, int geomIndex, int red, int green, int blue,
                            float width, bool permanent) {
  for (int b = 0; b < object->GetNumBodies(); ++b) {
    if (bodyIndex >= 0 && b != bodyIndex) continue;
    PHBody* body = object->GetBody(b);
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      if (geomIndex >= 0 && g != geomIndex) continue;
      PHGeom* geom = body->GetGeom(g);
      const VisMatrix3x3_cl rotation = body->GetRotation() * geom->GetLocalRotation();
      // The geom's local pose is carried into the world by the body's rotation, which therefore
      // stands on the left. The round shapes use this centre; the box case takes finished corners
      // from the geom instead.
      const VisVector_cl centre = body->GetInterpolatedPosition() + body->GetRotation() * geom->GetLocalPosition();
      const VisVector_cl axis = rotation.GetColumn(2);
      switch (geom->GetClass()) {
        case PHGeom::kBox: {
          const VisVector_cl* c = geom->GetWorldCorners();
          if (!permanent) {
            DrawBoxEdges(c, red, green, blue, width);
            break;
          }
          static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                            {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
          // The list stores plain coordinates, so these edges stay where the box was at this call
          // even when the body moves on.
          for (const auto& e : kEdges)
            AddPermanentDebugLine(c[e[0]].x, c[e[0]].y, c[e[0]].z, c[e[1]].x, c[e[1]].y, c[e[1]].z, red, green, blue,
                                  width);
          break;
        }
        case PHGeom::kSphere: {
          const float r = static_cast<PHSphereGeom*>(geom)->GetRadius();
          DrawSphereBand(centre, axis, r, -r, r, 0.0f, red, green, blue, width);
          break;
        }
        case PHGeom::kCylinder: {
          float r, l;
          static_cast<PHCylinderGeom*>(geom)->GetSize(r, l);
          DrawCylinderLines(centre, axis, r, l / 2.0f, red, green, blue, width);
          break;
        }
        case PHGeom::kCapsule: {
          float r, l;
          // Here l is the cylinder alone, unlike the height of a PHCapsuleRecord: r = 2 and l = 6
          // put the upper tip 5 from the centre.
          static_cast<PHCapsuleGeom*>(geom)->GetSize(r, l);
          DrawCylinderLines(centre, axis, r, l / 2.0f, red, green, blue, width);
          DrawSphereBand(centre, axis, r, 0.0f, r, l / 2.0f, red, green, blue, width);
          DrawSphereBand(centre, axis, r, -r, 0.0f, l / 2.0f, red, green, blue, width);
          break;
        }
        default: break;
      }
    }
  }
}
