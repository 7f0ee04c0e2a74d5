#include <cmath>
#include <vector>

#include "baselib/core/geometry.h"
#include "router/ecollisionbox.h"
#include "router/emultipointtarget.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconstants.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"
#include "router/targetposes.h"

namespace {

// Most cells of position and heading judged round the target points.
constexpr int kMaxTargetCells = 20000;
// How far a placement may stand above or below the ground or floors near a
// wall.
constexpr float kHeightSlack = 50.0f;

bool Upright(const VisMatrix3x3_cl& rotation) { return std::fabs(rotation.m[8]) >= 0.9999f; }

}  // namespace

bool ERouterLocalSearch::TargetHasNoFreePose() {
  RouterWorld& world = GetRouterWorld();
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr || mTarget == nullptr || !mIsVehicle || mWaterArea != -1 || mGoal != nullptr ||
      world.IsEditorRunning() || !mCollisionBox.IsUnturned())
    return false;
  float tolerance = 0.0f;
  if (!JudgedTargetTolerance(tolerance)) return false;
  const int points = mTarget->GetNumPoints();
  if (points <= 0) return false;
  const float radius = std::sqrt(std::fmax(tolerance, 0.0f));
  const OrientedBox& box = mCollisionBox.GetBox();
  if (!Upright(box.mRotation)) return false;

  // The box relative to the placement, in the frame of the heading: the
  // placements turn the box with the owner, which stands upright.
  const VisVector_cl& offset = mCollisionBox.GetLocalOffset();
  TargetPoses::Footprint footprint;
  footprint.ex = box.mExtents.x;
  footprint.ey = box.mExtents.y;
  footprint.ox = offset.x;
  footprint.oy = offset.y;
  const float reachZ = box.mExtents.z;
  const float centreZ = offset.z;
  TargetPoses poses(footprint);

  std::vector<float> xs, ys;
  VisVector_cl low(1e30f, 1e30f, 0.0f), high(-1e30f, -1e30f, 0.0f);
  for (int i = 0; i < points; ++i) {
    VisVector_cl p = mTarget->GetPoint(i);
    // The world places the box as it stands there: upright at any heading.
    for (int k = 0; k < 4; ++k) {
      VisVector_cl at = p;
      VisMatrix3x3_cl rotation = HeadingRotation(1.5707964f * static_cast<float>(k));
      world.CustomPlacement(mOwner, at, rotation);
      if (!Upright(rotation)) return false;
    }
    xs.push_back(p.x);
    ys.push_back(p.y);
    low.Set(std::fmin(low.x, p.x), std::fmin(low.y, p.y), 0.0f);
    high.Set(std::fmax(high.x, p.x), std::fmax(high.y, p.y), 0.0f);
  }

  // The walls: the shapes the sweeps test that stop the box at any height
  // it can stand at there.
  const float grow = radius + std::sqrt(footprint.ex * footprint.ex + footprint.ey * footprint.ey) +
                     std::fabs(footprint.ox) + std::fabs(footprint.oy) + 2.0f * TargetPoses::kCell;
  RouterShapeSet shapes;
  ERouterEnvironment& environment = router->GetEnvironment();
  environment.QueryObstacles(low - VisVector_cl(grow, grow, 0.0f), high + VisVector_cl(grow, grow, 0.0f), shapes,
                             mParameter);
  for (int i = 0; i < shapes.GetCount(); ++i) {
    ECollisionObject* s = shapes.Get(i);
    ECollisionBox* wall = s->AsBox();
    if (wall == nullptr || !environment.GetGrid().PassesQueryFilters(s, mParameter)) continue;
    if (IsOwnOrArrested(s) || s->GetFactor(mOwnerTerrain) > 0.0f) continue;
    const OrientedBox& b = wall->GetBox();
    if (!Upright(b.mRotation)) continue;
    const float* w = b.mRotation.m;
    const float length = std::sqrt(w[0] * w[0] + w[3] * w[3]);
    if (!(length > 0.5f)) continue;
    // The heights placements can have round the wall; it must meet the box
    // at all of them.
    const float reach = b.mExtents.x + b.mExtents.y + mRadiusXY;
    float floorLow = 1e30f, floorHigh = -1e30f;
    const float px[5] = {-1.0f, 1.0f, -1.0f, 1.0f, 0.0f};
    const float py[5] = {-1.0f, -1.0f, 1.0f, 1.0f, 0.0f};
    for (int k = 0; k < 5; ++k) {
      const float x = b.mCentre.x + px[k] * reach, y = b.mCentre.y + py[k] * reach;
      const float ground = world.GroundHeightAt(x, y);
      const float floor = world.GetFloorHeight(VisVector_cl(x, y, 1e5f));
      floorLow = std::fmin(floorLow, std::fmin(ground, floor));
      floorHigh = std::fmax(floorHigh, std::fmax(ground, floor));
    }
    floorLow -= kHeightSlack;
    floorHigh += kHeightSlack;
    const float wallLow = b.mCentre.z - b.mExtents.z, wallHigh = b.mCentre.z + b.mExtents.z;
    if (wallLow > floorLow + centreZ + reachZ || wallHigh < floorHigh + centreZ - reachZ) continue;
    TargetPoses::Wall footprintOf;
    footprintOf.cx = b.mCentre.x;
    footprintOf.cy = b.mCentre.y;
    footprintOf.ux = w[0] / length;
    footprintOf.uy = w[3] / length;
    footprintOf.ex = b.mExtents.x;
    footprintOf.ey = b.mExtents.y;
    poses.AddWall(footprintOf);
  }
  const TargetPoses::Result result = poses.Judge(xs.data(), ys.data(), points, radius, kMaxTargetCells);
  mWorkDone.poseCells += poses.GetJudged();
  return result == TargetPoses::kNoneFree;
}
