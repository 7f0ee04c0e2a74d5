/*
 * Runs the route searches of the game's objects and keeps the list of path tests. Start files a
 * search under its owner in mSearches, which owns it, and queues it in mPending, which merely
 * points to it while it computes. Update or UpdateStep advances the queue and unlinks what has
 * finished, and GetSearchResult hands the result over and deletes the search. A search must
 * therefore leave mPending before it is deleted. The path tests are a separate owned list, saved
 * and loaded through a file of their own format.
 */
#include "router/eroutefinder.h"

#include <algorithm>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "router/erouterpath.h"
#include "router/eroutersearch.h"
#include "router/pathtest.h"
#include "router/routerclock.h"
#include "router/routerconstants.h"
#include "router/routerprofiling.h"
#include "router/routersettings.h"
#include "router/routerworld.h"

namespace {

double Now() { return RouterClockSeconds(); }

}  // namespace

ERouteFinder::ERouteFinder() = default;

// The containers hold plain pointers, so the searches and path tests must be deleted explicitly.
ERouteFinder::~ERouteFinder() { Clear(); }

// The id is read at the time of the call, so an owner whose id changes gets a different key from
// the one its search was filed under.
RouterKey ERouteFinder::KeyOf(EGenericObject* owner) {
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(owner);
  return RouterKey(actor != nullptr ? world.GetId(actor) : -1, owner);
}

ERouteFinder::SearchNode* ERouteFinder::FindSearch(EGenericObject* owner) {
  if (owner == nullptr) return nullptr;
  return mSearches.Find(KeyOf(owner));
}

ERouteFinder::SearchNode* ERouteFinder::FindSearchToRemove(EGenericObject* owner) {
  if (SearchNode* node = FindSearch(owner)) return node;
  if (owner == nullptr) return nullptr;
  // The key lookup missed, perhaps because the id has changed, so the owner's address is compared
  // over all searches. This is slower, and is used where a leftover search must not survive: on
  // replacing and cancelling.
  for (SearchNode* node = mSearches.First(); node != nullptr; node = mSearches.Next(node))
    if (node->key.address == reinterpret_cast<uintptr_t>(owner)) return node;
  return nullptr;
}

ERouterSearch* ERouteFinder::GetSearch(EGenericObject* owner) {
  SearchNode* node = FindSearch(owner);
  return node != nullptr ? node->value : nullptr;
}

// Finding nothing is normal, since a finished search has already left the queue.
void ERouteFinder::UnlinkPending(ERouterSearch* search) {
  for (auto* node = mPending.GetHead(); node != nullptr; node = node->next) {
    if (node->value == search) {
      mPending.RemoveAt(node);
      return;
    }
  }
}

void ERouteFinder::DropSearch(SearchNode* node) {
  ERouterSearch* search = node->value;
  // Unlinked before the delete, or the next update would compute a deleted search.
  UnlinkPending(search);
  mSearches.RemoveAt(node);
  delete search;
}

void ERouteFinder::Start(int type, const RouterSearchStart& start) {
  if (start.owner == nullptr) return;
  // The old search goes before the new one is created, so an unavailable type leaves the owner
  // with no search.
  if (SearchNode* old = FindSearchToRemove(start.owner)) DropSearch(old);
  ERouterSearch* search = ERouterSearch::Create(type, &start);
  if (search == nullptr) {
    LogPrintf("?ERouteFinder: searches of type %d are not available", type);
    return;
  }
  mSearches.Insert(KeyOf(start.owner), search);
  QueueSearch(search);
}

void ERouteFinder::StartLocalSearch(EGenericObject* owner, const VisVector_cl& position,
                                    const VisMatrix3x3_cl& rotation, const ERouterTarget* target, uint32_t parameter) {
  RouterSearchStart start;
  start.owner = owner;
  start.position = position;
  start.rotation = rotation;
  start.target = target;
  start.parameter = parameter;
  Start(SEARCH_TYPE_LOCAL, start);
}

void ERouteFinder::StartStreetSearch(EGenericObject* owner, const VisVector_cl& position,
                                     const VisMatrix3x3_cl& rotation, const ERouterTarget* target, uint32_t parameter,
                                     int streetType) {
  RouterSearchStart start;
  start.owner = owner;
  start.position = position;
  start.rotation = rotation;
  start.target = target;
  start.parameter = parameter;
  start.streetType = streetType;
  Start(SEARCH_TYPE_STREET, start);
}

