/*
 * Runs a free play game from its setup to its end screen. Setup loads the parameters in layers,
 * seeds the random draws and resets the state of the last game; Update then advances clock,
 * weather, rating, events and scheduler once per step. The tick counter ties the two together:
 * Setup sets it to 0, and the first step takes that as the sign to start the world clock. A client
 * takes the shorter ClientUpdate instead, while a host runs the full step and sends changes of
 * money and music level. EndFreeplay pauses the game and shows the result.
 */
#include "freeplay/efreeplay.h"

#include <cmath>

#include "Game/ecampaign.h"
#include "Game/ecommentplayer.h"
#include "Game/game.h"
#include "Game/missionhooks.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "Game/sessionevents.h"
#include "app/registrations/actionregistrations.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/xml/xmldocument.h"
#include "freeplay/efpevent.h"
#include "freeplay/rankingcode.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/weathermanager.h"

// Set by the constructor and cleared by the destructor, so it is null whenever no free play
// exists; callers have to test it.
EFreeplay* gFreeplay = nullptr;

namespace {

// Kept outside the object, so an override holds for every later Setup until it is set back to 0,
// which means none.
int& SeedOverride() {
  static int seed = 0;
  return seed;
}

}  // namespace

FreeplayTrace& EFreeplay::Trace() {
  static FreeplayTrace trace;
  return trace;
}

void EFreeplay::SetSeedOverride(int seed) { SeedOverride() = seed; }

EFreeplay::EFreeplay() {
  mHistory.SetMaxSize(2);
  mScore.Set(0);
  gFreeplay = this;
}

EFreeplay::~EFreeplay() {
  // gFreeplay stays set until the lists are empty, so anything run while observers and events are
  // destroyed can still reach this object.
  StopWeatherSounds();
  mMarkers.clear();
  mObservers.clear();
  mEvents.clear();
  mHistory.Clear();
  // If a newer free play has registered itself in the meantime, its pointer is left alone.
  if (gFreeplay == this) gFreeplay = nullptr;
}

// At 20 ticks per second a step lasts 0.05 s. A setting of 0 or less falls back to 20, which also
// avoids a division by zero.
float EFreeplay::StepSeconds() {
  const int ticks = cvar::z4_tickspersecond().GetInt();
  return 1.0f / static_cast<float>(ticks > 0 ? ticks : 20);
}

// Without a game both this and IsClient are false, and Update then takes the full path without
// sending anything.
bool EFreeplay::IsHost() const { return gGame != nullptr && VI3::Game::IsServerSessionMode(gGame->GetGameMode()); }

bool EFreeplay::IsClient() const { return gGame != nullptr && VI3::Game::IsClientSessionMode(gGame->GetGameMode()); }

