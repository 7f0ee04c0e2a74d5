#pragma once
// The script API of the running mission: the namespace Mission acting on the
// session's mission, the base class of mission scripts, and the list of the
// unit commands' names.
class EMission;
class MissionScriptBinding;

namespace ScriptApi {

namespace Mission {

// A finished mission's partial results.
struct MissionScoring {
  float PersonResult;
  float ThingsResult;
  float BudgetResult;
  float TimeResult;
  float Efficiency;
};

void AddObjective(const char* Name_, const char* OpenComment_ = nullptr, const char* AccomplishedComment_ = nullptr);
void AddObjectivePlayComment(const char* Name_, const char* OpenComment_ = nullptr,
                             const char* AccomplishedComment_ = nullptr);
void RemoveObjective(const char* Name_);
void RemoveAllObjectives();
bool HasObjective(const char* Name_);
void SetObjectiveAccomplished(const char* Name_, bool State_);
bool IsObjectiveAccomplished(const char* Name_);
bool AllObjectivesAccomplished();
int GetNumObjectivesAccomplished();
int GetNumObjectivesNotAccomplished();
bool IsDefaultLogicPositive();
bool IsDefaultLogicNegative();
bool StartSingleTimer(const char* Name_, float TimeOut_, bool usePhysicsTicks_ = false);
bool StartIntervalTimer(const char* Name_, float TimeOut_, bool usePhysicsTicks_ = false);
bool StopTimer(const char* Name_);
bool PauseTimer(const char* Name_);
bool ResumeTimer(const char* Name_);
float ModifyTimeOut(const char* TimerName_, float TimeDifference_);
bool TimerIsStarted(const char* name);
int GetCounter(const char* Counter_);
int IncCounter(const char* Counter_, int Amount_ = 1);
int DecCounter(const char* Counter_, int Amount_ = 1);
int SetCounter(const char* Counter_, int Value_);
void ResetCounters();
void StartCutScene(bool useCamLimitsForTransition_ = true);
void EndCutScene(bool restoreOldCamLocation_ = false, float restoreTransitionDuration_ = 0.0f);
bool IsCutSceneRunning();
void ShowBlackBars(float duration_ = 0.0f);
void HideBlackBars(float duration_ = 0.0f);
void CloseBlackBars(float duration_ = 0.0f, float blackDuration_ = 3.0f);
void PlayHint(const char* HintText, const char* SoundFile = nullptr);
void ShowMessageTickerText(const char* Text_, float Red_ = 1.0f, float Green_ = 1.0f, float Blue_ = 1.0f);
void PlayComment(const char* commentFile_);
bool IsCommentPlaying();
int GetMissionTime();
int GetMoneyLeft();
void SetMoney(int Amount_);
// One of the pair of default comments for the efficiency, never the one
// chosen last (s_lastDefaultSuccessVideo).
const char* GetDefaultCommentForEfficiency(float efficiency_);
void StartCountDown(int Seconds_);
void PauseCountDown();
void ResumeCountDown();
void StopCountDown();
int GetCountDownSeconds();
void SetCountDownColor(float red_, float green_, float blue_);

}  // namespace Mission

// The base class of a mission script's class: constructing the script's
// object makes the mission bound to it, which becomes the session's running
// mission, and the object owns it. A copy owns nothing.
class MissionScript {
 public:
  MissionScript(const char* Class_, const char* Object_);
  MissionScript(const MissionScript&);
  virtual ~MissionScript();
  MissionScript& operator=(const MissionScript&);

  EMission* GetMission() const { return mMission; }
  MissionScriptBinding* GetBinding() const { return mBinding; }

 private:
  EMission* mMission;
  MissionScriptBinding* mBinding;  // owned by the mission
  bool mOwner;
};

// The names of every unit command, in the command registry's order when the
// list was made; the names stay the commands'.
class CommandList {
 public:
  CommandList();
  CommandList(const CommandList&);
  ~CommandList();
  CommandList& operator=(const CommandList&);

  int GetNumCommands() const;
  // Null outside 0 .. count - 1.
  const char* GetCommand(int Index_) const;

 private:
  int mCount;
  const char** mNames;
};

}  // namespace ScriptApi
