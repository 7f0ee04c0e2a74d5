#pragma once
// The order stack: units ordered from the base on their way to the map. Its
// orders, their travel and arrival come with the campaign and the vehicle
// browsers; this is what the game session calls meanwhile.
#include <cstdint>

#include "engine/math/visvector.h"

class Archive;

class EOrderStack {
 public:
  // The save block: its version, then the orders (none are kept yet).
  static constexpr uint32_t kVersion = 1;
  bool SerializeTo(Archive& archive) const;
  bool SerializeFrom(Archive& archive);
  // One fixed step of the orders' travel.
  void Update(float stepLength) { (void)stepLength; }
  // Empties the stack; drops the orders that wait for a target.
  void Clear() { mPending = false; }
  void ClearPending() { mPending = false; }
  // The orders that wait for a target get the point.
  void SetPendingTarget(const VisVector_cl& point) {
    mTarget = point;
    mPending = false;
  }
  // Orders wait for a target.
  bool HasPendingOrders() const { return mPending; }
  void SetPending(bool pending) { mPending = pending; }
  // The prototype of the first order, null without orders.
  const char* GetFirstOrderPrototype() const { return nullptr; }
  bool HasOrders() const { return false; }
  // The waiting orders leave for their target.
  void FlushPending() { mPending = false; }
  // A unit waiting in the stack fits an entry point of the kind (0 ground, 1 water, 2 air) and
  // vehicle type.
  bool HasOrderForEntry(int kind, int vehicleType) const {
    (void)kind;
    (void)vehicleType;
    return false;
  }

 private:
  bool mPending = false;
  VisVector_cl mTarget;
};