void EFreeplay::Setup(int kind, int players) {
  mKind = kind;
  mPlayers = players < 1 ? 1 : players;
  mParameterLoads = 0;
  mHistory.Clear();
  mHistory.SetMaxSize(2);
  mObservers.clear();
  mMarkers.clear();
  CreateEvents();
  StopWeatherSounds();
  mWeatherSoundNames[0] = BLWString(u"");
  mWeatherSoundNames[1] = BLWString(u"");
  // The last game's weather (its climate, a hail's rain, its loops) does not reach this one.
  if (WeatherManager* weather = WeatherManager::GetInstance()) weather->Reset();
  const char* baseFile = FreeplayBaseVehicleFile(kind);
  XmlDocument base;
  if (base.LoadFile(baseFile) && base.FirstChildElement() != nullptr)
    fpparams::LoadBaseVehicles(*base.FirstChildElement(), mParameters.baseVehicles);
  // The files are read from general to special: global with defaults, then the kind, then the
  // number of players. A later file can change what an earlier one set, so the order must stay.
  LoadParameters(true, FreeplayGlobalParameterFile());
  if (const char* kindFile = FreeplayKindParameterFile(kind)) LoadParameters(false, kindFile);
  if (const char* countFile = FreeplayPlayerCountParameterFile(kind, mPlayers)) LoadParameters(false, countFile);
  mCurrentLevelState = 0.0f;
  // Taken from the parameters, so it has to come after the last file has been loaded.
  mUpperRatingLimit = mParameters.rating.upperLimit;
  mEventsStarted = 0;
  mStartAttempts = 0;
  mLastStatistics = static_cast<float>(GetGameTime());
  mScore.Set(100);
  mPermanentPenalty = 1.0f;
  mAccumulatedPenalty = 0.0f;
  // The override wins over the parameter file's seed; if both are 0, the clock decides and each
  // game runs differently.
  const int seed = SeedOverride() != 0 ? SeedOverride() : mParameters.seed;
  // A fixed seed repeats a game only while the draws from mMaster keep their order: the first goes
  // to GameSRand, the second to the weather. A draw put in before them changes both.
  if (seed != 0)
    mMaster.Seed(static_cast<uint32_t>(seed));
  else
    mMaster.SeedFromClock();
  // The events' and observers' own draws follow the same seed.
  GameSRand(mMaster.Next());
  // The weather states run from the free play's own seed (kinds other than the campaign).
  if (kind != FREEPLAY_CAMPAIGN && mParameters.hasClimate)
    if (WeatherManager* weather = WeatherManager::GetInstance()) weather->StartSeeded(mMaster.Next());
  // Update and ClientUpdate take 0 as the sign for their first step.
  mTicks = 0;
  for (int& counter : mObjectCounters) counter = 0;
  mFireStatistics.clear();
  mFireRuns.clear();
  SetMoney(kind == FREEPLAY_CAMPAIGN ? mParameters.mission.startBudget : mParameters.startBudget);
  mScoreDisplayRequested = true;
  mQuest = mParameters.mission.quest;
  mCampaignAllowance = mParameters.mission.maxConcurrentEvents;
  mCampaignFinalAllowance = mParameters.mission.finalMaxConcurrentEvents;
  mContentCheck = ComputeContentHash();
  mHighscoreEligible = true;
  mQuestSolved = false;
  mEnded = false;
  // A client leaves the map's observers and gates alone, since its update runs neither.
  if (!IsClient()) {
    NoteMapObservers();
    CollectGates();
  }
  OfferBaseUnits();
  // In the multiplayer kinds three players or more get 999, two players or fewer get 1, as does
  // every other kind.
  mConcurrency = (kind == FREEPLAY_ENDLESS_MP || kind == FREEPLAY_CHALLENGE_MP) && mPlayers > 2 ? 999 : 1;
  mSentMoney = -1;
  mSentMusicLevel = -1.0f;
  // The host starts from the present values, so SendStateToClients reports changes only. In all
  // other cases the -1 differs from any normal value and the first one counts as new.
  if ((kind == FREEPLAY_ENDLESS_MP || kind == FREEPLAY_CHALLENGE_MP) && IsHost()) {
    mSentMoney = GetMoney();
    mSentMusicLevel = mPendingMusicLevel;
  }
  if (kind == FREEPLAY_CAMPAIGN)
    screens::SetTipsText(BLWString(u"CAMPAIGN_TIPS"));
  else if (kind == FREEPLAY_ENDLESS_MP || kind == FREEPLAY_CHALLENGE_MP)
    screens::SetTipsText(BLWString(u"MULTIPLAY_TIPS"));
  else
    screens::SetTipsText(BLWString(u"FREEPLAY_TIPS"));
}

int EFreeplay::GetClockHour() const { return gScene != nullptr ? static_cast<int>(gScene->mTime[0]) : 0; }

int EFreeplay::GetClockMinute() const { return gScene != nullptr ? static_cast<int>(gScene->mTime[1]) : 0; }

void EFreeplay::SetClock(int hour, int minute) {
  // Values out of range wrap around, negative ones too: hour -1 becomes 23, hour 25 becomes 1.
  // Minutes wrap without a carry, so 10:75 becomes 10:15.
  if (gScene != nullptr) gScene->SetTime(((hour % 24) + 24) % 24, ((minute % 60) + 60) % 60, 0);
}

void EFreeplay::SetClockSpeed() {
  if (gScene == nullptr) return;
  const int hour = GetClockHour();
  // The faster rate holds from 19:00 to 5:59; 18:59 still runs at 24. With a factor of 1.5 the
  // rates are 72 and 36, rounded to whole numbers.
  const float speed = hour > 18 || hour < 6 ? 48.0f : 24.0f;
  gScene->mTimeSpeed = static_cast<int32_t>(std::floor(speed * mParameters.timeSpeedFactor + 0.5f));
}

