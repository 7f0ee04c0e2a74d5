// EScene: the map's scene block (version 292, every older version read) and
// the map-wide tables it carries: camera locations, message groups, voice
// locations, waypoints, weather, scoring and the route finder's path tests.
#include <cmath>
#include <new>
#include <vector>

#include "app/cameramanager.h"
#include "app/registrations/renderregistrations.h"
#include "app/registrations/worldregistrations.h"
#include "app/vcamera.h"
#include "baselib/console/console.h"
#include "baselib/containers/maptree.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/strings/blfilepath.h"
#include "gfx/bloom.h"
#include "gfx/gamecamera.h"
#include "gfx/scenelighting.h"
#include "physics/phcontrol.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/ambientpolygon.h"
#include "world/blockreader.h"
#include "world/cameraflight.h"
#include "world/decal.h"
#include "world/detailpolygon.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efireobject.h"
#include "world/entryexitpoint.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/estoppingpoint.h"
#include "world/estreet.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/floortextureset.h"
#include "world/forcefield.h"
#include "world/forcevolume.h"
#include "world/groundlayers.h"
#include "world/house.h"
#include "world/liquid.h"
#include "world/object.h"
#include "world/precipitation.h"
#include "world/prototype.h"
#include "world/prototypetable.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

namespace {

// The map block's kinds after the objects, in block order, with the first
// version that has them.
enum MapKind {
  // The values double as indexes into kMapKinds, so a new kind needs a row there at the same
  // place. WriteMap's first check runs from kLiquids to kDecals and counts on these two staying
  // first and last.
  kLiquids,
  kVirtualObjects,
  kPaths,
  kFireObjects,
  kForceFields,
  kForceVolumes,
  kTriggers,
  kStreets,
  kSpawnPoints,
  kDetailPolygons,
  kWaitingPoints,
  kAmbientPolygons,
  kBridgeInstallPoints,
  kStoppingPoints,
  kDecals,
};

// Gives the table a plain function pointer for each class. It returns null when memory runs out,
// which Kind turns into a failed read.
template <class T>
EActor* MakeActor() {
  return new (std::nothrow) T();
}

// The actors of a kind in id order.
template <class T, maptree<int32_t, T*> EScene::*kTable>
void CollectActors(EScene& scene, growarray<EActor*>& out) {
  // The table is chosen at compile time by its member pointer, so one template serves every kind
  // that needs no filter. Empty entries are skipped here, and the count written to the map is
  // taken from the result, so count and actors agree.
  const maptree<int32_t, T*>& table = scene.*kTable;
  for (auto* n = table.First(); n != nullptr; n = table.Next(n))
    if (n->value != nullptr) out.Add(n->value);
}

// Only the free fire objects: the fire children go with their objects.
void CollectFreeFires(EScene& scene, growarray<EActor*>& out) {
  // A fire with an mOwner is left out of the count as well as of the blocks, because writeKind
  // counts what is collected here.
  for (auto* n = scene.mFireObjects.First(); n != nullptr; n = scene.mFireObjects.Next(n))
    if (n->value != nullptr && n->value->mOwner == nullptr) out.Add(n->value);
}

// The waiting points but those the stopping points made when they were read: each stopping
// point makes its own again at the next read, so a map that held them too would carry each
// twice, the second under an id the first has taken.
void CollectMapWaitingPoints(EScene& scene, growarray<EActor*>& out) {
  // Each waiting point is compared with the stopping points' mWaitingPointId. If a stopping point
  // carries 41 there, waiting point 41 is left out of the count and of the block, while a waiting
  // point 42 that no stopping point names is written.
  for (auto* n = scene.mWaitingPoints.First(); n != nullptr; n = scene.mWaitingPoints.Next(n)) {
    if (n->value == nullptr) continue;
    bool made = false;
    for (auto* s = scene.mStoppingPoints.First(); s != nullptr && !made; s = scene.mStoppingPoints.Next(s))
      made = s->value != nullptr && s->value->mWaitingPointId == n->value->mID;
    if (!made) out.Add(n->value);
  }
}

// One row per kind of the map block after the objects, in the order of
// MapKind: its name, whether its own block is built (the others are
// refused), a new empty actor of it, and its actors in the scene.
struct MapKindInfo {
  const char* name;
  // False makes WriteMap refuse a scene that holds such actors and makes Kind fail on a count
  // above zero. A count of zero passes both ways, so a map without the kind still loads and saves.
  bool available;
  EActor* (*make)();
  // Appends to out without clearing it, so the caller hands in an empty array for each kind.
  void (*collect)(EScene& scene, growarray<EActor*>& out);
};

// Rows are found by position: kMapKinds[kPaths] has to be the row that makes an EPath, or the
// reader would hand a path's block to another class.
const MapKindInfo kMapKinds[] = {
    {"liquids", true, MakeActor<Liquid>, CollectActors<Liquid, &EScene::mLiquids>},
    {"virtual objects", true, MakeActor<EVirtualObject>, CollectActors<EVirtualObject, &EScene::mVirtualObjects>},
    {"paths", true, MakeActor<EPath>, CollectActors<EPath, &EScene::mPaths>},
    {"fire objects", true, MakeActor<EFireObject>, CollectFreeFires},
    {"force fields", true, MakeActor<ForceField>, CollectActors<ForceField, &EScene::mForceFields>},
    {"force volumes", true, MakeActor<ForceVolume>, CollectActors<ForceVolume, &EScene::mForceVolumes>},
    {"triggers", true, MakeActor<ETrigger>, CollectActors<ETrigger, &EScene::mTriggers>},
    {"streets", true, MakeActor<EStreet>, CollectActors<EStreet, &EScene::mStreets>},
    {"spawn points", true, MakeActor<ESpawnPoint>, CollectActors<ESpawnPoint, &EScene::mSpawnPoints>},
    {"detail polygons", true, MakeActor<DetailPolygon>, CollectActors<DetailPolygon, &EScene::mDetailPolygons>},
    {"waiting points", true, MakeActor<WaitingPoint>, CollectMapWaitingPoints},
    {"ambient polygons", true, MakeActor<AmbientPolygon>, CollectActors<AmbientPolygon, &EScene::mAmbientPolygons>},
    {"bridge install points", true, MakeActor<EBridgeInstallPoint>,
     CollectActors<EBridgeInstallPoint, &EScene::mBridgeInstallPoints>},
    {"stopping points", true, MakeActor<EStoppingPoint>, CollectActors<EStoppingPoint, &EScene::mStoppingPoints>},
    {"decals", true, MakeActor<Decal>, CollectActors<Decal, &EScene::mDecals>},
};
// kDecals + 1 is 15. This catches a row too few or too many, but not two rows that have changed
// places, so the order has to be checked by eye when a kind is added.
static_assert(sizeof kMapKinds / sizeof kMapKinds[0] == kDecals + 1, "one row per map kind");

template <class T>
EGenericObject* MakeObject() {
  return new (std::nothrow) T();
}

// The model-carrying kinds of the objects' part of the block.
struct ObjectKindInfo {
  // The same number the object carries in mType. WriteMap puts it ahead of each object's block,
  // and Objects uses it to choose the class to make.
  int type;
  const char* name;
  // Null while the kind's block is not built.
  EGenericObject* (*make)();
};

const ObjectKindInfo kObjectKinds[] = {
    {ACTOR_OBJECT, "objects", MakeObject<Object>},
    {ACTOR_HOUSE, "houses", MakeObject<House>},
    {ACTOR_VEHICLE, "vehicles", MakeObject<EVehicle>},
    {ACTOR_PERSON, "persons", MakeObject<EPerson>},
    {ACTOR_OPEN_HOUSE, "open houses", MakeObject<EOpenHouse>},
};

// Returns null for a type without a row; the three helpers below each handle that case, so callers
// need not look at the table themselves.
const ObjectKindInfo* FindObjectKind(int type) {
  for (const ObjectKindInfo& kind : kObjectKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

// Whether the object kind's map block is built.
bool ObjectKindAvailable(int type) {
  // False for an unknown type as well as for a row without a maker. WriteMap asks this before it
  // writes anything, and Objects asks it before it makes an object.
  const ObjectKindInfo* kind = FindObjectKind(type);
  return kind != nullptr && kind->make != nullptr;
}

// Gives a text for unknown types too, so the result can go straight into a printed message.
const char* ObjectKindName(int type) {
  const ObjectKindInfo* kind = FindObjectKind(type);
  return kind != nullptr ? kind->name : "objects of an unknown kind";
}

// There is no range check: kind has to be one of the MapKind values.
EActor* NewActorOfKind(MapKind kind) { return kMapKinds[kind].make(); }

// Null can mean an unknown type, a row without a maker or no memory. Objects rules out the first
// two beforehand, so there a null means that the allocation failed.
EGenericObject* NewObjectOfKind(int type) {
  const ObjectKindInfo* kind = FindObjectKind(type);
  return kind != nullptr && kind->make != nullptr ? kind->make() : nullptr;
}

void CollectKind(EScene& scene, MapKind kind, growarray<EActor*>& out) { kMapKinds[kind].collect(scene, out); }

// ".xml" style extensions become "z4p" while z4_loadbinary is 2.
BLWString PrototypeNameForLoading(const BLWString& name) {
  if (cvar::z4_loadbinary().GetInt() != 2) return name;
  const int dot = name.Find(u'.');
  // Three characters have to follow the dot. "rock.xml" has its dot at 4 and length 8, so 8 < 8 is
  // false and it becomes "rock.z4p"; "rock.ml" has length 7 and comes back unchanged. Without this
  // test the writes below would run past the end of the name.
  if (dot < 0 || name.Length() < dot + 4) return name;
  BLWString out = name;
  out[dot + 1] = u'z';
  out[dot + 2] = u'4';
  out[dot + 3] = u'p';
  return out;
}

void WriteFloat2(FileBlockWriter& out, const float* values) { out.Floats(values, 2); }

}  // namespace

// ---------------------------------------------------------------- tables

MessageGroup* EScene::AddMessageGroup(const BLString& name) {
  // A name already in the table gives back its group with its texts, so adding is also the way to
  // look one up. Null comes back only when memory runs out. The table keeps the group; callers
  // must not delete it.
  if (auto* old = mMessageGroups.Find(name)) return old->value;
  MessageGroup* group = new (std::nothrow) MessageGroup();
  if (group == nullptr) return nullptr;
  group->mName = name;
  mMessageGroups.Insert(name, group);
  return group;
}

void EScene::RemoveMessageGroup(const BLString& name) {
  auto* n = mMessageGroups.Find(name);
  if (n == nullptr) return;
  // The group goes first, while the node still leads to it; RemoveAt then takes the node out.
  // Pointers got earlier from AddMessageGroup are invalid after this.
  delete n->value;
  mMessageGroups.RemoveAt(n);
}

void EScene::AddVoiceLocation(const BLString& name, const VisVector_cl& position, int32_t number) {
  // A known name is updated in place instead of replaced, so pointers handed out by
  // GetVoiceLocation stay valid and show the new position and number.
  if (auto* old = mVoiceLocations.Find(name)) {
    old->value->mPosition = position;
    old->value->mNumber = number;
    return;
  }
  VoiceLocation* location = new (std::nothrow) VoiceLocation();
  if (location == nullptr) return;
  location->mName = name;
  location->mPosition = position;
  location->mNumber = number;
  mVoiceLocations.Insert(name, location);
}

// The result still belongs to the table and lasts until ClearMapTables deletes it; an unknown name
// gives null.
VoiceLocation* EScene::GetVoiceLocation(const BLString& name) const {
  auto* n = mVoiceLocations.Find(name);
  return n != nullptr ? n->value : nullptr;
}

// The table is keyed by name, so a number has to be searched for entry by entry. When two
// locations share a number, the first one met in the table's order is returned.
VoiceLocation* EScene::GetVoiceLocationByNumber(int32_t number) const {
  for (auto* n = mVoiceLocations.First(); n != nullptr; n = mVoiceLocations.Next(n))
    if (n->value->mNumber == number) return n->value;
  return nullptr;
}

namespace {

// Null has two meanings: the kind is unknown, or the scene has no such weather object. Both
// callers test the result and need not tell the two apart.
WeatherObject* WeatherOf(const EScene& scene, int kind) {
  switch (kind) {
    case EScene::kRain: return scene.mRain;
    case EScene::kFog: return scene.mFog;
    case EScene::kSnow: return scene.mSnow;
    case EScene::kStorm: return scene.mStorm;
    case EScene::kFlash: return scene.mFlash;
    default: return nullptr;
  }
}

}  // namespace

// A kind without a weather object is ignored, so the map reader can pass on its values without
// asking which effects exist. There is a lower limit only: -0.2 becomes 0, while 1.5 is handed on
// as it is.
void EScene::SetWeatherIntensity(int kind, float intensity) {
  if (!(intensity >= 0.0f)) intensity = 0.0f;  // NaN too
  if (WeatherObject* weather = WeatherOf(*this, kind)) weather->SetIntensity(intensity);
}

// Answers 0 where the weather object does not exist, so WriteMap can still put a value in that
// place of the block.
float EScene::GetWeatherIntensity(int kind) const {
  const WeatherObject* weather = WeatherOf(*this, kind);
  return weather != nullptr ? weather->GetIntensity() : 0.0f;
}

void EScene::ClearMapTables() {
  // The tables hold plain pointers, so the values are deleted in a walk of their own before Clear
  // drops the nodes. The voice locations below need the same two steps.
  for (auto* n = mMessageGroups.First(); n != nullptr; n = mMessageGroups.Next(n)) delete n->value;
  mMessageGroups.Clear();
  for (auto* n = mVoiceLocations.First(); n != nullptr; n = mVoiceLocations.Next(n)) delete n->value;
  mVoiceLocations.Clear();
  for (auto& list : mMapWaypoints) list.clear();
  // A base of (0, 0) counts as not set: Waypoints replaces it with the default base position from
  // the console variables.
  mWaypointBase[0] = mWaypointBase[1] = 0.0f;
  mWaypointTarget[0] = mWaypointTarget[1] = 0.0f;
  mWaypointMission = "";
  for (int32_t& value : mScoring) value = 0;
  for (int kind : {kRain, kFog, kSnow, kStorm, kFlash}) SetWeatherIntensity(kind, 0.0f);
  // The storm's speed is a value apart from its intensity and is not reached by
  // SetWeatherIntensity, so it is reset on its own.
  if (mStorm != nullptr) mStorm->SetSpeed(0.0f);
  mShaderTexture.Clear();
  mFloorTextureName = BLWString(u"");
  // Maps before version 289 carry no water current, and VoiceControl leaves these three members
  // alone for them.
  mCurrentDirection.Set(1.0f, 0.0f, 0.0f);
  mCurrentAgainstFactor = mCurrentAlongFactor = 1.0f;
}

// Leaves an empty scene at 12:00:00 with ids starting over. The default map file itself is loaded
// through the editor's hook, so outside the editor the scene stays empty.
void EScene::LoadDefaultMap() {
  Clear();
  mNextId = 0;
  mTime[0] = 12;
  mTime[1] = mTime[2] = 0;
  ApplyTimeOfDay();
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorLoadMap != nullptr) link.editorLoadMap(BLWString(u"mod:/maps/default/default.z4m"));
  // Comes after the load and passes mTime as it stands by then, so a time set while the map was
  // loading reaches the editor's clock.
  if (link.InEditor() && link.editorSetMapTime != nullptr) link.editorSetMapTime(mTime);
}

// Makes the time in mTime take effect at once: the target becomes the same time and the catching
// up is switched off, so there is no slow passage from the old hour to the new. Call it after
// mTime has been set; the lighting is updated last, when time and target agree.
void EScene::ApplyTimeOfDay() {
  mTimeFraction = 0.0f;
  mTimeCatchingUp = false;
  mTargetTime[0] = mTime[0];
  mTargetTime[1] = mTime[1];
  mTargetTime[2] = mTime[2];
  UpdateLighting();
}

// ---------------------------------------------------------------- writing

bool EScene::WriteMap(BLFile* file) {
  // The order of the writes below is the file format, and MapBlockRead::Run has to read in the
  // same order. The two checks on unavailable kinds come before the first byte. A failure after
  // them can leave part of a block in the file, so the file is of use only if this returns true.
  if (file == nullptr) return false;
  mGrid.BuildRegionMap();
  // Kinds whose block is not built would be lost: the map is not written.
  for (int kind = kLiquids; kind <= kDecals; ++kind) {
    // A new array on each round, because the collectors append to what they are given.
    growarray<EActor*> actors;
    CollectKind(*this, MapKind(kind), actors);
    if (!kMapKinds[kind].available && actors.GetCount() > 0) {
      LogPrintf("?EScene::WriteMap: the map holds %d %s, whose map block is not available yet", actors.GetCount(),
                kMapKinds[kind].name);
      return false;
    }
  }
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n))
    if (!ObjectKindAvailable(n->value->mType)) {
      LogPrintf("?EScene::WriteMap: object %d is one of the %s, whose map block is not available yet", n->key,
                ObjectKindName(n->value->mType));
      return false;
    }

  FileBlockWriter out(file);
  // The block is written in the newest version whatever version the map was read from, so none of
  // the parts below depends on a version as they do in the reader.
  out.UInt(kMapBlockVersion);
  // This byte stands in blocks from version 292 on; ReadMap takes 0 for older ones.
  out.Byte(mMapFlag);
  out.UInt(static_cast<uint32_t>(mNextId));
  out.Int(mColorMapWidth);
  out.Int(mColorMapHeight);
  // Two bytes a sample: a terrain of 256 x 256 samples takes 131072 bytes. ReadMap works out the
  // same size from the width and height written just before.
  out.Raw(mColorMap.data(), static_cast<int32_t>(2 * size_t(mColorMapWidth) * size_t(mColorMapHeight)));
  out.Narrow(mFloorTextureName.ToNarrow());
  // The boundaries write straight to the file and not through out, so out is asked first whether
  // its own writes succeeded. The same check stands ahead of the other blocks that are handed the
  // file.
  if (!out.Ok() || !mMapOuterBoundaries.WriteMap(file) || !mMapInnerBoundaries.WriteMap(file)) return false;

  // The prototypes in the order first met walking the objects in id order,
  // each with its children's names; the objects grouped by that order.
  // A vehicle's own objects stay out: the vehicle makes them again.
  maptree<int32_t, EGenericObject*> written;
  // This second table only borrows the objects; mObjects keeps them.
  for (auto* n = mObjects.First(); n != nullptr; n = mObjects.Next(n))
    if (!n->value->mMadeByVehicle) written.Insert(n->key, n->value);
  // The number of objects stands ahead of the prototype names and not next to the objects, and the
  // reader fetches it before it calls Prototypes. It counts the filtered table, so the loops below
  // have to write each object in it exactly once.
  out.Int(written.GetCount());
  growarray<Prototype*> prototypes;
  growarray<BLWString> names;
  PrototypeTable::Collect(written, prototypes, names);
  out.Int(names.GetCount());
  for (int i = 0; i < names.GetCount(); ++i) out.Wide(names[i]);
  if (!out.Ok()) return false;
  // Walks the objects once for each prototype, which groups them without sorting. If objects 1, 2
  // and 3 use prototypes A, B and A, they are written as 1, 3, 2. For the count above to hold, the
  // prototype of each object in the table has to be in the list that Collect fills.
  for (int p = 0; p < prototypes.GetCount(); ++p)
    for (auto* n = written.First(); n != nullptr; n = written.Next(n)) {
      if (n->value->mPrototype != prototypes[p]) continue;
      // The reader needs the type before the object's own block, since it has to make the right
      // class before that class can read the rest.
      out.Int(n->value->mType);
      if (!out.Ok()) return false;
      if (!n->value->WriteToMap(file)) {
        LogPrintf("?EScene::WriteMap: object %d could not be written", n->key);
        return false;
      }
    }

  // Writes a kind as its count followed by its actors, the form that Kind reads. An empty kind
  // still writes its 0, because the reader expects a count in that place.
  auto writeKind = [&](MapKind kind) {
    growarray<EActor*> actors;
    CollectKind(*this, kind, actors);
    out.Int(actors.GetCount());
    if (!out.Ok()) return false;
    for (int i = 0; i < actors.GetCount(); ++i)
      if (!actors[i]->WriteToMap(file)) {
        LogPrintf("?EScene::WriteMap: actor %d of the %s could not be written", actors[i]->mID, kMapKinds[kind].name);
        return false;
      }
    return true;
  };
  // These nine kinds stand next to each other in the block. The others come later with tables
  // between them, so the list has to match the order in Run and can't simply run over the whole
  // enum.
  for (MapKind kind : {kLiquids, kVirtualObjects, kPaths, kFireObjects, kForceFields, kForceVolumes, kTriggers,
                       kStreets, kSpawnPoints})
    if (!writeKind(kind)) return false;
  // A copy, so that the editor's clock can replace the written time without changing the scene's
  // own.
  int32_t time[3] = {mTime[0], mTime[1], mTime[2]};
  if (const SceneLink& link = GetSceneLink(); link.InEditor() && link.editorGetMapTime != nullptr)
    link.editorGetMapTime(time);
  for (int32_t t : time) out.Int(t);
  out.Int(mEntryExitPoints.GetCount());
  if (!out.Ok()) return false;
  for (auto* n = mEntryExitPoints.GetHead(); n != nullptr; n = n->next)
    if (!n->value->WriteToMap(file)) {
      LogPrintf("?EScene::WriteMap: an entry/exit point could not be written");
      return false;
    }
  // Rain, fog, storm, snow is the order Weather reads. All four are floats, so a swapped pair
  // would load without an error and show the wrong weather.
  out.Float(GetWeatherIntensity(kRain));
  out.Float(GetWeatherIntensity(kFog));
  out.Float(GetWeatherIntensity(kStorm));
  out.Float(GetWeatherIntensity(kSnow));
  // A scene without a storm writes speed 0, and one without fog writes 255 for each colour
  // channel. The fields have no marker of their own, so they can't be left out.
  out.Float(mStorm != nullptr ? mStorm->GetSpeed() : 0.0f);
  for (int channel = 0; channel < 3; ++channel)
    out.Byte(mFog != nullptr ? mFog->GetColorChannel(channel) : uint8_t(255));
  // This call also saves the texture to its own file. If that fails it gives an empty name, and
  // the map is still written, without a shader texture.
  out.Narrow(ShaderTextureForMap().ToNarrow());
  if (!out.Ok()) return false;
  for (MapKind kind : {kDetailPolygons, kWaitingPoints, kAmbientPolygons})
    if (!writeKind(kind)) return false;
  out.Vector(mCameraStartPosition);
  out.Vector(mCameraStartOrientation);
  out.Int(mCameraLocations.GetCount());
  for (auto* n = mCameraLocations.First(); n != nullptr; n = mCameraLocations.Next(n)) {
    // The scene holds yaw, pitch, roll in x, y, z, but the file wants them the other way round:
    // (90, 10, 5) is written as (5, 10, 90). CameraLocations swaps them back, so the two places
    // have to change together.
    const VisVector_cl& yawPitchRoll = n->value->mTargetOrientation;
    out.Narrow(n->value->mName);
    out.Vector(n->value->mTargetPosition);
    out.Vector(VisVector_cl(yawPitchRoll.z, yawPitchRoll.y, yawPitchRoll.x));
  }
  // Each group is its name, the number of its texts and then the texts in list order. The name is
  // narrow and the texts are wide, as MessageGroups expects.
  out.Int(mMessageGroups.GetCount());
  for (auto* n = mMessageGroups.First(); n != nullptr; n = mMessageGroups.Next(n)) {
    out.Narrow(n->value->mName);
    out.Int(n->value->mTexts.GetCount());
    for (auto* t = n->value->mTexts.GetHead(); t != nullptr; t = t->next) out.Wide(t->value);
  }
  out.Narrow(mDefaultMessageGroup);
  if (!out.Ok()) return false;
  for (MapKind kind : {kBridgeInstallPoints, kStoppingPoints})
    if (!writeKind(kind)) return false;
  WriteFloat2(out, mWaypointBase);
  WriteFloat2(out, mWaypointTarget);
  // The number of lists, which has to agree with what the loop below writes. Each list is its own
  // count followed by x and y pairs, so a list of two points takes one integer and four floats.
  out.Int(3);
  for (const auto& list : mMapWaypoints) {
    out.Int(static_cast<int32_t>(list.size()));
    for (const auto& point : list) {
      out.Float(point.first);
      out.Float(point.second);
    }
  }
  out.Narrow(mWaypointMission);
  // The decals stand between the waypoint mission and the scoring, apart from the other kinds.
  if (!out.Ok() || !writeKind(kDecals)) return false;
  for (int32_t value : mScoring) out.Int(value);
  out.Float(GetWeatherIntensity(kFlash));
  // The bloom values come from the console variables and not from the scene's lighting; ReadBloom
  // puts them back in the same variables and in the same order.
  out.Byte(cvar::z4_bloom().GetBool() ? 1 : 0);
  out.Float(cvar::fx_bloomScale().GetFloat());
  out.Float(cvar::fx_bloomBias().GetFloat());
  out.Float(cvar::fx_bloomExp().GetFloat());
  out.Float(cvar::fx_bloomOffset().GetFloat());
  out.Int(cvar::fx_bloomPasses().GetInt());
  // Checked here because the grid, and after it the route finder, write to the file themselves.
  if (!out.Ok()) return false;
  if (!mGrid.WriteMap(file)) {
    LogPrintf("?EScene::WriteMap: the grid block could not be written");
    return false;
  }
  // Without a route finder the write fails instead of leaving the part out: the reader expects
  // this part from version 288 on, and the bytes after it would be taken for it.
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr || !router->WritePathTests(file)) {
    LogPrintf("?EScene::WriteMap: the route finder's block could not be written");
    return false;
  }
  out.Vector(mCurrentDirection);
  out.Float(mCurrentAgainstFactor);
  out.Float(mCurrentAlongFactor);
  // The scene keeps the origin's height apart from its x and y; the file has the three together,
  // and VoiceControl splits them again.
  const float origin[3] = {mVoiceGridOrigin[0], mVoiceGridOrigin[1], mVoiceGridOriginZ};
  out.Floats(origin, 3);
  out.Float(mVoiceGridCell);
  out.Int(mVoiceGridColumns);
  out.Int(mVoiceGridRows);
  out.Int(mVoiceLocations.GetCount());
  for (auto* n = mVoiceLocations.First(); n != nullptr; n = mVoiceLocations.Next(n)) {
    out.Narrow(n->value->mName);
    out.Vector(n->value->mPosition);
    out.Int(n->value->mNumber);
  }
  // The last writes have no check of their own along the way, so a failure in any of them since
  // the route finder's block is reported here.
  if (!out.Ok()) LogPrintf("?EScene::WriteMap: the scene block could not be written completely");
  return out.Ok();
}

