// The four player slots of the game session.
#include <cmath>
#include <string_view>

#include "Game/freeplayservices.h"
#include "Game/game.h"
#include "Game/sessionevents.h"
#include "baselib/console/console.h"
#include "engine/math/visboundingbox.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace VI3 {

// Returns a pointer into mPlayers, or null after a log line for an index outside the table.
// Callers that change a slot go through here and must test the result; the const getters check the
// range themselves and stay silent.
GamePlayer* Game::FindPlayer(int index) {
  if (index < 0 || index >= kMaxPlayers) {
    LogPrintf("?There is no player slot %d (0 to 3)", index);
    return nullptr;
  }
  return &mPlayers[index];
}

int Game::GetNumPlayers() const {
  int count = 0;
  for (const GamePlayer& player : mPlayers)
    if (player.IsOccupied()) ++count;
  return count;
}

void Game::ResetPlayers() {
  for (GamePlayer& player : mPlayers) player.Reset();
  mLocalPlayer = 0;
}

// Searches round the table from the slot after index and gives index back when no other slot is
// occupied. From 3 the first step gives (3 + 1) % 4 = 0. Adding kMaxPlayers and taking the
// remainder again keeps the result in range for a negative index: -3 + 1 = -2 becomes 2.
int Game::NextOccupiedPlayer(int index) const {
  for (int step = 1; step <= kMaxPlayers; ++step) {
    const int i = ((index + step) % kMaxPlayers + kMaxPlayers) % kMaxPlayers;
    if (i != index && mPlayers[i].IsOccupied()) return i;
  }
  return index;
}

// Empty slots do not hold the others up, so a table without players counts as ready. An occupied
// slot that has lost its connection does block.
bool Game::AllPlayersReady() const {
  for (const GamePlayer& player : mPlayers)
    if (player.IsOccupied() && (!player.IsConnected() || !player.IsReady())) return false;
  return true;
}

// The comparison is exact, including upper and lower case. A disconnected player's name is free
// for others.
bool Game::IsPlayerNameTaken(const BLWString& name) const {
  const std::u16string_view wanted(name.Text());
  for (const GamePlayer& player : mPlayers)
    if (player.IsOccupied() && player.IsConnected() && std::u16string_view(player.GetName().Text()) == wanted)
      return true;
  return false;
}

// Slot 0 always opens the list, without a test of its state; the others appear only when occupied
// and connected. The markup arrays end in 0 because the string is built from a bare pointer.
BLWString Game::GetPlayerList(bool highlightFirst) const {
  BLWString list;
  if (highlightFirst) {
    const char16_t start[] = {u'\u00a7', u'(', u'1', u'0', u')', 27, 0};
    const char16_t end[] = {28, u'\u00a7', u'(', u'-', u'1', u')', 27, 0};
    list = BLWString(start) + mPlayers[0].GetName() + BLWString(end);
  } else {
    list = mPlayers[0].GetName();
  }
  for (int i = 1; i < kMaxPlayers; ++i) {
    if (!mPlayers[i].IsOccupied() || !mPlayers[i].IsConnected()) continue;
    list += u", ";
    list += mPlayers[i].GetName();
  }
  return list;
}

void Game::SetPlayerPing(int index, float ping) {
  if (GamePlayer* player = FindPlayer(index)) player->SetPing(ping);
}

// The fraction is cut off, so 42.9 is returned as 42; an index outside the table gives 0.
int Game::GetPlayerPing(int index) const {
  return index >= 0 && index < kMaxPlayers ? static_cast<int>(mPlayers[index].GetPing()) : 0;
}

// Stores the position with its time, which IsPlayerViewPositionRecent measures against. Only a
// server with a scene goes on to tell the objects.
void Game::SetPlayerViewPosition(int index, const VisVector_cl& position) {
  GamePlayer* player = FindPlayer(index);
  if (player == nullptr) return;
  player->SetViewPosition(position.x, position.y, position.z, GetRealTimeSeconds());
  if (gScene == nullptr || !IsServerMode()) return;
  constexpr float kHalf = 4000.0f;
  // The square reaches 4000 units to each side, the same distance as in IsNearAnyPlayer, and is
  // practically unbounded in height.
  const VisBoundingBox_cl square(VisVector_cl(position.x - kHalf, position.y - kHalf, -1e30f),
                                 VisVector_cl(position.x + kHalf, position.y + kHalf, 1e30f));
  int walked = 0;
  for (auto* n = gScene->mObjects.First(); n != nullptr && walked < kMaxObjectSlots;
       n = gScene->mObjects.Next(n), ++walked) {
    if (n->value == nullptr) break;
    n->value->UpdatePlayerProximity(index, square);
  }
}

VisVector_cl Game::GetPlayerViewPosition(int index) const {
  if (index < 0 || index >= kMaxPlayers) return VisVector_cl();
  const float* p = mPlayers[index].GetViewPosition();
  return VisVector_cl(p[0], p[1], p[2]);
}

bool Game::IsPlayerViewPositionRecent(int index) const {
  return index >= 0 && index < kMaxPlayers && GetRealTimeSeconds() - mPlayers[index].GetViewPositionTime() < 1.0;
}

void Game::SetPlayerName(int index, const BLWString& name) {
  GamePlayer* player = FindPlayer(index);
  if (player == nullptr) return;
  // The text colour codes become "?"; other control characters (U+0001 would pass for the
  // system's own lines) go; at most 32 units stay.
  BLWString marked = name;
  char16_t* text = marked.GetBuffer();
  // This has to run before CleanChatText, which drops control characters: codes 27 and 28 would
  // otherwise vanish instead of leaving a visible mark.
  for (int i = 0; text != nullptr && text[i] != 0; ++i)
    if (text[i] == 27 || text[i] == 28) text[i] = u'?';
  player->SetName(CleanChatText(marked, kMaxPlayerNameLength));
}

void Game::SetPlayerReady(int index) {
  if (GamePlayer* player = FindPlayer(index)) player->SetReady();
}

// Tests a square, not a circle, and ignores height. For a player at (1000, 0) the point (5000,
// -4000) is still near, since the edge belongs to the square.
bool Game::IsNearAnyPlayer(const VisVector_cl& point) const {
  for (const GamePlayer& player : mPlayers) {
    if (!player.IsOccupied()) continue;
    const float* p = player.GetViewPosition();
    if (std::fabs(point.x - p[0]) <= 4000.0f && std::fabs(point.y - p[1]) <= 4000.0f) return true;
  }
  return false;
}

// Scores count in free play only. The weight and threshold are handed in with each call, and the
// slot reports through leveledUp whether the levels must be announced.
void Game::AddCommandStatistic(int player, int statistic) {
  GamePlayer* slot = FindPlayer(player);
  if (slot == nullptr || !mFreeplay) return;
  const FreeplayServices& freeplay = GetFreeplayServices();
  GamePlayer::Scoring scoring;
  scoring.weight = freeplay.scoreWeight;
  scoring.threshold = freeplay.levelThreshold;
  bool leveledUp = false;
  slot->AddCommandStatistic(statistic, &scoring, &leveledUp);
  if (leveledUp) AnnounceLevels(player);
}

// Reaches the players through gGame and returns true even when no game exists.
bool Game::ShowScoresCommand(const BLString&) {
  if (gGame == nullptr) return true;
  for (const GamePlayer& player : gGame->mPlayers)
    if (player.IsOccupied()) player.Report();
  return true;
}

}  // namespace VI3
