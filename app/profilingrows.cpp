/*
 * Hands out row numbers from one counter, starting at 1000, so that single rows and groups do not
 * share one.
 */
#include "app/profilingrows.h"

#include "engine/core/vision.h"

namespace {
// Above the engine's own rows.
int gNextRow = 1000;
}  // namespace

int RegisterProfilingRow(const char* name) {
  const int id = gNextRow++;
  Vision::Profiling.AddElement(id, name, false);
  return id;
}

int RegisterProfilingGroup(const char* name) {
  const int id = gNextRow++;
  Vision::Profiling.AddElement(id, name, true);
  return id;
}
