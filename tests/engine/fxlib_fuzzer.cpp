// libFuzzer target: effect library texts, and effects compiled from what they define with a
// parameter text taken from the same input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/vision.h"
#include "engine/render/viscompiledeffect.h"
#include "engine/render/visshaderfxlib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The engine starts once per process. The variable has to be set before Init, and the null video
  // needs no display.
  static bool started = [] {
    setenv("KV4_VIDEO", "null", 1);
    return Vision::Init();
  }();
  if (!started) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  VShaderFXLib* lib = Vision::Shaders.LoadShaderFXLibFromText("base:Shaders/fuzz.fxlib", text);
  if (lib != nullptr) {
    // Passing a fixed limit is treated as a failure: abort makes the fuzzer keep the input.
    if (lib->GetEffectCount() > VShaderFXLib::MAX_EFFECTS) std::abort();
    // The first line serves as the parameter text, or the whole input when it has no line break.
    const size_t cut = text.find('\n');
    const std::string params = cut == std::string::npos ? text : text.substr(0, cut);
    // At most 8 effects are compiled, which bounds the time per input.
    for (int i = 0; i < lib->GetEffectCount() && i < 8; ++i) {
      const VShaderEffect* e = lib->GetEffectByIndex(i);
      if (e->GetPassCount() > VShaderFXLib::MAX_PASSES) std::abort();
      VisCompiledEffect_cl* c = Vision::Shaders.CreateEffect(e->GetEffectName(), params.c_str(), 1, lib);
      if (c == nullptr) std::abort();
      for (int p = 0; p < c->GetShaderCount(); ++p)
        if (c->GetShader(p)->m_iStageCount > Shader_t::MAX_STAGES) std::abort();
    }
    // Effects go before the library they were made from.
    Vision::Shaders.DeleteAllEffects(1, 0);
    Vision::Shaders.FreeShaderFXLib(nullptr);
  }
  return 0;
}
