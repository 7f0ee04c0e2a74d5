#pragma once
// Profiling rows: named timers grouped into pages, and the frame's polygon count.

#include <map>
#include <string>

class VisProfiling_cl {
 public:
  // False when the id is taken.
  bool AddElement(int id, const char* name, bool isGroup);
  bool HasElement(int id) const { return m_Elements.count(id) != 0; }
  void StartElementProfiling(int id);
  void StopElementProfiling(int id);
  // Milliseconds of the element in the last finished frame, and the maximum since the last reset.
  float GetElementTime(int id) const;
  float GetElementMaxTime(int id) const;
  const char* GetElementName(int id) const;
  int GetElementCount() const { return static_cast<int>(m_Elements.size()); }

  void Show(bool on) { m_bShown = on; }
  bool IsShown() const { return m_bShown; }
  void NextPage() { ++m_iPage; }
  void PreviousPage() { if (m_iPage > 0) --m_iPage; }
  int GetPage() const { return m_iPage; }
  void ResetProfilingMaxValues();
  void OpenDebugConsole() { m_bConsole = true; }
  void CloseDebugConsole() { m_bConsole = false; }
  bool IsDebugConsoleOpen() const { return m_bConsole; }

  // Closes the frame: each element's time becomes its last time.
  void Update();
  int GetOverallPolygonCount() const { return m_iPolygons; }
  // Renderer: triangles of the frame.
  void SetOverallPolygonCount(int n) { m_iPolygons = n; }
  // The shown page as text lines (for drawing).
  void GetPageLines(std::string& text) const;
  // Every element as one line "name last max" (milliseconds), then the
  // frame's triangles: the performance snapshot.
  void GetPerformanceSnapshot(std::string& text) const;

 private:
  struct Element {
    std::string name;
    bool group = false;
    double started = -1.0;
    double accum = 0.0;
    float last = 0.0f, max = 0.0f;
  };
  std::map<int, Element> m_Elements;
  bool m_bShown = false, m_bConsole = false;
  int m_iPage = 0;
  int m_iPolygons = 0;
};
