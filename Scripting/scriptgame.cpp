// The Game namespace over the session (gGame) and the scene (gScene).
#include "Scripting/scriptgame.h"

#include <cmath>
#include <cstring>

#include "Game/ecutscene.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/localtext.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "Scripting/scripthostservices.h"
#include "baselib/console/console.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleinfo.h"
#include "gfx/particleeffect.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/particlemanager.h"
#include "audio/ambientsoundmanager.h"
#include "world/ambientpolygon.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelens.h"
#include "world/etrigger.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efireobject.h"
#include "world/liquid.h"
#include "world/polygon.h"
#include "world/waitingpoint.h"
#include "physics/phcontrol.h"
#include "world/object.h"
#include "world/scenegrid.h"

namespace ScriptApi {
namespace Game {

namespace {

// Fills a list with a new handle per entry of the map that passes, in the
// map's ascending id order.
template <class List, class H, class T, class Pass>
List ListOf(const maptree<int32_t, T*>& map, Pass pass) {
  // The first pass counts and the second fills, so the list is sized once. The test runs twice on
  // an entry and must have no side effects and give the same answer both times. The bound on i
  // keeps the second pass within the size that was set.
  List list;
  int count = 0;
  for (auto* n = map.First(); n != nullptr; n = map.Next(n))
    if (n->value != nullptr && pass(n->value)) ++count;
  list.SetSize(count);
  int i = 0;
  for (auto* n = map.First(); n != nullptr && i < count; n = map.Next(n))
    if (n->value != nullptr && pass(n->value)) list.Set(i++, new H(n->value));
  return list;
}

// Turns a null or invalid handle into null, so the functions below need only one test.
EGenericObject* GameObjectOf(const GameObject* handle) {
  return handle != nullptr && handle->IsValid() ? handle->GetObject() : nullptr;
}

// Accepts a single bit between 2 and 524288. For 8, 8 & 7 is 0 and it passes; for the combination
// 6, 6 & 5 is 4 and it is refused.
bool IsOneActorKind(int type) { return type >= 2 && type <= 524288 && (type & (type - 1)) == 0; }

// The modes in which a script may run a unit command itself.
bool ModeRunsCommands(int mode) {
  // For any other number, 2 for example, RunCommand logs a line and refuses.
  return mode == 0 || mode == 1 || mode == 3 || mode == 9 || mode == 11 || mode == 12;
}

// Sets the active flag of every trigger of the name; whether there was one.
bool SetTriggersActive(const char* name, bool active) {
  if (gScene == nullptr || name == nullptr) return false;
  // The name is converted once, before the loop, and compared ignoring case. The loop goes on
  // after a match because several triggers may share a name.
  const BLWString wide(name);
  bool found = false;
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n)) {
    if (n->value == nullptr || BLWStrICmp(n->value->mName.Text(), wide.Text()) != 0) continue;
    n->value->SetActive(active);
    found = true;
  }
  return found;
}

// Handle is the script's class and Native the world's class that it wraps. Each failure, from a
// missing scene or prototype to a scene that does not take the actor, gives an empty handle, so a
// script has to test the result for validity.
template <class Handle, class Native>
Handle CreateFromPrototype(const char* prototypeFile, const char* name) {
  if (gScene == nullptr || prototypeFile == nullptr) return Handle();
  Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(BLWString(prototypeFile));
  if (prototype == nullptr) return Handle();
  auto* object = new Native(prototype);
  // The name is set before the object joins the scene, so the scene does not receive it unnamed. A
  // null name becomes an empty one.
  object->SetName(BLWString(name != nullptr ? name : ""));
  if (gScene->AddActor(object, false) == nullptr) return Handle();
  return Handle(object);
}

// Looks the command up by name and lets it push its actions on the caller. True means that the
// actions were pushed, not that they have been carried out.
bool RunCommand(const char* command, GameObject* caller, Actor* target) {
  EGenericObject* object = GameObjectOf(caller);
  if (object == nullptr || command == nullptr) return false;
  // Without a session the mode counts as 0, which is allowed.
  const int mode = gGame != nullptr ? gGame->GetGameMode() : 0;
  if (!ModeRunsCommands(mode)) {
    LogPrintf("Game::ExecuteCommand() not allowed in multiplayer mode");
    return false;
  }
  GameCommand* found = GameCommandManager::GetInstance()->FindCommand(BLString(command));
  if (found == nullptr) {
    LogPrintf("?Unknown GameObject command '%s'", command);
    return false;
  }
  // An invalid target is passed as null and does not stop the command.
  found->PushActions(object, target != nullptr && target->IsValid() ? target->GetActor() : nullptr, 0);
  return true;
}

// Joins an object flag to the names of two mission counters, one for ExistsObjectWithFlagSet and
// one for ExistsNormalObjectWithFlagSet.
struct FlagCounters {
  int flag;
  const char* any;
  const char* normal;
};

// The names are keys for GetMissionCounter and must stay letter for letter as they are. Their word
// order varies, as in "Usable nb Objects" and "nb Objects with hose", so they cannot be built from
// a pattern. Flags without a row, such as 16384, have no counters.
constexpr FlagCounters kFlagCounters[] = {
    {4, "Usable Objects", "Usable nb Objects"},
    {8, "Bulldozable Objects", "Bulldozable nb Objects"},
    {16, "Transportable Objects", "Transportable nb Objects"},
    {32, "Pullable Objects", "Pullable nb Objects"},
    {64, "Accessible Objects", "Accessible nb Objects"},
    {128, "Coolable Objects", "Coolable nb Objects"},
    {256, "Shootable Objects", "Shootable nb Objects"},
    {512, "Cutable Objects", "Cutable nb Objects"},
    {1024, "Usable with megaphone Objects", "Usable with megaphone nb Objects"},
    {2048, "Recoverable Objects", "Recoverable nb Objects"},
    {4096, "Flotsam Objects", "Flotsam nb Objects"},
    {8192, "Hidden Objects", "Hidden nb Objects"},
    {32768, "Carryable by bulldozer Objects", "Carryable by bulldozer nb Objects"},
    {65536, "Objects with fireextinguisher", "nb Objects with fireextinguisher"},
    {131072, "Objects with shears", "nb Objects with shears"},
    {262144, "Objects with chainsaw", "nb Objects with chainsaw"},
    {524288, "Objects with hose", "nb Objects with hose"},
    {1048576, "Objects with jumppad", "nb Objects with jumppad"},
    {2097152, "Objects with roadblock", "nb Objects with roadblock"},
    {4194304, "Objects with flashgrenade", "nb Objects with flashgrenade"},
    {8388608, "Objects with fireaxe", "nb Objects with fireaxe"},
};

// The flag must equal a row's flag exactly. A combined mask such as 12 finds no row, although 4
// and 8 both have one.
const FlagCounters* CountersOfFlag(int flag) {
  for (const FlagCounters& c : kFlagCounters)
    if (c.flag == flag) return &c;
  return nullptr;
}

bool CounterAboveZero(const char* name) { return GetMissionCounter(name) > 0; }

// A vehicle shown, not destroyed, of one of the types and with the free places.
bool AnyFreeVehicle(const int* types, int typeCount, int minFreePassengers, int minFreeTransports, bool squadOnly) {
  if (gScene == nullptr) return false;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
    EVehicle* v = n->value;
    if (v == nullptr || v->mHidden || v->IsFlagSet(8192) || v->mDestroyed) continue;  // OF_HIDDEN
    // Civil vehicles drop out only for the squad variants.
    if (squadOnly && v->IsCivil()) continue;
    bool typed = false;
    for (int i = 0; i < typeCount; ++i) typed = typed || v->GetVehicleType() == types[i];
    // Type, seats and transport places must all fit the same vehicle, and the first such vehicle
    // ends the search. Two vehicles that each meet one of the minimums do not add up.
    if (typed && v->GetFreePassengers() >= minFreePassengers && v->GetFreeTransports() >= minFreeTransports) return true;
  }
  return false;
}

