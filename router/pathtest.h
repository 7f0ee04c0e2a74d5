#pragma once
// PathTest: a stored route-finder test case of a map (a named start
// placement and target points) with its record in the map's scene block;
// PathTestList: the route finder's list of them with the counted block. The
// tests are kept and written back; running them is not built.
#include <cstdint>
#include <vector>

#include "baselib/containers/array.h"
#include "baselib/strings/blstring.h"

class BLFile;

class PathTest {
 public:
  // Bound of the targets of one record.
  static constexpr int32_t kMaxTargets = 4096;

  // False (logged) for a record cut short or a target count out of range.
  bool ReadMap(BLFile* file);
  bool WriteMap(BLFile* file) const;

  BLString mName;
  bool mHasStart = false;
  // x, y, z and a fourth float, as stored.
  float mStart[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float mStartRotation[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  struct Target {
    float point[4];
  };
  std::vector<Target> mTargets;
  // -2 nothing, -1 the start, 0 and up a target.
  int32_t mSelected = -2;
};

class PathTestList {
 public:
  static constexpr int32_t kMaxTests = 4096;

  PathTestList() = default;
  ~PathTestList() { Clear(); }
  PathTestList(const PathTestList&) = delete;
  PathTestList& operator=(const PathTestList&) = delete;

  PathTest* Add();
  void Clear();
  int GetCount() const { return mTests.GetCount(); }
  PathTest* Get(int index) const { return mTests[index]; }
  // The count as a raw int32, then each record.
  bool Write(BLFile* file) const;
  // Clears, then reads; false (logged) at the first damaged record.
  bool Read(BLFile* file);

 private:
  growarray<PathTest*> mTests;  // owned
};
