/*
 * Names follow the table's order: 17 gives "ASC_3D|ASC_VOLUME". Bits outside the table are
 * skipped, so 32 alone gives "ASC_NONE".
 */
#include "audio/asc.h"

BLString AscText(int flags) {
  static const struct {
    int flag;
    const char* name;
  } kNames[] = {{ASC_3D, "ASC_3D"},
                {ASC_FX, "ASC_FX"},
                {ASC_FREQUENCY, "ASC_FREQUENCY"},
                {ASC_PAN, "ASC_PAN"},
                {ASC_VOLUME, "ASC_VOLUME"}};
  BLString text("");
  for (const auto& entry : kNames) {
    if ((flags & entry.flag) == 0) continue;
    if (!text.IsEmpty()) text += "|";
    text += entry.name;
  }
  return text.IsEmpty() ? BLString("ASC_NONE") : text;
}