void ERouteFinder::StartHeliSearch(EGenericObject* owner, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                                   const ERouterTarget* target, uint32_t flags, float targetHeading) {
  RouterSearchStart start;
  start.owner = owner;
  start.position = position;
  start.rotation = rotation;
  start.target = target;
  start.parameter = flags;
  start.heading = targetHeading;
  Start(SEARCH_TYPE_HELI, start);
}

void ERouteFinder::CancelSearch(EGenericObject* owner) {
  if (SearchNode* node = FindSearchToRemove(owner)) DropSearch(node);
}

int ERouteFinder::GetSearchResult(EGenericObject* owner, ERouterPath& path, bool* reached) {
  if (reached != nullptr) *reached = false;
  // Looks up by the current key alone, without the address scan used for removal.
  SearchNode* node = FindSearch(owner);
  if (node == nullptr) return SEARCH_FAILED;
  const int result = node->value->GetResult(path);
  // Must be asked before DropSearch deletes the search.
  if (reached != nullptr) *reached = result != SEARCH_COMPUTING && node->value->HasReachedTarget();
  if (result != SEARCH_COMPUTING) DropSearch(node);
  return result;
}

void ERouteFinder::QueueSearch(ERouterSearch* search) {
  if (search == nullptr) return;
  // Walking from the tail keeps the queue in falling priority and equal priorities in order of
  // arrival: a new 3 in 5, 3, 3, 1 goes right before the 1.
  for (auto* node = mPending.GetTail(); node != nullptr; node = node->prev) {
    if (node->value->GetPriority() >= search->GetPriority()) {
      mPending.InsertAfter(node, search);
      return;
    }
  }
  mPending.Prepend(search);
}

void ERouteFinder::Update() {
  if (mProfilingRow < 0) mProfilingRow = RegisterRouterProfilingRow("ERouteFinder::Update");
  if (mPending.GetCount() == 0) return;
  double budget = static_cast<double>(0.012f);
  int weight = 0;
  // The sum of the priorities still to be served; each search is taken out of it as its turn
  // comes.
  for (auto* node = mPending.GetHead(); node != nullptr; node = node->next) weight += node->value->GetPriority();
  auto* node = mPending.GetHead();
  while (node != nullptr && budget > 0.0) {
    const double start = Now();
    ERouterSearch* search = node->value;
    // Time left unused passes to the later searches. With priorities 3 and 1 the first gets 12 / 4
    // x 3 = 9 ms; if it takes 2 ms, the second may use all 10 that remain. Once the budget is
    // spent, the rest wait for a later frame, which starts at the head again.
    const double share = weight > 0 ? budget / weight * search->GetPriority() : budget;
    weight -= search->GetPriority();
    // Fetched now because the node may be removed below.
    auto* next = node->next;
    if (share >= 0.0) {
      search->Compute(share);
      if (search->GetState() != SEARCH_COMPUTING) mPending.RemoveAt(node);
    }
    budget -= Now() - start;
    node = next;
  }
}

int64_t ERouteFinder::GetStepWork() {
  const int units = RouterSettingInt("z4_rf_stepwork", kDefaultStepWork);
  // A zero or negative setting grants nothing, and UpdateStep then returns before serving any
  // search.
  return units > 0 ? units : 0;
}

void ERouteFinder::UpdateStep() {
  if (mStepProfilingRow < 0) mStepProfilingRow = RegisterRouterProfilingRow("ERouteFinder::UpdateStep");
  if (mPending.GetCount() == 0) return;
  const int64_t budget = GetStepWork();
  if (budget <= 0) return;
  // 0 means that no step is running, so the counter skips it when it wraps around.
  if (++mLastStepSerial == 0) ++mLastStepSerial;
  mStepSerial = mLastStepSerial;
  ServeStep(budget);
  mStepSerial = 0;
}

