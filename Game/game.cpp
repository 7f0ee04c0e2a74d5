/*
 * Sets up and takes down a game session and holds its pause, speed, mission and event queue state.
 * The constructor hooks the object into timers, physics contacts, particle effects and unit
 * voices, and the destructor undoes those hooks before the object goes. Pause and Resume work
 * through the game speed variable, and OnGameSpeedChange carries a changed speed to the engine
 * timer, the physics and the running game. Network events wait in two queues that own them.
 */
#include "Game/game.h"

#include <algorithm>
#include <cmath>

#include "Game/emission.h"
#include "Game/freeplayservices.h"
#include "Game/mpremoveparticleeffectevent.h"
#include "Game/performancemonitor.h"
#include "Game/screens.h"
#include "app/profilingrows.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/renderregistrations.h"
#include "audio/ahelper.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"
#include "baselib/streams/streamstringdictionary.h"
#include "baselib/threads/timer.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/visglobals.h"
#include "engine/core/vistimer.h"
#include "gfx/particleeffect.h"
#include "gfx/screenoverlays.h"
#include "input/inputmanager.h"
#include "net/esoundplayer.h"
#include "net/keyvaluemessage.h"
#include "net/masterserverclient.h"
#include "net/mpevent.h"
#include "net/serverquerylink.h"
#include "physics/phcontrol.h"
#include "world/escene.h"

VI3::Game* gGame = nullptr;

namespace VI3 {

namespace {

// The game's step counter, for the screams' one per step.
int CurrentStep() { return gGame != nullptr ? gGame->GetStepCounter() : 0; }

// A name with "?" for the characters 27 and 28 (the text colour codes).
BLWString CleanPlayerName(const BLWString& name, int maxLength) {
  // A limit of 0 means no limit. The cut comes first; the replacement is one for one and leaves
  // the length alone.
  BLWString clean = maxLength > 0 && name.Length() > maxLength ? name.Left(maxLength) : name;
  char16_t* text = clean.GetBuffer();
  for (int i = 0; text != nullptr && text[i] != 0; ++i)
    if (text[i] == 27 || text[i] == 28) text[i] = u'?';
  return clean;
}

}  // namespace

Game::Game() : mServerName(u"KV4_server"), mPassword(u""), mLocalPlayerName(u""), mNavigatorCounter("Injured Persons") {
  mClock.Reset();
  for (GamePlayer& player : mPlayers) player.Reset();
  // 1000 matches the factor 0.001 in GetRealTimeSeconds. The timer has to exist before the
  // players' receive times are set further down.
  if (TimerManager* timers = TimerManager::GetInstance()) mRealTimer = timers->CreateTimer(1000);
  mStepAccumulator = static_cast<float>(GetStepLength());
  // The unit voices count one scream per step.
  UnitVoices::Clock clock;
  // CurrentStep reads gGame rather than this object, so it gives 0 until gGame is set.
  clock.step = CurrentStep;
  UnitVoices::SetClock(clock);
  LoadUnitVoices();
  static const char* const kRows[] = {"Routefinder update", "Fire update",    "Objects update",   "Lights update",
                                      "Forces update",      "Mission update", "UpdateMouseCursor"};
  for (const char* row : kRows) RegisterProfilingRow(row);
  // The callback holds a raw pointer to this object, so the destructor has to take it off again.
  if (PHControl* physics = PHControl::GetInstance()) physics->SetContactCallback(&Game::OnPhysicsContact, this);
  mAutosaveCountdown = cvar::z4_autosave_time().GetFloat();
  mAutoplayCountdown = cvar::z4_autoplaygame_time().GetFloat();
  // The tool-window menu key does nothing in a game.
  if (InputManager* input = InputManager::GetInstance())
    input->HardUnbind(BLString(cvar::s_guikey().GetWString()).Text());
  RegisterInputActions();
  // Starting from the present time instead of 0 keeps a player from looking silent since long
  // before the game began.
  const double now = GetRealTimeSeconds();
  for (GamePlayer& player : mPlayers) player.SetLastReceiveTime(now);
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance()) sound->Reset();
  // The lower bound of 1 prevents a division by zero: a divider of 4 gives 0.25, while 0 or a
  // negative value gives 1.
  mClientTickFraction = 1.0f / static_cast<float>(std::max(1, cvar::z4_nettickdivider().GetInt()));
  if (StreamStringDictionary* dictionary = StreamStringDictionary::GetInstance()) dictionary->Clear();
  // From here on OnEffectCreated and OnEffectDestroyed are called on this object, until the
  // destructor clears the listener.
  if (!ParticleManager::IsDestroyed()) ParticleManager::GetInstance()->SetListener(this);
  mAdvertisedInfo = CreateKeyValueMessage();
  // The player's name as the text renderer may show it.
  const BLWString name(cvar::z4_playername().GetString() != nullptr
                           ? BLString(cvar::z4_playername().GetString()).ToWide()
                           : BLWString(u""));
  // Writes the cleaned name back to the variable without shortening it; only SetLocalPlayerName
  // applies the length limit.
  cvar::z4_playername().SetString(CleanPlayerName(name, 0).ToNarrow().Text());
}

