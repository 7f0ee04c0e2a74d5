// Booking a finished event, the penalties, the daily earnings and the rating.
#include <algorithm>

#include <cmath>

#include "Game/game.h"
#include "Game/localtext.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "Game/sessionevents.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "audio/musicmanager.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "engine/core/visglobals.h"
#include "engine/core/vismessage.h"
#include "engine/render/visvideo.h"
#include "engine/scene/visgame.h"
#include "freeplay/efpevent.h"
#include "freeplay/efreeplay.h"
#include "freeplay/rankingcode.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/eactor.h"
#include "world/escene.h"

namespace {

void PlayFreeplaySample(const char16_t* file) {
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance()) sound->PlayLocalSample(BLWString(file), false);
}

// The text id is narrowed first because the lookup takes a narrow string.
BLWString LocalisedEventName(const BLWString& textId) { return localtext::Lookup(textId.ToNarrow().Text()); }

}  // namespace

// Moves at most one step per call and never lowers the value. The steps to 2 and 3 come with any
// run id, the step to 4 only from run id 3 on. Run ids count from 0, so events 0, 1 and 2
// finishing in turn give 2, 3 and still 3.
void EFreeplay::RaiseConcurrency(int runId) {
  if (mConcurrency == 1)
    mConcurrency = 2;
  else if (mConcurrency == 2)
    mConcurrency = 3;
  else if (mConcurrency == 3 && runId >= 3)
    mConcurrency = 4;
}

// Books the result first, then tells the clients, the trace and the local display, so all of them
// get the final booked amount. A failure passes through the same later steps with 0 booked.
void EFreeplay::FinishEvent(EFPEvent* event, bool success) {
  if (event == nullptr) return;
  int booked = 0;
  // While the timer is above -1 the event pays half, rounded down: a value of 75 books 37.
  const bool graceRunning = event->GetTimer() > -1.0f;
  if (success && mKind == FREEPLAY_CAMPAIGN) {
    int credits = event->GetResolveValue();
    if (graceRunning) credits /= 2;
    // Once the quest is solved only 5 percent is paid, in whole numbers: 1000 gives 50, or 25 if
    // already halved, and anything below 20 gives 0.
    booked = mQuestSolved ? credits * 5 / 100 : credits;
    SetMoney(GetMoney() + booked);
    screens::AddTickerText(localtext::FormatId("ID_CAMP_CREDITS", {BLWString::Printf(u"%d", booked),
                                                                   LocalisedEventName(event->GetTextId())}),
                           1.0f, 1.0f, 1.0f);
    // One finish counts for one task only: the first of type 3 with this event class and something
    // left to do. Two tasks for the same class are therefore filled one after the other, and a
    // task at 0 is passed over, so its count can't go negative.
    for (QuestTask& task : mQuest) {
      if (task.type != 3 || task.remaining <= 0 || !(task.eventName == event->GetClassName())) continue;
      if (--task.remaining == 0) task.done = true;
      break;
    }
    // A failure raises the allowance in the same way, so it grows with finished events, not with
    // solved ones, up to the final value.
    if (mCampaignAllowance < mCampaignFinalAllowance) ++mCampaignAllowance;
  } else if (success) {
    booked = event->GetScore();
    if (graceRunning) booked /= 2;
    mScore.Set(mScore.Get() + booked);
    screens::AddTickerText(localtext::FormatId("ID_FREEPLAY_POINTS", {BLWString::Printf(u"%d", booked),
                                                                      LocalisedEventName(event->GetTextId())}),
                           1.0f, 1.0f, 1.0f);
    screens::SetScoreText(BLString::Printf("%d", mScore.Get()).Text());
    RaiseConcurrency(event->GetRunId());
  } else {
    ShowEventFailed(event->GetTextId());
    if (mKind == FREEPLAY_CAMPAIGN) {
      if (mCampaignAllowance < mCampaignFinalAllowance) ++mCampaignAllowance;
    } else {
      RaiseConcurrency(event->GetRunId());
    }
  }
  const SessionEvents& send = GetSessionEvents();
  // The new total goes out on success only, since a failure leaves the score as it was.
  if (success && IsHost() && gGame != nullptr && send.freeplayScore != nullptr)
    gGame->QueueEventForClients(send.freeplayScore(mScore.Get(), booked, event->GetTextId()));
  // Stamped for successes and failures alike, in game seconds.
  mLastEventFinish = static_cast<float>(GetGameTime());
  if (cvar::z4_fp_debug().GetBool())
    LogPrintf("Event: %s finished, success %d, booked %d", event->GetClassName().ToNarrow().Text(), success ? 1 : 0,
              booked);
  if (Trace().booked != nullptr) Trace().booked(*event, success, booked);
  PlayResultSound(event->GetRunId(), success, booked);
  if (IsHost() && gGame != nullptr && send.freeplayEventFinished != nullptr)
    gGame->QueueEventForClients(send.freeplayEventFinished(event->GetRunId(), success, booked));
}

