#pragma once
// ChildActivatorView: the object properties dialog's preview: the object's prototype with its
// enabled children at the preview origin, the orbit camera only, and a ring around a chosen fire
// object.
#include <memory>

#include "editor/previewscene.h"
#include "editor/previewview.h"

class EFireObject;
class EGenericObject;
class PrototypeChild;
class RingMarker;

class ChildActivatorView : public PreviewView {
 public:
  static constexpr const char* kTextureFile = "base:/textures/previews/ChildActivatorView_512_RGB.tga";
  static constexpr float kOriginX = 50000.0f, kOriginY = 50000.0f, kOriginZ = 0.0f;

  explicit ChildActivatorView(const XRect& rect);
  ~ChildActivatorView() override;

  void SetObject(EGenericObject* object);
  // The part of the child highlighted (null for none).
  void SelectChild(PrototypeChild* child);
  // The ring around the fire object's fire child; null hides it.
  void ShowFireRing(EFireObject* fire);
  void FrameUpdate();

  PreviewScene& GetScene() { return mScene; }
  EGenericObject* GetObject() const { return mObject; }
  PrototypeChild* GetSelectedChild() const { return mSelected; }
  RingMarker* GetRing() const { return mRing.get(); }
  bool IsRingShown() const;

 private:
  EGenericObject* mObject = nullptr;
  PrototypeChild* mSelected = nullptr;
  PreviewScene mScene;
  std::unique_ptr<RingMarker> mRing;
};
