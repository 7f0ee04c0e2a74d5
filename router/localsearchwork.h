#pragma once
// What a local search has done, counted as it goes, and its work in units
// of about a twentieth of a microsecond: a weight per kind of step, fitted
// to the time the steps take for vehicles and persons on the benchmark town
// (router_work_benchmark), so that a unit costs about the same time for
// both. Counting costs an increment per step.
#include <cstdint>

struct LocalSearchWork {
  int64_t calls = 0;           // pieces of work the scheduler asked for
  int64_t items = 0;           // taken from the open list
  int64_t gathers = 0;         // sweep segments whose obstacles were gathered
  int64_t curveSamples = 0;    // points of curves sampled for the nearness test
  int64_t placements = 0;      // box placements
  int64_t overlapTests = 0;    // the owner's box against a shape
  int64_t shuntingPushes = 0;  // two-curve candidates pushed
  int64_t nodesFreed = 0;      // nodes freed at the end
  int64_t replays = 0;         // blocked sweeps read back instead of swept
  int64_t poseCells = 0;       // cells of poses judged at the target
  // Of the placements, those judged from the stretch of a shunting curve
  // before their parameter was worked out (counted in placements too).
  int64_t stretchSkips = 0;

  static constexpr int64_t kCall = 60;
  static constexpr int64_t kItem = 60;
  static constexpr int64_t kGather = 4;
  static constexpr int64_t kCurveSample = 1;
  static constexpr int64_t kPlacement = 1;
  static constexpr int64_t kOverlapTest = 1;
  static constexpr int64_t kShuntingPush = 20;
  static constexpr int64_t kNodeFreed = 3;
  static constexpr int64_t kReplay = 4;
  static constexpr int64_t kPoseCell = 1;

  int64_t Units() const {
    return kCall * calls + kItem * items + kGather * gathers + kCurveSample * curveSamples + kPlacement * placements +
           kOverlapTest * overlapTests + kShuntingPush * shuntingPushes + kNodeFreed * nodesFreed + kReplay * replays +
           kPoseCell * poseCells;
  }
};
