/*
 * Keeps the state of one running mission and passes game events on to an optional hooks object
 * that holds the mission's own script. Update drives the work of a step in a fixed order: queued
 * samples, countdown, script timers, playing video textures, then the hooks. Event methods forward
 * straight to the hooks; those that need an answer start from a default and take the hook's value
 * only when the hook returns true, so a mission without hooks still behaves sensibly. Counters and
 * money gathered during play feed ComputeScoring, which weighs them against the scene's limits.
 * The mission owns its cutscene controller, video players and queued sample names through raw
 * pointers and deletes them itself.
 */
#include "Game/emission.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>

#include "Game/ecampaign.h"
#include "Game/ecutscene.h"
#include "Game/game.h"
#include "Game/screens.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "audio/ahelper.h"
#include "baselib/console/configvar.h"
#include "baselib/console/console.h"
#include "engine/math/visvector.h"
#include "gfx/vvideotexture.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/epath.h"
#include "world/escene.h"

// Null when there is no game or the game has no mission set, so callers have to test the result.
EMission* GetRunningMission() { return gGame != nullptr ? gGame->GetMission() : nullptr; }

// The length excludes the terminator: 5 gives a buffer of 6 characters, 0 a buffer holding just
// the terminator, a negative length gives null. The store keeps ownership, and since growing the
// vector moves only the owning pointers, addresses handed out earlier stay valid.
char* ScriptTextStore::Allocate(int length) {
  if (length < 0) return nullptr;
  auto text = std::make_unique<char[]>(static_cast<size_t>(length) + 1);
  text[length] = 0;
  char* pointer = text.get();
  mTexts.push_back(std::move(text));
  return pointer;
}

// Registers itself as the game's mission and puts the game speed back to 1, so a speed chosen
// earlier does not carry over into this mission. BindHooks is called with its class name, which
// runs this class's own version.
EMission::EMission() : mTimers(this) {
  mCounterNames.Lock(false);
  EMission::BindHooks();
  if (gGame != nullptr) gGame->SetMission(this);
  cvar::z4_gamespeed().SetFloat(1.0f);
  screens::RefreshGameSpeedWindow();
}

// The hooks are stored after the other constructor has finished, so nothing that happens during
// that part of the construction can reach them.
EMission::EMission(std::unique_ptr<MissionHooks> hooks) : EMission() { mHooks = std::move(hooks); }

EMission::~EMission() {
  // Unregisters only while the game still points at this mission; if another one has been set in
  // the meantime, that one stays in place.
  if (gGame != nullptr && gGame->GetMission() == this) gGame->SetMission(nullptr);
  delete mCutScene;
  mCutScene = nullptr;
  // The map holds plain pointers, so clearing it would not free the players; they are deleted
  // first. The sample queue below is treated the same way.
  for (auto* n = mVideoTextures.First(); n != nullptr; n = mVideoTextures.Next(n)) delete n->value;
  mVideoTextures.Clear();
  for (auto* n = mSamples.GetHead(); n != nullptr; n = n->next) delete n->value;
  mSamples.Clear();
}

// Puts the mission's own state back to its start values and replaces the cutscene controller,
// deleting the previous one. A campaign index of -1 marks a mission outside the campaign, which
// ComputeScoring reads to pick the budget.
void EMission::BindHooks() {
  mState = MISSION_RUNNING;
  mMoney = kDefaultMoney;
  mCountDownTicks = 0;
  mCountDownRunning = false;
  mCampaignIndex = -1;
  mSampleHandle = 0;
  delete mCutScene;
  mCutScene = new ECutScene(this);
}

// Leaves the cutscene pointer null and the video map empty, so the destructor can run afterwards
// without deleting anything twice.
void EMission::Cleanup() {
  delete mCutScene;
  mCutScene = nullptr;
  for (auto* n = mVideoTextures.First(); n != nullptr; n = mVideoTextures.Next(n)) delete n->value;
  mVideoTextures.Clear();
}

// The null test matters after Cleanup, when the mission can still exist without a cutscene
// controller.
bool EMission::IsCutSceneRunning() const { return mCutScene != nullptr && mCutScene->IsRunning(); }

// ---------------------------------------------------------------- the step

