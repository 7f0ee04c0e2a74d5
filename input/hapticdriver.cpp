/*
 * Turns force-feedback descriptions into the engine's haptic effects and runs them on one engine
 * device. ToHaptic does the conversion, and CreateEffect and SetParameters pass through it. Each
 * created effect sits in mEffects under a handle of the driver's own, together with its last
 * converted parameters and the engine's effect id. Unloading drops only the engine's effect, so
 * Download can build it again from the stored parameters under the same handle. Start, Stop and
 * GetStatus work only while the effect is loaded.
 */
#include "input/hapticdriver.h"

#include "input/forcefeedbackeffect.h"

namespace {

// Ties together three numberings of one effect type, which differ: a periodic effect is flag 16 in
// a type mask but 3 in the low byte of effectType.
struct Kind {
  uint32_t flag;  // the effect's type flag
  int haptic;     // the engine's type
  uint32_t effectType;
  const char* name;
};

// EnumEffects reports in this order, so constant force comes first when the mask and the device
// allow it. The capability bits tell the caller which blocks a type takes: the spring has no
// attack or fade.
constexpr Kind kKinds[] = {
    {ForceFeedbackEffect::kTypeConstant, VIS_HAPTIC_CONSTANT, FFT_CONSTANTFORCE | FFT_FFATTACK | FFT_FFFADE,
     "Constant Force"},
    {ForceFeedbackEffect::kTypeRamp, VIS_HAPTIC_RAMP, FFT_RAMPFORCE | FFT_FFATTACK | FFT_FFFADE, "Ramp Force"},
    {ForceFeedbackEffect::kTypePeriodic, VIS_HAPTIC_PERIODIC, FFT_PERIODIC | FFT_FFATTACK | FFT_FFFADE, "Sine"},
    {ForceFeedbackEffect::kTypeCondition, VIS_HAPTIC_CONDITION,
     FFT_CONDITION | FFT_SATURATION | FFT_POSNEGCOEFFICIENTS | FFT_POSNEGSATURATION | FFT_DEADBAND, "Spring"},
    {ForceFeedbackEffect::kTypeCustom, VIS_HAPTIC_CUSTOM, FFT_CUSTOMFORCE | FFT_FFATTACK | FFT_FFFADE, "Custom Force"},
};

// -10000 .. 10000 as -32767 .. 32767.
int Level(int32_t value) { return static_cast<int>(static_cast<int64_t>(value) * 32767 / 10000); }
// 0 .. 10000 as 0 .. 32767, rounded down: 5000 gives 16383. The product is taken in 64 bits so
// that it cannot overflow before the division.
unsigned ULevel(uint32_t value) { return static_cast<unsigned>(static_cast<uint64_t>(value) * 32767 / 10000); }
// The infinite mark must pass through undivided, or it would become a finite 4294967 ms. Other
// times round down: 1500000 gives 1500, and anything below 1000 gives 0.
unsigned Milliseconds(uint32_t microseconds) { return microseconds == kFFInfinite ? 0xFFFFFFFFu : microseconds / 1000; }

// Compares only the low byte, so capability bits don't matter: 0x601 and 0x01 both find constant
// force. 0 means an unknown type.
int KindOfType(uint32_t effectType) {
  for (const Kind& kind : kKinds)
    if ((kind.effectType & 0xFF) == (effectType & 0xFF)) return kind.haptic;
  return 0;
}

}  // namespace

HapticDriver::HapticDriver(int engineDevice) : mDevice(engineDevice) {}

// Effects already unloaded hold -1 and have nothing left in the engine to destroy.
HapticDriver::~HapticDriver() {
  for (auto& entry : mEffects)
    if (entry.second.engineEffect >= 0) VisHaptic_cl::DestroyEffect(mDevice, entry.second.engineEffect);
}

// The mask holds the kType flags of ForceFeedbackEffect, not FFT values: mask 1 asks for constant
// force alone. Types the device lacks are left out, so the result can be true with an empty list.
bool HapticDriver::EnumEffects(unsigned typeMask, std::vector<ForceFeedbackEffectInfo>& effects) {
  effects.clear();
  for (const Kind& kind : kKinds) {
    if ((typeMask & kind.flag) == 0 || !VisHaptic_cl::Supports(mDevice, kind.haptic)) continue;
    ForceFeedbackEffectInfo info;
    info.guid = kind.haptic;
    info.effectType = kind.effectType;
    info.name = kind.name;
    effects.push_back(info);
  }
  return true;
}