// Takes the whole result as arguments and changes no booking state, so it can be called for a
// result that was booked elsewhere.
void EFreeplay::PlayResultSound(int runId, bool success, int points) {
  screens::FinishIncident(runId, success, points);
  if (success) {
    PlayFreeplaySample(u"mod:Audio/FX/misc/points.wav");
    screens::FlashScore(mKind == FREEPLAY_CAMPAIGN);
  } else {
    PlayFreeplaySample(u"mod:Audio/FX/misc/failed.wav");
  }
}

// Clients are sent the text id, not the text looked up here.
void EFreeplay::ShowEventFailed(const BLWString& textId) {
  screens::AddTickerText(localtext::FormatId("ID_FREEPLAY_EVENT_FAILED", {LocalisedEventName(textId)}), 1.0f, 1.0f,
                         1.0f);
  const SessionEvents& send = GetSessionEvents();
  if (IsHost() && gGame != nullptr && send.freeplayEventFailed != nullptr)
    gGame->QueueEventForClients(send.freeplayEventFailed(textId));
}

void EFreeplay::ApplyCivilInjuredPenalty() {
  if (mKind == FREEPLAY_CAMPAIGN) return;
  const int lowered = mScore.Get() - mParameters.civilInjuredPenalty;
  // The result never falls below 10: with a penalty of 50, a score of 100 becomes 50 and a score
  // of 55 becomes 10.
  mScore.Set(lowered > 9 ? lowered : 10);
  screens::SetScoreText(BLString::Printf("%d", mScore.Get()).Text());
  PlayFreeplaySample(u"mod:Audio/FX/misc/failed.wav");
}

// Penalties multiply instead of adding up: two of 10 percent leave a factor of 0.81, not 0.8. One
// of 100 percent makes the factor 0, and no later penalty can change that.
void EFreeplay::ApplyPermanentPenalty(float percent) { mPermanentPenalty *= 1.0f - percent / 100.0f; }

namespace {

constexpr int kShotCause = 2;

// The actor type must be tested before the cast, as the role exists only on persons.
bool IsSquadShooter(EActor* actor) {
  return actor != nullptr && actor->mType == ACTOR_PERSON && static_cast<EPerson*>(actor)->GetRole() == ROLE_SQUAD;
}

// Everyone but gangsters and zombie civilians counts, squad members included. The zombie test
// applies to civilians alone.
bool IsInnocentPerson(EGenericObject* object) {
  if (object == nullptr || object->mType != ACTOR_PERSON) return false;
  const EPerson* person = static_cast<EPerson*>(object);
  return person->GetRole() != ROLE_GANGSTER && !(person->GetRole() == ROLE_CIVILIAN && person->IsZombie());
}

}  // namespace

void EFreeplay::PenalizeInnocentKilled(EGenericObject* victim, EActor* killer, int cause) {
  if (cause == kShotCause && IsInnocentPerson(victim) && IsSquadShooter(killer))
    ApplyPermanentPenalty(mParameters.innocentKilledPenalty);
}

void EFreeplay::PenalizeInnocentWounded(EGenericObject* victim, EActor* shooter, int cause) {
  if (cause == kShotCause && IsInnocentPerson(victim) && IsSquadShooter(shooter))
    ApplyPermanentPenalty(mParameters.innocentWoundedPenalty);
}

void EFreeplay::PenalizeVehicleShot(EGenericObject* vehicle, EActor* shooter, int cause) {
  if (cause != kShotCause || vehicle == nullptr || vehicle->mType != ACTOR_VEHICLE || !IsSquadShooter(shooter)) return;
  // One gangster on board spares the penalty. An empty vehicle is penalised, and so is one whose
  // passenger ids can't be resolved to persons.
  for (int32_t id : static_cast<EVehicle*>(vehicle)->mPassengers) {
    const EPerson* passenger = gScene != nullptr && id != 0 ? gScene->GetPerson(id) : nullptr;
    if (passenger != nullptr && passenger->GetRole() == ROLE_GANGSTER) return;
  }
  ApplyPermanentPenalty(mParameters.innocentVehicleShotPenalty);
}

// Keeps the times of the last 60 game seconds: at second 100, entries before 40 are dropped.
// Trimming happens only here, so the count shrinks only when another blocked spawn is recorded.
void EFreeplay::RecordBlockedSpawn() {
  mBlockedSpawns.push_back(static_cast<float>(GetGameTime()));
  const double oldest = GetGameTime() - 60.0;
  mBlockedSpawns.erase(std::remove_if(mBlockedSpawns.begin(), mBlockedSpawns.end(),
                                      [oldest](float t) { return t < oldest; }),
                       mBlockedSpawns.end());
}

void EFreeplay::PayDailyEarnings() {
  const int money = GetMoney();
  // Pays just what fits under the ceiling: with a ceiling of 10000, money 9500 and earnings 1000,
  // the amount is 500. Money already above the ceiling gives a negative amount, which the next
  // check drops, so nothing is taken away.
  const int amount = std::min(mParameters.maxBudget, money + mParameters.earnings) - money;
  if (amount < 1) return;
  // A client only shows the message and leaves its money alone.
  if (!IsClient()) SetMoney(money + amount);
  screens::AddTickerText(localtext::FormatId("ID_FREEPLAY_EARNING", {BLWString::Printf(u"%d", amount)}), 1.0f, 1.0f,
                         1.0f);
}

