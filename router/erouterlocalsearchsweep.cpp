// The local search's collision sweep: the owner's box moved along a move,
// with obstacles gathered once per sweep segment and the box placed only
// where a shape is near.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <xmmintrin.h>

#include "baselib/core/geometry.h"
#include "router/curvearclengths.h"
#include "router/eroutefinder.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconstants.h"
#include "router/routergeometry.h"
#include "router/routerprofiling.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"

namespace {

// Longer moves (far beyond the grid) or ones of no finite length are never
// free: their sample counts would not fit.
constexpr float kMaxMoveLength = 1e6f;

int gStraightRow = -1;
// Counts the sweeps of all searches: a shape's nearness to a move is judged
// once per sweep.
uint32_t gSweep = 0;
// Counts the sortings of all searches: a shape is sorted for the sweeps once
// per Compute call, or per step of the route finder for a search that goes
// on with its next quantum.
uint32_t gSortCall = 0;
int gCurveRows[3] = {-1, -1, -1};
int gShuntingRow = -1;

// How a shape is sorted for the sweeps.
// kKeptWater: a water area kept for a boat, which carries the owner and
// so never blocks it.
enum : uint8_t { kLeftOut = 1, kKept = 2, kJudged = 3, kKeptWater = 4 };

float SquaredDistance(const VisVector_cl& a, const VisVector_cl& b) {
  const VisVector_cl d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

float TangentHeading(const Bezier& curve, float t, bool backwards) {
  VisVector_cl d = curve.GetDerivative(t);
  if (backwards) d = d * -1.0f;
  return VectorToAngle(d);
}

}  // namespace

void ERouterLocalSearch::BeginSorting() {
  if (++gSortCall == 0) ++gSortCall;  // 0 marks a shape never sorted
}

uint32_t ERouterLocalSearch::CurrentSorting() { return gSortCall; }

int32_t ERouterLocalSearch::TryMove(const SearchItem& item, RouterPose& end) {
  mHits.Clear();
  mSkipped.pending = false;
  int32_t move = 0;
  switch (item.kind) {
    case SearchItem::kStraight: move = TryStraightMove(item, end, false); break;
    case SearchItem::kCurve: move = TryCurveMove(item, end); break;
    case SearchItem::kShunting: move = TryShuntingMove(item, end); break;
    case SearchItem::kStrict: move = TryStraightMove(item, end, true); break;
    default: break;
  }
  MakeSkippedPlacement();
  return move;
}

bool ERouterLocalSearch::GatherObstacles(const SearchItem& item, const VisVector_cl& a, const VisVector_cl& b,
                                         float margin, const Bezier* curve) {
  mKept.Clear();
  mKeptBounds.clear();
  mSegmentCount = 0;
  ++mWorkDone.gathers;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return false;
  const float grow = margin + mRadiusXY;
  // What the grid would answer for the segment's grown rectangle.
  ERouterEnvironment& environment = router->GetEnvironment();
  growarray<ECollisionObject*>& shapes = mNearby;
  mObstacles.Collect(environment,
                     VisVector_cl(std::fmin(a.x, b.x) - grow, std::fmin(a.y, b.y) - grow, std::fmin(a.z, b.z)),
                     VisVector_cl(std::fmax(a.x, b.x) + grow, std::fmax(a.y, b.y) + grow, std::fmax(a.z, b.z)), shapes);
  // Room for every shape is made once; the kept ones are written in place.
  const bool room = mKept.SetCount(shapes.GetCount());
  int kept = 0;
  bool begun = false, any = false;
  // One walk over the shapes: each sorted once per sorting (left out, kept,
  // or judged by its nearness to the move), then kept or not. Nearness is
  // judged only as far as it is needed: up to the first shape that is
  // kept, which decides whether the segment is swept at all; the shapes
  // after it are kept for now and judged when a placement first comes
  // within their bounds, so that the boxes test the same shapes in the
  // same order.
  for (int i = 0; i < shapes.GetCount(); ++i) {
    ECollisionObject* s = shapes[i];
    if (s->mSortStamp != gSortCall) {
      s->mSortStamp = gSortCall;
      uint8_t sort = kJudged;
      if (!environment.GetGrid().PassesQueryFilters(s, mParameter) || IsOwnOrArrested(s))
        sort = kLeftOut;
      else if (s->GetFactor(mOwnerTerrain) > 0.0f)
        sort = mWaterArea != -1 && s->GetKind() == ECollisionObject::kArea && s->IsWaterArea() ? kKeptWater : kLeftOut;
      else if (s->GetKind() == ECollisionObject::kArea)
        sort = kKept;
      s->mSortClass = sort;
    }
    const uint8_t sort = s->mSortClass;
    if (sort == kLeftOut) continue;
    if (!begun) {
      begun = true;
      // For a curve its control points' bounds, which hold the curve, and
      // per run of kSampleRun sample pieces (made when a shape first comes
      // near) the bounds of its sub-curve's control points and its samples
      // (z 0). Nearness is judged once per sweep.
      if (curve != nullptr && mSampledCurve != curve) {
        mSampledCurve = curve;
        ++gSweep;
        BeginCurve(*curve);
      }
    }
    if (!(sort == kKept || sort == kKeptWater || (any && s->mSweepStamp != gSweep) || IsNearSweep(item, s))) continue;
    any = true;
    if (room)
      mKept[kept++] = s;
    else
      mKept.Add(s);
    // What the placements along the segment test of each kept shape that
    // blocks the owner (not the water that carries it), which does not
    // move while the search computes.
    if (sort == kKeptWater) continue;
    KeptBounds bounds;
    bounds.min = s->mFiledCells[0] >= 0 ? s->mFiledMin : s->GetMin();
    bounds.max = s->mFiledCells[0] >= 0 ? s->mFiledMax : s->GetMax();
    bounds.shape = s;
    mKeptBounds.push_back(bounds);
  }
  if (room) mKept.SetCount(kept);
  return mKept.GetCount() > 0;
}

bool ERouterLocalSearch::IsNearSweep(const SearchItem& item, ECollisionObject* s) {
  // Nearness is a matter of the whole move: judged once per sweep.
  if (s->mSweepStamp == gSweep) return s->mSweepNear;
  s->mSweepStamp = gSweep;
  s->mSweepNear = false;
  const Bezier* curve = mSampledCurve;
  if (curve == nullptr) {
    // The straight line: bounds apart by more than the radius, and the
    // outline is farther still.
    const VisVector_cl lineA = item.start.position, lineB = item.mTarget->position;
    const float minX = std::fmin(lineA.x, lineB.x), maxX = std::fmax(lineA.x, lineB.x);
    const float minY = std::fmin(lineA.y, lineB.y), maxY = std::fmax(lineA.y, lineB.y);
    const VisVector_cl min = s->GetMin(), max = s->GetMax();
    if (min.x - maxX > mRadiusXY || minX - max.x > mRadiusXY || min.y - maxY > mRadiusXY || minY - max.y > mRadiusXY)
      return false;
    s->mSweepNear = s->GetSegmentDistance(lineA, lineB) <= mRadiusXY;
    return s->mSweepNear;
  }
  // Every shape that is not an area is a box: areas are made only for virtual objects.
  ECollisionBox* box = s->AsBox();
  const float cx = box->GetBox().mCentre.x, cy = box->GetBox().mCentre.y;
  const float limit = mRadiusXY + box->GetBox().mExtents.GetLength();
  // The bounds tests spare a unit, so that rounding never decides.
  const float reach = limit + 1.0f;
  if (cx < mHullBounds[0].x - reach || cx > mHullBounds[1].x + reach || cy < mHullBounds[0].y - reach ||
      cy > mHullBounds[1].y + reach)
    return false;
  bool near = false;
  const int pieces = mSamplePieces;
  for (int run = 0; run * kSampleRun < pieces && !near; ++run) {
    if (mRunState[run] == 0) BoundRun(run);
    const VisVector_cl& runLow = mRunBounds[2 * run];
    const VisVector_cl& runHigh = mRunBounds[2 * run + 1];
    if (cx < runLow.x - reach || cx > runHigh.x + reach || cy < runLow.y - reach || cy > runHigh.y + reach) continue;
    if (mRunEndKnown[run] != 0 && mRunEndKnown[run + 1] != 0) {
      // The run's samples, and the pieces between them, lie within the
      // bend of its chord: a centre farther from the chord than that and
      // the limit comes near none of them.
      const VisVector_cl& p = mRunEnds[run];
      const VisVector_cl& q = mRunEnds[run + 1];
      const float dx = q.x - p.x, dy = q.y - p.y;
      const float l2 = dx * dx + dy * dy;
      float t = l2 > 0.0f ? ((cx - p.x) * dx + (cy - p.y) * dy) / l2 : 0.0f;
      t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
      const float ex = p.x + t * dx - cx, ey = p.y + t * dy - cy;
      const float clear = reach + mRunBendLength;
      if (ex * ex + ey * ey > clear * clear) continue;
    }
    if (mRunState[run] < 2) SampleRun(run);
    const int last = std::min(pieces, (run + 1) * kSampleRun);
    near = NearPieces(mSampleX.data(), mSampleY.data(), run * kSampleRun + 1, last, cx, cy, limit);
  }
  s->mSweepNear = near;
  return near;
}

bool ERouterLocalSearch::NearPieces(const float* xs, const float* ys, int first, int last, float cx, float cy,
                                    float limit) {
  // Four pieces at a time, each lane taking the steps of one piece; the
  // lanes past the last piece do not count.
  const __m128 x = _mm_set1_ps(cx), y = _mm_set1_ps(cy), reach2 = _mm_set1_ps(limit * limit);
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  for (int k = first; k <= last; k += 4) {
    const __m128 px = _mm_loadu_ps(xs + k - 1), py = _mm_loadu_ps(ys + k - 1);
    const __m128 dx = _mm_sub_ps(_mm_loadu_ps(xs + k), px), dy = _mm_sub_ps(_mm_loadu_ps(ys + k), py);
    const __m128 l2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
    const __m128 along = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(x, px), dx), _mm_mul_ps(_mm_sub_ps(y, py), dy));
    // 0 for a piece of no length; then clamped to [0, 1] (a NaN stays).
    __m128 t = _mm_and_ps(_mm_cmpgt_ps(l2, zero), _mm_div_ps(along, l2));
    const __m128 below = _mm_cmplt_ps(t, zero);
    t = _mm_or_ps(_mm_and_ps(below, zero), _mm_andnot_ps(below, t));
    const __m128 above = _mm_cmpgt_ps(t, one);
    t = _mm_or_ps(_mm_and_ps(above, one), _mm_andnot_ps(above, t));
    const __m128 ex = _mm_sub_ps(_mm_add_ps(px, _mm_mul_ps(t, dx)), x);
    const __m128 ey = _mm_sub_ps(_mm_add_ps(py, _mm_mul_ps(t, dy)), y);
    const __m128 d2 = _mm_add_ps(_mm_mul_ps(ex, ex), _mm_mul_ps(ey, ey));
    unsigned hits = static_cast<unsigned>(_mm_movemask_ps(_mm_cmplt_ps(d2, reach2)));
    if (last - k < 3) hits &= (1u << (last - k + 1)) - 1u;
    if (hits != 0) return true;
  }
  return false;
}

