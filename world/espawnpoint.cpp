/*
 * Keeps the settings, entries and countdown of a spawn point and moves them to and from map blocks
 * and save states. The countdown and counting rate are reached through pointers, which aim at the
 * point's own fields or at a lane of the scene's table. Changes to the enabled flag, the entries
 * or the rate end in NoteCounting, which puts the resulting rate into the counting slot. Both
 * readers collect their block in locals, assign the fields once it is complete and then rebuild
 * the entries through AddEntry. Paths and houses are held as ids and looked up on demand.
 */
#include "world/espawnpoint.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "world/blockreader.h"
#include "world/elementblock.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/house.h"
#include "world/objecttrace.h"
#include "world/prototype.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"
#include "world/spawncountdowns.h"

namespace spawnpointblocks {

// The first path of the scene whose name equals the text, ignoring case.
EPath* FindPathIgnoringCase(const BLWString& name) {
  // An empty name means no path, so it is turned away before it could match a path that has no
  // name either.
  if (gScene == nullptr || name.Length() == 0) return nullptr;
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n))
    if (n->value != nullptr && BLWStrICmp(n->value->GetWideName().Text(), name.Text()) == 0) return n->value;
  return nullptr;
}

// Null stands alike for no manager, an empty file name and a name that gives no prototype; both
// readers then log the name and drop the entry.
Prototype* FindPrototype(const BLWString& fileName) {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  return manager != nullptr && fileName.Length() > 0 ? manager->GetPrototype(fileName) : nullptr;
}

// A civilian behaviour from outside: out of range gives normal (logged).
int32_t CheckedBehaviour(int32_t behaviour, const BLWString& name) {
  if (behaviour >= 0 && behaviour <= ESpawnPoint::kMaxCivilianBehaviour) return behaviour;
  LogPrintf("!SpawnPoint \"%S\": civilian behaviour %d is unknown; spawned civilians behave normally", name.Text(),
            behaviour);
  return 0;
}

}  // namespace spawnpointblocks

ESpawnPoint::ESpawnPoint() : EActor(ACTOR_SPAWNPOINT) {}

// Gives the lane back, since the table took it for this very object.
ESpawnPoint::~ESpawnPoint() { UseCountdownLane(nullptr); }

void ESpawnPoint::UseCountdownLane(SpawnCountdowns* lanes) {
  if (lanes == mLanes) return;
  // Read before Release, because the slot belongs to the lane being given up. It is written to the
  // new slot below, so a point with 3.2 seconds left still has 3.2 after the move.
  const float countdown = *mCountdown;
  if (mLanes != nullptr) mLanes->Release(mLane);
  mLanes = lanes;
  mLane = lanes != nullptr ? lanes->Take(this) : -1;
  mCountdown = lanes != nullptr ? lanes->CountdownSlot(mLane) : &mOwnCountdown;
  mCounting = lanes != nullptr ? lanes->CountingSlot(mLane) : &mOwnCounting;
  *mCountdown = countdown;
  // The rate is not copied like the countdown: it follows from the flag, the entries and the
  // factor, so it is worked out anew for the new slot.
  NoteCounting();
}

// Has to run after a change to the enabled flag, the entries or the factor, or the slot holds a
// stale rate until the next Step. With factor 2 an enabled point with entries gives 2, an empty
// one 0.
void ESpawnPoint::NoteCounting() { *mCounting = mEnabled && mEntries.GetCount() != 0 ? mRateFactor : 0.0f; }

bool ESpawnPoint::SetRateFactor(float factor) {
  // NaN needs the finite test, as it is not below zero and would otherwise get into the countdown.
  if (!std::isfinite(factor) || factor < 0.0f) return false;
  mRateFactor = factor;
  NoteCounting();
  return true;
}

// The id is looked up at each call, so no path pointer is kept that could outlive its path; -1
// stands for no path.
EPath* ESpawnPoint::GetStandardPath() const {
  return gScene != nullptr && mStandardPathId != -1 ? gScene->GetPath(mStandardPathId) : nullptr;
}

EPath* ESpawnPoint::GetEscapePath() const {
  return gScene != nullptr && mEscapePathId != -1 ? gScene->GetPath(mEscapePathId) : nullptr;
}

EOpenHouse* ESpawnPoint::GetBoundOpenHouse() const {
  return gScene != nullptr && mBoundOpenHouseId != 0 ? gScene->GetOpenHouse(mBoundOpenHouseId) : nullptr;
}

