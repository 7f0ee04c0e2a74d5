#pragma once
// LightingManager: the time-of-day light of the world. The scene's clock gives the sun's position
// and direction and three levels by the hour (lamps, sunlight, shadow strength); the manager keeps
// the sun's shadow camera and depth buffer and feeds the lit effects through its shader callbacks
// ("ModelLightUpdate", "ModelFadeLightUpdate", "ModelHighlightUpdate", "TerrainLightUpdate",
// "WaitingPointLightUpdate", "DepthTestUpdate", "ModelLightUpdatePerScene").
#include "engine/math/vismatrix3x3.h"
#include "engine/scene/visfrustum.h"

class Archive;
class IVisRenderLoop_cl;
class VisCompiledEffect_cl;
class VisContextCamera_cl;
class VisLightSource_cl;
class VisRenderContext_cl;
class VisScreenMask_cl;
class VTextureObject;
struct Shader_t;

// The scene's clock (seconds are kept but not used by the light).
struct VSceneClock {
  int hours = 12, minutes = 0, seconds = 0;
};

class LightingManager {
 public:
  // The global pointer follows the newest manager; the callbacks are registered.
  LightingManager();
  // Releases the depth buffer, the shadow context, camera and sun light, the depth fills.
  virtual ~LightingManager();
  LightingManager(const LightingManager&) = delete;
  LightingManager& operator=(const LightingManager&) = delete;

  virtual void Write(Archive& archive) const;
  // False (nothing changed, reported) for a block that cannot be read or holds values out of
  // range (a day fraction outside 0..1, levels outside 0..255, numbers that are not finite).
  virtual bool Read(Archive& archive);

  void SetTime(const VSceneClock& clock);
  void UpdateLightLevels();
  // s after the shadow fade around sunrise and sunset (when z4_shadow_fading is set).
  int FadeShadow(int strength) const;

  // The clock of the last SetTime (12:00:00 before).
  const VSceneClock& GetClock() const { return mClock; }
  const VisVector_cl& GetSunDirection() const { return mSunDirection; }
  const VisVector_cl& GetSunPosition() const { return mSunPosition; }
  float GetDayFraction() const { return mDayFraction; }
  int GetLampLevel() const { return mLampLevel; }
  int GetSunLevel() const { return mSunLevel; }
  float GetShadowScale() const { return mShadowScale; }

  // The shadow pass's state.
  VisVector_cl mShadowEye, mShadowTarget;
  float mShadowFov = 1000.0f;
  VTextureObject* mDepthBuffer = nullptr;  // one reference held
  VisMatrix3x3_cl mShadowRotation;
  VisRenderContext_cl* mShadowContext = nullptr;  // one reference held
  VisContextCamera_cl* mShadowCamera = nullptr;   // one reference held
  VisCompiledEffect_cl* mDepthFillSolid = nullptr;
  VisCompiledEffect_cl* mDepthFillAlpha = nullptr;
  int mContextSlot = -1;
  VisFrustum_cl mViewFrustum;
  VisLightSource_cl* mSunLight = nullptr;
  VisScreenMask_cl* mDebugMask = nullptr;
  // The depth planes the shadow context was last drawn with.
  float mShadowNear = 10000.0f, mShadowFar = 14000.0f;

 private:
  VisVector_cl mSunDirection, mSunPosition;
  VSceneClock mClock;
  float mDayFraction = 0.5f;
  int mLampLevel = 0, mSunLevel = 0;
  float mShadowScale = 0.0f;
};

// The newest manager (null without a scene).
extern LightingManager* gLightingManager;

// The shader callbacks (public for tests).
namespace lighting {
void ModelLightUpdate(Shader_t* shader, float dt);
void ModelFadeLightUpdate(Shader_t* shader, float dt);
void ModelHighlightUpdate(Shader_t* shader, float dt);
void TerrainLightUpdate(Shader_t* shader, float dt);
void WaitingPointLightUpdate(Shader_t* shader, float dt);
void DepthTestUpdate(Shader_t* shader, VisRenderContext_cl* context);
void ModelLightUpdatePerScene(Shader_t* shader, VisRenderContext_cl* context);
// The strength of the model or terrain callbacks before the common lighting (fade and the
// stage-8 rule included).
int Strength(const Shader_t& shader, bool terrain);
// The inverse eye matrix of a camera (rows: the eye's axes in the world), as a texture matrix.
void InverseEyeMatrix(const VisMatrix3x3_cl& cameraRotation, float out[16]);
// The lamp, sun and shadow tables by hour.
extern const float kLampLevels[24], kSunLevels[24], kShadowScales[24];
}  // namespace lighting
