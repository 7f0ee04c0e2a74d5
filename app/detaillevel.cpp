/*
 * Picks a detail level from 0 to 2 and writes it into console variables together with the render
 * switches that belong to it. DetailLevelForCpu gives the first value, the two correcting
 * functions keep or lower it, and ApplyDetailLevel puts the result in force. ApplySafeSettings
 * sets its own fixed values instead, and ApplyShadowFeature adjusts the shadow switches
 * afterwards.
 */
#include "app/detaillevel.h"

#include <cctype>
#include <cstring>
#include <string>

#include "app/gfxfeatureflags.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/renderregistrations.h"

namespace {

constexpr const char* kLowExclusion = "z3_noshadow;z3_lowdetail;z3_middetail;";

// Case-sensitive, unlike HasAnyLower; a null text contains nothing.
bool Has(const char* text, const char* tag) { return text != nullptr && std::strstr(text, tag) != nullptr; }

// Contained in the lower-cased text.
bool HasAnyLower(const char* text, const char* const* tags) {
  if (text == nullptr) return false;
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Only the text is lowered, so the tags must be written in lower case, and the list must end
  // with null.
  for (; *tags != nullptr; ++tags)
    if (lower.find(*tags) != std::string::npos) return true;
  return false;
}

constexpr const char* kSoftwareRenderers[] = {"llvmpipe", "softpipe", "swrast", "software", "lavapipe", nullptr};
// "x.org" is the vendor text of older Mesa drivers for AMD cards.
constexpr const char* kHardwareDriverVendors[] = {"amd", "intel", "mesa", "x.org", nullptr};

}  // namespace

int DetailLevelForCpu(int megahertz) {
  if (megahertz < 1800) return 0;
  if (megahertz > 2500) return 2;
  return 1;
}

int CorrectDetailLevelForCard(int level, int vendorKind, const char* renderer) {
  if (vendorKind == 0) return Has(renderer, "RD9") || Has(renderer, "RDX") || Has(renderer, "RDN") ? level : 0;
  if (vendorKind == 1) {
    if (Has(renderer, "GF6") || Has(renderer, "GFN")) return level;
    // A level of 2 becomes 1 here, while a level of 1 falls through to 0.
    if (Has(renderer, "GF5") && level == 2) return 1;
    return 0;
  }
  return 0;
}

int CorrectDetailLevelForDriver(int level, int vendorKind, const char* rendererTags, const char* vendorText,
                                const char* rendererText) {
  // The renderer is tested before the vendor because Mesa also supplies software renderers: vendor
  // "Mesa" with renderer "llvmpipe" must give 0, not keep the level.
  if (HasAnyLower(rendererText, kSoftwareRenderers)) return 0;
  if (HasAnyLower(vendorText, kHardwareDriverVendors)) return level;
  return CorrectDetailLevelForCard(level, vendorKind, rendererTags);
}

void ApplyDetailLevel(int level) {
  cvar::z4_detaillevel().SetInt(level);
  cvar::z4_particledetail().SetInt(level);
  // Level 2 matches neither branch, so the exclusion text and the shadow switches keep their
  // values.
  if (level == 1) {
    cvar::r_shader_exclusion().SetString("z3_middetail;");
  } else if (level == 0) {
    cvar::r_shader_exclusion().SetString(kLowExclusion);
    cvar::z4_bloom().SetBool(false);
    cvar::z4_shadow().SetBool(false);
    cvar::z4_fakeshadow().SetBool(true);
  }
}

void ApplySafeSettings() {
  cvar::z4_detaillevel().SetInt(0);
  cvar::z4_particledetail().SetInt(0);
  cvar::r_usevbo().SetBool(false);
  cvar::z4_mbfastcopy().SetBool(false);
  cvar::r_colorbits().SetInt(16);
  cvar::r_depthbits().SetInt(16);
  cvar::r_xres().SetInt(800);
  cvar::r_yres().SetInt(600);
  cvar::z4_use_zbr().SetBool(false);
  cvar::z4_bloom().SetBool(false);
  cvar::z4_shadow().SetBool(false);
  GfxFeatureFlags::RemoveAll();
  cvar::r_shader_exclusion().SetString(kLowExclusion);
}

void ApplyShadowFeature(const char* renderer) {
  // The removal comes before the test, so that the test already sees the feature gone.
  if (Has(renderer, "GF4")) GfxFeatureFlags::Remove("Shadows");
  if (!GfxFeatureFlags::Get("Shadows")) {
    cvar::r_shader_exclusion().SetString("z3_noshadow");
    cvar::z4_shadow().SetBool(false);
    cvar::z4_fakeshadow().SetBool(true);
  }
}