// The level state is summed afresh on each call, but the limit grows by the time factor per call,
// not per second, so how often this runs decides how fast the limit rises.
void EFreeplay::UpdateRating() {
  float state = 0.0f;
  for (const auto& event : mEvents)
    if (event->CountsToRating()) state += event->GetWorth();
  for (const FreeplayRatingFactor& factor : mParameters.rating.factors)
    state += static_cast<float>(GetCounter(factor.name.ToNarrow())) * factor.value;
  mCurrentLevelState = state;
  mUpperRatingLimit += mParameters.rating.timeFactor;
  if (!cvar::z4_fp_debug().GetBool()) return;
  const double limit = static_cast<double>(mUpperRatingLimit), level = static_cast<double>(mCurrentLevelState);
  if (mKind == FREEPLAY_CHALLENGE || mKind == FREEPLAY_CHALLENGE_MP)
    Vision::Message.Print(1, 10, 60, "mUpperRatingLimit=%.f   mCurrentLevelState=%.f    AbortValue=%.f", limit, level,
                          static_cast<double>(mUpperRatingLimit + mParameters.rating.abortDifference));
  else if (mKind == FREEPLAY_ENDLESS || mKind == FREEPLAY_ENDLESS_MP)
    Vision::Message.Print(1, 10, 60, "mUpperRatingLimit=%.f   mCurrentLevelState=%.f", limit, level);
}

// The comparison is strict: with a limit of 200 and an abort difference of 50, a state of 250
// plays on and anything above it ends the run.
void EFreeplay::CheckChallengeLost() {
  if (mEnded) return;
  if (mCurrentLevelState > mUpperRatingLimit + mParameters.rating.abortDifference)
    EndFreeplay("ID_FREEPLAY_MISSION_FINISHED", "ID_CHALLENGE_LOST_CONTROL");
}

void EFreeplay::RandomizeMusicLevel() {
  const float level = 0.1f + 0.8f * static_cast<float>(GameRand()) / 32767.0f;
  // Rounds to the nearest tenth: a draw of 10000 gives about 0.344 and so 0.3.
  mPendingMusicLevel = std::floor(level * 10.0f + 0.5f) / 10.0f;
  mMusicLevelTime = static_cast<float>(GetGameTime());
  // The level stays pending even when taken at once; ApplyPendingMusicLevel later sets it again
  // and clears it.
  if (cvar::z4_musiclevel().GetFloat() == 0.0f) cvar::z4_musiclevel().SetFloat(mPendingMusicLevel);
}

bool EFreeplay::OffersOnlineRanking() const {
  return (mKind == FREEPLAY_CHALLENGE || mKind == FREEPLAY_CHALLENGE_MP) && mHighscoreEligible &&
         cvar::z4_mod().GetString()[0] == '\0' && cvar::z4_xmlcheckpassed().GetBool() && IsRankingAvailable();
}

bool EFreeplay::BuildRankingCode(const BLString& name, int playTime, std::string& code) const {
  // Kinds for one player are coded with 1, whatever mPlayers holds.
  const int players = mKind == FREEPLAY_ENDLESS_MP || mKind == FREEPLAY_CHALLENGE_MP ? mPlayers : 1;
  // The leading :: is needed, as the plain name would find this member function instead of the
  // free one.
  return ::BuildRankingCode(players, name.Text(), mScore.Get(), playTime, mContentCheck, code);
}

void EFreeplay::ApplyPendingMusicLevel() {
  if (mPendingMusicLevel <= 0.0f) return;
  // The destroyed test comes before the instance is fetched. Without a manager there is no fade to
  // wait for and the level is applied directly.
  const MusicManager* music = MusicManager::IsDestroyed() ? nullptr : MusicManager::GetInstance();
  if (music != nullptr && music->GetFadeLevel() > 0.3f) return;
  cvar::z4_musiclevel().SetFloat(mPendingMusicLevel);
  mPendingMusicLevel = 0.0f;
  mMusicLevelTime = static_cast<float>(GetGameTime());
}

bool EFreeplay::IsPointOnScreen(const VisVector_cl& position) {
  if (!Vision::IsInitialized() || !Vision::Video.IsInitialized()) return false;
  float x = 0.0f;
  float y = 0.0f;
  // A point that can't be projected counts as off screen.
  if (!Vision::Game.Project2D(position, x, y)) return false;
  const float w = static_cast<float>(Vision::Video.GetXRes());
  const float h = static_cast<float>(Vision::Video.GetYRes());
  // On a screen 1000 wide, x may lie from -200 to 1200, both ends included.
  return x >= -0.2f * w && x <= 1.2f * w && y >= -0.2f * h && y <= 1.2f * h;
}

bool EFreeplay::IsOnScreen(EActor* object) const {
  if (object == nullptr) return false;
  // In a multiplayer game the local view says nothing about the other players, so the proximity
  // mark on the object decides.
  if (IsHost() || IsClient()) return object->mPlayerProximity != 0;
  return IsPointOnScreen(object->GetPosition());
}
