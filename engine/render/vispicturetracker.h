#pragma once
// VisPictureTracker_cl: whether the next frame would show something else than the last frame
// drawn, and where. The visible screen masks are compared one by one in drawing order (their
// place, texture and its version, colour and frames); everything else that is drawn without a
// trace in the masks (the main view's camera and viewport, the entities' changes, the frame's
// lines, the screen's size) counts as a whole. The frame's debug texts are left out.
#include <cstdint>
#include <vector>

enum VisPictureChange_e {
  VIS_PICTURE_SAME = 0,   // nothing to draw
  VIS_PICTURE_PART = 1,   // only the rectangle changed
  VIS_PICTURE_WHOLE = 2,  // the whole screen
};

class VisPictureTracker_cl {
 public:
  // Compares what the next frame would show with the frame accepted last; for a part, the
  // rectangle (screen units from the top left) that covers every mask that changed, where it
  // was and where it is now.
  VisPictureChange_e Examine(int& x, int& y, int& width, int& height);
  // The frame examined last is drawn: the next ones are compared with it.
  void Accept();
  // Forgets the frame accepted: the next one differs as a whole.
  void Reset() { m_bAccepted = false; }

 private:
  struct Mask_t {
    uint64_t hash;
    float x0, y0, x1, y1;
  };
  void Look();

  std::vector<Mask_t> m_Accepted, m_Current;
  uint64_t m_iAcceptedRest = 0, m_iCurrentRest = 0;
  bool m_bAccepted = false;
};
