#pragma once
// A search of the route finder's tests: each Compute records its share,
// moves the manual clock on by a part of it, and after a number of calls ends
// in a given state with a path of two nodes. Saved with a count of its own.
#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "router/eroutersearch.h"

struct ScriptedSearchPlan {
  platform::ManualTimeSource* clock = nullptr;
  // The part of its share a Compute uses (1: exactly its share).
  double use = 1.0;
  int computesToFinish = 1;
  int finalState = 1;
  // Every Compute, in order: the search and its share.
  std::vector<std::pair<const ERouterSearch*, double>> log;
  // ComputeWork uses this many units per call when above 0, else the part
  // use of the units it is given; every call, in order, with the units.
  int64_t workPerCall = 0;
  std::vector<std::pair<const ERouterSearch*, int64_t>> workLog;
};

class ScriptedSearch : public ERouterSearch {
 public:
  ScriptedSearch(int type, const RouterSearchStart* start);

  // Makes the type code's searches scripted ones, following the plan.
  static void Register(int type, ScriptedSearchPlan* plan);

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  void Compute(double budget) override;
  // Counts as a Compute; touches no clock.
  int64_t ComputeWork(int64_t units) override;
  int GetResult(ERouterPath& path) override;

  int GetComputes() const { return mComputes; }
  // Counts the searches made in the process.
  int GetSerial() const { return mSerial; }

 private:
  // One more computation; the last one ends the search.
  void Count();
  int mComputes = 0;
  int mSerial = 0;
};
