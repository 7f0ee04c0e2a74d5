/*
 * Turns an effect number and a parameter key into a compiled engine effect and keeps the result in
 * one cache per number. GetEffect looks in the cache first; on a miss it picks one of three
 * builders, which ask the engine for the effect and hand the result to Store. Store takes one
 * reference for each effect it keeps, and FreeAll gives these back before the engine deletes its
 * shaders. The console commands either print the cache sizes or work on the engine's shader
 * libraries, without touching the caches.
 */
#include "gfx/shaderselection.h"

#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "gfx/gfxservices.h"

namespace {

// The position in this table is the effect number, so an entry inserted in the middle renumbers
// all that follow. Position 3 has to stay the fallback, and GetEffect treats positions 1 to 18 as
// lit model effects.
const char* const kNames[ShaderSelection::kEffectCount] = {
    "",
    "Light_Default", "Light_NoCast", "Light_NoRecv",
    "ShinyLight_Default", "ShinyLight_NoCast", "ShinyLight_NoRecv",
    "LightBurn_Default", "LightBurn_NoCast", "LightBurn_NoRecv",
    "LightBurn_Default_Alpha", "LightBurn_NoCast_Alpha", "LightBurn_NoRecv_Alpha",
    "Light_Default_Occ", "Light_NoRecv_Occ",
    "Light_ShinyAlpha", "Light_ShinyAlpha_Occ",
    "ShinyLight_Default_Occ", "ShinyLight_NoRecv_Occ",
    "Brush", "Preview", "PreviewHighlight", "Preview_Alpha", "PreviewHighlight_Alpha",
    "VObject", "Lightsource0", "Lightsource1", "Corona",
    "Smut", "Fog", "Dust", "StormFlash", "Rain", "Snow",
    "Selector", "Selector2",
    "selector_m1", "selector2_m1", "selector_m2", "selector2_m2", "selector_m3", "selector2_m3", "selector_m4",
    "selector2_m4",
    "Cursor", "LitPolygon", "LitPolygon_glow", "LitPolygon_darken", "Crosshair", "CrosshairSmall",
    "FakeShadow", "FakeShadow2", "FakeShadow3",
    "FootPrint", "Bloodspot", "Bloodspot2", "Dirtspot", "Dirtspot2",
    "Selection", "Water stream", "SelectorBusy", "SelectorBusy2",
    "HighlightObject", "HighlightObject_Alpha", "WaitingPointLight",
    "Terrain", "Hail", "Haze", "HazeNoAlpha", "VoiceGrid",
};

constexpr uint32_t kHighlight = 0x800000u;

// Takes the first argument and strips one pair of enclosing quotes. The length test keeps a lone
// quote character from counting as both the opening and the closing one. No argument gives an
// empty text.
BLString Argument(const BLString& args) {
  CommandArgs a(args.Text());
  if (a.GetCount() < 1) return BLString("");
  BLString name = a.GetArg(0);
  if (name.Length() >= 2 && name[0] == '"' && name[name.Length() - 1] == '"') name = name.Mid(1, name.Length() - 2);
  return name;
}

}  // namespace

// The names have to be filled in first, because BuildLitEffect reads the name of the entry it
// builds. Building the fallback also builds its highlighted twin, under key 0x10800000.
ShaderSelection::ShaderSelection() {
  for (int i = 0; i < kEffectCount; ++i) mEntries[i].name = kNames[i];
  BuildLitEffect(kFallbackEffect, kFallbackKey);
  sExisting = this;
}

ShaderSelection::~ShaderSelection() {
  // Cleared before FreeAll, so that GetExisting no longer hands out this object while FreeAll
  // calls into the interface.
  if (sExisting == this) sExisting = nullptr;
  FreeAll();
}

const BLString& ShaderSelection::GetEffectName(int number) const {
  // Static, because the function returns a reference that must outlive the call.
  static const BLString kNone("");
  return number >= 0 && number < kEffectCount ? mEntries[number].name : kNone;
}

int ShaderSelection::GetCacheCount(int number) const {
  return number >= 0 && number < kEffectCount ? mEntries[number].cache.GetCount() : 0;
}