// Sets the active flag of every entry of the map named so; whether there was one.
template <class T, class Set>
bool ForNamed(const maptree<int32_t, T*>& map, const char* name, Set set) {
  // The loop reads the next node after the callback has run, so the callback must not remove the
  // entry from the map. It runs for each match, and the result tells only whether the name was
  // found.
  if (name == nullptr) return false;
  const BLWString wide(name);
  bool found = false;
  for (auto* n = map.First(); n != nullptr; n = map.Next(n)) {
    if (n->value == nullptr || BLWStrICmp(n->value->mName.Text(), wide.Text()) != 0) continue;
    set(n->value);
    found = true;
  }
  return found;
}

// The actors of the first trigger of the name (ascending id), collected anew
// for the kinds; null without one.
const growarray<EActor*>* TriggerActors(const char* name, unsigned int kinds) {
  // The pointer leads to the trigger's own array, which the next collection on that trigger
  // replaces, so the result has to be read at once. Null means no such trigger, while an empty
  // array means that nothing was collected in it.
  if (gScene == nullptr || name == nullptr) return nullptr;
  const BLWString wide(name);
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n)) {
    if (n->value == nullptr || BLWStrICmp(n->value->mName.Text(), wide.Text()) != 0) continue;
    n->value->CollectActors(static_cast<int>(kinds));
    return &n->value->mCollected;
  }
  return nullptr;
}

}  // namespace

// ---- lists and counters

ActorList GetActors() { return ActorList(static_cast<const char*>(nullptr)); }
ActorList GetActors(const char* Name_) { return ActorList(Name_); }
ActorList GetActors(ActorType type_) { return ActorList(type_); }

// An unknown id and a missing scene both give an empty handle.
Actor GetActor(int ID_) {
  EActor* actor = gScene != nullptr ? gScene->GetActor(ID_) : nullptr;
  return actor != nullptr ? Actor(actor) : Actor();
}

// Counts one kind at a time. A combination of kinds gives 0, not the sum of its kinds.
int GetNumActors(ActorType type_) {
  if (gScene == nullptr || !IsOneActorKind(type_)) return 0;
  int count = 0;
  for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n))
    if (n->value != nullptr && n->value->mType == type_) ++count;
  return count;
}

