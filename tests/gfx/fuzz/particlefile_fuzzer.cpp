// libFuzzer target: particle effect files, loaded into templates and run as live effects.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gfx/emitterlayerdesc.h"
#include "gfx/particleeffect.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/particlemanager.h"
#include "tests/gfx/gfxbenchenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GfxBenchEnvironment& env = GfxBench();
  // The initializer of a function-local static runs once, on the first input, so the base folder
  // and the fixed step are set once per process and not for each input.
  static bool once = [] {
    ParticleManager::GetInstance()->SetBaseDirectory("save:");
    ParticleManager::GetInstance()->SetFrameStepOverride(0.05f);
    return true;
  }();
  (void)once;
  WriteFile(env.dir.File("save/fuzz.xml"), std::string(reinterpret_cast<const char*>(data), size));
  ParticleManager* particles = ParticleManager::GetInstance();
  particles->Clear();
  ParticleEffectTemplate* t = particles->LoadParticleEffect("fuzz");
  // Whatever the bytes are, loading has to give a template: a null result counts as a failure, not
  // as a refused file.
  if (t == nullptr) std::abort();
  for (int i = 0; i < t->GetLayerCount(); ++i) {
    const EmitterLayerDesc* d = t->GetLayer(i);
    if (d->maxParticles > EmitterLayerDesc::kMaxParticles) std::abort();
    if (d->texture.Length() > EmitterLayerDesc::kMaxName || d->subEffect.Length() > EmitterLayerDesc::kMaxName)
      std::abort();
    // A curve needs at least one key and at most kMaxKeys, so a count of 0 or kMaxKeys + 1 aborts.
    for (const ParticleCurve* c : {&d->red, &d->green, &d->blue, &d->alpha, &d->size, &d->speed})
      if (c->count < 1 || c->count > ParticleCurve::kMaxKeys) std::abort();
  }
  ParticleEffect* e = particles->CreateEffect("fuzz");
  e->Start();
  // The effect is advanced through the manager, not through its own Update.
  for (int i = 0; i < 4; ++i) particles->Update();
  particles->Clear();
  return 0;
}
