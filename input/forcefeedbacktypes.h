#pragma once
// The plain records of a force-feedback effect: its description (the device's effect record),
// the envelope and the type-specific parameter blocks, tagged value lists, and what an
// enumeration tells of an effect the device offers.
#include <cstdint>

#include "baselib/strings/blstring.h"

struct ForceFeedbackEnvelope {
  uint32_t size = 0;
  uint32_t attackLevel = 0;
  uint32_t attackTime = 0;  // microseconds
  uint32_t fadeLevel = 0;
  uint32_t fadeTime = 0;
};

struct ForceFeedbackConstant {
  int32_t magnitude = 0;  // -10000 .. 10000
};

struct ForceFeedbackRamp {
  int32_t start = 0;
  int32_t end = 0;
};

struct ForceFeedbackCustom {
  uint32_t channels = 0;
  uint32_t samplePeriod = 0;
  uint32_t sampleCount = 0;
  int32_t* forceData = nullptr;
};

struct ForceFeedbackPeriodic {
  uint32_t magnitude = 0;
  int32_t offset = 0;
  uint32_t phase = 0;   // hundredths of degrees
  uint32_t period = 0;  // microseconds
};

struct ForceFeedbackCondition {
  int32_t offset = 0;
  int32_t positiveCoefficient = 0;
  int32_t negativeCoefficient = 0;
  uint32_t positiveSaturation = 0;
  uint32_t negativeSaturation = 0;
  int32_t deadBand = 0;
};

// Coordinate systems of the description's flags.
constexpr uint32_t kFFCartesian = 0x10;
constexpr uint32_t kFFPolar = 0x20;
constexpr uint32_t kFFSpherical = 0x40;
constexpr uint32_t kFFInfinite = 0xFFFFFFFFu;

struct ForceFeedbackDescription {
  uint32_t size = 0;
  uint32_t flags = 0;
  uint32_t duration = 0;  // microseconds
  uint32_t samplePeriod = 0;
  uint32_t gain = 0;
  uint32_t triggerButton = 0xFFFFFFFFu;
  uint32_t triggerRepeatInterval = 0;
  uint32_t axisCount = 0;
  uint32_t* axes = nullptr;
  int32_t* direction = nullptr;
  ForceFeedbackEnvelope* envelope = nullptr;
  uint32_t typeSpecificSize = 0;
  void* typeSpecific = nullptr;
  uint32_t startDelay = 0;
};

// A tagged value; a list ends with tag 0. Values are pointer-sized: some carry addresses.
struct ForceFeedbackTag {
  uint32_t tag;
  intptr_t value;
};

// Effect types as an enumeration reports them (the low byte of effectType) and its capability
// bits.
enum : uint32_t {
  FFT_CONSTANTFORCE = 0x01,
  FFT_RAMPFORCE = 0x02,
  FFT_PERIODIC = 0x03,
  FFT_CONDITION = 0x04,
  FFT_CUSTOMFORCE = 0x05,
  FFT_FFATTACK = 0x200,
  FFT_FFFADE = 0x400,
  FFT_SATURATION = 0x800,
  FFT_POSNEGCOEFFICIENTS = 0x1000,
  FFT_POSNEGSATURATION = 0x2000,
  FFT_DEADBAND = 0x4000,
};

struct ForceFeedbackEffectInfo {
  int guid = 0;             // the effect kind's identity on the device
  uint32_t effectType = 0;  // type and capability bits above
  BLString name;
};
