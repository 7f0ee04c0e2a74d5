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

VisVector_cl OrientedBox::ToLocal(const VisVector_cl& point) const { return mRotation.TransposedMul(point - mCentre); }

int OrientedBox::Contains(const VisVector_cl& point) const {
  const VisVector_cl l = ToLocal(point);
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
  for (int axis = 0; axis < 3; ++axis) {
    const float e = mExtents[axis];
    if (l[axis] < -e)
      excess[axis] = l[axis] + e;
    else if (l[axis] > e)
      excess[axis] = l[axis] - e;
  }
  return mRotation * excess;
}

bool OrientedBox::Intersects(const OrientedBox& other) const {
  const VisVector_cl d = other.mCentre - mCentre;
  const float reach = mRadius + other.mRadius;
  if (d.GetLengthSqr() > reach * reach) return false;

  const float a[3] = {mExtents.x, mExtents.y, mExtents.z};
  const float b[3] = {other.mExtents.x, other.mExtents.y, other.mExtents.z};
  const VisVector_cl bAxes[3] = {other.mRotation.GetColumn(0), other.mRotation.GetColumn(1),
                                 other.mRotation.GetColumn(2)};
  float r[3][3];
  float ar[3][3];
  float t[3];
  // Each of A's axes is tested as soon as its row is known: most pairs are
  // apart along the first.
  for (int i = 0; i < 3; ++i) {
    const VisVector_cl ai = mRotation.GetColumn(i);
    for (int j = 0; j < 3; ++j) {
      r[i][j] = ai.Dot(bAxes[j]);
      ar[i][j] = std::fabs(r[i][j]);
    }
    t[i] = d.Dot(ai);
    const float rb = b[0] * ar[i][0] + b[1] * ar[i][1] + b[2] * ar[i][2];
    if (std::fabs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = a[0] * ar[0][j] + a[1] * ar[1][j] + a[2] * ar[2][j];
    const float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(proj) > ra + b[j]) return false;
  }
  // The axes A_i x B_j: i1, i2 are the other two axes of A, j1, j2 those of B.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = a[i1] * ar[i2][j] + a[i2] * ar[i1][j];
      const float rb = b[j1] * ar[i][j2] + b[j2] * ar[i][j1];
      const float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(proj) > ra + rb) return false;
    }
  }
  return true;
}

int OrientedBox::GetTopFace(float threshold) const {
  int best = -1;
  float bestZ = threshold;
  for (int axis = 0; axis < 3; ++axis) {
    const float z = std::fabs(mRotation.m[6 + axis]);
    if (z > bestZ) {
      best = axis;
      bestZ = z;
    }
  }
  if (best < 0) return -1;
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
