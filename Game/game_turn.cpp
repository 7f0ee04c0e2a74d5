// The alarm turn of a multiplayer match, the hand-over of a leaving player's units and the
// announcements of the players' levels.
#include <string>

#include "Game/emission.h"
#include "Game/freeplayservices.h"
#include "Game/game.h"
#include "Game/localtext.h"
#include "Game/mpscreens.h"
#include "Game/sessionevents.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/escene.h"

namespace VI3 {

namespace {

constexpr float kDefaultTurnTime = 60.0f;

BLWString Number(int value) { return BLString::Printf("%d", value).ToWide(); }

}  // namespace

// The freeplay service is asked only when its callback is set, a mission is loaded and mFreeplay
// is on. In every other case a turn lasts 60 seconds.
float Game::GetTurnTime() const {
  const FreeplayServices& freeplay = GetFreeplayServices();
  if (freeplay.turnTime != nullptr && mMission != nullptr && mFreeplay) return freeplay.turnTime(mMission);
  return kDefaultTurnTime;
}

// The time is refilled before the comparison, so naming the same player again still grants a full
// turn. Without that, a holder who is followed by himself would stay at zero and UpdateTurn would
// pass the turn on every call. The screen refresh and the event to the clients happen only on a
// real change.
void Game::SetActivePlayer(int player) {
  mActivePlayerSeconds = GetTurnTime();
  if (player == mActivePlayer) return;
  mActivePlayer = player;
  screens::RefreshTurn();
  if (IsServerSessionMode() && GetSessionEvents().setActivePlayer != nullptr)
    QueueEventForClients(GetSessionEvents().setActivePlayer(player));
}

bool Game::IsLocalPlayerActive() const { return !IsMultiplayerMode() || mActivePlayer == mLocalPlayer; }

// The turn binds nobody outside multiplayer or while mSpawnedUnits is 0; after that only the
// holder may order.
bool Game::MayLocalPlayerOrder() const {
  if (mSpawnedUnits == 0 || !IsMultiplayerMode()) return true;
  return IsLocalPlayerActive();
}

// The host picks the next holder itself, while a client only gives the turn up and asks the host
// to name one.
void Game::PassTurn() {
  if (IsMultiplayerMode() && !IsLocalPlayerActive()) return;
  if (IsServerSessionMode()) {
    if (mServerLink != nullptr) SetActivePlayer(NextOccupiedPlayer(mActivePlayer));
  } else if (IsLiveClientMatchMode(mGameMode)) {
    // With no holder set, IsLocalPlayerActive turns false here, so the next UpdateTurn does not
    // queue the request a second time while the answer is under way.
    mActivePlayer = -1;
    if (GetSessionEvents().nextActivePlayer != nullptr) QueueEventForServer(GetSessionEvents().nextActivePlayer());
  }
}

// Unlike PassTurn, this does not ask whether the local player holds the turn; it needs only a
// server link.
void Game::AdvanceTurn() {
  if (mServerLink == nullptr) return;
  SetActivePlayer(NextOccupiedPlayer(mActivePlayer));
}

void Game::UpdateTurn() {
  // The turn is the players' time to decide: it runs on the real clock. Only the holder's
  // machine passes it, and the host alone names the next holder.
  const double now = GetRealTimeSeconds();
  // A negative stamp (no update yet) or a clock that ran backwards counts as no time passed.
  const double elapsed = mLastTurnUpdate < 0.0 || now < mLastTurnUpdate ? 0.0 : now - mLastTurnUpdate;
  // Stamped before the early return below, so the time spent paused or with the alarm hidden is
  // not charged to the holder in one lump afterwards.
  mLastTurnUpdate = now;
  if (!IsMatchMode() || mPaused || !screens::IsMPAlarmShown()) return;
  // Choosing crew or placing orders stops the clock.
  if (!screens::IsCrewWindowShown() && !mOrderStack.HasPendingOrders())
    mActivePlayerSeconds -= static_cast<float>(elapsed);
  // The time runs down on machines that do not hold the turn too; PassTurn turns those calls away.
  if (mActivePlayerSeconds <= 0.0f) PassTurn();
}

// Deals the player's units out in rotation over the occupied players. Vehicles must go first: a
// person inside one takes the owner from its mPlayer, which by then is already the new one.
void Game::ReassignPlayerObjects(int player) {
  if (gScene == nullptr) return;
  int next = NextOccupiedPlayer(player);
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
    EVehicle* vehicle = n->value;
    if (vehicle == nullptr || vehicle->mPlayer != player) continue;
    vehicle->SetPlayerMP(next);
    next = NextOccupiedPlayer(next);
  }
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr || person->mPlayer != player) continue;
    const EVehicle* car = person->GetEnteredCar();
    const int owner = car != nullptr ? car->mPlayer : next;
    person->SetPlayerMP(owner);
    // The rotation goes on from whoever got this person, so a crew member moves it to the player
    // after the owner of the car.
    next = NextOccupiedPlayer(owner);
  }
}

// Each occupied slot gets a ticker line and, where the event exists, a report to the clients. Only
// the given player also gets the chat message of a level reached.
void Game::AnnounceLevels(int player) {
  for (int i = 0; i < kMaxPlayers; ++i) {
    if (!mPlayers[i].IsOccupied()) continue;
    if (GetSessionEvents().reportAwards != nullptr)
      QueueEventForClients(GetSessionEvents().reportAwards(i, mPlayers[i].GetLevel()));
    AddLevelTickerLine(i);
    if (i == player) AnnounceLevelReached(i);
  }
}

void Game::AddLevelTickerLine(int player) {
  if (player < 0 || player >= kMaxPlayers) return;
  const GamePlayer& slot = mPlayers[player];
  const int level = slot.GetLevel();
  const BLWString line = level == 1
                             ? localtext::FormatId("ID_MULTIPLAY_REPORTAWARDSTATE_1", {slot.GetName()})
                             : localtext::FormatId("ID_MULTIPLAY_REPORTAWARDSTATE_MORE", {slot.GetName(), Number(level)});
  screens::AddTickerText(line, 1.0f, 1.0f, 1.0f);
}

void Game::AnnounceLevelReached(int player) {
  if (player < 0 || player >= kMaxPlayers) return;
  screens::ShowChatMessage(u"\u0001", localtext::FormatId("ID_MULTIPLAY_REPORTAWARD", {mPlayers[player].GetName()}));
  if (IsServerSessionMode() && GetSessionEvents().reportAwardReception != nullptr)
    QueueEventForClients(GetSessionEvents().reportAwardReception(player));
  if (player == mLocalPlayer) screens::ShowAwardNoticeMP();
}

void Game::SetPlayerCommandPosition(int player, const VisVector_cl& position) {
  if (GamePlayer* slot = FindPlayer(player))
    slot->SetCommandPosition(position.x, position.y, position.z, GetRealTimeSeconds());
}

// A position counts for less than one second: set at 12.0, it is returned at 12.9 and refused at
// 13.0. A negative time stamp means there is none. On false the caller's position stays untouched.
bool Game::GetPlayerCommandPosition(int player, VisVector_cl& position) const {
  if (player < 0 || player >= kMaxPlayers) return false;
  const GamePlayer& slot = mPlayers[player];
  if (slot.GetCommandPositionTime() < 0.0 || GetRealTimeSeconds() - slot.GetCommandPositionTime() >= 1.0) return false;
  const float* p = slot.GetCommandPosition();
  position = VisVector_cl(p[0], p[1], p[2]);
  return true;
}

}  // namespace VI3