void EFreeplay::InitWorldClock() {
  // Until the next step sets the speed.
  if (gScene != nullptr) gScene->mTimeSpeed = mKind == FREEPLAY_CAMPAIGN ? 0 : 1;
  if (mKind == FREEPLAY_CAMPAIGN)
    SetClock(mParameters.mission.startHour, mParameters.mission.startMinute);
  else
    SetClock(mParameters.startHour, mParameters.startMinute);
  // The clock must be set before the zone is looked up. The factors are applied directly because
  // UpdateTimeZone does nothing while the zone stays the same.
  mTimeZone = FindTimeZoneIndex(mParameters.timeZones, GetClockHour(), GetClockMinute());
  ApplyTimeZoneFactors(mTimeZone);
  // A game starting at 10:00 is paid when noon comes, one starting at 14:00 not before noon of the
  // next day.
  mBeforeNoon = GetClockHour() < 12;
  mLastEventFinish = static_cast<float>(GetGameTime());
}

void EFreeplay::UpdateTimeZone() {
  const int zone = FindTimeZoneIndex(mParameters.timeZones, GetClockHour(), GetClockMinute());
  // The spawn points are walked only when the zone changes, not on every step.
  if (zone == mTimeZone) return;
  mTimeZone = zone;
  ApplyTimeZoneFactors(zone);
  mTimeZoneTick = mTicks;
}

// Each point's rate is set to the zone's factor rather than the previous
// zone's divided out: the same rate, without the drift, and a zone at 0 does
// not leave the next one dividing by 0.
void EFreeplay::ApplyTimeZoneFactors(int zone) {
  mAppliedTimeZone = zone;
  const FreeplayTimeZone* applied =
      zone >= 0 && zone < mParameters.timeZones.GetCount() ? &mParameters.timeZones[zone] : nullptr;
  // Without a valid zone both factors are 1, which leaves the rates unscaled. Spawn points of
  // other types are not touched.
  const float persons = applied != nullptr ? applied->factors[TZ_PERSONTRAFFIC] : 1.0f;
  const float vehicles = applied != nullptr ? applied->factors[TZ_VEHICLETRAFFIC] : 1.0f;
  if (gScene == nullptr) return;
  for (auto* n = gScene->mSpawnPoints.First(); n != nullptr; n = gScene->mSpawnPoints.Next(n)) {
    ESpawnPoint* point = n->value;
    if (point == nullptr) continue;
    if (point->mSpawnType == ESpawnPoint::kPerson)
      point->SetRateFactor(persons);
    else if (point->mSpawnType == ESpawnPoint::kVehicle)
      point->SetRateFactor(vehicles);
  }
}

// The result points into mParameters and is no copy, so do not keep it across a Setup.
const FreeplayTimeZone* EFreeplay::GetCurrentTimeZone() const {
  if (mTimeZone < 0 || mTimeZone >= mParameters.timeZones.GetCount()) return nullptr;
  return &mParameters.timeZones[mTimeZone];
}

const FreeplayTimeZone* EFreeplay::GetTimeZoneAt(int hour, int minute) const {
  const int zone = FindTimeZoneIndex(mParameters.timeZones, hour, minute);
  return zone >= 0 ? &mParameters.timeZones[zone] : nullptr;
}

