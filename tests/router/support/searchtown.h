#pragma once
// The generated town of the search benchmark and the search table test: the
// default town registered with the route finder, one car and one person that
// take turns as the searches' owners, and the fixed start-target pairs
// (seed 100): 300 to 2,500 apart, free at both ends, 60 % for the car and
// 40 % for the person. The same count of pairs is always the same pairs.
#include <cstdint>
#include <vector>

#include "router/erouterpath.h"
#include "tests/router/support/fakerouterworld.h"
#include "tests/router/support/faketown.h"

struct SearchPair {
  VisVector_cl from, to;
  bool person = false;
};

// What one local search answered.
struct SearchOutcome {
  int state = 0;
  bool reached = false;
  int iterations = 0;
  int placements = 0;
  // The connectivity labelling put the target out of reach; a limit on
  // items, candidates or nodes ended the search.
  bool cutOff = false;
  bool hitLimit = false;
  // The owner's box fits nowhere at the target.
  bool unplaceable = false;
  // Blocked sweeps read back instead of swept again.
  int64_t replays = 0;
  // Placements of shunting sweeps judged before their parameter was known.
  int64_t stretchSkips = 0;
  // Its work in units, and where its box stood after each step.
  int64_t work = 0;
  std::vector<OrientedBox> boxes;
  ERouterPath path;
};

class SearchTown {
 public:
  // Installs the world, registers the search kinds and the town; pairs are
  // made with MakePairs.
  SearchTown();
  ~SearchTown();
  SearchTown(const SearchTown&) = delete;
  SearchTown& operator=(const SearchTown&) = delete;

  void MakePairs(int count);
  // The pair's owner placed at its start.
  FakeActor* Place(const SearchPair& pair);
  // One local search as the game runs it: StartLocalSearch, one fixed
  // step's work budget at a time (UpdateStep), the collected result.
  SearchOutcome RunLocal(const SearchPair& pair);

  FakeRouterWorld world;
  FakeTown town;
  FakeActor* car = nullptr;
  FakeActor* person = nullptr;
  std::vector<SearchPair> pairs;
};
