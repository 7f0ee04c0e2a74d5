#pragma once
// An instance of a mesh buffer placed in the scene. Live objects are drawn after the entities,
// in ascending (order, sub-order).

#include <vector>

#include "engine/math/visboundingbox.h"
#include "engine/scene/visobject3d.h"
#include "engine/core/vrefcounter.h"

class VisMeshBuffer_cl;

class VisMeshBufferObject_cl : public VisObject3D_cl, public VRefCounter {
  V_DECLARE_CLASS(VisMeshBufferObject_cl)
 public:
  explicit VisMeshBufferObject_cl(VisMeshBuffer_cl* buffer = nullptr);
  ~VisMeshBufferObject_cl() override;

  void SetMeshBuffer(VisMeshBuffer_cl* buffer);
  VisMeshBuffer_cl* GetMeshBuffer() const { return m_pBuffer; }
  void SetOrder(int order, int subOrder = 0) { m_iOrder = order; m_iSubOrder = subOrder; }
  int GetOrder() const { return m_iOrder; }
  int GetSubOrder() const { return m_iSubOrder; }
  void SetVisibleBitmask(unsigned int mask) { m_iVisibleMask = mask; }
  unsigned int GetVisibleBitmask() const { return m_iVisibleMask; }
  void SetVisibilityBoundingBox(const VisBoundingBox_cl& box) { m_VisBox = box; }
  const VisBoundingBox_cl& GetVisibilityBoundingBox() const { return m_VisBox; }

  // Whether the sub-order sorts objects of equal order (on by default).
  static void SetEnableSubOrderSorting(bool on);
  static void GetObjectsInDrawOrder(std::vector<VisMeshBufferObject_cl*>& out);

 private:
  VisMeshBuffer_cl* m_pBuffer = nullptr;  // one reference held
  int m_iOrder = 0, m_iSubOrder = 0;
  unsigned int m_iVisibleMask = 0xffffffffu;
  VisBoundingBox_cl m_VisBox;
  long m_iSerial = 0;
};
