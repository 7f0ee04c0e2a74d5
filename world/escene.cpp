#include "world/escene.h"

#include "baselib/console/console.h"

EScene* gScene = nullptr;

EScene::EScene() = default;

EScene::~EScene() = default;

// The world holds no actors yet: the per-frame passes have nothing to do.
void EScene::FrameUpdate() {}
void EScene::Update() {}
void EScene::DebugDraw() {}
void EScene::DrawLens() {}
void EScene::DrawOverlay() {}
void EScene::LoadDefaultMap() {}
void EScene::SetupStartTextures() {}
void EScene::ReadMaterials() {}

bool EScene::SerializeTo(Archive&) {
  LogPrintf("?EScene::SerializeTo(): the world's save stream is not available yet\n");
  return false;
}

bool EScene::SerializeFrom(Archive&) {
  LogPrintf("?EScene::SerializeFrom(): the world's save stream is not available yet\n");
  return false;
}
