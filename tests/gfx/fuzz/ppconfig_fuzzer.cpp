// libFuzzer target: post-processor configuration files. A file only changes the values of the
// processor's own variables.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gfx/vpostprocessor.h"
#include "tests/gfx/gfxbenchenv.h"

namespace {

class FuzzProcessor : public VPostProcessor {
 public:
  FuzzProcessor() : VPostProcessor("Fuzz", u"save:fuzz.xml") {}
  void InitVariables() override {
    SetVariable("alpha", "1.0");
    SetVariable("texture1", "none");
    SetVariable("lightsteps", "2");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GfxBenchEnvironment& env = GfxBench();
  WriteFile(env.dir.File("save/fuzz.xml"), std::string(reinterpret_cast<const char*>(data), size));
  FuzzProcessor p;
  p.Initialize();
  if (p.GetVariableCount() != 3) std::abort();
  (void)p.GetVariableInt("lightsteps");
  (void)p.GetVariableFloat("alpha");
  return 0;
}