void ERouterLocalSearch::BeginCurve(const Bezier& curve) {
  const int count = curve.mDegree >= 2 && curve.mDegree <= 4 ? curve.mDegree + 1 : 0;
  mHullBounds[0] = mHullBounds[1] = count > 0 ? curve.mPoints[0] : VisVector_cl();
  for (int k = 1; k < count; ++k) {
    const VisVector_cl& p = curve.mPoints[k];
    mHullBounds[0].x = std::min(mHullBounds[0].x, p.x);
    mHullBounds[0].y = std::min(mHullBounds[0].y, p.y);
    mHullBounds[1].x = std::max(mHullBounds[1].x, p.x);
    mHullBounds[1].y = std::max(mHullBounds[1].y, p.y);
  }
  mSamplePieces = 1 + static_cast<int>(std::floor(curve.mLength / 20.0f));
  const int runs = (mSamplePieces + kSampleRun - 1) / kSampleRun;
  const float span = static_cast<float>(kSampleRun) / static_cast<float>(mSamplePieces);
  CurveBendXY(curve, span, mRunBend[0], mRunBend[1]);
  mRunBendLength = std::sqrt(mRunBend[0] * mRunBend[0] + mRunBend[1] * mRunBend[1]);
  // With room for the four pieces a nearness step reads past the last (its
  // lanes there do not count); a run's samples are all written before they
  // are read, so what an earlier curve left is not cleared.
  const size_t room = static_cast<size_t>(mSamplePieces) + 4;
  if (mSampleX.size() < room) {
    mSampleX.resize(room, 0.0f);
    mSampleY.resize(room, 0.0f);
  }
  mRunBounds.SetCount(2 * runs);
  mRunState.SetCount(runs);
  for (int run = 0; run < runs; ++run) mRunState[run] = 0;
  mRunEnds.SetCount(runs + 1);
  mRunEndKnown.SetCount(runs + 1);
  for (int end = 0; end <= runs; ++end) mRunEndKnown[end] = 0;
}

