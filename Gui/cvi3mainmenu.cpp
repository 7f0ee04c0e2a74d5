/*
 * Runs the first menu screen and sends its buttons to the other screens, coming back when one of
 * them or the notice box reports that it closed. Opening takes a picture of the screen, pauses
 * what plays and remembers in mPausedGame and mRememberedTutorial what it changed; Close reads
 * these to undo no more than that. Update derives the enabled buttons anew from the state of the
 * game. Questions go through one shared notice box, and mPendingQuestion tells which button asked
 * when the answer arrives as an event.
 */
#include "Gui/cvi3mainmenu.h"

#include <new>

#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Gui/cvi3loadsavemenu.h"
#include "Gui/cvi3mainmenuvideo.h"
#include "Gui/cvi3notice.h"
#include "Gui/cvi3pausepage.h"
#include "Gui/cvi3supervisor.h"
#include "Gui/cvi3tutorialwindows.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/menunavigation.h"
#include "Gui/specfilecheck.h"
#include "app/engineframe.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/asc.h"
#include "audio/astream.h"
#include "audio/musicmanager.h"
#include "baselib/console/console.h"
#include "baselib/core/blinit.h"
#include "engine/core/vision.h"
#include "engine/input/visinput.h"
#include "input/inputmanager.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "ui/uistatictext.h"

namespace {

// Belongs to the process and not to a menu object, so a menu built anew does not repeat the file
// check.
bool sCheckedOnce = false;

bool MissionRunning() {
  if (gGame == nullptr) return false;
  EMission* mission = gGame->GetMission();
  return mission != nullptr && mission->GetMissionState() == MISSION_RUNNING;
}

bool MultiplayerGame() { return gGame != nullptr && gGame->IsMultiplayerMode(); }

// Not the opposite of MultiplayerGame: without a game both are false, so a caller that passes this
// test may use gGame.
bool SinglePlayerGame() { return gGame != nullptr && !gGame->IsMultiplayerMode(); }

// Acts only on a change, because UpdateButtonStates calls it on every update. A button the layout
// lacks is null and is skipped.
void SetEnabled(UIGeneralButton* button, bool enabled) {
  if (button == nullptr) return;
  if (enabled) {
    if (button->IsDisabled()) button->Enable();
  } else if (!button->IsDisabled()) {
    button->Disable();
  }
}

// A pause page that is open but asleep counts as not shown.
bool PausePageShown() {
  const CVi3PausePage* pause = ingame::PausePage();
  return pause != nullptr && pause->IsOpen() && !pause->IsSleeping();
}

// A missing page counts as hidden, so Close may resume the game then.
bool IngamePageHidden() {
  UIElement* page = GetIngameWindows().page;
  return page == nullptr || page->IsSleeping();
}

}  // namespace

// The audio manager made the stream and has to get it back; after a normal Close there is nothing
// left to release.
CVi3MainMenu::~CVi3MainMenu() { StopMainTheme(); }

bool CVi3MainMenu::WasChecked() { return sCheckedOnce; }
void CVi3MainMenu::ResetCheckedFlag() { sCheckedOnce = false; }

// The version type is a narrow string and is widened for the wide format. The temporary lives
// until the whole expression ends, so its c_str() stays valid during Printf.
BLWString CVi3MainMenu::VersionLine() {
  return BLWString::Printf(u"v%d.%d%s - %s", cvar::z4_ver_major().GetInt(), cvar::z4_ver_minor().GetInt(),
                           BLWString(cvar::z4_ver_type().GetString()).c_str(), cvar::s_language().GetWString());
}