// The order matters: network sessions stop before their links are deleted, callbacks are removed
// while the object is still whole, and the event queues are emptied last so that events queued by
// earlier steps are freed too.
Game::~Game() {
  delete mDragFrame;
  mDragFrame = nullptr;
  StopServer();
  StopClient();
  delete mMasterServerLink;
  mMasterServerLink = nullptr;
  delete mQueryLink;
  mQueryLink = nullptr;
  ReleaseKeyValueMessage(mAdvertisedInfo);
  mAdvertisedInfo = nullptr;
  if (mMission != nullptr) {
    EMission* mission = mMission;
    // Detached before the deletion, so that mMission never points at a freed mission.
    SetMission(nullptr);
    // A mission script's object owns its mission; a test's is its own.
    if (mission->IsOwnedByGame()) delete mission;
  }
  // At program end the timer manager may already be gone; the timer is then only forgotten.
  if (mRealTimer != nullptr && !TimerManager::IsDestroyed())
    if (TimerManager* timers = TimerManager::GetInstance()) timers->DestroyTimer(mRealTimer);
  mRealTimer = nullptr;
  if (!ParticleManager::IsDestroyed()) {
    ParticleManager* particles = ParticleManager::GetInstance();
    // Must come before the effects are destroyed, or each of them would report back through
    // OnEffectDestroyed and could queue an event for the clients in the middle of the teardown.
    particles->ClearListener();
    // The nodes belong to mEffects and not to the effects, so reading next after DestroyEffect is
    // valid; the list itself is cleared after the loop.
    for (auto* n = mEffects.GetHead(); n != nullptr; n = n->next) particles->DestroyEffect(n->value);
  }
  mEffects.Clear();
  if (PHControl* physics = PHControl::GetCurrent()) physics->SetContactCallback(nullptr, nullptr);
  // An empty clock replaces the one set by the constructor, so the voices no longer call
  // CurrentStep.
  UnitVoices::SetClock(UnitVoices::Clock());
  ClearEventQueues();
}

// The lists hold plain pointers, so the events are deleted one by one before Clear drops the
// nodes.
void Game::ClearEventQueues() {
  for (auto* n = mEventsToClients.GetHead(); n != nullptr; n = n->next) delete n->value;
  for (auto* n = mEventsToServer.GetHead(); n != nullptr; n = n->next) delete n->value;
  mEventsToClients.Clear();
  mEventsToServer.Clear();
}

void Game::LoadUnitVoices() {
  mCommandVoices.LoadCommands(u"mod:/Specs/audiocommands.xml");
  mScreamVoices.LoadReasons(u"mod:/Specs/audioscreams.xml");
}

void Game::OnEffectCreated(ParticleEffect*) {}

void Game::OnEffectDestroyed(ParticleEffect* effect) {
  // Only a server reports the removal, and only for effects with a network id, since the message
  // names the effect by that id alone.
  if (effect == nullptr || !effect->HasNetworkId() || !IsServerSessionMode()) return;
  QueueEventForClients(new MPRemoveParticleEffectEvent(effect->GetNetworkId()));
}

// The unsigned cast keeps a count above 2147483647 positive. 2500 ticks give 2.5 seconds; the
// 32-bit count starts again at 0 after about 49.7 days. Without a timer the time stays 0.
double Game::GetRealTimeSeconds() const {
  return mRealTimer != nullptr ? static_cast<double>(static_cast<uint32_t>(mRealTimer->GetTicks())) * 0.001 : 0.0;
}

void Game::SetLocalPlayerIndex(int index) {
  mLocalPlayer = index;
  LogPrintf("Local player index is now set to %d", index);
}

void Game::BeginRemoteRequest(const VisVector_cl& position, int player) {
  mRemoteRequest = true;
  mRemotePosition = position;
  mRemotePlayer = player;
}

void Game::SetLocalPlayerName(const BLWString& name) { mLocalPlayerName = CleanPlayerName(name, kMaxPlayerNameLength); }

// Rounds to the nearest second, halves upwards: 2.5 gives 3, while 0.4 already gives 0 although
// time is left.
int Game::GetActivePlayerSecondsLeft() const { return static_cast<int>(std::lround(mActivePlayerSeconds)); }

void Game::SyncClockRealTime() { mClock.SetRealTime(static_cast<float>(GetRealTimeSeconds())); }

void Game::ForceShowContextMenu(bool on) { screens::ForceShowContextMenu(on); }