const VisVector_cl& ERouterLocalSearch::RunEnd(int end) {
  // The sample the run starts with: the one the sweep would make there.
  if (mRunEndKnown[end] == 0) {
    const int k = std::min(mSamplePieces, end * kSampleRun);
    mRunEnds[end] = k == 0 ? mSampledCurve->mPoints[0]
                           : mSampledCurve->GetPointXY(static_cast<float>(k) / static_cast<float>(mSamplePieces));
    mRunEndKnown[end] = 1;
  }
  return mRunEnds[end];
}

void ERouterLocalSearch::BoundRun(int run) {
  if (mSampledCurve->mDegree < 2 || mSampledCurve->mDegree > 4) {
    // No bend to bound: the samples' own bounds.
    SampleRun(run);
    return;
  }
  // The run's ends, grown by the bend; its samples lie on the curve between
  // them, inside by far more than the unit the tests spare for rounding.
  const VisVector_cl& a = RunEnd(run);
  const float ax = a.x, ay = a.y;
  const VisVector_cl& b = RunEnd(run + 1);
  const float bx = b.x, by = b.y;
  mRunBounds[2 * run] = VisVector_cl(std::min(ax, bx) - mRunBend[0], std::min(ay, by) - mRunBend[1], 0.0f);
  mRunBounds[2 * run + 1] = VisVector_cl(std::max(ax, bx) + mRunBend[0], std::max(ay, by) + mRunBend[1], 0.0f);
  mRunState[run] = 1;
}

void ERouterLocalSearch::SampleRun(int run) {
  const int n = mSamplePieces;
  const int first = run * kSampleRun, last = std::min(n, (run + 1) * kSampleRun);
  auto sampleAt = [&](int k) {
    const VisVector_cl p =
        k == 0 ? mSampledCurve->mPoints[0] : mSampledCurve->GetPointXY(static_cast<float>(k) / static_cast<float>(n));
    mSampleX[k] = p.x;
    mSampleY[k] = p.y;
  };
  // An end sample is the neighbouring run's too, and the point RunEnd
  // makes there: made once.
  auto endSample = [&](int k, int end, int neighbour) {
    if (neighbour >= 0 && neighbour < mRunState.GetCount() && mRunState[neighbour] == 2) return;
    if (mRunEndKnown[end] != 0) {
      mSampleX[k] = mRunEnds[end].x;
      mSampleY[k] = mRunEnds[end].y;
    } else {
      sampleAt(k);
    }
  };
  endSample(first, run, run - 1);
  // The samples between the ends, four at a time.
  float at[kSampleRun];
  const int inner = last - first - 1;
  for (int k = first + 1; k < last; ++k) at[k - first - 1] = static_cast<float>(k) / static_cast<float>(n);
  if (inner > 0) mSampledCurve->GetPointsXY(at, inner, &mSampleX[first + 1], &mSampleY[first + 1]);
  endSample(last, run + 1, run + 1);
  VisVector_cl a(mSampleX[first], mSampleY[first], 0.0f), b = a;
  for (int k = first + 1; k <= last; ++k) {
    a.x = std::min(a.x, mSampleX[k]);
    a.y = std::min(a.y, mSampleY[k]);
    b.x = std::max(b.x, mSampleX[k]);
    b.y = std::max(b.y, mSampleY[k]);
  }
  mWorkDone.curveSamples += last - first + 1;
  if (mRunState[run] == 0) {
    mRunBounds[2 * run] = a;
    mRunBounds[2 * run + 1] = b;
  }
  mRunState[run] = 2;
}

VisVector_cl ERouterLocalSearch::HeadingVector(float heading) const {
  // The same bits give the same cosine and sine.
  if (mPlacedHeadingKnown && std::memcmp(&mPlacedHeading, &heading, sizeof heading) == 0)
    return VisVector_cl(mPlacedHeadingRotation.m[0], mPlacedHeadingRotation.m[3], 0.0f);
  return AngleToVector(heading);
}