// ---------------------------------------------------------------- reading

namespace {

// The part of ReadMap after the checks; the caller empties the world when
// it fails.
class MapBlockRead {
 public:
  // The reader is set on the same file that the actors read from, so typed reads and the actors'
  // own ReadFromMap calls take turns on one file position. The file has to stand just behind the
  // terrain samples for Run, or at the start of the wanted part for Part.
  MapBlockRead(EScene& scene, BLFile* file, uint32_t version) : s(scene), f(file), v(version), in(file, "Scene") {}

  bool Run();
  // One part, as Run reads it.
  bool Part(int part);

 private:
  bool Prototypes(int32_t objects);
  bool Objects(int32_t count);
  // In a game, each vehicle's enclosed person is found by its name and
  // hidden inside; a name no person has is dropped with a warning. The
  // persons a vehicle's block seats take their seats.
  void SeatEnclosedPersons();
  bool Kind(MapKind kind);
  // For a block older than from, this succeeds without reading a byte, since the kind has no count
  // there. With version 258 the paths (258) are read and the triggers (260) are passed over.
  bool Gated(uint32_t from, MapKind kind) { return v < from || Kind(kind); }
  bool Weather();
  bool CameraLocations();
  bool MessageGroups();
  bool Waypoints();
  bool Bloom();
  // Fills the console variables only; Bloom calls it and then hands the values to the scene's
  // lighting.
  bool ReadBloom();
  bool VoiceControl();
  bool TimeOfDay();
  bool EntryExitPoints();
  bool ShaderTexture();
  bool StartCamera();
  bool Scoring();
  bool Flash();
  bool Grid();
  bool PathTests();

