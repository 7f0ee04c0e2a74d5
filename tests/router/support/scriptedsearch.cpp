/*
 * Replaces the local, street and helicopter searches by ones that follow a shared plan. Compute
 * and ComputeWork log their call, then Count decides whether the search ends and GetResult hands
 * out its path. The plan is one global pointer for all scripted searches, so it must outlive their
 * use; without one, a search succeeds at its first computation.
 */
#include "tests/router/support/scriptedsearch.h"

#include <cmath>

#include "baselib/streams/archive.h"
#include "router/routerconstants.h"

namespace {

ScriptedSearchPlan* gPlan = nullptr;

ERouterSearch* MakeLocal(const RouterSearchStart* start) { return new ScriptedSearch(SEARCH_TYPE_LOCAL, start); }
ERouterSearch* MakeStreet(const RouterSearchStart* start) { return new ScriptedSearch(SEARCH_TYPE_STREET, start); }
ERouterSearch* MakeHeli(const RouterSearchStart* start) { return new ScriptedSearch(SEARCH_TYPE_HELI, start); }

}  // namespace

ScriptedSearch::ScriptedSearch(int type, const RouterSearchStart* start) : ERouterSearch(type, start) {
  static int serial = 0;
  mSerial = ++serial;
}

// The plan is replaced even when the type lies outside 1 to 3 and no factory is registered.
void ScriptedSearch::Register(int type, ScriptedSearchPlan* plan) {
  static const ERouterSearch::Factory kFactories[] = {nullptr, MakeLocal, MakeStreet, MakeHeli};
  gPlan = plan;
  if (type >= 1 && type <= 3) ERouterSearch::RegisterType(type, kFactories[type]);
}

void ScriptedSearch::Compute(double budget) {
  if (gPlan != nullptr) {
    gPlan->log.emplace_back(this, budget);
    // Seconds to nanoseconds: a budget of 0.002 with a use of 0.5 moves the clock on by 1,000,000.
    if (gPlan->clock != nullptr) gPlan->clock->Advance(static_cast<int64_t>(std::llround(budget * gPlan->use * 1e9)));
  }
  Count();
}

int64_t ScriptedSearch::ComputeWork(int64_t units) {
  int64_t used = units;
  if (gPlan != nullptr) {
    gPlan->workLog.emplace_back(this, units);
    used = gPlan->workPerCall > 0 ? gPlan->workPerCall : static_cast<int64_t>(std::llround(units * gPlan->use));
  }
  Count();
  return used;
}

void ScriptedSearch::Count() {
  ++mComputes;
  const int needed = gPlan != nullptr ? gPlan->computesToFinish : 1;
  if (mComputes >= needed) {
    mState = gPlan != nullptr ? gPlan->finalState : SEARCH_SUCCESS;
    mPath.SetType(ERouterPath::kForwardPolyline);
    mPath.AddNode(mStartPosition, 0.0f, 0);
    mPath.AddNode(mStartPosition + VisVector_cl(100, 0, 0), 0.0f, 1);
  }
}

int ScriptedSearch::GetResult(ERouterPath& path) {
  // In any other state the caller's path is left untouched.
  if (mState == SEARCH_SUCCESS || mState == SEARCH_SUCCESS_WITH_LIMIT) path.CopyFrom(mPath);
  return mState;
}

bool ScriptedSearch::SerializeTo(Archive& archive) {
  const bool ok = ERouterSearch::SerializeTo(archive);
  archive.Write(mComputes);
  return ok;
}

bool ScriptedSearch::SerializeFrom(Archive& archive) {
  // Reads in the order SerializeTo writes: the base's data, then the count.
  if (!ERouterSearch::SerializeFrom(archive)) return false;
  return archive.Read(mComputes) != 0;
}
