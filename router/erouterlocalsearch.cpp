/*
 * Searches for a way from the owner's position to its target by sweeping the owner's box along
 * moves between nodes. Setup fits the box, picks the moves the owner may use and lays the start
 * node; Run then takes candidates from the open list, tries them and connects the nodes beyond.
 * Accepted moves are numbered and know their parent, and BuildPath turns the best chain into the
 * path. Run may pause on time or work and goes on later with the same open list. Setup can settle
 * the result alone, so the state must be looked at after it.
 */
#include "router/erouterlocalsearch.h"

#include <algorithm>
#include <cmath>

#include "baselib/core/geometry.h"
#include "router/emultipointtarget.h"
#include "router/eobjecttarget.h"
#include "router/epointtarget.h"
#include "router/eroutefinder.h"
#include "router/eroutertarget.h"
#include "router/routerclock.h"
#include "router/routerconstants.h"
#include "router/routerprofiling.h"
#include "router/routersettings.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"

namespace {

double LocalSearchNow() { return RouterClockSeconds(); }

ERouterSearch* MakeLocalSearch(const RouterSearchStart* start) {
  if (start == nullptr) return new ERouterLocalSearch();
  return new ERouterLocalSearch(*start);
}

// -1 until the first Run registers the profiling row.
int gComputeRow = -1;
// Every search gets its own number, never used again.
uint64_t gLastRunId = 0;

}  // namespace

// Shared by all searches: which one ran last, and in which step of the route finder. Run compares
// it with its own to see whether another search came between.
ERouterLocalSearch::LastRun ERouterLocalSearch::sLastRun;

void RegisterLocalSearch() { ERouterSearch::RegisterType(SEARCH_TYPE_LOCAL, MakeLocalSearch); }

// Setup runs at once, so a new search may already have succeeded or failed before its first Run.
ERouterLocalSearch::ERouterLocalSearch(const RouterSearchStart& start)
    : ERouterSearch(SEARCH_TYPE_LOCAL, &start), mRunId(++gLastRunId) {
  Setup();
}

// For loading: no Setup here, as the owner and target are not known yet.
ERouterLocalSearch::ERouterLocalSearch() : ERouterSearch(SEARCH_TYPE_LOCAL, nullptr), mRunId(++gLastRunId) {}

// Clear only frees the graph of a search that has a start node.
ERouterLocalSearch::~ERouterLocalSearch() {
  FreeNodes();
  // The substitute goal belongs to the search.
  delete mGoal;
}

// The nodes belong to the search. With the start node reset, a later Clear finds nothing to do.
void ERouterLocalSearch::FreeNodes() {
  mWorkDone.nodesFreed += mNodes.GetCount();
  for (int i = 0; i < mNodes.GetCount(); ++i) delete mNodes.Get(i);
  mNodes.Clear();
  mStartNode = nullptr;
}

bool ERouterLocalSearch::IsVehicle() const { return mIsVehicle; }
bool ERouterLocalSearch::IsPerson() const { return mIsPerson; }

// Ids are looked up afresh each time, so a shape that has left the environment gives null rather
// than a stale pointer.
ECollisionObject* ERouterLocalSearch::ShapeOf(int32_t id) const {
  if (id <= 0) return nullptr;
  ERouteFinder* router = ERouteFinder::GetInstance();
  return router != nullptr ? router->GetEnvironment().GetShapeById(id) : nullptr;
}

float ERouterLocalSearch::TargetDistance(const VisVector_cl& point) const {
  const ERouterTarget* heading = Heading();
  return heading != nullptr ? heading->GetDistance(point) : 1e30f;
}

// Measured to the real target even when the moves head for a substitute goal, so the best move is
// the one that comes nearest to what was asked for.
float ERouterLocalSearch::BestDistance(const VisVector_cl& point) const {
  return mTarget != nullptr ? mTarget->GetDistance(point) : 1e30f;
}

// The substitute goal, if there is one, goes before the real target here.
bool ERouterLocalSearch::TargetReached(const VisVector_cl& position, float heading) const {
  ERouterTarget* target = mGoal != nullptr ? mGoal : mTarget;
  return target != nullptr && target->IsReached(mOwner, position, HeadingRotation(heading));
}

SearchNode* ERouterLocalSearch::GetNode(int32_t id) const { return mNodes.Find(id); }

void ERouterLocalSearch::EnterNode(SearchNode* node) { mNodes.Insert(node); }

