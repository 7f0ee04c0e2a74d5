#pragma once
// The physics profiling rows: their ids, and a scope that times one stage
// into its row (nothing while the row is not registered).
#include "engine/core/visglobals.h"
#include "engine/core/visprofiling.h"

enum PHProfilingRow : int {
  kPHProfileStep = 3901,
  kPHProfileStatusChange = 3902,
  kPHProfileStepCollisionObjects = 3903,
  kPHProfileCollidePhysics1 = 3904,
  kPHProfileCollidePhysics2 = 3905,
  kPHProfileOdeStep1 = 3906,
  kPHProfileOdeStep2 = 3907,
  kPHProfileObjectCalculations = 3908,
  kPHProfileCollideCollisionObjects = 3909,
  kPHProfileOverall = 3910,
  kPHProfileAnimateCollisionObjects = 3911,
  kPHProfileControlStep = 3912,
  kPHProfileAnimatePhysicsObjects = 3913,
};

class PHProfileScope {
 public:
  explicit PHProfileScope(int row) : mRow(row) { Vision::Profiling.StartElementProfiling(mRow); }
  ~PHProfileScope() { Vision::Profiling.StopElementProfiling(mRow); }
  PHProfileScope(const PHProfileScope&) = delete;
  PHProfileScope& operator=(const PHProfileScope&) = delete;

 private:
  int mRow;
};