// The first effect stored for a key stays; a later one for the same key is neither inserted nor
// referenced. Null is stored too, which is how a failed build is remembered and not tried again
// until FreeAll.
VisCompiledEffect_cl* ShaderSelection::Store(int number, uint32_t key, VisCompiledEffect_cl* effect) {
  if (mEntries[number].cache.Find(key) == nullptr) {
    if (effect != nullptr) effect->AddRef();
    mEntries[number].cache.Insert(key, effect);
  }
  return effect;
}

// Where several bits of a group are set, the first one tested wins: full ambient over half, front
// culling over back, and bit 27 over 26 over 25 for the burn texture. The darken level is the low
// five bits times 0.05, so it runs from 0.00 to 1.55. Key 0x1000000A gives
// "ambient=0.0;darken=0.50;cullmode=back;".
BLString ShaderSelection::LitParameters(uint32_t key) {
  BLString p;
  p += (key & 0x1000000u) ? "ambient=1.0;" : (key & 0x80000000u) ? "ambient=0.5;" : "ambient=0.0;";
  if (key & 0x40000000u) p += "/doublesided;";
  p += BLString::Printf("darken=%.2f;", static_cast<double>(static_cast<float>(key & 0x1fu) * 0.05f));
  p += (key & 0x20000000u) ? "cullmode=front;" : (key & 0x10000000u) ? "cullmode=back;" : "cullmode=none;";
  if (key & 0x8000000u) p += "filename=\"Textures\\fullburned01.dds\";";
  else if (key & 0x4000000u) p += "filename=\"Textures\\fullburned02.dds\";";
  else if (key & 0x2000000u) p += "filename=\"Textures\\fullburned03.dds\";";
  return p;
}

// Builds the effect for a key and, when the key is not highlighted, its highlighted twin as well,
// so that highlighting a model later finds its effect in the cache. A highlighted key builds only
// itself.
VisCompiledEffect_cl* ShaderSelection::BuildLitEffect(int number, uint32_t key) {
  BLString params = LitParameters(key);
  if (key & kHighlight) params += "/highlight;";
  VisCompiledEffect_cl* effect = Vision::Shaders.CreateEffect(mEntries[number].name.Text(), params.Text(), 1, nullptr);
  Store(number, key, effect);
  if (!(key & kHighlight) && mEntries[number].cache.Find(key | kHighlight) == nullptr) {
    const BLString twin = params + "/highlight;";
    VisCompiledEffect_cl* lit = Vision::Shaders.CreateEffect(mEntries[number].name.Text(), twin.Text(), 1, nullptr);
    Store(number, key | kHighlight, lit);
  }
  // Store has inserted the key in every case, even with a null effect, so Find cannot come back
  // empty here.
  return mEntries[number].cache.Find(key)->value;
}

// For numbers above 18 only the double-sided and highlight bits reach the parameter text. Keys
// that differ in other bits still get cache entries of their own, each built with the same text.
VisCompiledEffect_cl* ShaderSelection::BuildFlaggedEffect(int number, uint32_t key) {
  BLString params("");
  if (key & 0x40000000u) params += "/doublesided;";
  if (key & kHighlight) params += "/highlight;";
  VisCompiledEffect_cl* effect = Vision::Shaders.CreateEffect(mEntries[number].name.Text(), params.Text(), 1, nullptr);
  Store(number, key, effect);
  return mEntries[number].cache.Find(key)->value;
}

VisCompiledEffect_cl* ShaderSelection::BuildPlainEffect(int number) {
  VisCompiledEffect_cl* effect = Vision::Shaders.CreateEffect(mEntries[number].name.Text(), nullptr, 1, nullptr);
  Store(number, 0, effect);
  return mEntries[number].cache.Find(0u)->value;
}

