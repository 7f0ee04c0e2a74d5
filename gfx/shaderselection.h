#pragma once
// ShaderSelection: the effect library of the game. An effect number 1..69 and a 32-bit parameter
// key give a compiled engine effect, built once through the engine and then served from a cache
// until FreeAll. Keys of the lit model effects 1..18 become parameter texts (darken level in
// bits 0-4, highlight bit 23, full ambient bit 24, burn textures bits 25-27, culling bits 28-29,
// double-sided bit 30, half ambient bit 31).
#include <cstdint>

#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"

class VisCompiledEffect_cl;

class ShaderSelection : public Singleton<ShaderSelection> {
 public:
  static constexpr int kEffectCount = 70;
  static constexpr uint32_t kFallbackKey = 0x10000000u;
  static constexpr int kFallbackEffect = 3;

  // Builds the table and pre-builds the fallback ("Light_NoRecv", back-face culling).
  ShaderSelection();
  // FreeAll.
  ~ShaderSelection() override;
  // The instance while one exists; never creates it.
  static ShaderSelection* GetExisting() { return sExisting; }

  // The compiled effect of the pair, built on first request; the fallback when the engine cannot
  // build it or the number is outside 1..69 (with a warning); null when the fallback does not
  // exist either.
  VisCompiledEffect_cl* GetEffect(int number, uint32_t key);
  // Empties every cache and deletes every object, surface and primitive shader and effect of the
  // engine; the in-game interface then gives its previews their effect again.
  void FreeAll();
  void PrintCounters() const;
  int GetCacheCount(int number) const;
  const BLString& GetEffectName(int number) const;

  // The parameter text of a lit model effect for a key (without the highlighted twin's switch).
  static BLString LitParameters(uint32_t key);

  // Console commands "printshadercounters", "unload_shaders", "load_shaders", "reload_shaders",
  // "shader_info".
  static bool PrintCountersCommand(const BLString& args);
  static bool UnloadShadersCommand(const BLString& args);
  static bool LoadShadersCommand(const BLString& args);
  static bool ReloadShadersCommand(const BLString& args);
  static bool ShaderInfoCommand(const BLString& args);

 private:
  struct Entry {
    BLString name;
    maptree<uint32_t, VisCompiledEffect_cl*> cache;
  };
  VisCompiledEffect_cl* BuildLitEffect(int number, uint32_t key);
  VisCompiledEffect_cl* BuildFlaggedEffect(int number, uint32_t key);
  VisCompiledEffect_cl* BuildPlainEffect(int number);
  VisCompiledEffect_cl* Store(int number, uint32_t key, VisCompiledEffect_cl* effect);

  Entry mEntries[kEffectCount];
  static inline ShaderSelection* sExisting = nullptr;
};
