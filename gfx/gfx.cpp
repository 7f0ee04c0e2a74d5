/*
 * Brings the graphics services up and down and connects them to the console commands, the
 * configuration variables and the save streams. InitGFX starts the engine wrapper before the world
 * and the caches, then installs the handlers and ends with the shader callbacks. From then on a
 * changed variable reaches the bloom, the camera or the shadow buffer through its handler, and
 * particle state passes through the two effect functions. DestroyGFX takes this down and clears
 * the two file-wide pointers that InitGFX set. Managers are fetched through null checks, so a
 * missing one skips its step and does not stop the rest.
 */
#include "gfx/gfx.h"

#include "app/cameramanager.h"
#include "app/engineeventdispatcher.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "app/vgeometryhelper.h"
#include "app/vulpinewrapper.h"
#include "app/vworld.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/threads/timer.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/vision.h"
#include "gfx/bitmapmanager.h"
#include "gfx/bloom.h"
#include "gfx/gamecamera.h"
#include "gfx/glhelper2d.h"
#include "gfx/lightingmanager.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/postprocessormanager.h"
#include "gfx/shadercallbacks.h"
#include "gfx/shaderselection.h"
#include "gfx/shadowpass.h"
#include "gfx/textmanager.h"
#include "gfx/vtexturecache.h"
#include "gfx/vvideoplayer.h"

namespace {

// Set late in InitGFX, so during the first start GetGFXApplication answers null while the services
// are still being created.
BLApplication* sApplication = nullptr;
Timer* sTimer = nullptr;

// A negative count from WriteState means that the state did not fit. It becomes 0, so the caller
// sees an empty state and not an error code.
int WriteEffectState(ParticleEffect* effect, uint8_t* buffer, int capacity) {
  const int n = effect->WriteState(buffer, capacity);
  if (n < 0) LogPrintf("?ParticleEffect: a state of more than %d bytes is not stored", capacity);
  return n < 0 ? 0 : n;
}

// A negative result becomes 0 here too, after a log line that names the effect's template, so a
// damaged state does not reach the caller as an error.
int ReadEffectState(ParticleEffect* effect, const uint8_t* buffer, int length) {
  const int n = effect->ReadState(buffer, length);
  if (n < 0) {
    LogPrintf("?ParticleEffect \"%s\": the stored state of %d bytes is damaged; the effect starts anew",
              effect->GetTemplateName().Text(), length);
    return 0;
  }
  return n;
}

// The bloom variables' handlers: the scene's bloom gets the new value.
bool OnBloom(ConfigVar& var, int phase, const BLString&) {
  // Acts only in the phase after the change and only while a bloom exists; otherwise the new value
  // stays in the variable alone. The other bloom handlers follow the same pattern.
  if (phase == ConfigVar::kAfter && gBloom != nullptr) gBloom->SetEnabled(var.GetBool());
  return true;
}
bool OnBloomPasses(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && gBloom != nullptr) gBloom->SetPasses(var.GetInt());
  return true;
}
bool OnBloomBias(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && gBloom != nullptr) gBloom->SetBias(var.GetFloat());
  return true;
}
bool OnBloomExp(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && gBloom != nullptr) gBloom->SetExponent(var.GetFloat());
  return true;
}
bool OnBloomScale(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && gBloom != nullptr) gBloom->SetScale(var.GetFloat());
  return true;
}
bool OnBloomOffset(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && gBloom != nullptr) gBloom->SetOffset(var.GetFloat());
  return true;
}
// Returns true without acting, so a change of this variable triggers nothing here.
bool OnSun(ConfigVar&, int, const BLString&) { return true; }
bool OnShadow(ConfigVar& var, int phase, const BLString&) {
  // Acts only when the variable is switched on; switching it off releases nothing here. Without a
  // lighting manager no buffer is created.
  if (phase == ConfigVar::kAfter && var.GetBool() && gLightingManager != nullptr) CreateShadowBuffer();
  return true;
}

}  // namespace

