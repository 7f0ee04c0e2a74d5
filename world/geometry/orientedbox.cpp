/*
 * Keeps a box as half extents, a centre and a rotation whose columns are its axes, and answers
 * point, overlap, top-face and drawing questions from these. The radii and the world box are
 * derived: SetExtents renews the radii at once, while the setters only mark the world box stale
 * until UpdateWorldBox runs. The queries here do not read the world box, so a stale one does not
 * affect them. Code that writes the public fields directly bypasses this upkeep.
 */
#include "world/geometry/orientedbox.h"

#include <cmath>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilevector.h"
#include "baselib/streams/archive.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visgame.h"
#include "engine/core/visglobals.h"

OrientedBox::OrientedBox() { mRotation.SetZero(); }

OrientedBox::OrientedBox(const VisVector_cl& extents, const VisVector_cl& centre, const VisMatrix3x3_cl& rotation)
    : mExtents(extents), mCentre(centre), mRotation(rotation) {
  ComputeRadii();
  UpdateWorldBox();
}

OrientedBox::~OrientedBox() = default;

// Extents (3, 4, 12) give a radius of 13 and an XY radius of 5. Intersects rejects pairs by
// mRadius, so extents enlarged without this call could make it miss real overlaps.
void OrientedBox::ComputeRadii() {
  const VisVector_cl& e = mExtents;
  mRadius = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
  mRadiusXY = std::sqrt(e.x * e.x + e.y * e.y);
}

void OrientedBox::SetCentre(const VisVector_cl& centre) {
  mCentre = centre;
  mWorldBoxValid = false;
}

void OrientedBox::SetRotation(const VisMatrix3x3_cl& rotation) {
  mRotation = rotation;
  mWorldBoxValid = false;
}

void OrientedBox::SetCentreAndRotation(const VisVector_cl& centre, const VisMatrix3x3_cl& rotation) {
  mCentre = centre;
  mRotation = rotation;
  mWorldBoxValid = false;
}

void OrientedBox::SetExtents(const VisVector_cl& extents) {
  mExtents = extents;
  ComputeRadii();
  mWorldBoxValid = false;
}

VisVector_cl OrientedBox::GetCorner(int index) const {
  const VisVector_cl local((index & 1) ? mExtents.x : -mExtents.x, (index & 2) ? mExtents.y : -mExtents.y,
                           (index & 4) ? mExtents.z : -mExtents.z);
  return mCentre + mRotation * local;
}

void OrientedBox::UpdateWorldBox() {
  for (int i = 0; i < 8; ++i) {
    const VisVector_cl c = GetCorner(i);
    if (i == 0) {
      mWorldBoxMin = c;
      mWorldBoxMax = c;
      continue;
    }
    for (int axis = 0; axis < 3; ++axis) {
      if (c[axis] < mWorldBoxMin[axis]) mWorldBoxMin[axis] = c[axis];
      if (c[axis] > mWorldBoxMax[axis]) mWorldBoxMax[axis] = c[axis];
    }
  }
  mWorldBoxValid = true;
}

// The transpose undoes the rotation only while the axes are perpendicular and of unit length.
VisVector_cl OrientedBox::ToLocal(const VisVector_cl& point) const { return mRotation.TransposedMul(point - mCentre); }

int OrientedBox::Contains(const VisVector_cl& point) const {
  const VisVector_cl l = ToLocal(point);
  // The negated >= makes a NaN coordinate fail the comparison and count as outside. With extent 2,
  // a local 2.00005 is still inside and 2.001 is not.
  for (int axis = 0; axis < 3; ++axis)
    if (!(mExtents[axis] >= std::fabs(l[axis]) - 0.0001f)) return 0;
  return 1;
}

int OrientedBox::ContainsXY(const VisVector_cl& point) const {
  const VisVector_cl l = ToLocal(point);
  for (int axis = 0; axis < 2; ++axis)
    if (!(mExtents[axis] >= std::fabs(l[axis]) - 0.0001f)) return 0;
  return 1;
}

VisVector_cl OrientedBox::GetDistanceVector(const VisVector_cl& point) const {
  const VisVector_cl l = ToLocal(point);
  VisVector_cl excess;
  // Measures how far the point lies beyond the faces: with extent 2, local 5 leaves 3 and local -5
  // leaves -3. The sign is kept so that the result points away from the box.
  for (int axis = 0; axis < 3; ++axis) {
    const float e = mExtents[axis];
    if (l[axis] < -e)
      excess[axis] = l[axis] + e;
    else if (l[axis] > e)
      excess[axis] = l[axis] - e;
  }
  return mRotation * excess;
}

