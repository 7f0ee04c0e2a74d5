#pragma once
// The main menu screen.
class CVi3MainMenu {
 public:
  static constexpr int kThumbnailWidth = 64;
  static constexpr int kThumbnailHeight = 48;
  static constexpr int kThumbnailBytes = kThumbnailWidth * kThumbnailHeight * 3;  // 9216

  CVi3MainMenu();
  virtual ~CVi3MainMenu();
  CVi3MainMenu(const CVi3MainMenu&) = delete;
  CVi3MainMenu& operator=(const CVi3MainMenu&) = delete;

  void Show();
  void Hide();
  bool IsShown() const { return mShown; }
  // Whether the menu's notice dialog is visible.
  bool IsNoticeVisible() const { return false; }

  // The 64 x 48 thumbnail of the grabbed screen picture into a buffer of
  // kThumbnailBytes (3 bytes per pixel, blue-green-red, top row first);
  // -1 when no screen picture can be had.
  int SaveScreenshotToBuffer(unsigned char* buffer, int& width, int& height, int& bytesPerPixel);

 private:
  bool mShown = false;
};

// The main menu; null before CreateMainMenu.
extern CVi3MainMenu* gMainMenu;

// Creates the main menu (in place of one that exists) and the loading screen;
// logs "Unable to initialize Main Menu" and answers false on failure.
bool CreateMainMenu();
