/*
 * Draws a frame of the main view in a fixed order of passes, and a shorter sequence for other
 * render contexts. After the first entity pass the frame is copied into the scene texture, which
 * the haze and water shaders then sample. Flagged entities are set aside in mLate during that pass
 * and drawn from it later. mCopyPending allows one copy per frame and is armed again at the end of
 * the main sequence. The global pointer lets the shader callback reach the live loop.
 */
#include "gfx/scenerenderloop.h"

#include <cmath>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/vgeometryhelper.h"
#include "engine/core/vision.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visvisibilityobject.h"
#include "gfx/bloom.h"
#include "gfx/gfxservices.h"

SceneRenderLoop* gSceneRenderLoop = nullptr;

namespace {
constexpr int kLateFlag = 4;
constexpr float kLoopPi = 3.14159265f;
}  // namespace

void HazeUpdate(Shader_t* shader, float) {
  // The callback is registered by name and not withdrawn in the destructor, so it may run when no
  // loop exists.
  if (gSceneRenderLoop != nullptr) gSceneRenderLoop->SetupSceneTextureStages(shader);
}

SceneRenderLoop::SceneRenderLoop() {
  gSceneRenderLoop = this;
  mCopyPending = true;
  CreateResources();
}

SceneRenderLoop::~SceneRenderLoop() {
  ReleaseResources();
  // A newer loop may already have taken the global pointer; then it is left alone.
  if (gSceneRenderLoop == this) gSceneRenderLoop = nullptr;
}

void SceneRenderLoop::ReleaseResources() {
  if (mHaze != nullptr) mHaze->Release();
  if (mWater != nullptr) mWater->Release();
  mHaze = mWater = nullptr;
  if (mSoftParticles != nullptr) {
    // The renderer's slot is emptied before the reference is dropped, and only if it still holds
    // this loop's effect, so one set elsewhere stays.
    if (Vision::Renderer.GetSoftParticleEffect() == mSoftParticles) Vision::Renderer.SetSoftParticleEffect(nullptr);
    mSoftParticles->Release();
    mSoftParticles = nullptr;
  }
  mLate.Clear();
  mSceneTexture = nullptr;
}

void SceneRenderLoop::CreateResources() {
  mHaze = Vision::Shaders.CreateEffect("HeatHaze", nullptr, 1, nullptr);
  mWater = Vision::Shaders.CreateEffect("WaterDistort", nullptr, 1, nullptr);
  if (mHaze != nullptr) mHaze->AddRef();
  if (mWater != nullptr) mWater->AddRef();
  // Particles soft against the ground and the walls behind them.
  mSoftParticles = Vision::Shaders.CreateEffect("SoftParticle", nullptr, 1, nullptr);
  if (mSoftParticles != nullptr) {
    mSoftParticles->AddRef();
    Vision::Renderer.SetSoftParticleEffect(mSoftParticles);
  }
  mScreenWidth = cvar::r_xres().GetInt();
  mScreenHeight = cvar::r_yres().GetInt();
  // The sides are powers of two, so the frame may fill only a part of the texture;
  // SetupSceneTextureStages scales by these same four sizes.
  mTextureWidth = VGeometryHelper::NextPowerOfTwo(mScreenWidth);
  mTextureHeight = VGeometryHelper::NextPowerOfTwo(mScreenHeight);
  mSceneTexture = Vision::IsInitialized()
                      ? Vision::TextureManager.CreateEmpty2DTextureObject("SceneTexture", mTextureWidth, mTextureHeight)
                      : nullptr;
  if (mSceneTexture != nullptr) mSceneTexture->SetRenderTargetKind(VTextureObject::TARGET_COPY);
  mLate.Clear();
  Vision::Shaders.RegisterShaderCallbackPerFrame("HazeUpdate", &HazeUpdate);
}

void SceneRenderLoop::CopyScene() {
  if (!mCopyPending) return;
  Vision::Renderer.CopyToTexture(mSceneTexture, 0, 0, mTextureWidth, mTextureHeight);
  mCopyPending = false;
}

// With late false, flagged entities are not drawn: the pre pass collects them in mLate and the
// post pass only skips them, so none is stored twice. With late true nothing is collected, which
// is why mLate itself can be walked here without growing.
void SceneRenderLoop::EntityPass(const VisEntityCollection_cl& entities, bool post, bool late) {
  // Blended parts are drawn back to front.
  const VisEntityCollection_cl* order = &entities;
  if (post) {
    mBackToFront.Clear();
    for (int i = 0; i < entities.GetNumEntries(); ++i) mBackToFront.AppendEntry(entities.GetEntry(i));
    Vision::RenderLoopHelper.SortBackToFront(mBackToFront);
    order = &mBackToFront;
  }
  for (int i = 0; i < order->GetNumEntries(); ++i) {
    VisBaseEntity_cl* e = order->GetEntry(i);
    if (!late && (e->GetEntityFlags() & kLateFlag)) {
      if (!post) mLate.AppendEntry(e);
      continue;
    }
    if (post ? e->HasPostBasepassShaders() : e->HasPreBasepassShaders())
      Vision::RenderLoopHelper.RenderEntityWithSurfaceShaderList(e, post);
  }
}

