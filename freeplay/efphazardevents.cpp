/*
 * Runs five incidents: a hailstorm, an electrified box, a radioactive cloud, a traffic jam and a
 * broken hydrant. Start picks a target or draws counts, changes the scene and marks the event as
 * running; Update then polls the scene and the run's victims and ends the run through Finish.
 * Events with prepared targets gather them by name prefix in Reset, so Reset has to run before
 * Start can find one. Targets are kept as scene ids and looked up again at each use, with -1 for
 * none. The block writers and readers carry this state through a saved game and must agree field
 * by field.
 */
#include "freeplay/efphazardevents.h"

#include <strings.h>

#include <algorithm>

#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efphazardobservers.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/epath.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/liquid.h"
#include "world/precipitation.h"
#include "world/prototype.h"
#include "world/scenelink.h"
#include "world/weathermanager.h"

namespace {

// Upper limit of 65536 handed to the archive reader for an id list, so that a damaged count cannot
// ask for an arbitrarily long one.
constexpr uint32_t kMaxHazardIds = 1 << 16;
constexpr int kTerrainAirplane = 8;
constexpr int kContaminationAtomic = 0;

bool HazardNameBegins(const BLWString& name, const char* prefix) {
  return FPNameBegins(name, prefix);
}

// Compares without regard to case, after narrowing both names: "Hydrant01Water" equals
// "hydrant01water". The hydrant event relies on this to pair objects by name.
bool HazardNamesEqual(const BLWString& a, const BLWString& b) {
  return strcasecmp(a.ToNarrow().Text(), b.ToNarrow().Text()) == 0;
}

// Has to follow a change of an actor's terrain, so that the router sees the new one. Does nothing
// when the actor is null or the scene link has no such function installed.
void HazardRouterRefresh(EActor* actor) {
  const SceneLink& link = GetSceneLink();
  if (actor != nullptr && link.routerUpdateObjectTerrain != nullptr) link.routerUpdateObjectTerrain(actor);
}

// Writes the count first and then each id, the order ReadHazardIds expects. Stops at the first
// failed write and reports it.
bool WriteHazardIds(Archive& a, const std::vector<int>& ids) {
  if (a.Write(static_cast<int>(ids.size())) == 0) return false;
  for (int id : ids)
    if (a.Write(static_cast<int>(id)) == 0) return false;
  return true;
}

// The ids read; those the lookup no longer finds are dropped.
template <class Exists>
bool ReadHazardIds(ArchiveBlockReader& in, std::vector<int>& ids, const char* what, Exists exists) {
  uint32_t count = 0;
  if (!in.Count(count, kMaxHazardIds, 4, what)) return false;
  // The ids go into a local list first and are swapped in only after the last one was read, so a
  // read error leaves the caller's list as it was.
  std::vector<int> read;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = -1;
    if (!in.Int(id, what)) return false;
    // A dropped id is no error: with 3 ids stored and one object gone, the list ends up with 2 and
    // the read still succeeds.
    if (exists(id)) read.push_back(id);
  }
  ids.swap(read);
  return true;
}

bool HazardObjectExists(int id) { return gScene != nullptr && gScene->GetObject(id) != nullptr; }

// Starts a sample at a place in the world and keeps its handle. A sample still held by the handle
// is stopped first, because overwriting the handle would leave nothing to stop it with. Without a
// sound player the handle stays unchanged.
void HazardPlaySound(int32_t& handle, const BLWString& file, const VisVector_cl& at) {
  ESoundPlayer* sound = ESoundPlayer::GetInstance();
  if (sound == nullptr) return;
  if (handle >= 0) sound->StopSample(handle);
  handle = sound->PlaySample3D(file, at.x, at.y, at.z, true);
}

// Sets the handle to -1 even when there is no sound player, so a repeated call does nothing.
// Finish, the destructors and the block readers can therefore all call it without checking.
void HazardStopSound(int32_t& handle) {
  if (handle < 0) return;
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance()) sound->StopSample(handle);
  handle = -1;
}

}  // namespace

// The name must match exactly. Each call allocates a new event and hands it over as a raw pointer;
// an unknown name gives null, which the caller has to expect.
EFPEvent* CreateHazardEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == u"EFPHail") return new EFPHail();
  if (name == u"EFPElectricShock") return new EFPElectricShock();
  if (name == u"EFPRadioactiveCloud") return new EFPRadioactiveCloud();
  if (name == u"EFPTrafficJam") return new EFPTrafficJam();
  if (name == u"EFPHydrantDamaged") return new EFPHydrantDamaged();
  return nullptr;
}

