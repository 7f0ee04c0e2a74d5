#pragma once
// A waypoint of the helicopter search's graph: a point in the air with an
// optional outline-corner index and a heading, linked to other waypoints by
// id. Ids come from a counter of the process of its own (first id 1).
#include <cstdint>

#include "baselib/containers/array.h"
#include "engine/math/visvector.h"

class EGenericObject;

class HeliRouteNode {
 public:
  HeliRouteNode(const VisVector_cl& position, float heading);
  // The owner is not kept.
  HeliRouteNode(EGenericObject* owner, int index, const VisVector_cl& position, float heading);
  ~HeliRouteNode();
  HeliRouteNode(const HeliRouteNode&) = delete;
  HeliRouteNode& operator=(const HeliRouteNode&) = delete;

  // Ascending, each once.
  void AddLink(int32_t id);
  void RemoveLink(int32_t id);
  const growarray<int32_t>& GetLinks() const { return mLinks; }

  int32_t GetId() const { return mId; }
  int GetIndex() const { return mIndex; }
  const VisVector_cl& GetPosition() const { return mPosition; }
  float GetHeading() const { return mHeading; }

  static int32_t GetIdCounter() { return sIdCounter; }

 private:
  int32_t mId;
  growarray<int32_t> mLinks;
  void* mReserved = nullptr;
  int mIndex = -1;
  VisVector_cl mPosition;
  float mHeading = 0.0f;

  static int32_t sIdCounter;
};
