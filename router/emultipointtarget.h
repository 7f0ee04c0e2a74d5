#pragma once
// A list of points of which any one will do (group moves, object paths),
// each optionally with a heading to arrive in.
#include <cstdint>

#include "baselib/containers/array.h"
#include "router/eroutertarget.h"

class EMultiPointTarget : public ERouterTarget {
 public:
  // Most points a saved target may carry.
  static constexpr int kMaxSavedPoints = 65536;

  // For reading.
  EMultiPointTarget();
  explicit EMultiPointTarget(const growarray<VisVector_cl>& points);
  // Directions and flags: one per point, or empty.
  EMultiPointTarget(const growarray<VisVector_cl>& points, const growarray<float>& directions,
                    const growarray<uint8_t>& flags);

  bool SerializeTo(Archive& archive) const override;
  // Refuses counts beyond the bytes left or the limit, and directions or
  // flags that are neither empty nor one per point.
  bool SerializeFrom(Archive& archive) override;
  ERouterTarget* Clone() const override;
  // The first point reached in x-y (heading fitting where required) among the
  // points within the owner's height; points on another floor are skipped.
  bool IsReached(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) override;
  // The smallest point measure; 1e30 without points.
  float GetDistance(const VisVector_cl& point) const override;
  int GetNumPoints() const override { return mPoints.GetCount(); }
  VisVector_cl GetPoint(int index) const override;
  void SetPoint(int index, const VisVector_cl& point) override;
  bool HasDirection(int index) const override;
  float GetDirection(int index) const override;
  int GetApproachMode(int) const override { return 0; }
  void SetTolerance(float tolerance) override { mTolerance = tolerance; }

  float GetTolerance() const { return mTolerance; }

 private:
  growarray<VisVector_cl> mPoints;
  growarray<float> mDirections;
  growarray<uint8_t> mFlags;
  float mTolerance = 25.0f;
};
