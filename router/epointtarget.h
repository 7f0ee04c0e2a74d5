#pragma once
// A single point to reach, optionally with a heading to arrive in.
#include "router/eroutertarget.h"

class EPointTarget : public ERouterTarget {
 public:
  // For reading.
  EPointTarget();
  explicit EPointTarget(const VisVector_cl& point);
  EPointTarget(const VisVector_cl& point, float direction);

  bool SerializeTo(Archive& archive) const override;
  bool SerializeFrom(Archive& archive) override;
  ERouterTarget* Clone() const override;
  // Within the owner's height, the heading fitting when one is required, and
  // at most the tolerance (a squared x-y distance) away.
  bool IsReached(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation) override;
  // The 3-D distance, plus 10 x the height the point lies more than 100 above.
  float GetDistance(const VisVector_cl& point) const override;
  int GetNumPoints() const override { return 1; }
  VisVector_cl GetPoint(int) const override { return mPoint; }
  void SetPoint(int, const VisVector_cl& point) override { mPoint = point; }
  bool HasDirection(int) const override { return mHasDirection; }
  float GetDirection(int) const override { return mDirection; }
  int GetApproachMode(int) const override { return 0; }
  void SetTolerance(float tolerance) override { mTolerance = tolerance; }

  float GetTolerance() const { return mTolerance; }

  // The search measure of a point from a goal point.
  static float MeasureDistance(const VisVector_cl& goal, const VisVector_cl& point);

 private:
  VisVector_cl mPoint;
  bool mHasDirection = false;
  float mDirection = 0.0f;
  float mTolerance = 25.0f;
};