  EScene& s;
  BLFile* f;
  // The version of the block being read, not the newest one. Each part compares it with the
  // version that brought in its fields.
  uint32_t v;
  FileBlockReader in;
};

bool MapBlockRead::Prototypes(int32_t) {
  // Older blocks have no list of names, so nothing is read and the objects' blocks follow the
  // count at once.
  if (v < 279) return true;
  int32_t count = 0;
  if (!in.Count(count, EScene::kMaxPrototypeNames, 5, "prototype names")) return false;
  // Narrow names up to version 289, loaded in the order first met; wide names
  // from 290, each loaded at once for its children and all again by name.
  PrototypeTable table;
  for (int32_t i = 0; i < count; ++i) {
    // Spreads the names over the loading bar from 0.15 to 0.40: four names give 0.15, 0.2125,
    // 0.275 and 0.3375. The division is reached only inside the loop, so a count of 0 does no
    // harm.
    GetSceneLink().LoadingProgress(0.15f + 0.25f * static_cast<float>(i) / static_cast<float>(count));
    BLWString name;
    if (v < 290) {
      BLString narrow;
      if (!in.Narrow(narrow, "the prototype names")) return false;
      name = narrow.ToWide();
    } else if (!in.Wide(name, "the prototype names")) {
      return false;
    }
    table.Add(PrototypeNameForLoading(name), v >= 290);
  }
  // Runs once the whole list has been added, and before Objects starts, so the objects find their
  // prototypes loaded.
  table.Load(v >= 290 && GetSceneLink().HasGame(), v >= 290);
  return true;
}

bool MapBlockRead::Objects(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    GetSceneLink().LoadingProgress(0.65f + 0.25f * static_cast<float>(i) / static_cast<float>(count));
    int32_t kind = 0;
    if (!in.Int(kind, "an object's kind")) return false;
    // Before version 264 the file held the number of the bit and not the type itself, so a stored
    // 3 becomes 1 << 3 = 8. The limit of 30 keeps the shift inside a signed 32-bit integer.
    if (v < 264) {
      if (kind < 0 || kind > 30) return in.Fail("object kind bit %d is out of range", kind);
      kind = 1 << kind;
    }
    // Comes before the table is asked, so that a number that is no model type at all gets a
    // message of its own, apart from a kind that is known but has no maker.
    if (!IsModelActorType(kind)) return in.Fail("object kind %d is unknown", kind);
    if (!ObjectKindAvailable(kind))
      return in.Fail("the map holds %s, whose map block is not available yet", ObjectKindName(kind));
    EGenericObject* object = NewObjectOfKind(kind);
    if (object == nullptr) return false;
    // An object files itself in the scene while it reads, which is why no AddActor follows as it
    // does in Kind. On a failure the scene is therefore asked whether it already holds the object:
    // if so the scene keeps it, and if not it is deleted here.
    if (!object->ReadFromMap(f)) {
      // A block read whole but refused by the scene is not filed either.
      if (s.GetActor(object->mID) != object) delete object;
      return in.Fail("object %d of %d could not be read", i + 1, count);
    }
  }
  return true;
}

