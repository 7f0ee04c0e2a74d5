/*
 * Walks a tree of timing nodes depth first, in one pass to print it through the log and in another
 * to free it, both starting from the root list.
 */
#include "app/loadtimeprofiler.h"

#include <string>

#include "baselib/console/console.h"

LoadTimeProfiler::~LoadTimeProfiler() { DeleteNodes(mRoots); }

void LoadTimeProfiler::DeleteNodes(list<Node*>& nodes) {
  for (auto* n = nodes.GetHead(); n != nullptr; n = n->next) {
    // The children go first, since their list lives inside the node that is deleted next.
    DeleteNodes(n->value->children);
    delete n->value;
  }
  nodes.Clear();
}

void LoadTimeProfiler::Report() {
  LogPrintf("--- load time profile begin ---");
  ReportNodes(mRoots);
  LogPrintf("--- load time profile end ---");
}

void LoadTimeProfiler::ReportNodes(const list<Node*>& nodes) {
  for (auto* n = nodes.GetHead(); n != nullptr; n = n->next) {
    const Node& node = *n->value;
    const std::string indent(static_cast<size_t>(node.depth > 0 ? node.depth * 4 : 0), ' ');
    // The time is cut to whole milliseconds: 0.0127 seconds prints as 12.
    LogPrintf("%6i \t%s%s\t%i", static_cast<int>(node.seconds * 1000.0), indent.c_str(), node.name.c_str(),
              node.calls);
    ReportNodes(node.children);
  }
}

LoadTimeProfiler& GetLoadTimeProfiler() {
  static LoadTimeProfiler profiler;
  return profiler;
}