bool CVi3MainMenu::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  // A missing id and an element of another kind both give null, so a layout may leave out a
  // button; the code that uses these pointers has to allow for null.
  auto button = [this](const char* id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  mStartGame = button("startgame");
  mFreeplay = button("freeplay");
  mMultiplayer = button("multiplayer");
  mSaveGames = button("savegames");
  mOptions = button("options");
  mMods = button("mods");
  mBack2Game = button("back2game");
  mQuit = button("quit");
  mCredits = button("credits");
  mHelpText = dynamic_cast<UIStaticText*>(FindElementById("helpText"));
  mTextVersion = dynamic_cast<UIStaticText*>(FindElementById("textVersion"));
  if (mTextVersion != nullptr) mTextVersion->SetText(VersionLine());
  Show();
  return true;
}

// The pointers go before the base class clears, so no later call can reach an element of the old
// layout. The theme is not touched here; Close and the destructor stop it.
void CVi3MainMenu::Clear() {
  mStartGame = mFreeplay = mMultiplayer = mSaveGames = mOptions = mMods = mBack2Game = mQuit = mCredits = nullptr;
  mHelpText = mTextVersion = nullptr;
  UITransitionDialog::Clear();
}

void CVi3MainMenu::Update() {
  UITransitionDialog::Update();
  // A music volume set while the theme plays (console, configuration) reaches it.
  if (mTheme != nullptr && ThemeVolumeDb() != mThemeVolumeDb) RefreshThemeVolume();
  // Polled on every update, so a mission that starts or ends under the open menu changes the
  // buttons without an event.
  UpdateButtonStates();
}

void CVi3MainMenu::UpdateButtonStates() {
  if (!IsOpen()) return;
  // In a match the way back is the one entry switched on, and whatever would start or load another
  // game is off. The options, credits and quit buttons are not touched in either branch.
  if (MultiplayerGame()) {
    SetEnabled(mSaveGames, false);
    SetEnabled(mMultiplayer, false);
    SetEnabled(mStartGame, false);
    SetEnabled(mFreeplay, false);
    SetEnabled(mMods, false);
    SetEnabled(mBack2Game, true);
    return;
  }
  SetEnabled(mSaveGames, true);
  SetEnabled(mMultiplayer, true);
  SetEnabled(mStartGame, true);
  SetEnabled(mFreeplay, true);
  const bool running = MissionRunning();
  // The two are opposites: with a mission running the player can go back but not change mods,
  // without one it is the other way round.
  SetEnabled(mBack2Game, running);
  SetEnabled(mMods, !running);
}

void CVi3MainMenu::OpenAndShow() {
  if (UIManager* manager = UIManager::GetExisting())
    if (UIMouseCursor* cursor = manager->GetCursor()) cursor->SetWaiting(false);
  // Comes before the menu is shown, while the screen still holds the game, so a thumbnail made
  // from it does not show the menu.
  if (CVi3LoadSaveMenu::CanSave() && cvar::z4_make_screenshot().GetBool()) TakeScreenPicture();
  if (MusicManager* music = MusicManager::GetInstance()) music->Pause();
  StartMainTheme();
  if (UIManager* manager = UIManager::GetExisting()) {
    // Tutorial mode goes off in either case; the earlier state is kept so that Close switches it
    // on again only where it was on.
    mRememberedTutorial = manager->IsTutorialMode();
    manager->DisableTutorialMode();
  }
  Show();
  CVi3Supervisor* supervisor = ingame::Supervisor();
  if (supervisor != nullptr && supervisor->HasVideo()) supervisor->PauseVideo();
  // Only a running mission is paused, and only the pause taken here is undone on closing.
  mPausedGame = SinglePlayerGame() && gGame->GetMission() != nullptr && !gGame->IsPaused();
  if (mPausedGame) gGame->Pause(false);
  UITransitionDialog::OpenAndShow();
  // Returning here leaves the video unacquired. That has to match Close, which releases a use only
  // if the menu was open; otherwise the use count would drift.
  if (!IsOpen()) return ShowLayoutFault();
  // The campaign button invites until the campaign has progress.
  const ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  if (mStartGame != nullptr && (campaign == nullptr || !campaign->HasProgress())) mStartGame->SetBlinking(true, true);
  AcquireMenuVideo();
  // A tutorial's instruction waits behind the menu.
  CVi3TutorialInstruction& instruction = tutorialwindows::Instruction();
  if (instruction.IsShownFlag() && instruction.IsOpen()) instruction.Hide();
  VisInput_cl::RaiseWindow();
  if (InputManager* input = InputManager::GetExisting()) input->AcquireDevices();
  BindMenuNavigation();
}