void ERouteFinder::ServeStep(int64_t budget) {
  // Round after round over the pending searches, from where the last step
  // stopped: a search whose credit is used up gets its priority's quantum
  // for the round; one with credit computes until it is used (or the step's
  // budget is); an overrun is paid back from its later quanta.
  auto* node = mPending.GetHead();
  // The remembered search is looked up by address and not dereferenced here. If it has left the
  // queue since, the step starts at the head.
  if (mStepNext != nullptr)
    for (auto* n = mPending.GetHead(); n != nullptr; n = n->next)
      if (n->value == mStepNext) {
        node = n;
        break;
      }
  mStepNext = nullptr;
  int64_t used = 0;
  while (used < budget && mPending.GetCount() > 0) {
    // The end of the queue was reached: a new round begins at the head.
    if (node == nullptr) node = mPending.GetHead();
    ERouterSearch* search = node->value;
    auto* next = node->next;
    // At priority 3 the quantum is 300 units. A search that uses 340 ends at -40 and has 260 to
    // spend in the next round. If the debt is larger than the quantum, it sits this round out and
    // keeps the reduced debt.
    if (search->GetWorkCredit() <= 0) search->AddWorkCredit(kStepQuantum * search->GetPriority());
    if (search->GetWorkCredit() > 0) {
      // Limited by the step's remaining budget as well as the credit. The units returned may
      // exceed the limit, and both totals are charged with what was really used.
      const int64_t units = search->ComputeWork(std::min(search->GetWorkCredit(), budget - used));
      search->AddWorkCredit(-units);
      used += units;
      if (search->GetState() != SEARCH_COMPUTING) {
        mPending.RemoveAt(node);
      } else if (used >= budget && search->GetWorkCredit() > 0) {
        mStepNext = search;  // goes on with its quantum next step
        return;
      }
    }
    node = next;
  }
  // The turn passes to the following search. At the end of the queue nothing is remembered, and
  // the next step starts at the head.
  if (node != nullptr) mStepNext = node->value;
}

bool ERouteFinder::SerializeTo(Archive& archive) {
  RouterWorld& world = GetRouterWorld();
  archive.Write(mSearches.GetCount());
  bool ok = true;
  for (SearchNode* node = mSearches.First(); node != nullptr; node = mSearches.Next(node)) {
    ERouterSearch* search = node->value;
    EActor* owner = world.ActorOf(search->GetOwner());
    // An owner that is no actor is written as -1; on loading, such an entry is read and then
    // dropped.
    archive.Write(owner != nullptr ? world.GetId(owner) : -1);
    archive.Write(search->GetType());
    // The call stands before the flag so that each search is written even after one has failed,
    // keeping the entries in step with the count.
    ok = search->SerializeTo(archive) && ok;
  }
  return ok;
}

bool ERouteFinder::SerializeFrom(Archive& archive) {
  RouterWorld& world = GetRouterWorld();
  int count = 0;
  if (archive.Read(count) == 0) return false;
  // An entry holds at least the owner id and the type code.
  if (count < 0 || count > kMaxSavedSearches || static_cast<int64_t>(count) * 8 > archive.GetBytesLeft()) {
    LogPrintf("?ERouteFinder::SerializeFrom: %d searches out of range", count);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    int ownerId = -1, type = 0;
    if (archive.Read(ownerId) == 0 || archive.Read(type) == 0) return false;
    EGenericObject* owner = ownerId != -1 ? world.GetObject(ownerId) : nullptr;
    // Created without start data; its state comes from the archive.
    ERouterSearch* search = ERouterSearch::Create(type, nullptr);
    if (search == nullptr) {
      LogPrintf("?ERouteFinder::SerializeFrom: search type %d unknown", type);
      return false;
    }
    // Read even when the owner is missing, because the next entry begins only where this one ends.
    if (!search->SerializeFrom(archive)) {
      delete search;
      return false;
    }
    // The owner stored inside the search must also agree with the id in front of it.
    if (owner == nullptr || search->GetOwner() != owner) {
      LogPrintf("?ERouteFinder::SerializeFrom: the search of object %d is dropped: the object is not in the world",
                ownerId);
      delete search;
      continue;
    }
    const RouterKey key = KeyOf(owner);
    if (mSearches.Find(key) != nullptr) {
      delete search;  // the owner keeps the search it has
      continue;
    }
    mSearches.Insert(key, search);
    // A finished search is filed but not queued; it waits for its owner to collect the result.
    if (search->GetState() == SEARCH_COMPUTING) QueueSearch(search);
  }
  return true;
}

