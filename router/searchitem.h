#pragma once
// The local search's moves: a pose of the owner while planning, a candidate
// move of the open list (a straight line, a curve, two curves with a change
// of driving direction between them, or a strict straight line) with its
// costs, and a move the sweep found free.
#include <cstdint>

#include "engine/math/visvector.h"
#include "world/geometry/bezier.h"

struct SearchNode;

struct RouterPose {
  VisVector_cl position;
  float heading = 0.0f;
  // Of the move that ended here: 1 forwards, 2 backwards; 0 at the start.
  uint8_t direction = 0;
};

struct SearchItem {
  // Kinds.
  static constexpr int kStraight = 0;
  static constexpr int kCurve = 1;
  static constexpr int kShunting = 2;
  static constexpr int kStrict = 3;

  int kind = kStraight;
  // Its direction is the previous move's.
  RouterPose start;
  int32_t parent = 0;  // the move that ends at the start pose; 0 from the start
  SearchNode* mStart = nullptr;
  SearchNode* mTarget = nullptr;
  int32_t depth = 0;
  float g0 = 0.0f;
  float g = 0.0f;
  float f = 0.0f;
  // 1 forwards, 2 backwards; of the first curve for two curves.
  uint8_t direction = 1;
  Bezier curve1;
  Bezier curve2;
};

struct SearchMove {
  uint8_t direction = 1;
  // A straight move as the degree-2 curve through start, midpoint and end.
  Bezier curve;
  RouterPose start;
  RouterPose end;
};