void MapBlockRead::SeatEnclosedPersons() {
  // Both callers run this after the whole list of objects, because a person may stand behind its
  // vehicle in the block.
  if (!GetSceneLink().HasGame()) return;
  for (auto* n = s.mVehicles.First(); n != nullptr; n = s.mVehicles.Next(n)) {
    EVehicle* vehicle = n->value;
    if (vehicle == nullptr) continue;
    vehicle->SeatMapPassengers();
    if (!vehicle->HasEnclosedPerson()) continue;
    if (EPerson* person = vehicle->GetEnclosedPerson()) {
      person->SetEnteredCar(vehicle);
      person->Hide();
      continue;
    }
    LogPrintf("!Enclosed Person missing: %s", vehicle->mEnclosedPerson.ToNarrow().Text());
    // Name and flag are cleared together, so that the vehicle doesn't go on claiming a person who
    // isn't there, and a later save doesn't carry the name on.
    vehicle->mEnclosedPerson = BLWString(u"");
    vehicle->mFlags &= ~OF_PERSON_ENCLOSED;
  }
}

bool MapBlockRead::Kind(MapKind kind) {
  int32_t count = 0;
  if (!in.Count(count, EScene::kMaxMapActors, 8, kMapKinds[kind].name)) return false;
  // Returns before the availability test, so an empty list of an unavailable kind doesn't stop the
  // map from loading.
  if (count == 0) return true;
  if (!kMapKinds[kind].available)
    return in.Fail("the map holds %d %s, whose map block is not available yet", count, kMapKinds[kind].name);
  for (int32_t i = 0; i < count; ++i) {
    EActor* actor = NewActorOfKind(kind);
    if (actor == nullptr) return false;
    // These actors read their fields first and are filed here, unlike the objects. Until AddActor
    // accepts it the actor belongs to this loop, so a failed read and a refusal by the scene both
    // end in the delete below.
    if (!actor->ReadFromMap(f) || s.AddActor(actor, false, true) == nullptr) {
      // A reader may have handed the element to the editor's tool lists already.
      const SceneLink& link = GetSceneLink();
      // The hook comes before the delete, so that the editor can drop the pointer while the actor
      // still exists.
      if (link.InEditor() && link.editorActorRemoved != nullptr) link.editorActorRemoved(actor);
      delete actor;
      return in.Fail("one of the %s could not be read", kMapKinds[kind].name);
    }
  }
  return true;
}