SearchNode* ERouterLocalSearch::AddNode(const VisVector_cl& position) {
  SearchNode* node = new SearchNode();
  node->position = position;
  EnterNode(node);
  return node;
}

SearchNode* ERouterLocalSearch::AddNodeWithHeading(const VisVector_cl& position, float heading) {
  SearchNode* node = AddNode(position);
  node->heading = heading;
  node->hasHeading = 1;
  return node;
}

// The door number is kept in the corner field; the house field is what sets such a node apart from
// an obstacle's corner.
SearchNode* ERouterLocalSearch::AddDoorNode(const VisVector_cl& position, int door, int32_t house) {
  SearchNode* node = AddNode(position);
  node->corner = door;
  node->house = house;
  return node;
}

SearchNode* ERouterLocalSearch::AddCornerNode(int32_t obstacle, int side, int corner, const VisVector_cl& position) {
  return AddWalkedCornerNode(obstacle, side, corner, 0, position);
}

SearchNode* ERouterLocalSearch::AddWalkedCornerNode(int32_t obstacle, int side, int corner, int walk,
                                                    const VisVector_cl& position) {
  SearchNode* node = AddNode(position);
  node->obstacle = obstacle;
  // The side is stored in one byte and must lie between 0 and 255.
  node->side = static_cast<uint8_t>(side);
  node->corner = corner;
  node->walk = walk;
  return node;
}

bool ERouterLocalSearch::EnterApproach(const VisVector_cl& position, float heading, int32_t obstacle, int32_t corner) {
  const ApproachKey key(position, heading, obstacle, corner, mIsVehicle);
  return mApproaches.Insert(key);
}

void ERouterLocalSearch::LoadMoveSettings() {
  mSettings.mad = RouterSettingFloat("z4_rf_mad", 0.05235988f);
  mSettings.tdtf = RouterSettingFloat("z4_rf_tdtf", 0.6f);
  mSettings.htp = RouterSettingFloat("z4_rf_htp", 200.0f);
  mSettings.penalty = RouterSettingFloat("z4_rf_changepenalty", 200.0f);
  mSettings.back = RouterSettingFloat("z4_rf_backfactor", 2.0f);
  mSettings.tef = RouterSettingFloat("z4_rf_tef", 1.5f);
}

// With column set, the height of the point does not count and the x-y outline decides. If volumes
// overlap, the first in order wins.
EGenericObject* ERouterLocalSearch::HouseAt(const VisVector_cl& point, bool column) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return nullptr;
  ERouterEnvironment& environment = router->GetEnvironment();
  // Only the volumes binned where the point lies can hold it; they come in
  // the environment's order.
  int count = 0;
  const int32_t* near = environment.GetHouseVolumesAt(point.x, point.y, count);
  const std::vector<ERouterEnvironment::HouseVolume>& houses = environment.GetHouseVolumes();
  for (int i = 0; i < count; ++i) {
    const ERouterEnvironment::HouseVolume& house = houses[static_cast<size_t>(near[i])];
    // The plain bounds are compared first to spare the costlier volume test; a point on the bound
    // goes on to that test.
    if (point.x < house.low[0] || point.x > house.high[0] || point.y < house.low[1] || point.y > house.high[1])
      continue;
    if (column) {
      if (house.volume.ContainsXY(point)) return house.object;
    } else if (point.z >= house.low[2] && point.z <= house.high[2] && house.volume.Contains(point)) {
      return house.object;
    }
  }
  return nullptr;
}