void ERouterLocalSearch::SetupPlacementSkips() {
  const OrientedBox& box = mCollisionBox.GetBox();
  const VisVector_cl& e = box.mExtents;
  const VisVector_cl& offset = mCollisionBox.GetLocalOffset();
  const bool person = mCollisionBox.GetOwnerType() == RouterWorld::kActorPerson;
  {
    // The box's axes and its offset turn with the placement's rotation,
    // whose rows have unit length; a box turned on its owner turns once more
    // by its local rotation, whose size bounds how far that stretches it. A
    // person's box keeps its own rotation.
    auto largestRow = [](const VisMatrix3x3_cl& m) {
      float largest = 0.0f;
      for (int r = 0; r < 3; ++r)
        largest = std::max(largest, std::sqrt(m.m[3 * r] * m.m[3 * r] + m.m[3 * r + 1] * m.m[3 * r + 1] +
                                              m.m[3 * r + 2] * m.m[3 * r + 2]));
      return largest;
    };
    auto size = [](const VisMatrix3x3_cl& m) {
      float sum = 0.0f;
      for (int k = 0; k < 9; ++k) sum += m.m[k] * m.m[k];
      return std::sqrt(sum);
    };
    float axes = 1.0f, shift = 1.0f;
    if (person)
      axes = shift = largestRow(box.mRotation);
    else if (!mBoxUnturned)
      axes = size(mCollisionBox.GetLocalRotation());
    mCullReach = (axes * e.GetLength() + shift * offset.GetLength()) * 1.001f + 2.0f;
    // Not a number: nothing is left out.
    if (!(mCullReach < 1e30f)) mCullReach = 1e30f;
  }
  mPlacementsJudged = mWaterArea == -1 && (person || mBoxUnturned) && !GetRouterWorld().CustomPlacementTurns(mOwner);
  // Beyond the unit the bounds test spares, half a unit for rounding.
  constexpr float kSpare = 1.5f;
  if (person) {
    // A person's box keeps its rotation: the reach is the test's own.
    const float* m = box.mRotation.m;
    const VisVector_cl shift = box.mRotation * offset;
    mReachX = std::fabs(m[0]) * e.x + std::fabs(m[1]) * e.y + std::fabs(m[2]) * e.z + std::fabs(shift.x) + kSpare;
    mReachY = std::fabs(m[3]) * e.x + std::fabs(m[4]) * e.y + std::fabs(m[5]) * e.z + std::fabs(shift.y) + kSpare;
    mReachTurns = false;
    // Whatever the world does to the rotation.
    mCullReach = std::fmin(mCullReach, std::fmax(mReachX, mReachY));
    return;
  }
  // The heading's rotation keeps the z axis: the box's x-y extents turn in
  // the plane, and the offset's x and y with them.
  mBoxExtentX = e.x;
  mBoxExtentY = e.y;
  mBoxShiftXY = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  mReachX = mReachY = std::sqrt(e.x * e.x + e.y * e.y) + mBoxShiftXY + kSpare;
  mReachTurns = true;
  if (mPlacementsJudged) mCullReach = std::fmin(mCullReach, mReachX);
}

void ERouterLocalSearch::KeepAllBounds() {
  // No rectangle leaves anything out.
  CullKeptBounds(-1e30f, -1e30f, 1e30f, 1e30f);
}

void ERouterLocalSearch::CullKeptBounds(float lowX, float lowY, float highX, float highY) {
  lowX -= mCullReach;
  lowY -= mCullReach;
  highX += mCullReach;
  highY += mCullReach;
  // Apart only when plainly so: a NaN keeps everything.
  const bool all = !(lowX <= highX && lowY <= highY);
  const int n = static_cast<int>(mKeptBounds.size());
  const size_t room = static_cast<size_t>((n + 3) & ~3);
  // Sized for every bound, written in place, then cut to those kept.
  if (mSegmentLowX.size() < room) {
    mSegmentLowX.resize(room);
    mSegmentHighX.resize(room);
    mSegmentLowY.resize(room);
    mSegmentHighY.resize(room);
    mSegmentLowZ.resize(room);
    mSegmentHighZ.resize(room);
  }
  if (mSegmentBounds.size() < static_cast<size_t>(n)) mSegmentBounds.resize(static_cast<size_t>(n));
  int* indices = mSegmentBounds.data();
  float* lowXs = mSegmentLowX.data();
  float* highXs = mSegmentHighX.data();
  float* lowYs = mSegmentLowY.data();
  float* highYs = mSegmentHighY.data();
  float* lowZs = mSegmentLowZ.data();
  float* highZs = mSegmentHighZ.data();
  size_t kept = 0;
  // Each bound written at the next place and counted only when it is kept:
  // whether a bound is apart cannot be guessed, so it decides no branch.
  for (int i = 0; i < n; ++i) {
    const KeptBounds& bounds = mKeptBounds[static_cast<size_t>(i)];
    const bool apart = (bounds.min.x > highX) | (bounds.max.x < lowX) | (bounds.min.y > highY) | (bounds.max.y < lowY);
    indices[kept] = i;
    lowXs[kept] = bounds.min.x;
    highXs[kept] = bounds.max.x;
    lowYs[kept] = bounds.min.y;
    highYs[kept] = bounds.max.y;
    lowZs[kept] = bounds.min.z;
    highZs[kept] = bounds.max.z;
    kept += all || !apart ? 1 : 0;
  }
  mSegmentCount = kept;
  for (; (kept & 3) != 0; ++kept) {
    lowXs[kept] = lowYs[kept] = lowZs[kept] = 1e30f;
    highXs[kept] = highYs[kept] = highZs[kept] = -1e30f;
  }
}

// Inlined into PlaceBox, whose placements it mostly leaves unmade.
[[gnu::always_inline]] inline bool ERouterLocalSearch::FarFromKeptBounds(const VisVector_cl& position, float heading,
                                                                         const Bezier* curve, float t,
                                                                         VisVector_cl& tangent, bool& tangentKnown) {
  if (!mPlacementsJudged) return false;
  const size_t count = (mSegmentCount + 3) & ~size_t{3};
  if (count == 0) return true;
  float reachX = mReachX, reachY = mReachY;
  if (mReachTurns) {
    // At the heading: the cosine and sine the placement will use differ
    // from the direction's by far less than the spare.
    const VisVector_cl d = curve != nullptr ? curve->GetDerivative(t) : HeadingVector(heading);
    if (curve != nullptr) {
      tangent = d;
      tangentKnown = true;
    }
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(length > 0.0f)) return false;
    const float c = std::fabs(d.x) / length, s = std::fabs(d.y) / length;
    constexpr float kSpare = 1.5f;
    reachX = c * mBoxExtentX + s * mBoxExtentY + mBoxShiftXY + kSpare;
    reachY = s * mBoxExtentX + c * mBoxExtentY + mBoxShiftXY + kSpare;
  }
  // Four bounds at a time; apart only when plainly so: a NaN is near.
  const __m128 x = _mm_set1_ps(position.x), y = _mm_set1_ps(position.y);
  const __m128 rx = _mm_set1_ps(reachX), ry = _mm_set1_ps(reachY);
  for (size_t k = 0; k < count; k += 4) {
    const __m128 apartX = _mm_or_ps(_mm_cmplt_ps(x, _mm_sub_ps(_mm_loadu_ps(&mSegmentLowX[k]), rx)),
                                    _mm_cmpgt_ps(x, _mm_add_ps(_mm_loadu_ps(&mSegmentHighX[k]), rx)));
    const __m128 apartY = _mm_or_ps(_mm_cmplt_ps(y, _mm_sub_ps(_mm_loadu_ps(&mSegmentLowY[k]), ry)),
                                    _mm_cmpgt_ps(y, _mm_add_ps(_mm_loadu_ps(&mSegmentHighY[k]), ry)));
    if (_mm_movemask_ps(_mm_or_ps(apartX, apartY)) != 0xF) return false;
  }
  return true;
}

