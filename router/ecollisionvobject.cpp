/*
 * Turns a virtual object's ground polygon and height into an area shape with an outline at
 * mid-height and an axis-aligned bounding box. The base constructor runs first and supplies the
 * terrain factors that decide the height. Saving and loading append the two bounds to the base
 * record.
 */
#include "router/ecollisionvobject.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "engine/scene/visgame.h"
#include "router/routerconstants.h"
#include "router/routerworld.h"

ECollisionVObject::ECollisionVObject(EActor* virtualObject) : ECollisionObject(virtualObject, false) {
  growarray<VisVector_cl> points;
  float height = 0.0f;
  GetRouterWorld().GetVirtualObjectPolygon(virtualObject, points, height);
  if (!(mFactors[router::TERRAIN_CAR] > 0.0f) &&
      (mFactors[router::TERRAIN_BOAT] > 0.0f || mFactors[router::TERRAIN_SHIP] > 0.0f ||
       mFactors[router::TERRAIN_DIVER] > 0.0f))
    height += 300.0f;
  // The bounds gather the raw ground points; the height joins mMax.z only after the loop. With a
  // ground z of 10 and a height of 40 raised to 340 over water, the outline corner lies at 180 and
  // the top at 350.
  for (int i = 0; i < points.GetCount(); ++i) {
    const VisVector_cl& p = points[i];
    if (i == 0) {
      mMin = mMax = p;
    } else {
      for (int axis = 0; axis < 3; ++axis) {
        if (p[axis] < mMin[axis]) mMin[axis] = p[axis];
        if (p[axis] > mMax[axis]) mMax[axis] = p[axis];
      }
    }
    mOutline.AddCorner(VisVector_cl(p.x, p.y, p.z + height * 0.5f));
  }
  // A negative area means the corners wind the other way, so their order is turned round. The copy
  // is needed because the corners are read from the outline being replaced.
  if (mOutline.GetArea() < 0.0f) {
    const int n = mOutline.GetCornerCount();
    growarray<VisVector_cl> reversed;
    for (int i = n - 1; i >= 0; --i) reversed.Add(mOutline.GetCorner(i));
    mOutline.SetCorners(reversed.GetData(), n);
  }
  mMax.z += height;
}

ECollisionVObject::ECollisionVObject() = default;

ECollisionVObject::~ECollisionVObject() = default;

void ECollisionVObject::DebugDraw() {
  const int n = mOutline.GetCornerCount();
  // Also keeps the division by n below from meeting zero.
  if (n < 3) return;
  const VColorRef white(255, 255, 255, 255);
  const VColorRef yellow(255, 255, 0, 255);
  VisVector_cl mean;
  for (int i = 0; i < n; ++i) {
    const VisVector_cl& c = mOutline.GetCorner(i);
    const VisVector_cl& d = mOutline.GetCorner((i + 1) % n);
    Vision::Game.DrawSingleLine(VisVector_cl(c.x, c.y, mMin.z), VisVector_cl(c.x, c.y, mMax.z), white);
    Vision::Game.DrawSingleLine(VisVector_cl(c.x, c.y, mMin.z), VisVector_cl(d.x, d.y, mMin.z), white);
    Vision::Game.DrawSingleLine(VisVector_cl(c.x, c.y, mMax.z), VisVector_cl(d.x, d.y, mMax.z), white);
    mean += c;
  }
  for (int i = 0; i < n; ++i)
    Vision::Game.DrawSingleLine(mOutline.GetCorner(i), mOutline.GetCorner((i + 1) % n), yellow);
  mean /= static_cast<float>(n);
  mean.z = (mMin.z + mMax.z) * 0.5f;
  if (!mTerrainName.IsEmpty()) Vision::Game.DrawMessage3D(mTerrainName.c_str(), mean);
}

bool ECollisionVObject::SerializeTo(Archive& archive) const {
  ECollisionObject::SerializeTo(archive);
  archive.Write(mMin);
  archive.Write(mMax);
  return true;
}

bool ECollisionVObject::SerializeFrom(Archive& archive) {
  if (!ECollisionObject::SerializeFrom(archive)) {
    LogPrintf("ECollisionVObject::SerializeFrom failed");
    return false;
  }
  // The cell flags are not in the archive, and old ones would belong to the outline just replaced.
  mCellFlags.Reset();
  return archive.Read(mMin) != 0 && archive.Read(mMax) != 0;
}