// Runs for a new search and again when a loaded one starts over, so it sets back the results of an
// earlier run. The order matters: the box must be fitted before the radii, and the radii and the
// water area must be known before the target is judged.
void ERouterLocalSearch::Setup() {
  RouterWorld& world = GetRouterWorld();
  LoadMoveSettings();
  EActor* actor = world.ActorOf(mOwner);
  // An owner that is no actor gets type 0: neither vehicle nor person. Below it then gets the
  // small margin of steps of a person but the reversing and shunting of a vehicle.
  const int type = actor != nullptr ? world.GetActorType(actor) : 0;
  mIsVehicle = type == RouterWorld::kActorVehicle;
  mIsPerson = type == RouterWorld::kActorPerson;
  mPlacementMode = world.GetPlacementMode(mOwner);
  mStartNode = nullptr;
  mBestMove = 0;
  mBestDistance = 1e30f;
  mBestDepth = 0;
  mIterations = mMaxOpen = mMaxNodes = 0;
  mWaterArea = -1;
  mCollisionStep = mIsVehicle ? 20.0f : 5.0f;
  mTargetCutOff = false;
  mHitLimit = false;
  mTargetUnplaceable = false;
  mPosesChecked = false;
  // Dropped before the distance is measured, so that the start is judged against the real target.
  delete mGoal;
  mGoal = nullptr;

  mBestDistance = TargetDistance(mStartPosition);
  mStartPose.position = mStartPosition;
  mStartPose.heading = MatrixHeading(mStartRotation);
  mStartPose.direction = 0;
  // Already there: success with an empty path, and no box or graph is needed.
  if (mBestDistance < 5.0f || TargetReached(mStartPosition, mStartPose.heading)) {
    mState = SEARCH_SUCCESS;
    mReached = true;
    mPath.Clear();
    return;
  }

  ERouteFinder* router = ERouteFinder::GetInstance();
  ECollisionObject* shape = router != nullptr && mOwner != nullptr ? router->GetCollisionBox(mOwner) : nullptr;
  ECollisionBox* ownerBox = shape != nullptr ? shape->AsBox() : nullptr;
  if (ownerBox == nullptr) {
    mState = SEARCH_FAILED;
    return;
  }

  if (mIsPerson) {
    mCanReverse = 0;
    mUseShunting = 0;
    mCanTurnOnSpot = 1;
  } else {
    mCanTurnOnSpot = 0;
    mCanReverse = 1;
    mUseShunting = (mParameter & RCF_NO_AVOIDANCE) ? 0 : 1;
  }
  // The flags come after the defaults because they may take an ability away but do not grant one.
  if (mParameter & RCF_NO_REVERSE) mCanReverse = 0;
  mUseCurves = (mIsPerson && !RouterSettingBool("z4_rf_personusecurve", true)) ? 0 : 1;
  if (mParameter & RCF_NO_CURVES) mUseCurves = 0;

  mCurveLength = RouterSettingFloat("z4_rf_bop", 80.0f);
  if (mIsVehicle) {
    mCurveLength = world.GetVehicleType(mOwner) == 10 ? RouterSettingFloat("z4_rf_bos", 1000.0f)
                                                      : RouterSettingFloat("z4_rf_bov", 250.0f);
  }

  // A copy, so that growing and moving it leaves the owner's box in the environment alone.
  mCollisionBox = *ownerBox;
  mMargin = mIsPerson ? 3.0f : 8.0f;

  // Fit the box: grown by the margin when that is free at the start.
  RouterShapeSet shapes;
  const float half = world.GetBoundingRadiusXY(mOwner) + mMargin;
  router->GetEnvironment().QueryObstacles(VisVector_cl(mStartPosition.x - half, mStartPosition.y - half, 0.0f),
                                          VisVector_cl(mStartPosition.x + half, mStartPosition.y + half, 0.0f), shapes,
                                          mParameter);
  const VisVector_cl e = ownerBox->GetBox().mExtents;
  // Tests the box at the start with a given margin. The owner's own shapes, arrested persons and
  // ground with a positive factor for the owner's terrain do not block. The box keeps the size and
  // place of the last test, so it is set again afterwards.
  auto blocked = [&](float margin) {
    mCollisionBox.SetExtents(e + VisVector_cl(margin, margin, margin), true);
    mCollisionBox.SetPlacement(mStartPosition, mStartRotation, true);
    for (int i = 0; i < shapes.GetCount(); ++i) {
      ECollisionObject* s = shapes.Get(i);
      if (IsOwnOrArrested(s) || s->GetFactor(mOwnerTerrain) > 0.0f) continue;
      if (mCollisionBox.Intersects(*s)) return true;
    }
    return false;
  };
  bool free = !blocked(mMargin);
  if (!free) blocked(0.0f);
  // A little less than the margin tested, which leaves some slack round the start: 8 becomes 7.6
  // and a person's 3 becomes 2.85. When the grown box does not fit, the plain size is used.
  const float grow = free ? 0.95f * mMargin : 0.0f;
  mCollisionBox.SetExtents(e + VisVector_cl(grow, grow, grow), true);
  mCollisionBox.SetPlacement(mStartPosition, mStartRotation, true);

  const VisVector_cl x = mCollisionBox.GetBox().mExtents;
  // The extents are half sizes, and the factor 4 counts the full height. Extents of 30, 40 and 10
  // give 50 in x-y and about 53.9 here.
  mRadius3D = std::sqrt(x.x * x.x + x.y * x.y + 4.0f * x.z * x.z);
  mRadiusXY = std::sqrt(x.x * x.x + x.y * x.y);
  const float adf = RouterSettingFloat("z4_rf_adf", 1.01f);
  // With those extents and the default factor the clearance is 50 * 1.01 + 5 = 55.5, and the
  // narrow one, from the smaller side, 30 * 1.01 + 1 = 31.3.
  mClearance = mRadiusXY * adf + 5.0f;
  mNarrowClearance = std::fmin(x.x, x.y) * adf + 1.0f;

  // Boats and ships need an area round the start that carries their terrain. Among several, a boat
  // keeps the last one found and a ship the first; with none the search fails.
  if (mIsVehicle && (mOwnerTerrain == router::TERRAIN_BOAT || mOwnerTerrain == router::TERRAIN_SHIP)) {
    shapes.Clear();
    router->GetEnvironment().QueryObstacles(mStartPosition, mStartPosition, shapes, 0);
    for (int i = 0; i < shapes.GetCount(); ++i) {
      ECollisionObject* s = shapes.Get(i);
      if (s->GetKind() != ECollisionObject::kArea || !s->GetOutline().IsInside(mStartPosition)) continue;
      if (mOwnerTerrain == router::TERRAIN_BOAT) {
        if (s->GetFactor(router::TERRAIN_BOAT) > 0.0f) mWaterArea = s->GetId();
      } else if (mWaterArea == -1 && s->GetFactor(router::TERRAIN_SHIP) > 0.0f) {
        mWaterArea = s->GetId();
      }
    }
    if (mWaterArea == -1) {
      mState = SEARCH_FAILED;
      return;
    }
  }

  // Comes before the corridor is measured, since a substitute goal changes the points the moves
  // head for.
  mTargetCutOff = FindTargetCutOff();
  // The shapes of the corridor between the start and the points the moves
  // head for, gathered once.
  VisVector_cl low = mStartPosition, high = mStartPosition;
  if (const ERouterTarget* heading = Heading()) {
    for (int i = 0; i < heading->GetNumPoints(); ++i) {
      const VisVector_cl p = heading->GetPoint(i);
      low.Set(std::fmin(low.x, p.x), std::fmin(low.y, p.y), 0.0f);
      high.Set(std::fmax(high.x, p.x), std::fmax(high.y, p.y), 0.0f);
    }
  }
  // Room for the owner, half a curve and a reserve: a radius of 50 and a curve length of 250 give
  // 50 + 125 + 64 = 239 on all sides.
  const float corridor = mRadiusXY + 0.5f * mCurveLength + 64.0f;
  mObstacles.Prime(router->GetEnvironment(), low - VisVector_cl(corridor, corridor, 0.0f),
                   high + VisVector_cl(corridor, corridor, 0.0f));
  // The open list's entries sized once for the limit on open candidates.
  mOpen.Reserve(std::min(RouterSettingInt("z4_rf_mqsl", 5000) + 1, kMaxSavedEntries));
  mStartNode = AddNode(mStartPosition);
  AddTargetNodes(mStartNode, true);
}

