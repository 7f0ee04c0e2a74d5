/*
 * Plays force feedback through SDL's haptic devices. Each call looks up the device's haptic by
 * number, opening it from the controller's joystick on first use and keeping it in a shared map
 * until CloseAll. Effect records are translated into SDL's union with their numbers limited to its
 * narrower fields. The joystick comes from the input code, so a controller has to be opened there
 * first.
 */
#include "engine/input/vishaptic.h"

#include <SDL2/SDL.h>

#include <map>

#include "engine/internal/visinputcontrollers.h"

namespace {

// Keyed by device number, the same number that VisInputGetJoystick takes.
std::map<int, SDL_Haptic*>& Opened() {
  static std::map<int, SDL_Haptic*> opened;
  return opened;
}

// Finds or opens the haptic. A failure is not remembered, so the next call tries again; null
// covers an unknown device, one without joystick and one that cannot vibrate.
SDL_Haptic* HapticOf(int device) {
  auto it = Opened().find(device);
  if (it != Opened().end()) return it->second;
  SDL_Joystick* joystick = VisInputGetJoystick(device);
  if (joystick == nullptr || SDL_WasInit(SDL_INIT_HAPTIC) == 0 || SDL_JoystickIsHaptic(joystick) != SDL_TRUE)
    return nullptr;
  SDL_Haptic* haptic = SDL_HapticOpenFromJoystick(joystick);
  if (haptic != nullptr) Opened()[device] = haptic;
  return haptic;
}

// Limits to a symmetric range: -40000 gives -32767, never -32768.
Sint16 Clamp16(int value) { return static_cast<Sint16>(value < -32767 ? -32767 : value > 32767 ? 32767 : value); }
// Values too large stay at the maximum instead of wrapping: 70000 gives 65535, where a plain cast
// would give 4464.
Uint16 ClampU16(unsigned value) { return static_cast<Uint16>(value > 65535 ? 65535 : value); }
Uint32 Length(unsigned ms) { return ms == 0xFFFFFFFFu ? SDL_HAPTIC_INFINITY : ms; }

// For a polar direction SDL reads only the first element; copying all three serves both forms.
SDL_HapticDirection Direction(const VisHapticEffect_t& e) {
  SDL_HapticDirection d{};
  d.type = e.cartesian ? SDL_HAPTIC_CARTESIAN : SDL_HAPTIC_POLAR;
  for (int i = 0; i < 3; ++i) d.dir[i] = e.direction[i];
  return d;
}

// The SDL feature bit of a type, which is also SDL's effect type. Periodic effects are sine waves
// and conditions are springs; 0 marks an unknown type.
unsigned TypeBit(int type) {
  switch (type) {
    case VIS_HAPTIC_CONSTANT: return SDL_HAPTIC_CONSTANT;
    case VIS_HAPTIC_RAMP: return SDL_HAPTIC_RAMP;
    case VIS_HAPTIC_PERIODIC: return SDL_HAPTIC_SINE;
    case VIS_HAPTIC_CONDITION: return SDL_HAPTIC_SPRING;
    case VIS_HAPTIC_CUSTOM: return SDL_HAPTIC_CUSTOM;
    default: return 0;
  }
}

// Fills the union member that belongs to the type. Starting from zero matters, as fields without a
// counterpart in the record stay 0.
SDL_HapticEffect ToSDL(const VisHapticEffect_t& e) {
  SDL_HapticEffect out{};
  switch (e.type) {
    case VIS_HAPTIC_CONSTANT:
      out.type = SDL_HAPTIC_CONSTANT;
      out.constant.direction = Direction(e);
      out.constant.length = Length(e.length);
      out.constant.delay = ClampU16(e.delay);
      // SDL takes 0 for no trigger button, so numbers move up by one: -1 gives 0, button 0 gives
      // 1.
      out.constant.button = ClampU16(e.button < 0 ? 0 : static_cast<unsigned>(e.button) + 1);
      out.constant.interval = ClampU16(e.interval);
      out.constant.level = Clamp16(e.level);
      out.constant.attack_length = ClampU16(e.attackLength);
      out.constant.attack_level = ClampU16(e.attackLevel);
      out.constant.fade_length = ClampU16(e.fadeLength);
      out.constant.fade_level = ClampU16(e.fadeLevel);
      break;
    case VIS_HAPTIC_RAMP:
      out.type = SDL_HAPTIC_RAMP;
      out.ramp.direction = Direction(e);
      out.ramp.length = Length(e.length);
      out.ramp.delay = ClampU16(e.delay);
      out.ramp.start = Clamp16(e.start);
      out.ramp.end = Clamp16(e.end);
      out.ramp.attack_length = ClampU16(e.attackLength);
      out.ramp.attack_level = ClampU16(e.attackLevel);
      out.ramp.fade_length = ClampU16(e.fadeLength);
      out.ramp.fade_level = ClampU16(e.fadeLevel);
      break;
    case VIS_HAPTIC_PERIODIC:
      out.type = SDL_HAPTIC_SINE;
      out.periodic.direction = Direction(e);
      out.periodic.length = Length(e.length);
      out.periodic.delay = ClampU16(e.delay);
      out.periodic.period = ClampU16(e.period);
      out.periodic.magnitude = Clamp16(e.magnitude);
      out.periodic.offset = Clamp16(e.offset);
      // Negative values are raised to 0 before the cast to unsigned, which would otherwise make
      // them huge and clamp them to 65535.
      out.periodic.phase = ClampU16(static_cast<unsigned>(e.phase < 0 ? 0 : e.phase));
      out.periodic.attack_length = ClampU16(e.attackLength);
      out.periodic.attack_level = ClampU16(e.attackLevel);
      out.periodic.fade_length = ClampU16(e.fadeLength);
      out.periodic.fade_level = ClampU16(e.fadeLevel);
      break;
    case VIS_HAPTIC_CONDITION:
      out.type = SDL_HAPTIC_SPRING;
      out.condition.direction = Direction(e);
      out.condition.length = Length(e.length);
      out.condition.delay = ClampU16(e.delay);
      // SDL keeps condition values per axis; the record has one set, which is repeated for all
      // three. Positive goes to SDL's right side and negative to its left.
      for (int i = 0; i < 3; ++i) {
        out.condition.right_sat[i] =
            ClampU16(static_cast<unsigned>(e.positiveSaturation < 0 ? 0 : e.positiveSaturation));
        out.condition.left_sat[i] =
            ClampU16(static_cast<unsigned>(e.negativeSaturation < 0 ? 0 : e.negativeSaturation));
        out.condition.right_coeff[i] = Clamp16(e.positiveCoefficient);
        out.condition.left_coeff[i] = Clamp16(e.negativeCoefficient);
        out.condition.deadband[i] = ClampU16(static_cast<unsigned>(e.deadband < 0 ? 0 : e.deadband));
        out.condition.center[i] = Clamp16(e.center);
      }
      break;
    case VIS_HAPTIC_CUSTOM:
      out.type = SDL_HAPTIC_CUSTOM;
      out.custom.direction = Direction(e);
      out.custom.length = Length(e.length);
      out.custom.delay = ClampU16(e.delay);
      // The field is 8 bits wide, so the count is held within 1 to 255; 256 would otherwise wrap
      // to 0.
      out.custom.channels = static_cast<Uint8>(e.channels < 1 ? 1 : e.channels > 255 ? 255 : e.channels);
      out.custom.period = ClampU16(e.samplePeriod);
      out.custom.samples = ClampU16(static_cast<unsigned>(e.sampleCount < 0 ? 0 : e.sampleCount));
      // Only the pointer is passed on, so the samples must stay alive while SDL uses the effect.
      // SDL's field is not const, hence the cast.
      out.custom.data = const_cast<Uint16*>(e.samples);
      out.custom.attack_length = ClampU16(e.attackLength);
      out.custom.attack_level = ClampU16(e.attackLevel);
      out.custom.fade_length = ClampU16(e.fadeLength);
      out.custom.fade_level = ClampU16(e.fadeLevel);
      break;
    default: break;
  }
  return out;
}

}  // namespace