bool ERouterLocalSearch::SetupStretchSkips(const Bezier& curve) {
  const int degree = curve.mDegree;
  if (!mPlacementsJudged || degree < 2 || degree > 4 || !(curve.mLength > 0.0f && curve.mLength <= kMaxMoveLength))
    return false;
  // |B''| in x and y is at most d (d - 1) times the largest second
  // difference of the control points, in x and in y.
  CurveBendXY(curve, 1.0f, mStretchBend[0], mStretchBend[1]);
  mStretchBend[0] *= 8.0f;
  mStretchBend[1] *= 8.0f;
  if (!(mStretchBend[0] < 1e15f && mStretchBend[1] < 1e15f)) return false;
  // Stretches about a placement step long.
  mStretchLevel = 1;
  mStretchSpread = CurveArcLengths::ProbeSpread(mStretchLevel);
  while (mStretchLevel < 12 && 2.0f * mStretchSpread * curve.mLength > std::fabs(mCollisionStep)) {
    ++mStretchLevel;
    mStretchSpread *= 0.5f;
  }
  return true;
}

bool ERouterLocalSearch::StretchFarFromKeptBounds(const Bezier& curve, float t, float spread) const {
  const size_t count = (mSegmentCount + 3) & ~size_t{3};
  if (count == 0) return true;
  // Within spread of t the derivative moves by less than |B''| spread from
  // the one at t, so the points move from the one at t by less than that
  // bound on the derivative times spread, in x and in y; the unit spares
  // the rounding of the points the placements are made at.
  const VisVector_cl d = curve.GetDerivative(t);
  const VisVector_cl centre = curve.GetPointXY(t);
  const float awayX = (std::fabs(d.x) + mStretchBend[0] * spread) * spread + 1.0f;
  const float awayY = (std::fabs(d.y) + mStretchBend[1] * spread) * spread + 1.0f;
  float reachX = mReachX, reachY = mReachY;
  if (mReachTurns) {
    // While that move of the derivative stays below half its length the
    // derivative never vanishes, and its direction moves by less than twice
    // their ratio, which the cosine and sine the reach weighs the extents by
    // move by at most. A unit spares rounding.
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float shift = std::sqrt(mStretchBend[0] * mStretchBend[0] + mStretchBend[1] * mStretchBend[1]) * spread;
    if (!(length > 0.0f && shift < 0.5f * length)) return false;
    const float turn = 2.0f * shift / length;
    const float c = std::fabs(d.x) / length, s = std::fabs(d.y) / length;
    constexpr float kSpare = 1.5f;
    const float sway = turn * (std::fabs(mBoxExtentX) + std::fabs(mBoxExtentY)) + 1.0f;
    reachX = c * mBoxExtentX + s * mBoxExtentY + mBoxShiftXY + kSpare + sway;
    reachY = s * mBoxExtentX + c * mBoxExtentY + mBoxShiftXY + kSpare + sway;
  }
  const __m128 lowX = _mm_set1_ps(centre.x - awayX), highX = _mm_set1_ps(centre.x + awayX);
  const __m128 lowY = _mm_set1_ps(centre.y - awayY), highY = _mm_set1_ps(centre.y + awayY);
  const __m128 rx = _mm_set1_ps(reachX), ry = _mm_set1_ps(reachY);
  // Apart only when plainly so: a NaN is near.
  for (size_t k = 0; k < count; k += 4) {
    const __m128 apartX = _mm_or_ps(_mm_cmplt_ps(highX, _mm_sub_ps(_mm_loadu_ps(&mSegmentLowX[k]), rx)),
                                    _mm_cmpgt_ps(lowX, _mm_add_ps(_mm_loadu_ps(&mSegmentHighX[k]), rx)));
    const __m128 apartY = _mm_or_ps(_mm_cmplt_ps(highY, _mm_sub_ps(_mm_loadu_ps(&mSegmentLowY[k]), ry)),
                                    _mm_cmpgt_ps(lowY, _mm_add_ps(_mm_loadu_ps(&mSegmentHighY[k]), ry)));
    if (_mm_movemask_ps(_mm_or_ps(apartX, apartY)) != 0xF) return false;
  }
  return true;
}

void ERouterLocalSearch::MakeSkippedPlacement() {
  if (!mSkipped.pending) return;
  mSkipped.pending = false;
  if (mSkipped.atLength) {
    // A shunting sweep always places again within the segment after one it
    // left at a length; should one be left last, it stands where the sweep
    // would have placed it.
    mSkipped.atLength = false;
    CurveArcLengths lengths(*mSkipped.curve);
    mSkipped.t = lengths.GetParameterAtLength(mSkipped.length);
    const VisVector_cl p = mSkipped.curve->GetPoint(mSkipped.t);
    mSkipped.position.x = p.x;
    mSkipped.position.y = p.y;
    if (mSkipped.keepZ) mSkipped.position.z = p.z;
  }
  const float heading =
      mSkipped.curve != nullptr ? TangentHeading(*mSkipped.curve, mSkipped.t, mSkipped.backwards) : mSkipped.heading;
  if (!mPlacedHeadingKnown || mPlacedHeading != heading) {
    mPlacedHeadingRotation = HeadingRotation(heading);
    mPlacedHeading = heading;
    mPlacedHeadingKnown = true;
  }
  VisVector_cl position = mSkipped.position;
  VisMatrix3x3_cl rotation = mPlacedHeadingRotation;
  GetRouterWorld().CustomPlacement(mOwner, position, rotation);
  mCollisionBox.PlaceQuick(position, rotation, mBoxUnturned);
}

