#include "editor/previewscene.h"

bool PreviewScene::Build(Prototype* prototype, bool lights) {
  (void)lights;
  mPrototype = prototype;
  mBuilt = prototype != nullptr;
  mBox = PreviewBox();
  return mBuilt;
}

void PreviewScene::Unload() {
  mBuilt = false;
  mShown = false;
  mBox = PreviewBox();
}

void PreviewScene::Show(const VisVector_cl& position, const VisMatrix3x3_cl& cameraRotation) {
  (void)cameraRotation;
  if (!mBuilt) return;
  mShownAt = position;
  mShown = true;
}