bool VisHaptic_cl::Supports(int device, int type) {
  SDL_Haptic* haptic = HapticOf(device);
  const unsigned bit = TypeBit(type);
  // The bit test needs a known type as well: a zero bit can never match.
  return haptic != nullptr && bit != 0 && (SDL_HapticQuery(haptic) & bit) != 0;
}

// The unknown type is refused here, before ToSDL would produce an empty effect.
int VisHaptic_cl::NewEffect(int device, const VisHapticEffect_t& effect) {
  SDL_Haptic* haptic = HapticOf(device);
  if (haptic == nullptr || TypeBit(effect.type) == 0) return -1;
  SDL_HapticEffect e = ToSDL(effect);
  return SDL_HapticNewEffect(haptic, &e);
}

// SDL does not change the type of an existing effect, so the parameters must have the type it was
// created with.
bool VisHaptic_cl::UpdateEffect(int device, int effect, const VisHapticEffect_t& parameters) {
  SDL_Haptic* haptic = HapticOf(device);
  if (haptic == nullptr) return false;
  SDL_HapticEffect e = ToSDL(parameters);
  return SDL_HapticUpdateEffect(haptic, effect, &e) == 0;
}

bool VisHaptic_cl::RunEffect(int device, int effect, unsigned iterations) {
  SDL_Haptic* haptic = HapticOf(device);
  return haptic != nullptr &&
         SDL_HapticRunEffect(haptic, effect, iterations == 0xFFFFFFFFu ? SDL_HAPTIC_INFINITY : iterations) == 0;
}

bool VisHaptic_cl::StopEffect(int device, int effect) {
  SDL_Haptic* haptic = HapticOf(device);
  return haptic != nullptr && SDL_HapticStopEffect(haptic, effect) == 0;
}

// Asks only a device that reports the status feature; an SDL error also becomes -1.
int VisHaptic_cl::GetEffectStatus(int device, int effect) {
  SDL_Haptic* haptic = HapticOf(device);
  if (haptic == nullptr || (SDL_HapticQuery(haptic) & SDL_HAPTIC_STATUS) == 0) return -1;
  const int status = SDL_HapticGetEffectStatus(haptic, effect);
  return status < 0 ? -1 : status;
}

void VisHaptic_cl::DestroyEffect(int device, int effect) {
  if (SDL_Haptic* haptic = HapticOf(device)) SDL_HapticDestroyEffect(haptic, effect);
}

bool VisHaptic_cl::DisableAutocenter(int device) {
  SDL_Haptic* haptic = HapticOf(device);
  if (haptic == nullptr) return false;
  if ((SDL_HapticQuery(haptic) & SDL_HAPTIC_AUTOCENTER) == 0) return true;
  return SDL_HapticSetAutocenter(haptic, 0) == 0;
}

// Must run before the joysticks are closed, because the haptics were opened from them. Clearing
// the map keeps a later device with the same number from getting a closed handle.
void VisHaptic_cl::CloseAll() {
  for (auto& entry : Opened()) SDL_HapticClose(entry.second);
  Opened().clear();
}