// Inlined into the sweeps: most placements end in the judging, which is
// then all they cost.
[[gnu::always_inline]] inline bool ERouterLocalSearch::PlaceBox(const SearchItem& item, RouterPose& pose, bool strict,
                                                                const Bezier* curve, float t, bool backwards) {
  ++mPlacements;
  ++mWorkDone.placements;
  VisVector_cl tangent;
  bool tangentKnown = false;
  if (FarFromKeptBounds(pose.position, pose.heading, curve, t, tangent, tangentKnown)) {
    mWorkDone.overlapTests += static_cast<int64_t>(mKeptBounds.size());
    mSkipped.pending = true;
    mSkipped.position = pose.position;
    mSkipped.heading = pose.heading;
    mSkipped.curve = curve;
    mSkipped.t = t;
    mSkipped.backwards = backwards;
    mSkipped.atLength = false;
    return true;
  }
  return MakePlacement(item, pose, strict, curve, t, backwards, tangent, tangentKnown);
}

// Apart from PlaceBox, so that the placements left unmade take none of its
// setting up.
[[gnu::noinline]] bool ERouterLocalSearch::MakePlacement(const SearchItem& item, RouterPose& pose, bool strict,
                                                         const Bezier* curve, float t, bool backwards,
                                                         VisVector_cl tangent, bool tangentKnown) {
  mSkipped.pending = false;
  if (curve != nullptr) {
    // The derivative the judging worked out is the one at t.
    if (!tangentKnown) tangent = curve->GetDerivative(t);
    if (backwards) tangent = tangent * -1.0f;
    pose.heading = VectorToAngle(tangent);
  }
  RouterWorld& world = GetRouterWorld();
  if (!mPlacedHeadingKnown || mPlacedHeading != pose.heading) {
    mPlacedHeadingRotation = HeadingRotation(pose.heading);
    mPlacedHeading = pose.heading;
    mPlacedHeadingKnown = true;
  }
  VisMatrix3x3_cl rotation = mPlacedHeadingRotation;
  world.CustomPlacement(mOwner, pose.position, rotation);
  // Only the water test reads the box's outline.
  if (mWaterArea != -1)
    mCollisionBox.SetPlacement(pose.position, rotation, true);
  else
    mCollisionBox.PlaceQuick(pose.position, rotation, mBoxUnturned);
  if (mWaterArea != -1 && !CheckWaterArea(item)) return false;
  // The box's world bounds: a shape whose bounds lie more than a unit apart
  // cannot overlap it (the unit keeps rounding out of the answer).
  const OrientedBox& placed = mCollisionBox.GetBox();
  float low[3] = {}, high[3] = {};
  for (int k = 0; k < 3; ++k) {
    const float* row = placed.mRotation.m + 3 * k;
    const float reach = std::fabs(row[0]) * placed.mExtents.x + std::fabs(row[1]) * placed.mExtents.y +
                        std::fabs(row[2]) * placed.mExtents.z + 1.0f;
    low[k] = placed.mCentre[k] - reach;
    high[k] = placed.mCentre[k] + reach;
  }
  bool hit = false;
  // Four bounds at a time, those not plainly apart taken in their order (a
  // NaN is near; the lanes past the last bound are not taken).
  const __m128 lowX = _mm_set1_ps(low[0]), lowY = _mm_set1_ps(low[1]), lowZ = _mm_set1_ps(low[2]);
  const __m128 highX = _mm_set1_ps(high[0]), highY = _mm_set1_ps(high[1]), highZ = _mm_set1_ps(high[2]);
  const size_t count = mSegmentCount;
  for (size_t k = 0; k < count; k += 4) {
    const __m128 apartX = _mm_or_ps(_mm_cmpgt_ps(_mm_loadu_ps(&mSegmentLowX[k]), highX),
                                    _mm_cmplt_ps(_mm_loadu_ps(&mSegmentHighX[k]), lowX));
    const __m128 apartY = _mm_or_ps(_mm_cmpgt_ps(_mm_loadu_ps(&mSegmentLowY[k]), highY),
                                    _mm_cmplt_ps(_mm_loadu_ps(&mSegmentHighY[k]), lowY));
    const __m128 apartZ = _mm_or_ps(_mm_cmpgt_ps(_mm_loadu_ps(&mSegmentLowZ[k]), highZ),
                                    _mm_cmplt_ps(_mm_loadu_ps(&mSegmentHighZ[k]), lowZ));
    unsigned near = ~static_cast<unsigned>(_mm_movemask_ps(_mm_or_ps(_mm_or_ps(apartX, apartY), apartZ))) & 0xFu;
    if (count - k < 4) near &= (1u << (count - k)) - 1u;
    for (; near != 0; near &= near - 1) {
      const int i = mSegmentBounds[k + static_cast<size_t>(__builtin_ctz(near))];
      ECollisionObject* s = mKeptBounds[static_cast<size_t>(i)].shape;
      // Nearness judged before in this sweep is read here without the call.
      if (s->mSortClass == kJudged && !(s->mSweepStamp == gSweep ? s->mSweepNear : IsNearSweep(item, s))) continue;
      if (!mCollisionBox.Intersects(*s)) continue;
      if (strict) {
        mWorkDone.overlapTests += static_cast<int64_t>(i + 1);
        return false;
      }
      hit = true;
      mHits.Add(s);
      AvoidObstacle(item, s);
    }
  }
  mWorkDone.overlapTests += static_cast<int64_t>(mKeptBounds.size());
  return !hit;
}

int32_t ERouterLocalSearch::StoreMove(const SearchItem&, uint8_t direction, const Bezier& curve,
                                      const RouterPose& start, const RouterPose& end, int32_t parent) {
  SearchMove move;
  move.direction = direction;
  move.curve = curve;
  move.start = start;
  move.end = end;
  if (mMoves.Add(move) < 0) return 0;
  if (mParents.Add(parent) < 0) {
    mMoves.SetCount(mMoves.GetCount() - 1);
    return 0;
  }
  return mMoves.GetCount();
}

