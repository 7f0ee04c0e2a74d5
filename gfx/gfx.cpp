#include "gfx/gfx.h"

#include "baselib/streams/archive.h"
#include "baselib/console/console.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/postprocessormanager.h"
#include "gfx/textmanager.h"

namespace {

BLApplication* sApplication = nullptr;

int WriteEffectState(ParticleEffect* effect, uint8_t* buffer, int capacity) {
  return effect->WriteState(buffer, capacity);
}

int ReadEffectState(ParticleEffect* effect, const uint8_t* buffer, int length) {
  if (effect->ReadState(buffer, length)) return length;
  LogPrintf("?ParticleEffect \"%s\": the stored state of %d bytes cannot be restored\n",
            effect->GetName().c_str(), length);
  return 0;
}

}  // namespace

bool InitGFX(BLApplication* application) {
  LogPrintf("Init GFX...\n");
  sApplication = application;
  Archive::SetParticleStateFunctions({WriteEffectState, ReadEffectState});
  TextManager::Create();
  return TextManager::GetInstance() != nullptr;
}

void DestroyGFX() {
  LogPrintf("Destroy GFX...\n");
  PostProcessorManager::Destroy();
  ParticleManager::Destroy();
  TextManager::Destroy();
  Archive::SetParticleStateFunctions({nullptr, nullptr});
  sApplication = nullptr;
}

BLApplication* GetGFXApplication() { return sApplication; }

// No shadow renderer exists yet.
void CreateShadowDepthBuffer() {}
void RenderShadowPBuffer() {}

// No video decoder is wired yet: the video is skipped at once.
void PlayFullscreenVideo(const char*) {}