// ---- hail

EFPHail::EFPHail() : EFPIncidentEvent(u"EFPHail", u"ID_FREEPLAYPELUNE_EVENT_HAILSTORM", "ScoreHail", -1, true) {}

// Each read stands to the left of "&& ok", so a missing value does not keep the later ones from
// being read. The result is true only if all of them succeeded.
bool EFPHail::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  ok = ReadIntValue(element, "MaxVictims", mMaxVictims) && ok;
  ok = ReadIntValue(element, "MinVictims", mMinVictims) && ok;
  ok = ReadIntValue(element, "MaxDamagedVehicles", mMaxDamagedVehicles) && ok;
  return ReadIntValue(element, "MinDamagedVehicles", mMinDamagedVehicles) && ok;
}

// Makes hail depend on the weather: from a rain value of 0.5 the configured frequency applies,
// below it or without a weather manager the frequency is zero.
float EFPHail::GetFrequency() {
  const WeatherManager* weather = WeatherManager::GetInstance();
  if (weather == nullptr) return 0.0f;
  return weather->GetCurrentValues().mRain >= 0.5f ? mAverageFrequency : 0.0f;
}

// The maximum itself is not drawn. With minimum 2, maximum 5 and r = 7 the result is 2 + 7 % 3 =
// 3, and the possible results are 2, 3 and 4. This holds for an r that is not negative.
int EFPHail::DrawCount(int minimum, int maximum, int r) {
  // An empty range would divide by zero: it gives the minimum.
  if (maximum <= minimum) return minimum;
  return minimum + r % (maximum - minimum);
}

// Begins the storm without a position for the player: the parameter is left untouched and the
// quiet result is returned. The victims are not chosen here; the drawn counts and the centre of
// the event area go to the observer. A run id that is already taken refuses the start.
int EFPHail::Start(VisVector_cl&, bool) {
  if (GetRunId() >= 0) return kNotStarted;
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  TakeRunIdIfNone();
  ClearRunLists();
  const int victims = DrawCount(mMinVictims, mMaxVictims, GameRand());
  const int vehicles = DrawCount(mMinDamagedVehicles, mMaxDamagedVehicles, GameRand());
  const VisVector_cl centre((mAreaMin.x + mAreaMax.x) * 0.5f, (mAreaMin.y + mAreaMax.y) * 0.5f,
                            (mAreaMin.z + mAreaMax.z) * 0.5f);
  // The run id is taken and the run lists are emptied before the observer is added, so nothing
  // left from an earlier run is counted to this storm.
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverHail(victims, vehicles, centre));
  if (gScene != nullptr && gScene->mRain != nullptr) gScene->mRain->SetHail(true);
  if (WeatherManager* weather = WeatherManager::GetInstance()) weather->SetRainOverride(kRainDuringHail);
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance())
    sound->PlayLocalSample(BLWString(u"mod:Audio/FX/misc/hailstorm.wav"), false);
  SetQuietStart();
  return kStartedQuietly;
}

void EFPHail::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  const int run = GetRunId();
  const int destroyed = gFreeplay->CountRunDestroyedVehicles(run);
  // Success needs all three counts at zero: no hurt persons, no smoking vehicles and no destroyed
  // ones. A single destroyed vehicle therefore rules out success for as long as it is counted.
  if (gFreeplay->CountHurtPersons(run) == 0 && gFreeplay->CountRunSmokingVehicles(run) == 0 && destroyed == 0) {
    Finish(true);
    return;
  }
  if (gFreeplay->CountDeadPersons(run) == 0) return;
  // Reached only with a dead person in the run. The grace timer then delays the failure, but a
  // destroyed vehicle ends the run without waiting for it.
  if (!FPRunGraceTimer(*this) && destroyed == 0) return;
  // Animals among the run's persons are given an action that deletes them. This comes before
  // Finish, while the run's person list is still needed.
  if (gScene != nullptr)
    for (int id : GetRunPersons().Ids())
      if (EPerson* person = gScene->GetPerson(id); person != nullptr && person->IsAnimal())
        person->PushActionDeleteOwner(ACTION_NEWLIST);
  Finish(false);
}

