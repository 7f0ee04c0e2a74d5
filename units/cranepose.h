#pragma once
// CranePose: where the crane truck's forward kinematics puts its parts, in
// the order base, arm, arm2, arm3, arm4, hook.
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

struct CranePose {
  enum Entry { kBase = 0, kArm, kArm2, kArm3, kArm4, kHook, kCount };
  VisVector_cl position[kCount];
  VisMatrix3x3_cl rotation[kCount];

  void Clear() {
    for (int i = 0; i < kCount; ++i) {
      position[i] = VisVector_cl(0, 0, 0);
      rotation[i].SetZero();
    }
  }
};