bool MapBlockRead::Weather() {
  // Older maps have no weather, so the four intensities are set to 0 and nothing is read.
  if (v < 266) {
    for (int kind : {EScene::kRain, EScene::kFog, EScene::kStorm, EScene::kSnow}) s.SetWeatherIntensity(kind, 0.0f);
    return true;
  }
  float rain = 0.0f, fog = 0.0f, storm = 0.0f, snow = 0.0f;
  uint8_t ignored = 0;
  if (!in.Float(rain, "the rain") || !in.Float(fog, "the fog") || !in.Float(storm, "the storm")) return false;
  // Versions 266 to 282 have one more byte between storm and snow. It has to be read although its
  // value is dropped, or the snow would start one byte too early and everything after it would be
  // shifted.
  if (v <= 282 && !in.Byte(ignored, "an obsolete weather byte")) return false;
  if (!in.Float(snow, "the snow")) return false;
  // The intensities are set once all four have been read, so a block cut short among them changes
  // none of them.
  s.SetWeatherIntensity(EScene::kRain, rain);
  s.SetWeatherIntensity(EScene::kFog, fog);
  s.SetWeatherIntensity(EScene::kStorm, storm);
  s.SetWeatherIntensity(EScene::kSnow, snow);
  float stormValue = 0.0f;
  if (v >= 269) {
    // The value is read even if the scene has no storm, since the file position has to move past
    // it. The fog colour below follows the same rule.
    if (!in.Float(stormValue, "the storm's second value")) return false;
    if (s.mStorm != nullptr) s.mStorm->SetSpeed(stormValue);
  }
  uint8_t colour[3];
  if (v >= 270) {
    if (!in.Raw(colour, 3, "the fog colour")) return false;
    if (s.mFog != nullptr)
      for (int channel = 0; channel < 3; ++channel) s.mFog->SetColorChannel(channel, colour[channel]);
  }
  return true;
}

bool MapBlockRead::CameraLocations() {
  int32_t count = 0;
  if (!in.Count(count, EScene::kMaxTableEntries, 29, "camera locations")) return false;
  for (int32_t i = 0; i < count; ++i) {
    BLString name;
    VisVector_cl position, angles;
    if (!in.Narrow(name, "a camera location's name") || !in.Vector(position, "a camera location") ||
        !in.Vector(angles, "a camera location"))
      return false;
    // A null result skips the entry but not its bytes, which have already been read, so the next
    // location starts in the right place.
    if (CameraFlight* location = s.AddCameraLocation(name)) {
      location->mTargetPosition = position;
      // Undoes the swap made by WriteMap: (5, 10, 90) from the file becomes (90, 10, 5) in the
      // scene.
      location->mTargetOrientation.Set(angles.z, angles.y, angles.x);
    }
  }
  return true;
}

bool MapBlockRead::MessageGroups() {
  int32_t count = 0;
  if (!in.Count(count, EScene::kMaxTableEntries, 9, "message groups")) return false;
  for (int32_t i = 0; i < count; ++i) {
    BLString name;
    int32_t texts = 0;
    if (!in.Narrow(name, "a message group's name") || !in.Count(texts, EScene::kMaxTableEntries, 6, "message texts"))
      return false;
    // A name that comes twice gives the same group again, and the texts of the second entry are
    // added behind those of the first.
    MessageGroup* group = s.AddMessageGroup(name);
    for (int32_t t = 0; t < texts; ++t) {
      BLWString text;
      if (!in.Wide(text, "a message text")) return false;
      // Without a group the texts are still read and dropped, to reach the next group's name.
      if (group != nullptr) group->mTexts.Append(text);
    }
  }
  return true;
}

