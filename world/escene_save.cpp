// EScene: the world's save stream (version 281): the scene's own state, the
// actor directory and every actor's state, and at fixed places the save
// parts of the game (its clock and its block, through the scene link; small
// versioned blocks while no game exists), the grid, the route finder, the
// camera, the weather, the sun, the lens, the fire sounds and the bloom.
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "app/registrations/appregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "app/vcamera.h"
#include "audio/ahelper.h"
#include "audio/ambientsoundmanager.h"
#include "audio/musicmanager.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "gfx/particlemanager.h"
#include "gfx/renderrandom.h"
#include "gfx/scenelighting.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "router/eroutefinder.h"
#include "router/eroutersearch.h"
#include "world/archiveblock.h"
#include "world/blockreader.h"
#include "world/cameraflight.h"
#include "world/conditions.h"
#include "world/ebloodspot.h"
#include "world/edirtspot.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/egroundprint.h"
#include "world/entryexitpoint.h"
#include "world/eopenhouse.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/floortextureset.h"
#include "world/groundlayers.h"
#include "world/precipitation.h"
#include "world/prototype.h"
#include "world/prototypetable.h"
#include "world/scenebackup.h"
#include "world/scenelink.h"
#include "world/trafficjunction.h"

// Carries the running world through one flat stream in which a part's place tells what it is:
// WriteSaveStream puts the parts out and SaveStreamRead::Run takes them in the same order, so a
// change to one side needs its match on the other. The head (version and modification) is checked
// before the world is touched; the body then empties the world and fills it. SerializeFrom wraps
// both with a backup for a body that fails halfway. Later additions stand at the tail behind
// version tests. The assertion breaks the build if the scene and the router searches disagree on
// the version that brought exact paths.
static_assert(EScene::kRouterExactResultVersion == ERouterSearch::kExactPathVersion,
              "the route finder reads its searches' exact paths from the scene's version");

namespace {

// Notes the particle effects a save writes or a load reads while it lasts.
class ParticleStateRecord {
 public:
  // Each end asks for the manager itself, so a run without particle effects passes through both
  // without doing anything.
  ParticleStateRecord() {
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->BeginStateRecord();
  }
  // Runs on every way out of the scope, so the many early returns in the writer and the reader
  // cannot leave the manager recording.
  ~ParticleStateRecord() {
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->EndStateRecord();
  }
  // A copy would end the same record a second time when it is destroyed.
  ParticleStateRecord(const ParticleStateRecord&) = delete;
  ParticleStateRecord& operator=(const ParticleStateRecord&) = delete;
};

// The version of the small blocks of the parts whose owners keep no state.
constexpr unsigned int kPartVersion = 1;
// The fire sounds' row: version 2 carries their state, version 3 the
// burning fires' order (the round robin's shares follow it).
constexpr unsigned int kFireSoundsVersion = 3;
// The most prints or spots of one kind a save stream may hold.
constexpr uint32_t kMaxGroundMarks = 1 << 16;

// The stream order of the 23 scoring values by member position (1-based).
constexpr int kScoringOrder[23] = {21, 20, 19, 9, 8, 7, 15, 14, 13, 12, 11, 10, 6, 5, 4, 3, 2, 1, 23, 18, 17, 16, 22};

// Each save stream bounds its counts by these before anything is allocated.
constexpr uint32_t kMaxActors = EScene::kMaxMapActors;
// A count is checked against its limit and against the least number of bytes an entry can take, so
// a damaged count is refused before the loop that would act on it.
constexpr uint32_t kMaxEntries = EScene::kMaxTableEntries;

// Takes any version up to kPartVersion, so 0 and 1 pass and 2 is refused with the part's name in
// the message. Nothing follows the number in these small blocks.
bool ReadPartVersion(ArchiveBlockReader& in, const char* part) {
  uint32_t version = 0;
  if (!in.UInt(version, part)) return false;
  if (version > kPartVersion) return in.Fail("%s of version %u is newer than %u", part, version, kPartVersion);
  return true;
}

// The radar's row: a counted block (empty without a radar), so that a reader without a radar, or
// one that finds the radar's part damaged, stays in step with the stream.
constexpr int kRadarRowFromVersion = 256;
// Bounds both sides: the writer stores no longer row, and the reader's buffer is exactly this
// size. 4096 bytes still go out; 4097 are replaced by an empty block.
constexpr int kMaxRadarRowBytes = 4096;

// The row is built in an archive of its own first, because its length must be known, and a radar
// that gives up halfway must leave nothing in the save stream. An empty block stands in for a
// missing, failing or oversized row, and the save itself goes on.
void WriteRadarRow(Archive& a) {
  const SceneLink& link = GetSceneLink();
  MemoryArchive row;
  if (link.writeRadarRow == nullptr || !link.writeRadarRow(row)) {
    a.Write(static_cast<const void*>(nullptr), 0);
    return;
  }
  const std::vector<uint8_t> bytes = row.GetBytes();
  if (static_cast<int>(bytes.size()) > kMaxRadarRowBytes) {
    LogPrintf("?EScene::SerializeTo: the radar's row of %d bytes is not stored", static_cast<int>(bytes.size()));
    a.Write(static_cast<const void*>(nullptr), 0);
    return;
  }
  a.Write(bytes.data(), static_cast<int>(bytes.size()));
}

// False only when the stream itself is cut off; a damaged radar part is the radar's to report.
bool ReadRadarRow(Archive& a) {
  std::vector<uint8_t> bytes(kMaxRadarRowBytes);
  if (a.IsDamaged()) return false;
  const int count = a.Read(bytes.data(), kMaxRadarRowBytes);
  if (a.IsDamaged()) {
    LogPrintf("?Save game: cut off in the radar's row");
    return false;
  }
  const SceneLink& link = GetSceneLink();
  if (count <= 0 || link.readRadarRow == nullptr) return true;
  MemoryArchive row;
  // The archive takes its length in bits, hence the factor: a row of 10 bytes is handed over as
  // 80.
  row.SetData(bytes.data(), count * 8);
  if (!link.readRadarRow(row)) LogPrintf("?VI3Interface::Radar->SerializeFrom failed");
  return true;
}

// The game's first part: the game clock, or without a game a small placeholder.
bool WriteGameFirstPart(Archive& a) {
  const SceneLink& link = GetSceneLink();
  if (link.HasGame() && link.writeGameClock != nullptr) return link.writeGameClock(a);
  a.WriteUInt(kPartVersion);
  return true;
}
bool ReadGameFirstPart(Archive& a, ArchiveBlockReader& in) {
  const SceneLink& link = GetSceneLink();
  // The && binds tighter than the ?:, so the game's clock is read when there is a game with a
  // reader for it, and the placeholder's version in every other case.
  if (link.HasGame() && link.readGameClock != nullptr ? link.readGameClock(a) : ReadPartVersion(in, "the game's first part")) return true;
  LogPrintf("VI3::Game->SerializeFrom failed");
  return false;
}

// The game's main part: the game block, or without a game the mission conditions.
bool WriteGameMainPart(Archive& a) {
  const SceneLink& link = GetSceneLink();
  if (link.HasGame() && link.writeGameBlock != nullptr) return link.writeGameBlock(a);
  a.WriteUInt(kPartVersion);
  Conditions* conditions = Conditions::GetInstance();
  return conditions != nullptr && conditions->SerializeTo(a);
}
// The conditions are emptied first on both paths, so none of the previous world's outlive the
// load, even when the game's own block follows. The choice between the two layouts must match the
// one WriteGameMainPart made.
bool ReadGameMainPart(Archive& a, ArchiveBlockReader& in) {
  Conditions* conditions = Conditions::GetInstance();
  if (conditions != nullptr) conditions->Clear();
  const SceneLink& link = GetSceneLink();
  if (link.HasGame() && link.readGameBlock != nullptr) {
    // The block's own success is not enough: a reader that ran past the end of the archive may
    // still return true, so the archive's state is asked as well.
    if (link.readGameBlock(a) && !a.IsDamaged()) return true;
  } else if (ReadPartVersion(in, "the game's main part") && conditions != nullptr && conditions->SerializeFrom(a)) {
    return true;
  }
  LogPrintf("VI3::Game->SerializeFrom failed");
  return false;
}

// A count followed by the values from head to tail. ReadIntList appends them in turn, so the
// list's order survives the round trip; an empty list is just a zero.
void WriteUIntList(Archive& a, const list<int32_t>& values) {
  a.WriteUInt(static_cast<unsigned int>(values.GetCount()));
  for (auto* n = values.GetHead(); n != nullptr; n = n->next) a.Write(static_cast<int>(n->value));
}

// Appends to the list as it stands, so callers clear it first. On a cut-off stream the values read
// so far stay in the list and the caller gives up the load.
bool ReadIntList(ArchiveBlockReader& in, list<int32_t>& values, const char* field) {
  uint32_t count = 0;
  if (!in.Count(count, kMaxEntries, 4, field)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t value = 0;
    if (!in.Int(value, field)) return false;
    values.Append(value);
  }
  return true;
}

}  // namespace

