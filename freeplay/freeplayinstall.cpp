/*
 * Connects the game session and the console to free play through a table of plain functions. The
 * session passes its mission as a base pointer; the entries that take one cast it back and do
 * nothing, or return a neutral value, when it is another kind of mission. The score entries, the
 * penalty calls and the parameter reload go through the global gFreeplay instead and check it for
 * null. The three start commands ask gGame for a free play of their kind.
 */
#include "freeplay/freeplayinstall.h"
#include "freeplay/freeplaypenalties.h"

#include <memory>
#include <utility>
#include <vector>

#include "Game/freeplayservices.h"
#include "Game/game.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/querystamps.h"

namespace {

// The cast gives null both for a null mission and for one of another type, so a single test in the
// caller covers both.
EFreeplay* AsFreeplay(EMission* mission) { return dynamic_cast<EFreeplay*>(mission); }

EMission* CreateFreeplay() { return new EFreeplay(); }

void StartFreeplayKind(EMission* mission, int kind) {
  EFreeplay* freeplay = AsFreeplay(mission);
  if (freeplay == nullptr) return;
  int players = 1;
  // Only the two multiplayer kinds ask the game for its player count, and a count of 0 is raised
  // to 1. Other kinds are set up for one player.
  if (gGame != nullptr && (kind == FREEPLAY_ENDLESS_MP || kind == FREEPLAY_CHALLENGE_MP))
    players = gGame->GetMatchPlayerCount() > 0 ? gGame->GetMatchPlayerCount() : 1;
  freeplay->Setup(kind, players);
}

void PauseFreeplay(EMission* mission, bool pause) {
  if (EFreeplay* freeplay = AsFreeplay(mission)) freeplay->PauseWeatherSounds(pause);
}

int FreeplayScoreWeight(int statistic) {
  // The statistic indexes the points array directly, so it is checked first; outside the range, or
  // with no free play, the weight is 1.
  if (gFreeplay == nullptr || statistic < 0 || statistic >= kFreeplayCommandStatistics) return 1;
  return gFreeplay->GetParameters().individualScore.points[statistic];
}

double FreeplayLevelThreshold(int level) {
  // Without a usable table entry the thresholds rise evenly: level 3 needs 3000.
  if (gFreeplay == nullptr || level < 0 || level >= kFreeplayCommandStatistics) return 1000.0 * level;
  return gFreeplay->GetParameters().individualScore.starThresholds[level];
}

void FinishRunningFreeplayEvents(EMission* mission) {
  EFreeplay* freeplay = AsFreeplay(mission);
  if (freeplay == nullptr) return;
  // The count is asked for on each pass, so the index stays below the current count even if Finish
  // changes the list.
  for (int i = 0; i < freeplay->GetEventCount(); ++i) {
    EFPEvent* event = freeplay->GetEvent(i);
    if (!event->IsRunning()) continue;
    event->SetTimer(0.0f);
    event->Finish(true);
  }
}

bool SaveFreeplay(EMission* mission, Archive& archive) {
  EFreeplay* freeplay = AsFreeplay(mission);
  return freeplay != nullptr && freeplay->SerializeTo(archive);
}

// Loading first records what the set-up would disturb, then runs the normal set-up for the kind,
// and last reads the saved block over the result. The triggers are put back before the read, but
// the query stamps only after it, because the read can query the grid too.
bool LoadFreeplay(EMission* mission, Archive& archive, int kind) {
  EFreeplay* freeplay = AsFreeplay(mission);
  if (freeplay == nullptr) return false;
  // The set-up switches the map's traffic and railway triggers off as a new game has them; the
  // loaded world's triggers stay as the save left them.
  std::vector<std::pair<int32_t, bool>> triggers;
  if (gScene != nullptr)
    for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n))
      if (n->value != nullptr) triggers.emplace_back(n->key, n->value->IsActive());
  // The set-up and the block's fresh events query the grid (a car accident's templates): the
  // loaded world keeps the saved query counter and stamps.
  std::unique_ptr<QueryStamps> stamps;
  if (gScene != nullptr) stamps = std::make_unique<QueryStamps>(*gScene);
  StartFreeplayKind(mission, kind);
  // The triggers are found again by id instead of through kept pointers, so one that no longer
  // exists after the set-up is skipped.
  for (const auto& [id, active] : triggers)
    if (ETrigger* trigger = gScene != nullptr ? gScene->GetTrigger(id) : nullptr) trigger->SetActive(active);
  const bool read = freeplay->SerializeFrom(archive);
  // This runs whether or not the read succeeded, so a failed load also gets its query state back.
  if (stamps) stamps->Restore();
  return read;
}