void SceneRenderLoop::OnDoRenderLoop(void*) {
  VisRenderLoopHelper_cl& h = Vision::RenderLoopHelper;
  VisRenderContext_cl* ctx = VisRenderContext_cl::GetCurrentContext();
  // Other contexts draw flagged entities at once and get no copy, distortion or bloom; mLate and
  // mCopyPending stay as they are.
  if (ctx != VisRenderContext_cl::GetMainRenderContext()) {
    h.ClearScreen();
    h.GetVisibleEntities(mVisible);
    EntityPass(mVisible, false, true);
    h.GetVisibleMeshBufferObjects(mObjects);
    h.RenderMeshBufferObjects(mObjects, 0x8000);
    return;
  }
  h.ClearScreen();
  mLate.Clear();
  h.GetVisibleEntities(mVisible);
  h.GetVisibleMeshBufferObjects(mObjects);
  h.GetVisibleOpaquePrimitives();
  h.RenderSurfaceShaders();
  h.RenderPrimitiveShaders();
  h.RenderMeshBufferObjects(mObjects, 8);
  h.RenderPrimitiveBasePass();
  EntityPass(mVisible, false, false);
  h.RenderMeshBufferObjects(mObjects, 32);
  h.PerformHardwareOcclusionQuery();
  // The copy is taken before the post pass, so blended parts, late entities and bloom are not in
  // the scene texture. The call in DistortionPass then finds the flag cleared and returns.
  CopyScene();
  EntityPass(mVisible, true, false);
  const int detail = cvar::z4_detaillevel().GetInt();
  // At detail 0 the late entities come before bloom and distortion; above 0 they follow the
  // distortion, and the bloom too unless it is set to run late.
  if (detail == 0) {
    EntityPass(mLate, false, true);
    EntityPass(mLate, true, true);
  }
  const bool late = cvar::z4_renderbloomlate().GetBool();
  if (!late && gBloom != nullptr) gBloom->Render();
  DistortionPass(mObjects);
  h.RenderMeshBufferObjects(mObjects, 0x20000);
  h.RenderMeshBufferObjects(mObjects, 0x8000);
  if (detail > 0) {
    EntityPass(mLate, false, true);
    EntityPass(mLate, true, true);
  }
  h.RenderProfilingInfo();
  h.RenderLines();
  h.RenderMeshBufferObjects(mObjects, 0x200000);
  if (late && gBloom != nullptr) gBloom->Render();
  h.RenderScreenMasks();
  h.RenderMeshBufferObjects(mObjects, 0x800000);
  mCopyPending = true;
}

void SceneRenderLoop::DistortionPass(const VisMeshBufferObjectCollection_cl& objects) {
  if (cvar::r_xres().GetInt() != mScreenWidth || cvar::r_yres().GetInt() != mScreenHeight) {
    ReleaseResources();
    CreateResources();
  }
  bool any = false;
  for (int i = 0; i < objects.GetNumEntries() && !any; ++i) {
    const int order = objects.GetEntry(i)->GetOrder();
    any = order == kOrderHaze || order == kOrderWater;
  }
  // Both effects must exist; if one is missing, neither haze nor water is drawn.
  if (!any || mHaze == nullptr || mWater == nullptr) return;
  Shader_t* haze = mHaze->GetShader(0);
  Shader_t* water = mWater->GetShader(0);
  if (haze == nullptr || water == nullptr) return;
  CopyScene();
  SetupSceneTextureStages(haze);
  const float hf = cvar::z4_hazefactor().GetFloat() * 0.0002f;
  haze->m_FloatConst[0] = haze->m_FloatConst[1] = hf;
  haze->m_FloatConst[2] = haze->m_FloatConst[3] = 0.0f;
  Vision::RenderLoopHelper.RenderMeshBufferObjectsWithShader(objects, kOrderHaze, haze);
  SetupSceneTextureStages(water);
  float fx = 0.0f, fy = 0.0f;
  gfxservice::FlowVector(fx, fy);
  for (int i = 0; i < objects.GetNumEntries(); ++i) {
    VisMeshBufferObject_cl* o = objects.GetEntry(i);
    if (o->GetOrder() != kOrderWater) continue;
    // The cast is unchecked, so the user data of an object with the water order must be null or a
    // DistortionSource. Null means flowing water with the strength of z4_distortfactor: a value of
    // 10 gives 10 * 0.0002 = 0.002.
    const auto* source = static_cast<const DistortionSource*>(o->GetUserData());
    const bool still = source != nullptr && source->IsStill();
    water->m_Offsets[0] = still ? 0.0f : fx * -0.07f;
    water->m_Offsets[1] = still ? -0.05f : fy * -0.07f;
    const float strength = source != nullptr ? source->GetDistortionStrength()
                                             : static_cast<float>(cvar::z4_distortfactor().GetInt());
    water->m_FloatConst[0] = water->m_FloatConst[1] = strength * 0.0002f;
    water->m_FloatConst[2] = water->m_FloatConst[3] = 0.0f;
    Vision::RenderLoopHelper.RenderMeshBufferObjectWithShader(o, water);
  }
}