GameObjectList GetGameObjects() { return GameObjectList(static_cast<const char*>(nullptr)); }
// The object's actor type is translated into the script's type before the comparison, since the
// two enums are separate.
GameObjectList GetGameObjects(GameObjectType type_) {
  if (gScene == nullptr) return GameObjectList();
  return ListOf<GameObjectList, GameObject>(
      gScene->mObjects, [type_](EGenericObject* object) { return ActorTypeToObjectType(object->mType) == type_; });
}
GameObjectList GetGameObjects(const char* Name_) { return GameObjectList(Name_); }

// Case is ignored, so the prefix "car" finds "Car_01". An empty prefix matches every object of the
// scene, while a null one gives an empty list.
GameObjectList GetGameObjectsWithPrefix(const char* Prefix_) {
  if (gScene == nullptr || Prefix_ == nullptr) return GameObjectList();
  const BLWString prefix(Prefix_);
  const size_t length = static_cast<size_t>(prefix.Length());
  return ListOf<GameObjectList, GameObject>(gScene->mObjects, [&](EGenericObject* object) {
    // A name shorter than the prefix is ruled out before the characters are compared.
    return static_cast<size_t>(object->mName.Length()) >= length &&
           BLWStrNICmp(object->mName.Text(), prefix.Text(), length) == 0;
  });
}

// Goes by the selected flag of each object and lists in ascending id order, whereas
// GetNumSelectedGameObjects asks the scene's selection for its count.
GameObjectList GetSelectedGameObjects() {
  if (gScene == nullptr) return GameObjectList();
  return ListOf<GameObjectList, GameObject>(gScene->mObjects, [](EGenericObject* object) { return object->IsSelected(); });
}

int GetNumSelectedGameObjects() { return gScene != nullptr ? gScene->GetSelection().GetCount() : 0; }

PersonList GetParamedics() {
  if (gScene == nullptr) return PersonList();
  return ListOf<PersonList, Person>(gScene->mPersons, [](EPerson* person) { return person->IsParamedicTeam(); });
}

PersonList GetDoctors() {
  if (gScene == nullptr) return PersonList();
  return ListOf<PersonList, Person>(gScene->mPersons, [](EPerson* person) { return person->IsDoctor(); });
}

// Firefighters are recognised by ability, not by role or person type. They must have both commands
// and a fire resistance value below 4000, so a person who lacks either command is not listed.
PersonList GetFirefighters() {
  if (gScene == nullptr) return PersonList();
  return ListOf<PersonList, Person>(gScene->mPersons, [](EPerson* person) {
    return person->HasCommand("Extinguish") && person->HasCommand("GetShears") &&
           person->mResistance[INJUREREASON_FIRE] < 4000.0f;
  });
}

// ---- objects and commands

GameObject CreateObject(const char* Prototype_, const char* Name_) {
  return CreateFromPrototype<GameObject, Object>(Prototype_, Name_);
}

Person CreatePerson(const char* Prototype_, const char* Name_) {
  return CreateFromPrototype<Person, EPerson>(Prototype_, Name_);
}

Vehicle CreateVehicle(const char* Prototype_, const char* Name_) {
  return CreateFromPrototype<Vehicle, EVehicle>(Prototype_, Name_);
}

// Takes the native object out of the scene. The script's handle object itself is not deleted here.
void RemoveGameObject(GameObject* obj_) {
  EGenericObject* object = GameObjectOf(obj_);
  if (object != nullptr && gScene != nullptr) gScene->RemoveActor(object);
}

bool ExecuteCommand(const char* Command_, GameObject* Caller_) { return RunCommand(Command_, Caller_, nullptr); }

bool ExecuteCommand(const char* Command_, GameObject* Caller_, Actor* Target_) {
  return RunCommand(Command_, Caller_, Target_);
}

// One metre is 50 units, so 2 metres give 100 units, and UnitsToMeters turns 100 back into 2.
float MetersToUnits(float Meters_) { return Meters_ * 50.0f; }
float UnitsToMeters(float Units_) { return Units_ / 50.0f; }

// A running session loads the map itself. Without one the request goes to the editor, provided
// that both host functions are set and the editor reports that it is running.
bool LoadMap(const char* MapName_) {
  if (MapName_ == nullptr || *MapName_ == 0) return false;
  if (gGame != nullptr) return gGame->LoadMap(BLString(MapName_).ToWide());
  const ScriptHostServices& host = GetScriptHostServices();
  if (host.editorLoadMap == nullptr || host.editorRunning == nullptr || !host.editorRunning()) return false;
  // The editor gives no result back, so the true below means that the request was passed on, not
  // that the map is loaded.
  host.editorLoadMap(MapName_);
  return true;
}

// ---- the session

void ScheduleMissionStart(int Mission_, bool isNewMission_) {
  if (gGame != nullptr) gGame->ScheduleMissionStart(Mission_, isNewMission_);
}

