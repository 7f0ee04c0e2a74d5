/*
 * Saves the running game to a file and loads one back, joining the game, the campaign, the scene
 * and the screens. Saving fills a header first, presents one frame with a notice, then passes
 * WriteWorld to the file writer. Loading passes PrepareLoad and ReadWorld to the file reader, so
 * the loading screen and the game's own preparation happen inside that call. The state comes from
 * the globals gGame and gScene, tested for null like the optional screen entries.
 */
#include "Game/sessionsave.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/screenservices.h"
#include "app/engineframe.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "ui/uimanager.h"
#include "world/escene.h"

namespace {

constexpr const char* kDummyThumbnail = "Textures\\save_dummy.tga";

// Steps divided by the tick rate, rounded to the nearest second: 50 steps at 20 ticks are 2.5,
// plus 0.5 gives 3. Without a game or with a rate of zero or less it is 0.
int PlaySeconds() {
  if (gGame == nullptr) return 0;
  const int ticks = cvar::z4_tickspersecond().GetInt();
  if (ticks <= 0) return 0;
  return static_cast<int>(static_cast<double>(gGame->GetStepCounter()) / ticks + 0.5);
}

// The thumbnail from the main menu's screen picture, else the dummy picture.
void FillThumbnail(SaveGameHeader& header) {
  const ScreenServices& screens = GetScreenServices();
  if (cvar::z4_make_screenshot().GetBool() && screens.saveScreenshotToBuffer != nullptr) {
    int width = 0, height = 0, bytes = 0;
    // The picture goes straight into the header, but its size fields are set only on success;
    // after -1 the dummy picture overwrites it from the start.
    if (screens.saveScreenshotToBuffer(header.thumbnail, width, height, bytes) != -1) {
      header.thumbnailWidth = width;
      header.thumbnailHeight = height;
      header.thumbnailBytesPerPixel = bytes;
      return;
    }
  }
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!Vision::TextureManager.LoadTextureFileToBuffer(kDummyThumbnail, rgba, width, height)) return;
  // Both sides are checked, as the copy writes three bytes per pixel and reads four: 64 x 48 needs
  // 9216 bytes in the header and 12288 in the source.
  if (width <= 0 || height <= 0 || width * height * 3 > SaveGameHeader::kThumbnailBytes ||
      rgba.size() < static_cast<size_t>(width) * height * 4) {
    LogPrintf("?%s does not fit into a save game's thumbnail", kDummyThumbnail);
    return;
  }
  // RGBA becomes blue-green-red as in the screenshot, without alpha: 10, 20, 30, 255 is stored as
  // 30, 20, 10.
  for (int i = 0; i < width * height; ++i) {
    header.thumbnail[i * 3 + 0] = rgba[i * 4 + 2];
    header.thumbnail[i * 3 + 1] = rgba[i * 4 + 1];
    header.thumbnail[i * 3 + 2] = rgba[i * 4 + 0];
  }
  header.thumbnailWidth = width;
  header.thumbnailHeight = height;
  header.thumbnailBytesPerPixel = 3;
}

// A missing scene counts as a failed write or read, not as an empty world.
bool WriteWorld(Archive& archive, void*) { return gScene != nullptr && gScene->SerializeTo(archive); }
bool ReadWorld(Archive& archive, void*) { return gScene != nullptr && gScene->SerializeFrom(archive); }

void PrepareLoad(SaveGameLoad& load, void*) {
  const ScreenServices& screens = GetScreenServices();
  if (screens.showLoadingScreen != nullptr) screens.showLoadingScreen(load.missionIndex, load.freeplayKind);
  if (gGame != nullptr) gGame->PrepareLoad();
  if (screens.setLoadingScreenTitle != nullptr) {
    int day, month, year, hour, minute;
    load.header.GetCreationDate(day, month, year, hour, minute);
    screens.setLoadingScreenTitle(BLWString(load.header.comment),
                                  BLWString::Printf(u"%d.%d.%d - %02d:%02d h", day, month, year, hour, minute));
  }
  // The frame is pushed out by hand, so that the loading screen is visible before the world is
  // read.
  if (UIManager* ui = UIManager::GetInstance()) ui->Render();
  RenderFrameNow();
  PresentFrame();
}

}  // namespace

