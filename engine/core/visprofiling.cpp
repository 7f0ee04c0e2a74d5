/*
 * Times named elements and turns the times into per-frame figures. Start and Stop add to an
 * element's running sum; Update publishes that sum as the last time, raises the maximum and starts
 * again from zero. The getters and text reports read only published values, so Update has to run
 * once per frame.
 */
#include "engine/core/visprofiling.h"

#include <chrono>
#include <cstdio>

static double NowMs() {
  using namespace std::chrono;
  // A steady clock never runs backwards, so no interval comes out negative.
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool VisProfiling_cl::AddElement(int id, const char* name, bool isGroup) {
  if (m_Elements.count(id)) return false;
  Element& e = m_Elements[id];
  e.name = name ? name : "";
  e.group = isGroup;
  return true;
}

void VisProfiling_cl::StartElementProfiling(int id) {
  auto it = m_Elements.find(id);
  // A second Start without a Stop restarts the interval and loses the time before it.
  if (it != m_Elements.end()) it->second.started = NowMs();
}

void VisProfiling_cl::StopElementProfiling(int id) {
  auto it = m_Elements.find(id);
  // A negative start time marks an element that is not running, so a Stop without a Start adds
  // nothing.
  if (it == m_Elements.end() || it->second.started < 0.0) return;
  // Several pairs in one frame add up: 2 ms and then 3 ms give 5 ms.
  it->second.accum += NowMs() - it->second.started;
  it->second.started = -1.0;
}

float VisProfiling_cl::GetElementTime(int id) const {
  auto it = m_Elements.find(id);
  return it == m_Elements.end() ? 0.0f : it->second.last;
}

float VisProfiling_cl::GetElementMaxTime(int id) const {
  auto it = m_Elements.find(id);
  return it == m_Elements.end() ? 0.0f : it->second.max;
}

const char* VisProfiling_cl::GetElementName(int id) const {
  auto it = m_Elements.find(id);
  return it == m_Elements.end() ? nullptr : it->second.name.c_str();
}

void VisProfiling_cl::ResetProfilingMaxValues() {
  for (auto& kv : m_Elements) kv.second.max = 0.0f;
}

void VisProfiling_cl::Update() {
  for (auto& kv : m_Elements) {
    Element& e = kv.second;
    // An interval still open here is not included; all of it counts in the frame in which Stop
    // runs.
    e.last = static_cast<float>(e.accum);
    if (e.last > e.max) e.max = e.last;
    e.accum = 0.0;
  }
}

void VisProfiling_cl::GetPageLines(std::string& text) const {
  text.clear();
  // Pages of 30 rows; groups start a new block.
  const int perPage = 30;
  int row = 0;
  for (const auto& kv : m_Elements) {
    // Integer division gives the page: rows 0 to 29 are on page 0, row 30 on page 1. A page past
    // the end shows only the triangle line.
    if (row / perPage == m_iPage) {
      char line[256];
      std::snprintf(line, sizeof line, "%s%-40s %8.3f ms  (max %8.3f)\n", kv.second.group ? "" : "  ", kv.second.name.c_str(),
                    double(kv.second.last), double(kv.second.max));
      text += line;
    }
    ++row;
  }
  char tail[64];
  std::snprintf(tail, sizeof tail, "Tris: %d\n", m_iPolygons);
  text += tail;
}

void VisProfiling_cl::GetPerformanceSnapshot(std::string& text) const {
  text.clear();
  for (const auto& kv : m_Elements) {
    char line[256];
    std::snprintf(line, sizeof line, "%s\t%.3f\t%.3f\n", kv.second.name.c_str(), double(kv.second.last),
                  double(kv.second.max));
    text += line;
  }
  char tail[64];
  std::snprintf(tail, sizeof tail, "Tris\t%d\n", m_iPolygons);
  text += tail;
}