void CVi3MainMenu::ShowLayoutFault() {
  const BLWString place = DescribeLayoutFault(GetLastLayoutFault());
  LogPrintf("?The main menu cannot be shown: %S", place.c_str());
  GetMainMenuNotice().ShowProgramEnd(BLWString(u"The main menu cannot be shown: ") + place +
                                     BLWString(u"\n\nOK or Escape ends the program."));
}

void CVi3MainMenu::Close() {
  // Only the flag is dropped, so the next thumbnail needs a new picture while the buffer stays for
  // reuse.
  mPictureValid = false;
  // Copied and cleared first, so a second Close cannot resume a game that this menu did not pause.
  const bool resume = mPausedGame;
  mPausedGame = false;
  // When the program is ending, the game and its music stay paused and only the theme is stopped.
  if (!BLIsQuitRequested()) {
    // A page still shown in the game keeps the mission paused, even if the pause was the menu's
    // own.
    if (IngamePageHidden() && SinglePlayerGame() && resume) gGame->Resume();
    StopMainTheme();
    if (MusicManager* music = MusicManager::GetInstance()) music->Resume();
  } else {
    StopMainTheme();
  }
  CVi3Supervisor* supervisor = ingame::Supervisor();
  if (IngamePageHidden() && supervisor != nullptr && supervisor->HasVideo()) supervisor->ResumeVideo();
  // Read before the base class closes the window, since afterwards IsOpen can no longer tell
  // whether there is a use of the video to release.
  const bool wasOpen = IsOpen();
  UITransitionDialog::Close();
  if (wasOpen) ReleaseMenuVideo(false);
  if (mRememberedTutorial)
    if (UIManager* manager = UIManager::GetExisting()) manager->EnableTutorialMode();
  CVi3TutorialInstruction& instruction = tutorialwindows::Instruction();
  if (instruction.IsShownFlag() && instruction.IsOpen()) instruction.Show();
}

void CVi3MainMenu::CloseWindow() {
  if (MissionRunning()) ReturnToGame();
  else AskQuit();
}

void CVi3MainMenu::ReturnToGame() {
  // A pause that a window took before the menu opened (the free-play quit question) ends too:
  // the player goes back to his game, and only a pause page he asked for keeps it paused.
  const bool pausedBefore = SinglePlayerGame() && gGame->IsPaused() && !mPausedGame && !PausePageShown();
  // The flag above has to be worked out before this call, which clears mPausedGame. Example: a
  // quit question paused the game, the menu then found it paused and left mPausedGame false, so
  // Close does not resume and the next line does.
  Close();
  if (pausedBefore && gGame != nullptr && gGame->IsPaused()) gGame->Resume();
}

// Only asks. The answer comes to OnEvent when the notice closes, which is why this menu passes
// itself as listener.
void CVi3MainMenu::AskQuit() {
  CVi3Notice& notice = GetMainMenuNotice();
  // An open notice may hold another question, and mPendingQuestion must not be overwritten under
  // it.
  if (notice.IsOpen()) return;
  mPendingQuestion = mQuit;
  notice.Ask("ID_REALLY_QUIT", false, this);
}