void EMission::Update() {
  UpdateSampleQueue();
  if (mCountDownRunning) {
    // The countdown is counted in calls of Update, not in real time.
    --mCountDownTicks;
    // At least 1, because the tick rate is a divisor in the clock text below.
    const int tps = std::max(1, cvar::z4_tickspersecond().GetInt());
    const int ticks = std::max(0, mCountDownTicks);
    // Hours, minutes and seconds by whole division. With 20 ticks per second, 73220 ticks give
    // 73220 / 72000 = 1 hour, 73220 / 1200 % 60 = 1 minute and 73220 / 20 % 60 = 1 second, shown
    // as 01:01:01.
    const BLString text =
        BLString::Printf("%02i:%02i:%02i", ticks / (tps * 3600), ticks / (tps * 60) % 60, ticks / tps % 60);
    screens::SetScoreText(text.Text());
    // The clock text has been set by now, so the display reads 00:00:00 before the hook hears that
    // the time is up.
    if (mCountDownRunning && mCountDownTicks <= 0) {
      OnCountDownEnded();
      StopCountDown();
    }
  }
  // Timers advance by the game's step length; without a game a step counts as 0.05.
  mTimers.Update(gGame != nullptr ? static_cast<float>(gGame->GetStepLength()) : 0.05f);
  for (auto* n = mVideoTextures.First(); n != nullptr; n = mVideoTextures.Next(n))
    if (n->value != nullptr && n->value->IsPlaying()) n->value->Update();
  if (mHooks) mHooks->Update();
}

// Asks the hooks only while the mission is still running. Once they report another state it is
// kept, and later calls return it without asking again, so a finished mission cannot change its
// result through this method.
int EMission::GetMissionState() {
  int state = MISSION_RUNNING;
  if (mState == MISSION_RUNNING && mHooks && mHooks->GetMissionState(state)) mState = state;
  return mState;
}

// ---------------------------------------------------------------- hooks with texts

namespace {

// Looks the id up in the string table. When the table has already been destroyed, the id itself is
// returned as the text; the destroyed test comes first so that GetInstance is not called on it
// then.
BLWString LocalisedMissionText(const char* id) {
  StringsMetaList* strings = StringsMetaList::IsDestroyed() ? nullptr : StringsMetaList::GetInstance();
  return strings != nullptr ? strings->GetString(id) : BLString(id).ToWide();
}

}  // namespace

// The hook supplies a string id here, which is localised. The two comment methods below differ:
// they take the hook's text as it is and only widen it.
BLWString EMission::GetFailReason() {
  const char* text = nullptr;
  if (mHooks && mHooks->GetFailReason(text) && text != nullptr) return LocalisedMissionText(text);
  return LocalisedMissionText("Unknown");
}

BLWString EMission::GetFailComment() {
  const char* text = nullptr;
  if (mHooks && mHooks->GetFailComment(text) && text != nullptr) return BLString(text).ToWide();
  return BLWString(u"UNKNOWN");
}

BLWString EMission::GetSuccessComment(const MissionScoring& scoring) {
  const char* text = nullptr;
  if (mHooks && mHooks->GetSuccessComment(scoring, text) && text != nullptr) return BLString(text).ToWide();
  return BLWString(u"UNKNOWN");
}

// ComputeScoring multiplies the efficiency by this value, so the default of 1 leaves it unchanged.
float EMission::GetRating() {
  float rating = 1.0f;
  if (mHooks && mHooks->GetRating(rating)) return rating;
  return 1.0f;
}

// ---------------------------------------------------------------- the other hooks

void EMission::OnTrigger(const char* trigger, EActor* actor) {
  if (mHooks) mHooks->OnTrigger(trigger, actor);
}

void EMission::OnCollision(EGenericObject* a, EGenericObject* b) {
  // The second object is passed on only together with a first one: if a is null, the hook gets
  // null for both.
  if (mHooks) mHooks->OnCollision(a, a != nullptr && b != nullptr ? b : nullptr);
}

void EMission::OnContact(EGenericObject* a, EGenericObject* b, const VisVector_cl& point, float value) {
  // Two objects that nobody named: the script never hears of their contact.
  const auto unnamed = [](EGenericObject* o) {
    // Null does not count as unnamed, so a contact between an unnamed object and null is still
    // reported. The comparison is exact, upper and lower case included.
    return o != nullptr && std::u16string_view(o->GetWideName().Text()) == u"Unnamed";
  };
  if (unnamed(a) && unnamed(b)) return;
  if (mHooks) mHooks->OnContact(a, b, point.x, point.y, point.z, value);
}

