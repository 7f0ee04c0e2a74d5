#pragma once
// A visibility object: a bounding box whose visibility in the main view the engine tests once
// per frame (at the render loop's occlusion step, or after the default pass). Mesh-buffer
// objects may share one, so that several objects cost one test.

#include <vector>

#include "engine/core/vrefcounter.h"
#include "engine/math/visboundingbox.h"

enum VisVisTestState_e {
  VIS_VISTEST_DONE = 0,      // the answer is the result of the last frame's test
  VIS_VISTEST_PENDING = 1,   // a test is scheduled; the answer is the older result
  VIS_VISTEST_NONE = 2,      // no test is scheduled (test flags 0 and none asked for)
};

class VisRenderContext_cl;

class VisVisibilityObject_cl : public VRefCounter {
 public:
  VisVisibilityObject_cl();
  ~VisVisibilityObject_cl() override;

  void SetBoundingBox(const VisBoundingBox_cl& box) { m_Box = box; }
  const VisBoundingBox_cl& GetBoundingBox() const { return m_Box; }
  // Test flags other than 0 test the object every frame.
  void SetVisTestFlags(int flags) { m_iTestFlags = flags; }
  int GetVisTestFlags() const { return m_iTestFlags; }
  // Asks for one test at the next test step.
  void ScheduleVisTest() { m_bScheduled = true; }
  // 1 when the object was visible at the last test (also before any test), else 0.
  int WasVisibleLastFrame(int& state, VisRenderContext_cl* context = nullptr) const;

  // Engine internals: runs the due tests; 'sees' answers for one box.
  static void TestAll(bool (*sees)(const VisBoundingBox_cl& box, void* user), void* user);
  static int GetLiveCount();
  const void* m_pOwner = nullptr;  // the object that made it and updates its box

 private:
  VisBoundingBox_cl m_Box;
  int m_iTestFlags = 0;
  bool m_bScheduled = false;
  bool m_bTested = false;
  bool m_bVisible = true;
};
