/*
 * Draws the scene's depth as the sun sees it and gives lit shaders what they need to project that
 * map onto surfaces. CreateShadowBuffer sets up the depth buffer, camera, context and fill
 * effects, and ReleaseShadowResources undoes it. RenderShadowPBuffer then aims the camera and
 * decides whether the context is drawn at all; when it is, ShadowRenderLoop picks the casters and
 * fills the map. SetupShadowStage closes the circle: it passes the same eye, angle and planes to a
 * shader and records that the map was used, which keeps the context switched on. All of them share
 * the state in LightingManager.
 */
#include "gfx/shadowpass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "app/picking.h"
#include "app/profilingrows.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "engine/core/vision.h"
#include "gfx/gfxservices.h"
#include "gfx/lightingmanager.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

// The planes the context draws with: the configured ones, moved along with the target when they
// would leave it outside (the defaults lie beyond the camera's distance from its target).
void DepthPlanes(const LightingManager& l, float& nearPlane, float& farPlane) {
  nearPlane = cvar::r_ds_near().GetFloat();
  farPlane = cvar::r_ds_far().GetFloat();
  // Written as negated comparisons so that a NaN setting also falls back to the default planes.
  if (!(farPlane > nearPlane) || !(nearPlane > 0.0f)) {
    nearPlane = 1.0f;
    farPlane = 20000.0f;
  }
  const float distance = (l.mShadowTarget - l.mShadowEye).GetLength();
  if (distance > nearPlane && distance < farPlane) return;
  // Keeps the depth of the configured range and centres it on the target. With planes 1000 and
  // 3000 and a target at 5000, half is 1000 and the planes become 4000 and 6000. The near plane
  // never drops below 1.
  const float half = (farPlane - nearPlane) * 0.5f;
  nearPlane = std::max(1.0f, distance - half);
  farPlane = distance + half;
}

bool HasTranslucentParts(VisBaseEntity_cl* e) { return e->HasPostBasepassShaders(); }

// The sun's colour through the day (hour, red, green, blue): moonlight at night, warm at dawn and
// dusk, a slightly warm white by day.
struct SunKey {
  float hour, r, g, b;
};
// Hours must ascend and span 0 to 24, because SunColour blends between neighbours and relies on
// finding a pair for each hour. Two equal neighbours hold a colour steady, as from 10 to 16.
constexpr SunKey kSunKeys[] = {
    {0.0f, 70, 85, 130},    {4.5f, 70, 85, 130},    {6.0f, 255, 160, 100},  {8.0f, 255, 228, 190},
    {10.0f, 255, 246, 230}, {16.0f, 255, 246, 230}, {18.5f, 255, 165, 100}, {20.0f, 230, 120, 80},
    {21.5f, 70, 85, 130},   {24.0f, 70, 85, 130},
};
// The sun's share of a surface's colour at its brightest: with the ambient term beside it a lit
// face stays below white.
constexpr float kSunShare = 0.6f;

// The manager whose depth map a lit effect projected since the last shadow pass.
const LightingManager* gShadowMapReader = nullptr;

// Places the light far out against the sun's direction and builds its rotation by hand. The
// look-at matrix remains only when the direction is zero and gives no axis to build from.
void AimSun(const LightingManager& l, VisLightSource_cl& sun) {
  const VisVector_cl d = l.GetSunDirection().GetNormalized();
  sun.SetPosition(d * -64000.0f);
  // A directed light shines along minus its third axis.
  VisMatrix3x3_cl r = VisMath_cl::MatrixLookAt(VisVector_cl(), -d);
  if (!d.IsZero()) {
    const VisVector_cl third = -d;
    // The cross product with the vertical shrinks to nothing as the sun nears the zenith, so a
    // fixed first axis is used there.
    VisVector_cl first =
        std::fabs(third.z) < 0.99f ? VisVector_cl(0, 0, 1).Cross(third).GetNormalized() : VisVector_cl(1, 0, 0);
    const VisVector_cl second = third.Cross(first);
    r.SetColumn(0, first);
    r.SetColumn(1, second);
    r.SetColumn(2, third);
  }
  sun.SetRotationMatrix(r);
}

}  // namespace