void SceneRenderLoop::SetupSceneTextureStages(Shader_t* shader) {
  if (shader == nullptr) return;
  float fx = 90.0f, fy = 73.74f;
  Vision::Renderer.GetFinalFOV(fx, fy);
  // Half the angle enters the tangent: 90 degrees gives 1 / tan(45) = 1, and 73.74 degrees gives
  // about 1.333.
  const float kx = 1.0f / std::tan(fx * kLoopPi / 360.0f), ky = 1.0f / std::tan(fy * kLoopPi / 360.0f);
  VisVector_cl p;
  VisMatrix3x3_cl r;
  if (VisRenderContext_cl* ctx = VisRenderContext_cl::GetCurrentContext())
    if (VisContextCamera_cl* cam = ctx->GetCamera()) {
      p = cam->GetPosition();
      r = cam->GetRotation();
    }
  // b and d are half the share of the texture that the frame covers. For 1280 pixels in a texture
  // 2048 wide, b is 640 / 2048 = 0.3125, so b - b * s runs from 0 to 0.625 as s goes from 1 to -1.
  const float b = static_cast<float>(mScreenWidth) * 0.5f / static_cast<float>(std::max(mTextureWidth, 1));
  const float d = static_cast<float>(mScreenHeight) * 0.5f / static_cast<float>(std::max(mTextureHeight, 1));
  const float g = 1.0f / 512.0f;
  const float uo[5] = {0, g, 0, g, 0}, vo[5] = {0, 0, 0, g, g};
  // Counts only the eye-linear stages and picks their shift of 0 or 1/512 from uo and vo; stages
  // past the fifth entry reuse the last pair.
  int index = shader->m_User[0] != 0.0f ? 1 : 0;
  for (int i = 0; i < shader->m_iStageCount; ++i) {
    VisShaderStage_t& st = shader->m_Stages[i];
    if (st.m_iTexGen != VIS_TEXGEN_EYELINEAR) continue;
    st.m_iTextureKind = VIS_STAGE_TEXTURE;
    st.m_pTexture = mSceneTexture;
    const VisVector_cl c1 = r.GetColumn(1) * kx, c2 = r.GetColumn(2) * ky, c0 = r.GetColumn(0);
    // Apart from the zero third row, each row is a plane through the camera position: the first
    // two measure scaled offsets along columns 1 and 2, the fourth the distance along column 0.
    const float planes[4][4] = {{c1.x, c1.y, c1.z, -c1.Dot(p)},
                                {c2.x, c2.y, c2.z, -c2.Dot(p)},
                                {0, 0, 0, 0},
                                {c0.x, c0.y, c0.z, -c0.Dot(p)}};
    for (int a = 0; a < 4; ++a)
      for (int c = 0; c < 4; ++c) st.m_Planes[a][c] = planes[a][c];
    for (float& m : st.m_TexMatrix) m = 0.0f;
    st.m_TexMatrix[0] = -b;
    st.m_TexMatrix[5] = d;
    st.m_TexMatrix[10] = 1.0f;
    st.m_TexMatrix[15] = 1.0f;
    const int k = index < 5 ? index : 4;
    st.SetTranslation(b + uo[k], 1.0f - d + vo[k]);
    ++index;
  }
  shader->m_bChanged = true;
}

int CountMeshBufferObjects() {
  std::vector<VisMeshBufferObject_cl*> objects;
  VisMeshBufferObject_cl::GetObjectsInDrawOrder(objects);
  return static_cast<int>(objects.size());
}

int CountVisibilityObjects() { return VisVisibilityObject_cl::GetLiveCount(); }