// Mode 0 is off, and mode 2 smooths only while the camera movement is shorter than 10; every other
// value is on.
bool Game::IsFrameRateSmoothing() const {
  const int mode = cvar::z4_frameratesmoothing().GetInt();
  if (mode == 0) return false;
  if (mode == 2) return mCameraMovement.GetLength() < 10.0f;
  return true;
}

// The queue takes ownership, so the caller must not delete the event. Null is dropped here, which
// lets code that walks the queue rely on real events.
void Game::QueueEventForClients(MPEvent* event) {
  if (event != nullptr) mEventsToClients.Append(event);
}

void Game::QueueEventForServer(MPEvent* event) {
  if (event != nullptr) mEventsToServer.Append(event);
}

void Game::Pause(bool byUser) {
  // Saved only on the first of several pauses. At speed 2, a second Pause would otherwise store
  // 0.001 and Resume would lose the 2.
  if (!mPaused) mSpeedBeforePause = cvar::z4_gamespeed().GetFloat();
  // Almost a standstill, yet above zero, so the time scale never becomes 0.
  cvar::z4_gamespeed().SetFloat(0.001f);
  screens::SetIngamePaused(true);
  const FreeplayServices& freeplay = GetFreeplayServices();
  if (mFreeplay && mMission != nullptr && freeplay.pause != nullptr) freeplay.pause(mMission, true);
  if (AHelper* sound = AHelper::GetExisting()) sound->PauseAll(true);
  mInputLock = true;
  // Orders during a pause need both a pause by the user and difficulty 0. The latest call decides,
  // so a later pause not made by the user withdraws them.
  mOrdersWhilePaused = byUser && cvar::z4_difficulty().GetInt() == 0;
  mPaused = true;
}

void Game::Resume() {
  // Without a pause the speed is left alone. A saved speed below normal is raised: 0.5 comes back
  // as 1, while 2 comes back as 2.
  if (mPaused) cvar::z4_gamespeed().SetFloat(std::max(1.0f, mSpeedBeforePause));
  screens::SetIngamePaused(false);
  const FreeplayServices& freeplay = GetFreeplayServices();
  if (mFreeplay && mMission != nullptr && freeplay.pause != nullptr) freeplay.pause(mMission, false);
  if (AHelper* sound = AHelper::GetExisting()) sound->PauseAll(false);
  mInputLock = false;
  mOrdersWhilePaused = false;
  mPaused = false;
}

// Only notes the request; nothing starts here, and a later call replaces an earlier one still
// waiting.
void Game::ScheduleMissionStart(int mission, bool flag) {
  mPendingMission = mission;
  mPendingMissionFlag = flag;
}

void Game::SetHostStep(int step) {
  mHostStep = step;
  // Lets the own counter trail the host by at most 5 steps and never moves it back. With the host
  // at 100, a counter of 90 jumps to 95, while 97 stays.
  if (mStepCounter + 5 < step) mStepCounter = step - 5;
}

// Doesn't delete the former mission; whoever replaces it must see to that, as the destructor does.
// The finished state starts afresh even when the same mission is set again.
void Game::SetMission(EMission* mission) {
  mMission = mission;
  mMissionFinished = 0;
}

// -1 means that no mission is running; the choice of unit variants has its own rule for that
// value.
int Game::GetMissionIndex() const { return mMission != nullptr ? mMission->GetIndex() : -1; }

const char* Game::GetGenderName(int index) {
  static const char* const kNames[5] = {"Man", "Woman", "Kid", "Animal", "noGender"};
  return index >= 0 && index < 5 ? kNames[index] : kNames[4];
}

void Game::EACHandler(float) {
  static const char* const kCheats[] = {"cheat_alwaysclassified", "cheat_developerkeys",
                                        "cheat_mastermode",       "cheat_endlessmoney",
                                        "cheat_zoraze",           "cheat_sharpshooterphysic"};
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  if (vars == nullptr) return;
  // Names the manager doesn't find are skipped.
  for (const char* name : kCheats)
    if (ConfigVar* var = vars->Find(name)) var->SetBool(true);
}

bool Game::OnGameSpeedChange(ConfigVar& var, int phase, const BLString&) {
  // Acts only in the phase after the change, when the variable holds the new value.
  if (phase != ConfigVar::kAfter) return true;
  const float speed = var.GetFloat();
  // Slow motion stays switched on even at speed 1, because the scale alone carries the speed,
  // including values above 1.
  Vision::Timer.SetSlowMotion(true);
  Vision::Timer.SetSlowMotionTimeScale(speed);
  if (PHControl* physics = PHControl::GetInstance()) physics->SetTimeScale(speed);
  // This can run while no game exists; the timer and the physics still get the speed then.
  if (gGame != nullptr) gGame->OnGameSpeedChanged(speed);
  return true;
}

}  // namespace VI3