bool EFPHail::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mMinVictims)) != 0 && a.Write(static_cast<int>(mMaxVictims)) != 0 &&
         a.Write(static_cast<int>(mMinDamagedVehicles)) != 0 && a.Write(static_cast<int>(mMaxDamagedVehicles)) != 0;
}

bool EFPHail::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mMinVictims, "the fewest victims") && in.Int(mMaxVictims, "the most victims") &&
         in.Int(mMinDamagedVehicles, "the fewest damaged vehicles") &&
         in.Int(mMaxDamagedVehicles, "the most damaged vehicles");
}

// ---- electric box

EFPElectricShock::EFPElectricShock()
    : EFPIncidentEvent(u"EFPElectricShock", u"ID_FREEPLAYPELUNE_EVENT_ELECTRICITY", "ScoreElectricShock", -1, true) {}

// Collects the ids of scene objects whose names begin with "ebox"; these are the only boxes Start
// can choose from. Without a scene the list stays empty and Start finds nothing.
void EFPElectricShock::Reset() {
  EFPEvent::Reset();
  mBoxes.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (n->value != nullptr && HazardNameBegins(n->value->GetWideName(), "ebox")) mBoxes.push_back(n->value->mID);
}

bool EFPElectricShock::LoadParameters(const XmlElement& element, bool defaults) {
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  return ReadFloatValue(element, "AreaRadius", mAreaRadius) && ok;
}

// A box id that is already set means a box is live, and a second start is refused. The event is
// changed only after a box has been found, so an unsuccessful start can simply be tried again.
int EFPElectricShock::Start(VisVector_cl& position, bool) {
  if (mBox >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EGenericObject* chosen = nullptr;
  // Offer stands last in the condition, so boxes that are gone or burning do not take part in the
  // draw. The last box accepted by Offer is the chosen one.
  for (int id : mBoxes)
    if (EGenericObject* box = gScene->GetObject(id); box != nullptr && !box->IsBurning() && choice.Offer())
      chosen = box;
  if (chosen == nullptr) return kNotStarted;
  // The user data is the box's state for this event: 1 while it is live, 0 once it has been
  // switched off. Update waits for the 0, and the usable flag lets the box be operated.
  chosen->mUserData = 1;
  chosen->SetFlag(OF_USABLE);
  mBox = chosen->mID;
  position = chosen->GetPosition();
  ClearRunLists();
  TakeRunIdIfNone();
  SetRunning();
  if (gFreeplay != nullptr) {
    gFreeplay->AddObserver(new EFPObserverElectricShock(mBox, mAreaRadius));
    gFreeplay->RandomizeMusicLevel();
  }
  return kStarted;
}

void EFPElectricShock::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  const int run = GetRunId();
  EGenericObject* box = gScene != nullptr && mBox >= 0 ? gScene->GetObject(mBox) : nullptr;
  // Switching off the box is not enough: the run succeeds only when no hurt person is left either.
  // This is tested before the failure, so it wins when both could apply.
  if (gFreeplay->CountHurtPersons(run) == 0 && box != nullptr && box->mUserData == 0) {
    mBox = -1;
    Finish(true);
    return;
  }
  // The grace timer is asked only when the run has a dead person, because the left side of the
  // condition returns first otherwise.
  if (gFreeplay->CountDeadPersons(run) == 0 || !FPRunGraceTimer(*this)) return;
  // Failure clears up before Finish: the observer goes, the box is made dead so that it can be
  // drawn again, and the run's persons are removed by the run id read above.
  gFreeplay->RemoveObserverFor(OBSERVER_ELECTRIC_SHOCK);
  if (box != nullptr) box->mUserData = 0;
  gFreeplay->RemoveRunPersons(run);
  mBox = -1;
  Finish(false);
}

bool EFPElectricShock::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mBox)) != 0 && a.Write(mAreaRadius) != 0 && WriteHazardIds(a, mBoxes);
}

bool EFPElectricShock::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mBox, "the electrified box") && in.Float(mAreaRadius, "the shock radius") &&
         ReadHazardIds(in, mBoxes, "an electric box", HazardObjectExists);
}

// ---- radioactive cloud

EFPRadioactiveCloud::EFPRadioactiveCloud()
    : EFPIncidentEvent(u"EFPRadioactiveCloud", u"ID_FREEPLAYPELUNE_EVENT_RADIOACTIVE_CLOUD", "ScoreRadioactiveCloud",
                       -1, false) {}