// Part of emptying the world before a load. The grid's ambient masks go together with the sounds;
// RebuildAmbientSounds makes the polygons' sounds again later in Run.
void EScene::ResetSounds() {
  if (mFireSounds != nullptr) mFireSounds->Clear();
  mGrid.ClearAmbientMasks();
  if (AHelper* sound = AHelper::GetExisting()) sound->ReleaseAll();
}

// Called by States for each actor directly after its own state is read. Actors further down the
// stream exist by then but are still without their state, so nothing done here may rely on another
// actor being complete.
void EScene::RegisterLoadedActor(EActor* actor) {
  if (actor == nullptr) return;
  actor->PostLoad();
  SceneLink& link = GetSceneLink();
  if (link.IsMultiplayer()) CreateStateCopy(actor);
  // Virtual and street actors go to the router in any case; a model actor goes only if its
  // mRouterRegistered flag is set. An open house ends its loaded registration after that, so the
  // order of the two calls matters.
  if (actor->mType == ACTOR_VIRTUAL || actor->mType == ACTOR_STREET) {
    if (link.routerAdd != nullptr) link.routerAdd(actor);
  } else if (IsModelActorType(actor->mType)) {
    EGenericObject* object = static_cast<EGenericObject*>(actor);
    if (object->mRouterRegistered && link.routerAdd != nullptr) link.routerAdd(actor);
    if (actor->mType == ACTOR_OPEN_HOUSE) static_cast<EOpenHouse*>(actor)->EndLoadedRegistration();
  }
}

// ---------------------------------------------------------------- writing

bool EScene::SerializeTo(Archive& a) { return WriteSaveStream(a, kSaveStreamVersion); }