int32_t ERouterLocalSearch::TryStraightMove(const SearchItem& item, RouterPose& end, bool strict) {
  mSampledCurve = nullptr;
  ++gSweep;
  if (gStraightRow < 0) gStraightRow = RegisterRouterProfilingRow("ERouterLocalSearch::TryStraightMove");
  end.position = item.start.position;
  end.heading = item.start.heading;
  end.direction = item.direction;
  const VisVector_cl from = item.start.position;
  const VisVector_cl to = item.mTarget->position;
  const VisVector_cl delta = to - from;
  const float t = delta.GetLength();
  if (!(t <= kMaxMoveLength)) return 0;
  const VisVector_cl dir = t > 0.0f ? delta * (1.0f / t) : VisVector_cl(0.0f, 0.0f, 0.0f);
  const float margin = std::fmin(mCurveLength * 0.5f, t * 0.5f);
  const bool keepZ = mPlacementMode == 0;
  const int n = static_cast<int>(std::floor(t / mSweepStep)) + 1;
  float s = 0.0f;
  RouterPose pose = end;
  // A segment starts where the one before ended.
  VisVector_cl segmentEnd = from + dir * 0.0f;
  for (int k = 0; k < n; ++k) {
    const float v = static_cast<float>(k + 1) * t / static_cast<float>(n);
    const VisVector_cl segmentStart = segmentEnd;
    segmentEnd = from + dir * v;
    if (!GatherObstacles(item, segmentStart, segmentEnd, margin, nullptr)) {
      s = v;
      if (v < t) {
        pose.position.x = from.x + dir.x * v;
        pose.position.y = from.y + dir.y * v;
        if (keepZ) pose.position.z = from.z + dir.z * v;
      }
      continue;
    }
    // Its placements lie on the line from its start to a step past its end.
    const float pass = std::fabs(mCollisionStep) + 1.0f;
    CullKeptBounds(std::min(segmentStart.x, segmentEnd.x) - pass, std::min(segmentStart.y, segmentEnd.y) - pass,
                   std::max(segmentStart.x, segmentEnd.x) + pass, std::max(segmentStart.y, segmentEnd.y) + pass);
    while (v > s) {
      s += mCollisionStep;
      if (s < t) {
        pose.position.x += dir.x * mCollisionStep;
        pose.position.y += dir.y * mCollisionStep;
        if (keepZ) pose.position.z += dir.z * mCollisionStep;
        // The sum drifts; keep it on the line.
        pose.position.x = from.x + dir.x * s;
        pose.position.y = from.y + dir.y * s;
        if (keepZ) pose.position.z = from.z + dir.z * s;
      } else {
        pose.position.x = to.x;
        pose.position.y = to.y;
        if (keepZ) pose.position.z = to.z;
      }
      if (!PlaceBox(item, pose, strict)) return 0;
    }
  }
  end.position = to;
  end.heading = item.start.heading;
  end.direction = item.direction;
  Bezier curve;
  curve.InitQuadratic(from, (from + to) * 0.5f, to);
  return StoreMove(item, item.direction, curve, item.start, end, item.parent);
}

int32_t ERouterLocalSearch::TryCurveMove(const SearchItem& item, RouterPose& end) {
  mSampledCurve = nullptr;
  if (gCurveRows[0] < 0) {
    gCurveRows[0] = RegisterRouterProfilingRow("ERouterLocalSearch::TryCurveMove");
    gCurveRows[1] = RegisterRouterProfilingRow("ERouterLocalSearch::TryCurveMove 2");
    gCurveRows[2] = RegisterRouterProfilingRow("ERouterLocalSearch::TryCurveMove 3");
  }
  end.position = item.start.position;
  end.heading = item.start.heading;
  end.direction = item.direction;
  const Bezier& curve = item.curve1;
  const bool backwards = item.direction == 2;
  const bool keepZ = mPlacementMode == 0;
  const float L = curve.mLength;
  if (!(L <= kMaxMoveLength)) return 0;
  const float lower = mIsVehicle ? 64.0f : 4.0f;
  const float upper = mIsVehicle ? 1600.0f : 100.0f;
  const VisVector_cl last0 = curve.GetPoint(1.0f);
  const float margin = std::fmin(mCurveLength * 0.5f, (last0 - item.start.position).GetLength() * 0.5f);
  const int n = static_cast<int>(std::floor(L / mSweepStep)) + 1;
  float t = 0.0f;
  float dt = L > 0.001f ? 1.0f / ((mIsVehicle ? 0.05f : 0.2f) * L) : 1.0f;
  VisVector_cl last = item.start.position;
  RouterPose pose = end;
  // A segment starts where the one before ended; the last one ends at the
  // curve's end.
  VisVector_cl b = curve.GetPoint(0.0f);
  // The parameter of the last placement and its heading.
  float placedT = -1.0f;
  // The placements of a segment lie past its start's parameter and up to its
  // end's, within the bend of its chord (spared a little for rounding).
  float bendX = 0.0f, bendY = 0.0f;
  const bool bends = curve.mDegree >= 2 && curve.mDegree <= 4;
  if (bends) CurveBendXY(curve, 1.001f / static_cast<float>(n), bendX, bendY);
  bendX += 1.0f;
  bendY += 1.0f;
  for (int k = 0; k < n; ++k) {
    const float e = static_cast<float>(k + 1) / static_cast<float>(n);
    const VisVector_cl a = b;
    b = k + 1 == n ? last0 : curve.GetPoint(e);
    if (!GatherObstacles(item, a, b, margin, &curve)) {
      if (e >= 1.0f) break;
      pose.position.x = b.x;
      pose.position.y = b.y;
      if (keepZ) pose.position.z = b.z;
      last = b;
      t = e;
      continue;
    }
    if (bends)
      CullKeptBounds(std::min(a.x, b.x) - bendX, std::min(a.y, b.y) - bendY, std::max(a.x, b.x) + bendX,
                     std::max(a.y, b.y) + bendY);
    else
      KeepAllBounds();
    while (e > t) {
      t += dt;
      bool halved = false;
      VisVector_cl p;
      for (int guard = 0;; ++guard) {
        if (t > e || guard > 64) {
          t = e;
          p = curve.GetPoint(e);
          break;
        }
        p = curve.GetPoint(t);
        const float d2 = SquaredDistance(p, last);
        if (!halved && d2 < lower) {
          t += dt;
          dt *= 2.0f;
        } else if (d2 > upper && dt > 1e-6f) {
          dt *= 0.5f;
          t -= dt;
          halved = true;
        } else {
          break;
        }
      }
      last = p;
      pose.position.x = p.x;
      pose.position.y = p.y;
      if (keepZ) pose.position.z = p.z;
      if (!PlaceBox(item, pose, false, &curve, t, backwards)) return 0;
      // Its heading is in the pose only when the box was placed.
      placedT = mSkipped.pending ? -1.0f : t;
    }
  }
  end.position = last0;
  end.heading = placedT == 1.0f ? pose.heading : TangentHeading(curve, 1.0f, backwards);
  end.direction = item.direction;
  Bezier stored = curve;
  const int count = stored.mDegree + 1;
  if (count >= 2) {
    stored.mPoints[count - 1].z = end.position.z;
    if (stored.mDegree > 2) stored.mPoints[count - 2].z = end.position.z;
  }
  return StoreMove(item, item.direction, stored, item.start, end, item.parent);
}

