#pragma once
// The load-time profiler: named begin and end calls around loading stages and
// a report at shutdown. The calls record nothing, so the report holds only its
// frame lines; the walk over the measurement tree stays for when they do.
#include "baselib/strings/blstring.h"
#include "baselib/containers/list.h"

class LoadTimeProfiler {
 public:
  struct Node {
    BLString name;
    list<Node*> children;  // owned
    int calls = 0;
    double seconds = 0.0;
    int depth = 0;  // 0 for a root node
  };

  LoadTimeProfiler() = default;
  ~LoadTimeProfiler();
  LoadTimeProfiler(const LoadTimeProfiler&) = delete;
  LoadTimeProfiler& operator=(const LoadTimeProfiler&) = delete;

  void Begin(const char*) {}
  void End(const char*) {}
  // "--- load time profile begin ---", one line per node, "--- load time profile end ---".
  void Report();

  // The root nodes; owned.
  list<Node*>& GetRoots() { return mRoots; }

 private:
  static void ReportNodes(const list<Node*>& nodes);
  static void DeleteNodes(list<Node*>& nodes);

  list<Node*> mRoots;
};

// The one profiler of the program.
LoadTimeProfiler& GetLoadTimeProfiler();
