#pragma once
// Render settings; each setter takes effect at once.

#include <vector>

#include "engine/math/vcolorref.h"
#include "engine/math/visvector.h"

// A visibility query of one world point against the depth of the drawn frame.
struct VisPointQuery_t {
  int handle = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  unsigned int object = 0;  // the backend's query object; 0 before it is issued
  int samples = 0;
  bool answered = false;
};

class VTextureObject;
class VisCompiledEffect_cl;

class VisRenderer_cl {
 public:
  // Perspective value P: the horizontal field of view is 2 * atan(160 / P) (160 gives 90 degrees).
  void SetPerspective(int perspective);
  int GetPerspective() const { return m_iPerspective; }
  // Horizontal and vertical field of view of the main render context, in degrees.
  void GetFinalFOV(float& fovX, float& fovY) const;
  void SetNearPlane(float d);
  void SetFarPlane(float d);
  float GetNearPlane() const { return m_fNear; }
  float GetFarPlane() const { return m_fFar; }

  // Clearing the screen before each frame, and its colour.
  void SetScreenBlanking(bool clearColor, bool clearDepth, const VColorRef& color);
  bool GetScreenBlanking() const { return m_bClearColor; }
  const VColorRef& GetClearColor() const { return m_ClearColor; }
  // A sky behind the main view, drawn after its clear: the zenith colour overhead, blending to the
  // horizon colour at the horizon, which also fills everything below it.
  void SetSkyGradient(bool enabled, const VColorRef& zenith, const VColorRef& horizon) {
    m_bSky = enabled;
    m_SkyZenith = zenith;
    m_SkyHorizon = horizon;
  }
  bool GetSkyGradient(VColorRef& zenith, VColorRef& horizon) const {
    zenith = m_SkyZenith;
    horizon = m_SkyHorizon;
    return m_bSky;
  }
  void SetHardwareLineMode(bool wireframe) { m_bWireframe = wireframe; }
  bool GetHardwareLineMode() const { return m_bWireframe; }

  // Settings kept for the application (the renderer does not use them further).
  void SetUseHardwareOcclusion(bool on) { m_bHwOcclusion = on; }
  void SetSpecularity(bool on, int detail, int flags) { m_bSpecular = on; m_iSpecDetail = detail; (void)flags; }
  void SetSortTranslucentPrimitives(bool on) { m_bSortTranslucent = on; }
  void SetInternalTextureColorBits(int bits) { m_iTexBits = bits; }
  void SetTextureLODBias(float bias) { m_fLodBias = bias; }
  void SetMaxAnisotropy(float a) { m_fAnisotropy = a; }
  void SetModelLightingDetail(int d) { m_iModelLightDetail = d; }
  void SetUseAnimationBoundingBoxes(bool on) { m_bAnimBoxes = on; }
  void SetTextureDetail(int d) { m_iTexDetail = d; }
  void SetObjectLevelOfDetail(int d) { m_iObjDetail = d; }
  void SetShadows(bool objects, bool world) { m_bObjShadows = objects; m_bWorldShadows = world; }
  void SetAllowModelSelfShadowing(bool on) { m_bSelfShadowing = on; }
  void SetVisibility(bool on) { m_bVisibilityDebug = on; }
  void SetShowShadowSilhouettes(bool on) { m_bShadowSilhouettes = on; }
  void SetPerPixelLighting(bool models, bool world) { m_bPPModels = models; m_bPPWorld = world; }
  void SetCurvedSurfaces(bool on, int detail, int lightingDetail, bool morphing, int collisionAccuracy) {
    m_bCurved = on; m_iCurvedDetail = detail; m_iCurvedLighting = lightingDetail; m_bCurvedMorph = morphing;
    m_iCurvedCollision = collisionAccuracy;
  }
  void EnableCoronaDistanceScale(bool on) { m_bCoronaScale = on; }
  void SetCoronaFadeOutDistance(bool on, float start, float end) { m_bCoronaFade = on; m_fCoronaStart = start; m_fCoronaEnd = end; }
  void SetHeightfields(bool on, bool useLod, int detail, int collisionAccuracy) {
    m_bHeightfields = on; m_bHfLod = useLod; m_iHfDetail = detail; m_iHfCollision = collisionAccuracy;
  }
  void SetFastGeomMemory(bool on, int kind, int bytes) { m_bFastGeom = on; m_iGeomKind = kind; m_iGeomBytes = bytes; }
  // Polygon depth offset of what is drawn next (the shadow depth pass).
  void SetPolygonZOffset(float factor, float units);
  void GetPolygonZOffset(float& factor, float& units) const { factor = m_fZOffsetFactor; units = m_fZOffsetUnits; }
  // Copies the screen rectangle (lower left corner x, y, in pixels from the bottom) into the
  // texture: the part inside the screen lands with its top row at the texture's top row, so that
  // a mask with the texture range (0, texture height, w, texture height - h) shows it upright.
  // False without a texture, a mode or a rectangle inside the screen.
  bool CopyToTexture(VTextureObject* texture, int x, int y, int width, int height);

  // Soft particles: particle quads without an effect of their own are drawn through this effect
  // (not held: its owner clears it before letting it go), whose program may read the depth of
  // what was drawn before them and fade where they meet it. Off, or without an effect, they are
  // drawn hard, fixed-function.
  void SetSoftParticleEffect(VisCompiledEffect_cl* effect) { m_pSoftParticleEffect = effect; }
  VisCompiledEffect_cl* GetSoftParticleEffect() const { return m_pSoftParticleEffect; }
  void SetSoftParticles(bool on) { m_bSoftParticles = on; }
  bool GetSoftParticles() const { return m_bSoftParticles; }