House* ESpawnPoint::GetBoundHouse() const {
  // Here 0 stands for no house, unlike the -1 of the paths.
  if (gScene == nullptr || mBoundHouseId == 0) return nullptr;
  EActor* actor = gScene->GetActor(mBoundHouseId);
  // The lookup is by actor id and not by type, so the type is tested before the cast.
  return actor != nullptr && actor->mType == ACTOR_HOUSE ? static_cast<House*>(actor) : nullptr;
}

void ESpawnPoint::SetEnabled(bool enabled) {
  // Only the change from off to on clears the countdown; enabling a point that is already on must
  // not cut its wait short. At 0 the next Step is due, provided there are entries and the rate is
  // not 0.
  if (enabled && !mEnabled) *mCountdown = 0.0f;
  mEnabled = enabled;
  NoteCounting();
}

void ESpawnPoint::AddEntry(Prototype* prototype, float weight) {
  // Code that walks the list, such as WriteToMap, uses the prototypes without a null test and
  // relies on this refusal.
  if (prototype == nullptr) return;
  // Spawning later never loads files.
  prototype->CreatePersistentModel();
  mEntries.Add(SpawnEntry{prototype, weight});
  NoteCounting();
}

// A position outside the list is ignored. Weights have no part in the counting rate, so the slot
// needs no update.
void ESpawnPoint::SetEntryWeight(int entry, float weight) {
  if (entry >= 0 && entry < mEntries.GetCount()) mEntries[entry].weight = weight;
}

void ESpawnPoint::RemoveEntry(int entry) {
  if (entry < 0 || entry >= mEntries.GetCount()) return;
  // The last spawned prototype is remembered by pointer and not by position, so it needs no
  // adjusting here. Removing the only entry stops the counting.
  mEntries.RemoveAt(entry);
  NoteCounting();
}

void ESpawnPoint::ClearEntries() {
  mEntries.Clear();
  NoteCounting();
}

int ESpawnPoint::GetLastSpawnedIndex() const {
  if (mEntries.GetCount() == 0) return -1;
  int index = 0;
  // The loop runs on after a match, so with entries A, B, A and A spawned last the result is 2.
  for (int i = 0; i < mEntries.GetCount(); ++i)
    if (mLastSpawned != nullptr && mEntries[i].prototype == mLastSpawned) index = i;
  return index;
}

// ---------------------------------------------------------------- map block

bool ESpawnPoint::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  // The newest layout is always written, in the order ReadFromMap takes the fields. A new field
  // needs a higher version and a version test in the reader.
  out.UInt(kMapVersion);
  out.Int(mSpawnType);
  out.Float(mInterval);
  out.Float(mIntervalVariation);
  out.Byte(mEnabled ? 1 : 0);
  out.Byte(mSpawnOnPath ? 1 : 0);
  EPath* path = GetStandardPath();
  EPath* escape = GetEscapePath();
  // The map names its paths instead of using ids; a path that is not found goes out as an empty
  // name, which the reader resolves to none.
  out.Wide(path != nullptr ? path->GetWideName() : BLWString());
  out.Wide(escape != nullptr ? escape->GetWideName() : BLWString());
  out.Vector(mPosition);
  out.Float(mRadius);
  out.Int(mEntries.GetCount());
  for (int i = 0; i < mEntries.GetCount(); ++i) {
    out.Wide(mEntries[i].prototype->GetFileName());
    out.Float(mEntries[i].weight);
  }
  out.Float(mSpeed);
  out.Int(mCivilianBehaviour);
  return out.Ok();
}

