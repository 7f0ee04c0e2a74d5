#pragma once
// A route-finder test case of a map: a named start placement and target
// points. Running it sends a test vehicle from the start to every target with
// the local search and keeps the paths, which the editor draws over the map.
// Kept in the route finder's list and in the map's scene block.
#include <memory>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"
#include "router/epointtarget.h"
#include "router/erouterpath.h"

class BLFile;

class PathTest {
 public:
  // Nothing selected.
  static constexpr int kNone = -2;
  static constexpr int kStart = -1;
  // Most targets and name bytes a record may carry.
  static constexpr int kMaxTargets = 65536;
  static constexpr int kMaxName = 4096;

  PathTest();
  ~PathTest();
  PathTest(const PathTest&) = delete;
  PathTest& operator=(const PathTest&) = delete;

  const BLString& GetName() const { return mName; }
  void SetName(const BLString& name) { mName = name; }
  // The start at the point, unrotated; selects it.
  void SetStart(const VisVector_cl& point);
  bool HasStart() const { return mHasStart; }
  const VisVector_cl& GetStartPosition() const { return mStartPosition; }
  const VisMatrix3x3_cl& GetStartRotation() const { return mStartRotation; }
  // A new target with an empty result; selects it.
  void AddPointTarget(const VisVector_cl& point);
  int GetNrTargets() const { return static_cast<int>(mTargets.size()); }
  const EPointTarget& GetTarget(int i) const { return *mTargets[static_cast<size_t>(i)]; }
  const ERouterPath& GetResult(int i) const { return mResults[static_cast<size_t>(i)]; }
  void ClearTargets();
  void ClearResults();

  // The item (kStart or a target index) nearest to the point and closer
  // than maximum, which is lowered to its distance; kNone when nothing is
  // closer. The start comes before the targets, the earlier target on a tie.
  int FindNearest(const VisVector_cl& point, float& maximum) const;
  // Selects what lies nearest within 40 (the start before the targets, the
  // earlier target on a tie); whether anything is selected.
  bool SetSelectedPoint(const VisVector_cl& point);
  bool HasSelectedPoint() const { return mSelected >= kStart; }
  int GetSelected() const { return mSelected; }
  // Moves the selected point and empties every result.
  void MoveSelectedPoint(const VisVector_cl& point);
  // The start takes every target with it; a target goes alone, and nothing
  // is selected afterwards.
  void DeleteSelectedPoint();
  bool IsHighlighted() const { return mHighlighted; }
  // The editor's current-test flag; clearing it also clears the selection.
  void SetHighlighted(bool highlighted) {
    mHighlighted = highlighted;
    if (!highlighted) mSelected = kNone;
  }

  // Runs a local search from the start to every target; blocks until all
  // have finished. A failed search leaves that target's result as it was.
  void Recalculate();
  void ShowTest() const;
  void ShowResults() const;

  // The map record (raw little-endian bytes).
  bool SerializeTo(BLFile* file) const;
  // Counts and the name length are checked against the bytes left; a
  // selected index out of range becomes kNone. False (logged) on a damaged
  // record.
  bool SerializeFrom(BLFile* file);

  // The least bytes of a record.
  static constexpr int kMinRecordBytes = 4 + 1 + 1 + 4 + 4;

 private:
  BLString mName;
  bool mHasStart = false;
  VisVector_cl mStartPosition;
  VisMatrix3x3_cl mStartRotation;
  std::vector<std::unique_ptr<EPointTarget>> mTargets;
  std::vector<ERouterPath> mResults;
  int mSelected = kNone;
  bool mHighlighted = false;
};
