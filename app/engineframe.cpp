/*
 * Passes engine calls on to the wrapper, the world, the camera manager and the gamma ramp. At the
 * start EngineProbeOpenGL fills the shared card texts, EngineInit brings up the engine, and
 * EngineStart opens the device and fills the texts if the probe could not. Functions that fetch
 * their object with GetExisting do nothing, or return a default value, while it does not exist.
 */
#include "app/engineframe.h"

#include <cmath>

#include "app/cameramanager.h"
#include "app/gammaramp.h"
#include "app/registrations/constanttexts.h"
#include "app/registrations/engineregistrations.h"
#include "app/vulpinewrapper.h"
#include "app/vvfilemanager.h"
#include "app/vworld.h"
#include "baselib/console/configvar.h"
#include "engine/core/vision.h"

void EngineProbeOpenGL() {
  BLString vendor, renderer, extensions;
  // A failed probe leaves the shared texts untouched, and EngineStart fills them later if the
  // renderer text is still empty.
  if (!VulpineWrapper::ProbeOpenGL(vendor, renderer, extensions)) return;
  constanttexts::GfxVendorString() = vendor;
  constanttexts::GfxRendererString() = renderer;
  constanttexts::GfxExtensionsString() = extensions;
}

void EngineInit() {
  VulpineWrapper* wrapper = VulpineWrapper::GetInstance();
  if (wrapper != nullptr && !wrapper->IsStarted()) wrapper->InitVision();
}

bool EngineStart() {
  VulpineWrapper* wrapper = VulpineWrapper::GetInstance();
  if (wrapper == nullptr) return false;
  // Covers a caller that has not run EngineInit; the test keeps InitVision from running again on a
  // started engine.
  if (!wrapper->IsStarted()) wrapper->InitVision();
  const bool started = wrapper->Start();
  // A probe without a display found nothing; the engine's device may know more.
  VisScreenInfo_t info;
  // The device is asked only when the renderer text is empty, so texts found by the probe are
  // kept.
  if (constanttexts::GfxRendererString().IsEmpty() && Vision::Video.GetGLScreenInfo(info)) {
    constanttexts::GfxVendorString() = info.m_sVendor.c_str();
    constanttexts::GfxRendererString() = info.m_sRenderer.c_str();
    constanttexts::GfxExtensionsString() = info.m_sExtensions.c_str();
  }
  return started;
}

void EngineStop() { VulpineWrapper::Destroy(); }

int GetGfxVendorKind() {
  VulpineWrapper* wrapper = VulpineWrapper::GetExisting();
  return wrapper != nullptr ? wrapper->GetVendorKind() : VulpineWrapper::kVendorOther;
}

const char* GetGfxRendererTags() {
  VulpineWrapper* wrapper = VulpineWrapper::GetExisting();
  return wrapper != nullptr ? wrapper->GetRendererString().c_str() : "";
}

void ApplyEngineStartSettings(bool) {
  if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) {
    main->SetClipPlanes(cvar::r_clipnear().GetFloat(), cvar::r_clipfar().GetFloat());
    const int perspective = cvar::r_fov().GetInt();
    // Zero would divide by zero and a negative value would give a negative angle, so in both cases
    // the field of view stays as it was.
    if (perspective > 0) {
      // The perspective value P gives the horizontal angle 2 atan(160 / P); aspect 4/3.
      const float x = 2.0f * std::atan(160.0f / static_cast<float>(perspective));
      // Half the width's tangent times 3/4 gives half the height's. For P = 160, x is 2 atan(1) =
      // 90 degrees and y is 2 atan(0.75), about 73.7 degrees.
      const float y = 2.0f * std::atan(std::tan(x / 2.0f) * 0.75f);
      // The factor 57.29578 is 180 / pi and turns radians into degrees.
      main->SetFOV(x * 57.29578f, y * 57.29578f);
    }
  }
  Vision::Renderer.SetSortTranslucentPrimitives(true);
}

void ChangeScreenModeNow() {
  if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->ChangeScreenMode();
}

void RenderFrameNow() {
  // The engine is checked before the world is fetched, so a call made too early does not touch the
  // world at all. The per-frame passes below keep the same order.
  if (!Vision::IsInitialized()) return;
  if (VWorld* world = VWorld::GetInstance()) world->RedrawFrame();
}

void PresentFrame() {
  if (Vision::IsInitialized() && Vision::Video.IsModeSet()) Vision::Video.UpdateScreen();
}

void WorldDrawStatistics() {
  if (Vision::IsInitialized())
    if (VWorld* world = VWorld::GetInstance()) world->DrawStatistics();
}

void WorldRenderScene() {
  if (Vision::IsInitialized())
    if (VWorld* world = VWorld::GetInstance()) world->RenderScene();
}

void WorldUpdateScene() {
  if (Vision::IsInitialized())
    if (VWorld* world = VWorld::GetInstance()) world->UpdateScene();
}

void SkipFrame() {
  if (Vision::IsInitialized()) Vision::Video.SkipFrame();
}

void WorldRenderPostEffect() {
  if (Vision::IsInitialized())
    if (VWorld* world = VWorld::GetInstance()) world->RenderPostEffect();
}

VCamera* GetActiveCamera() {
  // A query must not bring the manager into being, hence GetExisting; SetActiveCamera needs a
  // manager to store the choice and uses GetInstance.
  CameraManager* cameras = CameraManager::GetExisting();
  return cameras != nullptr ? cameras->GetActiveCamera() : nullptr;
}

void SetActiveCamera(VCamera* camera) {
  if (CameraManager* cameras = CameraManager::GetInstance()) cameras->SetActiveCamera(camera);
}

VCamera* FindCamera(const char* name) {
  CameraManager* cameras = CameraManager::GetExisting();
  return cameras != nullptr ? cameras->FindCamera(BLString(name)) : nullptr;
}

void AddFreeCamera() {
  // A second call finds the name "Free" taken and adds no camera.
  if (CameraManager* cameras = CameraManager::GetInstance()) cameras->AddFreeCamera(BLString("Free"));
}

void LoadAndApplyGammaRamp() {
  if (GammaRamp* gamma = GammaRamp::GetInstance()) {
    gamma->Load();
    gamma->Apply();
  }
}

void SetEngineDataDirectories() {
  VulpineWrapper* wrapper = VulpineWrapper::GetExisting();
  if (wrapper != nullptr && wrapper->GetFileManager() != nullptr) Vision::File.SetDataDirectory("mod:", "base:basedata\\");
}

void ReloadModifiedTextures() {
  VulpineWrapper* wrapper = VulpineWrapper::GetExisting();
  VVFileManager* files = wrapper != nullptr ? wrapper->GetFileManager() : nullptr;
  // The time stamp refreshed below belongs to this file manager, so it matters only while the
  // engine reads through it.
  if (files == nullptr || Vision::File.GetManager() != files) return;
  // The stamp has to come first, because the reload picks its textures by what counts as modified.
  files->RefreshTimeStamp();
  if (VResourceManager* textures = Vision::ResourceSystem.GetResourceManagerByName("Textures"))
    textures->ReloadModifiedResourceFiles();
}
