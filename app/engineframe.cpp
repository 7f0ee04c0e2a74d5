#include "app/engineframe.h"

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
