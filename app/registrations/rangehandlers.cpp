/*
 * Checks the proposed text of a setting against fixed limits. Most handlers hand their bounds,
 * output and message to CheckInt or CheckDouble; r_tex_bits, r_df_type and r_geomem_loc test the
 * value themselves. A false result refuses the value and comes after the message has been printed.
 * Nothing is stored here and the variable itself is not read, so the answer depends only on the
 * phase and the text.
 */
#include "app/registrations/rangehandlers.h"

#include <climits>
#include <cmath>

#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"

namespace range {

namespace {

// Where a refusal is printed.
enum Output { kConsole, kConsoleAndLog };

// The finished message goes in as the argument of %s, so a percent sign in it is not read as a
// format a second time.
void Refuse(Output output, const char* text) {
  if (output == kConsole)
    ConPrintf("%s", text);
  else
    LogPrintf("%s", text);
}

// The check phase of an int range lo..hi; the refusal is formatted with lo and hi.
bool CheckInt(int phase, const BLString& text, int lo, int hi, Output output, const char* format) {
  if (phase == ConfigVar::kAfter) return true;
  // A text without a leading number reads as 0: it passes where lo is 0 and is refused where lo is
  // 1. For r_obj_detail the text "5" gives 5, above hi = 4, so the message ends in "0 to 4" and
  // the result is false.
  const int value = BLLeadingInt(text.c_str());
  if (value >= lo && value <= hi) return true;
  // Both bounds are passed every time. A format without %i, such as the one of r_fov, leaves them
  // unused, which printf formatting allows; a format may hold at most two %i, lo first.
  Refuse(output, BLString::Printf(format, lo, hi).c_str());
  return false;
}

// The check phase of a float range lo..hi; a text that is no number reads as 0.
bool CheckDouble(int phase, const BLString& text, double lo, double hi, Output output, const char* message) {
  if (phase == ConfigVar::kAfter) return true;
  const double value = BLLeadingDouble(text.c_str());
  // Written as a test for acceptance, so a NaN, which fails both comparisons, is refused.
  if (value >= lo && value <= hi) return true;
  // The message is printed as it stands. Unlike in CheckInt the bounds are written into the text,
  // so a change of lo or hi needs the text changed with it.
  Refuse(output, message);
  return false;
}

}  // namespace

bool r_fov(ConfigVar&, int phase, const BLString& text) {
  // INT_MAX leaves the upper side open, so only 0 and negative values are refused.
  return CheckInt(phase, text, 1, INT_MAX, kConsoleAndLog, "?r_fov: allowed values are > 0");
}

bool r_tex_bits(ConfigVar&, int phase, const BLString& text) {
  if (phase == ConfigVar::kAfter) return true;
  const int value = BLLeadingInt(text.c_str());
  // A set and not a range: 24 lies between 16 and 32 but is refused.
  if (value == 0 || value == 16 || value == 32) return true;
  Refuse(kConsole, "?r_tex_bits: allowed values are 16, 32 or 0 = desktop colordepth\n");
  return false;
}

bool r_tex_detail(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 2, kConsole, "?r_texdetail: allowed values are in range %i to %i\n");
}

bool r_tex_mipbias(ConfigVar&, int phase, const BLString& text) {
  return CheckDouble(phase, text, -8.0, 8.0, kConsoleAndLog,
                     "?r_tex_mipbias: allowed values are in range -8.0 to 8.0");
}

bool r_tex_anisotropic(ConfigVar&, int phase, const BLString& text) {
  // The range starts at 1.0, the value for disabled, so 0 is refused, and with it a text that is
  // no number.
  return CheckDouble(phase, text, 1.0, 256.0, kConsoleAndLog,
                     "?r_tex_anisotropic: allowed values are in range 1.0f = disabled to 256.0f");
}

bool r_obj_detail(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 4, kConsoleAndLog, "?r_objdetail: allowed values are in range %i to %i");
}

