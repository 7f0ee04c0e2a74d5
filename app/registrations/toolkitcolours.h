#pragma once
// The default style entries of the tool-window toolkit: packed 32-bit colours
// in the order the controls read them, grouped by the control classes that
// read them. One entry holds the double-click time instead.
#include <cstdint>

namespace toolkitcolours {

inline constexpr int kEntryCount = 37;
// The entry that holds the double-click time in milliseconds.
inline constexpr int kDoubleClickEntry = 4;
// Used when the desktop gives no double-click time.
inline constexpr uint32_t kDefaultDoubleClickMilliseconds = 500;

inline constexpr uint32_t kDefaultEntries[kEntryCount] = {
    // XColumnList
    0xFFB0C0D0, 0xFF000000,
    // other controls; entry 4 is the double-click time
    0x50506070, 0xFF000050, kDefaultDoubleClickMilliseconds, 0xFF000000, 0xFFC0C8D0, 0xFFE0F0FF, 0xFFC0D0E0,
    0xFFA0B0C0, 0xFFD0E0F0, 0xFF405060, 0xFF000000, 0xA0000050, 0xFFFFFFFF, 0xFFD8E0E8, 0xFF000000,
    // XTreeView
    0xFFB0C0D0,
    // XDesktop
    0x00000000,
    // XButton
    0xFFC0D0E0, 0xFF000000,
    // XCheckBox
    0xFFE0F0FF, 0xFF000000,
    // XMenuBar
    0xFFC0D0E0,
    // XScrollBar
    0xFFA0B0C0, 0xFF7090B0,
    // XDropList
    0xFFB0C0D0,
    // XListBox
    0xFFB0C0D0, 0xFF000000, 0xFF000050,
    // XEditBox
    0xFFB0C0D0, 0xFF000000,
    // XStateBox
    0xFFA0B0C0, 0xFF000000,
    // XToggleButton
    0xFFA0B0C0, 0xFF000000,
    // read by no control
    0xFFC0B0D0,
};

}  // namespace toolkitcolours
