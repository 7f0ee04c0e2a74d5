/*
 * Start brings up the helper, the mixer, the manager and the environment in that order, stops at
 * the first failure, and hooks Update to the update chain last, so no frame runs on a half-built
 * system. DestroyAudio unhooks the update first, then takes the parts down.
 */
#include "audio/audio.h"

#include "audio/aenvironment.h"
#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/amixer.h"
#include "audio/audiocommands.h"
#include "baselib/console/console.h"
#include "baselib/threads/updatechain.h"

namespace {

bool gRunning = false;
bool gUpdating = false;

bool Start(bool loopback, int frequency) {
  LogPrintf("Init Audio...\n");
  // Set before anything can fail, so that DestroyAudio also cleans up after a start that broke off
  // halfway.
  gRunning = true;
  audiocommands::Install();
  AHelper* helper = AHelper::GetInstance();
  if (helper == nullptr || !helper->Init()) return false;
  AMixer* mixer = AMixer::GetInstance();
  if (mixer == nullptr || !(loopback ? mixer->InitializeLoopback(frequency) : mixer->Initialize())) return false;
  AManager* manager = AManager::GetInstance();
  if (manager == nullptr) return false;
  manager->Initialize();
  AEnvironment* environment = AEnvironment::GetInstance();
  if (environment == nullptr || !environment->Initialize()) return false;
  if (UpdateChain* chain = UpdateChain::GetExisting()) {
    chain->Add(Audio::Update);
    // Remembers that the callback was really added; without an update chain the start still
    // succeeds, but Update must then be called by other means.
    gUpdating = true;
  }
  return true;
}

}  // namespace

bool Audio::Initialize() { return Start(false, 0); }

bool Audio::InitializeLoopback(int frequency) { return Start(true, frequency); }

bool Audio::IsRunning() { return gRunning; }

bool Audio::IsSoundOff() {
  const AMixer* mixer = AMixer::GetExisting();
  return gRunning && mixer != nullptr && mixer->HasNoDevice();
}

int Audio::Update() {
  // Parts that do not exist are skipped, so a call after a partial start does no harm.
  if (AManager* manager = AManager::GetExisting()) manager->Update();
  if (AEnvironment* environment = AEnvironment::GetExisting()) environment->CommitIfDue();
  if (AHelper* helper = AHelper::GetExisting()) helper->Update();
  return 0;
}

void DestroyAudio() {
  if (!gRunning) return;
  LogPrintf("Destroy Audio...\n");
  if (gUpdating)
    if (UpdateChain* chain = UpdateChain::GetExisting()) chain->Remove(Audio::Update);
  gUpdating = false;
  AEnvironment::Destroy();
  // The manager shuts down and goes while the mixer still exists.
  if (AManager* manager = AManager::GetExisting()) manager->Shutdown();
  AManager::Destroy();
  AMixer::Destroy();
  AHelper::Destroy();
  audiocommands::Uninstall();
  gRunning = false;
}