bool MapBlockRead::Waypoints() {
  // Cleared ahead of the version test, so a map before version 280 ends up with empty lists.
  for (auto& list : s.mMapWaypoints) list.clear();
  if (v >= 280) {
    if (!in.Floats(s.mWaypointBase, 2, "the waypoint base") || !in.Floats(s.mWaypointTarget, 2, "the waypoint target"))
      return false;
    int32_t lists = 0;
    if (!in.Count(lists, EScene::kMaxTableEntries, 4, "waypoint lists")) return false;
    for (int32_t l = 0; l < lists; ++l) {
      int32_t points = 0;
      if (!in.Count(points, EScene::kMaxTableEntries, 8, "waypoints")) return false;
      for (int32_t p = 0; p < points; ++p) {
        float xy[2];
        if (!in.Floats(xy, 2, "the waypoints")) return false;
        // The scene has three lists. Points of a fourth or later list are read to move on in the
        // file and then dropped.
        if (l < 3) s.mMapWaypoints[l].emplace_back(xy[0], xy[1]);
      }
    }
  }
  // Both coordinates have to be 0 for the default to step in; a base of (0, 250) stays as it is.
  // This runs for old versions too, whose base is not in the file.
  if (s.mWaypointBase[0] == 0.0f && s.mWaypointBase[1] == 0.0f) {
    s.mWaypointBase[0] = cvar::z4_defaultbasepos_x().GetFloat();
    s.mWaypointBase[1] = cvar::z4_defaultbasepos_y().GetFloat();
  }
  // The mission came one version after the lists: a version 280 block has the waypoints but no
  // mission name.
  return v < 281 || in.Narrow(s.mWaypointMission, "the waypoint mission");
}

bool MapBlockRead::Bloom() {
  // Switched off before reading, so a map older than version 287, which has no bloom part, loads
  // without bloom instead of keeping the switch of the map before it.
  cvar::z4_bloom().SetBool(false);
  if (!ReadBloom()) return false;
  // The scene's bloom takes the map's values.
  if (s.mLighting != nullptr) {
    ::Bloom& bloom = s.mLighting->GetBloom();
    // The values come from the console variables and not from the file. For a map without a bloom
    // part the lighting thus gets the scale, bias and so on that are set at the moment, with the
    // effect disabled.
    bloom.SetEnabled(cvar::z4_bloom().GetBool());
    bloom.SetPasses(cvar::fx_bloomPasses().GetInt());
    bloom.SetBias(cvar::fx_bloomBias().GetFloat());
    bloom.SetExponent(cvar::fx_bloomExp().GetFloat());
    bloom.SetScale(cvar::fx_bloomScale().GetFloat());
    bloom.SetOffset(cvar::fx_bloomOffset().GetFloat());
  }
  return true;
}

bool MapBlockRead::ReadBloom() {
  if (v < 287) return true;
  uint8_t on = 0;
  float scale = 0.0f, bias = 0.0f, exponent = 0.0f, offset = 0.0f;
  int32_t passes = 0;
  // All six values are read before the first variable is set, so a block cut short here changes
  // none of the sizes or factors.
  if (!in.Byte(on, "the bloom switch") || !in.Float(scale, "the bloom") || !in.Float(bias, "the bloom") ||
      !in.Float(exponent, "the bloom") || !in.Float(offset, "the bloom") || !in.Int(passes, "the bloom"))
    return false;
  cvar::z4_bloom().SetBool(on != 0);
  cvar::fx_bloomScale().SetFloat(scale);
  cvar::fx_bloomBias().SetFloat(bias);
  cvar::fx_bloomExp().SetFloat(exponent);
  cvar::fx_bloomOffset().SetFloat(offset);
  cvar::fx_bloomPasses().SetInt(passes);
  return true;
}

bool MapBlockRead::VoiceControl() {
  // The two halves of this part have versions of their own: the water current is in blocks from
  // 289 on, the voice grid and voice locations from 291 on. A version 290 block therefore ends
  // after the current.
  if (v >= 289 && (!in.Vector(s.mCurrentDirection, "the water current") ||
                   !in.Float(s.mCurrentAgainstFactor, "the water current") ||
                   !in.Float(s.mCurrentAlongFactor, "the water current")))
    return false;
  if (v < 291) return true;
  float origin[3];
  if (!in.Floats(origin, 3, "the voice grid") || !in.Float(s.mVoiceGridCell, "the voice grid") ||
      !in.Int(s.mVoiceGridColumns, "the voice grid") || !in.Int(s.mVoiceGridRows, "the voice grid"))
    return false;
  s.mVoiceGridOrigin[0] = origin[0];
  s.mVoiceGridOrigin[1] = origin[1];
  s.mVoiceGridOriginZ = origin[2];
  int32_t count = 0;
  if (!in.Count(count, EScene::kMaxTableEntries, 21, "voice locations")) return false;
  for (int32_t i = 0; i < count; ++i) {
    BLString name;
    VisVector_cl position;
    int32_t number = 0;
    if (!in.Narrow(name, "a voice location's name") || !in.Vector(position, "a voice location") ||
        !in.Int(number, "a voice location"))
      return false;
    // If a name comes twice, the later entry moves the location that is already there, so the
    // table can end up with fewer entries than the count says.
    s.AddVoiceLocation(name, position, number);
  }
  return true;
}

