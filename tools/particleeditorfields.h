#pragma once
// The particle editor's parameter panel as tables: each numeric edit box with its step buttons,
// format, step factor, when it is active and whether a change re-creates the preview; the check
// boxes, the radio groups with their choices, and the two text lines. Shared by the editor's
// two sources.
#include <cstdint>

struct EmitterLayerDesc;

namespace particlefields {

// Room for the tables.
constexpr int kMaxNumerics = 64;
constexpr int kMaxChecks = 16;
constexpr int kMaxRadios = 8;

// When a control is active.
enum Rule {
  kAlways,
  kNoSubEffects,      // the layer does not emit sub-effects
  kRotation,          // rotation on
  kRestart,           // emission type Single and restart on
  kSingle,            // emission type Single
  kDistort,           // distort on and no sub-effects
  kComputeAlwaysOff,  // compute always off
  kShader,            // shader on and no sub-effects
};
bool IsActive(Rule rule, const EmitterLayerDesc& layer);

enum Kind { kFloat, kWhole, kColour };

struct Numeric {
  const char* box;
  const char* plus;   // null: no buttons
  const char* minus;
  const char* format;
  float factor;
  Kind kind;
  bool freeInput;
  Rule rule;
  bool rebuild;
  float (*get)(const EmitterLayerDesc&);
  void (*set)(EmitterLayerDesc&, float);
};
extern const Numeric kNumerics[];
extern const int kNumericCount;

struct Check {
  const char* box;
  Rule rule;
  bool rebuild;
  bool (*get)(const EmitterLayerDesc&);
  void (*set)(EmitterLayerDesc&, bool);
};
extern const Check kChecks[];
extern const int kCheckCount;

struct Choice {
  const char* caption;
  int value;
};
struct Radio {
  const char* group;
  Choice choices[4];
  int count;
  int fallback;  // the choice shown for a value that matches none; -1 leaves the group alone
  Rule rule;
  bool rebuild;
  int (*get)(const EmitterLayerDesc&);
  void (*set)(EmitterLayerDesc&, int);
};
extern const Radio kRadios[];
extern const int kRadioCount;
// The choice shown for a value; -1 for none.
int ChoiceOf(const Radio& radio, int value);

// The number a numeric box's text means (integers for whole numbers and colours).
float Parse(const Numeric& field, const char* text);
// The step of a click (0.2) or of an auto-repeat held for the milliseconds (in double, so that
// two seconds give a step of exactly 1).
double Step(bool repeat, int heldMilliseconds);
// The field plus or minus the step (integer steps for whole numbers and colours; "MP-" never
// below 1; colours wrap within 0..255).
float Stepped(const Numeric& field, float current, bool plus, double step);

}  // namespace particlefields