void EFreeplay::Update() {
  if (gGame != nullptr && !gGame->IsSimulationRunning()) return;
  // A mission script bound since the last step starts now: its object is complete.
  if (MissionHooks* hooks = GetHooks(); hooks != mStartedHooks) {
    // Remembered before Start is called, so the same hooks are not started twice. Null is
    // remembered too, so a script that is unbound and bound again starts anew.
    mStartedHooks = hooks;
    if (hooks != nullptr) hooks->Start();
  }
  // Hooks start on clients as well, since that step comes before this branch.
  if (IsClient()) {
    ClientUpdate();
    return;
  }
  SetClockSpeed();
  // This comes after SetClockSpeed, so the provisional speed from InitWorldClock holds for the
  // first step and the proper one follows on the next.
  if (mTicks == 0) {
    InitWorldClock();
    PlayCampaignIntro();
  }
  if (mScoreDisplayRequested) {
    mScoreDisplayRequested = false;
    if (mKind == FREEPLAY_CAMPAIGN) {
      screens::SetScoreText("");
      SetQuestVehiclesState(0, true);
    } else {
      screens::SetScoreText(BLString::Printf("%d", mScore.Get()).Text());
    }
    HandBackBoughtUnits();
  }
  // The first step has tick 1 from here on; UpdateQuest relies on that to know it.
  ++mTicks;
  UpdateTimeZone();
  if (mKind == FREEPLAY_CAMPAIGN)
    ApplyMissionWeather();
  else if (mParameters.hasClimate)
    if (WeatherManager* weather = WeatherManager::GetInstance()) weather->Update();
  UpdateRating();
  UpdateStatistics();
  ApplyPendingMusicLevel();
  if (mKind != FREEPLAY_CAMPAIGN) {
    // Pay falls due on the step that crosses noon, such as 11:59 to 12:00. The flag then stays
    // false until the hour drops to 0 at midnight, so it comes once a day.
    if (mBeforeNoon && GetClockHour() >= 12) PayDailyEarnings();
    mBeforeNoon = GetClockHour() < 12;
  }
  // Events move on before the scheduler runs, so it sees those that finished in this step.
  UpdateEvents();
  RunScheduler();
  UpdateDestructionMarkers();
  PurgeFinishedObservers();
  if (mKind == FREEPLAY_CHALLENGE || mKind == FREEPLAY_CHALLENGE_MP) CheckChallengeLost();
  // A cheat active during a single step is enough: only the next Setup makes the game eligible
  // again.
  if (cvar::cheat_alwaysclassified().GetBool() || cvar::cheat_developerkeys().GetBool() ||
      cvar::cheat_mastermode().GetBool() || cvar::cheat_endlessmoney().GetBool() || cvar::cheat_zoraze().GetBool() ||
      cvar::cheat_sharpshooterphysic().GetBool())
    mHighscoreEligible = false;
  if (mKind == FREEPLAY_CAMPAIGN) UpdateQuest();
  UpdateGates();
  // Sent near the end of the step, so money earned or spent by events and scheduler goes out in
  // the same step.
  if (IsHost()) SendStateToClients();
  if (Trace().stepped != nullptr) Trace().stepped();
}

void EFreeplay::PlayCampaignIntro() {
  if (mKind != FREEPLAY_CAMPAIGN || mParameters.mission.introText.IsEmpty()) return;
  const ECampaign* campaign = ECampaign::GetInstance();
  const int mission = GetIndex();
  // A mission solved before does not get its introduction again; without a campaign it is played.
  if (campaign != nullptr && mission >= 0 && campaign->IsQuestSolved(mission)) return;
  if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->PlayComment(mParameters.mission.introText);
}

void EFreeplay::UpdateQuest() {
  if (mQuestSolved) return;
  ECampaign* campaign = ECampaign::GetInstance();
  const int mission = GetIndex();
  // Only the first step looks for a mission solved earlier. All tasks are then marked done and the
  // solved text is not played again.
  if (mTicks <= 1 && campaign != nullptr && mission >= 0 && campaign->IsQuestSolved(mission)) {
    mQuestSolved = true;
    for (QuestTask& task : mQuest) task.done = true;
    SetQuestVehiclesState(1, false);
    ShowQuestIndicator(1, 150.0f);
    return;
  }
  // Tasks count in list order: the first one not done is the open one, even if later ones are
  // done.
  QuestTask* open = nullptr;
  for (QuestTask& task : mQuest)
    if (!task.done) {
      open = &task;
      break;
    }
  // A quest without tasks has no open one either, so it counts as solved at once.
  if (open == nullptr) {
    mQuestSolved = true;
    LogPrintf("Free play: the quest is solved");
    if (!mParameters.mission.solvedText.IsEmpty())
      if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->PlayComment(mParameters.mission.solvedText);
    if (campaign != nullptr && mission >= 0) campaign->SetQuestSolved(mission);
    ShowQuestIndicator(1, 150.0f);
    return;
  }
  // With a threshold of 50000, money of 49999 shows state 0 and 50000 plays the message and shows
  // state 5. If money falls below it again, the state goes back to 0.
  if (open->type != 3 && open->checkSpecialMessage && GetMoney() >= open->budgetThreshold) {
    open->specialMessagePlayed = true;
    if (!open->specialMessageId.IsEmpty()) {
      if (ECommentPlayer* comments = ECommentPlayer::GetInstance()) comments->PlayComment(open->specialMessageId);
      // The condition stays true on later steps, so the id is emptied to keep the message from
      // playing each time.
      open->specialMessageId = BLWString(u"");
    }
    ShowQuestIndicator(5, 60.0f);
  } else {
    ShowQuestIndicator(0, 0.0f);
  }
}

