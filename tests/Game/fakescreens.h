/*
 * Fills a ScreenServices with lambdas and hands it to SetScreenServices on construction, then puts
 * an empty set in its place on destruction. The lambdas capture nothing and reach the object
 * through a static pointer, so one instance may live at a time. Tests read the recorded lines and
 * set the picture fields before the screenshot is asked for.
 */
#pragma once
// A fake of the screen services for the game session's tests: every call is
// written down as a line, in order; a screen picture can be offered. It
// installs itself while it lives.
#include <string>
#include <vector>

#include "Game/screenservices.h"

class FakeScreens {
 public:
  FakeScreens() {
    sCurrent = this;
    ScreenServices services;
    services.showChatMessage = [](const char16_t* sender, const char16_t* text) {
      sCurrent->calls.push_back("chat " + std::string(BLString(sender).c_str()) + " " + BLString(text).c_str());
    };
    services.saveScreenshotToBuffer = [](unsigned char* buffer, int& width, int& height, int& bytesPerPixel) {
      sCurrent->calls.push_back("screenshot");
      // The call is already recorded here; without a picture, buffer and sizes stay untouched.
      if (!sCurrent->hasPicture) return -1;
      // The caller's buffer must hold at least 64 * 48 * 3 = 9216 bytes.
      for (int i = 0; i < 64 * 48 * 3; ++i) buffer[i] = sCurrent->pictureByte;
      width = 64;
      height = 48;
      bytesPerPixel = 3;
      return 0;
    };
    services.showNotice = [](const char* textId) { sCurrent->calls.push_back(std::string("notice ") + textId); };
    services.closeNotice = [] { sCurrent->calls.push_back("close notice"); };
    services.showMessage = [](const BLWString& text) {
      sCurrent->calls.push_back("message " + std::string(BLString(text.c_str()).c_str()));
    };
    services.showLoadingScreen = [](int missionIndex, int freeplayKind) {
      sCurrent->calls.push_back("loading " + std::to_string(missionIndex) + " " + std::to_string(freeplayKind));
    };
    services.setLoadingScreenTitle = [](const BLWString& title, const BLWString& date) {
      sCurrent->calls.push_back("title " + std::string(BLString(title.c_str()).c_str()) + " / " + BLString(date.c_str()).c_str());
    };
    services.closeLoadingScreen = [] { sCurrent->calls.push_back("close loading"); };
    // The three floats are left out of the line.
    services.addTickerMessage = [](const char* textId, float, float, float, int receiver) {
      sCurrent->calls.push_back("ticker " + std::string(textId) + " " + std::to_string(receiver));
    };
    SetScreenServices(services);
  }
  ~FakeScreens() {
    // Services go first, so none can reach the null pointer.
    SetScreenServices(ScreenServices());
    sCurrent = nullptr;
  }
  // A copy's destructor would uninstall the services under the original.
  FakeScreens(const FakeScreens&) = delete;
  FakeScreens& operator=(const FakeScreens&) = delete;

  std::vector<std::string> calls;
  bool hasPicture = false;
  unsigned char pictureByte = 0;

 private:
  static inline FakeScreens* sCurrent = nullptr;
};