// Fields the description does not supply stay as the record's construction leaves them. The gain
// and the axes list are not read.
VisHapticEffect_t HapticDriver::ToHaptic(int kind, const ForceFeedbackDescription& d) {
  VisHapticEffect_t e;
  e.type = kind;
  e.cartesian = (d.flags & kFFCartesian) != 0;
  // At most three directions are copied, however many axes the description names.
  const uint32_t axes = d.axisCount < 3 ? d.axisCount : 3;
  if (d.direction != nullptr)
    for (uint32_t i = 0; i < axes; ++i) e.direction[i] = d.direction[i];
  e.length = Milliseconds(d.duration);
  e.delay = d.startDelay / 1000;
  // The description's mark for "no trigger button" becomes -1.
  e.button = d.triggerButton == 0xFFFFFFFFu ? -1 : static_cast<int>(d.triggerButton);
  e.interval = Milliseconds(d.triggerRepeatInterval);
  if (d.envelope != nullptr) {
    e.attackLevel = ULevel(d.envelope->attackLevel);
    e.attackLength = d.envelope->attackTime / 1000;
    e.fadeLevel = ULevel(d.envelope->fadeLevel);
    e.fadeLength = d.envelope->fadeTime / 1000;
  }
  // Without a type block the common part (direction, times, trigger, envelope) is still returned.
  if (d.typeSpecific == nullptr) return e;
  switch (kind) {
    case VIS_HAPTIC_CONSTANT:
      // The block is untyped, so its size is checked before the cast; one that is too small is
      // skipped and the level keeps its initial value. The other kinds do the same.
      if (d.typeSpecificSize >= sizeof(ForceFeedbackConstant))
        e.level = Level(static_cast<const ForceFeedbackConstant*>(d.typeSpecific)->magnitude);
      break;
    case VIS_HAPTIC_RAMP:
      if (d.typeSpecificSize >= sizeof(ForceFeedbackRamp)) {
        const auto* ramp = static_cast<const ForceFeedbackRamp*>(d.typeSpecific);
        e.start = Level(ramp->start);
        e.end = Level(ramp->end);
      }
      break;
    case VIS_HAPTIC_PERIODIC:
      if (d.typeSpecificSize >= sizeof(ForceFeedbackPeriodic)) {
        const auto* p = static_cast<const ForceFeedbackPeriodic*>(d.typeSpecific);
        e.magnitude = static_cast<int>(ULevel(p->magnitude));
        e.offset = Level(p->offset);
        // The phase keeps its hundredths of degrees: 9000 stays 9000.
        e.phase = static_cast<int>(p->phase);
        e.period = p->period / 1000;
      }
      break;
    case VIS_HAPTIC_CONDITION:
      if (d.typeSpecificSize >= sizeof(ForceFeedbackCondition)) {
        const auto* c = static_cast<const ForceFeedbackCondition*>(d.typeSpecific);
        e.center = Level(c->offset);
        e.positiveCoefficient = Level(c->positiveCoefficient);
        e.negativeCoefficient = Level(c->negativeCoefficient);
        // Saturations and the dead band use a range twice as wide: 10000 becomes 32767, then
        // 65534.
        e.positiveSaturation = static_cast<int>(ULevel(c->positiveSaturation) * 2);
        e.negativeSaturation = static_cast<int>(ULevel(c->negativeSaturation) * 2);
        e.deadband = Level(c->deadBand) * 2;
      }
      break;
    case VIS_HAPTIC_CUSTOM:
      if (d.typeSpecificSize >= sizeof(ForceFeedbackCustom)) {
        const auto* c = static_cast<const ForceFeedbackCustom*>(d.typeSpecific);
        e.channels = static_cast<int>(c->channels);
        e.samplePeriod = c->samplePeriod / 1000;
        e.sampleCount = 0;  // the device's samples are unsigned 16-bit: custom data is not passed on
      }
      break;
    default: break;
  }
  return e;
}

// The new effect is loaded in the engine at once. An unknown type or a refusal by the engine gives
// -1 and stores nothing.
int HapticDriver::CreateEffect(const ForceFeedbackEffectInfo& info, const ForceFeedbackDescription& description) {
  Effect effect;
  effect.kind = KindOfType(info.effectType);
  if (effect.kind == 0) return -1;
  effect.parameters = ToHaptic(effect.kind, description);
  effect.engineEffect = VisHaptic_cl::NewEffect(mDevice, effect.parameters);
  if (effect.engineEffect < 0) return -1;
  // Handles count up from 0 and are not reused; a failed creation uses none up.
  const int handle = mNext++;
  mEffects[handle] = effect;
  return handle;
}

// Converts the whole description each time and ignores the groups argument. For an unloaded effect
// the new parameters are only stored, which counts as success, and the next Download uses them.
bool HapticDriver::SetParameters(int effect, const ForceFeedbackDescription& description, unsigned) {
  auto it = mEffects.find(effect);
  if (it == mEffects.end()) return false;
  it->second.parameters = ToHaptic(it->second.kind, description);
  return it->second.engineEffect < 0 ||
         VisHaptic_cl::UpdateEffect(mDevice, it->second.engineEffect, it->second.parameters);
}

// Does nothing for an effect that is still loaded, as it is right after CreateEffect. If the
// engine refuses, the id stays negative and the effect counts as unloaded.
bool HapticDriver::Download(int effect) {
  auto it = mEffects.find(effect);
  if (it == mEffects.end()) return false;
  if (it->second.engineEffect >= 0) return true;
  it->second.engineEffect = VisHaptic_cl::NewEffect(mDevice, it->second.parameters);
  return it->second.engineEffect >= 0;
}

// The entry keeps its handle and parameters for a later Download. A second Unload in a row answers
// false.
bool HapticDriver::Unload(int effect) {
  auto it = mEffects.find(effect);
  if (it == mEffects.end() || it->second.engineEffect < 0) return false;
  VisHaptic_cl::DestroyEffect(mDevice, it->second.engineEffect);
  it->second.engineEffect = -1;
  return true;
}

bool HapticDriver::Start(int effect, uint32_t iterations, uint32_t) {
  auto it = mEffects.find(effect);
  return it != mEffects.end() && it->second.engineEffect >= 0 &&
         VisHaptic_cl::RunEffect(mDevice, it->second.engineEffect, iterations);
}

bool HapticDriver::Stop(int effect) {
  auto it = mEffects.find(effect);
  return it != mEffects.end() && it->second.engineEffect >= 0 &&
         VisHaptic_cl::StopEffect(mDevice, it->second.engineEffect);
}

// A negative answer from the engine means failure; status is written only on success.
bool HapticDriver::GetStatus(int effect, uint32_t& status) {
  auto it = mEffects.find(effect);
  if (it == mEffects.end() || it->second.engineEffect < 0) return false;
  const int playing = VisHaptic_cl::GetEffectStatus(mDevice, it->second.engineEffect);
  if (playing < 0) return false;
  status = static_cast<uint32_t>(playing);
  return true;
}