void EMission::OnPhysicsEvent(EGenericObject* object) {
  if (mHooks) mHooks->OnPhysicsEvent(object);
}

int EMission::OnCheckMoveCollision(EGenericObject* object, EActor* other) {
  int result = 0;
  if (mHooks && mHooks->OnCheckMoveCollision(object, other, result)) return result;
  return 0;
}

// The hook's answer wins over the path's own setting. Without one, an object is deleted at the end
// only if the path asks for it and is of the forward or backward type; for other types the flag
// has no effect.
int EMission::OnPathFinished(EPath* path, EGenericObject* object) {
  if (path == nullptr) return PATH_DEFAULT;
  int result = PATH_DEFAULT;
  if (mHooks && mHooks->OnPathFinished(path->GetName().Text(), object, result)) return result;
  if (path->mOnFinishDeleteObject && (path->mPathType == PATH_FORWARD || path->mPathType == PATH_BACKWARD))
    return PATH_DELETE;
  return PATH_DEFAULT;
}

void EMission::OnCameraTransitionFinished() {
  if (mHooks) mHooks->OnCameraTransitionFinished();
}

// The default here is ACTION_CONTINUE, so an action goes on unless a hook answers otherwise.
int EMission::OnPreAction(const char* action, const MissionActionInfo& info) {
  int result = ACTION_CONTINUE;
  if (mHooks && mHooks->OnPreAction(action, info, result)) return result;
  return ACTION_CONTINUE;
}

int EMission::OnPostAction(const char* action, const MissionActionInfo& info) {
  int result = 0;
  if (mHooks && mHooks->OnPostAction(action, info, result)) return result;
  return 0;
}

int EMission::OnAbortAction(const char* action, const MissionActionInfo& info) {
  int result = 0;
  if (mHooks && mHooks->OnAbortAction(action, info, result)) return result;
  return 0;
}

int EMission::OnActionTag(const char* tag) {
  int result = 0;
  if (mHooks && mHooks->OnActionTag(tag, result)) return result;
  return 0;
}

// Forwards to the hooks only; it does not advance the mission's ECutScene object.
void EMission::UpdateCutScene() {
  if (mHooks) mHooks->UpdateCutScene();
}

void EMission::OnCountDownEnded() {
  if (mHooks) mHooks->OnCountDownEnded();
}

void EMission::OnPreCommand(const char* command, EGenericObject* caller, EActor* target) {
  if (mHooks) mHooks->OnPreCommand(command, caller, target);
}

void EMission::OnPostCommand(const char* command, EGenericObject* caller, EActor* target) {
  if (mHooks) mHooks->OnPostCommand(command, caller, target);
}

// The result starts as true and stays so without an answer, so a command is refused only when a
// hook explicitly says so. The other yes-or-no events below work the same way, except IsTutorial,
// which defaults to false.
bool EMission::OnCheckCommand(const char* command, EGenericObject* caller, EActor* target) {
  bool result = true;
  if (mHooks && mHooks->OnCheckCommand(command, caller, target, result)) return result;
  return true;
}

bool EMission::OnCheckSendToTarget(const VisVector_cl* point) {
  bool result = true;
  if (mHooks && mHooks->OnCheckSendToTarget(point, result)) return result;
  return true;
}

void EMission::OnTimer(const char* timer, float timeout) {
  if (mHooks) mHooks->OnTimer(timer, timeout);
}

void EMission::OnMissionLeft(EGenericObject* object) {
  if (mHooks) mHooks->OnMissionLeft(object);
}

// Every passenger seat is visited, occupied or not: a seat emptied in
// between must not hide the passengers behind it.
void EMission::OnSquadVehicleArrived(EVehicle* vehicle) {
  if (vehicle == nullptr) return;
  // The vehicle is reported before its passengers, and it is reported even when there is no scene
  // to look the passengers up in.
  if (mHooks) mHooks->OnSquadVehicleArrived(vehicle);
  if (gScene == nullptr) return;
  // An id of 0 is an empty seat. An id that the scene no longer resolves to a person is skipped as
  // well.
  for (int32_t id : vehicle->mPassengers)
    if (id != 0)
      if (EPerson* person = gScene->GetPerson(id)) OnSquadArrived(person);
}

void EMission::OnSquadArrived(EPerson* person) {
  if (person != nullptr && mHooks) mHooks->OnSquadArrived(person);
}