void InstallGfxHandlers() {
  // Only the commands depend on this manager; the variables and the archive functions below are
  // set whether or not it exists.
  if (CommandManager* commands = CommandManager::GetInstance()) {
    commands->SetHandler("precachebitmap", &BitmapManager::PrecacheCommand);
    commands->SetHandler("uncachebitmaps", &BitmapManager::UncacheCommand);
    commands->SetHandler("PrecacheFont", &TextManager::PrecacheFontCommand);
    commands->SetHandler("UncacheFonts", &TextManager::UncacheFontsCommand);
    commands->SetHandler("postprocessor", &PostProcessorManager::Command);
    commands->SetHandler("printshadercounters", &ShaderSelection::PrintCountersCommand);
    commands->SetHandler("unload_shaders", &ShaderSelection::UnloadShadersCommand);
    commands->SetHandler("load_shaders", &ShaderSelection::LoadShadersCommand);
    commands->SetHandler("reload_shaders", &ShaderSelection::ReloadShadersCommand);
    commands->SetHandler("shader_info", &ShaderSelection::ShaderInfoCommand);
  }
  cvar::z4_bloom().SetChangeHandler(&OnBloom);
  cvar::fx_bloomPasses().SetChangeHandler(&OnBloomPasses);
  cvar::fx_bloomBias().SetChangeHandler(&OnBloomBias);
  cvar::fx_bloomExp().SetChangeHandler(&OnBloomExp);
  cvar::fx_bloomScale().SetChangeHandler(&OnBloomScale);
  cvar::fx_bloomOffset().SetChangeHandler(&OnBloomOffset);
  cvar::z4_mincamz().SetChangeHandler(&GameCamera::OnMinHeightChange);
  cvar::z4_maxcamz().SetChangeHandler(&GameCamera::OnMaxHeightChange);
  cvar::z4_sun().SetChangeHandler(&OnSun);
  cvar::z4_shadow().SetChangeHandler(&OnShadow);
  Archive::SetParticleStateFunctions({WriteEffectState, ReadEffectState});
}

BLApplication* GetGFXApplication() { return sApplication; }
Timer* GetGFXTimer() { return sTimer; }

bool InitGFX(BLApplication* application) {
  LogPrintf("Init GFX...");
  // The check on sTimer keeps a second InitGFX from creating another timer over the first, whose
  // pointer would then be lost.
  if (TimerManager* timers = TimerManager::GetInstance(); timers != nullptr && sTimer == nullptr) {
    sTimer = timers->CreateTimer(1000);
    if (sTimer != nullptr) sTimer->SetDropRemainder(false);
  }
  // A wrapper that is already started is left alone, so the engine is not initialised twice.
  if (VulpineWrapper* wrapper = VulpineWrapper::GetInstance(); wrapper != nullptr && !wrapper->IsStarted())
    wrapper->InitVision();
  if (EngineEventDispatcher* events = EngineEventDispatcher::GetInstance()) events->Init();
  VWorld::Create();
  VGeometryHelper::Create();
  VTextureCache::Create();
  if (BitmapManager* bitmaps = BitmapManager::GetInstance()) bitmaps->Init();
  if (TextManager* text = TextManager::GetInstance()) text->Init();
  PostProcessorManager::Create();
  if (ParticleManager* particles = ParticleManager::GetInstance()) particles->StartTimer();
  VVideoPlayer::Create();
  GLHelper2D::Create();
  sApplication = application;
  InstallGfxHandlers();
  // The library is loaded only into an initialised engine, and only when it is not there yet, so a
  // repeated start does not load it again.
  if (Vision::IsInitialized() && Vision::Shaders.GetShaderFXLib("base:Shaders/kv4.fxlib") == nullptr)
    Vision::Shaders.LoadShaderFXLibFile2("base:Shaders/kv4.fxlib", "", 1);
  // Only this registration decides the result; a manager that was null above was skipped without
  // changing it.
  return ShaderCallbacks::Register();
}

void DestroyGFX() {
  LogPrintf("Destroy GFX...");
  VVideoPlayer::Destroy();
  // IsDestroyed is asked before GetInstance because the singleton may already be gone at shutdown.
  // The particle, text and bitmap managers are only emptied here, not destroyed.
  if (!ParticleManager::IsDestroyed())
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->Clear();
  CameraManager::Destroy();
  VWorld::Destroy();
  GLHelper2D::Destroy();
  PostProcessorManager::Destroy();
  VGeometryHelper::Destroy();
  VTextureCache::Destroy();
  if (!TextManager::IsDestroyed())
    if (TextManager* text = TextManager::GetInstance()) text->ClearFonts();
  if (!BitmapManager::IsDestroyed())
    if (BitmapManager* bitmaps = BitmapManager::GetInstance()) bitmaps->DeleteAll();
  // DeInit works on the live instance, so it has to come before the Destroy that follows.
  if (!EngineEventDispatcher::IsDestroyed())
    if (EngineEventDispatcher* events = EngineEventDispatcher::GetInstance()) events->DeInit();
  EngineEventDispatcher::Destroy();
  // The cached effects are the engine's: they go before it.
  ShaderSelection::Destroy();
  VulpineWrapper::Destroy();
  if (sTimer != nullptr && !TimerManager::IsDestroyed())
    if (TimerManager* timers = TimerManager::GetInstance()) timers->DestroyTimer(sTimer);
  // Cleared even when the timer manager went first, so GetGFXTimer hands out no stale pointer and
  // a later InitGFX creates a new timer.
  sTimer = nullptr;
  // Takes back the functions that InstallGfxHandlers gave to the archive.
  Archive::SetParticleStateFunctions({nullptr, nullptr});
  sApplication = nullptr;
}
