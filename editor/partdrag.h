#pragma once
// PartDrag: the mouse drags that move and turn one part (a child, a house part, a vehicle part)
// in a preview. A move follows the mouse on the plane through the part's centre that faces the
// camera: sideways along the screen, up the screen as forward on the ground, scaled by
// kScale; with the vertical variant only the height changes. A turn follows the angle the mouse
// sweeps about one world axis around the part's centre; with angle snap the result's Euler
// angles are multiples of 45 degrees.
#include <functional>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class PreviewView;
class PrototypeChild;
struct XEvent;

class PartDrag {
 public:
  static constexpr float kScale = 0.60240966f;
  static constexpr float kMinTurn = 0.01f;  // radians: smaller sweeps add up

  // The sideways, forward and screen-up axes of the view's camera.
  struct Axes {
    VisVector_cl side, forward, up;
  };
  static Axes ViewAxes(const PreviewView& view);
  // The damped drag of a world motion: sideways along the screen, up the screen as forward on
  // the ground; the height never changes. The vertical drag keeps only the damped height.
  static VisVector_cl Damped(const PreviewView& view, const VisVector_cl& motion);
  static VisVector_cl Vertical(const VisVector_cl& motion) { return VisVector_cl(0.0f, 0.0f, kScale * motion.z); }
  // The multiple of 45 nearest to the angle (halves away from zero).
  static float SnapAngle(float degrees);
  // The rotation whose Euler angles are those of the matrix, each snapped.
  static VisMatrix3x3_cl SnapRotation(const VisMatrix3x3_cl& rotation);

  // (x, y) relative to the view; the centre in world space.
  void BeginMove(const PreviewView& view, float x, float y, const VisVector_cl& centre);
  // The part's new position (z kept); false when the ray misses the plane.
  bool Move(const PreviewView& view, float x, float y, const VisVector_cl& centre, VisVector_cl& position);
  // Only the height follows the mouse.
  void MoveVertical(const PreviewView& view, float x, float y, VisVector_cl& position);

  // (screenX, screenY) in desktop pixels; axis 0 x, 1 y, 2 z. False when the ray runs along the
  // turning plane.
  bool BeginRotate(const PreviewView& view, float screenX, float screenY, int axis, const VisVector_cl& centre,
                   const VisMatrix3x3_cl& rotation, bool angleSnap);
  // Turns the rotation; false when nothing changed.
  bool Rotate(const PreviewView& view, float screenX, float screenY, int axis, const VisVector_cl& centre,
              VisMatrix3x3_cl& rotation, bool angleSnap);

  // The named, empty group of the editor's undo history around one drag.
  static void BeginUndoGroup(const char* name);
  static void EndUndoGroup();

  // A view's mouse event on its one selected part: the left button drags the part (through
  // move, vertical with Alt), the right turns it about the axis through origin + its position;
  // each drag is one undo group of the given names, and a left release adds the pending snap
  // offset. The moves and presses answer handled, a right release true, the rest false.
  struct PartEvent {
    float screenX, screenY;  // desktop pixels
    float x, y;              // relative to the view
    PrototypeChild* selected;
    bool ready;  // a prototype and a selected part
    VisVector_cl origin;
    int axis;
    bool angleSnap;
    VisVector_cl* pendingSnap;
    const char* moveGroup;
    const char* turnGroup;
    bool handled;
  };
  bool HandlePartEvent(PreviewView& view, const XEvent& event, const PartEvent& part,
                       const std::function<void(float x, float y, bool vertical)>& move);

  const VisVector_cl& GetLastPoint() const { return mLastPoint; }
  const VisVector_cl& GetReference() const { return mReference; }

 private:
  static bool TurnPlanePoint(const PreviewView& view, float screenX, float screenY, int axis,
                             const VisVector_cl& centre, VisVector_cl& out);

  VisVector_cl mLastPoint{0.0f, 0.0f, 0.0f};
  VisVector_cl mReference{0.0f, 0.0f, 0.0f};
  VisMatrix3x3_cl mAccumulated;
};