// Reads this class's part completely before changing its fields, so a cut block leaves those as
// they were. The base part comes first and has been taken over by then.
bool ESpawnPoint::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  const ElementBlockName block("Spawn point", mID);
  FileBlockReader in(file, block.Text());
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  if (version > kMapVersion) {
    LogPrintf("?Invalid spawn point version %u of spawn point \"%S\" (%d; at most %u)", version, mName.Text(), mID,
              kMapVersion);
    return false;
  }
  // Texts are wide from version 259 on. Older blocks hold narrow ones, which are widened here so
  // that the code below handles one kind.
  auto text = [&](BLWString& value, const char* field) {
    if (version >= 259) return in.Wide(value, field);
    BLString narrow;
    if (!in.Narrow(narrow, field)) return false;
    value = narrow.ToWide();
    return true;
  };
  int32_t type = kVehicle, count = 0, behaviour = 0;
  float interval = 10.0f, variation = 5.0f, radius = 100.0f, speed = 5.0f;
  uint8_t enabled = 1, onPath = 1;
  BLWString pathName, escapeName;
  VisVector_cl position;
  if (!in.Int(type, "the type") || !in.Float(interval, "the interval") ||
      !in.Float(variation, "the interval variation") || !in.Byte(enabled, "the enabled flag") ||
      !in.Byte(onPath, "the on-path flag") || !text(pathName, "the path name") ||
      !text(escapeName, "the escape path name") || !in.Vector(position, "the position") ||
      !in.Float(radius, "the radius") || !in.Count(count, kMaxEntries, 9, "the entries"))
    return false;
  struct Named {
    BLWString file;
    float weight;
  };
  growarray<Named> named;
  for (int32_t i = 0; i < count; ++i) {
    Named entry;
    if (!text(entry.file, "an entry's prototype") || !in.Float(entry.weight, "an entry's weight")) return false;
    named.Add(entry);
  }
  // A version 256 block ends after its entries and keeps speed 5 and behaviour 0; 257 adds the
  // speed and 258 the behaviour.
  if (version >= 257 && !in.Float(speed, "the speed")) return false;
  if (version >= 258 && !in.Int(behaviour, "the civilian behaviour")) return false;

  mSpawnType = type;
  mInterval = interval;
  mIntervalVariation = variation;
  // Set directly and not through SetEnabled, so that loading does not make an attempt due at once.
  // ClearEntries below brings the counting slot into line.
  mEnabled = enabled != 0;
  mSpawnOnPath = onPath != 0;
  mPosition = position;
  mRadius = radius;
  mSpeed = speed;
  mCivilianBehaviour = spawnpointblocks::CheckedBehaviour(behaviour, mName);
  // Names become ids here, so the paths have to be in the scene already. A missing standard path
  // is logged, an empty name included; a missing escape path is not.
  EPath* path = spawnpointblocks::FindPathIgnoringCase(pathName);
  if (path == nullptr)
    LogPrintf("!Illegal path \"%S\" defined for Spawnpoint \"%S\".", pathName.Text(), mName.Text());
  mStandardPathId = path != nullptr ? path->mID : -1;
  EPath* escape = spawnpointblocks::FindPathIgnoringCase(escapeName);
  mEscapePathId = escape != nullptr ? escape->mID : -1;
  ClearEntries();
  for (int i = 0; i < named.GetCount(); ++i) {
    Prototype* prototype = spawnpointblocks::FindPrototype(named[i].file);
    if (prototype == nullptr) {
      LogPrintf("!Prototype \"%S\" used at spawnpoint \"%S\" not defined.", named[i].file.Text(), mName.Text());
      continue;
    }
    AddEntry(prototype, named[i].weight);
  }
  // No entry of the new list may be passed over because of something spawned before the load.
  mLastSpawned = nullptr;
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  // Binding searches around the position, so it has to follow the assignments above.
  if (link.HasGame() && link.isFreeplay != nullptr && link.isFreeplay()) BindInFreeplay();
  return true;
}

// Traces straight down from 5000 above the point to 200 below. A hit ends the search whatever it
// is: an open house is bound, anything else leaves the point unbound. The name rule below applies
// only when nothing was hit.
void ESpawnPoint::BindInFreeplay() {
  const VisVector_cl top(mPosition.x, mPosition.y, mPosition.z + 5000.0f);
  const VisVector_cl bottom(mPosition.x, mPosition.y, mPosition.z - 200.0f);
  if (EGenericObject* hit = TraceObjects(top, bottom, {})) {
    if (hit->mType == ACTOR_OPEN_HOUSE) mBoundOpenHouseId = hit->mID;
    return;
  }
  // Only the first nine characters count, in either case: "FireCheck_02" passes, "fire" does not.
  if (gScene == nullptr || mName.Length() < 9 || BLWStrNICmp(mName.Text(), u"firecheck", 9) != 0) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(mPosition.x, mPosition.y, mPosition.z, 200.0f, ACTOR_HOUSE)) return;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EActor* house = grid.GetResult(i);
    // The grid search only preselects; the XY distance decides. The loop does not stop at a match,
    // so the last house nearer than 200 is bound.
    if (house->GetDistanceXYToPoint(mPosition) < 200.0f) mBoundHouseId = house->mID;
  }
}

// ---------------------------------------------------------------- save state