// Plays a particle effect at a position. Missing files, missing managers and positions that are
// not finite are dropped silently, so a script gets no sign that nothing was shown.
void PlayEmitter(const char* File_, const Vector& Pos_) {
  // The manager is asked whether it is destroyed before GetInstance is called on it below.
  if (File_ == nullptr || *File_ == 0 || gGame == nullptr || ParticleManager::IsDestroyed()) return;
  if (!std::isfinite(Pos_.x) || !std::isfinite(Pos_.y) || !std::isfinite(Pos_.z)) return;
  ParticleManager* particles = ParticleManager::GetInstance();
  // A missing file reads as an effect without layers.
  const ParticleEffectTemplate* found = particles->LoadParticleEffect(File_);
  // The template is checked before an effect is created, so an empty effect is not handed to the
  // game.
  if (found == nullptr || found->GetLayerCount() == 0) return;
  ParticleEffect* effect = particles->CreateEffect(File_);
  effect->SetPosition(VisVector_cl(Pos_.x, Pos_.y, Pos_.z));
  // The game receives the effect only after its position is set.
  gGame->AddEffect(effect);
}

float GetGameSpeed() { return cvar::z4_gamespeed().GetFloat(); }

void SetGameSpeed(float Speed_) {
  // Zero is accepted, while negative and non-finite speeds leave the current one in place.
  if (!std::isfinite(Speed_) || Speed_ < 0.0f) return;
  cvar::z4_gamespeed().SetFloat(Speed_);
  EMission* mission = gGame != nullptr ? gGame->GetMission() : nullptr;
  // A speed below 1 during a cut scene also switches frame rate smoothing off. Setting the speed
  // back to 1 here does not switch it on again.
  if (Speed_ < 1.0f && mission != nullptr && mission->IsCutSceneRunning()) cvar::z4_frameratesmoothing().SetInt(0);
}

// The three clock readings are 0 without a session, so a zero does not prove that a mission has
// just begun.
float GetLastTickDuration() { return gGame != nullptr ? gGame->GetClock().GetStepLength() : 0.0f; }
float GetRealTime() { return gGame != nullptr ? gGame->GetClock().GetRealTime() : 0.0f; }
float GetTime() { return gGame != nullptr ? gGame->GetClock().GetGameTime() : 0.0f; }

void SetDefaultMessageGroup(const char* Default_) {
  if (gScene != nullptr) gScene->SetDefaultMessageGroup(BLString(Default_ != nullptr ? Default_ : ""));
}

void ShowHelpText(const char* Text_, float Duration_) {
  // NaN has to be refused here, because the comparison with 0 below is false for it and it would
  // reach the game as a duration.
  if (gGame == nullptr || Text_ == nullptr || std::isnan(Duration_)) return;
  // A negative duration asks for one that fits the text: 0.2 per character of the looked-up text
  // plus 5. A text of 40 characters gives 13. The lookup serves only this length, and the game
  // gets the text as it was passed.
  if (Duration_ < 0.0f) Duration_ = static_cast<float>(localtext::Lookup(Text_).Length()) * 0.2f + 5.0f;
  gGame->SetHelpText(BLWString(Text_), Duration_);
}

void SetNavigatorCounter(const char* counter_) {
  if (gGame != nullptr && counter_ != nullptr) gGame->SetNavigatorCounter(counter_);
}

// Null means that there is no session, while a session whose counter has no text gives an empty
// string.
const char* GetNavigatorCounter() {
  if (gGame == nullptr) return nullptr;
  const char* text = gGame->GetNavigatorCounter().c_str();
  return text != nullptr ? text : "";
}

bool ActivateTrigger(const char* name) { return SetTriggersActive(name, true); }
bool DeactivateTrigger(const char* name) { return SetTriggersActive(name, false); }

// Writes a log line on each call, so a script that asks in every step fills the log.
int GetTick() {
  const int tick = gGame != nullptr ? gGame->GetStepCounter() : 0;
  LogPrintf("Game-Tick: %d", tick);
  return tick;
}

void ActivateSceneLens(bool active_) {
  if (gScene == nullptr) return;
  // In multiplayer the call takes effect only while the current player is the local one, so a
  // script acting for another player leaves this screen alone.
  if (gGame != nullptr && gGame->IsMultiplayerMode() && gGame->GetCurrentPlayerIndex() != gGame->GetLocalPlayerIndex())
    return;
  // The scene's flag is set even when no lens exists.
  gScene->mLensFlareActive = active_;
  if (gScene->GetLens() != nullptr) gScene->GetLens()->SetActive(active_);
}

namespace {
// The first ambient polygon (ascending id) of the name, or null.
AmbientPolygon* AmbientPolygonNamed(const char* name) {
  if (gScene == nullptr || name == nullptr) return nullptr;
  const BLWString wide(name);
  for (auto* n = gScene->mAmbientPolygons.First(); n != nullptr; n = gScene->mAmbientPolygons.Next(n))
    if (n->value != nullptr && BLWStrICmp(n->value->mName.Text(), wide.Text()) == 0) return n->value;
  return nullptr;
}
}  // namespace