// The routes are scene paths whose names begin with "radioactive". Only their ids are kept, and
// Start skips those that no longer lead to a path.
void EFPRadioactiveCloud::Reset() {
  EFPEvent::Reset();
  mRoutes.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n))
    if (n->value != nullptr && HazardNameBegins(n->value->GetWideName(), "radioactive"))
      mRoutes.push_back(n->value->mID);
}

bool EFPRadioactiveCloud::LoadParameters(const XmlElement& element, bool defaults) {
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  return ReadFloatValue(element, "ContaminationRadius", mContaminationRadius) && ok;
}

// Draws a route, creates the cloud and sends it along the route. Everything that can fail comes
// before the first change to the event's fields, so a missing route, prototype or object leaves
// the event ready for another try.
int EFPRadioactiveCloud::Start(VisVector_cl& position, bool) {
  if (mRoute >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPath* route = nullptr;
  for (int id : mRoutes)
    if (EPath* path = gScene->GetPath(id); path != nullptr && choice.Offer()) route = path;
  if (route == nullptr) return kNotStarted;
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype = prototypes != nullptr ? prototypes->GetPrototype(BLWString(kCloudPrototype)) : nullptr;
  EGenericObject* cloud = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (cloud == nullptr) return kNotStarted;
  mRoute = route->mID;
  mCloud = cloud->mID;
  cloud->SetContaminationArea(kContaminationAtomic, mContaminationRadius);
  cloud->SetPosition(route->GetPoint(1));
  cloud->SetObjectPath(route, true, 0.0f, false);
  cloud->mTerrain = kTerrainAirplane;
  ClearRunLists();
  TakeRunIdIfNone();
  SetRunning();
  // The cloud is placed at point 1 of the route, while the position reported for the event is
  // point 2, so a route needs both points.
  position = route->GetPoint(2);
  if (gFreeplay != nullptr) {
    gFreeplay->AddObserver(new EFPObserverRadioactiveCloud(mCloud));
    gFreeplay->RandomizeMusicLevel();
  }
  return kStarted;
}

// Shared ending for both outcomes. The run's persons are removed only on failure, as Update
// reports success only when none are left. The run id is used before Finish ends the run.
void EFPRadioactiveCloud::EndRun(bool success) {
  if (gFreeplay != nullptr) gFreeplay->RemoveObserverFor(OBSERVER_RADIOACTIVE_CLOUD);
  if (!success && gFreeplay != nullptr) gFreeplay->RemoveRunPersons(GetRunId());
  mRoute = -1;
  mCloud = -1;
  Finish(success);
}

void EFPRadioactiveCloud::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  const int run = GetRunId();
  // The cloud counts as gone when its id no longer leads to an object. Even then the run goes on
  // until no persons belong to it any more.
  const bool cloudGone = gScene == nullptr || mCloud < 0 || gScene->GetObject(mCloud) == nullptr;
  if (cloudGone && gFreeplay->CountRunPersons(run) == 0) {
    EndRun(true);
    return;
  }
  if (gFreeplay->CountDeadPersons(run) == 0 || !FPRunGraceTimer(*this)) return;
  EndRun(false);
}

bool EFPRadioactiveCloud::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mRoute)) != 0 && a.Write(static_cast<int>(mCloud)) != 0 &&
         a.Write(mContaminationRadius) != 0 && WriteHazardIds(a, mRoutes);
}

bool EFPRadioactiveCloud::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mRoute, "the cloud's route") && in.Int(mCloud, "the cloud") &&
         in.Float(mContaminationRadius, "the cloud's radius") &&
         ReadHazardIds(in, mRoutes, "a cloud route", [](int id) { return gScene != nullptr && gScene->GetPath(id); });
}

// ---- traffic jam

EFPTrafficJam::EFPTrafficJam()
    : EFPIncidentEvent(u"EFPTrafficJam", u"ID_FREEPLAYPELUNE_EVENT_TRAFFICJAM", "ScoreTrafficJam", -1, false) {}

// The honking belongs to this event, so it must not outlive it.
EFPTrafficJam::~EFPTrafficJam() { StopSound(); }

void EFPTrafficJam::StopSound() { HazardStopSound(mSound); }

bool EFPTrafficJam::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  ok = ReadIntValue(element, "NumCarsStart", mCarsToStart) && ok;
  ok = ReadIntValue(element, "NumCarsFinish", mCarsToFinish) && ok;
  return ReadFloatValue(element, "CountdownTime", mCountdownTime) && ok;
}

