#pragma once
// FireChildView: the fire child editor's preview. It shows the prototype with its fire areas as
// rings (mode 0), the small or large effects (modes 1 and 2) or the smut guides (mode 3), and
// edits the selected fire child with the mouse: its position and radii, its effects' positions
// and angles, the smut centre, target and ray radius. It also projects the smut patches.
#include <vector>

#include "editor/previewscene.h"
#include "editor/previewview.h"
#include "editor/smutprojection.h"
#include "editor/smutscenetracer.h"

class ParticleEffect;
class PrototypeFireChild;
class Prototype;
class RingMarker;
class VisMeshBuffer_cl;
class VisMeshBufferObject_cl;
class VTextureObject;
class XListener;
struct FireEmitter;

class FireChildView : public PreviewView {
 public:
  static constexpr const char* kTextureFile = "base:/textures/previews/FireChildEditorView_512_RGB.tga";
  static constexpr float kOriginX = 50000.0f, kOriginY = 50000.0f, kOriginZ = 0.0f;
  static constexpr float kMinRayRadius = 10.0f;
  static constexpr int kSmutEffect = 28;
  enum Mode { kFireObject = 0, kSmallEffect = 1, kLargeEffect = 2, kSmutPatch = 3 };
  // One vertex of the smut preview mesh: position, normal, u, v, colour.
  struct SmutVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t colour[4];
  };

  FireChildView(const XRect& rect, const char* caption);
  ~FireChildView() override;

  void SetPrototype(Prototype* prototype);
  void SetFireChild(PrototypeFireChild* fireChild);
  void SetMode(int mode);
  void RefreshEffects();
  void ShowChildren(bool shown);
  void BuildRings();
  void UpdateFireChildVisuals(PrototypeFireChild* fireChild);
  void FrameUpdate();
  bool OnInput(const XEvent& event) override;

  void ScanSmutExtents();
  void GenerateSmutPatches();
  void BuildSmutPreview();
  void ReleaseSmutPreview();

  void SetSelectedEffect(FireEmitter* effect) { mSelectedEffect = effect; }
  FireEmitter* GetSelectedEffect() const { return mSelectedEffect; }
  void SetAngleSnap(bool snap) { mAngleSnap = snap; }
  // The dialog's "SmutRadius" box and the listener that hears the ray radius drags.
  void SetRadiusReport(XControl* box, XListener* listener) {
    mRadiusBox = box;
    mRadiusListener = listener;
  }

  static VisVector_cl Origin() { return VisVector_cl(kOriginX, kOriginY, kOriginZ); }
  Prototype* GetPrototype() const { return mPrototype; }
  PrototypeFireChild* GetFireChild() const { return mFireChild; }
  int GetMode() const { return mMode; }
  PreviewScene& GetScene() { return mScene; }
  const std::vector<RingMarker*>& GetRings() const { return mRings; }
  const std::vector<ParticleEffect*>& GetAllEffects() const { return mAllEffects; }
  const std::vector<ParticleEffect*>& GetChildEffects() const { return mChildEffects; }
  const std::vector<SmutProjection::Extent>& GetExtents() const { return mExtents; }
  VisMeshBufferObject_cl* GetSmutPreviewObject() const { return mSmutObject; }
  VisMeshBuffer_cl* GetSmutPreviewBuffer() const { return mSmutBuffer; }

 private:
  int IndexOf(const PrototypeFireChild* fireChild) const;
  // The effects of the fire child for modes 1 and 2 (null otherwise).
  std::vector<FireEmitter>* EffectsOf(PrototypeFireChild* fireChild) const;
  VisVector_cl EffectBase(const PrototypeFireChild& fireChild, const FireEmitter& effect) const;
  void CreateEffects(PrototypeFireChild* fireChild, std::vector<ParticleEffect*>& into);
  void CreateAllEffects();
  static void DestroyEffects(std::vector<ParticleEffect*>& effects);
  void DestroyRings();
  void DrawEffectMarker();
  // The main entity's engine entity gets polygon traces.
  void PrepareTraces();
  // The axis guides and the box of the scan of fire child i.
  void DrawScanGuides(int index, const SmutProjection::Extent& extent) const;

  // The dragged point (prototype space) of the mode, null without one.
  VisVector_cl* DraggedPoint(bool shift);
  void BeginMove(float x, float y, bool shift);
  void MoveDragged(float x, float y, bool shift, bool vertical);
  void Resize(float screenX, float screenY, bool shift);
  void ChangeSmutRadius(float x);
  int RotationAxis() const;
  void BeginRotateEffect(float screenX, float screenY, int axis);
  void RotateEffect(float screenX, float screenY, int axis);
  bool RotationPlanePoint(float screenX, float screenY, int axis, VisVector_cl& out) const;

  Prototype* mPrototype = nullptr;
  PreviewScene mScene;
  std::vector<RingMarker*> mRings;
  std::vector<ParticleEffect*> mAllEffects;
  std::vector<ParticleEffect*> mChildEffects;
  std::vector<SmutProjection::Extent> mExtents;
  PrototypeFireChild* mFireChild = nullptr;
  FireEmitter* mSelectedEffect = nullptr;
  XControl* mRadiusBox = nullptr;
  XListener* mRadiusListener = nullptr;
  VisVector_cl mLastDrag{0.0f, 0.0f, 0.0f};
  float mLastX = 0.0f, mLastY = 0.0f;
  VisVector_cl mRotationReference{0.0f, 0.0f, 0.0f};
  int mMode = kFireObject;
  VisMeshBuffer_cl* mSmutBuffer = nullptr;
  VisMeshBufferObject_cl* mSmutObject = nullptr;
  VTextureObject* mSmutTexture = nullptr;
  bool mAngleSnap = false;
  VisVector_cl mAngleAccumulators{0.0f, 0.0f, 0.0f};
  SmutTreeCache mTrees;
};