// Blends the two keys around the clock's hour, then scales by the sun level and kSunShare. At 7:00
// with level 255 the keys at 6 and 8 mix half and half to 255, 194, 145, and the 0.6 share makes
// that 153, 116, 87.
VColorRef SunColour(const LightingManager& l) {
  const VSceneClock& c = l.GetClock();
  const float hour = std::clamp(static_cast<float>(c.hours) + static_cast<float>(c.minutes) / 60.0f, 0.0f, 24.0f);
  // The loop stops at the last but one key, so that i + 1 stays inside the table; hour 24 then
  // gives a weight of 1 on the last key.
  size_t i = 0;
  while (i + 2 < std::size(kSunKeys) && kSunKeys[i + 1].hour <= hour) ++i;
  const SunKey& a = kSunKeys[i];
  const SunKey& b = kSunKeys[i + 1];
  const float w = b.hour > a.hour ? std::clamp((hour - a.hour) / (b.hour - a.hour), 0.0f, 1.0f) : 0.0f;
  const float level = std::clamp(static_cast<float>(l.GetSunLevel()) / 255.0f, 0.0f, 1.0f) * kSunShare;
  auto channel = [&](float x, float y) {
    return static_cast<uint8_t>(std::clamp((x + (y - x) * w) * level + 0.5f, 0.0f, 255.0f));
  };
  return VColorRef(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255);
}

// The light is created on the first call that finds a manager and a running engine, and later
// calls only aim and colour it again.
void UpdateSunLight() {
  LightingManager* l = gLightingManager;
  if (l == nullptr || !Vision::IsInitialized()) return;
  if (l->mSunLight == nullptr) {
    l->mSunLight = Vision::Game.CreateLight(VisVector_cl(), VIS_LIGHT_DIRECTED, 0.0f);
    if (l->mSunLight == nullptr) return;
    l->mSunLight->SetObjectKey("sun");
  }
  AimSun(*l, *l->mSunLight);
  l->mSunLight->SetColor(SunColour(*l));
}

// Both the context and SetupShadowStage go through this clamp, so the map is projected with the
// angle it was drawn with. The limits also keep the tangent of half the angle finite and above
// zero.
float UsableShadowFov(float fov) { return std::clamp(fov, 1.0f, 170.0f); }

// Each pointer is cleared after its release, so a second call finds nothing left to release and
// CreateShadowBuffer can build everything anew.
void ReleaseShadowResources(LightingManager& l) {
  if (l.mDepthBuffer != nullptr) l.mDepthBuffer->Release();
  l.mDepthBuffer = nullptr;
  // The slot is emptied only if it still holds this context, and before the context is released,
  // since the comparison needs the pointer.
  if (IVisApp_cl* app = Vision::GetApplication(); app != nullptr && l.mContextSlot >= 0 &&
                                                   app->GetContext(l.mContextSlot) == l.mShadowContext)
    app->SetContext(l.mContextSlot, nullptr);
  if (l.mShadowContext != nullptr) l.mShadowContext->Release();
  l.mShadowContext = nullptr;
  if (l.mShadowCamera != nullptr) l.mShadowCamera->Release();
  l.mShadowCamera = nullptr;
  // Prevents a later manager at the same address from being taken for the one that used the map.
  if (gShadowMapReader == &l) gShadowMapReader = nullptr;
  if (l.mSunLight != nullptr && Vision::IsInitialized()) Vision::Game.RemoveLight(l.mSunLight);
  l.mSunLight = nullptr;
  if (VisScreenMask_cl::IsLive(l.mDebugMask)) l.mDebugMask->Unload();
  l.mDebugMask = nullptr;
  if (l.mDepthFillSolid != nullptr) l.mDepthFillSolid->Release();
  if (l.mDepthFillAlpha != nullptr) l.mDepthFillAlpha->Release();
  l.mDepthFillSolid = l.mDepthFillAlpha = nullptr;
  l.mContextSlot = -1;
}

