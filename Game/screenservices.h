#pragma once
// The game screens' services that the game session calls (the screens stand
// above it): the chat line, the main menu's screen picture, the notice while
// a save is written and the loading screen while one is read. Installed by
// the program's start-up; each may be empty while there are no screens.
#include "baselib/strings/blstring.h"

struct ScreenServices {
  // A chat line from the sender (U+0001 alone: a system notice).
  void (*showChatMessage)(const char16_t* sender, const char16_t* text) = nullptr;
  // The 64 x 48 thumbnail of the main menu's screen picture (3 bytes per
  // pixel, blue-green-red, top row first); -1 when there is none.
  int (*saveScreenshotToBuffer)(unsigned char* buffer, int& width, int& height, int& bytesPerPixel) = nullptr;
  // The notice of the localised text, until closed.
  void (*showNotice)(const char* textId) = nullptr;
  void (*closeNotice)() = nullptr;
  // The loading screen with the background of the mission index and the
  // free-play kind, without texts.
  void (*showLoadingScreen)(int missionIndex, int freeplayKind) = nullptr;
  void (*setLoadingScreenTitle)(const BLWString& title, const BLWString& date) = nullptr;
  // Closes the loading screen when it is shown.
  void (*closeLoadingScreen)() = nullptr;
};

void SetScreenServices(const ScreenServices& services);
const ScreenServices& GetScreenServices();
