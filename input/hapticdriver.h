#pragma once
// The force feedback of one of the engine's game controllers: effect descriptions turned into
// the engine's haptic effects (magnitudes of -10000 .. 10000 and times in microseconds become
// the haptic device's ranges and milliseconds).
#include <map>

#include "engine/input/vishaptic.h"
#include "input/forcefeedbackdriver.h"

class HapticDriver : public ForceFeedbackDriver {
 public:
  explicit HapticDriver(int engineDevice);
  ~HapticDriver() override;

  bool EnumEffects(unsigned typeMask, std::vector<ForceFeedbackEffectInfo>& effects) override;
  int CreateEffect(const ForceFeedbackEffectInfo& info, const ForceFeedbackDescription& description) override;
  bool SetParameters(int effect, const ForceFeedbackDescription& description, unsigned groups) override;
  bool Download(int effect) override;
  bool Unload(int effect) override;
  bool Start(int effect, uint32_t iterations, uint32_t flags) override;
  bool Stop(int effect) override;
  bool GetStatus(int effect, uint32_t& status) override;

  // The engine's record of a description of an effect of the kind.
  static VisHapticEffect_t ToHaptic(int kind, const ForceFeedbackDescription& description);

 private:
  struct Effect {
    int kind = 0;           // VisHapticEffectType_e
    int engineEffect = -1;  // -1 while unloaded
    VisHapticEffect_t parameters;
  };

  int mDevice;
  int mNext = 0;
  std::map<int, Effect> mEffects;
};
