#pragma once
// The base control of the tool-window toolkit, and the style entries from
// which the controls take their default colours.
#include <cstdint>

class XControl {
 public:
  // The style entries: packed 0xAARRGGBB colours and the double-click time
  // (in milliseconds), filled at start-up.
  static constexpr int kStyleEntryCount = 37;

  XControl();
  virtual ~XControl();
  XControl(const XControl&) = delete;
  XControl& operator=(const XControl&) = delete;

  // Copies count values (at most kStyleEntryCount) into the style entries.
  static void SetStyleEntries(const uint32_t* values, int count);
  // The entry; 0 for an index out of range.
  static uint32_t GetStyleEntry(int index);
};
