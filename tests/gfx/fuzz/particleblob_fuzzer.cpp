// libFuzzer target: particle effect state blobs of save games. A blob that reads gives a state
// whose own blob reads back to the same bytes (flags and such come back in their one written
// form); one that does not read leaves the effect as it was.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "tests/gfx/fuzz/edits.h"
#include "tests/gfx/gfxbenchenv.h"

namespace {

std::vector<uint8_t> Blob(const ParticleEffect* e) {
  std::vector<uint8_t> b(1 << 21);
  const int n = e->WriteState(b.data(), static_cast<int>(b.size()));
  if (n < 0) std::abort();
  b.resize(static_cast<size_t>(n));
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)GfxBench();
  static std::vector<uint8_t> valid = [] {
    WriteFile(GfxBench().dir.File("save/blob.xml"),
              "<effect><layer><maxparticles count=\"6\"/><birthrate value=\"100\"/></layer>"
              "<layer><emitter name=\"leaf\"/><maxparticles count=\"3\"/><birthrate value=\"100\"/></layer></effect>");
    WriteFile(GfxBench().dir.File("save/leaf.xml"), "<effect><layer><maxparticles count=\"2\"/></layer></effect>");
    ParticleManager::GetInstance()->SetBaseDirectory("save:");
    ParticleManager::GetInstance()->SetFrameStepOverride(0.05f);
    ParticleEffect* e = ParticleManager::GetInstance()->CreateEffect("blob");
    e->Start();
    for (int i = 0; i < 3; ++i) e->Update();
    std::vector<uint8_t> b = Blob(e);
    ParticleManager::GetInstance()->DestroyEffect(e);
    return b;
  }();
  const std::vector<uint8_t> block = EditedBlock(valid, data, size);
  ParticleManager* particles = ParticleManager::GetInstance();
  ParticleEffect* e = particles->CreateEffect("blob");
  const std::vector<uint8_t> before = Blob(e);
  const int n = block.empty() ? -1 : e->ReadState(block.data(), static_cast<int>(block.size()));
  if (n < 0) {
    if (Blob(e) != before) std::abort();
  } else {
    const std::vector<uint8_t> written = Blob(e);
    ParticleEffect* copy = particles->CreateEffect("blob");
    if (copy->ReadState(written.data(), static_cast<int>(written.size())) != static_cast<int>(written.size())) std::abort();
    if (Blob(copy) != written) std::abort();
    particles->DestroyEffect(copy);
    e->Update();
  }
  particles->DestroyEffect(e);
  return 0;
}
