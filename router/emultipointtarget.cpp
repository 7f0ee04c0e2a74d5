/*
 * Implements a router target made of several points, any of which satisfies it. The points,
 * headings and flags lie in parallel arrays, and HasDirection decides whether an index has a
 * heading that counts. IsReached relies on that check before it indexes the headings, while
 * GetDistance borrows the measure of the single-point target and keeps the smallest. Saving and
 * loading use the same field order, and loading changes the target only once the whole record has
 * been read and checked.
 */
#include "router/emultipointtarget.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/epointtarget.h"

EMultiPointTarget::EMultiPointTarget() : ERouterTarget(kMultiPoint) {}

EMultiPointTarget::EMultiPointTarget(const growarray<VisVector_cl>& points)
    : ERouterTarget(kMultiPoint), mPoints(points) {}

EMultiPointTarget::EMultiPointTarget(const growarray<VisVector_cl>& points, const growarray<float>& directions,
                                     const growarray<uint8_t>& flags)
    : ERouterTarget(kMultiPoint), mPoints(points), mDirections(directions), mFlags(flags) {}

ERouterTarget* EMultiPointTarget::Clone() const {
  // This constructor starts with the default tolerance, so the tolerance is copied separately
  // below.
  auto* clone = new EMultiPointTarget(mPoints);
  // Flags mean nothing without headings, because HasDirection wants one heading per point, so the
  // two are copied together or not at all.
  if (mDirections.GetCount() > 0) {
    clone->mDirections = mDirections;
    clone->mFlags = mFlags;
  }
  clone->mTolerance = mTolerance;
  return clone;
}

VisVector_cl EMultiPointTarget::GetPoint(int index) const {
  // An index out of range gives a default vector, which a caller can't tell from a real point.
  return index >= 0 && index < mPoints.GetCount() ? mPoints[index] : VisVector_cl();
}

void EMultiPointTarget::SetPoint(int index, const VisVector_cl& point) {
  if (index >= 0 && index < mPoints.GetCount()) mPoints[index] = point;
}

bool EMultiPointTarget::HasDirection(int index) const {
  // The flags are bounds-checked on their own, since they may be empty while the headings are not:
  // 3 points with 3 headings and no flags have no required heading.
  return index >= 0 && mDirections.GetCount() == mPoints.GetCount() && index < mDirections.GetCount() &&
         index < mFlags.GetCount() && mFlags[index] != 0;
}

float EMultiPointTarget::GetDirection(int index) const {
  // 0 is also a valid heading, so ask HasDirection first.
  return index >= 0 && index < mDirections.GetCount() ? mDirections[index] : 0.0f;
}

float EMultiPointTarget::GetDistance(const VisVector_cl& point) const {
  float best = 1e30f;
  for (int i = 0; i < mPoints.GetCount(); ++i) {
    const float d = EPointTarget::MeasureDistance(mPoints[i], point);
    if (d < best) best = d;
  }
  return best;
}

bool EMultiPointTarget::IsReached(EGenericObject* owner, const VisVector_cl& position,
                                  const VisMatrix3x3_cl& rotation) {
  const float height = OwnerHeight(owner);
  for (int i = 0; i < mPoints.GetCount(); ++i) {
    const VisVector_cl& p = mPoints[i];
    if (std::fabs(p.z - position.z) > height) continue;  // another floor
    const float dx = p.x - position.x, dy = p.y - position.y;
    // The tolerance is a squared distance: at the default 25, an offset of 3 and 4 gives 9 + 16 =
    // 25 and still counts as reached.
    if (mTolerance < dx * dx + dy * dy) continue;
    // A wrong heading rules out just this point; a later one may still fit.
    if (HasDirection(i) && !HeadingFits(rotation, mDirections[i])) continue;
    return true;
  }
  return false;
}

bool EMultiPointTarget::SerializeTo(Archive& archive) const {
  ERouterTarget::SerializeTo(archive);
  archive.Write(mPoints.GetCount());
  for (int i = 0; i < mPoints.GetCount(); ++i) archive.Write(mPoints[i]);
  archive.Write(mDirections.GetCount());
  for (int i = 0; i < mDirections.GetCount(); ++i) archive.Write(mDirections[i]);
  archive.Write(mFlags.GetCount());
  // One byte per flag, matching the unit size of 1 that SerializeFrom passes to ReadCount.
  for (int i = 0; i < mFlags.GetCount(); ++i) archive.Write(static_cast<unsigned char>(mFlags[i]));
  archive.Write(mTolerance);
  return true;
}

namespace {

// A count of elements of at least unitBytes each, within the limit and the
// bytes left; -1 (logged) otherwise.
int ReadCount(Archive& archive, int unitBytes, const char* what) {
  int n = 0;
  // A failed read returns -1 without a log line.
  if (archive.Read(n) == 0) return -1;
  // Checked before any array is sized by the count. With 100 bytes left and 12 per point, 8 points
  // (96) pass and 9 (108) are refused.
  if (n < 0 || n > EMultiPointTarget::kMaxSavedPoints || static_cast<int64_t>(n) * unitBytes > archive.GetBytesLeft()) {
    LogPrintf("?EMultiPointTarget::SerializeFrom: %s count %d out of range", what, n);
    return -1;
  }
  return n;
}

}  // namespace

bool EMultiPointTarget::SerializeFrom(Archive& archive) {
  if (!ERouterTarget::SerializeFrom(archive)) return false;
  const int n = ReadCount(archive, 12, "point");
  if (n < 0) return false;
  growarray<VisVector_cl> points;
  if (!points.SetCount(n)) return false;
  for (int i = 0; i < n; ++i)
    if (archive.Read(points[i]) == 0) return false;
  const int m = ReadCount(archive, 4, "direction");
  if (m < 0) return false;
  growarray<float> directions;
  if (!directions.SetCount(m)) return false;
  for (int i = 0; i < m; ++i)
    if (archive.Read(directions[i]) == 0) return false;
  const int k = ReadCount(archive, 1, "flag");
  if (k < 0) return false;
  growarray<uint8_t> flags;
  if (!flags.SetCount(k)) return false;
  for (int i = 0; i < k; ++i) {
    unsigned char flag = 0;
    if (archive.Read(flag) == 0) return false;
    flags[i] = flag;
  }
  float tolerance = 0.0f;
  if (archive.Read(tolerance) == 0) return false;
  // Each array may be empty independently of the other, but a partly filled one would not line up
  // with the points.
  if ((m != 0 && m != n) || (k != 0 && k != n)) {
    LogPrintf("?EMultiPointTarget::SerializeFrom: %d directions and %d flags for %d points", m, k, n);
    return false;
  }
  // From here nothing can return false, so a refused record leaves the old fields as they were.
  mPoints = points;
  mDirections = directions;
  mFlags = flags;
  mTolerance = tolerance;
  return true;
}