void FreeplayVehicleHit(EMission* mission, EGenericObject* vehicle, EActor* source, int kind) {
  if (EFreeplay* freeplay = AsFreeplay(mission)) freeplay->PenalizeVehicleShot(vehicle, source, kind);
}

float FreeplayTurnTime(EMission* mission) {
  EFreeplay* freeplay = AsFreeplay(mission);
  return freeplay != nullptr ? freeplay->GetParameters().timeActivePlayerSwitch : 30.0f;
}

// A thief drove off: his run's event is reported at the car.
void FreeplayAnnounceIncident(EMission* mission, int runId, const VisVector_cl& position) {
  // A run id without an event is ignored, as is a mission that is not a free play.
  EFreeplay* freeplay = AsFreeplay(mission);
  if (freeplay == nullptr) return;
  if (EFPEvent* event = freeplay->FindEvent(runId)) freeplay->ReportEventStarted(event, position);
}

// The first word of the arguments: the map's name.
BLString FirstArgument(const BLString& args) {
  // Blanks and tabs before the word are skipped: "  city hard" gives "city". Arguments of blanks
  // alone give an empty word.
  const char* text = args.Text();
  while (*text == ' ' || *text == '\t') ++text;
  const char* end = text;
  while (*end != 0 && *end != ' ' && *end != '\t') ++end;
  // The word ends inside a longer text, so it is copied to a string of its own to get a
  // terminator.
  return BLString(std::string(text, static_cast<size_t>(end - text)).c_str());
}

bool StartFreeplayCommand(int kind, const BLString& args) {
  if (gGame == nullptr) {
    LogPrintf("?Game is not running, use startgame");
    return false;
  }
  return gGame->StartFreeplay(kind, FirstArgument(args));
}

bool FreeplayCommand(const BLString& args) { return StartFreeplayCommand(FREEPLAY_ENDLESS, args); }
bool FreeplayMpCommand(const BLString& args) { return StartFreeplayCommand(FREEPLAY_ENDLESS_MP, args); }
// The arguments are ignored here, while the two commands above take a map name from them.
bool StartChallengeMpCommand(const BLString&) { return StartFreeplayCommand(FREEPLAY_CHALLENGE_MP, BLString("")); }

bool ReloadFreeplayParametersCommand(const BLString&) {
  // With no free play running there is nothing to reload, and the command still counts as done.
  if (gFreeplay == nullptr) return true;
  gFreeplay->LoadParameters(true, nullptr);
  return true;
}

}  // namespace

void InstallFreeplay() {
  FreeplayServices services;
  services.create = CreateFreeplay;
  services.start = StartFreeplayKind;
  services.pause = PauseFreeplay;
  services.scoreWeight = FreeplayScoreWeight;
  services.levelThreshold = FreeplayLevelThreshold;
  services.finishRunningEvents = FinishRunningFreeplayEvents;
  services.serializeTo = SaveFreeplay;
  services.serializeFrom = LoadFreeplay;
  services.vehicleHit = FreeplayVehicleHit;
  services.turnTime = FreeplayTurnTime;
  services.announceIncident = FreeplayAnnounceIncident;
  SetFreeplayServices(services);
  // The services are set whether or not a command manager exists; only the console commands depend
  // on one.
  if (CommandManager* commands = CommandManager::GetInstance()) {
    commands->SetHandler("freeplay", FreeplayCommand);
    commands->SetHandler("freeplay_mp", FreeplayMpCommand);
    commands->SetHandler("start_challenge_mp", StartChallengeMpCommand);
    commands->SetHandler("reloadfreeplayparameters", ReloadFreeplayParametersCommand);
  }
}

// This call and the three below find their target through gFreeplay, so callers need neither a
// mission pointer nor the EFreeplay type.
void FreeplayPenalizeInnocentKilled(EGenericObject* victim, EGenericObject* killer, int cause) {
  if (gFreeplay != nullptr) gFreeplay->PenalizeInnocentKilled(victim, killer, cause);
}

void FreeplayPenalizeInnocentWounded(EGenericObject* victim, EActor* shooter, int cause) {
  if (gFreeplay != nullptr) gFreeplay->PenalizeInnocentWounded(victim, shooter, cause);
}

void FreeplayApplyCivilInjuredPenalty() {
  if (gFreeplay != nullptr) gFreeplay->ApplyCivilInjuredPenalty();
}

void FreeplayRecordBlockedSpawn() {
  if (gFreeplay != nullptr) gFreeplay->RecordBlockedSpawn();
}

bool FreeplayControllerExists() { return gFreeplay != nullptr; }

// The parameters belong to the running free play, so the pointer must not be kept after that
// object is gone.
const FreeplayParameters* RunningFreeplayParameters() { return gFreeplay != nullptr ? &gFreeplay->GetParameters() : nullptr; }