void EMission::OnPersonArrived(EPerson* person, const char* name) {
  if (person != nullptr && name != nullptr && mHooks) mHooks->OnPersonArrived(person, name);
}

void EMission::OnVehicleArrived(EVehicle* vehicle, const char* name) {
  if (vehicle != nullptr && name != nullptr && mHooks) mHooks->OnVehicleArrived(vehicle, name);
}

bool EMission::OnRedirectVehicle(EPerson* person, EVehicle* vehicle) {
  bool result = true;
  if (mHooks && mHooks->OnRedirectVehicle(person, vehicle, result)) return result;
  return true;
}

bool EMission::OnHalt(EPerson* person, EGenericObject* object) {
  bool result = true;
  if (mHooks && mHooks->OnHalt(person, object, result)) return result;
  return true;
}

bool EMission::OnGangsterWarning(EPerson* person) {
  bool result = true;
  if (mHooks && mHooks->OnGangsterWarning(person, result)) return result;
  return true;
}

bool EMission::OnCommandPopup(bool open, EActor* actor) {
  bool result = true;
  if (mHooks && mHooks->OnCommandPopup(open, actor, result)) return result;
  return true;
}

bool EMission::OnLFExtinguish(const VisVector_cl& position, float value) {
  bool result = true;
  if (mHooks && mHooks->OnLFExtinguish(position.x, position.y, position.z, value, result)) return result;
  return true;
}

bool EMission::OnExplode(EGenericObject* object) {
  bool result = true;
  if (mHooks && mHooks->OnExplode(object, result)) return result;
  return true;
}

// A null object never reaches the hook and gets the default answer, true. OnStopBurning and
// OnUnitSelected do the same.
bool EMission::OnStartBurning(EGenericObject* object) {
  bool result = true;
  if (object != nullptr && mHooks && mHooks->OnStartBurning(object, result)) return result;
  return true;
}

bool EMission::OnStopBurning(EGenericObject* object) {
  bool result = true;
  if (object != nullptr && mHooks && mHooks->OnStopBurning(object, result)) return result;
  return true;
}

void EMission::OnJumpToEntryPoint() {
  if (mHooks) mHooks->OnJumpToEntryPoint();
}

bool EMission::OnUnitSelected(EGenericObject* object) {
  bool result = true;
  if (object != nullptr && mHooks && mHooks->OnUnitSelected(object, result)) return result;
  return true;
}

void EMission::OnVehicleBrowserOpened(int orderGroup) {
  if (mHooks) mHooks->OnVehicleBrowserOpened(orderGroup);
}

void EMission::OnVehicleBrowserClicked(int vehicleType) {
  if (mHooks) mHooks->OnVehicleBrowserClicked(vehicleType);
}

bool EMission::OnHit(EGenericObject* a, EGenericObject* b, const VisVector_cl* position) {
  bool result = true;
  // The hook takes a point, not a pointer, so a hit without a position is reported at the origin.
  const VisVector_cl point = position != nullptr ? *position : VisVector_cl(0.0f, 0.0f, 0.0f);
  if (mHooks && mHooks->OnHit(a, b, point, result)) return result;
  return true;
}

bool EMission::OnDummyRifleShoot(EGenericObject* a, EGenericObject* b) {
  bool result = true;
  if (mHooks && mHooks->OnDummyRifleShoot(a, b, result)) return result;
  return true;
}

void EMission::OnClickedElement(const char* dialog, const char* element) {
  if (mHooks) mHooks->OnClickedElement(dialog, element);
}

void EMission::OnTextEditFinished(const char* dialog, const char* element) {
  if (mHooks) mHooks->OnTextEditFinished(dialog, element);
}

void EMission::OnTreeChopped(EGenericObject* object) {
  if (mHooks) mHooks->OnTreeChopped(object);
}

void EMission::OnTreeLogCreated(EGenericObject* object) {
  if (mHooks) mHooks->OnTreeLogCreated(object);
}

void EMission::OnPersonKilled(EPerson* person) {
  if (mHooks) mHooks->OnPersonKilled(person);
}

void EMission::OnPersonInjured(EPerson* person) {
  if (mHooks) mHooks->OnPersonInjured(person);
}

void EMission::OnStretcherCreated(EGenericObject* object) {
  if (mHooks) mHooks->OnStretcherCreated(object);
}