// Removes the polygon from the scene instead of muting it, so a second call looks for another
// polygon of the same name.
void StopAmbientSound(const char* name_) {
  AmbientPolygon* polygon = AmbientPolygonNamed(name_);
  if (polygon == nullptr) return;
  gScene->RemoveActor(polygon);
  // The rebuild has to follow the removal, or the sounds would still be built with the polygon in
  // the scene.
  gScene->RebuildAmbientSounds();
}

void SetAmbientSoundVolumeByName(const char* name_, float volume_) {
  AmbientPolygon* polygon = AmbientPolygonNamed(name_);
  // A polygon that was found implies a scene, so gScene needs no test of its own here.
  if (polygon == nullptr || !std::isfinite(volume_) || gScene->mFireSounds == nullptr) return;
  // The volume is set under the sound's name, not for this polygon alone. The polygon serves to
  // find that name.
  gScene->mFireSounds->SetVolume(polygon->mSoundName.ToNarrow(), volume_);
}

void SetAmbientSoundVolumeBySound(const char* sound_, float volume_) {
  if (gScene == nullptr || sound_ == nullptr || !std::isfinite(volume_) || gScene->mFireSounds == nullptr) return;
  gScene->mFireSounds->SetVolume(BLString(sound_), volume_);
}

void SetMapBoundsBlockCamera(bool enable_) {
  if (gScene != nullptr) gScene->mMapBoundsBlockCamera = enable_;
}

void ForceShowContextMenu(bool enable_) {
  if (gGame != nullptr) gGame->ForceShowContextMenu(enable_);
}

void EnableMultiSelection(bool enable_) {
  if (gGame != nullptr) gGame->EnableMultiSelection(enable_);
}

// Without a scene the three variables keep the values the caller gave them, so they should be
// initialised before the call.
void GetTime(int& hour_, int& minute_, int& second_) {
  if (gScene == nullptr) return;
  hour_ = gScene->mTime[0];
  minute_ = gScene->mTime[1];
  second_ = gScene->mTime[2];
}

void SetTime(int hour_, int minute_, int second_) {
  if (gScene != nullptr) gScene->SetTime(hour_, minute_, second_);
}

int GetTimeSpeed() { return gScene != nullptr ? gScene->mTimeSpeed : 0; }

void SetTimeSpeed(int speed_) {
  if (gScene != nullptr) gScene->mTimeSpeed = speed_;
}

// Zero is also the answer when there is no scene or a coordinate is not finite, so it cannot be
// told from ground at height 0.
float GetGroundHeight(float posx_, float posy_) {
  if (gScene == nullptr || !std::isfinite(posx_) || !std::isfinite(posy_)) return 0.0f;
  return gScene->GetSceneGrid().GetTerrainHeight(posx_, posy_);
}

// Without a session the mode reads as single player.
GameMode GetGameMode() { return gGame != nullptr ? static_cast<GameMode>(gGame->GetGameMode()) : GAMEMODE_SINGLEPLAYER; }

// Compares as many characters as the prefix has, ignoring case, so "Fire_02" has the prefix
// "fire". An empty prefix fits any name.
bool HasNamePrefix(const char* Name_, const char* Prefix_) {
  if (Name_ == nullptr || Prefix_ == nullptr) return false;
  return BLStrNICmp(Name_, Prefix_, std::strlen(Prefix_)) == 0;
}

void EnableUpdateMissionOnPause(bool enable_) {
  if (gGame != nullptr) gGame->EnableUpdateMissionOnPause(enable_);
}

// The session's own freeplay flag is wider than this function: it also covers kind 2, which
// IsCampaign reports. IsMission is true when the flag is not set. Without a session all three are
// false, so one of them being false does not make another true.
bool IsFreeplay() {
  return gGame != nullptr && gGame->IsFreeplay() && (gGame->GetFreeplayKind() == 0 || gGame->GetFreeplayKind() == 1);
}

bool IsMultiplayer() { return gGame != nullptr && gGame->IsMultiplayerMode(); }
bool IsCampaign() { return gGame != nullptr && gGame->IsFreeplay() && gGame->GetFreeplayKind() == 2; }
bool IsMission() { return gGame != nullptr && !gGame->IsFreeplay(); }

void AddToGroup(GameObject* object_, int group_) {
  EGenericObject* object = GameObjectOf(object_);
  if (object != nullptr && gScene != nullptr) gScene->AddToGroup(object, group_);
}

// False covers an invalid object and a missing scene as well as a refusal by the scene.
bool RemoveFromGroup(GameObject* object_, int group_) {
  EGenericObject* object = GameObjectOf(object_);
  return object != nullptr && gScene != nullptr && gScene->RemoveFromGroup(object, group_);
}

bool IsInGroup(GameObject* object_, int group_) {
  EGenericObject* object = GameObjectOf(object_);
  return object != nullptr && gScene != nullptr && gScene->IsInGroup(object, group_);
}

// Copies the text whole or not at all. A text of 5 bytes needs a maxcount_ of 6 for its end mark;
// with 5 the result is false and the buffer stays unchanged.
bool GetGameString(const char* name_, char* buffer_, int maxcount_) {
  if (name_ == nullptr || buffer_ == nullptr || maxcount_ <= 0) return false;
  const BLString text(localtext::Lookup(name_));
  // The narrow text may have no characters behind it, and strlen must not get a null pointer.
  const char* narrow = text.c_str() != nullptr ? text.c_str() : "";
  const size_t bytes = std::strlen(narrow) + 1;
  if (bytes > static_cast<size_t>(maxcount_)) return false;
  std::memcpy(buffer_, narrow, bytes);
  return true;
}