// Shapes that do not block: the owner's own, and persons who are under arrest.
bool ERouterLocalSearch::IsOwnOrArrested(const ECollisionObject* s) const {
  if (mOwner != nullptr && s->GetOwnerObject() == mOwner) return true;
  return s->GetOwnerType() == RouterWorld::kActorPerson && s->GetOwnerObject() != nullptr &&
         GetRouterWorld().IsArrested(s->GetOwnerObject());
}

// Says whether the connectivity labels may judge this target. A search that passes some kinds of
// obstacle could cross where the labels see a border, so it is left out, as are targets other than
// points. The target must not be null; on false the tolerance is not set.
bool ERouterLocalSearch::JudgedTargetTolerance(float& tolerance) const {
  constexpr uint32_t kPassesWalls =
      RCF_STATIC_ONLY | RCF_IGNORE_ROADBLOCKS | RCF_IGNORE_WATER | RCF_FLYING_ONLY | RCF_IGNORE_BULLDOZABLE;
  if (mParameter & kPassesWalls) return false;
  if (mTarget->GetType() == ERouterTarget::kPoint)
    tolerance = static_cast<const EPointTarget*>(mTarget)->GetTolerance();
  else if (mTarget->GetType() == ERouterTarget::kMultiPoint)
    tolerance = static_cast<const EMultiPointTarget*>(mTarget)->GetTolerance();
  else
    return false;
  return true;
}

