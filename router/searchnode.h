#pragma once
// A node of the local search's graph: a position (with a heading it must be
// reached in, when required), the nodes towards which moves are generated
// from it, and what it stands beside: an outline corner of an obstacle shape
// (by shape id, so that a shape that goes away leaves no pointer behind) or
// a door of an open house (by object id). Ids come from one counter of the
// process; the blocks come from a free list of the process over the small-block
// pool.
#include <cstddef>
#include <cstdint>

#include "baselib/containers/array.h"
#include "engine/math/visvector.h"

struct SearchNode {
  int32_t id = 0;
  // Ascending, each once.
  growarray<int32_t> links;
  int32_t obstacle = 0;  // shape id, 0 for none
  // Along the obstacle's outline: 0 towards increasing corners, 1 decreasing.
  uint8_t side = 0;
  // The outline corner; -1 for plain nodes; a door node's door code.
  int32_t corner = -1;
  // Corners walked from the first corner node of this obstacle.
  int32_t walk = 0;
  VisVector_cl position;
  float heading = 0.0f;
  uint8_t hasHeading = 0;
  int32_t house = -1;  // open-house object id, -1 for none

  // A new id from the counter.
  SearchNode();

  // The room the first link makes.
  static constexpr int kFirstLinks = 8;

  bool HasLink(int32_t node) const;
  void AddLink(int32_t node);
  void RemoveLink(int32_t node);
  // A door of an open house (no obstacle, a house).
  bool IsDoor() const { return obstacle == 0 && house != -1; }

  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size);

  // The greatest id a saved graph may carry: room is left for the ids of new nodes.
  static constexpr int32_t kMaxLoadedId = 1 << 30;
  // The last id handed out; a loaded graph moves the counter past its ids.
  static int32_t GetIdCounter() { return sIdCounter; }
  static void MoveIdCounterPast(int32_t id);

 private:
  static int32_t sIdCounter;
};
