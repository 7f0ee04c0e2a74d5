// The game's parts of the world's save stream: the game clock record and the game block with the
// session's bookkeeping, the running mission or free play, the order stack, the map conditions,
// the camera and interface flags, the windows' blocks, the live particle effects and the mode.
#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Game/cameracontrol.h"
#include "Game/controlscreens.h"
#include "Game/ecampaign.h"
#include "Game/ecutscene.h"
#include "Game/emission.h"
#include "Game/freeplayservices.h"
#include "Game/game.h"
#include "Game/orderscreens.h"
#include "Game/screens.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "physics/phcontrol.h"
#include "world/blockreader.h"
#include "world/conditions.h"
#include "world/escene.h"
#include "world/voicegridoverlay.h"

namespace VI3 {

namespace {

constexpr int kWindowBlocks = 6;  // objectives, base window, ticker, info bar, navigator, radar

// Each window's block is one counted data block in the game block, so that a window that is
// missing when the game is read (no interface) skips its bytes instead of misreading the rest.
bool WriteWindow(int window, Archive& a) {
  // A missing service leaves the block empty, and the empty block is still written, so the number
  // of blocks in the stream stays the same. A service that fails stops the save.
  const ControlScreenServices& s = GetControlScreenServices();
  MemoryArchive block;
  // The inner archive takes the outer version, so that version checks inside a window's block
  // decide alike when writing and reading.
  block.SetVersion(a.GetVersion());
  if (s.writeWindowBlock != nullptr && !s.writeWindowBlock(window, block)) {
    LogPrintf("?the game block: the window block %d could not be written", window);
    return false;
  }
  const std::vector<uint8_t> bytes = block.GetBytes();
  a.Write(bytes.empty() ? nullptr : bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

bool ReadWindow(int window, Archive& a) {
  uint8_t* bytes = nullptr;
  const int count = a.ReadAlloc(&bytes);
  // Ownership is taken before the damage test, so the buffer is freed on every way out. It stays
  // alive until the window has read its block.
  std::unique_ptr<uint8_t[]> owned(bytes);
  if (a.IsDamaged()) {
    LogPrintf("?the game block: cut off in the window block %d", window);
    return false;
  }
  const ControlScreenServices& s = GetControlScreenServices();
  // The bytes are already consumed here, so an empty block or a missing reader counts as success
  // and the stream stands at the next block.
  if (count <= 0 || s.readWindowBlock == nullptr) return true;
  MemoryArchive block;
  block.SetVersion(a.GetVersion());
  // The length is passed times eight: a block of 10 bytes is given as 80.
  block.SetData(owned.get(), count * 8);
  if (s.readWindowBlock(window, block)) return true;
  LogPrintf("?the game block: the window block %d is damaged", window);
  return false;
}

// A count stored as int32: within its bound and the bytes left for entries of entryBytes.
bool ReadCount(ArchiveBlockReader& in, Archive& a, int32_t& count, uint32_t bound, int entryBytes, const char* field) {
  if (!in.Int(count, field)) return false;
  const int64_t left = a.GetBytesLeft();
  if (count < 0 || static_cast<uint32_t>(count) > bound || int64_t(count) * entryBytes > left)
    return in.Fail("%d %s (at most %u, %lld bytes left)", count, field, bound, static_cast<long long>(left));
  return true;
}

// A variable without text, or whose text does not begin with a number, is saved as 0.
int ShadowValue(ConfigVar& var) {
  const char* text = var.GetString();
  return text != nullptr ? std::atoi(text) : 0;
}

}  // namespace

// Rebuilds the in-game map from the waypoints held by the scene, so the scene must be loaded
// first. Without a scene the map is left as it is.
void Game::RestoreInGameMapFromScene() {
  if (gScene == nullptr) return;
  InGameMapState map;
  map.base[0] = gScene->mWaypointBase[0];
  map.base[1] = gScene->mWaypointBase[1];
  map.target[0] = gScene->mWaypointTarget[0];
  map.target[1] = gScene->mWaypointTarget[1];
  for (int kind = 0; kind < 3; ++kind) map.routes[kind] = gScene->mMapWaypoints[kind];
  map.title = gScene->mWaypointMission;
  orderscreens::RestoreInGameMap(map);
}

bool Game::WriteClock(Archive& a) { return mClock.SerializeTo(a); }

// Streams older than kClockAtStreamStart hold no clock at this place. Nothing is consumed for
// them, and SerializeFrom picks the clock up inside the game block.
bool Game::ReadClock(Archive& a) {
  if (a.GetVersion() < kClockAtStreamStart) return true;
  return mClock.SerializeFrom(a);
}

// The order of the writes is the format: SerializeFrom reads the same fields in the same order and
// with the same types. A new field needs a version test on both sides, as the fire phase and the
// camera shake have. False means the block is incomplete and the save must be given up.
bool Game::SerializeTo(Archive& a) {
  a.Write(static_cast<int>(mFadeStart));
  a.Write(static_cast<int>(mFadeState));
  a.Write(static_cast<int>(mUpdatedFrames));
  a.Write(mStepAccumulator);
  a.Write(mFreeplay);
  // Two fixed bytes that the reader consumes and ignores; dropping them would shift everything
  // behind.
  a.Write(false);
  a.Write(false);
  a.Write(static_cast<int>(mFireCursor));
  if (mFreeplay) {
    const FreeplayServices& freeplay = GetFreeplayServices();
    a.Write(static_cast<int>(mFreeplayKind));
    if (freeplay.serializeTo == nullptr || mMission == nullptr || !freeplay.serializeTo(mMission, a)) {
      LogPrintf("?the game block: the free play cannot be saved");
      return false;
    }
  } else {
    a.Write(mMissionName.ToWide());
    if (mMission != nullptr) {
      if (!mMission->SerializeTo(a)) return false;
    } else {
      // Without a mission a default one is written, so the reader finds a mission block of the
      // usual form after the name.
      EMission blank;
      if (!blank.SerializeTo(a)) return false;
    }
    ECampaign* campaign = ECampaign::GetInstance();
    // Stands for "outside the campaign" when it is -1; the reader then leaves the briefing and
    // tips ids empty.
    a.Write(static_cast<int>(campaign != nullptr ? campaign->GetCurrentMission() : -1));
  }
  if (!mOrderStack.SerializeTo(a)) return false;
  a.Write(static_cast<int>(mCameraHeightOffset));
  a.Write(static_cast<int>(mPendingMission));
  a.Write(static_cast<int>(mStepCounter));
  a.Write(static_cast<int>(ShadowValue(cvar::z4_shadow_object())));
  a.Write(static_cast<int>(ShadowValue(cvar::z4_shadow_terrain())));
  Conditions* conditions = Conditions::GetInstance();
  if (conditions == nullptr || !conditions->SerializeTo(a)) return false;
  a.Write(mOrderTargetMode);
  a.Write(mMinimapTexture);
  const CameraControl& c = GetCameraControl();
  a.Write(c.xyMovement);
  a.Write(c.zMovement);
  a.Write(c.rotation);
  a.Write(c.entryPoint);
  a.Write(static_cast<int>(mJumpTarget));
  a.Write(mInputLock);
  a.Write(mCameraMovement);
  for (int window = 0; window < kWindowBlocks; ++window)
    if (!WriteWindow(window, a)) return false;
  a.Write(mMultiSelection);
  a.Write(mShowVehiclePageAfterOrder);
  a.Write(mLoadingText);
  a.Write(mLoadingValue);
  a.Write(static_cast<int>(mEffects.GetCount()));
  for (auto* n = mEffects.GetHead(); n != nullptr; n = n->next) a.Write(n->value);
  a.Write(static_cast<int>(mGameMode));
  a.Write(static_cast<int>(mLocalPlayer));
  a.Write(static_cast<int>(mActivePlayer));
  a.Write(static_cast<int>(mSendToTargets.size()));
  for (int32_t id : mSendToTargets) a.Write(static_cast<int>(id));
  a.Write(mUpdateMissionWhilePaused);
  a.Write(mNavigatorCounter);
  if (a.GetVersion() >= kFirePhaseVersion) a.Write(static_cast<int>(mFirePhase));
  if (a.GetVersion() >= kCameraShakeVersion) {
    // Without a cut scene a default shake state is written, so the bytes are there in either case.
    const ECutScene* cutscene = mMission != nullptr ? mMission->GetCutScene() : nullptr;
    if (!ECutScene::WriteShakeState(a, cutscene != nullptr ? cutscene->GetShakeState() : ECutScene::ShakeState()))
      return false;
  }
  return true;
}

// Accepts an empty name, or an existing file below the mission folder. The prefix is compared
// without regard to case, and the name must be longer than it, which also makes rest[0] valid.
// Subfolders pass, but "..", a colon, a backslash or a leading slash after the prefix is refused,
// so the path cannot climb out of the folder. Without a file system every name but the empty one
// is refused.
bool Game::IsLoadableMissionName(const BLString& name) {
  const std::string text(name.Text());
  if (text.empty()) return true;
  static const std::string kFolder = "mod:/scripts/game/mission/";
  if (text.size() <= kFolder.size() || strncasecmp(text.c_str(), kFolder.c_str(), kFolder.size()) != 0) return false;
  const std::string rest = text.substr(kFolder.size());
  if (rest.find("..") != std::string::npos || rest.find(':') != std::string::npos ||
      rest.find('\\') != std::string::npos || rest[0] == '/')
    return false;
  BLFileSystem* fs = BLFileSystem::GetInstance();
  return fs != nullptr && fs->Exists(name.ToWide());
}

// Mirrors SerializeTo field by field and rebuilds what is not stored, such as the windows' setup
// and the radar symbols. The scene must already be loaded, because the fire cursor, map, selection
// and voice grid are taken from it. The header is checked before most of the session changes; a
// false returned later leaves the fields taken over so far in place, so the caller cannot go on
// with the previous game.
bool Game::SerializeFrom(Archive& a) {
  const int version = a.GetVersion();
  ArchiveBlockReader in(a, "the game block");
  int32_t fadeStart = 0, fadeState = 0, frames = 0, fireCursor = -1, kind = 0;
  float accumulator = 0.0f;
  bool freeplay = false, zero = false;
  if (!in.Int(fadeStart, "the fade start") || !in.Int(fadeState, "the fade state")) return false;
  // Older streams keep the clock between the fade state and the frame count, so it has to be read
  // exactly here.
  if (version < kClockAtStreamStart && !mClock.SerializeFrom(a)) return false;
  if (!in.Int(frames, "the frame count") || !in.Float(accumulator, "the step time") ||
      !in.Bool(freeplay, "the free-play flag") || !in.Bool(zero, "a zero byte") || !in.Bool(zero, "a zero byte") ||
      !in.Int(fireCursor, "the fire cursor"))
    return false;
  BLWString missionName;
  if (freeplay) {
    if (!in.Int(kind, "the free-play kind")) return false;
    if (kind < 0 || kind > 4) return in.Fail("a free-play kind %d outside 0 .. 4", kind);
  } else {
    if (!in.Wide(missionName, "the mission name")) return false;
    // The save names the script its load runs: only an existing mission script is taken.
    if (!IsLoadableMissionName(missionName.ToNarrow()))
      return in.Fail("the mission script \"%s\" is not a mission script of the modification",
                     missionName.ToNarrow().Text());
  }

  // From here on the session takes the saved state.
  mUpdatedFrames = frames;
  // The saved step time is read only to move on in the stream; the game resumes with one full
  // step's worth in the accumulator.
  mStepAccumulator = static_cast<float>(GetStepLength());
  mFreeplay = freeplay;
  mFireCursor = -1;
  // The cursor is kept only if its fire object exists in the loaded scene; otherwise it stays at
  // -1.
  if (fireCursor != -1 && gScene != nullptr && gScene->GetFireObject(fireCursor) != nullptr) mFireCursor = fireCursor;
  if (freeplay) {
    const FreeplayServices& services = GetFreeplayServices();
    if (mMission == nullptr && services.create != nullptr) {
      EMission* created = services.create();
      // The create service may already have set the mission itself, hence the second test before
      // the new one is installed.
      if (created != nullptr && mMission == nullptr) SetMission(created);
    }
    mFreeplayKind = kind;
    if (mMission == nullptr || services.serializeFrom == nullptr || !services.serializeFrom(mMission, a, kind))
      return in.Fail("the free play's block cannot be read");
  } else {
    // The cursor and the frame count are put back after LoadMission, so the saved values hold
    // whatever starting the mission does to them. The mission's own state is read afterwards, over
    // the freshly started script.
    const int fire = mFireCursor;
    LoadMission(missionName.ToNarrow());
    mFireCursor = fire;
    mUpdatedFrames = frames;
    if (mMission == nullptr || !mMission->SerializeFrom(a)) return false;
    int32_t campaignMission = -1;
    if (!in.Int(campaignMission, "the campaign mission")) return false;
    if (ECampaign* campaign = ECampaign::GetInstance()) campaign->SetCurrentMission(campaignMission);
    // Kept apart from the campaign object, since the window texts below need the index even when
    // there is no campaign instance.
    mCampaignMissionRead = campaignMission;
  }
  if (!mOrderStack.SerializeFrom(a)) return false;
  int32_t heightOffset = 0, pending = 0, steps = 0, shadowObject = 0, shadowTerrain = 0;
  if (!in.Int(heightOffset, "the camera height") || !in.Int(pending, "the pending mission") ||
      !in.Int(steps, "the step counter") || !in.Int(shadowObject, "the object shadow") ||
      !in.Int(shadowTerrain, "the terrain shadow"))
    return false;
  mCameraHeightOffset = heightOffset;
  mPendingMission = pending;
  mStepCounter = steps;
  cvar::z4_shadow_object().SetInt(shadowObject);
  cvar::z4_shadow_terrain().SetInt(shadowTerrain);
  Conditions* conditions = Conditions::GetInstance();
  if (conditions == nullptr || !conditions->SerializeFrom(a)) return false;
  CameraControl& c = GetCameraControl();
  BLWString minimap;
  int32_t jump = -1;
  // The minimap and the jump target go through locals, while the switches are read straight into
  // the live objects.
  if (!in.Bool(mOrderTargetMode, "the order-target mode") || !in.Wide(minimap, "the minimap") ||
      !in.Bool(c.xyMovement, "the camera's x-y switch") || !in.Bool(c.zMovement, "the camera's height switch") ||
      !in.Bool(c.rotation, "the camera's rotation switch") || !in.Bool(c.entryPoint, "the entry switch") ||
      !in.Int(jump, "the jump target") || !in.Bool(mInputLock, "the input lock") ||
      !in.Vector(mCameraMovement, "the camera movement"))
    return false;
  // The stored lock was a pause's (a save from the menu) or a cut scene's; the loaded game is not
  // paused and its cut scene is not saved, so the lock stays only while a cut scene runs again.
  mInputLock = mInputLock && mMission != nullptr && mMission->IsCutSceneRunning();
  mMinimapTexture = minimap;
  mJumpTarget = jump;
  screens::SetNewVehicleHighlight(true);
  if (!mFreeplay) {
    screens::ResetIngameWindows();
    // A mission started outside the campaign (index -1) has no briefing or tips ids, as at its start.
    if (mCampaignMissionRead >= 0) {
      // The index is padded to two digits: mission 7 gives "ID_07" and "M07_TIPS".
      screens::SetObjectivesMission(BLString::Printf("ID_%02i", mCampaignMissionRead).Text());
      screens::SetTipsText(BLWString::Printf(u"M%02i_TIPS", mCampaignMissionRead));
    } else {
      screens::SetObjectivesMission("");
      screens::SetTipsText(BLWString(u" "));
    }
  } else {
    screens::SetIngameLayout(mFreeplayKind == 2);
    screens::SetTipsText(BLWString(u"FREEPLAY_TIPS"));
  }
  screens::EnableBaseWindows(false);
  // The window blocks are stored in one run, 0 to 5, but read in three groups with setup between
  // them. That setup must not read from the archive, or the following blocks would be misread.
  if (!ReadWindow(0, a)) return false;
  if (PHControl* physics = PHControl::GetCurrent()) physics->Reset();
  // A minimap file that no longer exists clears the radar texture instead of failing the load.
  if (BLFileSystem* fs = BLFileSystem::GetInstance(); fs != nullptr && minimap.Length() > 0 && fs->Exists(minimap))
    screens::SetRadarTexture(minimap);
  else
    screens::SetRadarTexture(BLWString());
  UpdateMinimapBounds();
  if (orderscreens::InGamePageExists()) {
    // The map of the game before the load goes: its vehicles would travel twice.
    orderscreens::ResetInGameMap();
    RestoreInGameMapFromScene();
    mOrderStack.RestoreArrivalIndicators();
  }
  AddRadarSymbols();
  if (gScene != nullptr && gScene->GetVoiceGrid() != nullptr) gScene->GetVoiceGrid()->Build(*gScene);
  for (int window = 1; window <= 2; ++window)
    if (!ReadWindow(window, a)) return false;
  if (gScene != nullptr && gScene->GetSelection().GetCount() == 1)
    screens::ShowObjectInfo(gScene->GetSelection().GetHead()->value);
  // A start time above -1 is taken as a cooldown still running, so the entry begins disabled.
  if (mOrderStack.GetPlaneCooldownStart() > -1.0f) orderscreens::SetEntryEnabled(u"LF", false);
  // Fades are restarted, not resumed: the saved start time is not used. Any positive state, 1 as
  // well as 2, begins again now in state 2; a negative one runs a new fade-in; zero shows none.
  if (fadeState > 0) {
    mFadeStart = InputClockMs();
    mFadeState = 2;
  } else if (fadeState < 0) {
    StartFadeIn();
    // Set again after StartFadeIn, so that the saved step count holds.
    mStepCounter = steps;
  } else {
    mFadeState = 0;
    mFadeShown = false;
  }
  (void)fadeStart;
  for (int window = 3; window < kWindowBlocks; ++window)
    if (!ReadWindow(window, a)) return false;
  int32_t effects = 0;
  if (!in.Bool(mMultiSelection, "the multi-selection switch") ||
      !in.Bool(mShowVehiclePageAfterOrder, "the vehicle page switch") || !in.Wide(mLoadingText, "the loading text") ||
      !in.Float(mLoadingValue, "the loading value") ||
      !ReadCount(in, a, effects, kMaxSavedEffects, 4, "particle effects"))
    return false;
  for (int32_t i = 0; i < effects; ++i) {
    if (ParticleManager::IsDestroyed()) {
      // Without a particle system the snapshots are skipped.
      std::vector<uint8_t> skip(Archive::kScratchSize);
      a.Read(skip.data(), Archive::kScratchSize);
      if (a.IsDamaged()) return in.Fail("a particle effect is cut off");
      continue;
    }
    ParticleEffect* effect = ParticleManager::GetInstance()->CreateEffectFromTemplate(nullptr);
    a.Read(effect);
    if (a.IsDamaged()) {
      // The effect joins the game's list only after a complete read, so one that is cut off has to
      // be destroyed here.
      ParticleManager::GetInstance()->DestroyEffect(effect);
      return in.Fail("the particle effect %d is cut off", i);
    }
    AddEffect(effect);
  }
  PurgeFinishedEffects();
  int32_t mode = 0, local = 0, active = -1, targets = 0;
  if (!in.Int(mode, "the game mode") || !in.Int(local, "the local player") || !in.Int(active, "the active player"))
    return false;
  // The range is tested before the cast to Mode. The player numbers are tested likewise before
  // they are stored as slot indices; only the active player may be -1.
  if (mode < 0 || mode > 12) return in.Fail("a game mode %d outside 0 .. 12", mode);
  if (local < 0 || local >= kMaxPlayers) return in.Fail("a local player %d outside 0 .. 3", local);
  if (active < -1 || active >= kMaxPlayers) return in.Fail("an active player %d outside -1 .. 3", active);
  mGameMode = static_cast<Mode>(mode);
  mLocalPlayer = local;
  mActivePlayer = active;
  mRemoteRequest = false;
  RegisterInputActions();
  // A transport mission keeps its department lock.
  if (ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance())
    if (const ECampaignMission* entry = campaign->FindMission(GetMissionIndex()); entry != nullptr && entry->transevac)
      screens::EnableDepartmentSwitches(false);
  // The countdown is not saved; it starts afresh at the configured time.
  mAutosaveCountdown = cvar::z4_autosave_time().GetFloat();
  mSendToTargets.clear();
  if (!ReadCount(in, a, targets, kMaxSendToTargets, 4, "send-to targets")) return false;
  for (int32_t i = 0; i < targets; ++i) {
    int32_t id = 0;
    if (!in.Int(id, "a send-to target")) return false;
    mSendToTargets.push_back(id);
  }
  // Streams older than kPauseUpdateFlag lack this byte, so the default has to be set first.
  mUpdateMissionWhilePaused = false;
  if (version >= kPauseUpdateFlag && !in.Bool(mUpdateMissionWhilePaused, "the paused mission update")) return false;
  if (!in.Narrow(mNavigatorCounter, "the navigator counter")) return false;
  // An older stream holds no shake: the loaded game starts without one, as in a fresh process.
  ECutScene::ShakeState shake;
  if (version >= kFirePhaseVersion) {
    int32_t phase = 0;
    if (!in.Int(phase, "the fire phase")) return false;
    if (phase < 0 || phase >= kMaxFireSlots)
      return in.Fail("a fire phase %d outside 0 .. %d", phase, kMaxFireSlots - 1);
    mFirePhase = phase;
  }
  if (version >= kCameraShakeVersion && !ECutScene::ReadShakeState(a, shake)) return false;
  // Applied last, once the whole block has been read, and also for older streams, where the
  // default state clears any shake.
  if (mMission != nullptr && mMission->GetCutScene() != nullptr) mMission->GetCutScene()->SetShakeState(shake);
  return true;
}

}  // namespace VI3