void CVi3MainMenu::StartCampaign() {
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  // Without a campaign object the campaign menu opens too, so the code below can use the pointer
  // freely.
  if (campaign == nullptr || campaign->HasProgress()) {
    OpenSubMenu(MainMenuScreen(MainMenuScreenId::kCampaign));
    return;
  }
  Hide();
  const int tutorial = campaign->GetTutorialMission();
  // A negative index means there is no tutorial mission; the campaign's next mission is then
  // tried.
  if (!campaign->IsTutorialDone() && cvar::z4_tutorialenabled().GetBool() && tutorial >= 0) {
    Close();
    if (gGame != nullptr) gGame->ScheduleMissionStart(tutorial, false);
    // Marked and saved when the start is scheduled, not when the tutorial is won, so breaking it
    // off does not bring it back here.
    campaign->SetTutorialDone(true);
    campaign->SaveProgress();
    return;
  }
  Close();
  const ECampaignMission* next = campaign->FindMission(campaign->GetNextMissionIndex());
  if (next == nullptr || gGame == nullptr) return;
  // The same rule as the campaign menu's Continue: such a mission goes on as the campaign's free play.
  if (next->hasCampaign && !campaign->IsUnplayed(next->index)) gGame->StartFreeplay(2, BLString(""));
  else gGame->ScheduleMissionStart(next->index, false);
}

// The main menu is hidden and not closed, so its theme, its pause and its use of the video last
// while the other screen is up. OnEvent shows it again when that screen closes.
void CVi3MainMenu::OpenSubMenu(UITransitionDialog* menu) {
  if (menu == nullptr) {
    LogPrintf("!CVi3MainMenu: this menu is not available");
    return;
  }
  Hide();
  menu->OpenAndShow();
  // A menu whose layout failed stays closed: the main menu comes back.
  if (!menu->IsOpen()) Show();
}

// The table is built on each call because the button pointers change with every load and Clear. A
// button back in its normal state empties the text, a disabled one leaves it as it is, and other
// states show the button's info.
void CVi3MainMenu::OnStateChange(const UIBase* sender) {
  if (mHelpText == nullptr || sender == nullptr) return;
  struct Info {
    const UIGeneralButton* button;
    const char* textId;
  } const infos[] = {{mStartGame, "ID_MAININFO_CAMPAIGN"}, {mFreeplay, "ID_MAININFO_FREEPLAY"},
                     {mMultiplayer, "ID_MAININFO_MULTIPLAY"}, {mSaveGames, "ID_MAININFO_SAVEGAMES"},
                     {mOptions, "ID_MAININFO_OPTIONS"},     {mMods, "ID_MAININFO_MODS"},
                     {mBack2Game, "ID_MAININFO_BACK2GAME"}, {mQuit, "ID_MAININFO_BACK2WINDOWS"},
                     {mCredits, "ID_MAININFO_CREDITS"}};
  for (const Info& info : infos) {
    if (info.button == nullptr || info.button != sender) continue;
    const int state = info.button->GetState();
    if (state == UIS_NORMAL) mHelpText->SetText(BLWString(u""));
    else if (state != UIS_DISABLED) mHelpText->SetTextID(BLWString(info.textId));
    return;
  }
}

