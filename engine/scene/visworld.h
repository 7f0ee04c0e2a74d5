#pragma once
// The loaded world (".v3d", glTF 2.0): static geometry split into render primitives, each with
// one surface, plus the lights and entities the file places. See Vision::LoadWorld.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/visboundingbox.h"
#include "engine/math/vcolorref.h"

class VisSurfaceHandle_cl;
class VisSurface_cl;
struct VisMeshData_t;
struct VisWorldGeometry_t;

enum VisDepthFogMode_e : int { VIS_FOG_NONE = 0, VIS_FOG_LINEAR = 1, VIS_FOG_EXP = 2, VIS_FOG_EXP2 = 3 };

class VisWorld_cl {
 public:
  VisWorld_cl();
  ~VisWorld_cl();

  bool IsLoaded() const { return m_pGeometry != nullptr; }
  const char* GetFileName() const { return m_sFileName.c_str(); }
  // Box of the world's geometry (all zero without a world).
  void GetWorldExtensions(float& x1, float& y1, float& z1, float& x2, float& y2, float& z2) const;
  void GetWorldExtensions(VisBoundingBox_cl& box) const;

  int GetPrimitiveCount() const;
  int GetSurfaceIDFromPrimitiveID(int primitiveId) const;  // -1 when none
  // The primitive's collision mask (bit 0: it takes part in collisions); 0 when none.
  uint32_t GetPrimitiveCollisionFlags(int primitiveId) const;
  int GetSurfaceCount() const;
  VisSurfaceHandle_cl* GetSurfaceHandle(const char* name) const;  // case-insensitive; null when none
  VisSurfaceHandle_cl* GetSurfaceHandleByIndex(int i) const;
  int GetTriangleCount() const;

  void EnableLinearDepthFog(float start, float end, const VColorRef& color);
  void EnableExpDepthFog(float density, const VColorRef& color);
  void EnableExp2DepthFog(float density, const VColorRef& color);
  void DisableDepthFog();
  int GetDepthFogMode() const { return m_iFogMode; }
  void GetDepthFog(float& start, float& end, float& density, VColorRef& color) const;

  void SetCacheHeightfieldTesselationOnDisk(bool on) { m_bCacheTesselation = on; }

  // Engine internals.
  const VisWorldGeometry_t* GetGeometry() const { return m_pGeometry.get(); }
  void SetGeometry(std::unique_ptr<VisWorldGeometry_t> geometry, const char* fileName);
  void Clear();

 private:
  std::unique_ptr<VisWorldGeometry_t> m_pGeometry;
  std::string m_sFileName;
  int m_iFogMode = VIS_FOG_NONE;
  float m_fFogStart = 0.0f, m_fFogEnd = 0.0f, m_fFogDensity = 0.0f;
  VColorRef m_FogColor;
  bool m_bCacheTesselation = true;
};