void EMission::OnVehicleDestroyed(EVehicle* vehicle) {
  if (mHooks) mHooks->OnVehicleDestroyed(vehicle);
}

void EMission::OnVehicleStolen(EVehicle* vehicle) {
  if (mHooks) mHooks->OnVehicleStolen(vehicle);
}

void EMission::OnObjectFullburned(EGenericObject* object) {
  if (mHooks) mHooks->OnObjectFullburned(object);
}

void EMission::OnLoadUp(EGenericObject* object) {
  if (mHooks) mHooks->OnLoadUp(object);
}

void EMission::OnStartPhysicsMovement(EGenericObject* object) {
  if (mHooks) mHooks->OnStartPhysicsMovement(object);
}

void EMission::OnStartPull(EGenericObject* object) {
  if (mHooks) mHooks->OnStartPull(object);
}

void EMission::OnStartLiftWithCrane(EGenericObject* object) {
  if (mHooks) mHooks->OnStartLiftWithCrane(object);
}

void EMission::OnHeliHasReachedFollowTarget(EGenericObject* heli, EGenericObject* target) {
  if (mHooks) mHooks->OnHeliHasReachedFollowTarget(heli, target);
}

void EMission::OnGangsterLeaveGetwayCar(EPerson* gangster, EVehicle* car) {
  if (mHooks) mHooks->OnGangsterLeaveGetwayCar(gangster, car);
}

bool EMission::IsTutorial() {
  bool result = false;
  if (mHooks && mHooks->IsTutorial(result)) return result;
  return false;
}

void EMission::Start() {
  if (mHooks) mHooks->Start();
}

void EMission::OnKey(int key, bool down, bool repeat) {
  if (mHooks) mHooks->OnKey(key, down, repeat);
}

// ---------------------------------------------------------------- money and the countdown

void EMission::SetMoney(int money) {
  mMoney = money;
  screens::RefreshMoneyDisplay();
}

void EMission::SpendMoney(int amount) {
  // With endless money on, neither a price nor a refund, which is a negative amount, changes the
  // balance.
  if (cvar::cheat_endlessmoney().GetBool()) return;
  // In 64 bits, held clamped: a refund or a price from mod data never wraps the money round.
  const int64_t money = static_cast<int64_t>(mMoney) - amount;
  mMoney = static_cast<int32_t>(std::clamp<int64_t>(money, INT32_MIN, INT32_MAX));
  screens::RefreshMoneyDisplay();
}

// Stored as ticks: 90 seconds at 20 ticks per second become 1800. The rate is read once here, so
// changing it later alters how long the remaining ticks last. A countdown already running is
// replaced.
void EMission::StartCountDown(int seconds) {
  mCountDownTicks = seconds * std::max(1, cvar::z4_tickspersecond().GetInt());
  mCountDownRunning = true;
}

void EMission::StopCountDown() {
  mCountDownRunning = false;
  mCountDownTicks = 0;
}

// Rounds down: 1799 ticks at 20 per second are 89 seconds, and the last 19 ticks already read 0.
int EMission::GetCountDownSeconds() const { return mCountDownTicks / std::max(1, cvar::z4_tickspersecond().GetInt()); }

void EMission::SetCountDownColor(float red, float green, float blue) { screens::SetScoreColor(red, green, blue); }

// Acts only after the variable has changed and only when it was switched on: the running mission
// then gets the default money. Switching it off leaves the balance alone. The change is accepted
// in either case.
bool EMission::OnEndlessMoneyChanged(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter && var.GetBool())
    if (EMission* mission = GetRunningMission()) mission->SetMoney(kDefaultMoney);
  return true;
}

// ---------------------------------------------------------------- counters

int EMission::GetCounter(const BLString& name) const {
  auto* node = mCounterValues.Find(name.GetHash());
  return node != nullptr ? node->value : 0;
}

// Two containers are kept: the values by hash, and the names so that PrintCounters can list them.
// The number stored beside a name is just the first one and is not updated, so the current value
// has to come from mCounterValues. A new counter starts at the amount, as if it had been 0 before.
int EMission::IncCounter(const BLString& name, int amount) {
  const uint32_t key = name.GetHash();
  if (auto* node = mCounterValues.Find(key)) {
    node->value += amount;
    return node->value;
  }
  if (mCounterNames.Find(name) == nullptr) mCounterNames.Insert(name, amount);
  mCounterValues.Insert(key, amount);
  return amount;
}