// Reads the parts in file order and does the scene's own work between them as soon as what it
// needs is there. Moving a read breaks the format; moving the work can leave it without the actors
// or ground it relies on. ReadMap has by then cleared the scene and set the terrain samples and
// the id counter.
bool MapBlockRead::Run() {
  BLString floorTexture;
  if (!in.Narrow(floorTexture, "the floor texture name")) return false;
  s.mFloorTextureName = floorTexture.ToWide();
  if (s.mTerrainTextures != nullptr) s.mTerrainTextures->Open(s.mFloorTextureName);
  if (v >= 263 && !s.mMapOuterBoundaries.ReadMap(f)) return false;
  if (v >= 285 && !s.mMapInnerBoundaries.ReadMap(f)) return false;
  // The ground is set up before the objects are read, because they are stood on it further down.
  s.ApplyHeightMap();
  s.UpdateTerrainVertices(0, 0, 512, 512);
  s.GetSceneGrid().TraceAllHeights();
  GetSceneLink().LoadingProgress(0.15f);

  int32_t objects = 0;
  if (!in.Count(objects, EScene::kMaxMapActors, 8, "objects")) return false;
  // Names first, then objects, as in WriteMap; the count that belongs to the objects has already
  // been read ahead of both.
  if (!Prototypes(objects) || !Objects(objects)) return false;
  SeatEnclosedPersons();
  // Called without a version test, since each version that can be read has a list of liquids here.
  if (!Kind(kLiquids)) return false;
  // Every object takes its transform again (its grid cells follow), then
  // stands on the ground by its mode, the liquids already in place, and the
  // route finder outlines its obstacles there.
  ERouteFinder* router = ERouteFinder::GetInstance();
  for (auto* n = s.mObjects.First(); n != nullptr; n = s.mObjects.Next(n)) {
    EGenericObject* object = n->value;
    // Set to its own position and rotation: nothing moves, the call is made for what the scene
    // updates along with it.
    object->SetTransform(object->mPosition, object->mRotation);
    object->mPlacementDirty = true;
    object->UpdatePlacement();
    if (router != nullptr) router->RefreshFootprints(object);
  }
  GetSceneLink().LoadingProgress(0.9f);
  // The calls run from left to right and stop at the first failure, so this line is also the order
  // of the kinds in the file.
  if (!Gated(257, kVirtualObjects) || !Gated(258, kPaths) || !Gated(259, kFireObjects) || !Gated(259, kForceFields) ||
      !Gated(259, kForceVolumes) || !Gated(260, kTriggers) || !Gated(262, kStreets) || !Gated(262, kSpawnPoints))
    return false;
  GetSceneLink().LoadingProgress(0.91f);
  if (!TimeOfDay() || !EntryExitPoints()) return false;
  GetSceneLink().LoadingProgress(0.93f);
  if (!Weather()) return false;
  if (!ShaderTexture()) return false;
  GetSceneLink().LoadingProgress(0.94f);
  if (!Gated(268, kDetailPolygons) || !Gated(271, kWaitingPoints) || !Gated(272, kAmbientPolygons)) return false;
  // The ambient polygons came with version 272. The sounds are rebuilt from those just read, or
  // reset for a map that can't have any.
  if (v >= 272)
    s.RebuildAmbientSounds();
  else
    s.ResetAmbientSounds();
  GroundLayers::Apply(s);
  if (!StartCamera()) return false;
  if (v >= 274 && !CameraLocations()) return false;
  if (v >= 275 && !MessageGroups()) return false;
  if (v >= 276 && !in.Narrow(s.mDefaultMessageGroup, "the default message group")) return false;
  s.UpdatePersonsAskable();
  GetSceneLink().LoadingProgress(0.96f);
  if (!Gated(277, kBridgeInstallPoints) || !Gated(278, kStoppingPoints)) return false;
  GetSceneLink().LoadingProgress(0.97f);
  if (!Waypoints()) return false;
  if (!Gated(286, kDecals)) return false;
  GetSceneLink().LoadingProgress(0.98f);
  // Again file order, held by the short circuit. Flash and Bloom are called for old versions too,
  // as they set values of their own when the block has none.
  if (!Scoring() || !Flash() || !Bloom() || !Grid()) return false;
  s.EnterPersonsIntoHouses();
  GetSceneLink().LoadingProgress(0.99f);
  // TimeOfDay only stored the hour; here it takes effect on the lighting, after the actors are in
  // place.
  s.ApplyTimeOfDay();
  if (const SceneLink& link = GetSceneLink(); link.InEditor() && link.editorSetMapTime != nullptr)
    link.editorSetMapTime(s.mTime);
  // Traffic lights join their junctions (while a game exists).
  for (auto* n = s.mObjects.First(); n != nullptr; n = s.mObjects.Next(n)) n->value->InitTrafficLight();
  // Plain objects wholly inside areas closed to every ground unit are no
  // obstacles of their own.
  if (router != nullptr) router->RemoveObjectsInBlockedAreas();
  if (s.mSceneCamera != nullptr) {
    s.mSceneCamera->SetOrientation(s.mCameraStartOrientation);
    // In a game the strategy camera takes the start as a move, within its heights over the ground
    // there; the editor's camera stands where the start says.
    auto* game = dynamic_cast<GameCamera*>(s.mSceneCamera);
    if (game != nullptr && !GetSceneLink().InEditor())
      game->MoveTo(s.mCameraStartPosition, false);
    else
      s.mSceneCamera->SetPosition(s.mCameraStartPosition);
  }
  // Without a game, as in the editor's case, the decals stay as they were read.
  if (GetSceneLink().HasGame()) s.MergeDecals();
  // In a game (not in the editor, where objects move) neighbouring static
  // boxes are merged.
  if (router != nullptr && GetSceneLink().HasGame()) router->OptimizeBoxes();
  // The last two parts of the file. The path tests come first in the block, so the order of the
  // two calls must stay.
  return PathTests() && VoiceControl();
}

bool MapBlockRead::TimeOfDay() {
  if (v < 261) {
    // Maps from before version 261 hold no time and start at noon.
    s.mTime[0] = 12;
    s.mTime[1] = s.mTime[2] = 0;
    return true;
  }
  int32_t time[3];
  if (!in.Raw(time, sizeof time, "the time of day")) return false;
  // Checked before it is stored: 23:59:59 passes, while 24:0:0 fails the load and leaves mTime as
  // it was.
  if (time[0] < 0 || time[0] > 23 || time[1] < 0 || time[1] > 59 || time[2] < 0 || time[2] > 59)
    return in.Fail("%d:%d:%d is no time of day", time[0], time[1], time[2]);
  for (int i = 0; i < 3; ++i) s.mTime[i] = time[i];
  return true;
}

bool MapBlockRead::EntryExitPoints() {
  if (v < 265) return true;
  int32_t points = 0;
  if (!in.Count(points, EScene::kMaxMapActors, 4, "entry/exit points")) return false;
  for (int32_t i = 0; i < points; ++i) {
    EntryExitPoint* point = new (std::nothrow) EntryExitPoint();
    if (point == nullptr) return false;
    if (!point->ReadFromMap(f)) {
      delete point;
      return in.Fail("entry/exit point %d of %d could not be read", i + 1, points);
    }
    // From here on the scene's list holds the point. One whose read failed is not in the list yet
    // and is deleted above.
    s.mEntryExitPoints.Append(point);
  }
  return true;
}

bool MapBlockRead::ShaderTexture() {
  if (v < 267) return true;
  BLString shader;
  if (!in.Narrow(shader, "the shader texture")) return false;
  // An empty name is valid and clears the texture; WriteMap stores one when the texture could not
  // be saved.
  s.LoadShaderTexture(shader.ToWide());
  return true;
}

bool MapBlockRead::StartCamera() {
  return v < 273 || (in.Vector(s.mCameraStartPosition, "the start camera") &&
                     in.Vector(s.mCameraStartOrientation, "the start camera"));
}

// Read in one piece into the array that WriteMap writes integer by integer, so the length of
// mScoring is part of the format.
bool MapBlockRead::Scoring() { return v < 282 || in.Raw(s.mScoring, sizeof s.mScoring, "the scoring"); }

bool MapBlockRead::Flash() {
  float flash = 0.0f;
  if (v >= 283 && !in.Float(flash, "the flash")) return false;
  // Also reached for blocks before version 283, where it sets the flash to 0.
  s.SetWeatherIntensity(EScene::kFlash, flash);
  return true;
}

bool MapBlockRead::Grid() {
  if (v < 284) return true;
  if (!s.GetSceneGrid().ReadMap(f)) return false;
  // Done after the grid's block is in, so the flags are set on what was read and not written over
  // by it.
  s.GetSceneGrid().FlagWaterVertices();
  return true;
}

bool MapBlockRead::PathTests() {
  ERouteFinder* router = ERouteFinder::GetInstance();
  // Old tests are dropped even if the block has none of its own, so those of the map before don't
  // stay behind. From version 288 on a route finder is needed, because without it the part could
  // not be read past.
  if (router != nullptr) router->ClearPathTests();
  return v < 288 || (router != nullptr && router->ReadPathTests(f));
}