// Counts vehicles of type 0 that are not parked and whose current path is exactly this one. The
// optional output receives the position of the first car counted and is left alone when there is
// none.
int EFPTrafficJam::CountTrafficCars(const EPath& path, VisVector_cl* first) {
  if (gScene == nullptr) return 0;
  int count = 0;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
    EVehicle* car = n->value;
    if (car == nullptr || car->GetVehicleType() != 0 || car->IsParking() || car->GetCurrentPath() != &path) continue;
    if (count++ == 0 && first != nullptr) *first = car->GetPosition();
  }
  return count;
}

// Takes the first path in scene order that is jammed, without a random draw. The path name must
// begin with "traffic_car" and the car count must reach the start value: with a value of 5, four
// cars are passed over and five start the event.
int EFPTrafficJam::Start(VisVector_cl& position, bool) {
  if (mRoad >= 0 || gScene == nullptr) return kNotStarted;
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
    EPath* path = n->value;
    if (path == nullptr || !HazardNameBegins(path->GetWideName(), "traffic_car")) continue;
    VisVector_cl first;
    if (CountTrafficCars(*path, &first) < mCarsToStart) continue;
    mRoad = path->mID;
    mStartTime = gFreeplay != nullptr ? static_cast<float>(gFreeplay->GetGameTime()) : 0.0f;
    position = first;
    HazardPlaySound(mSound, BLWString(u"mod:Audio/FX/misc/trafficjam_honking.wav"), first);
    // Kept apart from the road because the cars move on; a loaded game resumes the honking at this
    // place.
    mSoundPosition = first;
    ClearRunLists();
    if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
    SetRunning();
    return kStarted;
  }
  return kNotStarted;
}

void EFPTrafficJam::Update() {
  if (!IsRunning()) return;
  EPath* road = gScene != nullptr && mRoad >= 0 ? gScene->GetPath(mRoad) : nullptr;
  const float now = gFreeplay != nullptr ? static_cast<float>(gFreeplay->GetGameTime()) : 0.0f;
  // The countdown is tested before the cars, so a jam that clears after the time is up still
  // fails. With a start at 100 and a countdown of 300, the run goes on at 400 and fails at the
  // first update beyond it. A road that has vanished also counts as failure.
  if (road == nullptr || now - mStartTime > mCountdownTime) {
    mRoad = -1;
    Finish(false);
    StopSound();
  } else if (CountTrafficCars(*road, nullptr) <= mCarsToFinish) {
    mRoad = -1;
    Finish(true);
    StopSound();
  }
}

bool EFPTrafficJam::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mRoad)) != 0 && a.Write(static_cast<int>(mCarsToStart)) != 0 &&
         a.Write(static_cast<int>(mCarsToFinish)) != 0 && a.Write(mCountdownTime) != 0 && a.Write(mStartTime) != 0 &&
         a.Write(static_cast<int>(mSound)) != 0 && a.Write(mSoundPosition) != 0;
}

bool EFPTrafficJam::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  int32_t sound = -1;
  if (!in.Int(mRoad, "the jammed road") || !in.Int(mCarsToStart, "the cars that start a jam") ||
      !in.Int(mCarsToFinish, "the cars that end a jam") || !in.Float(mCountdownTime, "the jam's countdown") ||
      !in.Float(mStartTime, "the jam's start") || !in.Int(sound, "the honking") ||
      !in.Vector(mSoundPosition, "the honking's place"))
    return false;
  // Silences what this event is playing before its handle is replaced; otherwise the old sample
  // could no longer be stopped.
  StopSound();
  // The stored handle serves as a sign that the honking was playing. The sample is started anew at
  // the stored place, and the handle it returns takes over.
  if (sound >= 0) {
    mSound = sound;
    HazardPlaySound(mSound, BLWString(u"mod:Audio/FX/misc/trafficjam_honking.wav"), mSoundPosition);
  }
  return true;
}

// ---- damaged hydrant

EFPHydrantDamaged::EFPHydrantDamaged()
    : EFPIncidentEvent(u"EFPHydrantDamaged", u"ID_FREEPLAYPELUNE_EVENT_HYDRANT", "ScoreHydrantDamaged", -1, true) {}

EFPHydrantDamaged::~EFPHydrantDamaged() { StopSound(); }

void EFPHydrantDamaged::StopSound() { HazardStopSound(mSound); }