void EFreeplay::SetQuestVehiclesState(int state, bool openOnly) {
  // Only tasks of type 1 with a vehicle are shown; openOnly leaves out those already done.
  for (const QuestTask& task : mQuest)
    if (task.type == 1 && !task.vehicleId.IsEmpty() && !(openOnly && task.done))
      screens::SetVehicleListState(task.vehicleId, state);
}

void EFreeplay::ShowQuestIndicator(int state, float seconds) {
  // The screens hear of a change only: the state holds step after step.
  if (state == mQuestIndicator) return;
  mQuestIndicator = state;
  screens::SetQuestIndicator(state, seconds);
}

void EFreeplay::SendStateToClients() {
  const SessionEvents& send = GetSessionEvents();
  if (gGame == nullptr) return;
  // The sent value is stored only when something is sent, so without a send function the change
  // stays pending.
  if (GetMoney() != mSentMoney && send.freeplayMoneyLeft != nullptr) {
    mSentMoney = GetMoney();
    gGame->QueueEventForClients(send.freeplayMoneyLeft(mSentMoney));
  }
  // A level taken by the music is not sent again as 0.
  if (mPendingMusicLevel > 0.0f && mPendingMusicLevel != mSentMusicLevel && send.freeplayMusicLevel != nullptr) {
    mSentMusicLevel = mPendingMusicLevel;
    gGame->QueueEventForClients(send.freeplayMusicLevel(mSentMusicLevel));
  }
}

// The client keeps its own clock, time zone and daily pay in step, but runs no events, scheduler,
// rating or quest.
void EFreeplay::ClientUpdate() {
  SetClockSpeed();
  if (mTicks == 0) InitWorldClock();
  if (mScoreDisplayRequested) {
    mScoreDisplayRequested = false;
    screens::SetScoreText(BLString::Printf("%d", mScore.Get()).Text());
  }
  ++mTicks;
  UpdateTimeZone();
  // The host's weather, as its states reach this machine.
  if (WeatherManager* weather = WeatherManager::GetInstance()) weather->Update();
  ApplyPendingMusicLevel();
  if (mKind != FREEPLAY_CAMPAIGN) {
    // The same noon test as in Update, run against the client's own clock.
    if (mBeforeNoon && GetClockHour() >= 12) PayDailyEarnings();
    mBeforeNoon = GetClockHour() < 12;
  }
}

void EFreeplay::EndFreeplay(const char* resultId, const char* reasonId) {
  BLWString result(resultId != nullptr ? resultId : "");
  const BLWString reason(reasonId != nullptr ? reasonId : "");
  const SessionEvents& send = GetSessionEvents();
  // Clients are told before the result is reworded below, so they get the id as it was passed in.
  if (IsHost() && gGame != nullptr && send.freeplayFinished != nullptr)
    gGame->QueueEventForClients(send.freeplayFinished(mScore.Get(), result, reason));
  // On a client, a game ended by the user is shown as a finished mission instead.
  if (IsClient() && result == BLWString(u"ID_FREEPLAY_FINISHED_BY_USER"))
    result = BLWString(u"ID_FREEPLAY_MISSION_FINISHED");
  if (gGame != nullptr && !gGame->IsPaused()) gGame->Pause(false);
  mEnded = true;
  LogPrintf("Free play ended: %s %s", result.ToNarrow().Text(), reasonId != nullptr ? reasonId : "");
  screens::ShowEndScreen(result, BLWString(reasonId != nullptr ? reasonId : ""));
}

float EFreeplay::GetFlashFrequencyFactor() const {
  // The campaign takes a fixed factor from the mission, the other kinds follow the current
  // weather; without a weather manager it is 0.
  if (mKind == FREEPLAY_CAMPAIGN) return mParameters.mission.flashFrequencyFactor;
  const WeatherManager* weather = WeatherManager::GetInstance();
  return weather != nullptr ? weather->GetCurrentValues().mLightningFactor : 0.0f;
}