// Does nothing while a depth buffer exists. Each object referenced here with AddRef has its
// matching Release in ReleaseShadowResources.
void CreateShadowBuffer() {
  LightingManager* l = gLightingManager;
  if (l == nullptr || l->mDepthBuffer != nullptr || !Vision::IsInitialized()) return;
  UpdateSunLight();
  const int size = std::clamp(cvar::r_ds_size().GetInt(), 16, 4096);
  VisPBufferConfig_t config;
  config.m_iWidth = config.m_iHeight = size;
  config.m_iBitsPerPixel = 24;
  config.m_bDepthTexture = cvar::z4_dbgpbuffer().GetInt() != 1;
  l->mDepthBuffer = Vision::TextureManager.CreatePBuffer("DepthBuffer", config, nullptr);
  if (l->mDepthBuffer != nullptr) l->mDepthBuffer->AddRef();
  const int debug = cvar::z4_dbgpbuffer().GetInt();
  if (debug == 1 || debug == 2) {
    l->mDebugMask = new VisScreenMask_cl();
    l->mDebugMask->LoadFromFile("plainwhite.tex");
    // The preview is 256 wide and starts 260 from the right edge, which leaves a margin of 4: on a
    // 1024 wide screen it covers 764 to 1020.
    const float x = Vision::Video.IsModeSet() ? static_cast<float>(Vision::Video.GetXRes()) - 260.0f : 0.0f;
    l->mDebugMask->SetPos(x, 20.0f);
    l->mDebugMask->SetTextureObject(l->mDepthBuffer);
    l->mDebugMask->SetTargetSize(256.0f, 256.0f);
  }
  l->mShadowCamera = new VisContextCamera_cl();
  l->mShadowCamera->AddRef();
  // The angles of 30 are only a start; RenderShadowPBuffer sets the real angle and planes once it
  // has worked them out.
  l->mShadowContext = new VisRenderContext_cl(l->mShadowCamera, 30.0f, 30.0f, size, size, cvar::r_ds_near().GetFloat(),
                                              cvar::r_ds_far().GetFloat(), 4);
  l->mShadowContext->AddRef();
  l->mShadowContext->SetRenderTarget(0, l->mDepthBuffer);
  l->mShadowContext->SetRenderLoop(new ShadowRenderLoop());
  l->mShadowContext->SetRenderingSettings(0xFFFF0002u, 2);
  // This pointer is what ShadowRenderLoop casts back to a LightingManager.
  l->mShadowContext->SetUserData(l);
  if (IVisApp_cl* app = Vision::GetApplication()) {
    // Takes the first free slot. Without one the context is not registered with the application.
    for (int slot = 0; slot < IVisApp_cl::MAX_CONTEXTS; ++slot)
      if (app->GetContext(slot) == nullptr) {
        l->mContextSlot = slot;
        break;
      }
    if (l->mContextSlot >= 0) app->SetContext(l->mContextSlot, l->mShadowContext, cvar::z4_shadow().GetBool());
  }
  l->mDepthFillAlpha = Vision::Shaders.CreateShaderInstance("DepthFillTransp", "alpharef=0.3;");
  l->mDepthFillSolid = Vision::Shaders.CreateShaderInstance("DepthFillSolid", nullptr);
  if (l->mDepthFillAlpha != nullptr) l->mDepthFillAlpha->AddRef();
  if (l->mDepthFillSolid != nullptr) l->mDepthFillSolid->AddRef();
}

