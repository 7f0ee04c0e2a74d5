/*
 * Binds the controls of the parameter panel to layer fields through getter and setter pairs, and
 * holds the arithmetic for typed and stepped values. Each table row also carries a rule, which
 * IsActive tests against a layer, and a flag telling whether a change re-creates the preview. For
 * a button press, Step turns the hold time into a multiplier, Stepped scales it by the row's
 * factor, and the result suits the row's setter; typed text goes through Parse instead. The
 * functions keep no state between calls, so the layer passed in decides the answer.
 */
#include "tools/particleeditorfields.h"

#include "baselib/strings/textutil.h"
#include "gfx/emitterlayerdesc.h"

namespace particlefields {

namespace {

// Expands to two initializers, the get and set columns of a row. The lambdas capture nothing,
// which is what lets them convert to the plain function pointers in the row structs.
#define KV4_PF_FLOAT(expr)                                      \
  [](const EmitterLayerDesc& d) -> float { return d.expr; },    \
      [](EmitterLayerDesc& d, float v) { d.expr = v; }
// The setter goes through int because converting an out-of-range float straight to uint8_t is
// undefined. The int then wraps modulo 256, so 258 is stored as 2 and -1 as 255. This cast is the
// place where colours wrap.
#define KV4_PF_COLOUR(expr)                                                   \
  [](const EmitterLayerDesc& d) -> float { return static_cast<float>(d.expr); }, \
      [](EmitterLayerDesc& d, float v) { d.expr = static_cast<uint8_t>(static_cast<int>(v)); }
// Reads and writes the flag as it stands; a check box that shows something other than its stored
// flag needs its own lambdas, as UseShader does.
#define KV4_PF_BOOL(expr)                                   \
  [](const EmitterLayerDesc& d) -> bool { return d.expr; }, \
      [](EmitterLayerDesc& d, bool v) { d.expr = v; }
// Carries the field's value, not the position of a radio button; ChoiceOf translates from value to
// position.
#define KV4_PF_INT(expr)                                  \
  [](const EmitterLayerDesc& d) -> int { return d.expr; }, \
      [](EmitterLayerDesc& d, int v) { d.expr = v; }

}  // namespace

// The factor is the change at a step of 1, so a single click, with step 0.2, moves a fifth of it:
// BR by 4, MP by 10, DirX by 0.01, which is the last digit its format shows. MP is the one numeric
// row that re-creates the preview. The invisdelay row has no buttons, so its plus and minus names
// are null and its factor is 0.
const Numeric kNumerics[] = {
    {"BR", "BR+", "BR-", "%.1f", 20.0f, kFloat, false, kAlways, false, KV4_PF_FLOAT(birthRate)},
    {"MP", "MP+", "MP-", "%i", 50.0f, kWhole, false, kAlways, true,
     [](const EmitterLayerDesc& d) -> float { return static_cast<float>(d.maxParticles); },
     [](EmitterLayerDesc& d, float v) { d.maxParticles = static_cast<int32_t>(v); }},
    {"RX", "RX+", "RX-", "%.1f", 1.0f, kFloat, false, kAlways, false, KV4_PF_FLOAT(radius[0])},
    {"RY", "RY+", "RY-", "%.1f", 1.0f, kFloat, false, kAlways, false, KV4_PF_FLOAT(radius[1])},
    {"RZ", "RZ+", "RZ-", "%.1f", 1.0f, kFloat, false, kAlways, false, KV4_PF_FLOAT(radius[2])},
    {"LT", "LT+", "LT-", "%.1f", 0.5f, kFloat, false, kAlways, false, KV4_PF_FLOAT(lifetime)},
    {"LV", "LV+", "LV-", "%.1f", 0.5f, kFloat, false, kAlways, false, KV4_PF_FLOAT(lifetimeVariation)},
    {"SizeStart", "SizeStart+", "SizeStart-", "%.1f", 1.0f, kFloat, false, kNoSubEffects, false,
     KV4_PF_FLOAT(startSize)},
    {"SizeStartVar", "SizeStartVar+", "SizeStartVar-", "%.1f", 1.0f, kFloat, false, kNoSubEffects, false,
     KV4_PF_FLOAT(startSizeVariation)},
    {"SizeEnd", "SizeEnd+", "SizeEnd-", "%.1f", 1.0f, kFloat, false, kNoSubEffects, false, KV4_PF_FLOAT(endSize)},
    {"SizeEndVar", "SizeEndVar+", "SizeEndVar-", "%.1f", 1.0f, kFloat, false, kNoSubEffects, false,
     KV4_PF_FLOAT(endSizeVariation)},
    {"SpeedStart", "SS+", "SS-", "%.1f", 1.0f, kFloat, true, kAlways, false, KV4_PF_FLOAT(startSpeed)},
    {"SpeedEnd", "SE+", "SE-", "%.1f", 1.0f, kFloat, true, kAlways, false, KV4_PF_FLOAT(endSpeed)},
    {"SpeedVar", "SV+", "SV-", "%.1f", 0.5f, kFloat, false, kAlways, false, KV4_PF_FLOAT(speedVariation)},
    {"DirX", "DirX+", "DirX-", "%.2f", 0.05f, kFloat, true, kAlways, false, KV4_PF_FLOAT(direction[0])},
    {"DirY", "DirY+", "DirY-", "%.2f", 0.05f, kFloat, true, kAlways, false, KV4_PF_FLOAT(direction[1])},
    {"DirZ", "DirZ+", "DirZ-", "%.2f", 0.05f, kFloat, true, kAlways, false, KV4_PF_FLOAT(direction[2])},
    {"DirVarX", "DVX+", "DVX-", "%.2f", 0.05f, kFloat, true, kAlways, false, KV4_PF_FLOAT(directionVariation[0])},
    {"DirVarY", "DVY+", "DVY-", "%.2f", 0.05f, kFloat, true, kAlways, false, KV4_PF_FLOAT(directionVariation[1])},
    {"DirVarZ", "DVZ+", "DVZ-", "%.2f", 0.05f, kFloat, true, kAlways, false, KV4_PF_FLOAT(directionVariation[2])},
    {"Delay", "DL+", "DL-", "%.2f", 0.2f, kFloat, false, kAlways, false, KV4_PF_FLOAT(startDelay)},
    {"RotSt", "RotSt+", "RotSt-", "%.2f", 0.1f, kFloat, true, kRotation, false, KV4_PF_FLOAT(rotStartSpeed)},
    {"RotStVar", "RotStVar+", "RotStVar-", "%.2f", 0.1f, kFloat, false, kRotation, false,
     KV4_PF_FLOAT(rotStartVariation)},
    {"RotEnd", "RotEnd+", "RotEnd-", "%.2f", 0.1f, kFloat, true, kRotation, false, KV4_PF_FLOAT(rotEndSpeed)},
    {"RotEndVar", "RotEndVar+", "RotEndVar-", "%.2f", 0.1f, kFloat, false, kRotation, false,
     KV4_PF_FLOAT(rotEndVariation)},
    {"rede", "rede+", "rede-", "%.2f", 0.1f, kFloat, false, kRestart, false, KV4_PF_FLOAT(restartDelay)},
    {"redev", "redev+", "redev-", "%.2f", 0.1f, kFloat, false, kRestart, false, KV4_PF_FLOAT(restartDelayVariation)},
    {"DSX", "DSX+", "DSX-", "%.1f", 1.0f, kFloat, true, kDistort, false, KV4_PF_FLOAT(distortStart[0])},
    {"DSY", "DSY+", "DSY-", "%.1f", 1.0f, kFloat, true, kDistort, false, KV4_PF_FLOAT(distortStart[1])},
    {"DSZ", "DSZ+", "DSZ-", "%.1f", 1.0f, kFloat, true, kDistort, false, KV4_PF_FLOAT(distortStart[2])},
    {"DEX", "DEX+", "DEX-", "%.1f", 1.0f, kFloat, true, kDistort, false, KV4_PF_FLOAT(distortEnd[0])},
    {"DEY", "DEY+", "DEY-", "%.1f", 1.0f, kFloat, true, kDistort, false, KV4_PF_FLOAT(distortEnd[1])},
    {"DEZ", "DEZ+", "DEZ-", "%.1f", 1.0f, kFloat, true, kDistort, false, KV4_PF_FLOAT(distortEnd[2])},
    {"GX", "GX+", "GX-", "%.2f", 1.0f, kFloat, true, kAlways, false, KV4_PF_FLOAT(gravity[0])},
    {"GY", "GY+", "GY-", "%.2f", 1.0f, kFloat, true, kAlways, false, KV4_PF_FLOAT(gravity[1])},
    {"GZ", "GZ+", "GZ-", "%.2f", 1.0f, kFloat, true, kAlways, false, KV4_PF_FLOAT(gravity[2])},
    {"CSR", "CSR+", "CSR-", "%i", 5.0f, kColour, false, kAlways, false, KV4_PF_COLOUR(startColor[0])},
    {"CSG", "CSG+", "CSG-", "%i", 5.0f, kColour, false, kAlways, false, KV4_PF_COLOUR(startColor[1])},
    {"CSB", "CSB+", "CSB-", "%i", 5.0f, kColour, false, kAlways, false, KV4_PF_COLOUR(startColor[2])},
    {"CSA", "CSA+", "CSA-", "%i", 5.0f, kColour, false, kAlways, false, KV4_PF_COLOUR(startColor[3])},
    {"CER", "CER+", "CER-", "%i", 5.0f, kColour, false, kAlways, false, KV4_PF_COLOUR(endColor[0])},
    {"CEG", "CEG+", "CEG-", "%i", 5.0f, kColour, false, kAlways, false, KV4_PF_COLOUR(endColor[1])},
    {"CEB", "CEB+", "CEB-", "%i", 5.0f, kColour, false, kAlways, false, KV4_PF_COLOUR(endColor[2])},
    {"CEA", "CEA+", "CEA-", "%i", 5.0f, kColour, false, kAlways, false, KV4_PF_COLOUR(endColor[3])},
    {"offx", "offx+", "offx-", "%.1f", 1.0f, kFloat, true, kAlways, false, KV4_PF_FLOAT(center[0])},
    {"offy", "offy+", "offy-", "%.1f", 1.0f, kFloat, true, kAlways, false, KV4_PF_FLOAT(center[1])},
    {"offz", "offz+", "offz-", "%.1f", 1.0f, kFloat, true, kAlways, false, KV4_PF_FLOAT(center[2])},
    {"invisdelay", nullptr, nullptr, "%.1f", 0.0f, kFloat, false, kComputeAlwaysOff, false, KV4_PF_FLOAT(stayAlive)},
};
// Computed here because other sources see the array only as an extern of unknown size and cannot
// apply sizeof to it. A new row is counted automatically.
const int kNumericCount = static_cast<int>(sizeof kNumerics / sizeof kNumerics[0]);
// ParticleEditor sizes its box and button arrays with kMaxNumerics, so a table that outgrows it
// has to stop the build.
static_assert(sizeof kNumerics / sizeof kNumerics[0] <= kMaxNumerics);

// A switch that turns a feature on must not depend on that feature: delayrestart uses kSingle
// rather than kRestart, because otherwise it would become inactive once cleared and could not be
// set again. UseShader reads as off while the layer emits sub-effects, yet its setter touches only
// shaderEnabled, so the stored choice shows again when sub-effects are turned off.
const Check kChecks[] = {
    {"compalways", kAlways, false, KV4_PF_BOOL(computeAlways)},
    {"fullinit", kAlways, false, KV4_PF_BOOL(fullInit)},
    {"DirWorldSpace", kAlways, false, KV4_PF_BOOL(directionWorld)},
    {"Rotate", kAlways, false, KV4_PF_BOOL(rotationEnabled)},
    {"randomStart", kRotation, false, KV4_PF_BOOL(randomStartAngle)},
    {"Distort", kNoSubEffects, false, KV4_PF_BOOL(distortEnabled)},
    {"delayrestart", kSingle, false, KV4_PF_BOOL(restartEnabled)},
    {"UseShader", kNoSubEffects, true,
     [](const EmitterLayerDesc& d) -> bool { return d.shaderEnabled && !d.subEffectEnabled; },
     [](EmitterLayerDesc& d, bool v) { d.shaderEnabled = v; }},
    {"EmitEmitter", kAlways, true, KV4_PF_BOOL(subEffectEnabled)},
    {"flipU", kNoSubEffects, true, KV4_PF_BOOL(flipU)},
    {"flipV", kNoSubEffects, true, KV4_PF_BOOL(flipV)},
    {"HazeEffect", kNoSubEffects, true, KV4_PF_BOOL(haze)},
};
const int kCheckCount = static_cast<int>(sizeof kChecks / sizeof kChecks[0]);
static_assert(sizeof kChecks / sizeof kChecks[0] <= kMaxChecks);

// Choices are listed in button order, which can differ from their values: Type has Loop (1) first
// and Single (0) second. The count after the braces is written by hand and must match the choices
// given, since unfilled slots are zeroed and have a null caption. Four choices are the most a row
// can hold.
const Radio kRadios[] = {
    {"BM", {{"Additive", 0}, {"Alphablend", 1}}, 2, 1, kNoSubEffects, true, KV4_PF_INT(blending)},
    {"Shape", {{"Sphere", 0}, {"Cube", 1}, {"Hollow Sphere", 2}}, 3, 2, kNoSubEffects, false, KV4_PF_INT(shape)},
    {"Collision", {{"None", 0}, {"Entities", 1}, {"World", 2}, {"Both", 3}}, 4, -1, kAlways, false,
     KV4_PF_INT(collision)},
    {"Type", {{"Loop", 1}, {"Single", 0}}, 2, -1, kAlways, true, KV4_PF_INT(type)},
    {"Enabled", {{"Enabled", 1}, {"Disabled", 0}}, 2, -1, kAlways, true,
     [](const EmitterLayerDesc& d) -> int { return d.enabled ? 1 : 0; },
     [](EmitterLayerDesc& d, int v) { d.enabled = v != 0; }},
    {"Alignment", {{"Camera", 0}, {"X", 1}, {"Y", 2}, {"Z", 3}}, 4, -1, kNoSubEffects, true, KV4_PF_INT(alignment)},
    {"DetailGroup", {{"normal", 1}, {"detail", 2}, {"high", 4}}, 3, -1, kAlways, true, KV4_PF_INT(detail)},
};
const int kRadioCount = static_cast<int>(sizeof kRadios / sizeof kRadios[0]);
static_assert(sizeof kRadios / sizeof kRadios[0] <= kMaxRadios);

#undef KV4_PF_FLOAT
#undef KV4_PF_COLOUR
#undef KV4_PF_BOOL
#undef KV4_PF_INT

// Judges by the layer's present values, so changing one field can switch other controls on or off.
// With type 0 and restartEnabled false, for example, kSingle holds but kRestart does not.
bool IsActive(Rule rule, const EmitterLayerDesc& d) {
  switch (rule) {
    case kAlways: return true;
    case kNoSubEffects: return !d.subEffectEnabled;
    case kRotation: return d.rotationEnabled;
    case kRestart: return d.type == 0 && d.restartEnabled;
    case kSingle: return d.type == 0;
    // Sub-effects override the feature's own switch here: distortEnabled may still be set while
    // its parameters are inactive.
    case kDistort: return d.distortEnabled && !d.subEffectEnabled;
    case kComputeAlwaysOff: return !d.computeAlways;
    case kShader: return d.shaderEnabled && !d.subEffectEnabled;
  }
  // Reached only by a value outside the listed rules; such a control counts as active.
  return true;
}

// Returns a position in choices, not a field value: for DetailGroup the value 4 gives 2.
int ChoiceOf(const Radio& radio, int value) {
  // Stopping at count matters because an unused slot has value 0; searching all four slots of
  // DetailGroup would match a value of 0 to an empty choice.
  for (int i = 0; i < radio.count; ++i)
    if (radio.choices[i].value == value) return i;
  // With no match, Shape falls back to position 2, Hollow Sphere, whereas DetailGroup gives -1 for
  // a value such as 3. Callers must check for -1 before using the result as an index.
  return radio.fallback;
}

// Applies no limits to what was typed. A colour of 300 comes back as 300 and becomes 44 only in
// the row's setter.
float Parse(const Numeric& field, const char* text) {
  if (field.kind == kFloat) return BLLeadingFloat(text);
  // Whole numbers and colours share the float signature of the setters; a float holds integers
  // exactly up to 16,777,216.
  return static_cast<float>(BLLeadingInt(text));
}

double Step(bool repeat, int heldMilliseconds) {
  // The multiplier grows linearly with the hold and has no upper bound: 0.2 at the start, 0.6
  // after 1000 ms, 1 after 2000 ms. The hold time is ignored unless this is a repeat.
  return repeat ? 0.2 + 0.0004 * static_cast<double>(heldMilliseconds) : 0.2;
}

// Computes the new value without storing it. A colour can leave 0..255 here, as 253 plus 5 gives
// 258, and wraps when the row's setter stores it.
float Stepped(const Numeric& field, float current, bool plus, double step) {
  double amount = static_cast<double>(field.factor) * step;
  // Drops the fraction so that integer fields move by whole amounts: a colour held for 300 ms has
  // 5 * 0.32 = 1.6 and moves by 1. An integer row needs a factor of at least 5, since 4 * 0.2 =
  // 0.8 would become 0 and a click would do nothing.
  if (field.kind != kFloat) amount = static_cast<double>(static_cast<long long>(amount));
  float value = static_cast<float>(plus ? current + amount : current - amount);
  // Stepping MP down from 5 by 10 gives -5, which becomes 1. The limit covers only the minus
  // direction and only kWhole; colours are left to wrap and float fields may go negative here.
  if (field.kind == kWhole && !plus && value < 1.0f) value = 1.0f;
  return value;
}

}  // namespace particlefields