// ---- flags and the mission's counters

int GetNrObjectsWithFlagSet(int flag_) {
  // Counts by walking the objects, and one shared bit is enough: a flag_ of 12 counts objects that
  // have 4, 8 or both. The two functions below read mission counters instead and accept only a
  // single flag from the table.
  if (gScene == nullptr) return 0;
  int count = 0;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (n->value != nullptr && (n->value->GetFlags() & flag_) != 0) ++count;
  return count;
}

bool ExistsObjectWithFlagSet(int flag_) {
  const FlagCounters* counters = CountersOfFlag(flag_);
  return counters != nullptr && CounterAboveZero(counters->any);
}

bool ExistsNormalObjectWithFlagSet(int flag_) {
  const FlagCounters* counters = CountersOfFlag(flag_);
  return counters != nullptr && CounterAboveZero(counters->normal);
}

// Works on the difference of two counters. With 5 persons of whom 5 are injured it is 0 and the
// answer is no.
bool ExistsNonInjuredPerson() { return GetMissionCounter("Persons") - GetMissionCounter("Injured Persons") > 0; }
// From here on each test reads one mission counter, so it answers as of the counter's last update.
// The strings are keys and have to match the counters' names, whatever the function is called.
bool ExistsFreeTFMB() { return CounterAboveZero("Free TFMB"); }
bool ExistsFreeFMB() { return CounterAboveZero("Free FMB"); }
bool ExistsEmptyFGRR_TRL() { return CounterAboveZero("Empty FGRR_TRL"); }
bool ExistsEmptyFGRR_RL() { return CounterAboveZero("Empty FGRR_RL"); }
// Uses the key "Coolable_Objects" with an underscore, which is not the "Coolable Objects" of the
// flag table.
bool ExistsCoolableobject() { return CounterAboveZero("Coolable_Objects"); }
bool ExistsExtinguishableObject() { return CounterAboveZero("Extinguishable Objects"); }
bool ExistsDrowningPerson() { return CounterAboveZero("Drowning"); }
bool ExistsInjuredPerson() { return CounterAboveZero("Injured Persons"); }
bool ExistsWoundedSquad() { return CounterAboveZero("Wounded Squads"); }
bool ExistsAccessibleHouse() { return CounterAboveZero("Accessible Houses"); }
bool ExistsFreeRescueDog() { return CounterAboveZero("Free rescue dogs"); }
bool ExistsCarWithEnclosedPerson() { return CounterAboveZero("Car with enclosed person"); }
bool ExistsCutableObject() { return CounterAboveZero("Cutable_Objects"); }
bool ExistsLockedHouse() { return CounterAboveZero("Locked Houses"); }
bool ExistsFreeHoseConnection() { return CounterAboveZero("Free hose connections"); }
bool ExistsAskablePerson() { return CounterAboveZero("Askable Persons"); }
bool ExistsFreeDLK() { return CounterAboveZero("Free DLKs"); }
bool ExistsRepairableCar() { return CounterAboveZero("Repairable cars"); }
bool ExistsHouseForJumpad() { return CounterAboveZero("Houses for jumppad"); }
bool ExistsInstalledJumppad() { return CounterAboveZero("Installed Jumppads"); }
bool ExistsInstalledRoadblock() { return CounterAboveZero("Installed Roadblocks"); }
bool ExistsPickableAnimal() { return CounterAboveZero("PickableAnimal"); }

// The overloads differ only in how many types they accept, and a vehicle needs to be of just one
// of them. The count passed on must equal the length of the array. The last argument, false, lets
// civil vehicles count too.
bool ExistsFreeVehicle(VehicleType type_, int minFreePassengers, int minFreeTransports) {
  const int types[] = {type_};
  return AnyFreeVehicle(types, 1, minFreePassengers, minFreeTransports, false);
}

bool ExistsFreeVehicle(VehicleType type_, VehicleType type2_, int minFreePassengers, int minFreeTransports) {
  const int types[] = {type_, type2_};
  return AnyFreeVehicle(types, 2, minFreePassengers, minFreeTransports, false);
}

bool ExistsFreeVehicle(VehicleType type_, VehicleType type2_, VehicleType type3_, int minFreePassengers, int minFreeTransports) {
  const int types[] = {type_, type2_, type3_};
  return AnyFreeVehicle(types, 3, minFreePassengers, minFreeTransports, false);
}

bool ExistsFreeVehicle(VehicleType type_, VehicleType type2_, VehicleType type3_, VehicleType type4_, int minFreePassengers,
                       int minFreeTransports) {
  const int types[] = {type_, type2_, type3_, type4_};
  return AnyFreeVehicle(types, 4, minFreePassengers, minFreeTransports, false);
}