// True means that no cell near a target point has the start's label, and that mGoal now holds a
// place that can be reached instead. Wherever the labels do not clearly fit this owner the answer
// is false, and the search runs in the ordinary way.
bool ERouterLocalSearch::FindTargetCutOff() {
  RouterWorld& world = GetRouterWorld();
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr || mTarget == nullptr || world.IsEditorRunning() || mWaterArea != -1) return false;
  if (!mIsVehicle && !mIsPerson) return false;
  float tolerance = 0.0f;
  if (!JudgedTargetTolerance(tolerance)) return false;
  RouterConnectivity& connectivity = router->GetEnvironment().GetConnectivity(
      mIsVehicle ? ERouterEnvironment::kSizeVehicles : ERouterEnvironment::kSizePersons, mOwnerTerrain);
  const RouterConnectivity::Profile& profile = connectivity.GetProfile();
  // The owner's box fills what the labelling counts on, wherever the sweeps
  // place it: the disc it keeps between two placements (they lie at most
  // twice the gap apart, on curves bending a little between them), its
  // heights.
  const OrientedBox& box = mCollisionBox.GetBox();
  const float* m = box.mRotation.m;
  // The box must stand almost upright, within about 0.8 degrees, or the disc and heights worked
  // out below would not hold.
  if (std::fabs(m[8]) < 0.9999f) return false;
  const float gap = mIsVehicle ? 20.0f : 5.0f;
  // Half the narrow side, less the distance of the box's centre from the position it turns about.
  const float half = std::fmin(box.mExtents.x, box.mExtents.y) - DistanceXY(box.mCentre, mStartPosition);
  if (half <= gap) return false;
  // Two discs of radius half, set twice the gap apart, cover a strip of this half width between
  // them. With half 40 and gap 20 it is about 34.6, and 29.6 remain after the allowance for bends.
  // The return above keeps the root from going negative.
  const float kept = std::sqrt(half * half - gap * gap) - (mIsVehicle ? 5.0f : 2.0f);
  const float reachZ =
      std::fabs(m[6]) * box.mExtents.x + std::fabs(m[7]) * box.mExtents.y + std::fabs(m[8]) * box.mExtents.z;
  const float centre = box.mCentre.z - mStartPosition.z;
  // If the owner is slimmer, lower or placed at another height than the profile assumes, it might
  // pass where the labels see a wall, so they prove nothing for it.
  if (kept < profile.radius || centre - reachZ > profile.bottom || centre + reachZ < profile.top ||
      centre < profile.centreLow || centre > profile.centreHigh)
    return false;
  const RouterCellMap& map = connectivity.GetCellMap();
  const int32_t start = connectivity.GetLabel(map.CellX(mStartPosition.x), map.CellY(mStartPosition.y));
  // Label 0 is no component, so there is nothing to compare the target with.
  if (start == 0) return false;
  // The tolerance is a squared distance: 1600 means 40, and 1 is added for the rounding to cells.
  const float reach = std::sqrt(std::fmax(tolerance, 0.0f)) + 1.0f;
  for (int i = 0; i < mTarget->GetNumPoints(); ++i) {
    const VisVector_cl p = mTarget->GetPoint(i);
    for (int y = map.CellY(p.y - reach); y <= map.CellY(p.y + reach); ++y)
      for (int x = map.CellX(p.x - reach); x <= map.CellX(p.x + reach); ++x)
        if (connectivity.GetLabel(x, y) == start) return false;
  }
  // Cut off. The moves head instead for the cell of the start's component
  // nearest to the first target point round which the owner can turn (its
  // radius of open cells of the component all round), searched in rings of
  // cells round the point until no nearer cell can come.
  const VisVector_cl p = mTarget->GetNumPoints() > 0 ? mTarget->GetPoint(0) : mStartPosition;
  const int px = map.CellX(p.x), py = map.CellY(p.y);
  const float side = map.Side();
  // Rounded up to whole cells: a radius of 50 with cells of 20 needs 3 on each side, a block of 7
  // by 7.
  const int room = static_cast<int>(std::ceil(mRadiusXY / side));
  auto roomy = [&](int x, int y) {
    for (int dy = -room; dy <= room; ++dy)
      for (int dx = -room; dx <= room; ++dx)
        if (connectivity.GetLabel(x + dx, y + dy) != start) return false;
    return true;
  };
  // The start's own cell is the answer when no cell has room enough.
  int bestX = map.CellX(mStartPosition.x), bestY = map.CellY(mStartPosition.y);
  float best = 1e30f, bestFromStart = 1e30f;
  const int rings = map.width + map.height;
  for (int k = 0; k <= rings; ++k) {
    // A cell of ring k lies at least (k - 1) sides from the point. With a side of 10 and a best of
    // 25, ring 3 is still searched, and ring 4, at 30 or more, ends the search.
    if (best < 1e29f && (static_cast<float>(k) - 1.0f) * side > best + 1.0f) break;
    for (int y = py - k; y <= py + k; ++y) {
      if (y < 0 || y >= map.height) continue;
      // The top and bottom rows of the ring are walked in full, the rows between just at their two
      // ends.
      const int step = (y == py - k || y == py + k) ? 1 : 2 * k;
      for (int x = px - k; x <= px + k; x += step > 0 ? step : 1) {
        if (x < 0 || x >= map.width || connectivity.GetLabel(x, y) != start) continue;
        const float cx = map.Edge(x) + 0.5f * side, cy = map.Edge(y) + 0.5f * side;
        // The nearest to the target; of equally near ones the nearest to the
        // start.
        const float d = std::sqrt((cx - p.x) * (cx - p.x) + (cy - p.y) * (cy - p.y));
        const float fromStart = std::sqrt((cx - mStartPosition.x) * (cx - mStartPosition.x) +
                                          (cy - mStartPosition.y) * (cy - mStartPosition.y));
        // Distances within 1 of the best count as equal, and the start then decides. The test for
        // room comes last because it reads a whole block of cells.
        if (d > best + 1.0f || (d >= best - 1.0f && fromStart >= bestFromStart) || !roomy(x, y)) continue;
        // Keeps the smaller value, so that a run of almost equal cells cannot let the best
        // distance creep upwards.
        best = std::fmin(best, d);
        bestFromStart = fromStart;
        bestX = x;
        bestY = y;
      }
    }
  }
  VisVector_cl goal(map.Edge(bestX) + 0.5f * side, map.Edge(bestY) + 0.5f * side, 0.0f);
  // The floor is looked up from 100 above the higher of target and start.
  goal.z = world.GetFloorHeight(VisVector_cl(goal.x, goal.y, std::fmax(p.z, mStartPosition.z) + 100.0f));
  auto* made = new EPointTarget(goal);
  const float arrive = side;
  // Squared, as tolerances are: the goal counts as reached within one cell side.
  made->SetTolerance(arrive * arrive);
  mGoal = made;
  return true;
}