// Sorts the scene's "hydrant" items into four lists and puts them into their resting state:
// fountains stopped, puddles inactive, puddle areas walkable. The particle test comes first, so a
// fountain is never listed as a hydrant. The four lists are matched by name only later, in Start.
void EFPHydrantDamaged::Reset() {
  EFPEvent::Reset();
  mHydrants.clear();
  mPuddles.clear();
  mPuddleAreas.clear();
  mEffects.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    EGenericObject* object = n->value;
    if (object == nullptr || !HazardNameBegins(object->GetWideName(), "hydrant")) continue;
    if (object->mPrototype != nullptr && object->mPrototype->mIsParticle) {
      mEffects.push_back(object->mID);
      object->StopParticleEffect();
    } else if (object->mHydrant) {
      mHydrants.push_back(object->mID);
    }
  }
  for (auto* n = gScene->mLiquids.First(); n != nullptr; n = gScene->mLiquids.Next(n))
    if (n->value != nullptr && HazardNameBegins(n->value->GetWideName(), "hydrant")) {
      mPuddles.push_back(n->value->mID);
      n->value->SetActive(false);
    }
  for (auto* n = gScene->mVirtualObjects.First(); n != nullptr; n = gScene->mVirtualObjects.Next(n))
    if (n->value != nullptr && HazardNameBegins(n->value->GetWideName(), "hydrant")) {
      mPuddleAreas.push_back(n->value->mID);
      n->value->SetTerrain(BLString("Freely accessible"));
      HazardRouterRefresh(n->value);
    }
}