// The squad variants pass true as the last argument, which leaves civil vehicles out.
bool ExistsFreeSquadVehicle(VehicleType type_, int minFreePassengers, int minFreeTransports) {
  const int types[] = {type_};
  return AnyFreeVehicle(types, 1, minFreePassengers, minFreeTransports, true);
}

bool ExistsFreeSquadVehicle(VehicleType type_, VehicleType type2_, int minFreePassengers, int minFreeTransports) {
  const int types[] = {type_, type2_};
  return AnyFreeVehicle(types, 2, minFreePassengers, minFreeTransports, true);
}

bool ExistsFreeSquadVehicle(VehicleType type_, VehicleType type2_, VehicleType type3_, int minFreePassengers,
                            int minFreeTransports) {
  const int types[] = {type_, type2_, type3_};
  return AnyFreeVehicle(types, 3, minFreePassengers, minFreeTransports, true);
}

bool ExistsFreeSquadVehicle(VehicleType type_, VehicleType type2_, VehicleType type3_, VehicleType type4_,
                            int minFreePassengers, int minFreeTransports) {
  const int types[] = {type_, type2_, type3_, type4_};
  return AnyFreeVehicle(types, 4, minFreePassengers, minFreeTransports, true);
}

// ---- triggers, liquids, waiting points, water and fires

bool IsInTrigger(const char* name, const Vector& Pos_) {
  // Only x and y are looked at, so a position high above the area counts as inside.
  if (gScene == nullptr || !std::isfinite(Pos_.x) || !std::isfinite(Pos_.y)) return false;
  bool inside = false;
  // Being inside any one of the triggers with this name is enough, and inactive ones count as
  // well. The result of ForNamed is dropped because it tells only whether the name exists.
  ForNamed(gScene->mTriggers, name, [&](ETrigger* trigger) { inside = inside || trigger->GetPolygon().IsInside(Pos_.x, Pos_.y); });
  return inside;
}

// The result says whether a liquid of the name exists, not whether its state changed. The same
// holds for the three functions that follow.
bool ActivateLiquid(const char* name) {
  return gScene != nullptr && ForNamed(gScene->mLiquids, name, [](Liquid* liquid) { liquid->SetActive(true); });
}

bool DeactivateLiquid(const char* name) {
  return gScene != nullptr && ForNamed(gScene->mLiquids, name, [](Liquid* liquid) { liquid->SetActive(false); });
}

bool ActivateWaitingPoint(const char* name_) {
  // The log line is written once per point, so a name shared by three points gives three lines.
  return gScene != nullptr && ForNamed(gScene->mWaitingPoints, name_, [name_](WaitingPoint* point) {
           point->SetActive(true);
           LogPrintf("WaitingPoint %s activated", name_);
         });
}

bool DeactivateWaitingPoint(const char* name_) {
  return gScene != nullptr && ForNamed(gScene->mWaitingPoints, name_, [name_](WaitingPoint* point) {
           point->SetActive(false);
           LogPrintf("WaitingPoint %s deactivated", name_);
         });
}

bool IsWater(const Vector& Pos_, bool ignoreHeight_) {
  if (gScene == nullptr || !std::isfinite(Pos_.x) || !std::isfinite(Pos_.y) || !std::isfinite(Pos_.z)) return false;
  return gScene->GetSceneGrid().IsWater(Pos_.x, Pos_.y, Pos_.z, ignoreHeight_);
}

float GetFloorHeight(float posx_, float posy_) {
  if (gScene == nullptr || !std::isfinite(posx_) || !std::isfinite(posy_)) return 0.0f;
  // The script gives no height, so the query point is put at 32000. GetGroundHeight asks for the
  // terrain height instead.
  return gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(posx_, posy_, 32000.0f));
}

int GetPhysicsStep() {
  PHControl* physics = PHControl::GetCurrent();
  return physics != nullptr ? static_cast<int>(physics->GetStepCounter()) : 0;
}

void ExtinguishAllFires() {
  if (gScene == nullptr) return;
  for (auto* n = gScene->mFireObjects.First(); n != nullptr; n = gScene->mFireObjects.Next(n))
    if (n->value != nullptr) n->value->Extinguish();
}

// Entries whose object no longer exists are passed over, so a list may be kept and used after some
// of its objects have gone.
void HideObjects(const GameObjectList& list) {
  for (int i = 0; i < list.GetNumObjects(); ++i)
    if (GameObject* object = list.GetObject(i); object != nullptr && object->IsValid()) object->Hide();
}

void ShowObjects(const GameObjectList& list) {
  for (int i = 0; i < list.GetNumObjects(); ++i)
    if (GameObject* object = list.GetObject(i); object != nullptr && object->IsValid()) object->Show();
}

// ---- the triggers' occupants, injured persons, free places