bool ESpawnPoint::SerializeTo(Archive& a) {
  if (!EActor::SerializeTo(a)) return false;
  // This class writes no version of its own into the save state, so order and types must match
  // SerializeFrom exactly.
  a.Write(static_cast<int>(mSpawnType));
  a.Write(mInterval);
  a.Write(mIntervalVariation);
  a.Write(*mCountdown);
  a.Write(mEnabled);
  a.Write(mSpawnOnPath);
  EPath* path = GetStandardPath();
  EPath* escape = GetEscapePath();
  // Save states name paths by id, where map blocks use names; -1 is written when the path is not
  // found.
  a.Write(static_cast<int>(path != nullptr ? path->mID : -1));
  a.Write(static_cast<int>(escape != nullptr ? escape->mID : -1));
  a.Write(mPosition);
  a.Write(mRadius);
  a.Write(static_cast<int>(mEntries.GetCount()));
  for (int i = 0; i < mEntries.GetCount(); ++i) {
    a.Write(mEntries[i].prototype->GetFileName());
    a.Write(mEntries[i].weight);
  }
  a.Write(static_cast<int>(GetLastSpawnedIndex()));
  a.Write(mSpeed);
  a.Write(static_cast<int>(mCivilianBehaviour));
  a.Write(static_cast<int>(mBoundOpenHouseId));
  a.Write(static_cast<int>(mBoundHouseId));
  return true;
}

bool ESpawnPoint::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  const ElementBlockName block("Spawn point", mID);
  ArchiveBlockReader in(a, block.Text());
  int32_t type = kVehicle, path = -1, escape = -1, last = -1, behaviour = 0, openHouse = 0, house = 0;
  float interval = 10.0f, variation = 5.0f, countdown = 5.0f, radius = 100.0f, speed = 5.0f;
  bool enabled = true, onPath = true;
  VisVector_cl position;
  uint32_t count = 0;
  if (!in.Int(type, "the type") || !in.Float(interval, "the interval") ||
      !in.Float(variation, "the interval variation") || !in.Float(countdown, "the countdown") ||
      !in.Bool(enabled, "the enabled flag") || !in.Bool(onPath, "the on-path flag") ||
      !in.Int(path, "the path") || !in.Int(escape, "the escape path") || !in.Vector(position, "the position") ||
      !in.Float(radius, "the radius") || !in.Count(count, kMaxEntries, 8, "the entries"))
    return false;
  struct Named {
    BLWString file;
    float weight;
  };
  growarray<Named> named;
  for (uint32_t i = 0; i < count; ++i) {
    Named entry;
    if (!in.Wide(entry.file, "an entry's prototype") || !in.Float(entry.weight, "an entry's weight")) return false;
    named.Add(entry);
  }
  if (!in.Int(last, "the last spawned entry") || !in.Float(speed, "the speed") ||
      !in.Int(behaviour, "the civilian behaviour") || !in.Int(openHouse, "the bound open house") ||
      !in.Int(house, "the bound house"))
    return false;

  // Reading is finished, so no cut state can leave the fields half changed. The countdown is
  // written through its pointer and so reaches the lane when the point has one.
  mSpawnType = type;
  mInterval = interval;
  mIntervalVariation = variation;
  *mCountdown = countdown;
  mEnabled = enabled;
  mSpawnOnPath = onPath;
  mPosition = position;
  mRadius = radius;
  mSpeed = speed;
  mCivilianBehaviour = spawnpointblocks::CheckedBehaviour(behaviour, mName);
  mBoundOpenHouseId = openHouse;
  mBoundHouseId = house;
  // An id the scene does not know becomes -1. The bound house ids are taken unchecked, as their
  // getters look them up at each use.
  mStandardPathId = gScene != nullptr && gScene->GetPath(path) != nullptr ? path : -1;
  mEscapePathId = gScene != nullptr && gScene->GetPath(escape) != nullptr ? escape : -1;
  if (mStandardPathId == -1) LogPrintf("!Illegal path id \"%d\" defined for Spawnpoint \"%S\".", path, mName.Text());
  // The stored index counts the stored entries; a dropped one shifts nothing
  // it names.
  ClearEntries();
  mLastSpawned = nullptr;
  // The index compared is that of the stored list: with A, a missing prototype and C stored and
  // last 2, C is remembered although it ends up at position 1. If the last one itself is missing,
  // none is remembered.
  for (int i = 0; i < named.GetCount(); ++i) {
    Prototype* prototype = spawnpointblocks::FindPrototype(named[i].file);
    if (prototype == nullptr) {
      LogPrintf("!Prototype \"%S\" used at spawnpoint \"%S\" not defined.", named[i].file.Text(), mName.Text());
      continue;
    }
    if (i == last) mLastSpawned = prototype;
    AddEntry(prototype, named[i].weight);
  }
  return true;
}
