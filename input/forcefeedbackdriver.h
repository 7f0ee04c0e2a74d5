#pragma once
// The device side of force feedback: what a game controller's effects are made, downloaded,
// started, stopped and asked through. An effect is named by the handle CreateEffect gave.
#include <vector>

#include "input/forcefeedbacktypes.h"

class ForceFeedbackDriver {
 public:
  // Parameter groups of SetParameters.
  enum : unsigned {
    kTypeSpecific = 1,
    kAxes = 2,
    kDirection = 4,
    kDuration = 8,
    kGain = 16,
    kSamplePeriod = 32,
    kStartDelay = 64,
    kTriggerButton = 128,
    kTriggerRepeatInterval = 256,
    kEnvelope = 512,
  };

  virtual ~ForceFeedbackDriver() = default;
  // The effects of the types in the mask (the effect's type flags: 1 constant force, 2 ramp,
  // 4 custom, 8 condition, 16 periodic); false when the device cannot be asked.
  virtual bool EnumEffects(unsigned typeMask, std::vector<ForceFeedbackEffectInfo>& effects) = 0;
  // Creates and downloads an effect; -1 on failure.
  virtual int CreateEffect(const ForceFeedbackEffectInfo& info, const ForceFeedbackDescription& description) = 0;
  virtual bool SetParameters(int effect, const ForceFeedbackDescription& description, unsigned groups) = 0;
  // Downloads an unloaded effect again.
  virtual bool Download(int effect) = 0;
  virtual bool Unload(int effect) = 0;
  virtual bool Start(int effect, uint32_t iterations, uint32_t flags) = 0;
  virtual bool Stop(int effect) = 0;
  // The effect's status bits (1: playing); false when they cannot be read.
  virtual bool GetStatus(int effect, uint32_t& status) = 0;
};
