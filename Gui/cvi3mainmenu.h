#pragma once
// CVi3MainMenu: the first screen and the hub of the other menus: starts the campaign, returns to
// a running game, asks before quitting, plays the main theme while open, shows an info text for
// the button under the cursor and a version line, and takes a picture of the game view whenever
// it opens (the save games' thumbnails come from it).
#include <cstdint>
#include <vector>

#include "Gui/uitransitiondialog.h"

class AStream;
class UIGeneralButton;
class UIStaticText;

class CVi3MainMenu : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/MainMenu/mainmenu.xml";
  static constexpr int kThumbnailWidth = 64;
  static constexpr int kThumbnailHeight = 48;
  static constexpr int kThumbnailBytes = kThumbnailWidth * kThumbnailHeight * 3;  // 9216

  CVi3MainMenu() = default;
  ~CVi3MainMenu() override;

  void Update() override;
  void Close() override;
  bool LoadLayout() override;
  void Clear() override;
  void OpenAndShow() override;
  // The menu key: back to a running mission, else the quit question.
  void CloseWindow() override;
  bool OnEvent(const UIEvent& event) override;

  void TakeScreenPicture();
  // The 64 x 48 thumbnail of the picture (rows from the top, the picture's channels reversed);
  // kThumbnailBytes, or -1 without a picture.
  int MakeThumbnail(uint8_t* out, int& width, int& height, int& bytesPerPixel);
  // The same from any picture of 3 bytes per pixel with rows from the bottom; -1 for a picture
  // smaller than the thumbnail.
  static int MakeThumbnailFrom(const uint8_t* picture, int width, int height, uint8_t* out);
  void StartMainTheme();
  void StopMainTheme();
  // The playing theme follows the sound player's music volume.
  void RefreshThemeVolume();
  // The sound player's music volume in hundredths of a decibel.
  static int ThemeVolumeDb();
  bool IsMainThemePlaying() const { return mTheme != nullptr; }
  bool IsPictureValid() const { return mPictureValid; }
  void SetPicture(const uint8_t* rgb, int width, int height);
  void InvalidatePicture() { mPictureValid = false; }
  bool IsShown() const { return IsOpen() && !IsSleeping(); }
  // The quit question (nothing while the notice box is open).
  void AskQuit();
  // A layout that does not read: the notice names the file and the fault's place, and ends the
  // program on OK or the menu key.
  void ShowLayoutFault();
  // The campaign button: the campaign menu once the campaign has progress, else the tutorial
  // or the campaign's next mission starts.
  void StartCampaign();
  // "v1.3f - de" from the version variables and the language.
  static BLWString VersionLine();
  // Whether the integrity check has run in this process; tests reset it.
  static bool WasChecked();
  static void ResetCheckedFlag();

 private:
  void UpdateButtonStates();
  // Closes the menu over a running game, which goes on unless its pause page stands.
  void ReturnToGame();
  void OnStateChange(const UIBase* sender);
  void OpenSubMenu(UITransitionDialog* menu);

  UIGeneralButton* mStartGame = nullptr;
  UIGeneralButton* mFreeplay = nullptr;
  UIGeneralButton* mMultiplayer = nullptr;
  UIGeneralButton* mSaveGames = nullptr;
  UIGeneralButton* mOptions = nullptr;
  UIGeneralButton* mMods = nullptr;
  UIGeneralButton* mBack2Game = nullptr;
  UIGeneralButton* mQuit = nullptr;
  UIGeneralButton* mCredits = nullptr;
  UIStaticText* mHelpText = nullptr;
  UIStaticText* mTextVersion = nullptr;
  AStream* mTheme = nullptr;
  int mThemeVolumeDb = 0;
  const UIGeneralButton* mPendingQuestion = nullptr;
  std::vector<uint8_t> mPicture;
  int mPictureWidth = -1;
  int mPictureHeight = -1;
  bool mPictureValid = false;
  bool mRememberedTutorial = false;
  bool mPausedGame = false;
};