void RenderShadowPBuffer() {
  static const int kRow = RegisterProfilingRow("RenderShadowPBuffer");
  (void)kRow;
  LightingManager* l = gLightingManager;
  if (l == nullptr) return;
  // The sun lights the scene with or without its shadows.
  UpdateSunLight();
  IVisApp_cl* app = Vision::GetApplication();
  // Reads and resets the note left by SetupShadowStage. The map therefore lags by one pass: an
  // effect that starts to use it switches the drawing on at the next call, and a pass without any
  // use switches it off.
  const bool read = gShadowMapReader == l;
  gShadowMapReader = nullptr;
  if (!cvar::z4_shadow().GetBool()) {
    if (app != nullptr && l->mContextSlot >= 0) app->SetContextMask(app->GetContextMask() & ~(1u << l->mContextSlot));
    return;
  }
  // The depth map is drawn only while a lit effect projects it; it is aimed all the same.
  if (app != nullptr && l->mContextSlot >= 0 && app->GetContext(l->mContextSlot) != nullptr) {
    const unsigned int bit = 1u << l->mContextSlot;
    // Only this context's bit changes; slot 3, for example, is the mask value 8.
    app->SetContextMask(read ? app->GetContextMask() | bit : app->GetContextMask() & ~bit);
  }
  const float w = static_cast<float>(cvar::r_xres().GetInt()), h = static_cast<float>(cvar::r_yres().GetInt());
  const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  VisVector_cl ground[4];
  bool hit[4];
  int hits = 0;
  for (int i = 0; i < 4; ++i) {
    hit[i] = PickFloorPoint(corners[i][0], corners[i][1], ground[i]);
    if (hit[i]) ++hits;
  }
  // With z4_shadowupdate off, the eye, target, rotation and angle stay frozen, while the code
  // below still applies them.
  if (cvar::z4_shadowupdate().GetBool()) {
    TraceCameraView(l->mShadowTarget);
    const VisVector_cl sun = l->GetSunPosition();
    // Only x and y come from the sun; the height is the console setting. A sun at 3, 0 with height
    // 4 gives the direction 0.6, 0, 0.8, and a distance of 1000 puts the eye 600 across and 800
    // above the target.
    const VisVector_cl towards =
        VisVector_cl(sun.x, sun.y, static_cast<float>(cvar::z4_shadowheight().GetInt())).GetNormalized();
    l->mShadowEye = l->mShadowTarget + towards * static_cast<float>(cvar::z4_shadowdist().GetInt());
    l->mShadowRotation = VisMath_cl::MatrixLookAt(l->mShadowEye, l->mShadowTarget);
    // The angle must cover the visible floor, so it is twice the widest deviation of a corner from
    // the viewing axis, scaled and turned into degrees: 0.25 radians at scale 1 gives about 28.6.
    // With fewer than two corners on the floor the previous angle stays.
    if (hits >= 2) {
      const VisVector_cl v = (l->mShadowTarget - l->mShadowEye).GetNormalized();
      float m = 0.0f;
      for (int i = 0; i < 4; ++i) {
        if (!hit[i]) continue;
        const VisVector_cl u = (ground[i] - l->mShadowEye).GetNormalized();
        // Rounding can push the dot product of two unit vectors just past 1, where acos would
        // return NaN.
        m = std::max(m, std::acos(std::clamp(u.Dot(v), -1.0f, 1.0f)));
      }
      l->mShadowFov = m * 2.0f * cvar::r_ds_fovscale().GetFloat() * kRadToDeg;
    }
  }
  if (l->mShadowCamera != nullptr) {
    l->mShadowCamera->SetRotation(l->mShadowRotation);
    l->mShadowCamera->SetPosition(l->mShadowEye);
  }
  if (l->mShadowFov > 0.0f && l->mShadowContext != nullptr) {
    const float fov = UsableShadowFov(l->mShadowFov);
    l->mShadowContext->SetFOV(fov, fov);
    // The planes are stored in the manager because SetupShadowStage derives its depth constants
    // from them.
    DepthPlanes(*l, l->mShadowNear, l->mShadowFar);
    l->mShadowContext->SetClipPlanes(l->mShadowNear, l->mShadowFar);
  }
  // The player's view, not the sun's: ShadowRenderLoop tests against it whether a shadow can fall
  // into the picture.
  if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) l->mViewFrustum.Set(*main);
}

