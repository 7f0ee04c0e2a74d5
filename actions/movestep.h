#pragma once
// The straight drive of the movement actions: one game step of an object
// towards a point at its speed, never faster than its speed limit, turned
// to face where it goes.
#include "engine/math/visvector.h"

class EGenericObject;

// The distance the object covers in one step; along its object path never
// faster than the path speed (a braking train slows down with it).
float StepDistance(EGenericObject* owner, bool alongPath = false);
// Moves the object one step towards the target; true once it stands there.
bool StepTowards(EGenericObject* owner, const VisVector_cl& target, bool alongPath = false);

#include <cstdint>
#include <vector>

class Archive;

// The points a movement action drives through in turn, and how near the
// last one counts as arrived.
struct MoveRoute {
  // The most points a save block may hold.
  static constexpr uint32_t kMaxPoints = 65536;

  std::vector<VisVector_cl> points;
  uint32_t next = 0;
  float arriveDistance = 0.0f;
  // The points are the object path's (not saved: the action knows its path).
  bool alongPath = false;

  // One step; true once the last point is reached.
  bool Step(EGenericObject* owner);
  VisVector_cl Target() const { return points.empty() ? VisVector_cl() : points.back(); }
  bool SerializeTo(Archive& archive) const;
  bool SerializeFrom(Archive& archive);
};