// The actors of every trigger of the name (ascending id), area by area,
// replace the list's entries; an actor inside two of them stands twice.
bool CollectObstaclesOnTrigger(const char* trigger, GameObjectList& list, unsigned int typefilter_) {
  // An empty name is refused too, so unnamed triggers cannot be asked for this way.
  if (gScene == nullptr || trigger == nullptr || *trigger == 0) return false;
  const BLWString wide(trigger);
  // Gathers across all the triggers first, so the caller's list is not touched until something has
  // been found.
  growarray<EGenericObject*> collected;
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n)) {
    if (n->value == nullptr || BLWStrICmp(n->value->mName.Text(), wide.Text()) != 0) continue;
    n->value->CollectActors(static_cast<int>(typefilter_));
    const growarray<EActor*>& actors = n->value->mCollected;
    for (int i = 0; i < actors.GetCount(); ++i)
      if (actors[i] != nullptr && IsModelActorType(actors[i]->mType))
        collected.Add(static_cast<EGenericObject*>(actors[i]));
  }
  // Nothing found leaves the old entries in the list. A caller that reuses a list must look at the
  // result before reading it.
  if (collected.GetCount() == 0) return false;
  list.Clear();
  list.SetSize(collected.GetCount());
  // Each entry gets a new handle of its own, made from the native object.
  for (int i = 0; i < collected.GetCount(); ++i) list.Set(i, new GameObject(collected[i]));
  return true;
}

// Looks only at the first trigger of the name, unlike CollectObstaclesOnTrigger, which joins all
// of them. The filter decides which kinds are collected, so a kind left out of it cannot be found
// here.
bool IsSquadInTrigger(const char* trigger, unsigned int typefilter_) {
  const growarray<EActor*>* actors = TriggerActors(trigger, typefilter_);
  if (actors == nullptr) return false;
  for (int i = 0; i < actors->GetCount(); ++i) {
    EActor* a = (*actors)[i];
    if (a == nullptr) continue;
    // A vehicle counts as soon as it is not civil. The hidden flag is tested for persons only.
    if (a->mType == ACTOR_VEHICLE && !static_cast<EVehicle*>(a)->IsCivil()) return true;
    if (a->mType == ACTOR_PERSON) {
      auto* p = static_cast<EPerson*>(a);
      if (!p->IsFlagSet(8192) && p->GetRole() == ROLE_SQUAD) return true;  // not OF_HIDDEN
    }
  }
  return false;
}

bool IsCivilianInTrigger(const char* trigger, unsigned int typefilter_, bool isInjured_) {
  const growarray<EActor*>* actors = TriggerActors(trigger, typefilter_);
  if (actors == nullptr) return false;
  for (int i = 0; i < actors->GetCount(); ++i) {
    EActor* a = (*actors)[i];
    if (a == nullptr) continue;
    if (a->mType == ACTOR_VEHICLE) {
      auto* v = static_cast<EVehicle*>(a);
      // A vehicle with transport places counts even when it is not civil, and isInjured_ has no
      // effect on vehicles.
      if (v->IsCivil() || v->mMaxTransports > 0) return true;
    }
    if (a->mType == ACTOR_PERSON) {
      auto* p = static_cast<EPerson*>(a);
      // With isInjured_ set, a civilian counts only in a state beyond normal; without it, the
      // state does not matter.
      if (!p->IsFlagSet(8192) && p->GetRole() == ROLE_CIVILIAN &&
          (!isInjured_ || p->GetState() > EPerson::PERSONSTATE_NORMAL))
        return true;
    }
  }
  return false;
}

int GetNumInjuredPersonNotOnTransport(bool ignoreDead_) {
  if (gScene == nullptr) return 0;
  int count = 0;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* p = n->value;
    // Animals and persons in a normal state are left out before the dead are considered.
    if (p == nullptr || p->GetRole() == ROLE_ANIMAL || p->GetState() <= EPerson::PERSONSTATE_NORMAL) continue;
    if (ignoreDead_ && p->GetState() == EPerson::PERSONSTATE_DEAD) continue;
    EVehicle* car = p->GetEnteredCar();
    // Being in a squad vehicle counts as being on transport. A person in a civil car or in a
    // VT_THW_FGRT_BH is still counted as waiting.
    if (car == nullptr || car->IsCivil() || car->GetVehicleType() == VT_THW_FGRT_BH) ++count;
  }
  return count;
}

// A landing stage is a waiting point of a certain kind, and it counts as free while it is active.
// Activating or deactivating waiting points by name can therefore change the answer.
bool ExistsFreeLandingStage(bool tfmb_) {
  if (gScene == nullptr) return false;
  const int kind = tfmb_ ? WaitingPoint::kTfmbLandingStage : WaitingPoint::kFmbLandingStage;
  for (auto* n = gScene->mWaitingPoints.First(); n != nullptr; n = gScene->mWaitingPoints.Next(n))
    if (n->value != nullptr && n->value->IsActive() && n->value->mKind == kind) return true;
  return false;
}

// A point is free when no bridge is installed and neither barricade is set; one remaining
// barricade is enough to rule it out.
bool ExistsFreeBridgeInstallPoint() {
  if (gScene == nullptr) return false;
  for (auto* n = gScene->mBridgeInstallPoints.First(); n != nullptr; n = gScene->mBridgeInstallPoints.Next(n))
    if (n->value != nullptr && !n->value->mBridgeInstalled && n->value->mBarricadeA == nullptr &&
        n->value->mBarricadeB == nullptr)
      return true;
  return false;
}

}  // namespace Game
}  // namespace ScriptApi
