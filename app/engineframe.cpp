#include "app/engineframe.h"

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