// Writes the current layout or an earlier one. A false return leaves the archive partly written,
// so the caller must throw its contents away.
bool EScene::WriteSaveStream(Archive& a, uint32_t version) {
  // The oldest layout that can be written is the one just before kUpdateOrderVersion, which ends
  // after the map flag. The upper bound is tested first, so adding 1 cannot wrap around.
  if (version > kSaveStreamVersion || version + 1 < kUpdateOrderVersion) return false;
  const ParticleStateRecord record;
  // The number is set on the archive as well as written, so parts that are handed only the archive
  // can ask it which layout is in use.
  a.SetVersion(static_cast<int>(version));
  a.WriteUInt(version);
  a.Write(BLFSSettings::ActiveMod().ToNarrow());
  if (!WriteGameFirstPart(a)) return false;
  a.Write(static_cast<int>(mNextId));

  growarray<Prototype*> prototypes;
  growarray<BLWString> names;
  // Only the names are stored. They stand ahead of the actors because the reader loads the
  // prototypes before it creates anything.
  PrototypeTable::Collect(mObjects, prototypes, names);
  a.Write(static_cast<int>(names.GetCount()));
  for (int i = 0; i < names.GetCount(); ++i) a.Write(names[i]);

  a.Write(static_cast<int>(mColorMapHeight));
  a.Write(static_cast<int>(mColorMapWidth));
  // The length is in bytes, two for each cell: a map of 4 by 3 cells gives 24. Terrain works out
  // the same figure from height and width and refuses any other.
  a.Write(static_cast<const void*>(mColorMap.data()), static_cast<int>(2 * mColorMap.size()));

  a.WriteUInt(static_cast<unsigned int>(mActors.GetCount()));
  // The directory holds just enough to create each actor empty: id, type and, for model actors,
  // the static flag. States follow in a second pass, so when one is read every actor it may name
  // already exists.
  for (auto* n = mActors.First(); n != nullptr; n = mActors.Next(n)) {
    a.Write(static_cast<int>(n->key));
    a.Write(static_cast<int>(n->value->mType));
    if (IsModelActorType(n->value->mType)) a.Write(static_cast<EGenericObject*>(n->value)->mStatic);
  }
  if (!WriteHoses(a)) return false;
  for (auto* n = mActors.First(); n != nullptr; n = mActors.Next(n)) {
    a.Write(static_cast<int>(n->key));
    if (!n->value->SerializeTo(a)) {
      LogPrintf("?EScene::SerializeTo: actor %d could not be written", n->key);
      return false;
    }
  }
  // Objects go out as ids, since pointers mean nothing to the next run; the reader looks them up
  // among the actors it has just loaded.
  for (const list<EGenericObject*>& selection : mSelections) {
    a.WriteUInt(static_cast<unsigned int>(selection.GetCount()));
    for (auto* n = selection.GetHead(); n != nullptr; n = n->next) a.Write(static_cast<int>(n->value->mID));
  }
  a.WriteUInt(static_cast<unsigned int>(mTrafficLightGroups.GetCount()));
  for (auto* n = mTrafficLightGroups.First(); n != nullptr; n = mTrafficLightGroups.Next(n)) {
    a.Write(static_cast<int>(n->key));
    a.Write(static_cast<int>(n->value->mCurrent));
    a.WriteUInt(static_cast<unsigned int>(n->value->mLights.GetCount()));
    for (auto* light = n->value->mLights.First(); light != nullptr; light = n->value->mLights.Next(light)) {
      a.Write(static_cast<int>(light->key));
      // A light slot without an object is written as -1, so the number of pairs still agrees with
      // the count before them.
      a.Write(static_cast<int>(light->value != nullptr ? light->value->mID : -1));
    }
  }
  a.WriteUInt(static_cast<unsigned int>(mCameraLocations.GetCount()));
  for (auto* n = mCameraLocations.First(); n != nullptr; n = mCameraLocations.Next(n)) {
    const VisVector_cl& yawPitchRoll = n->value->mTargetOrientation;
    a.Write(n->value->mName);
    a.Write(n->value->mTargetPosition);
    // The angles go out in reverse order and Tables turns them round again: a stored (10, 20, 30)
    // is written as (30, 20, 10) and read back as (10, 20, 30). Changing one side alone would swap
    // the first and last angle.
    a.Write(VisVector_cl(yawPitchRoll.z, yawPitchRoll.y, yawPitchRoll.x));
  }
  a.Write(mFlightStartPosition);
  a.Write(mFlightStartOrientation);
  a.Write(mFlightElapsed);
  a.Write(mFloorTextureName);
  if (!mMapOuterBoundaries.SerializeTo(a) || !mMapInnerBoundaries.SerializeTo(a)) return false;
  a.WriteUInt(static_cast<unsigned int>(mEntryExitPoints.GetCount()));
  for (auto* n = mEntryExitPoints.GetHead(); n != nullptr; n = n->next)
    if (!n->value->SerializeTo(a)) return false;
  // The scene camera.
  a.WriteUInt(kPartVersion);
  // Without a scene camera the start position and orientation fill the same places, so the layout
  // does not depend on whether there is a camera.
  a.Write(mSceneCamera != nullptr ? mSceneCamera->GetPosition() : mCameraStartPosition);
  a.Write(mSceneCamera != nullptr ? mSceneCamera->GetOrientation() : mCameraStartOrientation);
  a.Write(mMapBoundsBlockCamera);
  a.Write(mCameraStartPosition);
  a.Write(mCameraStartOrientation);
  a.Write(GetWeatherIntensity(kRain));
  a.Write(GetWeatherIntensity(kFog));
  // Three bytes are written in any case; without a fog object each is 255.
  for (int channel = 0; channel < 3; ++channel)
    a.Write(static_cast<unsigned char>(mFog != nullptr ? mFog->GetColorChannel(channel) : 255));
  a.Write(GetWeatherIntensity(kSnow));
  if (mStorm == nullptr || !mStorm->SerializeTo(a) || mFlash == nullptr || !mFlash->SerializeTo(a)) return false;
  for (int32_t t : mTime) a.Write(static_cast<int>(t));
  a.Write(static_cast<int>(mTimeSpeed));
  // Checked once here; the bloom further down uses the same pointer without asking again.
  if (mLighting == nullptr) return false;
  mLighting->GetLighting().Write(a);
  a.WriteUInt(kPartVersion);  // the lens
  a.Write(mLensFlareActive);
  a.WriteUInt(static_cast<unsigned int>(mPrints.GetCount()));
  for (int i = 0; i < mPrints.GetCount(); ++i)
    if (!mPrints[i]->SerializeTo(a)) return false;
  a.WriteUInt(static_cast<unsigned int>(mBloodSpots.GetCount()));
  for (int i = 0; i < mBloodSpots.GetCount(); ++i)
    if (!mBloodSpots[i]->SerializeTo(a)) return false;
  a.WriteUInt(static_cast<unsigned int>(mDirtSpots.GetCount()));
  for (int i = 0; i < mDirtSpots.GetCount(); ++i)
    if (!mDirtSpots[i]->SerializeTo(a)) return false;
  a.Write(mShaderTexture.GetFileName());
  a.WriteUInt(static_cast<unsigned int>(mMessageGroups.GetCount()));
  for (auto* n = mMessageGroups.First(); n != nullptr; n = mMessageGroups.Next(n)) {
    a.Write(n->value->mName);
    a.WriteUInt(static_cast<unsigned int>(n->value->mTexts.GetCount()));
    for (auto* t = n->value->mTexts.GetHead(); t != nullptr; t = t->next) a.Write(t->value);
  }
  a.Write(mDefaultMessageGroup);
  for (const auto& points : mMapWaypoints) {
    a.WriteUInt(static_cast<unsigned int>(points.size()));
    for (const auto& point : points) {
      a.Write(point.first);
      a.Write(point.second);
    }
  }
  a.Write(mWaypointBase[0]);
  a.Write(mWaypointBase[1]);
  a.Write(mWaypointTarget[0]);
  a.Write(mWaypointTarget[1]);
  a.Write(mWaypointMission);
  // The table holds positions counted from 1, so the first value out is mScoring[20] and the last
  // is mScoring[21]. Waypoints reads through the same table, which puts each value back where it
  // came from. The table must name each position once.
  for (int position : kScoringOrder) a.Write(static_cast<int>(mScoring[position - 1]));
  if (!mGrid.SerializeTo(a)) return false;
  a.Write(mCurrentDirection);
  a.Write(mCurrentAgainstFactor);
  a.Write(mCurrentAlongFactor);
  if (!WriteGameMainPart(a)) return false;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr || !router->SerializeTo(a)) return false;
  if (!router->GetEnvironment().WriteShapeRecords(a, version >= kRouterBoxGeometryVersion) ||
      !router->WriteSchedule(a))
    return false;
  a.Write(MusicManager::CurrentSoundtrackName());
  a.Write(cvar::z4_musiclevel().GetFloat());
  a.WriteUInt(kFireSoundsVersion);
  // Without fire sounds a fresh manager writes its state instead, so a version 3 row always has
  // the sounds' state in front of the fires' order.
  if (mFireSounds != nullptr)
    mFireSounds->Write(a);
  else
    AmbientSoundManager().Write(a);
  a.Write(static_cast<int>(mBurningFires.GetCount()));
  for (int i = 0; i < mBurningFires.GetCount(); ++i)
    a.Write(static_cast<int>(mBurningFires[i] != nullptr ? mBurningFires[i]->mID : -1));
  WriteRadarRow(a);
  mLighting->GetBloom().Write(a);
  for (const list<int32_t>& group : mGroups) WriteUIntList(a, group);
  a.Write(static_cast<int>(mNextVoiceNumber));
  for (const list<int32_t>& numbers : mFreeVoiceNumbers) WriteUIntList(a, numbers);
  a.Write(VisVector_cl(mVoiceGridOrigin[0], mVoiceGridOrigin[1], mVoiceGridOriginZ));
  a.Write(mVoiceGridCell);
  a.Write(static_cast<int>(mVoiceGridColumns));
  a.Write(static_cast<int>(mVoiceGridRows));
  a.WriteUInt(static_cast<unsigned int>(mVoiceLocations.GetCount()));
  for (auto* n = mVoiceLocations.First(); n != nullptr; n = mVoiceLocations.Next(n)) {
    a.Write(n->value->mName);
    a.Write(n->value->mPosition);
    a.Write(static_cast<int>(n->value->mNumber));
  }
  a.Write(mMapFlag != 0);
  // From here on the tail grows with the version: each test ends the stream where that layout
  // ended. A new field belongs behind the last one, with its own version, and Run needs the
  // matching test.
  if (version < kUpdateOrderVersion) return true;
  a.Write(static_cast<int>(mUpdateObjects.GetCount()));
  for (int i = 0; i < mUpdateObjects.GetCount(); ++i)
    a.Write(static_cast<int>(mUpdateObjects[i] != nullptr ? mUpdateObjects[i]->mID : -1));
  if (version < kPhysicsClockVersion) return true;
  const PHControl* physics = PHControl::GetCurrent();
  // Without a physics control a default clock state is written, which keeps the fields in place.
  const PHControl::ClockState clock = physics != nullptr ? physics->GetClockState() : PHControl::ClockState();
  a.WriteUInt(clock.stepCounter);
  a.WriteUInt(clock.tickRemainder);
  a.WriteUInt(clock.stepsSinceReset);
  a.Write(clock.settled);
  if (version < kPhysicsSolverSeedVersion) return true;
  a.WriteUInt(clock.solverSeed);
  if (version < kParticleRandomVersion) return true;
  a.WriteUInt(ParticleRandom().GetState());
  if (version < kParticleOrderVersion) return true;
  // The weather's run state stands before the particle order and Run reads it there. Rain and snow
  // must both exist; a missing one fails the save.
  if (version >= kWeatherEffectsVersion &&
      (mRain == nullptr || !mRain->WriteRunState(a) || mSnow == nullptr || !mSnow->WriteRunState(a))) {
    LogPrintf("?EScene::SerializeTo: the weather's effects could not be written");
    return false;
  }
  const ParticleManager* particles = ParticleManager::GetInstance();
  // Valid only while the record opened at the top is still running and after the parts that may
  // write effects, which is why the order comes last.
  const std::vector<int32_t> order = particles != nullptr ? particles->GetRecordedOrder() : std::vector<int32_t>();
  // Two numbers are stored: how many effects were recorded and how many of them the order ranks.
  // The reader uses the first to judge whether the second still applies.
  a.Write(static_cast<int>(particles != nullptr ? particles->GetRecordedCount() : 0));
  a.Write(static_cast<int>(order.size()));
  for (int32_t index : order) a.Write(static_cast<int>(index));
  return true;
}

