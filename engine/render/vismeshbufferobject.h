#pragma once
// An instance of a mesh buffer placed in the scene. Live objects are drawn after the entities,
// in ascending (order, sub-order), or by a render loop one order group at a time. A derived
// class may rebuild its geometry in OnRender before it calls this class's OnRender.

#include <cstdint>
#include <vector>

#include "engine/math/visboundingbox.h"
#include "engine/scene/visobject3d.h"
#include "engine/core/vrefcounter.h"

class VisCompiledEffect_cl;
class VisMeshBuffer_cl;
class VisRenderContext_cl;
class VisVisibilityObject_cl;

class VisMeshBufferObject_cl : public VisObject3D_cl, public VRefCounter {
  V_DECLARE_CLASS(VisMeshBufferObject_cl)
 public:
  explicit VisMeshBufferObject_cl(VisMeshBuffer_cl* buffer = nullptr);
  ~VisMeshBufferObject_cl() override;

  void SetMeshBuffer(VisMeshBuffer_cl* buffer);
  VisMeshBuffer_cl* GetMeshBuffer() const { return m_pBuffer; }
  void SetOrder(int order, int subOrder = 0);
  int GetOrder() const { return m_iOrder; }
  int GetSubOrder() const { return m_iSubOrder; }
  // The effect the object is drawn with in place of its buffer's (one
  // reference held); null draws with the buffer's.
  void SetEffect(VisCompiledEffect_cl* effect);
  VisCompiledEffect_cl* GetEffect() const { return m_pEffect; }
  void SetVisibleBitmask(unsigned int mask) { m_iVisibleMask = mask; }
  unsigned int GetVisibleBitmask() const { return m_iVisibleMask; }
  // The box the object is culled with; the first box also gives the object a visibility object
  // of its own, which follows the box. Clearing it draws the object whatever the view.
  void SetVisibilityBoundingBox(const VisBoundingBox_cl& box);
  void ClearVisibilityBoundingBox();
  const VisBoundingBox_cl& GetVisibilityBoundingBox() const { return m_VisBox; }
  // The visibility object (one reference held); another object's may be shared.
  void SetVisibilityObject(VisVisibilityObject_cl* object);
  VisVisibilityObject_cl* GetVisibilityObject() const { return m_pVisObject; }
  // Draws the object into the current render context.
  virtual void OnRender(VisRenderContext_cl* context);
  // The engine's second flag byte; cleared before a visibility object is shared.
  uint8_t m_iEngineFlags2 = 1;

  // Whether the sub-order sorts objects of equal order (on by default).
  static void SetEnableSubOrderSorting(bool on);
  static void GetObjectsInDrawOrder(std::vector<VisMeshBufferObject_cl*>& out);
  // The live objects in draw order, kept so as they come, go and change order (no copy: it
  // changes with the next object made, deleted or reordered).
  static const std::vector<VisMeshBufferObject_cl*>& GetDrawOrder();

 private:
  static bool DrawsBefore(const VisMeshBufferObject_cl* a, const VisMeshBufferObject_cl* b);
  static void Insert(VisMeshBufferObject_cl* object);
  static void Remove(VisMeshBufferObject_cl* object);

  VisMeshBuffer_cl* m_pBuffer = nullptr;  // one reference held
  VisCompiledEffect_cl* m_pEffect = nullptr;  // one reference held
  int m_iOrder = 0, m_iSubOrder = 0;
  unsigned int m_iVisibleMask = 0xffffffffu;
  VisBoundingBox_cl m_VisBox;
  VisVisibilityObject_cl* m_pVisObject = nullptr;
  long m_iSerial = 0;
};