// A campaign entry for the current mission wins, even in free play. Otherwise a game outside free
// play is an unknown mission, and free play is named by its kind.
void GetDefaultSaveGameComment(BLWString& comment) {
  if (gGame != nullptr && gGame->GetMission() != nullptr) {
    if (ECampaign* campaign = ECampaign::GetInstance()) {
      if (const ECampaignMission* entry = campaign->FindMission(gGame->GetMissionIndex())) {
        comment = TranslateString(entry->narrowName.Text());
        return;
      }
    }
  }
  if (gGame == nullptr || !gGame->IsFreeplay()) {
    comment = u"unknown mission";
    return;
  }
  static const char* const kIds[] = {"ID_FREEPLAY_NEVERENDING", "ID_FREEPLAY_CHALLENGE", "ID_STATIC_CAMPAIGN",
                                     "ID_FREEPLAY_NEVERENDING_MP", "ID_FREEPLAY_CHALLENGE_MP"};
  const int kind = gGame->GetFreeplayKind();
  // The kind indexes the table, so the order of the ids and the bound of 5 must change together.
  // Other kinds give an empty comment.
  comment = kind >= 0 && kind < 5 ? TranslateString(kIds[kind]) : BLWString(u"");
}

void FillSaveGameHeader(SaveGameHeader& header, const char16_t* comment) {
  BLWString text(comment);
  if (comment == nullptr) {
    LogPrintf("Serialize->GetDefaultSaveGameComment");
    GetDefaultSaveGameComment(text);
  }
  LogPrintf("Serialize->Init SaveGameHeader");
  // Starting from a fresh header means that the thumbnail fields keep their defaults when no
  // picture can be loaded.
  header = SaveGameHeader();
  header.version = SaveGameHeader::kVersion;
  header.playSeconds = PlaySeconds();
  LogPrintf("Serialize->Computing CreationTime");
  header.SetCreationTime(LocalFileTimeNow());
  LogPrintf("Serialize->SettingComment");
  header.SetComment(text.c_str());
  LogPrintf("Serialize->SaveScreenshotToBuffer");
  FillThumbnail(header);
}

BLWString SaveFailureText(int systemError) {
  const char* reason = nullptr;
  switch (systemError) {
    case 0: reason = "ID_LOADSAVE_NOTWRITTEN"; break;
    case EACCES:
    case EPERM:
    case EROFS: reason = "ID_LOADSAVE_FOLDERLOCKED"; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: reason = "ID_LOADSAVE_DISKFULL"; break;
    case ENOENT:
    case ENOTDIR: reason = "ID_LOADSAVE_NOFOLDER"; break;
    default: break;
  }
  BLWString text = TranslateString("ID_LOADSAVE_NOTSAVED") + u" ";
  if (reason != nullptr) return text + TranslateString(reason);
  // Any other reason in the system's words.
  char buffer[256];
  // The returned pointer is used, not the buffer, because the GNU strerror_r may return a fixed
  // string and leave the buffer untouched.
  return text + BLWString(strerror_r(systemError, buffer, sizeof buffer)) + u".";
}

bool SaveGame(const char* fileName, const char16_t* comment) {
  SaveGameHeader* header = new (std::nothrow) SaveGameHeader;
  if (header == nullptr) return false;
  FillSaveGameHeader(*header, comment);

  // The notice stays on screen while the file is written.
  const ScreenServices& screens = GetScreenServices();
  if (screens.showNotice != nullptr) screens.showNotice("ID_GAME_IS_SAVED");
  if (UIManager* ui = UIManager::GetInstance()) ui->Render();
  RenderFrameNow();
  PresentFrame();

  // -1 marks no game, and for the kind also a game outside free play.
  const int32_t mission = gGame != nullptr ? gGame->GetMissionIndex() : -1;
  const int32_t kind = gGame != nullptr && gGame->IsFreeplay() ? gGame->GetFreeplayKind() : -1;
  int error = 0;
  const bool ok = WriteSaveGameFile(fileName, *header, mission, kind, WriteWorld, nullptr, &error);
  // The notice closes on success and failure alike, before a failure message opens.
  if (screens.closeNotice != nullptr) screens.closeNotice();
  delete header;
  if (!ok) {
    const BLWString text = SaveFailureText(error);
    LogPrintf("?The game was not saved to '%s': %S", fileName != nullptr ? fileName : "", text.c_str());
    if (screens.showMessage != nullptr) screens.showMessage(text);
  }
  return ok;
}

bool LoadGame(const char* fileName) {
  SaveGameLoad* load = new (std::nothrow) SaveGameLoad;
  if (load == nullptr) return false;
  const bool ok = ReadSaveGameFile(fileName, *load, PrepareLoad, ReadWorld, nullptr);
  // Runs after a failed read too, so that a loading screen opened by PrepareLoad does not stay up.
  if (GetScreenServices().closeLoadingScreen != nullptr) GetScreenServices().closeLoadingScreen();
  delete load;
  return ok;
}

// A null file name becomes an empty one, while a null comment passes through and selects the
// default.
bool SaveGameToFile(const char16_t* fileName, const char16_t* comment) {
  const BLString name(fileName != nullptr ? fileName : u"");
  return SaveGame(name.c_str(), comment);
}

bool LoadGameFromFile(const char16_t* fileName) {
  const BLString name(fileName != nullptr ? fileName : u"");
  return LoadGame(name.c_str());
}
