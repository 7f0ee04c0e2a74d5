#pragma once
// TriggerPickGrid: the trigger tool's Shift-pick among many triggers. The triggers' outlines are
// filed by their extents in a grid of cells; a pick tests only the triggers of the point's cell,
// in the scene's order, so it finds the same trigger as testing every trigger in that order. The
// grid is made again whenever a trigger was added, removed, reshaped (its outline's change
// counter) or opened or closed since it was made, hidden triggers included.
#include <cstdint>
#include <vector>

#include "baselib/containers/maptree.h"

class ETrigger;

class TriggerPickGrid {
 public:
  // The first trigger in the list's order whose outline holds the ground point; null for none.
  ETrigger* Pick(const maptree<int32_t, ETrigger*>& triggers, float x, float y);
  // Every trigger tested in the list's order: what a pick must answer.
  static ETrigger* PickByTesting(const maptree<int32_t, ETrigger*>& triggers, float x, float y);
  // How often the grid was made, for the tests.
  int GetBuildCount() const { return mBuilds; }

 private:
  struct Seen {
    const ETrigger* trigger;
    int32_t id;
    int32_t changes;
    bool closed;
  };
  bool IsCurrent(const maptree<int32_t, ETrigger*>& triggers);
  void Build(const maptree<int32_t, ETrigger*>& triggers);

  // The actors' and the polygons' change counts when the triggers were last compared: while
  // neither moved on, nothing a pick depends on changed.
  uint32_t mActorChanges = 0;
  uint32_t mPolygonChanges = 0;
  std::vector<Seen> mSeen;
  std::vector<ETrigger*> mTriggers;  // in the list's order
  // Cells row by row; each holds the indices into mTriggers of the triggers whose extents meet it.
  std::vector<std::vector<int32_t>> mCells;
  int mColumns = 0, mRows = 0;
  float mLeft = 0.0f, mTop = 0.0f, mCellSize = 1.0f;
  int mBuilds = 0;
};