int EMission::SetCounter(const BLString& name, int value) { return SetCounter(name, name.GetHash(), value); }

// The key has to be the hash of the same name, since GetCounter and PrintCounters work it out from
// the name. Passing it in spares a caller that already has it from hashing again.
int EMission::SetCounter(const BLString& name, uint32_t key, int value) {
  if (auto* node = mCounterValues.Find(key)) {
    node->value = value;
    return value;
  }
  if (mCounterNames.Find(name) == nullptr) mCounterNames.Insert(name, value);
  mCounterValues.Insert(key, value);
  return value;
}

void EMission::ResetCounters() {
  mCounterNames.Clear();
  mCounterValues.Clear();
}

void EMission::PrintCounters() const {
  for (auto* n = mCounterNames.First(); n != nullptr; n = mCounterNames.Next(n)) {
    auto* value = mCounterValues.Find(n->key.GetHash());
    if (value != nullptr) LogPrintf("%s: %i", n->key.Text(), value->value);
  }
}

bool EMission::PrintCountersCommand(const BLString&) {
  EMission* mission = GetRunningMission();
  if (mission == nullptr) {
    LogPrintf("?No mission loaded");
    return false;
  }
  mission->PrintCounters();
  return true;
}

// ---------------------------------------------------------------- scoring

namespace {

// The score of a count between the limits, 1 for a term without weight.
float ScoringTerm(float count, int32_t minimum, int32_t maximum, float weight) {
  if (weight <= 0.0f) return 1.0f;
  const float range = static_cast<float>(std::max(maximum - minimum, 1));
  return std::clamp(1.0f - (count - static_cast<float>(minimum)) / range, 0.0f, 1.0f);
}

}  // namespace

// Turns seven counts into scores between 0 and 1, stores the partial results and the weighted
// total in out, and logs each term with its limits.
void EMission::ComputeScoring(MissionScoring& out) {
  // Seven terms with three numbers each: minimum, maximum and weight in percent. Without a scene
  // they all stay 0, so each score is 1 but the weighted sum is 0.
  int32_t limits[21] = {};
  if (gScene != nullptr)
    for (int i = 0; i < 21; ++i) limits[i] = gScene->mScoring[i];
  const float steps = gGame != nullptr ? static_cast<float>(gGame->GetStepCounter()) : 0.0f;
  ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance();
  float budget = static_cast<float>(campaign != nullptr ? campaign->GetCurrentBudget() : kDefaultMoney);
  if (cvar::z4_difficulty().GetInt() == 0) budget *= 2.0f;
  // A mission started outside the campaign has no budget: it spent what it had at its start less
  // what it has now.
  if (mCampaignIndex < 0) budget = static_cast<float>(mStartMoney);
  // Ending with more money than the budget counts as having spent nothing.
  const float spent = std::max(0.0f, budget - static_cast<float>(mMoney));
  // Injuries, deaths, burnt houses, vehicles and objects, time, budget.
  const float counts[7] = {static_cast<float>(GetCounter("Person injuries")),
                           static_cast<float>(GetCounter("Person deaths")),
                           static_cast<float>(GetCounter("Burnt Houses")),
                           static_cast<float>(GetCounter("Burnt Vehicles")),
                           static_cast<float>(GetCounter("Burnt Objects")),
                           steps * 0.00083333335f,
                           spent};
  float weights[7], scores[7];
  for (int i = 0; i < 7; ++i) {
    weights[i] = static_cast<float>(limits[3 * i + 2]) * 0.01f;
    scores[i] = ScoringTerm(counts[i], limits[3 * i], limits[3 * i + 1], weights[i]);
  }
  // The partial results are plain averages that ignore the weights. Scores of 1 and 0.5 for
  // injuries and deaths give 0.75, and a term without weight adds a full 1.
  out.PersonResult = (scores[0] + scores[1]) * 0.5f;
  out.ThingsResult = (scores[2] + scores[3] + scores[4]) * 0.33333334f;
  out.BudgetResult = scores[6];
  out.TimeResult = scores[5];
  float sum = 0.0f;
  for (int i : {6, 5, 4, 3, 2, 1, 0}) sum += scores[i] * weights[i];
  // With weights that add up to 100 percent and full scores the sum is 1, and the efficiency
  // equals the rating.
  out.Efficiency = GetRating() * sum;
  static const char* const kTermNames[7] = {"nInj", "nDead", "nBurntH", "nBurntV", "nBurntO", "nTime", "Budget"};
  for (int i = 0; i < 7; ++i)
    LogPrintf("%s %i %f %f", kTermNames[i], static_cast<int>(counts[i]), weights[i], scores[i]);
  // The limits, by name: budget, houses, objects, vehicles, deaths, injuries, time.
  static const struct {
    const char* name;
    int term;
  } kLimits[7] = {{"Budget", 6}, {"BurnHouses", 2}, {"BurnObjects", 4}, {"BurnVehicles", 3},
                  {"Deaths", 1}, {"Injuries", 0},   {"Time", 5}};
  for (const auto& limit : kLimits) {
    LogPrintf("%sFactor %i", limit.name, limits[3 * limit.term + 2]);
    LogPrintf("%sMax %i", limit.name, limits[3 * limit.term + 1]);
    LogPrintf("%sMin %i", limit.name, limits[3 * limit.term]);
  }
}

