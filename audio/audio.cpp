#include "audio/audio.h"

#include "audio/ahelper.h"
#include "baselib/console/console.h"

namespace {
bool sRunning = false;
}  // namespace

// No output device is opened yet: sound runs silent.
bool Audio::Initialize() {
  LogPrintf("Init Audio...\n");
  sRunning = true;
  return true;
}

bool Audio::IsRunning() { return sRunning; }

void DestroyAudio() {
  LogPrintf("Destroy Audio...\n");
  AHelper::Destroy();
  sRunning = false;
}
