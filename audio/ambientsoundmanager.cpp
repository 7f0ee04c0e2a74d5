#include "audio/ambientsoundmanager.h"

#include "baselib/console/console.h"
#include "baselib/strings/blwstring.h"

AmbientSoundManager::AmbientSoundManager() = default;

AmbientSoundManager::~AmbientSoundManager() { Shutdown(); }

void AmbientSoundManager::Init() {
  for (int i = 0; i < kFireLoops; ++i) {
    const BLWString name = BLWString::Printf(u"mod:/Audio/Ambient/fire0%i.wav", i + 1);
    mFireLoaded[i] = mFireLoops[i].LoadSample(name.ToNarrow().Text(), ASampleSlot::k3D);
    if (!mFireLoaded[i]) LogPrintf("Couldnt reference sound %S", name.c_str());
  }
}

void AmbientSoundManager::Shutdown() {
  for (int i = 0; i < kFireLoops; ++i) {
    mFireLoops[i].Stop();
    mFireLoaded[i] = false;
  }
}