// ---------------------------------------------------------------- reading

namespace {

// Holds the scene and the archive by reference for one load and must not outlive either. The
// helpers fill the scene directly, so a failing one leaves it half filled, and putting that right
// is the business of ReadSaveStreamBody's caller.
class SaveStreamRead {
 public:
  SaveStreamRead(EScene& scene, Archive& archive) : s(scene), a(archive), in(archive, "Save game") {}

  bool Run();
  // The grid's query counter and every loaded actor's stamp as saved: the load's own queries
  // (models, set-ups) moved them on. A stamp of an actor made since that is beyond the counter
  // would hide the actor from a later query and is cleared.
  void RestoreQueryStamps();

 private:
  bool Prototypes();
  bool Terrain();
  bool Directory(growarray<EActor*>& actors);
  bool States(const growarray<EActor*>& actors);
  bool Selections();
  bool Junctions();
  bool Tables();
  bool Weather();
  bool MessageGroups();
  bool Waypoints();
  bool VoiceControl();
  // A list of prints or spots, each reading itself.
  template <class T>
  bool GroundMarks(growarray<T*>& marks, const char* field, const char* kind);

  EScene& s;
  Archive& a;
  ArchiveBlockReader in;
  int32_t mQueryCounter = 0;
  // Set once the grid's part has been read; until then mQueryCounter holds no saved value and
  // RestoreQueryStamps does nothing.
  bool mGridRead = false;
};

bool SaveStreamRead::Prototypes() {
  int32_t count = 0;
  if (!in.Int(count, "the prototype count")) return false;
  // Each name takes at least four bytes, so 1000 names with fewer than 4000 bytes left are refused
  // at once. The product is taken in 64 bits so that a large count cannot overflow.
  if (count < 0 || count > EScene::kMaxPrototypeNames || int64_t(count) * 4 > a.GetBytesLeft())
    return in.Fail("%d prototype names (at most %d)", count, EScene::kMaxPrototypeNames);
  // As a map's table of version 290, without the extension rule.
  PrototypeTable table;
  for (int32_t i = 0; i < count; ++i) {
    BLWString name;
    if (!in.Wide(name, "the prototype names")) return false;
    table.Add(name, true);
  }
  table.Load(GetSceneLink().HasGame(), true);
  return true;
}

bool SaveStreamRead::Terrain() {
  int32_t height = 0, width = 0;
  if (!in.Int(height, "the terrain height") || !in.Int(width, "the terrain width")) return false;
  if (height < 0 || height > EScene::kMaxTerrainSize || width < 0 || width > EScene::kMaxTerrainSize) {
    LogPrintf("?Invalid map size");
    return false;
  }
  // Widened before multiplying, so the product is not formed in 32-bit int arithmetic.
  const size_t bytes = 2 * size_t(width) * size_t(height);
  std::vector<uint8_t> block;
  const bool read = ReadDataBlock(a, block);
  // For a map without cells the result of the block read does not count, only that the block is
  // empty. Otherwise the block must be read and hold exactly the expected bytes; the scene's map
  // is changed only after this test.
  if ((bytes > 0 && !read) || block.size() != bytes)
    return in.Fail("the colour map holds %zu bytes instead of %zu", block.size(), bytes);
  s.mColorMapWidth = width;
  s.mColorMapHeight = height;
  s.mColorMap.assign(size_t(width) * size_t(height), 0);
  if (bytes > 0) std::copy(block.begin(), block.end(), reinterpret_cast<uint8_t*>(s.mColorMap.data()));
  s.ApplyHeightMap();
  s.UpdateTerrainVertices(0, 0, 512, 512);
  s.GetSceneGrid().TraceAllHeights();
  return true;
}

// Creates each actor empty and files it under its saved id, so the later parts can look ids up.
// Eight bytes is the least an entry takes, for its id and type.
bool SaveStreamRead::Directory(growarray<EActor*>& actors) {
  uint32_t count = 0;
  if (!in.Count(count, kMaxActors, 8, "actors")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = 0, type = 0;
    bool isStatic = false;
    if (!in.Int(id, "the actor directory") || !in.Int(type, "the actor directory")) return false;
    if (IsModelActorType(type) && !in.Bool(isStatic, "the actor directory")) return false;
    EActor* actor = s.CreateActor(type, id, false);
    if (actor == nullptr) return in.Fail("actor %d has the unknown type %d", id, type);
    // Until InsertActor accepts it the actor belongs to this function, so a refused one is deleted
    // here.
    if (s.InsertActor(actor, id >= EScene::kHighIdBase) == nullptr) {
      delete actor;
      return in.Fail("actor %d is listed twice", id);
    }
    // The filing judges the empty object; the saved judgement holds.
    if (IsModelActorType(type)) {
      EGenericObject* object = static_cast<EGenericObject*>(actor);
      // The update list has to agree with the static flag. An object filed as static but saved as
      // moving is added to the list; one filed as moving but saved as static is taken out. Setting
      // the flag alone would leave the list wrong.
      if (object->mStatic && !isStatic) SceneListAdd(s.mUpdateObjects, object);
      if (!object->mStatic && isStatic) SceneListRemove(s.mUpdateObjects, object);
      object->mStatic = isStatic;
    }
    actors.Add(actor);
  }
  return true;
}

// The directory's size tells how many states follow, while each state names its own actor by id.
// An id that finds no actor ends the load, because the length of its state is unknown and cannot
// be skipped.
bool SaveStreamRead::States(const growarray<EActor*>& actors) {
  for (int i = 0; i < actors.GetCount(); ++i) {
    int32_t id = 0;
    if (!in.Int(id, "an actor's id")) return false;
    EActor* actor = s.GetActor(id);
    if (actor == nullptr || !actor->SerializeFrom(a)) {
      LogPrintf("node->GetElement()->SerializeFrom failed");
      return false;
    }
    s.RegisterLoadedActor(actor);
  }
  return true;
}

void SaveStreamRead::RestoreQueryStamps() {
  if (!mGridRead) return;
  // Done after the whole stream is read, since parts behind the grid can still run queries. With a
  // saved counter of 500, an actor stamped 730 during the load goes back to -1, while one stamped
  // 500 keeps its stamp.
  s.GetSceneGrid().SetQueryCounter(mQueryCounter);
  for (const auto& [id, stamp] : s.mLoadedQueryStamps)
    if (EActor* actor = s.GetActor(id)) actor->mQueryStamp = stamp;
  for (auto* n = s.mActors.First(); n != nullptr; n = s.mActors.Next(n))
    if (n->value != nullptr && n->value->mQueryStamp > mQueryCounter) n->value->mQueryStamp = -1;
}

bool SaveStreamRead::Selections() {
  for (list<EGenericObject*>& selection : s.mSelections) {
    selection.Clear();
    uint32_t count = 0;
    if (!in.Count(count, kMaxActors, 4, "selected objects")) return false;
    for (uint32_t i = 0; i < count; ++i) {
      int32_t id = 0;
      if (!in.Int(id, "the selections")) return false;
      // An id without an object is dropped and the load goes on; the others keep their order in
      // the selection.
      if (EGenericObject* object = s.GetObject(id)) selection.Append(object);
    }
  }
  return true;
}

bool SaveStreamRead::Junctions() {
  // The scene owns its junctions through these pointers, so they are deleted before the table is
  // cleared.
  for (auto* n = s.mTrafficLightGroups.First(); n != nullptr; n = s.mTrafficLightGroups.Next(n)) delete n->value;
  s.mTrafficLightGroups.Clear();
  uint32_t count = 0;
  if (!in.Count(count, kMaxEntries, 12, "junctions")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t number = 0, current = 1;
    uint32_t lights = 0;
    if (!in.Int(number, "a junction") || !in.Int(current, "a junction") ||
        !in.Count(lights, kMaxEntries, 8, "traffic lights"))
      return false;
    TrafficJunction* junction = nullptr;
    // A number listed twice does not make a second junction: the later entry's current value
    // replaces the earlier one, and its lights join or replace those already there.
    if (auto* filed = s.mTrafficLightGroups.Find(number)) {
      junction = filed->value;
    } else {
      junction = new (std::nothrow) TrafficJunction();
      if (junction == nullptr) return false;
      s.mTrafficLightGroups.Insert(number, junction);
    }
    junction->mCurrent = current;
    for (uint32_t l = 0; l < lights; ++l) {
      int32_t light = 0, id = -1;
      if (!in.Int(light, "a traffic light") || !in.Int(id, "a traffic light")) return false;
      // Both numbers are read before the lookup, so a light whose object is gone, or that was
      // saved as -1, is left out without shifting what follows.
      if (EGenericObject* object = s.GetObject(id)) {
        if (auto* old = junction->mLights.Find(light))
          old->value = object;
        else
          junction->mLights.Insert(light, object);
      }
    }
  }
  return true;
}

bool SaveStreamRead::Tables() {
  uint32_t count = 0;
  // 28 bytes is the least a camera location takes: 4 for its name and 12 for each of the two
  // vectors.
  if (!in.Count(count, kMaxEntries, 28, "camera locations")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    BLString name;
    VisVector_cl position, angles;
    if (!in.Narrow(name, "a camera location") || !in.Vector(position, "a camera location") ||
        !in.Vector(angles, "a camera location"))
      return false;
    // A location the scene does not accept is passed over, but its name and vectors have already
    // been read.
    if (CameraFlight* location = s.AddCameraLocation(name)) {
      location->mTargetPosition = position;
      location->mTargetOrientation.Set(angles.z, angles.y, angles.x);
    }
  }
  if (!in.Vector(s.mFlightStartPosition, "the camera flight") ||
      !in.Vector(s.mFlightStartOrientation, "the camera flight") || !in.Float(s.mFlightElapsed, "the camera flight"))
    return false;
  if (!in.Wide(s.mFloorTextureName, "the floor texture")) return false;
  if (s.mTerrainTextures != nullptr) s.mTerrainTextures->Open(s.mFloorTextureName);
  if (!s.mMapOuterBoundaries.SerializeFrom(a)) {
    LogPrintf("mMapOuterBoundaries.SerializeFrom failed");
    return false;
  }
  if (!s.mMapInnerBoundaries.SerializeFrom(a)) {
    LogPrintf("mMapInnerBoundaries.SerializeFrom failed");
    return false;
  }
  uint32_t points = 0;
  if (!in.Count(points, kMaxActors, 16, "entry/exit points")) return false;
  for (uint32_t i = 0; i < points; ++i) {
    // The point is this loop's to delete until it is appended; from then on it belongs to the
    // scene's list.
    EntryExitPoint* point = new (std::nothrow) EntryExitPoint();
    if (point == nullptr) return false;
    if (!point->SerializeFrom(a)) {
      delete point;
      LogPrintf("epoint->SerializeFrom failed");
      return false;
    }
    s.mEntryExitPoints.Append(point);
  }
  VisVector_cl position, orientation;
  if (!ReadPartVersion(in, "the camera") || !in.Vector(position, "the camera") ||
      !in.Vector(orientation, "the camera")) {
    LogPrintf("mCamera->SerializeFrom failed");
    return false;
  }
  // The camera's values are read whether or not there is a camera to take them, as the writer
  // stores them in both cases.
  if (s.mSceneCamera != nullptr) {
    s.mSceneCamera->SetOrientation(orientation);
    s.mSceneCamera->SetPosition(position);
  }
  return in.Bool(s.mMapBoundsBlockCamera, "the camera bounds switch") &&
         in.Vector(s.mCameraStartPosition, "the start camera") &&
         in.Vector(s.mCameraStartOrientation, "the start camera");
}

bool SaveStreamRead::Weather() {
  float rain = 0.0f, fog = 0.0f, snow = 0.0f;
  uint8_t colour[3];
  if (!in.Float(rain, "the rain") || !in.Float(fog, "the fog") || !in.Byte(colour[0], "the fog colour") ||
      !in.Byte(colour[1], "the fog colour") || !in.Byte(colour[2], "the fog colour") || !in.Float(snow, "the snow"))
    return false;
  // All six values are read before the first is applied, so a stream cut off among them leaves the
  // weather unchanged.
  s.SetWeatherIntensity(EScene::kRain, rain);
  s.SetWeatherIntensity(EScene::kFog, fog);
  s.SetWeatherIntensity(EScene::kSnow, snow);
  if (s.mFog != nullptr)
    for (int channel = 0; channel < 3; ++channel) s.mFog->SetColorChannel(channel, colour[channel]);
  if (s.mStorm == nullptr || !s.mStorm->SerializeFrom(a)) {
    LogPrintf("mStorm->SerializeFrom failed");
    return false;
  }
  if (s.mFlash == nullptr || !s.mFlash->SerializeFrom(a)) {
    LogPrintf("mFlash->SerializeFrom failed");
    return false;
  }
  // Storm and flash carry their intensity in their own parts, so the scene's values are set from
  // them only after both have been read.
  s.SetWeatherIntensity(EScene::kStorm, s.mStorm->GetIntensity());
  s.SetWeatherIntensity(EScene::kFlash, s.mFlash->GetIntensity());
  int32_t time[3], speed = 1;
  if (!in.Int(time[0], "the time of day") || !in.Int(time[1], "the time of day") ||
      !in.Int(time[2], "the time of day") || !in.Int(speed, "the time speed"))
    return false;
  // Checked before the scene's clock is touched: 23:59:59 passes, 24:0:0 is refused. The speed is
  // taken as it comes.
  if (time[0] < 0 || time[0] > 23 || time[1] < 0 || time[1] > 59 || time[2] < 0 || time[2] > 59)
    return in.Fail("%d:%d:%d is no time of day", time[0], time[1], time[2]);
  std::copy(time, time + 3, s.mTime);
  s.mTimeSpeed = speed;
  // Must come before the lighting is read: whatever the time of day sets there, the saved lighting
  // then replaces it.
  s.ApplyTimeOfDay();
  if (s.mLighting == nullptr || !s.mLighting->GetLighting().Read(a)) {
    LogPrintf("mSun->SerializeFrom failed");
    return false;
  }
  if (!ReadPartVersion(in, "the lens")) {
    LogPrintf("mLens->SerializeFrom");
    return false;
  }
  // The && runs from left to right, so the lists are read in the order they were written, and the
  // first failure stops the rest.
  return in.Bool(s.mLensFlareActive, "the lens switch") && GroundMarks(s.mPrints, "footprints", "print") &&
         GroundMarks(s.mBloodSpots, "ground spots", "bloodspot") && GroundMarks(s.mDirtSpots, "dirt spots", "dirtspot");
}

template <class T>
bool SaveStreamRead::GroundMarks(growarray<T*>& marks, const char* field, const char* kind) {
  uint32_t count = 0;
  if (!in.Count(count, kMaxGroundMarks, 12, field)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    T* mark = new (std::nothrow) T();
    if (mark == nullptr) return false;
    if (!mark->SerializeFrom(a)) {
      delete mark;
      LogPrintf("%s->SerializeFrom failed", kind);
      return false;
    }
    marks.Add(mark);
  }
  return true;
}

bool SaveStreamRead::MessageGroups() {
  BLWString shader;
  if (!in.Wide(shader, "the shader texture")) return false;
  s.LoadShaderTexture(shader);
  uint32_t count = 0;
  if (!in.Count(count, kMaxEntries, 8, "message groups")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    BLString name;
    uint32_t texts = 0;
    if (!in.Narrow(name, "a message group") || !in.Count(texts, kMaxEntries, 4, "message texts")) return false;
    // The first group of a name wins. For a repeated name the group stays null, and its texts are
    // read and dropped to keep the stream in step.
    const bool filed = s.mMessageGroups.Find(name) != nullptr;
    MessageGroup* group = filed ? nullptr : s.AddMessageGroup(name);
    for (uint32_t t = 0; t < texts; ++t) {
      BLWString text;
      if (!in.Wide(text, "a message text")) return false;
      if (group != nullptr) group->mTexts.Append(text);
    }
  }
  return in.Narrow(s.mDefaultMessageGroup, "the default message group");
}

bool SaveStreamRead::Waypoints() {
  for (auto& points : s.mMapWaypoints) {
    points.clear();
    uint32_t count = 0;
    if (!in.Count(count, kMaxEntries, 8, "waypoints")) return false;
    for (uint32_t i = 0; i < count; ++i) {
      float x = 0.0f, y = 0.0f;
      if (!in.Float(x, "the waypoints") || !in.Float(y, "the waypoints")) return false;
      points.emplace_back(x, y);
    }
  }
  if (!in.Float(s.mWaypointBase[0], "the waypoint base") || !in.Float(s.mWaypointBase[1], "the waypoint base") ||
      !in.Float(s.mWaypointTarget[0], "the waypoint target") || !in.Float(s.mWaypointTarget[1], "the waypoint target") ||
      !in.Narrow(s.mWaypointMission, "the waypoint mission"))
    return false;
  for (int position : kScoringOrder)
    if (!in.Int(s.mScoring[position - 1], "the scoring")) return false;
  return true;
}

// Both sets of lists are cleared one by one before they are filled. The grid's origin travels as
// one vector and is split here into the two-element array and the separate height.
bool SaveStreamRead::VoiceControl() {
  for (list<int32_t>& group : s.mGroups) {
    group.Clear();
    if (!ReadIntList(in, group, "group members")) return false;
  }
  if (!in.Int(s.mNextVoiceNumber, "the next voice number")) return false;
  for (list<int32_t>& numbers : s.mFreeVoiceNumbers) {
    numbers.Clear();
    if (!ReadIntList(in, numbers, "voice numbers")) return false;
  }
  VisVector_cl origin;
  if (!in.Vector(origin, "the voice grid") || !in.Float(s.mVoiceGridCell, "the voice grid") ||
      !in.Int(s.mVoiceGridColumns, "the voice grid") || !in.Int(s.mVoiceGridRows, "the voice grid"))
    return false;
  s.mVoiceGridOrigin[0] = origin.x;
  s.mVoiceGridOrigin[1] = origin.y;
  s.mVoiceGridOriginZ = origin.z;
  uint32_t count = 0;
  // 20 bytes is the least a voice location takes: 4 for the name, 12 for the position and 4 for
  // the number.
  if (!in.Count(count, kMaxEntries, 20, "voice locations")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    BLString name;
    VisVector_cl position;
    int32_t number = 0;
    if (!in.Narrow(name, "a voice location") || !in.Vector(position, "a voice location") ||
        !in.Int(number, "a voice location"))
      return false;
    s.AddVoiceLocation(name, position, number);
  }
  bool flag = false;
  if (!in.Bool(flag, "the flag byte")) return false;
  s.mMapFlag = flag ? 1 : 0;
  return true;
}

// The stream after the head, in the writer's order. Some steps depend on earlier ones: prototypes
// come before actors, all actors before their states, and those before the parts that look up ids.
// A false return can come at any point, with the world partly filled.
bool SaveStreamRead::Run() {
  // Lives until Run returns, because the comparison with the recorded effects at the end needs the
  // record still open.
  const ParticleStateRecord record;
  if (!ReadGameFirstPart(a, in)) return false;
  int32_t nextId = 0;
  if (!in.Int(nextId, "the last id") || !Prototypes() || !Terrain()) return false;
  growarray<EActor*> actors;
  if (!Directory(actors)) return false;
  if (!s.ReadHoses(a)) return false;
  if (!States(actors)) return false;
  // Set only after the actors are in place, so whatever creating and loading them did to the
  // counter is overwritten by the saved value.
  s.mNextId = nextId;
  if (!Selections() || !Junctions() || !Tables() || !Weather() || !MessageGroups() || !Waypoints()) return false;
  // Merged before the grid's part is read: its queries advance the grid's
  // query counter, which the stream then sets back to the saved value.
  if (GetSceneLink().HasGame()) s.MergeDecals();
  if (!s.GetSceneGrid().SerializeFrom(a)) {
    LogPrintf("VI3::Grid->SerializeFrom failed");
    return false;
  }
  mQueryCounter = s.GetSceneGrid().GetQueryCounter();
  mGridRead = true;
  if (!in.Vector(s.mCurrentDirection, "the water current") ||
      !in.Float(s.mCurrentAgainstFactor, "the water current") || !in.Float(s.mCurrentAlongFactor, "the water current"))
    return false;
  if (!ReadGameMainPart(a, in)) return false;
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr || !router->SerializeFrom(a)) {
    LogPrintf("VI3::Router->SerializeFrom failed");
    return false;
  }
  // Taken back once the boxes are merged (ReadSaveStreamBody).
  if (a.GetVersion() >= static_cast<int>(EScene::kRouterRunStateVersion) &&
      (!router->GetEnvironment().ReadShapeRecords(
           a, a.GetVersion() >= static_cast<int>(EScene::kRouterBoxGeometryVersion)) ||
       !router->ReadSchedule(a)))
    return false;
  BLString soundtrack;
  float level = 0.0f;
  if (!in.Narrow(soundtrack, "the soundtrack") || !in.Float(level, "the music level")) return false;
  // The level is set even when no soundtrack is named; an empty name starts no music.
  cvar::z4_musiclevel().SetFloat(level);
  if (!soundtrack.IsEmpty())
    if (MusicManager* music = MusicManager::GetInstance()) music->PlaySoundtrack(soundtrack, level);
  // The ambient sounds of the polygons again, before the fire sounds' state
  // gives them their volumes.
  s.RebuildAmbientSounds();
  GroundLayers::Apply(s);
  uint32_t fireSounds = 0;
  if (!in.UInt(fireSounds, "the fire sounds")) return false;
  if (fireSounds > kFireSoundsVersion)
    return in.Fail("the fire sounds of version %u are newer than %u", fireSounds, kFireSoundsVersion);
  // Version 1 wrote no state of the sounds.
  if (fireSounds >= 2) {
    // Takes the state of a stream read by a scene without fire sounds: the bytes have to be
    // consumed, and the object is then thrown away.
    AmbientSoundManager ignored;
    AmbientSoundManager& sounds = s.mFireSounds != nullptr ? *s.mFireSounds : ignored;
    if (!sounds.Read(a)) return false;
  }
  // The version decides how much follows: 1 has nothing more, 2 the sounds' state, 3 that state
  // and the fires' order.
  if (fireSounds >= 3) {
    uint32_t count = 0;
    if (!in.Count(count, kMaxActors, 4, "burning fires")) return false;
    std::vector<int32_t> order(count, -1);
    for (int32_t& id : order)
      if (!in.Int(id, "the burning fires")) return false;
    s.OrderBurningFires(order);
  }
  if (a.GetVersion() > kRadarRowFromVersion && !ReadRadarRow(a)) return false;
  // Weather has already refused a scene without lighting, so the pointer is used without a test.
  if (!s.mLighting->GetBloom().Read(a)) return false;
  if (!VoiceControl()) return false;
  if (a.GetVersion() < static_cast<int>(EScene::kUpdateOrderVersion)) return true;
  uint32_t count = 0;
  if (!in.Count(count, kMaxActors, 4, "updated objects")) return false;
  std::vector<int32_t> order(count, -1);
  for (int32_t& id : order)
    if (!in.Int(id, "the updated objects")) return false;
  // The order is handed over as ids, with -1 for slots that were empty when the stream was
  // written.
  s.OrderUpdateObjects(order);
  if (a.GetVersion() < static_cast<int>(EScene::kPhysicsClockVersion)) return true;
  PHControl::ClockState clock;
  if (!in.UInt(clock.stepCounter, "the physics steps") || !in.UInt(clock.tickRemainder, "the physics clock") ||
      !in.UInt(clock.stepsSinceReset, "the physics steps") || !in.Bool(clock.settled, "the physics settling"))
    return false;
  // An older stream leaves the solver's random state as it is.
  clock.solverSeed = PHWorld::GetSolverSeed();
  if (a.GetVersion() >= static_cast<int>(EScene::kPhysicsSolverSeedVersion) &&
      !in.UInt(clock.solverSeed, "the physics solver's random state"))
    return false;
  // Steps since the reset are part of all steps run, so 100 of 100 is accepted and 101 of 100 is
  // refused before the clock is restored.
  if (clock.stepsSinceReset > clock.stepCounter)
    return in.Fail("%u physics steps since the reset are more than the %u steps run", clock.stepsSinceReset,
                   clock.stepCounter);
  // The present state is the fallback for a stream that holds none. It is noted before the weather
  // layers are read, so numbers they draw in between are undone when the generator is seeded
  // below.
  uint32_t particles = ParticleRandom().GetState();
  if (a.GetVersion() >= static_cast<int>(EScene::kParticleRandomVersion) &&
      !in.UInt(particles, "the particles' generator"))
    return false;
  // Read before the generator is set: a layer's rebuild may draw from it.
  if (a.GetVersion() >= static_cast<int>(EScene::kWeatherEffectsVersion) &&
      (s.mRain == nullptr || !s.mRain->ReadRunState(in) || s.mSnow == nullptr || !s.mSnow->ReadRunState(in)))
    return false;
  // The world's reset before and the game's own started the clock anew.
  if (PHControl* physics = PHControl::GetCurrent()) physics->RestoreClockState(clock);
  ParticleRandom().Seed(particles);
  if (ParticleManager* manager = ParticleManager::GetInstance()) manager->RestartFrameClock();
  if (a.GetVersion() < static_cast<int>(EScene::kParticleOrderVersion)) return true;
  int32_t written = 0;
  uint32_t ranked = 0;
  if (!in.Int(written, "the particle effects") || !in.Count(ranked, kMaxActors, 4, "the particle effects' order"))
    return false;
  // The indices are read even without a particle manager, which then simply leaves them unused.
  std::vector<int32_t> effects(ranked, -1);
  for (int32_t& index : effects)
    if (!in.Int(index, "the particle effects' order")) return false;
  ParticleManager* manager = ParticleManager::GetInstance();
  // Effects the load could not make again leave the order as the load made it.
  if (manager != nullptr && written == manager->GetRecordedCount() && !manager->ApplyRecordedOrder(effects))
    return in.Fail("the particle effects' order names an effect twice or one that is not there");
  return true;
}

}  // namespace