// Uses the same version limits as Run but reads one part alone: asked for the paths of a version
// 257 block, it returns true and reads nothing. The work Run does between the parts, such as
// placing the objects, updating the ambient sounds or setting the camera, is not done here.
bool MapBlockRead::Part(int part) {
  switch (part) {
    case EScene::kMapPartOuterBoundaries: return v < 263 || s.mMapOuterBoundaries.ReadMap(f);
    case EScene::kMapPartInnerBoundaries: return v < 285 || s.mMapInnerBoundaries.ReadMap(f);
    case EScene::kMapPartObjects: {
      int32_t objects = 0;
      if (!in.Count(objects, EScene::kMaxMapActors, 8, "objects")) return false;
      if (!Prototypes(objects) || !Objects(objects)) return false;
      SeatEnclosedPersons();
      return true;
    }
    case EScene::kMapPartLiquids: return Kind(kLiquids);
    case EScene::kMapPartVirtualObjects: return Gated(257, kVirtualObjects);
    case EScene::kMapPartPaths: return Gated(258, kPaths);
    case EScene::kMapPartFireObjects: return Gated(259, kFireObjects);
    case EScene::kMapPartForceFields: return Gated(259, kForceFields);
    case EScene::kMapPartForceVolumes: return Gated(259, kForceVolumes);
    case EScene::kMapPartTriggers: return Gated(260, kTriggers);
    case EScene::kMapPartStreets: return Gated(262, kStreets);
    case EScene::kMapPartSpawnPoints: return Gated(262, kSpawnPoints);
    case EScene::kMapPartTimeOfDay: return TimeOfDay();
    case EScene::kMapPartEntryExitPoints: return EntryExitPoints();
    case EScene::kMapPartWeather: return Weather();
    case EScene::kMapPartShaderTexture: return ShaderTexture();
    case EScene::kMapPartDetailPolygons: return Gated(268, kDetailPolygons);
    case EScene::kMapPartWaitingPoints: return Gated(271, kWaitingPoints);
    case EScene::kMapPartAmbientPolygons: return Gated(272, kAmbientPolygons);
    case EScene::kMapPartStartCamera: return StartCamera();
    case EScene::kMapPartCameraLocations: return v < 274 || CameraLocations();
    case EScene::kMapPartMessageGroups: return v < 275 || MessageGroups();
    case EScene::kMapPartDefaultMessageGroup:
      return v < 276 || in.Narrow(s.mDefaultMessageGroup, "the default message group");
    case EScene::kMapPartBridgeInstallPoints: return Gated(277, kBridgeInstallPoints);
    case EScene::kMapPartStoppingPoints: return Gated(278, kStoppingPoints);
    case EScene::kMapPartWaypoints: return Waypoints();
    case EScene::kMapPartDecals: return Gated(286, kDecals);
    case EScene::kMapPartScoring: return Scoring();
    case EScene::kMapPartFlash: return Flash();
    case EScene::kMapPartBloom: return Bloom();
    case EScene::kMapPartGrid: return Grid();
    case EScene::kMapPartPathTests: return PathTests();
    case EScene::kMapPartVoiceControl: return VoiceControl();
    default: return in.Fail("map part %d is unknown", part);
  }
}

}  // namespace

// Adds one part to the scene as it stands: nothing is cleared before, and nothing is emptied if
// the part fails. The caller supplies the version and sets the file to the start of the part,
// since no header is read here.
bool EScene::ReadMapPart(int part, BLFile* file, uint32_t version) {
  if (file == nullptr) return false;
  if (version > kMapBlockVersion) {
    LogPrintf("?Invalid scene version");
    LoadFailure::Note(BLString::Printf("scene block version %u is newer than %u", version, kMapBlockVersion).Text());
    return false;
  }
  MapBlockRead read(*this, file, version);
  // Raised for the length of the read and lowered again whether or not it worked, so a failed part
  // doesn't leave the scene in reading mode.
  mReadingMap = true;
  const bool ok = read.Part(part);
  mReadingMap = false;
  return ok;
}

void EScene::LoadShaderTexture(const BLWString& fileName) {
  // An empty name means no texture, so the old one is cleared and no path is taken apart.
  if (fileName.Length() == 0) {
    mShaderTexture.Clear();
    return;
  }
  const BLWFilePath path(fileName);
  mShaderTexture.Load(path.mDevice + path.mDirectory, path.mName, path.mExtension);
}

BLWString EScene::ShaderTextureForMap() {
  // The name is given out only after the texture has been saved, so the map doesn't refer to a
  // texture that could not be stored.
  if (mShaderTexture.Save()) return mShaderTexture.GetFileName();
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorMessageBox != nullptr)
    link.editorMessageBox("Failed to save shader texture.", "Map save error");
  return BLWString(u"");
}

bool EScene::ReadMap(BLFile* file) {
  if (file == nullptr) return false;
  // What decides whether the map can be read at all is checked before the
  // running world is touched.
  FileBlockReader in(file, "Scene");
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  if (version > kMapBlockVersion) {
    LogPrintf("?Invalid scene version");
    LoadFailure::Note(BLString::Printf("scene block version %u is newer than %u", version, kMapBlockVersion).Text());
    return false;
  }
  uint8_t flag = 0;
  uint32_t nextId = 0;
  int32_t w = 0, h = 0;
  // The flag byte came with version 292; for older blocks the test skips the read and the flag
  // stays 0.
  if ((version >= 292 && !in.Byte(flag, "the flag byte")) || !in.UInt(nextId, "the last id") ||
      !in.Int(w, "the terrain width") || !in.Int(h, "the terrain height"))
    return false;
  // The signs are tested before the product, since a width of -1 cast to size_t would become a
  // huge number. The last test keeps the copy further down inside mColorMap, which is not resized
  // for the map.
  if (w < 0 || w > kMaxTerrainSize || h < 0 || h > kMaxTerrainSize || size_t(w) * size_t(h) > mColorMap.size()) {
    LogPrintf("?Invalid map size");
    LoadFailure::Note(BLString::Printf("a terrain of %d x %d samples", w, h).Text());
    return false;
  }
  const size_t samples = size_t(w) * size_t(h);
  // Compared with the rest of the file before memory is taken, so a header that promises more
  // samples than there are fails early. 256 x 256 samples need 131072 bytes.
  if (int64_t(2 * samples) > in.BytesLeft()) {
    LogPrintf("?Error reading terrain data");
    LoadFailure::Note("the terrain samples are cut short");
    return false;
  }
  // The samples go to a buffer of their own, so a failed read leaves the running world's terrain
  // untouched.
  std::vector<uint16_t> terrain(samples);
  if (samples > 0 && file->Read(terrain.data(), static_cast<int32_t>(2 * samples)) != int32_t(2 * samples)) {
    LogPrintf("?Error reading terrain data");
    LoadFailure::Note("the terrain samples are cut short");
    return false;
  }

  GetSceneLink().LoadingProgress(0.0f);
  if (GetSceneLink().InEditor() && GetSceneLink().editorBeforeMapClear != nullptr) GetSceneLink().editorBeforeMapClear();
  // The old world is gone from here on: a failure above this line leaves it running, a failure
  // below ends in an empty scene.
  Clear();
  GetSceneLink().LoadingProgress(0.1f);
  if (PHControl* physics = PHControl::GetInstance()) physics->Reset();
  if (CameraManager* cameras = CameraManager::GetExisting()) cameras->ReInitAll();
  if (version < 290 && GetSceneLink().HasGame())
    if (EPrototypeManager* manager = EPrototypeManager::GetInstance()) manager->UnloadNotPrecached();
  // Flag, counter and terrain are set after Clear, so that it can't wipe them, and before Run. The
  // counter has to be there first because objects take new ids from it while they load.
  mMapFlag = flag;
  mNextId = static_cast<int32_t>(nextId);
  std::copy(terrain.begin(), terrain.end(), mColorMap.begin());
  MapBlockRead read(*this, file, version);
  mReadingMap = true;
  const bool ok = read.Run();
  mReadingMap = false;
  if (!ok) {
    // Removes whatever the failed read has already put into the scene, so half a map is not left
    // behind.
    Clear();
    return false;
  }
  // The vehicles make their fires (and the delivery cars their drivers) once
  // every actor of the map holds its id.
  for (auto* n = mVehicles.First(); n != nullptr; n = mVehicles.Next(n))
    if (n->value != nullptr) n->value->FinishMapRead();
  // The fire children the objects made while loading took ids above the
  // map's counter; the counter stays the map's, so that the map reads and
  // writes back the same.
  mNextId = static_cast<int32_t>(nextId);
  // Comes after Run, where the objects' own InitTrafficLight calls have been made.
  if (GetSceneLink().HasGame()) InitTrafficLights();
  GetSceneLink().LoadingProgress(1.0f);
  return true;
}
