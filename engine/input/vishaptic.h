#pragma once
// Force feedback of the game controllers: effects made from plain records, run, stopped and
// queried on the controller's haptic device. Every call answers failure for a device without
// one.

enum VisHapticEffectType_e {
  VIS_HAPTIC_CONSTANT = 1,
  VIS_HAPTIC_RAMP = 2,
  VIS_HAPTIC_PERIODIC = 3,
  VIS_HAPTIC_CONDITION = 4,
  VIS_HAPTIC_CUSTOM = 5,
};

struct VisHapticEffect_t {
  int type = VIS_HAPTIC_CONSTANT;
  bool cartesian = false;  // direction as x, y, z; otherwise direction[0] is hundredths of degrees
  int direction[3] = {0, 0, 0};
  unsigned length = 0;                                   // milliseconds; 0xFFFFFFFF: infinite
  unsigned delay = 0;                                    // milliseconds
  int button = -1;                                       // trigger button, -1 none
  unsigned interval = 0;                                 // trigger repeat interval, milliseconds
  int level = 0;                                         // constant force, -32767 .. 32767
  int start = 0, end = 0;                                // ramp
  int magnitude = 0, offset = 0, phase = 0;              // periodic; phase in hundredths of degrees
  unsigned period = 0;                                   // periodic, milliseconds
  int positiveCoefficient = 0, negativeCoefficient = 0;  // condition
  int positiveSaturation = 0, negativeSaturation = 0, deadband = 0, center = 0;
  int channels = 1;  // custom
  unsigned samplePeriod = 0;
  int sampleCount = 0;
  const unsigned short* samples = nullptr;
  unsigned attackLength = 0, attackLevel = 0, fadeLength = 0, fadeLevel = 0;
};

class VisHaptic_cl {
 public:
  // Whether the device's haptic can play effects of the type.
  static bool Supports(int device, int type);
  // The new effect's id, or -1.
  static int NewEffect(int device, const VisHapticEffect_t& effect);
  static bool UpdateEffect(int device, int effect, const VisHapticEffect_t& parameters);
  static bool RunEffect(int device, int effect, unsigned iterations);
  static bool StopEffect(int device, int effect);
  // 1 playing, 0 not playing, -1 when it cannot be told.
  static int GetEffectStatus(int device, int effect);
  static void DestroyEffect(int device, int effect);
  // Turns the device's self-centring spring off; true also when it has none to turn off.
  static bool DisableAutocenter(int device);
  // Closes every haptic device that was opened.
  static void CloseAll();
};