// Changes nothing in the scene, only the archive's version and position, so a stream refused here
// costs the running game nothing. There is no lower limit on the version: the later parts test it
// and leave out what an older stream does not hold.
bool EScene::ReadSaveStreamHead(Archive& a) {
  ArchiveBlockReader in(a, "Save game");
  uint32_t version = 0;
  if (!in.UInt(version, "the stream version")) return false;
  if (version > kSaveStreamVersion) {
    LogPrintf("Wrong fileversion detected!");
    LoadFailure::Note(BLString::Printf("stream version %u is newer than %u", version, kSaveStreamVersion).Text());
    return false;
  }
  a.SetVersion(static_cast<int>(version));
  BLString mod;
  if (!in.Narrow(mod, "the modification")) return false;
  if (mod != BLFSSettings::ActiveMod().ToNarrow()) {
    LogPrintf("Wrong mod in use!");
    LoadFailure::Note(BLString::Printf("it was saved with the modification \"%s\"", mod.Text()).Text());
    return false;
  }
  return true;
}

// Destroys the present world before reading the first byte of the body. After a false return the
// scene holds whatever had been loaded up to then, so the caller must restore or clear it.
bool EScene::ReadSaveStreamBody(Archive& a) {
  GetSceneLink().LoadingProgress(0.0f);
  Clear();
  GetSceneLink().LoadingProgress(0.1f);
  if (PHControl* physics = PHControl::GetInstance()) physics->Reset();
  ResetSounds();
  // True exactly while the stream is read and the stamps are put back. There is no return between
  // here and the reset below, so a failed load clears the flag too.
  mLoadingSave = true;
  mLoadedQueryStamps.clear();
  SaveStreamRead read(*this, a);
  bool ok = read.Run();
  if (ok) read.RestoreQueryStamps();
  mLoadingSave = false;
  mLoadedQueryStamps.clear();
  mLoadedQueryStamps.shrink_to_fit();
  // A reader that took a failed read for a value does not pass for a whole stream.
  if (ok && a.IsDamaged()) {
    LoadFailure::Note("the archive is damaged");
    ok = false;
  }
  if (!ok) return false;
  GetSceneLink().LoadingProgress(1.0f);
  // The route finder merges the static boxes again.
  ERouteFinder* router = ERouteFinder::GetInstance();
  // Comes before the shape records are restored, since they are meant for the merged boxes; the
  // other way round the merge would come after them.
  if (router != nullptr && GetSceneLink().HasGame()) router->OptimizeBoxes();
  if (router != nullptr) router->GetEnvironment().RestoreShapeRecords();
  // The first frame moves the objects on, not by nothing nor by the time of an earlier game.
  ResumeInterpolation();
  return true;
}

