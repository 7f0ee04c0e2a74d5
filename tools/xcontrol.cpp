#include "tools/xcontrol.h"

namespace {
uint32_t sStyle[XControl::kStyleEntryCount] = {};
}  // namespace

XControl::XControl() = default;

XControl::~XControl() = default;

void XControl::SetStyleEntries(const uint32_t* values, int count) {
  if (values == nullptr) return;
  if (count > kStyleEntryCount) count = kStyleEntryCount;
  for (int i = 0; i < count; ++i) sStyle[i] = values[i];
}

uint32_t XControl::GetStyleEntry(int index) {
  if (index < 0 || index >= kStyleEntryCount) return 0;
  return sStyle[index];
}