// Empties all that names nodes, moves or shapes. It must come before Setup, which lays the new
// start node.
void ERouterLocalSearch::ResetGraph() {
  FreeNodes();
  mObstacles.Reset();
  mOpen.Clear();
  mCornerNodes.Clear();
  mMoves.Clear();
  mParents.Clear();
  mReachedSet.Clear();
  mApproaches.Clear();
  mFailedSweeps.Clear();
  mPath.Clear();
}

// Frees the graph but keeps the moves and the path, so GetResult still works after it.
void ERouterLocalSearch::Clear() {
  if (mStartNode == nullptr) return;
  FreeNodes();
  mFailedSweeps.Clear();
  mCornerNodes.Clear();
  mObstacles.Reset();
}

int ERouterLocalSearch::GetResult(ERouterPath& path) {
  if (mState == SEARCH_SUCCESS || mState == SEARCH_SUCCESS_WITH_LIMIT) path.CopyFrom(mPath);
  return mState;
}

void ERouterLocalSearch::PushItem(const SearchItem& item) { mOpen.Push(item); }

void ERouterLocalSearch::PopItem(SearchItem& out) { mOpen.Pop(out); }

// Zero units select the time budget.
void ERouterLocalSearch::Compute(double budget) { Run(budget, 0); }

int64_t ERouterLocalSearch::ComputeWork(int64_t units) {
  const int64_t before = mWorkDone.Units();
  // Taking up a search where it paused costs as well.
  ++mWorkDone.calls;
  // At least 1 unit, since 0 would switch Run to the clock. More than was asked for may be spent,
  // as a move once begun is finished.
  Run(0.0, units > 0 ? units : 1);
  return mWorkDone.Units() - before;
}