// Breaks a random intact hydrant in the event area that is not in use. The hydrant is drawn before
// its parts are looked up, so a draw that lacks a part ends the attempt instead of trying another
// hydrant.
int EFPHydrantDamaged::Start(VisVector_cl& position, bool) {
  if (mHydrant >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EGenericObject* hydrant = nullptr;
  for (int id : mHydrants)
    if (EGenericObject* h = gScene->GetObject(id);
        h != nullptr && !h->mHydrantInUse && IsInEventArea(h->GetPosition(), false) && choice.Offer())
      hydrant = h;
  if (hydrant == nullptr) return kNotStarted;
  // The parts are found through the hydrant's name. For "hydrant_03" the liquid and the virtual
  // object must both be called "hydrant_03water" and the particle object "hydrant_03effect", in
  // any case.
  const BLWString water = hydrant->GetWideName() + BLWString(u"water");
  const BLWString effectName = hydrant->GetWideName() + BLWString(u"effect");
  Liquid* puddle = nullptr;
  for (int id : mPuddles)
    if (Liquid* l = gScene->GetLiquid(id); l != nullptr && HazardNamesEqual(l->GetWideName(), water)) puddle = l;
  EVirtualObject* area = nullptr;
  for (int id : mPuddleAreas)
    if (EVirtualObject* v = gScene->GetVirtualObject(id); v != nullptr && HazardNamesEqual(v->GetWideName(), water))
      area = v;
  EGenericObject* effect = nullptr;
  for (int id : mEffects)
    if (EGenericObject* e = gScene->GetObject(id); e != nullptr && HazardNamesEqual(e->GetWideName(), effectName))
      effect = e;
  // All three parts are required, and this is checked before anything in the scene changes, so no
  // hydrant is left half broken.
  if (puddle == nullptr || area == nullptr || effect == nullptr) return kNotStarted;
  puddle->SetActive(true);
  // The puddle starts invisible and fades in at the fill rate. Update reads this opacity to tell
  // how far the water has risen or drained.
  puddle->SetOpacity(0.0f);
  puddle->mFadeSpeed = kFillRate;
  area->SetTerrain(BLString("Large Puddle"));
  HazardRouterRefresh(area);
  effect->StartParticleEffect();
  // Cleared to mark the hydrant as broken. Update does nothing until the flag is set again, which
  // is how it learns of the repair.
  hydrant->mHydrant = false;
  hydrant->SetFlag(OF_USABLE);
  mHydrant = hydrant->mID;
  mPuddle = puddle->mID;
  mPuddleArea = area->mID;
  mEffect = effect->mID;
  position = hydrant->GetPosition();
  HazardPlaySound(mSound, BLWString(u"mod:Audio/FX/equipment/hose01.wav"), position);
  ClearRunLists();
  if (gFreeplay != nullptr) {
    gFreeplay->AddObserver(new EFPObserverHydrant(mHydrant));
    gFreeplay->RandomizeMusicLevel();
  }
  SetRunning();
  return kStarted;
}

void EFPHydrantDamaged::Update() {
  if (!IsRunning() || gScene == nullptr) return;
  EGenericObject* hydrant = mHydrant >= 0 ? gScene->GetObject(mHydrant) : nullptr;
  if (hydrant == nullptr || !hydrant->mHydrant) return;
  Liquid* puddle = mPuddle >= 0 ? gScene->GetLiquid(mPuddle) : nullptr;
  if (puddle == nullptr) {
    Finish(true);
    return;
  }
  // After the repair the puddle drains only from full opacity. If it stands at 0.4, neither branch
  // applies and it first goes on filling to 1.0; then the fade is reversed, the fountain pauses
  // and the hose falls silent. The run succeeds when the opacity is back at 0.
  if (puddle->GetOpacity() >= 1.0f) {
    puddle->mFadeSpeed = kDrainRate;
    if (EGenericObject* effect = mEffect >= 0 ? gScene->GetObject(mEffect) : nullptr) effect->PauseParticleEffect();
    StopSound();
  } else if (puddle->GetOpacity() <= 0.0f) {
    Finish(true);
  }
}

// Returns the scene to rest for either outcome. Each part is looked up on its own, so one that has
// vanished does not keep the others from being reset.
void EFPHydrantDamaged::Finish(bool success) {
  if (gScene != nullptr) {
    if (EGenericObject* hydrant = mHydrant >= 0 ? gScene->GetObject(mHydrant) : nullptr) hydrant->ClearFlag(OF_USABLE);
    if (Liquid* puddle = mPuddle >= 0 ? gScene->GetLiquid(mPuddle) : nullptr) puddle->SetActive(false);
    if (EVirtualObject* area = mPuddleArea >= 0 ? gScene->GetVirtualObject(mPuddleArea) : nullptr) {
      area->SetTerrain(BLString("Freely accessible"));
      HazardRouterRefresh(area);
    }
    if (EGenericObject* effect = mEffect >= 0 ? gScene->GetObject(mEffect) : nullptr) effect->StopParticleEffect();
  }
  // Cleared only after the lookups above, which need the ids. A hydrant id of -1 is also what
  // allows the next Start.
  mHydrant = mPuddle = mPuddleArea = mEffect = -1;
  StopSound();
  EFPEvent::Finish(success);
}

bool EFPHydrantDamaged::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mHydrant)) != 0 && a.Write(static_cast<int>(mPuddle)) != 0 &&
         a.Write(static_cast<int>(mPuddleArea)) != 0 && a.Write(static_cast<int>(mEffect)) != 0 &&
         WriteHazardIds(a, mHydrants) && WriteHazardIds(a, mPuddles) && WriteHazardIds(a, mPuddleAreas) &&
         WriteHazardIds(a, mEffects) && a.Write(static_cast<int>(mSound)) != 0;
}

bool EFPHydrantDamaged::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  int32_t sound = -1;
  if (!in.Int(mHydrant, "the broken hydrant") || !in.Int(mPuddle, "the hydrant's puddle") ||
      !in.Int(mPuddleArea, "the puddle's area") || !in.Int(mEffect, "the hydrant's fountain") ||
      !ReadHazardIds(in, mHydrants, "a hydrant", HazardObjectExists) ||
      !ReadHazardIds(in, mPuddles, "a puddle", [](int id) { return gScene != nullptr && gScene->GetLiquid(id); }) ||
      !ReadHazardIds(in, mPuddleAreas, "a puddle area",
                     [](int id) { return gScene != nullptr && gScene->GetVirtualObject(id); }) ||
      !ReadHazardIds(in, mEffects, "a fountain", HazardObjectExists) || !in.Int(sound, "the hose sound"))
    return false;
  // Stops this event's own sample before the handle is replaced. The hose sound is then restarted
  // only if the broken hydrant still exists, because its position is not stored separately but
  // taken from the hydrant.
  StopSound();
  EGenericObject* hydrant = gScene != nullptr && mHydrant >= 0 ? gScene->GetObject(mHydrant) : nullptr;
  if (sound >= 0 && hydrant != nullptr) {
    mSound = sound;
    HazardPlaySound(mSound, BLWString(u"mod:Audio/FX/equipment/hose01.wav"), hydrant->GetPosition());
  }
  return true;
}