void ERouteFinder::Clear() {
  ClearPathTests();
  mEnvironment.Clear();
  // The queue owns nothing, so it is just emptied; the searches are deleted once, through the map.
  mPending.Clear();
  mStepNext = nullptr;
  for (SearchNode* node = mSearches.First(); node != nullptr; node = mSearches.Next(node)) delete node->value;
  mSearches.Clear();
}

void ERouteFinder::DebugDraw() {
  if (!RouterDebugView()) return;
  mEnvironment.DrawDebug();
  for (SearchNode* node = mSearches.First(); node != nullptr; node = mSearches.Next(node)) node->value->DebugDraw();
}

PathTest* ERouteFinder::AddPathTest() {
  PathTest* test = new PathTest();
  mPathTests.Append(test);
  // The list keeps ownership; the caller must not delete the test but pass it to RemovePathTest.
  return test;
}

PathTest* ERouteFinder::FindPathTest(const BLString& name) {
  // Folds A to Z alone, so other characters must match exactly.
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  const char* wanted = name.c_str() != nullptr ? name.c_str() : "";
  for (auto* node = mPathTests.GetHead(); node != nullptr; node = node->next) {
    const char* have = node->value->GetName().c_str() != nullptr ? node->value->GetName().c_str() : "";
    int i = 0;
    while (have[i] != 0 && fold(have[i]) == fold(wanted[i])) ++i;
    // Both names must end together, so Bridge does not match bridge2. The loop can't run past the
    // end of the wanted name, because its terminator differs from any character still left in the
    // other.
    if (have[i] == 0 && wanted[i] == 0) return node->value;
  }
  return nullptr;
}

void ERouteFinder::RunPathTests() {
  for (auto* node = mPathTests.GetHead(); node != nullptr; node = node->next) node->value->Recalculate();
}

void ERouteFinder::RemovePathTest(PathTest* test) {
  for (auto* node = mPathTests.GetHead(); node != nullptr; node = node->next) {
    // A test that is not in the list is left alone and not deleted.
    if (node->value == test) {
      mPathTests.RemoveAt(node);
      delete test;
      return;
    }
  }
}

void ERouteFinder::ClearPathTests() {
  for (auto* node = mPathTests.GetHead(); node != nullptr; node = node->next) delete node->value;
  mPathTests.Clear();
}

bool ERouteFinder::WritePathTests(BLFile* file) {
  if (file == nullptr) return false;
  const int32_t count = mPathTests.GetCount();
  if (file->Write(&count, 4) != 4) return false;
  for (auto* node = mPathTests.GetHead(); node != nullptr; node = node->next)
    if (!node->value->SerializeTo(file)) return false;
  return true;
}

bool ERouteFinder::ReadPathTests(BLFile* file) {
  if (file == nullptr) return false;
  int32_t count = 0;
  // The count is checked against the bytes left in the file, at the smallest record size, before
  // any test is created. A count of 0 is valid and empties the list.
  if (file->Read(&count, 4) != 4 || count < 0 ||
      static_cast<int64_t>(count) * PathTest::kMinRecordBytes >
          static_cast<int64_t>(file->GetSize()) - file->GetPosition()) {
    LogPrintf("?ERouteFinder::ReadPathTests: %d path tests out of range", count);
    return false;
  }
  list<PathTest*> read;
  for (int i = 0; i < count; ++i) {
    PathTest* test = new PathTest();
    // Appended before it is read, so that the cleanup below also deletes the test that failed.
    read.Append(test);
    if (!test->SerializeFrom(file)) {
      LogPrintf("?ERouteFinder::ReadPathTests: path test %d is damaged; the tests stay as they were", i);
      for (auto* node = read.GetHead(); node != nullptr; node = node->next) delete node->value;
      return false;
    }
  }
  // The old tests go only after the whole block has been read; ownership of the new ones then
  // passes from the local list to mPathTests.
  ClearPathTests();
  for (auto* node = read.GetHead(); node != nullptr; node = node->next) mPathTests.Append(node->value);
  return true;
}