// Works in slices. While candidates are left and no end is reached the state stays at computing,
// and the next call goes on from the open list. An empty open list is the sign to settle the
// result.
void ERouterLocalSearch::Run(double budget, int64_t units) {
  if (mState != SEARCH_COMPUTING) return;
  if (gComputeRow < 0) gComputeRow = RegisterRouterProfilingRow("ERouterLocalSearch::Compute");
  // Remembered because the flag is cleared here, while the box values further down must be worked
  // out again after a restart.
  const bool restarted = mRestartPending;
  if (mRestartPending) {
    // A loaded search starts again from its start: the shapes it named were
    // made anew with the world.
    mRestartPending = false;
    ResetGraph();
    Setup();
    if (mState != SEARCH_COMPUTING) return;
  }
  // A boat whose water area went away has no water to stay in.
  if (mWaterArea != -1 && ShapeOf(mWaterArea) == nullptr) {
    mState = SEARCH_FAILED;
    Clear();
    return;
  }
  const double start = units > 0 ? 0.0 : LocalSearchNow();
  const int64_t workStart = mWorkDone.Units();
  // Asked after a move was tried, so a call with very little budget still gets something done.
  // Under units the clock is not read, and the pause does not depend on the speed of the machine.
  auto sliceUsed = [&]() {
    return units > 0 ? mWorkDone.Units() - workStart >= units : LocalSearchNow() - start >= budget;
  };
  // The settings and the sorting of the shapes hold for a whole step of the
  // route finder: a search that goes on with its next quantum, no other
  // search between, keeps them.
  ERouteFinder* router = ERouteFinder::GetInstance();
  // Step 0 stands for no step: a search under a time budget loads its settings again on every
  // call.
  const uint32_t step = units > 0 && router != nullptr ? router->GetStepSerial() : 0;
  const bool goesOn = step != 0 && sLastRun.step == step && sLastRun.search == mRunId;
  sLastRun.search = mRunId;
  sLastRun.step = step;
  if (!goesOn) {
    LoadMoveSettings();
    BeginSorting();
    mLimitItems = RouterSettingInt("z4_rf_mscl", 3500);
    mLimitOpen = RouterSettingInt("z4_rf_mqsl", 5000);
    mLimitNodes = RouterSettingInt("z4_rf_mtsl", 5000);
  }
  // Blocked sweeps hold for one sorting and one filing of the shapes, so the store is told which
  // ones are in force.
  if (router != nullptr) mFailedSweeps.Begin(CurrentSorting(), router->GetEnvironment().GetFilingSerial());
  const int maxItems = mLimitItems;
  const int maxOpen = mLimitOpen;
  const int maxNodes = mLimitNodes;
  mSweepStep = mIsVehicle ? 400.0f : 100.0f;
  // What the placements read of the owner's box holds, as the box, while
  // the search goes on in the same step.
  if (!goesOn || restarted) {
    mBoxUnturned = mCollisionBox.IsUnturned();
    SetupPlacementSkips();
  }
  bool limit = false;
  growarray<int32_t> links;
  while (mOpen.GetCount() > 0) {
    ++mIterations;
    ++mWorkDone.items;
    if (mOpen.GetCount() > mMaxOpen) mMaxOpen = mOpen.GetCount();
    if (mNodes.GetCount() > mMaxNodes) mMaxNodes = mNodes.GetCount();
    // The counts are those of the whole search, not of this call, and the open list and nodes
    // count at their peak.
    if (mIterations > maxItems || mMaxOpen > maxOpen || mMaxNodes > maxNodes) {
      // Emptying the list is what makes the code after the loop settle the result instead of
      // waiting for another call.
      mOpen.Clear();
      limit = true;
      mHitLimit = true;
      break;
    }
    if (mIterations >= kPoseCheckAfter && !mPosesChecked) {
      // Long enough to ask whether a move can end at the target at all;
      // when not, the search ends as at a limit with what it found so far.
      mPosesChecked = true;
      if (TargetHasNoFreePose()) {
        mOpen.Clear();
        limit = true;
        mTargetUnplaceable = true;
        break;
      }
    }
    // Taken without a copy: the item keeps its slot while its moves are
    // pushed.
    const SearchItem& item = *mOpen.Take();
    SearchNode* target = item.mTarget;
    if (target == nullptr || item.mStart == nullptr) continue;
    const CornerKey key(*target);
    // An equal corner was reached before, so this candidate is dropped without a sweep.
    if (Known(key)) continue;
    RouterPose end;
    // A move swept blocked before in this sorting of the shapes is blocked
    // again where it was: the obstacles it hit are avoided as the sweep
    // would avoid them. (Boats also test the water, which is not kept.)
    int32_t r = 0;
    if (mWaterArea == -1 && mFailedSweeps.Find(item, mReplay)) {
      ++mWorkDone.replays;
      for (int i = 0; i < mReplay.GetCount(); ++i) AvoidObstacle(item, mReplay[i]);
    } else {
      // 0 means blocked; any other result is the number of the new move, counted from 1.
      r = TryMove(item, end);
      if (r == 0 && mWaterArea == -1) mFailedSweeps.Add(mHits);
    }
    if (r == 0) {
      if (sliceUsed()) break;
      continue;
    }
    // A strict move does not mark its corner as reached, so other moves to it can still be tried.
    if (item.kind != SearchItem::kStrict) mReachedSet.Insert(key);
    const float d = BestDistance(end.position);
    // A move must come more than 5 nearer to take over: with a best of 300, an end at 296 changes
    // nothing and one at 294 does.
    if (mBestDistance > d + 5.0f) {
      mBestDistance = d;
      mBestDepth = item.depth;
      mBestMove = r;
    }
    if (TargetReached(end.position, end.heading)) {
      if (mGoal != nullptr) {
        // As near to a cut-off target as the start's component comes: the
        // answer of a search at its limit.
        mOpen.Clear();
        limit = true;
        break;
      }
      // The move that arrives becomes the best one even if it gained less than 5, since the path
      // is read back from it.
      mState = SEARCH_SUCCESS;
      mReached = true;
      mBestMove = r;
      mBestDepth = item.depth;
      break;
    }
    // Connecting may route a link through doors; the walk keeps the links
    // as they were.
    links.Clear();
    for (int i = 0; i < target->links.GetCount(); ++i) links.Add(target->links[i]);
    for (int i = 0; i < links.GetCount(); ++i) {
      SearchNode* next = GetNode(links[i]);
      // The new candidates take r as their parent, which is how the chain of moves is linked.
      if (next != nullptr) Connect(target, next, end, r, item.depth, item.g, item.kind == SearchItem::kStrict);
    }
    if (sliceUsed()) break;
  }
  // Reached with an empty list after a limit or when all candidates are used up. Any move that
  // came nearer gives a path, marked as limited when the search was cut short or headed for a
  // substitute goal; without one the search fails.
  if (mOpen.GetCount() == 0 && mState == SEARCH_COMPUTING) {
    if (mBestMove != 0) {
      mState = limit || mGoal != nullptr ? SEARCH_SUCCESS_WITH_LIMIT : SEARCH_SUCCESS;
    } else {
      mState = SEARCH_FAILED;
      Clear();
    }
  }
  if (mState == SEARCH_SUCCESS || mState == SEARCH_SUCCESS_WITH_LIMIT) {
    growarray<int32_t> chain;
    chain.Add(mBestMove);
    // Follows the parents from the last move to the first, whose parent is 0. The guard ends the
    // walk should the parents form a ring.
    for (int guard = 0; guard <= mMoves.GetCount(); ++guard) {
      const int32_t last = chain[chain.GetCount() - 1];
      if (last < 1 || last > mParents.GetCount()) break;
      const int32_t parent = mParents[last - 1];
      if (parent == 0) break;
      chain.Add(parent);
    }
    // The path is built before the graph is freed.
    BuildPath(chain);
    Clear();
  }
}

// The chain comes last move first and is walked backwards: 7, 4, 1 gives the curves of moves 1, 4
// and 7, found at indices 0, 3 and 6. A number outside the list leaves the path empty rather than
// broken off halfway.
void ERouterLocalSearch::BuildPath(const growarray<int32_t>& moves) {
  mPath.Clear();
  mPath.SetType(ERouterPath::kCurves);
  const int n = moves.GetCount();
  if (n == 0) return;
  const int32_t first = moves[n - 1];
  if (first < 1 || first > mMoves.GetCount()) {
    mPath.Clear();
    return;
  }
  // The path opens with the start of the first move; each curve then adds its own end.
  mPath.AddNode(mMoves[first - 1].start.position, mMoves[first - 1].start.heading, 0);
  for (int i = n - 1; i >= 0; --i) {
    const int32_t id = moves[i];
    if (id < 1 || id > mMoves.GetCount()) {
      mPath.Clear();
      return;
    }
    const SearchMove& move = mMoves[id - 1];
    mPath.AddCurve(move.end.position, move.curve, move.direction);
  }
}
