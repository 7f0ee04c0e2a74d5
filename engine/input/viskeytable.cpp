/*
 * Maps each known key between three numberings: the SDL scancode, the DirectInput scan code and
 * the Windows key code. One constant table holds a row per key, and the lookups walk it from the
 * top and hand back a pointer to the row, so a caller that finds a key by one code can read the
 * others from the same row. A separate function folds left and right modifier codes into the
 * side-neutral ones and does not touch the table. Nothing here changes at run time, so calls may
 * come in any order.
 */
#include "engine/input/viskeytable.h"

#include <SDL2/SDL_scancode.h>

namespace {

// Each row is SDL scancode, DirectInput scan code, Windows key code. The first two are unique
// across the table, and a new row must keep them so, because the searches stop at the first match.
// The Windows code is not unique: both Enter keys give 0x0D (DirectInput 28 and 156), and 0xDC
// also appears twice, so it cannot identify a row. A 0 there means the key has no Windows code.
// Letters and digits use their ASCII capital or digit as the Windows code.
const VisKeyEntry_t kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 1, 0x1B},
    {SDL_SCANCODE_1, 2, '1'},
    {SDL_SCANCODE_2, 3, '2'},
    {SDL_SCANCODE_3, 4, '3'},
    {SDL_SCANCODE_4, 5, '4'},
    {SDL_SCANCODE_5, 6, '5'},
    {SDL_SCANCODE_6, 7, '6'},
    {SDL_SCANCODE_7, 8, '7'},
    {SDL_SCANCODE_8, 9, '8'},
    {SDL_SCANCODE_9, 10, '9'},
    {SDL_SCANCODE_0, 11, '0'},
    {SDL_SCANCODE_MINUS, 12, 0xBD},
    {SDL_SCANCODE_EQUALS, 13, 0xBB},
    {SDL_SCANCODE_BACKSPACE, 14, 0x08},
    {SDL_SCANCODE_TAB, 15, 0x09},
    {SDL_SCANCODE_Q, 16, 'Q'},
    {SDL_SCANCODE_W, 17, 'W'},
    {SDL_SCANCODE_E, 18, 'E'},
    {SDL_SCANCODE_R, 19, 'R'},
    {SDL_SCANCODE_T, 20, 'T'},
    {SDL_SCANCODE_Y, 21, 'Y'},
    {SDL_SCANCODE_U, 22, 'U'},
    {SDL_SCANCODE_I, 23, 'I'},
    {SDL_SCANCODE_O, 24, 'O'},
    {SDL_SCANCODE_P, 25, 'P'},
    {SDL_SCANCODE_LEFTBRACKET, 26, 0xDB},
    {SDL_SCANCODE_RIGHTBRACKET, 27, 0xDD},
    {SDL_SCANCODE_RETURN, 28, 0x0D},
    {SDL_SCANCODE_LCTRL, 29, 0xA2},
    {SDL_SCANCODE_A, 30, 'A'},
    {SDL_SCANCODE_S, 31, 'S'},
    {SDL_SCANCODE_D, 32, 'D'},
    {SDL_SCANCODE_F, 33, 'F'},
    {SDL_SCANCODE_G, 34, 'G'},
    {SDL_SCANCODE_H, 35, 'H'},
    {SDL_SCANCODE_J, 36, 'J'},
    {SDL_SCANCODE_K, 37, 'K'},
    {SDL_SCANCODE_L, 38, 'L'},
    {SDL_SCANCODE_SEMICOLON, 39, 0xBA},
    {SDL_SCANCODE_APOSTROPHE, 40, 0xDE},
    {SDL_SCANCODE_GRAVE, 41, 0xC0},
    {SDL_SCANCODE_LSHIFT, 42, 0xA0},
    {SDL_SCANCODE_BACKSLASH, 43, 0xDC},
    {SDL_SCANCODE_Z, 44, 'Z'},
    {SDL_SCANCODE_X, 45, 'X'},
    {SDL_SCANCODE_C, 46, 'C'},
    {SDL_SCANCODE_V, 47, 'V'},
    {SDL_SCANCODE_B, 48, 'B'},
    {SDL_SCANCODE_N, 49, 'N'},
    {SDL_SCANCODE_M, 50, 'M'},
    {SDL_SCANCODE_COMMA, 51, 0xBC},
    {SDL_SCANCODE_PERIOD, 52, 0xBE},
    {SDL_SCANCODE_SLASH, 53, 0xBF},
    {SDL_SCANCODE_RSHIFT, 54, 0xA1},
    {SDL_SCANCODE_KP_MULTIPLY, 55, 0x6A},
    {SDL_SCANCODE_LALT, 56, 0xA4},
    {SDL_SCANCODE_SPACE, 57, 0x20},
    {SDL_SCANCODE_CAPSLOCK, 58, 0x14},
    {SDL_SCANCODE_F1, 59, 0x70},
    {SDL_SCANCODE_F2, 60, 0x71},
    {SDL_SCANCODE_F3, 61, 0x72},
    {SDL_SCANCODE_F4, 62, 0x73},
    {SDL_SCANCODE_F5, 63, 0x74},
    {SDL_SCANCODE_F6, 64, 0x75},
    {SDL_SCANCODE_F7, 65, 0x76},
    {SDL_SCANCODE_F8, 66, 0x77},
    {SDL_SCANCODE_F9, 67, 0x78},
    {SDL_SCANCODE_F10, 68, 0x79},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69, 0x90},
    {SDL_SCANCODE_SCROLLLOCK, 70, 0x91},
    {SDL_SCANCODE_KP_7, 71, 0x67},
    {SDL_SCANCODE_KP_8, 72, 0x68},
    {SDL_SCANCODE_KP_9, 73, 0x69},
    {SDL_SCANCODE_KP_MINUS, 74, 0x6D},
    {SDL_SCANCODE_KP_4, 75, 0x64},
    {SDL_SCANCODE_KP_5, 76, 0x65},
    {SDL_SCANCODE_KP_6, 77, 0x66},
    {SDL_SCANCODE_KP_PLUS, 78, 0x6B},
    {SDL_SCANCODE_KP_1, 79, 0x61},
    {SDL_SCANCODE_KP_2, 80, 0x62},
    {SDL_SCANCODE_KP_3, 81, 0x63},
    {SDL_SCANCODE_KP_0, 82, 0x60},
    {SDL_SCANCODE_KP_PERIOD, 83, 0x6E},
    {SDL_SCANCODE_NONUSBACKSLASH, 86, 0xE2},
    {SDL_SCANCODE_F11, 87, 0x7A},
    {SDL_SCANCODE_F12, 88, 0x7B},
    {SDL_SCANCODE_F13, 100, 0x7C},
    {SDL_SCANCODE_F14, 101, 0x7D},
    {SDL_SCANCODE_F15, 102, 0x7E},
    {SDL_SCANCODE_INTERNATIONAL2, 112, 0x15},
    {SDL_SCANCODE_INTERNATIONAL1, 115, 0xC1},
    {SDL_SCANCODE_INTERNATIONAL4, 121, 0x1C},
    {SDL_SCANCODE_INTERNATIONAL5, 123, 0x1D},
    {SDL_SCANCODE_INTERNATIONAL3, 125, 0xDC},
    {SDL_SCANCODE_KP_EQUALS, 141, 0x92},
    {SDL_SCANCODE_AUDIOPREV, 144, 0xB1},
    {SDL_SCANCODE_STOP, 149, 0},
    {SDL_SCANCODE_AUDIONEXT, 153, 0xB0},
    {SDL_SCANCODE_KP_ENTER, 156, 0x0D},
    {SDL_SCANCODE_RCTRL, 157, 0xA3},
    {SDL_SCANCODE_AUDIOMUTE, 160, 0xAD},
    {SDL_SCANCODE_CALCULATOR, 161, 0xB7},
    {SDL_SCANCODE_AUDIOPLAY, 162, 0xB3},
    {SDL_SCANCODE_AUDIOSTOP, 164, 0xB2},
    {SDL_SCANCODE_VOLUMEDOWN, 174, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 176, 0xAF},
    {SDL_SCANCODE_AC_HOME, 178, 0xAC},
    {SDL_SCANCODE_KP_COMMA, 179, 0x6C},
    {SDL_SCANCODE_KP_DIVIDE, 181, 0x6F},
    {SDL_SCANCODE_PRINTSCREEN, 183, 0x2C},
    {SDL_SCANCODE_RALT, 184, 0xA5},
    {SDL_SCANCODE_PAUSE, 197, 0x13},
    {SDL_SCANCODE_HOME, 199, 0x24},
    {SDL_SCANCODE_UP, 200, 0x26},
    {SDL_SCANCODE_PAGEUP, 201, 0x21},
    {SDL_SCANCODE_LEFT, 203, 0x25},
    {SDL_SCANCODE_RIGHT, 205, 0x27},
    {SDL_SCANCODE_END, 207, 0x23},
    {SDL_SCANCODE_DOWN, 208, 0x28},
    {SDL_SCANCODE_PAGEDOWN, 209, 0x22},
    {SDL_SCANCODE_INSERT, 210, 0x2D},
    {SDL_SCANCODE_DELETE, 211, 0x2E},
    {SDL_SCANCODE_LGUI, 219, 0x5B},
    {SDL_SCANCODE_RGUI, 220, 0x5C},
    {SDL_SCANCODE_APPLICATION, 221, 0x5D},
    {SDL_SCANCODE_POWER, 222, 0},
    {SDL_SCANCODE_SLEEP, 223, 0x5F},
    {SDL_SCANCODE_AC_SEARCH, 229, 0xAA},
    {SDL_SCANCODE_AC_BOOKMARKS, 230, 0xAB},
    {SDL_SCANCODE_AC_REFRESH, 231, 0xA8},
    {SDL_SCANCODE_AC_STOP, 232, 0xA9},
    {SDL_SCANCODE_AC_FORWARD, 233, 0xA7},
    {SDL_SCANCODE_AC_BACK, 234, 0xA6},
    {SDL_SCANCODE_COMPUTER, 235, 0xB6},
    {SDL_SCANCODE_MAIL, 236, 0xB4},
    {SDL_SCANCODE_MEDIASELECT, 237, 0xB5},
};