// The pointer is borrowed: the cache holds the reference and the caller gets none of its own, so
// it must not be kept across FreeAll.
VisCompiledEffect_cl* ShaderSelection::GetEffect(int number, uint32_t key) {
  if (number < 1 || number >= kEffectCount) {
    // No effect has this number: the fallback stands in, as for one that cannot be built.
    LogPrintf("?WARNING: Shader selection error: shader %i, paramkey 0x%08x", number, key);
    auto* fallback = mEntries[kFallbackEffect].cache.Find(kFallbackKey);
    return fallback != nullptr ? fallback->value : nullptr;
  }
  // Done before the cache lookup, so that each request for a highlighted effect updates the clock
  // and not only the one that builds it.
  if (key & kHighlight) SetHighlightClock(static_cast<float>(Vision::Timer.GetTime()));
  // A cached null means that an earlier build failed. It skips the building and goes on to the
  // warning and the fallback below.
  if (auto* n = mEntries[number].cache.Find(key)) {
    if (n->value != nullptr) return n->value;
  } else {
    VisCompiledEffect_cl* built = number <= 18 ? BuildLitEffect(number, key)
                                  : key == 0   ? BuildPlainEffect(number)
                                               : BuildFlaggedEffect(number, key);
    if (built != nullptr) return built;
  }
  LogPrintf("?WARNING: Shader selection error: shader %i, paramkey 0x%08x", number, key);
  auto* fallback = mEntries[kFallbackEffect].cache.Find(kFallbackKey);
  return fallback != nullptr ? fallback->value : nullptr;
}

// The fallback is dropped with everything else. It returns to the cache when its own pair, number
// 3 with key 0x10000000, is requested again; until then GetEffect can return null.
void ShaderSelection::FreeAll() {
  for (Entry& e : mEntries) {
    for (auto* n = e.cache.First(); n != nullptr; n = e.cache.Next(n))
      if (n->value != nullptr) n->value->Release();
    e.cache.Clear();
  }
  // The caches are emptied whether or not the engine is running, but its shaders can only be
  // deleted while it is.
  if (Vision::IsInitialized()) {
    Vision::Shaders.DeleteAllObjectShaders(0);
    Vision::Shaders.DeleteAllSurfaceShaders(0);
    Vision::Shaders.DeleteAllPrimitiveShaders();
    Vision::Shaders.DeleteAllEffects(1, 0);
  }
  gfxservice::ReassignPreviewEffects();
}

void ShaderSelection::PrintCounters() const {
  // Starts at 1 because entry 0 is the nameless placeholder.
  for (int i = 1; i < kEffectCount; ++i) LogPrintf("Shader %s : %d", mEntries[i].name.Text(), mEntries[i].cache.GetCount());
}

bool ShaderSelection::PrintCountersCommand(const BLString&) {
  if (ShaderSelection* s = GetInstance()) s->PrintCounters();
  return true;
}

bool ShaderSelection::UnloadShadersCommand(const BLString&) {
  if (!Vision::Shaders.FreeShaderFXLib(nullptr)) LogPrintf("?freeing shaders failed");
  return true;
}

bool ShaderSelection::LoadShadersCommand(const BLString& args) {
  const BLString file = Argument(args);
  if (Vision::Shaders.LoadShaderFXLibFile2(file.Text(), "", 1) == nullptr) LogPrintf("?reload of shaders failed");
  return true;
}

// The load follows even when the unload has logged a failure, since the result of the first step
// is not looked at.
bool ShaderSelection::ReloadShadersCommand(const BLString& args) {
  UnloadShadersCommand(args);
  return LoadShadersCommand(args);
}

bool ShaderSelection::ShaderInfoCommand(const BLString& args) {
  const BLString file = Argument(args);
  const VShaderFXLib* lib = Vision::Shaders.GetShaderFXLib(file.Text());
  // An unknown library prints nothing and still counts as a handled command.
  if (lib == nullptr) return true;
  LogPrintf("Shader Library: %s", lib->GetFilename());
  LogPrintf("Number of effects: %d", lib->GetEffectCount());
  for (int i = 0; i < lib->GetEffectCount(); ++i) {
    const VShaderEffect* e = lib->GetEffectByIndex(i);
    LogPrintf("- %s", e->GetEffectName());
    LogPrintf("  fallbacks: %d", e->GetFallbackCount());
    for (int f = 0; f < e->GetFallbackCount(); ++f) LogPrintf("  - %s", e->GetFallback(f)->GetFallbackName());
  }
  LogPrintf("loaded: %s", lib->IsLoaded() ? "yes" : "no");
  return true;
}
