#include "gfx/gfx.h"

#include "baselib/console.h"
#include "gfx/particlemanager.h"
#include "gfx/postprocessormanager.h"
#include "gfx/textmanager.h"

namespace {
BLApplication* sApplication = nullptr;
}  // namespace

bool InitGFX(BLApplication* application) {
  LogPrintf("Init GFX...\n");
  sApplication = application;
  TextManager::Create();
  return TextManager::GetInstance() != nullptr;
}

void DestroyGFX() {
  LogPrintf("Destroy GFX...\n");
  PostProcessorManager::Destroy();
  ParticleManager::Destroy();
  TextManager::Destroy();
  sApplication = nullptr;
}

BLApplication* GetGFXApplication() { return sApplication; }

// No shadow renderer exists yet.
void CreateShadowDepthBuffer() {}
void RenderShadowPBuffer() {}

// No video decoder is wired yet: the video is skipped at once.
void PlayFullscreenVideo(const char*) {}