  int GetTextureDetail() const { return m_iTexDetail; }
  int GetObjectLevelOfDetail() const { return m_iObjDetail; }
  bool GetShadows(bool& world) const { world = m_bWorldShadows; return m_bObjShadows; }
  float GetMaxAnisotropy() const { return m_fAnisotropy; }
  float GetTextureLODBias() const { return m_fLodBias; }
  int GetFastGeomMemoryKind() const { return m_iGeomKind; }
  int GetFastGeomMemoryBytes() const { return m_iGeomBytes; }
  bool GetUseHardwareOcclusion() const { return m_bHwOcclusion; }
  bool GetSpecularity(int* detail = nullptr) const { if (detail) *detail = m_iSpecDetail; return m_bSpecular; }
  bool GetSortTranslucentPrimitives() const { return m_bSortTranslucent; }
  int GetInternalTextureColorBits() const { return m_iTexBits; }
  int GetModelLightingDetail() const { return m_iModelLightDetail; }
  bool GetUseAnimationBoundingBoxes() const { return m_bAnimBoxes; }
  bool GetAllowModelSelfShadowing() const { return m_bSelfShadowing; }
  bool GetVisibility() const { return m_bVisibilityDebug; }
  bool GetShowShadowSilhouettes() const { return m_bShadowSilhouettes; }
  bool GetPerPixelLighting(bool& world) const { world = m_bPPWorld; return m_bPPModels; }
  // Enabled flag; the other settings through the pointers given.
  bool GetCurvedSurfaces(int* detail, int* lightingDetail, bool* morphing, int* collisionAccuracy) const {
    if (detail) *detail = m_iCurvedDetail;
    if (lightingDetail) *lightingDetail = m_iCurvedLighting;
    if (morphing) *morphing = m_bCurvedMorph;
    if (collisionAccuracy) *collisionAccuracy = m_iCurvedCollision;
    return m_bCurved;
  }
  bool GetCoronaDistanceScale() const { return m_bCoronaScale; }
  bool GetCoronaFadeOutDistance(float& start, float& end) const { start = m_fCoronaStart; end = m_fCoronaEnd; return m_bCoronaFade; }
  bool GetHeightfields(bool* useLod, int* detail, int* collisionAccuracy) const {
    if (useLod) *useLod = m_bHfLod;
    if (detail) *detail = m_iHfDetail;
    if (collisionAccuracy) *collisionAccuracy = m_iHfCollision;
    return m_bHeightfields;
  }
  bool GetFastGeomMemory() const { return m_bFastGeom; }

  // Visibility of single world points against the drawn frame, answered a
  // frame later instead of by a blocking readback. Issue returns a handle
  // (above 0); the queries go to the renderer with FlushPointQueries, after
  // the scene is drawn; the answer is the number of samples that passed.
  int IssuePointQuery(const VisVector_cl& point);
  // True once answered (the handle is then spent); false while pending or
  // for an unknown handle.
  bool GetPointQueryResult(int handle, int& samples);
  void FlushPointQueries();
  int GetPendingPointQueries() const { return static_cast<int>(m_Queries.size()); }
  // Without a depth buffer: every point is visible (one sample), answered
  // at the flush after the one that issued it.
  static void AnswerWithoutDepth(std::vector<VisPointQuery_t>& queries);

 private:
  std::vector<VisPointQuery_t> m_Queries;
  int m_iNextQuery = 1;
  int m_iPerspective = 160;
  float m_fNear = 0.5f, m_fFar = 32000.0f;
  bool m_bClearColor = true;
  VColorRef m_ClearColor{0, 0, 0, 255};
  bool m_bSky = false;
  VColorRef m_SkyZenith{0, 0, 0, 255}, m_SkyHorizon{0, 0, 0, 255};
  bool m_bWireframe = false;
  bool m_bHwOcclusion = false, m_bSpecular = true, m_bSortTranslucent = true, m_bAnimBoxes = true;
  int m_iSpecDetail = 2, m_iTexBits = 32, m_iModelLightDetail = 1, m_iTexDetail = 2, m_iObjDetail = 4;
  float m_fLodBias = 0.0f, m_fAnisotropy = 1.0f;
  bool m_bObjShadows = false, m_bWorldShadows = false, m_bSelfShadowing = false;
  bool m_bVisibilityDebug = false, m_bShadowSilhouettes = false, m_bPPModels = false, m_bPPWorld = false;
  bool m_bCurved = true, m_bCurvedMorph = false;
  int m_iCurvedDetail = 4, m_iCurvedLighting = 2, m_iCurvedCollision = 2;
  bool m_bCoronaScale = false, m_bCoronaFade = false;
  float m_fCoronaStart = 0.0f, m_fCoronaEnd = 1000.0f;
  bool m_bHeightfields = true, m_bHfLod = true;
  int m_iHfDetail = 3, m_iHfCollision = 4;
  bool m_bFastGeom = true;
  int m_iGeomKind = 4, m_iGeomBytes = 16 * 1024 * 1024;
  float m_fZOffsetFactor = 0.0f, m_fZOffsetUnits = 0.0f;
  VisCompiledEffect_cl* m_pSoftParticleEffect = nullptr;
  bool m_bSoftParticles = true;
};
