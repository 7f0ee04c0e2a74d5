#include "Gui/cvi3mainmenuvideo.h"

#include "Game/emission.h"
#include "Game/game.h"
#include "Gui/cvi3lobby.h"
#include "Gui/cvi3lobbyfinish.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/cvi3voicemenu.h"
#include "Gui/frontcontroller.h"
#include "gfx/vbitmap.h"
#include "gfx/vvideotexture.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistaticvideo.h"

namespace {

constexpr const char* kTitleSceneId = "bmpTitleScene";
constexpr const char* kTitleNameId = "bmpTitleName";  // the game's name over the scene's sky

// The title scene's picture, kept while a game stands behind the menus.
BLWString& TitlePicture() {
  static BLWString picture;
  return picture;
}

// Over a game the scene keeps its place and takes the clicks beside the menu, as it does over
// the title flight, so that no click reaches the game's windows behind; only its picture goes.
void ShowTitleSceneOf(UIBase* screen, bool shown) {
  if (screen == nullptr) return;
  if (auto* name = dynamic_cast<UIElement*>(screen->FindElementById(kTitleNameId))) {
    if (shown && name->IsSleeping()) name->Show();
    else if (!shown && !name->IsSleeping()) name->Hide();
  }
  auto* scene = dynamic_cast<UIStaticBitmap*>(screen->FindElementById(kTitleSceneId));
  if (scene == nullptr) return;
  VBitmap* picture = scene->GetBitmap();
  if (!shown && picture != nullptr) {
    TitlePicture() = picture->GetName();
    picture->SetVisible(false);
    scene->SetBitmapObject(nullptr, false);
  } else if (shown && picture == nullptr && !TitlePicture().IsEmpty()) {
    scene->SetBitmap(TitlePicture(), false);
  }
}

}  // namespace

bool GameBehindMenus() {
  if (gGame == nullptr) return false;
  EMission* mission = gGame->GetMission();
  return mission != nullptr && mission->GetMissionState() == MISSION_RUNNING;
}

void ShowMenuTitleScenes(bool shown) {
  // Closed screens hold no elements; one whose layout is loading holds them before it opens.
  ShowTitleSceneOf(gMainMenu, shown);
  for (int id = 0; id <= static_cast<int>(MainMenuScreenId::kLast); ++id)
    ShowTitleSceneOf(MainMenuScreen(static_cast<MainMenuScreenId>(id)), shown);
  ShowTitleSceneOf(&GetVoiceMenu(), shown);
  ShowTitleSceneOf(&GetLobby(), shown);
  ShowTitleSceneOf(&GetLobbyFinish(), shown);
}

bool CVi3MainMenuVideo::LoadLayout() {
  if (!LoadFromFile(kLayout)) return false;
  // The target keeps the picture it holds (the bundled one shows the menu's scene) until the
  // video's first frame: the box is never black.
  mVideo = dynamic_cast<UIStaticVideo*>(FindElementById("video"));
  mUseCount = 0;
  return true;
}

void CVi3MainMenuVideo::Clear() {
  mVideo = nullptr;
  UINonModalDialog::Clear();
}

void CVi3MainMenuVideo::Update() {
  UINonModalDialog::Update();
  if (mUseCount > 0 && GameBehindMenus() != mGameBehind) FollowGame(!mGameBehind);
}

void CVi3MainMenuVideo::SetPlaying(bool playing) {
  mPlaying = playing;
  if (playing) Show();
  else Hide();
  if (mVideo == nullptr || mVideo->GetVideo() == nullptr) return;
  if (playing) mVideo->GetVideo()->Resume();
  else mVideo->GetVideo()->Pause();
}

void CVi3MainMenuVideo::FollowGame(bool gameBehind) {
  mGameBehind = gameBehind;
  ShowMenuTitleScenes(!gameBehind);
  if (mUseCount > 0 && mPlaying == gameBehind) SetPlaying(!gameBehind);
}

void CVi3MainMenuVideo::Acquire() {
  // Opened on the first use and closed after the last, so no decoder runs behind no menu.
  if (!IsOpen()) {
    Open(nullptr);
    mPlaying = false;
    Hide();
  }
  ++mUseCount;
  // Every screen acquires right after its layout loaded: its title scene follows the game at once.
  FollowGame(GameBehindMenus());
}

void CVi3MainMenuVideo::Release(bool force) {
  if (mUseCount > 0) --mUseCount;
  if (force) mUseCount = 0;
  if (mUseCount == 0) {
    SetPlaying(false);
    if (IsOpen()) Close();
  }
}

void AcquireMenuVideo() {
  if (gMainMenuVideo != nullptr) gMainMenuVideo->Acquire();
}

void ReleaseMenuVideo(bool force) {
  if (gMainMenuVideo != nullptr) gMainMenuVideo->Release(force);
}
