#include "router/routerprofiling.h"

#include "engine/core/vision.h"
#include "engine/core/visprofiling.h"

namespace {
// Above the engine's and the frame's own rows.
constexpr int kFirstRow = 3000;
}  // namespace

int RegisterRouterProfilingRow(const char* name) {
  int id = kFirstRow;
  while (!Vision::Profiling.AddElement(id, name, false)) ++id;
  return id;
}
