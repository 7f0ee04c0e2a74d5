#pragma once
// HouseEditorView: the house editor's preview: the open house with its ceiling, walls, doors and
// objects at the preview origin, and a jump pad model standing for the house's jump pad target.
// The selected part (or the jump pad) is highlighted; a left drag moves it (with Alt up and down,
// with object snap onto the nearest vertex of another part), a right drag turns it about x
// (Shift), y (Ctrl) or z; each drag is an empty undo group.
#include <memory>

#include "editor/partdrag.h"
#include "editor/previewscene.h"
#include "editor/previewview.h"

class PreviewPartEntity;
class PrototypeChild;
class PrototypeOpenHouse;

class HouseEditorView : public PreviewView {
 public:
  static constexpr const char* kTextureFile = "base:/textures/previews/HouseEditorView_512_RGB.tga";
  static constexpr const char16_t* kJumppadFile = u"mod:Prototypes/Objects/Equipment/jumppad02.z4p";
  static constexpr float kOriginX = 50000.0f, kOriginY = 50000.0f, kOriginZ = 0.0f;
  static constexpr float kMaxSnap = 20.0f;

  explicit HouseEditorView(const XRect& rect);
  ~HouseEditorView() override;

  void SetPrototype(PrototypeOpenHouse* prototype);
  // The scene anew; the jump pad takes the house's stored target.
  void Rebuild();
  void SelectPart(PrototypeChild* part);
  void SelectJumppad() { SelectPart(mJumppadPart.get()); }
  // The jump pad made anew from its prototype (after a new map).
  void ReloadJumppad();
  // No jump pad until the next reload (its prototype is about to go).
  void DropJumppad();
  void SetJumppadShown(bool shown);
  bool IsJumppadShown() const;
  void GetJumppadPosition(VisVector_cl& out) const;
  void GetJumppadRotation(VisMatrix3x3_cl& out) const;
  void SetCeilingHidden(bool hidden);
  void FrameUpdate();
  bool OnInput(const XEvent& event) override;
  VisVector_cl GetSnapOffset(const PrototypeChild* part) const;

  void SetObjectSnap(bool on) { mObjectSnap = on; }
  void SetAngleSnap(bool on) { mAngleSnap = on; }
  bool GetObjectSnap() const { return mObjectSnap; }
  bool GetAngleSnap() const { return mAngleSnap; }
  PrototypeOpenHouse* GetPrototype() const { return mPrototype; }
  PrototypeChild* GetSelectedPart() const { return mSelected; }
  PrototypeChild* GetJumppadPart() const { return mJumppadPart.get(); }
  PreviewPartEntity* GetJumppadEntity() const { return mJumppadEntity.get(); }
  PreviewScene& GetScene() { return mScene; }
  const VisVector_cl& GetPendingSnap() const { return mPendingSnap; }
  static VisVector_cl Origin() { return VisVector_cl(kOriginX, kOriginY, kOriginZ); }

 private:
  static int RotationAxis();
  void MakeJumppad();
  void ParkJumppad();
  void SetHighlight(PrototypeChild* part, bool on);
  void Move(float x, float y, bool vertical);

  PrototypeOpenHouse* mPrototype = nullptr;
  PrototypeChild* mSelected = nullptr;
  PreviewScene mScene;
  std::unique_ptr<PreviewPartEntity> mJumppadEntity;
  std::unique_ptr<PrototypeChild> mJumppadPart;
  PartDrag mDrag;
  bool mObjectSnap = false;
  bool mAngleSnap = false;
  VisVector_cl mPendingSnap{0.0f, 0.0f, 0.0f};
};