bool CVi3MainMenu::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  switch (event.GetType()) {
    case UIE_RELEASED:
      // Has to come first: a button missing from the layout is null and would match an event
      // without a sender.
      if (sender == nullptr) break;
      // The comma runs the void call and then returns true, so the event ends here.
      if (sender == mStartGame) return StartCampaign(), true;
      if (sender == mFreeplay) return OpenSubMenu(MainMenuScreen(MainMenuScreenId::kFreeplay)), true;
      if (sender == mMultiplayer) return OpenSubMenu(MainMenuScreen(MainMenuScreenId::kMatchmaking)), true;
      if (sender == mSaveGames) return OpenSubMenu(MainMenuScreen(MainMenuScreenId::kLoadSave)), true;
      if (sender == mOptions) return OpenSubMenu(MainMenuScreen(MainMenuScreenId::kOptions)), true;
      if (sender == mMods) return OpenSubMenu(MainMenuScreen(MainMenuScreenId::kMods)), true;
      if (sender == mCredits) return OpenSubMenu(MainMenuScreen(MainMenuScreenId::kCredits)), true;
      if (sender == mBack2Game) {
        if (mRememberedTutorial)
          if (UIManager* manager = UIManager::GetExisting()) manager->EnableTutorialMode();
        ReturnToGame();
        return true;
      }
      if (sender == mQuit) {
        AskQuit();
        return true;
      }
      break;
    case UIE_STATECHANGED:
      OnStateChange(sender);
      break;
    case UIE_DIALOGOPENED:
      // The flag is set whatever the result, so a failed check is reported at the first opening
      // and not at each one.
      if (sender == this && !sCheckedOnce) {
        const bool passed = CheckSpecificationFiles();
        sCheckedOnce = true;
        // OK only: the notice shows no Cancel after Show.
        if (!passed) {
          // With no question pending, the closing of this notice is not taken for an answer below.
          mPendingQuestion = nullptr;
          GetMainMenuNotice().Show("ID_GAME_CHECK_FAILED", true, false, this);
        }
      }
      break;
    case UIE_DIALOGCLOSED: {
      if (sender == &GetMainMenuNotice()) {
        // The notice box is shared, so its closing counts only if this menu was the listener and
        // had asked something.
        if (GetMainMenuNotice().GetListener() != this || mPendingQuestion == nullptr) break;
        // Worked out before mPendingQuestion is cleared. The comparison with mQuit keeps the
        // acceptance of any other question from ending the program.
        const bool quit = mPendingQuestion == mQuit && GetMainMenuNotice().WasAccepted();
        mPendingQuestion = nullptr;
        Show();
        if (quit) BLRequestQuit();
        return true;
      }
      if (IsMainMenuScreen(sender)) {
        Show();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return UITransitionDialog::OnEvent(event);
}

// Each way out sets mPictureValid, so a failed attempt never leaves an older picture marked as
// current.
void CVi3MainMenu::TakeScreenPicture() {
  if (!Vision::IsInitialized() || !Vision::Video.IsModeSet()) {
    mPictureValid = false;
    return;
  }
  const int width = Vision::Video.GetXRes();
  const int height = Vision::Video.GetYRes();
  if (width <= 0 || height <= 0) {
    mPictureValid = false;
    return;
  }
  // The buffer is kept while the screen size stays the same, so repeated openings do not allocate.
  if (width != mPictureWidth || height != mPictureHeight || mPicture.empty()) {
    mPicture.clear();
    try {
      // The casts make the product a size_t before it can overflow an int. A screen of 1920 x 1080
      // needs 6,220,800 bytes.
      mPicture.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    } catch (const std::bad_alloc&) {
      LogPrintf("?CVi3MainMenu::TakeScreenPicture: Out of memory");
      mPictureValid = false;
      // No real screen has these sizes, so the next call allocates again.
      mPictureWidth = mPictureHeight = -1;
      return;
    }
    mPictureWidth = width;
    mPictureHeight = height;
  }
  mPictureValid = Vision::Game.WriteScreenToBuffer(0, 0, width, height, mPicture.data());
  if (mPictureValid) return;
  // The last frame was shown and its buffer is gone: the view is drawn again, not shown, and read.
  RenderFrameNow();
  mPictureValid = Vision::Game.WriteScreenToBuffer(0, 0, width, height, mPicture.data());
}

// The caller must pass width * height * 3 bytes, with the bottom row first as MakeThumbnailFrom
// reads them. They are copied, so the source may go afterwards.
void CVi3MainMenu::SetPicture(const uint8_t* rgb, int width, int height) {
  mPicture.assign(rgb, rgb + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  mPictureWidth = width;
  mPictureHeight = height;
  mPictureValid = true;
}

// Averages a block of pixels for each thumbnail cell. At 640 x 480 a block is 10 x 10; cell c = 1
// takes columns 10 to 19. At a width of 100 the blocks are one or two columns wide, and the last
// still ends at the edge. The out buffer must hold kThumbnailBytes.
int CVi3MainMenu::MakeThumbnailFrom(const uint8_t* picture, int width, int height, uint8_t* out) {
  // A picture smaller than the thumbnail would leave empty cells (a division by zero).
  if (picture == nullptr || width < kThumbnailWidth || height < kThumbnailHeight) return -1;
  uint8_t* write = out;
  for (int r = 0; r < kThumbnailHeight; ++r) {
    const int top0 = r * height / kThumbnailHeight;
    const int top1 = (r + 1) * height / kThumbnailHeight;
    for (int c = 0; c < kThumbnailWidth; ++c) {
      const int x0 = c * width / kThumbnailWidth;
      const int x1 = (c + 1) * width / kThumbnailWidth;
      uint64_t sum[3] = {0, 0, 0};
      for (int t = top0; t < top1; ++t) {
        // Row t counts from the top but the picture starts at the bottom: with a height of 480, t
        // = 0 reads row 479.
        const uint8_t* row = picture + static_cast<size_t>(height - 1 - t) * width * 3;
        for (int x = x0; x < x1; ++x)
          for (int k = 0; k < 3; ++k) sum[k] += row[x * 3 + k];
      }
      // At least 1, because the size test at the start leaves no block empty. The division rounds
      // down.
      const uint64_t count = static_cast<uint64_t>(top1 - top0) * static_cast<uint64_t>(x1 - x0);
      *write++ = static_cast<uint8_t>(sum[2] / count);
      *write++ = static_cast<uint8_t>(sum[1] / count);
      *write++ = static_cast<uint8_t>(sum[0] / count);
    }
  }
  return kThumbnailBytes;
}

// Takes a picture itself if none is valid. On -1 the three size values are left unchanged.
int CVi3MainMenu::MakeThumbnail(uint8_t* out, int& width, int& height, int& bytesPerPixel) {
  if (!mPictureValid) TakeScreenPicture();
  if (!mPictureValid) return -1;
  const int bytes = MakeThumbnailFrom(mPicture.data(), mPictureWidth, mPictureHeight, out);
  if (bytes < 0) return -1;
  width = kThumbnailWidth;
  height = kThumbnailHeight;
  bytesPerPixel = 3;
  return bytes;
}

void CVi3MainMenu::StartMainTheme() {
  // A theme that already plays goes on, so opening the menu twice does not start a second stream.
  if (mTheme != nullptr) return;
  AManager* manager = AManager::GetExisting();
  if (manager == nullptr) return;
  mTheme = manager->CreateStream(BLWString(u"base:Audio/Soundtracks/01_maintheme.ogg"), ASC_VOLUME);
  if (mTheme == nullptr) return;
  // The volume holds before the first buffer plays.
  RefreshThemeVolume();
  mTheme->Play(true);
}

int CVi3MainMenu::ThemeVolumeDb() {
  const AHelper* player = AHelper::GetExisting();
  // Without a sound player the theme gets full volume, 1.0.
  return AHelper::VolumeToDB(player != nullptr ? player->GetMusicVolume() : 1.0f);
}

void CVi3MainMenu::RefreshThemeVolume() {
  if (mTheme == nullptr) return;
  // The value is kept because Update compares against it; setting the volume without it would make
  // Update refresh again on every pass.
  mThemeVolumeDb = ThemeVolumeDb();
  mTheme->SetVolume(mThemeVolumeDb);
}

void CVi3MainMenu::StopMainTheme() {
  if (mTheme == nullptr) return;
  if (AManager* manager = AManager::GetExisting()) manager->ReleaseStream(mTheme);
  // Dropped even if the manager is gone, as IsMainThemePlaying goes by this pointer alone.
  mTheme = nullptr;
}
