#pragma once
// VehicleEditorView: the vehicle editor's preview: the vehicle with its wheels, doors and
// superstructures at the preview origin, the selected part highlighted. A left drag moves the
// selected part (with Alt up and down, with object snap onto the nearest vertex of another part);
// begun with Ctrl it moves all wheels (Alt and Ctrl lift them), begun with Shift it spreads or
// narrows the wheel set symmetrically. A right drag turns the part about x (Shift), y (Ctrl) or
// z. Each drag is an empty undo group.
#include <vector>

#include "editor/partdrag.h"
#include "editor/previewscene.h"
#include "editor/previewview.h"

class PrototypeChild;
class PrototypeVehicle;

class VehicleEditorView : public PreviewView {
 public:
  static constexpr const char* kTextureFile = "base:/textures/previews/VehicleEditorView_512_RGB.tga";
  static constexpr float kOriginX = 50000.0f, kOriginY = 50000.0f, kOriginZ = 0.0f;
  static constexpr float kMaxSnap = 10.0f;

  explicit VehicleEditorView(const XRect& rect);

  void SetPrototype(PrototypeVehicle* prototype);
  // The scene anew; the wheel group follows the prototype's wheels.
  void Rebuild();
  void SelectPart(PrototypeChild* part);
  void RenderStep();
  bool OnInput(const XEvent& event) override;
  VisVector_cl GetSnapOffset(const PrototypeChild* part) const;

  void SetObjectSnap(bool on) { mObjectSnap = on; }
  void SetAngleSnap(bool on) { mAngleSnap = on; }
  bool GetObjectSnap() const { return mObjectSnap; }
  bool GetAngleSnap() const { return mAngleSnap; }
  bool IsMovingWheels() const { return mWheelGroup; }
  PrototypeVehicle* GetPrototype() const { return mPrototype; }
  PrototypeChild* GetSelectedPart() const { return mSelected; }
  PreviewScene& GetScene() { return mScene; }
  const VisVector_cl& GetDisplayOffset() const { return mDisplayOffset; }
  static VisVector_cl Origin() { return VisVector_cl(kOriginX, kOriginY, kOriginZ); }

 private:
  static int RotationAxis();
  VisVector_cl WheelCentre() const;
  void UpdateSnap();
  void MovePart(float x, float y, bool lift);
  // The damped motion of the wheel group's drag; false when the ray misses its plane.
  bool WheelMotion(float x, float y, VisVector_cl& motion);
  void MoveWheels(float x, float y, bool spread);
  void LiftWheels(float x, float y);

  PrototypeVehicle* mPrototype = nullptr;
  PrototypeChild* mSelected = nullptr;
  std::vector<PrototypeChild*> mWheels;
  PreviewScene mScene;
  PartDrag mDrag;
  bool mObjectSnap = false;
  bool mAngleSnap = false;
  bool mWheelGroup = false;
  VisVector_cl mDisplayOffset{0.0f, 0.0f, 0.0f};
};