bool ERouterLocalSearch::SweepShuntingCurve(const SearchItem& item, const Bezier& curve, uint8_t direction,
                                            float margin, RouterPose& pose, bool& endPlaced) {
  endPlaced = false;
  const bool backwards = direction == 2;
  const bool keepZ = mPlacementMode == 0;
  const float L = curve.mLength;
  if (!(L <= kMaxMoveLength)) return false;
  const int n = static_cast<int>(std::floor(L / mSweepStep)) + 1;
  CurveArcLengths lengths(curve);
  const bool stretches = SetupStretchSkips(curve);
  float s = 0.0f;
  // A segment starts where the one before ended.
  VisVector_cl b = curve.GetPoint(0.0f);
  for (int k = 0; k < n; ++k) {
    const float e = static_cast<float>(k + 1) / static_cast<float>(n);
    const VisVector_cl a = b;
    b = curve.GetPoint(e);
    if (!GatherObstacles(item, a, b, margin, &curve)) {
      s = lengths.GetLength(e);
      continue;
    }
    KeepAllBounds();
    const float segmentEnd = lengths.GetLength(e);
    while (s < segmentEnd) {
      s += mCollisionStep;
      // At or past the segment's end's length the placement is at its end.
      float t = e;
      if (s < segmentEnd) {
        if (!stretches) {
          t = lengths.GetParameterAtLength(s);
        } else if (!lengths.ProbeParameterAtLength(s, mStretchLevel, t)) {
          // The parameter lies within the spread of t, before e: when the
          // whole stretch is far from the kept bounds, the placement is
          // counted as PlaceBox counts it and its parameter left unknown.
          const float spread = mStretchSpread;
          if (t + spread < e && StretchFarFromKeptBounds(curve, t, spread)) {
            ++mPlacements;
            ++mWorkDone.placements;
            ++mWorkDone.stretchSkips;
            mWorkDone.overlapTests += static_cast<int64_t>(mKeptBounds.size());
            mSkipped.pending = true;
            mSkipped.position = pose.position;
            mSkipped.heading = pose.heading;
            mSkipped.curve = &curve;
            mSkipped.t = 0.0f;
            mSkipped.backwards = backwards;
            mSkipped.atLength = true;
            mSkipped.length = s;
            mSkipped.keepZ = keepZ;
            endPlaced = false;
            continue;
          }
          t = lengths.GetParameterAtLength(s);
        }
        if (t > e) t = e;
      }
      const VisVector_cl p = curve.GetPoint(t);
      pose.position.x = p.x;
      pose.position.y = p.y;
      if (keepZ) pose.position.z = p.z;
      if (!PlaceBox(item, pose, false, &curve, t, backwards)) return false;
      endPlaced = t == 1.0f && !mSkipped.pending;
      if (t >= e) break;
    }
  }
  return true;
}

int32_t ERouterLocalSearch::TryShuntingMove(const SearchItem& item, RouterPose& end) {
  mSampledCurve = nullptr;
  if (gShuntingRow < 0) gShuntingRow = RegisterRouterProfilingRow("ERouterLocalSearch::TryShuntingMove");
  end.position = item.start.position;
  end.heading = item.start.heading;
  end.direction = item.direction;
  RouterPose pose = end;
  const float margin1 =
      std::fmin(mCurveLength * 0.5f, (item.curve2.mPoints[0] - item.start.position).GetLength() * 0.5f);
  // A sweep whose last placement was at its curve's end has that end's
  // tangent heading in its pose.
  bool endPlaced = false;
  if (!SweepShuntingCurve(item, item.curve1, item.direction, margin1, pose, endPlaced)) return 0;
  RouterPose cusp;
  cusp.position = item.curve1.GetPoint(1.0f);
  cusp.heading = endPlaced ? pose.heading : TangentHeading(item.curve1, 1.0f, item.direction == 2);
  const uint8_t second = item.direction == 1 ? 2 : 1;
  cusp.direction = second;
  pose = cusp;
  mSampledCurve = nullptr;
  const float margin2 = std::fmin(mCurveLength * 0.5f, (item.mTarget->position - cusp.position).GetLength() * 0.5f);
  if (!SweepShuntingCurve(item, item.curve2, second, margin2, pose, endPlaced)) return 0;
  RouterPose last;
  last.position = item.curve2.GetPoint(1.0f);
  last.heading = endPlaced ? pose.heading : TangentHeading(item.curve2, 1.0f, second == 2);
  last.direction = second;
  RouterPose first = cusp;
  first.direction = item.direction;
  const int32_t a = StoreMove(item, item.direction, item.curve1, item.start, first, item.parent);
  if (a == 0) return 0;
  const int32_t b = StoreMove(item, second, item.curve2, cusp, last, a);
  end = last;
  return b;
}
