#pragma once
// A light of the world: the sun (directional) or a point light with a radius.

#include "engine/math/vcolorref.h"
#include "engine/scene/visobject3d.h"

enum VisLightSourceType_e : int { VIS_LIGHT_POINT = 0, VIS_LIGHT_DIRECTED = 1, VIS_LIGHT_SPOTLIGHT = 2 };

class VisLightSource_cl : public VisObject3D_cl {
  V_DECLARE_CLASS(VisLightSource_cl)
 public:
  VisLightSource_cl() = default;
  VisLightSource_cl(int type, float radius);

  int GetType() const { return m_iType; }
  void SetType(int type) { m_iType = type; }
  void SetColor(const VColorRef& c) { m_Color = c; }
  const VColorRef& GetColor() const { return m_Color; }
  void SetIntensity(float i) { m_fIntensity = i; }
  float GetIntensity() const { return m_fIntensity; }
  void SetRadius(float r) { m_fRadius = r; }
  float GetRadius() const { return m_fRadius; }
  // A directed light shines along its rotation's -Z axis (straight down with no rotation).
  VisVector_cl GetLightDirection() const { return -GetRotationMatrix().GetColumn(2); }

  // Which world geometry (first mask) and which entities (second mask, compared with the
  // entity's light influence mask) the light reaches.
  void SetLightInfluenceBitMasks32(unsigned int worldMask, unsigned int objectMask) {
    m_iWorldMask = worldMask;
    m_iObjectMask = objectMask;
  }
  void GetLightInfluenceBitMasks32(unsigned int& worldMask, unsigned int& objectMask) const {
    worldMask = m_iWorldMask;
    objectMask = m_iObjectMask;
  }
  void SetEnabled(bool on) { m_bEnabled = on; }
  bool IsEnabled() const { return m_bEnabled; }

  // Engine internals.
  int m_iSlot = -1;
  bool m_bFromWorld = false;

 private:
  int m_iType = VIS_LIGHT_POINT;
  VColorRef m_Color;
  float m_fIntensity = 1.0f;
  float m_fRadius = 500.0f;
  unsigned int m_iWorldMask = 1, m_iObjectMask = 1;
  bool m_bEnabled = true;
};