namespace {

// The products of the overlap test: r[i][j] = A_i . B_j, q its size, t the
// centres' offset on A's axes; a and b the half extents.
struct AxisProducts {
  float a[3], b[3];
  float r[3][3], q[3][3];
  float t[3];
};

// The boxes are apart along A_i: made with each row as it comes.
template <int I>
[[gnu::always_inline]] inline bool ApartOnA(AxisProducts& p, const VisVector_cl& d, const VisMatrix3x3_cl& rotation,
                                            const VisVector_cl* bAxes) {
  const VisVector_cl ai = rotation.GetColumn(I);
  p.r[I][0] = ai.Dot(bAxes[0]);
  p.r[I][1] = ai.Dot(bAxes[1]);
  p.r[I][2] = ai.Dot(bAxes[2]);
  p.q[I][0] = std::fabs(p.r[I][0]);
  p.q[I][1] = std::fabs(p.r[I][1]);
  p.q[I][2] = std::fabs(p.r[I][2]);
  p.t[I] = d.Dot(ai);
  // B's reach along A_i is the sum of its half extents, each scaled by how far its axis leans
  // along A_i. Two half extents of 1 at 45 degrees reach 0.707 + 0.707 = 1.414.
  const float rb = p.b[0] * p.q[I][0] + p.b[1] * p.q[I][1] + p.b[2] * p.q[I][2];
  return std::fabs(p.t[I]) > p.a[I] + rb;
}

template <int J>
[[gnu::always_inline]] inline bool ApartOnB(const AxisProducts& p) {
  const float ra = p.a[0] * p.q[0][J] + p.a[1] * p.q[1][J] + p.a[2] * p.q[2][J];
  const float proj = p.t[0] * p.r[0][J] + p.t[1] * p.r[1][J] + p.t[2] * p.r[2][J];
  return std::fabs(proj) > ra + p.b[J];
}

// Along A_i x B_j; i1, i2 are the other two axes of A, j1, j2 those of B.
template <int I, int J>
[[gnu::always_inline]] inline bool ApartOnCross(const AxisProducts& p) {
  constexpr int i1 = (I + 1) % 3, i2 = (I + 2) % 3;
  constexpr int j1 = (J + 1) % 3, j2 = (J + 2) % 3;
  // A_i1 . (A_i x B_j) has the size of A_i2 . B_j, which is why each extent is paired with the
  // other axis's product. The cross product needs no normalising, as both sides of the comparison
  // scale with its length. For exactly parallel A_i and B_j both sides are 0, and the strict >
  // reports no gap.
  const float ra = p.a[i1] * p.q[i2][J] + p.a[i2] * p.q[i1][J];
  const float rb = p.b[j1] * p.q[I][j2] + p.b[j2] * p.q[I][j1];
  const float proj = p.t[i2] * p.r[i1][J] - p.t[i1] * p.r[i2][J];
  return std::fabs(proj) > ra + rb;
}

}  // namespace

bool OrientedBox::Intersects(const OrientedBox& other) const {
  const VisVector_cl d = other.mCentre - mCentre;
  const float reach = mRadius + other.mRadius;
  if (d.GetLengthSqr() > reach * reach) return false;

  // Starts uninitialised: each ApartOnA call fills its own row, and the || chain stops at the
  // first gap without reading the rest. The tests on B's axes and the cross products need all
  // three rows, so they must come after.
  AxisProducts p;
  p.a[0] = mExtents.x, p.a[1] = mExtents.y, p.a[2] = mExtents.z;
  p.b[0] = other.mExtents.x, p.b[1] = other.mExtents.y, p.b[2] = other.mExtents.z;
  const VisVector_cl bAxes[3] = {other.mRotation.GetColumn(0), other.mRotation.GetColumn(1),
                                 other.mRotation.GetColumn(2)};
  // Each of A's axes is tested as soon as its row is known: most pairs are
  // apart along the first.
  if (ApartOnA<0>(p, d, mRotation, bAxes) || ApartOnA<1>(p, d, mRotation, bAxes) ||
      ApartOnA<2>(p, d, mRotation, bAxes))
    return false;
  if (ApartOnB<0>(p) || ApartOnB<1>(p) || ApartOnB<2>(p)) return false;
  // Needed for edge against edge, where boxes can be apart although all six face axes show an
  // overlap.
  if (ApartOnCross<0, 0>(p) || ApartOnCross<0, 1>(p) || ApartOnCross<0, 2>(p) || ApartOnCross<1, 0>(p) ||
      ApartOnCross<1, 1>(p) || ApartOnCross<1, 2>(p) || ApartOnCross<2, 0>(p) || ApartOnCross<2, 1>(p) ||
      ApartOnCross<2, 2>(p))
    return false;
  return true;
}

