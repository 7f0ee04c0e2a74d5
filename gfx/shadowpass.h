#pragma once
// The sun's shadow depth pass: a camera on the sun's side of the point the player looks at,
// fitted to the visible ground, renders the shadow casters into a square depth p-buffer through
// an extra render context with a render loop of its own; the lit effects project that depth map
// through their shadow-map stages.
#include "engine/render/visrenderloop.h"

#include "engine/math/vcolorref.h"

class LightingManager;
struct Shader_t;

class ShadowRenderLoop : public IVisRenderLoop_cl {
 public:
  // userData: the LightingManager.
  void OnDoRenderLoop(void* userData) override;
  int GetCasterCount() const { return mCasters; }

 private:
  int mCasters = 0;
};

// Builds the sun light, the depth buffer, the shadow camera, context and render loop, the debug
// overlay and the depth fills; nothing when the depth buffer exists or there is no lighting.
void CreateShadowBuffer();
// Once per frame before the world's work: aims and colours the sun, enables the shadow context
// while a lit effect reads its depth map and aims its camera.
void RenderShadowPBuffer();
// The sun light of the newest manager, made when missing, aimed along the sun's direction and
// coloured by the time of day.
void UpdateSunLight();
// The sun's colour at the manager's clock, scaled by its sun level.
VColorRef SunColour(const LightingManager& lighting);
// Projects the depth buffer onto the stage of the pass.
void SetupShadowStage(Shader_t* shader, int stage);
// The lighting manager's shadow resources go (its destructor).
void ReleaseShadowResources(LightingManager& lighting);
// The field of view passed to the engine: the stored one within 1..170 degrees.
float UsableShadowFov(float fov);
