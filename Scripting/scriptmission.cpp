// The namespace Mission, the mission scripts' base class and the command list.
#include "Scripting/scriptmission.h"

#include <cstring>
#include <memory>

#include "Game/ecommentplayer.h"
#include "Game/ecutscene.h"
#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/screens.h"
#include "Scripting/missionscriptbinding.h"
#include "app/registrations/gameregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "freeplay/efreeplay.h"
#include "world/conditions.h"

namespace ScriptApi {

namespace {

// Looked up afresh on every call, so the functions below follow a change of the session's mission.
// The result is null without a game or a mission, and each caller then does nothing or returns a
// neutral value.
EMission* Running() { return gGame != nullptr ? gGame->GetMission() : nullptr; }

// Turns a null name into an empty string, since a script may pass null. Functions that must refuse
// a null name test it themselves and build the BLString directly.
BLString Text(const char* text) { return BLString(text != nullptr ? text : ""); }

// Never below 1, because GetMissionTime divides by it.
int TicksPerSecond() {
  const int tps = cvar::z4_tickspersecond().GetInt();
  return tps > 0 ? tps : 1;
}

void AddObjectiveTo(const char* name, const char* openComment, const char* accomplishedComment) {
  EMission* mission = Running();
  if (mission == nullptr || name == nullptr) return;
  // The comments are set only if the mission hands back an objective; a null result leaves nothing
  // to fill in.
  if (MissionObjective* objective = mission->GetObjectives().AddObjective(BLString(name))) {
    objective->SetOpenComment(openComment);
    objective->SetAccomplishedComment(accomplishedComment);
  }
}

// Creates the timer under its name and then starts it by that same name, so the order matters. The
// result is true in every case, even without a mission or a name; a script that needs to know
// whether the timer runs asks TimerIsStarted.
bool StartTimer(const char* name, float timeout, bool physics, int kind) {
  EMission* mission = Running();
  if (mission == nullptr || name == nullptr) return true;
  mission->GetTimers().CreateTimer(BLString(name), kind, timeout, physics);
  mission->GetTimers().StartTimer(BLString(name));
  return true;
}

ECutScene* CutScene() {
  EMission* mission = Running();
  return mission != nullptr ? mission->GetCutScene() : nullptr;
}

// The destroyed test comes before GetInstance, so the player is not requested once it has been
// torn down; callers treat null as no player.
ECommentPlayer* Comments() { return ECommentPlayer::IsDestroyed() ? nullptr : ECommentPlayer::GetInstance(); }

}  // namespace

namespace Mission {

void AddObjective(const char* Name_, const char* OpenComment_, const char* AccomplishedComment_) {
  AddObjectiveTo(Name_, OpenComment_, AccomplishedComment_);
}

void AddObjectivePlayComment(const char* Name_, const char* OpenComment_, const char* AccomplishedComment_) {
  AddObjectiveTo(Name_, OpenComment_, AccomplishedComment_);
}

void RemoveObjective(const char* Name_) {
  if (EMission* mission = Running()) mission->GetObjectives().RemoveObjective(Text(Name_));
}

void RemoveAllObjectives() {
  if (EMission* mission = Running()) mission->GetObjectives().RemoveAllObjectives();
}

bool HasObjective(const char* Name_) {
  EMission* mission = Running();
  return mission != nullptr && Name_ != nullptr && mission->GetObjectives().HasObjective(BLString(Name_));
}

void SetObjectiveAccomplished(const char* Name_, bool State_) {
  if (EMission* mission = Running()) mission->GetObjectives().SetObjectiveAccomplished(Text(Name_), State_);
}

bool IsObjectiveAccomplished(const char* Name_) {
  EMission* mission = Running();
  return mission != nullptr && mission->GetObjectives().IsObjectiveAccomplished(Text(Name_));
}

bool AllObjectivesAccomplished() {
  EMission* mission = Running();
  return mission != nullptr && mission->GetObjectives().AllObjectivesAccomplished();
}

int GetNumObjectivesAccomplished() {
  EMission* mission = Running();
  return mission != nullptr ? mission->GetObjectives().CountAccomplished(true) : 0;
}

int GetNumObjectivesNotAccomplished() {
  EMission* mission = Running();
  return mission != nullptr ? mission->GetObjectives().CountAccomplished(false) : 0;
}

// Needs all positive conditions to hold, whereas a single negative one is enough for
// IsDefaultLogicNegative. Both answer false once the Conditions object is destroyed.
bool IsDefaultLogicPositive() { return !Conditions::IsDestroyed() && Conditions::GetInstance()->AllPositivesHold(); }

bool IsDefaultLogicNegative() { return !Conditions::IsDestroyed() && Conditions::GetInstance()->AnyNegativeHolds(); }

bool StartSingleTimer(const char* Name_, float TimeOut_, bool usePhysicsTicks_) {
  return StartTimer(Name_, TimeOut_, usePhysicsTicks_, MissionTimer::kSingle);
}

bool StartIntervalTimer(const char* Name_, float TimeOut_, bool usePhysicsTicks_) {
  return StartTimer(Name_, TimeOut_, usePhysicsTicks_, MissionTimer::kInterval);
}

// The result is true whatever happens, unlike PauseTimer and ResumeTimer, which pass on the
// timers' own answer and give false without a mission.
bool StopTimer(const char* Name_) {
  if (EMission* mission = Running()) mission->GetTimers().StopTimer(Text(Name_));
  return true;
}

bool PauseTimer(const char* Name_) {
  EMission* mission = Running();
  return mission != nullptr && mission->GetTimers().PauseTimer(Text(Name_));
}

bool ResumeTimer(const char* Name_) {
  EMission* mission = Running();
  return mission != nullptr && mission->GetTimers().ResumeTimer(Text(Name_));
}

// Returns what the timers report for the changed timer, or 0 without a mission.
float ModifyTimeOut(const char* TimerName_, float TimeDifference_) {
  EMission* mission = Running();
  return mission != nullptr ? mission->GetTimers().ModifyTimeOut(Text(TimerName_), TimeDifference_) : 0.0f;
}

bool TimerIsStarted(const char* name) {
  EMission* mission = Running();
  return mission != nullptr && name != nullptr && mission->GetTimers().TimerIsStarted(BLString(name));
}

int GetCounter(const char* Counter_) {
  EMission* mission = Running();
  return mission != nullptr ? mission->GetCounter(Text(Counter_)) : 0;
}

int IncCounter(const char* Counter_, int Amount_) {
  EMission* mission = Running();
  return mission != nullptr ? mission->IncCounter(Text(Counter_), Amount_) : 0;
}

int DecCounter(const char* Counter_, int Amount_) {
  EMission* mission = Running();
  return mission != nullptr ? mission->DecCounter(Text(Counter_), Amount_) : 0;
}

int SetCounter(const char* Counter_, int Value_) {
  EMission* mission = Running();
  return mission != nullptr ? mission->SetCounter(Text(Counter_), Value_) : 0;
}

void ResetCounters() {
  if (EMission* mission = Running()) mission->ResetCounters();
}

void StartCutScene(bool useCamLimitsForTransition_) {
  if (ECutScene* cut = CutScene()) cut->Start(useCamLimitsForTransition_);
}

void EndCutScene(bool restoreOldCamLocation_, float restoreTransitionDuration_) {
  if (ECutScene* cut = CutScene()) cut->End(restoreOldCamLocation_, restoreTransitionDuration_);
}

bool IsCutSceneRunning() {
  EMission* mission = Running();
  return mission != nullptr && mission->IsCutSceneRunning();
}

void ShowBlackBars(float duration_) {
  if (ECutScene* cut = CutScene()) {
    cut->ShowBlackBars(duration_);
    screens::CentreMouseCursor();
  }
}

void HideBlackBars(float duration_) {
  // Shares the call with CloseBlackBars but passes false for the flag. There is no black duration
  // to take from the script here, so the 3.0 merely matches that function's default.
  if (ECutScene* cut = CutScene()) cut->CloseBlackBars(duration_, false, 3.0f);
}

void CloseBlackBars(float duration_, float blackDuration_) {
  if (ECutScene* cut = CutScene()) cut->CloseBlackBars(duration_, true, blackDuration_);
}

void PlayHint(const char* HintText, const char* SoundFile) {
  ECommentPlayer* comments = Comments();
  if (comments == nullptr || HintText == nullptr) return;
  const BLWString hint = BLString(HintText).ToWide();
  // A given sound file is used as the complete path. Without one the path is built from the hint's
  // own text, so a hint "ABC" looks for lang:Audio/FX/Voices/Hints/ABC.wav.
  const BLWString sound = SoundFile != nullptr ? BLString(SoundFile).ToWide()
                                               : BLWString::Printf(u"lang:Audio/FX/Voices/Hints/%s.wav", hint.c_str());
  comments->PlayHint(hint, sound);
}

void ShowMessageTickerText(const char* Text_, float Red_, float Green_, float Blue_) {
  if (Text_ != nullptr) screens::AddTickerMessage(Text_, Red_, Green_, Blue_, -1);
}

void PlayComment(const char* commentFile_) {
  ECommentPlayer* comments = Comments();
  if (comments == nullptr || commentFile_ == nullptr) return;
  // Started first and held afterwards, so that Hold acts on a player that already has this
  // comment.
  comments->PlayComment(BLString(commentFile_).ToWide());
  // A comment waits for the end of a running cutscene.
  if (IsCutSceneRunning()) comments->Hold();
}

bool IsCommentPlaying() {
  ECommentPlayer* comments = Comments();
  return comments != nullptr && comments->IsPlaying();
}

// Whole seconds, rounded down: 95 steps at 30 ticks per second give 3. The current tick rate is
// applied to the entire step count.
int GetMissionTime() { return gGame != nullptr ? gGame->GetStepCounter() / TicksPerSecond() : 0; }

int GetMoneyLeft() {
  EMission* mission = Running();
  return mission != nullptr ? mission->GetMoney() : 0;
}

void SetMoney(int Amount_) {
  if (EMission* mission = Running()) mission->SetMoney(Amount_);
}

const char* GetDefaultCommentForEfficiency(float efficiency_) {
  static const char* const kComments[5][2] = {{"SUPERV_RES01A", "SUPERV_RES01B"},
                                              {"SUPERV_RES02A", "SUPERV_RES02B"},
                                              {"SUPERV_RES03A", "SUPERV_RES03B"},
                                              {"SUPERV_RES04A", "SUPERV_RES04B"},
                                              {"SUPERV_RES05A", "SUPERV_RES05B"}};
  // The first threshold reached decides, so the order from high to low matters: 0.75 misses 0.9
  // but reaches 0.7 and picks pair 1, the SUPERV_RES02 names. A NaN fails every comparison and
  // ends in pair 4.
  const int pair = efficiency_ >= 0.9f   ? 0
                   : efficiency_ >= 0.7f ? 1
                   : efficiency_ >= 0.5f ? 2
                   : efficiency_ >= 0.3f ? 3
                                         : 4;
  // Relies on GameRand not being negative, so the remainder is 0 or 1 and a valid index. A number
  // is drawn on every call, even when the check below overrides the choice.
  int choice = GameRand() % 2;
  const BLString last = BLWString(cvar::s_lastDefaultSuccessVideo().GetWString()).ToNarrow();
  // If the draw repeats the remembered name, the other of the pair is taken: after SUPERV_RES02A a
  // draw of 0 becomes 1, giving SUPERV_RES02B. Repeated calls within one pair therefore alternate.
  if (last == kComments[pair][choice]) choice = 1 - choice;
  // The choice is remembered in the console variable for the next call. The returned pointer
  // refers to a static string, which the caller must not free.
  cvar::s_lastDefaultSuccessVideo().SetWString(BLString(kComments[pair][choice]).ToWide().c_str());
  return kComments[pair][choice];
}

void StartCountDown(int Seconds_) {
  if (EMission* mission = Running()) mission->StartCountDown(Seconds_);
}

void PauseCountDown() {
  if (EMission* mission = Running()) mission->PauseCountDown();
}

void ResumeCountDown() {
  if (EMission* mission = Running()) mission->ResumeCountDown();
}

void StopCountDown() {
  if (EMission* mission = Running()) mission->StopCountDown();
}

int GetCountDownSeconds() {
  EMission* mission = Running();
  return mission != nullptr ? mission->GetCountDownSeconds() : 0;
}

void SetCountDownColor(float red_, float green_, float blue_) {
  if (EMission* mission = Running()) mission->SetCountDownColor(red_, green_, blue_);
}

}  // namespace Mission

// ---- MissionScript

MissionScript::MissionScript(const char* Class_, const char* Object_)
    : mMission(nullptr), mBinding(new MissionScriptBinding(Class_, Object_)), mOwner(true) {
  // The running mission is read before anything is created, because it decides between three
  // outcomes: a new mission owned by this object, free play's mission borrowed, or no mission at
  // all. The binding already exists by now, so each path must settle who deletes it.
  EMission* running = Running();
  if (gFreeplay == nullptr || running != gFreeplay) {
    // The mission owns the binding; it becomes the session's running mission.
    mMission = new EMission(std::unique_ptr<MissionHooks>(mBinding));
    return;
  }
  // Free play's controller stays the running mission and calls the script's hooks: it
  // takes the binding (a binding whose script has ended gives way).
  const MissionHooks* held = running->GetHooks();
  // Hooks that still have a script instance are not replaced. Returning here leaves mMission null
  // and mOwner true, the combination by which the destructor knows that it must delete the binding
  // itself.
  if (held != nullptr && held->GetScriptInstance() != nullptr) {
    LogPrintf("?%s: free play already runs the hooks of another mission script; this one's are not called",
              Object_ != nullptr ? Object_ : "");
    return;
  }
  // From here on the running mission owns the binding. Clearing mOwner keeps the destructor from
  // deleting either that binding or free play's mission, which this object did not make.
  running->SetHooks(std::unique_ptr<MissionHooks>(mBinding));
  mMission = running;
  mOwner = false;
}

// Shares the pointers without ownership, so the copy's mission and binding are usable only as long
// as their owner keeps them alive.
MissionScript::MissionScript(const MissionScript& other)
    : mMission(other.mMission), mBinding(other.mBinding), mOwner(false) {}

MissionScript::~MissionScript() {
  // An object left without a mission owns its binding itself; a mission whose script faulted
  // stays with the game until its result is shown.
  if (mOwner && mMission == nullptr) delete mBinding;
  // Deleting the mission also releases the binding it owns, which is why the line above frees the
  // binding only when there is no mission. With a null mMission the delete has no effect.
  if (mOwner && !MissionScriptBinding::TakeLeftToGame(mMission)) delete mMission;
  mMission = nullptr;
  mBinding = nullptr;
}

// Assigning to an owner changes nothing: overwriting its pointers would lose the mission it still
// has to delete.
MissionScript& MissionScript::operator=(const MissionScript& other) {
  // The object that made its mission keeps it; a copy takes the other's.
  if (!mOwner && this != &other) {
    mMission = other.mMission;
    mBinding = other.mBinding;
  }
  return *this;
}

// ---- CommandList

CommandList::CommandList() : mCount(0), mNames(nullptr) {
  GameCommandManager* commands = GameCommandManager::GetExisting();
  if (commands == nullptr) return;
  const auto& registered = commands->GetCommands();
  mCount = registered.GetCount();
  if (mCount <= 0) return;
  mNames = new const char*[static_cast<size_t>(mCount)];
  int i = 0;
  // The walk stops at whichever ends first, the registry or the array, so it cannot write past the
  // allocated places.
  for (auto* n = registered.First(); n != nullptr && i < mCount; n = registered.Next(n), ++i) {
    // Copies of the names: the list may outlive a command.
    const BLString& name = n->key;
    char* copy = new char[static_cast<size_t>(name.Length()) + 1];
    // The extra byte copies the terminating zero, which the strlen in the assignment operator
    // depends on.
    std::memcpy(copy, name.Text(), static_cast<size_t>(name.Length()) + 1);
    mNames[i] = copy;
  }
  // Set to the number of places really filled, so that the destructor and GetCommand never touch
  // an unfilled pointer.
  mCount = i;
}

// The members must be empty before the assignment, because operator= first frees whatever the
// target holds and would otherwise delete uninitialised pointers.
CommandList::CommandList(const CommandList& other) : mCount(0), mNames(nullptr) { *this = other; }

// Each name is its own array and is freed before the array of pointers that leads to it.
CommandList::~CommandList() {
  for (int i = 0; i < mCount; ++i) delete[] mNames[i];
  delete[] mNames;
}

CommandList& CommandList::operator=(const CommandList& other) {
  // Without this test, assigning a list to itself would free the names before copying them.
  if (this == &other) return *this;
  for (int i = 0; i < mCount; ++i) delete[] mNames[i];
  delete[] mNames;
  mNames = nullptr;
  mCount = other.mCount;
  if (mCount > 0) {
    mNames = new const char*[static_cast<size_t>(mCount)];
    for (int i = 0; i < mCount; ++i) {
      // Every name is duplicated, so the two lists share no memory and can be destroyed in any
      // order.
      const size_t length = std::strlen(other.mNames[i]);
      char* copy = new char[length + 1];
      std::memcpy(copy, other.mNames[i], length + 1);
      mNames[i] = copy;
    }
  }
  return *this;
}

int CommandList::GetNumCommands() const { return mCount; }

// The name belongs to the list: the pointer is valid until the list is destroyed or assigned to,
// and a script that needs it longer must copy it.
const char* CommandList::GetCommand(int Index_) const {
  return Index_ >= 0 && Index_ < mCount ? mNames[Index_] : nullptr;
}

}  // namespace ScriptApi