// Taken from the array's size, so added or removed rows need no change here.
constexpr int kCount = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);

}  // namespace

int VisKeyTable_GetCount() { return kCount; }

// The index is not checked: it must lie in 0 to VisKeyTable_GetCount() - 1. The reference points
// into the constant table and stays valid for the whole run.
const VisKeyEntry_t& VisKeyTable_GetEntry(int index) { return kKeys[index]; }

// Null means the key has no row, which includes SDL's unknown scancode 0, so the result must be
// tested before use.
const VisKeyEntry_t* VisKeyTable_FindScancode(int scancode) {
  for (const VisKeyEntry_t& key : kKeys)
    if (key.scancode == scancode) return &key;
  return nullptr;
}

// Tells apart keys that share a Windows code: 28 finds the main Enter and 156 the keypad's.
// Numbers in the gaps, such as 0 or 84, give null.
const VisKeyEntry_t* VisKeyTable_FindDICode(int diCode) {
  for (const VisKeyEntry_t& key : kKeys)
    if (key.diCode == diCode) return &key;
  return nullptr;
}

// The table lists Shift, Ctrl and Alt only by side, so a comparison with 0x10, 0x11 or 0x12 has to
// pass the row's code through here first. For example, right Ctrl is 0xA3 in its row and becomes
// 0x11.
int VisKeyTable_GenericKey(int virtualKey) {
  switch (virtualKey) {
    case 0xA0:
    case 0xA1: return 0x10;
    case 0xA2:
    case 0xA3: return 0x11;
    case 0xA4:
    case 0xA5: return 0x12;
    // Other codes come back unchanged, including 0 and the already neutral 0x10 to 0x12, so
    // applying this twice does no harm.
    default: return virtualKey;
  }
}