bool r_modellight_detail(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 4, kConsole, "?r_modellight_detail: allowed values are in range %i to %i\n");
}

bool r_cs_lightingdetail(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 2, kConsoleAndLog, "?r_cs_lightingdetail: allowed values are in range %i to %i");
}

bool r_cs_detail(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 4, kConsoleAndLog, "?r_cs_detail: allowed values are in range %i to %i");
}

bool r_cs_collisionaccuracy(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 2, kConsoleAndLog,
                  "?r_cs_collisionaccuracy: allowed values are in range %i to %i");
}

bool r_hf_detail(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 4, kConsoleAndLog, "?r_hf_detail: allowed values are in range %i to %i");
}

bool r_hf_collisionaccuracy(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 4, kConsoleAndLog,
                  "?r_hf_collisionaccuracy: allowed values are in range %i to %i");
}

bool r_light_specdetail(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 2, kConsoleAndLog, "?r_light_specdetail: allowed values are in range %i to %i");
}

bool r_df_type(ConfigVar&, int phase, const BLString& text) {
  if (phase == ConfigVar::kAfter) return true;
  const int value = BLLeadingInt(text.c_str());
  // A refusal prints one console line for each fog type, which the single message of CheckInt
  // cannot do.
  if (value >= 0 && value <= 3) return true;
  ConPrintf("?r_df_type: allowed values are in range 0 to 3");
  ConPrintf("?\t\t\t 0 = no depth fog");
  ConPrintf("?\t\t\t 1 = linear depth fog");
  ConPrintf("?\t\t\t 2 = exponential depth fog");
  ConPrintf("?\t\t\t 3 = exponential^2 depth fog");
  return false;
}

bool r_df_start(ConfigVar&, int phase, const BLString& text) {
  // Checked on its own, without regard to the current r_df_end.
  return CheckInt(phase, text, 0, INT_MAX, kConsoleAndLog, "?r_df_start: allowed values are in range 0 to ...");
}

bool r_df_end(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, INT_MAX, kConsoleAndLog, "?r_df_end: allowed values are in range 0 to ...");
}

bool r_df_exp(ConfigVar&, int phase, const BLString& text) {
  // HUGE_VAL does for a double what INT_MAX does for an int: no number of 0 or more is too large.
  return CheckDouble(phase, text, 0.0, HUGE_VAL, kConsoleAndLog, "?r_df_exp: allowed values are in range 0 to ...");
}

bool r_df_red(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 255, kConsoleAndLog, "?r_df_red: allowed values are in range %i to %i");
}

bool r_df_green(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 255, kConsoleAndLog, "?r_df_green: allowed values are in range %i to %i");
}

bool r_df_blue(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 0, 255, kConsoleAndLog, "?r_df_blue: allowed values are in range %i to %i");
}

bool r_geomem_loc(ConfigVar&, int phase, const BLString& text) {
  if (phase == ConfigVar::kAfter) return true;
  const int value = BLLeadingInt(text.c_str());
  // The accepted values are the ones that rendersettings::GeometryMemoryKind maps one by one to
  // its three results.
  if (value >= 0 && value <= 2) return true;
  ConPrintf("?r_geomem_loc: allowed values are in range 0 to 2");
  ConPrintf("?\t\t\t 0 = system memory");
  ConPrintf("?\t\t\t 1 = AGP memory");
  ConPrintf("?\t\t\t 2 = video memory");
  return false;
}

bool r_geomem_size(ConfigVar&, int phase, const BLString& text) {
  // Counted in units of 1048576 bytes: the handler in rendersettings multiplies by that, and the
  // upper bound gives 64 * 1048576 = 67108864, which fits an int.
  return CheckInt(phase, text, 1, 64, kConsole, "?r_geomem_size: allowed values are in range %i to %i");
}

bool s_mousespeed(ConfigVar&, int phase, const BLString& text) {
  return CheckInt(phase, text, 1, 100, kConsole, "?s_mousespeed: valid range %i..%i\n");
}

}  // namespace range