void ShadowRenderLoop::OnDoRenderLoop(void* userData) {
  auto* l = static_cast<LightingManager*>(userData);
  // The offset shifts the stored depths for this map only, so it is set back to zero at the end of
  // the loop.
  Vision::Renderer.SetPolygonZOffset(cvar::r_ds_zscale().GetFloat(), cvar::r_ds_zoffs().GetFloat());
  Vision::RenderLoopHelper.ClearScreen();
  mCasters = 0;
  if (l != nullptr && cvar::z4_shadow().GetBool()) {
    // Replaces the 0.3 from the effect's creation on each pass, so the console setting works
    // without rebuilding the effect.
    if (l->mDepthFillAlpha != nullptr && l->mDepthFillAlpha->GetShader(0) != nullptr)
      l->mDepthFillAlpha->GetShader(0)->m_fAlphaRef = cvar::r_ds_alpha_treshold().GetFloat();
    static VisEntityCollection_cl visible(0, 1024);
    Vision::RenderLoopHelper.GetVisibleEntities(visible);
    const VisVector_cl d = l->GetSunDirection();
    std::vector<VisBaseEntity_cl*> casters;
    for (int i = 0; i < visible.GetNumEntries(); ++i) {
      VisBaseEntity_cl* e = visible.GetEntry(i);
      if (!e->GetCastShadows()) continue;
      // An entity outside the picture can still throw a shadow into it. If it was not seen last
      // frame, its box is stretched along the sunlight to the ground and tested against the
      // player's view.
      bool selected = e->WasVisibleLastFrame();
      if (!selected && d.z != 0.0f) {
        VisBoundingBox_cl box;
        e->GetCurrentVisBoundingBox(box);
        // Scales the direction to a drop of one unit: 0.5, 0, -0.5 becomes 1, 0, -1. A box top 100
        // above the terrain then shifts the box by 100, 0, -100. A horizontal sun would divide by
        // zero and is excluded above.
        const VisVector_cl s = d * (-1.0f / d.z);
        const float dist = box.m_vMax.z - gfxservice::TerrainHeight(e->GetPosition().x, e->GetPosition().y);
        VisBoundingBox_cl merged = box;
        merged.ExpandToInclude(VisBoundingBox_cl(box.m_vMin + s * dist, box.m_vMax + s * dist));
        selected = l->mViewFrustum.Touches(merged);
      }
      if (selected) casters.push_back(e);
    }
    // Puts casters with translucent parts first and groups equal models within each half. The
    // names run in descending order, so entities without a model end their half.
    std::stable_sort(casters.begin(), casters.end(), [](VisBaseEntity_cl* a, VisBaseEntity_cl* b) {
      const bool ta = HasTranslucentParts(a), tb = HasTranslucentParts(b);
      if (ta != tb) return ta;
      const char* na = a->GetModel() != nullptr ? a->GetModel()->GetFilename() : "";
      const char* nb = b->GetModel() != nullptr ? b->GetModel()->GetFilename() : "";
      return std::strcmp(na, nb) > 0;
    });
    for (VisBaseEntity_cl* e : casters) {
      const bool alpha = HasTranslucentParts(e) && !(e->GetEntityFlags() & 2u);
      VisCompiledEffect_cl* fill = alpha ? l->mDepthFillAlpha : l->mDepthFillSolid;
      Shader_t* pass = fill != nullptr ? fill->GetShader(0) : nullptr;
      if (pass == nullptr) continue;
      Vision::RenderLoopHelper.RenderEntityWithShaders(e, 1, &pass);
      ++mCasters;
    }
  }
  Vision::Renderer.SetPolygonZOffset(0.0f, 0.0f);
}

// Marks the map as used, then fills the stage with the planes that turn a world position into
// shadow map coordinates. Eye, rotation, angle and depth planes must be those of the last
// RenderShadowPBuffer call, or the shadows would not line up with the map.
void SetupShadowStage(Shader_t* shader, int index) {
  LightingManager* l = gLightingManager;
  if (shader == nullptr || l == nullptr || index < 0 || index >= Shader_t::MAX_STAGES) return;
  gShadowMapReader = l;
  VisShaderStage_t& st = shader->m_Stages[index];
  st.m_pTexture = l->mDepthBuffer;
  const VisVector_cl e = l->mShadowEye;
  const VisVector_cl c0 = l->mShadowRotation.GetColumn(0), c1 = l->mShadowRotation.GetColumn(1),
                     c2 = l->mShadowRotation.GetColumn(2);
  // The factor is the cotangent of half the angle; dividing by 360 instead of 180 does the
  // halving. At 90 degrees it is 1.
  const float k = 1.0f / std::tan(UsableShadowFov(l->mShadowFov) * 3.14159265f / 360.0f);
  const VisVector_cl p0 = c1 * k, p1 = c2 * k;
  // Each row is a plane whose dot product with a world position and a trailing 1 gives one
  // coordinate relative to the eye. The last row is the distance along the viewing axis, by which
  // the first two are divided in a perspective projection.
  const float planes[4][4] = {{p0.x, p0.y, p0.z, -p0.Dot(e)},
                              {p1.x, p1.y, p1.z, -p1.Dot(e)},
                              {0, 0, 0, 1},
                              {c0.x, c0.y, c0.z, -c0.Dot(e)}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) st.m_Planes[r][c] = planes[r][c];
  const float n = l->mShadowNear, f = l->mShadowFar;
  // With these, b + a / z maps the distance z to 0 at the near and 1 at the far plane. Planes 1000
  // and 3000 give a = -1500 and b = 1.5, so 1000 becomes 0, 1500 becomes 0.5 and 3000 becomes 1.
  // Equal planes would divide by zero and yield 0 for both.
  const float a = f != n ? -(n * f) / (f - n) : 0.0f, b = f != n ? f / (f - n) : 0.0f;
  st.m_DepthRange[0] = a;
  st.m_DepthRange[1] = b;
  shader->m_DepthConst[0] = a;
  shader->m_DepthConst[1] = b;
  shader->m_DepthConst[2] = shader->m_DepthConst[3] = 0.0f;
  if (cvar::z4_dbgpbuffer().GetInt() == 2) st.m_iFlags = 0;
}
