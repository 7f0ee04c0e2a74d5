#pragma once
// The base of the route finder's searches: the owner it moves, the owner's
// terrain class, the start placement, a copy of the target, the search
// parameter, the priority (also its share of the frame's time), the state and
// the path being built. Searches of each type code are made by a factory
// that the search's own code registers.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "router/erouterpath.h"

class Archive;
class EGenericObject;
class ERouterTarget;

// What a Start operation gives a new search.
struct RouterSearchStart {
  EGenericObject* owner = nullptr;
  VisVector_cl position;
  VisMatrix3x3_cl rotation;
  const ERouterTarget* target = nullptr;  // cloned by the search
  uint32_t parameter = 0;
  int streetType = 0;     // street searches
  float heading = -1.0f;  // helicopter searches: the target heading, negative for none
};

class ERouterSearch {
 public:
  // The type's factory: a new search for the start, or an empty one to read
  // (null start).
  using Factory = ERouterSearch* (*)(const RouterSearchStart* start);

  // For a start: the owner's terrain class and priority, a clone of the
  // target. For reading (null start): no owner, priority 3, computing.
  ERouterSearch(int type, const RouterSearchStart* start);
  virtual ~ERouterSearch();
  ERouterSearch(const ERouterSearch&) = delete;
  ERouterSearch& operator=(const ERouterSearch&) = delete;

  // The base part: type, owner id, start, target (its type code, or 0),
  // parameter, state, priority, path (from kExactPathVersion on followed by
  // its full-precision form); then the derived part.
  static constexpr int kExactPathVersion = 382;
  virtual bool SerializeTo(Archive& archive);
  virtual bool SerializeFrom(Archive& archive);
  // Works for about the budget (seconds) and sets the state.
  virtual void Compute(double budget) = 0;
  // Works for about the units of work and sets the state; the units used.
  // A search that does not count its work computes as in a whole slice and
  // counts kFixedWork.
  static constexpr int64_t kFixedWork = 500;
  virtual int64_t ComputeWork(int64_t units);
  // The work the scheduler granted and the search has not used yet (below
  // 0 when it used more).
  int64_t GetWorkCredit() const { return mWorkCredit; }
  void AddWorkCredit(int64_t units) { mWorkCredit += units; }
  // Copies the path out when the search ended with one; the state.
  virtual int GetResult(ERouterPath& path) = 0;
  virtual void DebugDraw() {}
  // Whether the path leads to the target; a search may succeed with the
  // best partial path it found.
  virtual bool HasReachedTarget() const { return mState == 1; }

  int GetType() const { return mType; }
  EGenericObject* GetOwner() const { return mOwner; }
  int GetOwnerTerrain() const { return mOwnerTerrain; }
  const VisVector_cl& GetStartPosition() const { return mStartPosition; }
  const VisMatrix3x3_cl& GetStartRotation() const { return mStartRotation; }
  ERouterTarget* GetTarget() const { return mTarget; }
  uint32_t GetParameter() const { return mParameter; }
  int GetPriority() const { return mPriority; }
  int GetState() const { return mState; }
  ERouterPath& GetPath() { return mPath; }

  // 3; civilians 2, animals 1.
  static int PriorityOf(EGenericObject* owner);

  // The factories of the type codes 1 (local), 2 (street), 3 (helicopter).
  static void RegisterType(int type, Factory factory);
  static bool HasType(int type);
  // Null for a type without a factory.
  static ERouterSearch* Create(int type, const RouterSearchStart* start);

 protected:
  int mType;
  EGenericObject* mOwner = nullptr;
  int mOwnerTerrain = 0;
  VisVector_cl mStartPosition;
  VisMatrix3x3_cl mStartRotation;
  ERouterTarget* mTarget = nullptr;
  uint32_t mParameter = 0;
  int mPriority = 3;
  int mState = 3;
  ERouterPath mPath;
  int64_t mWorkCredit = 0;
};