// Has no backup of its own: when the body fails, the old world is already gone. SerializeFrom is
// the entry that brings it back.
bool EScene::ReadSaveStream(Archive& a) { return ReadSaveStreamHead(a) && ReadSaveStreamBody(a); }

// Tells two refusals apart. A bad head returns before a backup is made, as nothing has changed
// yet; a bad body leads to the restore. The result is false even when the restore succeeds,
// because the requested game was not loaded.
bool EScene::SerializeFrom(Archive& a) {
  LoadFailureWatch watch;
  const BLString file = DescribeLoadFile(a.GetName());
  if (!ReadSaveStreamHead(a)) {
    LogPrintf("?Save game %s is refused: %s; the running game goes on", file.Text(), LoadFailure::What().Text());
    return false;
  }
  // Must be taken between head and body: the body's first act is to clear the world that is to be
  // kept.
  SceneBackup backup(*this);
  if (ReadSaveStreamBody(a)) return true;
  // Copied before the restore, so that nothing noted during it can replace the reason given for
  // the refusal.
  const BLString what = LoadFailure::What();
  if (backup.Restore())
    LogPrintf("?Save game %s is refused: %s; the running game goes on", file.Text(), what.Text());
  else
    LogPrintf("?Save game %s is refused: %s; the world is left empty", file.Text(), what.Text());
  return false;
}