int OrientedBox::GetTopFace(float threshold) const {
  int best = -1;
  float bestZ = threshold;
  for (int axis = 0; axis < 3; ++axis) {
    // This is the world z of the local axis, so its size tells how upright the axis is. The strict
    // > lets the lower axis win a tie and excludes a value equal to the threshold.
    const float z = std::fabs(mRotation.m[6 + axis]);
    if (z > bestZ) {
      best = axis;
      bestZ = z;
    }
  }
  if (best < 0) return -1;
  // The sign picks between the axis's two faces: an unturned box has 1 on axis 2 and gives face 0,
  // and upside down it has -1 and gives face 5.
  const bool up = mRotation.m[6 + best] > 0.0f;
  switch (best) {
    case 0: return up ? 4 : 2;
    case 1: return up ? 1 : 3;
    default: return up ? 0 : 5;
  }
}

float OrientedBox::GetTopFaceArea(float threshold) const {
  const VisVector_cl& e = mExtents;
  switch (GetTopFace(threshold)) {
    case 0:
    case 5: return std::fabs(4.0f * e.x * e.y);
    case 1:
    case 3: return std::fabs(4.0f * e.x * e.z);
    case 2:
    case 4: return std::fabs(4.0f * e.z * e.y);
    default: return -1.0f;
  }
}

void OrientedBox::Draw(int r, int g, int b) const {
  const VColorRef colour(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255);
  VisVector_cl corners[8];
  for (int i = 0; i < 8; ++i) corners[i] = GetCorner(i);
  // Two corners share an edge when their indices differ in one bit.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if ((i & bit) == 0) Vision::Game.DrawSingleLine(corners[i], corners[i | bit], colour, 1.0f);
}

bool OrientedBox::SerializeTo(Archive& archive) {
  archive.Write(mExtents);
  archive.Write(mCentre);
  archive.Write(mRotation);
  archive.Write(mWorldBoxMin);
  archive.Write(mWorldBoxMax);
  archive.Write(mRadius);
  return true;
}

bool OrientedBox::SerializeFrom(Archive& archive) {
  // Each read stands left of the && so that it runs even after a failure, while ok remembers the
  // earlier one.
  bool ok = archive.Read(mExtents) != 0;
  ok = archive.Read(mCentre) != 0 && ok;
  ok = archive.Read(mRotation) != 0 && ok;
  ok = archive.Read(mWorldBoxMin) != 0 && ok;
  ok = archive.Read(mWorldBoxMax) != 0 && ok;
  ok = archive.Read(mRadius) != 0 && ok;
  mWorldBoxValid = false;
  mRadiusXY = std::sqrt(mExtents.x * mExtents.x + mExtents.y * mExtents.y);
  return ok;
}

bool OrientedBox::WriteToMap(BLFile* file) {
  if (file == nullptr) return false;
  // The order and count of these 22 floats must match ReadFromMap, or whatever follows in the file
  // is read shifted. A failed write does not stop the later ones.
  bool ok = WriteVector(file, mExtents.x, mExtents.y, mExtents.z);
  ok = WriteVector(file, mCentre.x, mCentre.y, mCentre.z) && ok;
  ok = WriteMatrix(file, mRotation.m) && ok;
  ok = WriteVector(file, mWorldBoxMin.x, mWorldBoxMin.y, mWorldBoxMin.z) && ok;
  ok = WriteVector(file, mWorldBoxMax.x, mWorldBoxMax.y, mWorldBoxMax.z) && ok;
  ok = file->Write(&mRadius, sizeof mRadius) == static_cast<int32_t>(sizeof mRadius) && ok;
  return ok;
}

bool OrientedBox::ReadFromMap(BLFile* file) {
  if (file == nullptr) return false;
  // Filled apart and copied at the end, so that a short file leaves this box as it was. Here ok
  // comes first, so reading stops at the first failure, unlike in SerializeFrom.
  OrientedBox read;
  bool ok = ReadVector(file, read.mExtents.x, read.mExtents.y, read.mExtents.z);
  ok = ok && ReadVector(file, read.mCentre.x, read.mCentre.y, read.mCentre.z);
  ok = ok && ReadMatrix(file, read.mRotation.m);
  ok = ok && ReadVector(file, read.mWorldBoxMin.x, read.mWorldBoxMin.y, read.mWorldBoxMin.z);
  ok = ok && ReadVector(file, read.mWorldBoxMax.x, read.mWorldBoxMax.y, read.mWorldBoxMax.z);
  ok = ok && file->Read(&read.mRadius, sizeof read.mRadius) == static_cast<int32_t>(sizeof read.mRadius);
  if (!ok) return false;
  *this = read;
  mWorldBoxValid = false;
  mRadiusXY = std::sqrt(mExtents.x * mExtents.x + mExtents.y * mExtents.y);
  return true;
}