// ---------------------------------------------------------------- videos and samples

bool EMission::AddVideoTexture(const BLWString& texture, const BLWString& video, int a, int b) {
  // The old player goes first, so replacing a texture does not run into the maximum. It also means
  // that when the new video fails to start up, the texture is left without a player.
  RemoveVideoTexture(texture);
  const int maximum = cvar::z4_maxvideotextures().GetInt();
  if (mVideoTextures.GetCount() >= maximum) {
    LogPrintf("?EMission: Can't add new VideoTexture. Allowed maximum (%i) reached!", maximum);
    return false;
  }
  VVideoTexture* player = new VVideoTexture();
  if (!player->Initialize(video, texture, a != 0, b != 0)) {
    delete player;
    return false;
  }
  // Checked again after Initialize: if the name is taken by now, the entry there stays and the new
  // player is deleted, so no stored pointer is overwritten and lost.
  if (mVideoTextures.Find(texture) != nullptr) {
    delete player;
    return false;
  }
  mVideoTextures.Insert(texture, player);
  return true;
}

// The result tells whether the texture has a player, not whether playback began; a video that is
// already playing carries on without a restart.
bool EMission::PlayVideoTexture(const BLWString& texture) {
  auto* node = mVideoTextures.Find(texture);
  if (node == nullptr) return false;
  if (!node->value->IsPlaying()) node->value->StartPlayback();
  return true;
}

bool EMission::StopVideoTexture(const BLWString& texture) {
  auto* node = mVideoTextures.Find(texture);
  if (node == nullptr) return false;
  if (node->value->IsPlaying()) node->value->StopPlayback();
  return true;
}

bool EMission::IsVideoTexturePlaying(const BLWString& texture) const {
  auto* node = mVideoTextures.Find(texture);
  return node != nullptr && node->value->IsPlaying();
}

bool EMission::RemoveVideoTexture(const BLWString& texture) {
  auto* node = mVideoTextures.Find(texture);
  if (node == nullptr) return false;
  delete node->value;
  node->value = nullptr;
  mVideoTextures.RemoveAt(node);
  return true;
}

// The queue owns its copy of the name until UpdateSampleQueue deletes it. The immediate update
// lets the sample start at once when nothing else is playing.
void EMission::QueueSample(const BLWString& name) {
  mSamples.Append(new BLWString(name));
  UpdateSampleQueue();
}

// Starts at most one sample per call, and only after the previous one has ended, so queued samples
// play one after another in the order they were added.
void EMission::UpdateSampleQueue() {
  if (mSampleHandle != 0) {
    AHelper* sound = AHelper::GetExisting();
    // Without a sound helper the previous sample counts as finished, so the queue does not get
    // stuck on its handle.
    if (sound != nullptr && sound->IsSamplePlaying(mSampleHandle)) return;
  }
  mSampleHandle = 0;
  auto* head = mSamples.GetHead();
  if (head == nullptr) return;
  BLWString* name = head->value;
  if (name != nullptr) {
    ESoundPlayer* player = ESoundPlayer::IsDestroyed() ? nullptr : ESoundPlayer::GetInstance();
    mSampleHandle = player != nullptr ? player->PlayLocalSample(*name, false) : 0;
  }
  // The entry is removed whether or not the sample could be played. A handle of 0 means nothing is
  // playing, and the next call moves on to the following name.
  delete name;
  mSamples.RemoveAt(head);
}
