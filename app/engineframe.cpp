#include "app/engineframe.h"

#include <cmath>
#include <cstring>

#include "app/registrations/constanttexts.h"
#include "baselib/configvar.h"
#include "engine/vision.h"

void RenderFrameNow() {
  if (!Vision::IsInitialized()) return;
  IVisApp_cl* app = Vision::GetApplication();
  VisionScene_cl* scene = app != nullptr ? app->GetScene() : nullptr;
  if (Vision::World.IsLoaded() && scene != nullptr) {
    scene->OnUpdateScene();
    scene->OnRenderScene();
    scene->OnFinishScene();
  } else {
    Vision::RenderScreenMasks();
  }
}

void PresentFrame() {
  if (Vision::IsInitialized() && Vision::Video.IsModeSet()) Vision::Video.UpdateScreen();
}

void ChangeScreenModeNow() {
  if (!Vision::IsInitialized() || !Vision::Video.IsModeSet()) return;
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  ConfigVar* width = vars->Find("r_xres");
  ConfigVar* height = vars->Find("r_yres");
  ConfigVar* fullscreen = vars->Find("r_fullscreen");
  if (width == nullptr || height == nullptr || fullscreen == nullptr) return;
  Vision::Video.ChangeScreenResolution(width->GetInt(), height->GetInt(), fullscreen->GetBool());
}

// The camera manager of the engine layer takes these over once it exists.
namespace {
VCamera* gActiveCamera = nullptr;
}  // namespace

VCamera* GetActiveCamera() { return gActiveCamera; }
void SetActiveCamera(VCamera* camera) { gActiveCamera = camera; }
VCamera* FindCamera(const char*) { return nullptr; }

void EngineProbeOpenGL() {
  // The card's texts are read once the engine's window exists (EngineStart).
}

bool EngineStart() {
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  auto intOf = [vars](const char* name, int fallback) {
    ConfigVar* var = vars->Find(name);
    return var != nullptr ? var->GetInt() : fallback;
  };
  ConfigVar* fullscreen = vars->Find("r_fullscreen");
  ConfigVar* title = vars->Find("s_appname");
  if (!Vision::IsInitialized() && !Vision::Init()) return false;
  if (!Vision::Video.IsInitialized() &&
      Vision::Video.Init(title != nullptr ? title->GetString() : "", "", nullptr) != VIS_VIDEO_OK)
    return false;
  if (Vision::Video.SetMode(intOf("r_xres", 800), intOf("r_yres", 600), intOf("r_colorbits", 32),
                            intOf("r_depthbits", 24), fullscreen != nullptr && fullscreen->GetBool()) != VIS_VIDEO_OK)
    return false;
  VisScreenInfo_t info;
  if (Vision::Video.GetGLScreenInfo(info)) {
    constanttexts::GfxVendorString() = info.m_sVendor.c_str();
    constanttexts::GfxRendererString() = info.m_sRenderer.c_str();
    constanttexts::GfxExtensionsString() = info.m_sExtensions.c_str();
  }
  return true;
}

void EngineStop() {
  if (!Vision::IsInitialized()) return;
  Vision::SetApplication(nullptr);
  Vision::Video.DeInit();
  Vision::DeInit();
}

int GetGfxVendorKind() {
  const char* vendor = constanttexts::GfxVendorString().c_str();
  if (vendor != nullptr && std::strstr(vendor, "ATI") != nullptr) return 0;
  if (vendor != nullptr && std::strstr(vendor, "NVIDIA") != nullptr) return 1;
  return 2;
}

void ApplyEngineStartSettings(bool) {
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  ConfigVar* clipNear = vars->Find("r_clipnear");
  ConfigVar* clipFar = vars->Find("r_clipfar");
  ConfigVar* fov = vars->Find("r_fov");
  if (VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) {
    if (clipNear != nullptr && clipFar != nullptr) main->SetClipPlanes(clipNear->GetFloat(), clipFar->GetFloat());
    if (fov != nullptr && fov->GetInt() > 0) {
      // The perspective value P gives the horizontal angle 2 atan(160 / P); aspect 4/3.
      const float x = 2.0f * std::atan(160.0f / static_cast<float>(fov->GetInt())) * 57.29578f;
      const float y = 2.0f * std::atan(std::tan(x / 2.0f / 57.29578f) * 0.75f) * 57.29578f;
      main->SetFOV(x, y);
    }
  }
  Vision::Renderer.SetSortTranslucentPrimitives(true);
}

void WorldDrawStatistics() {}

void WorldRenderScene() { RenderFrameNow(); }

void WorldRenderPostEffect() {}

void LoadAndApplyGammaRamp() {}

void SetEngineDataDirectories() {}
