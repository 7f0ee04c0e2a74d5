/*
 * Looks up shared texts by index and holds the few run-time texts, each as one function-local
 * static that callers read and fill through the returned reference.
 */
#include "app/registrations/constanttexts.h"

namespace constanttexts {

const char* GenderName(int index) {
  // An index such as -1 or 5 falls back to the last entry, kGenderNames[4].
  if (index < 0 || index >= kGenderCount) return kGenderNames[kGenderCount - 1];
  return kGenderNames[index];
}

const char* VersionCheckServer(int index) {
  static const char* const servers[kVersionCheckServerCount] = {KV4_VERSION_SERVER_1, KV4_VERSION_SERVER_2,
                                                                KV4_VERSION_SERVER_3};
  if (index < 0 || index >= kVersionCheckServerCount) return "";
  return servers[index];
}

BLString& GfxVendorString() {
  // Built on the first call, so it is usable even during another file's static initialisation.
  static BLString text;
  return text;
}

BLString& GfxExtensionsString() {
  static BLString text;
  return text;
}

BLString& GfxRendererString() {
  static BLString text;
  return text;
}

BLString& CrashAdditionalInfo() {
  static BLString text;
  return text;
}

BLString& VersionCheckLayerText() {
  static BLString text;
  return text;
}

}  // namespace constanttexts
