// The game modes and their predicates.
#include <initializer_list>

#include "Game/game.h"
#include "world/escene.h"

namespace VI3 {

namespace {

// Linear scan over the set a predicate passes in; a number in no set, negative ones included,
// gives false.
bool ModeIn(int mode, std::initializer_list<int> modes) {
  for (int m : modes)
    if (m == mode) return true;
  return false;
}

}  // namespace

// Modes 1 to 12 split without overlap into the server and client sets below, so a further mode has
// to widen this range and join one of them.
bool Game::IsMultiplayerMode(int mode) { return mode >= 1 && mode <= 12; }
bool Game::IsServerMode(int mode) { return ModeIn(mode, {1, 2, 3, 7, 9, 12}); }
bool Game::IsClientMode(int mode) { return ModeIn(mode, {4, 5, 6, 8, 10, 11}); }
bool Game::IsServerSessionMode(int mode) { return ModeIn(mode, {3, 7, 9, 12}); }
bool Game::IsClientSessionMode(int mode) { return ModeIn(mode, {6, 8, 10, 11}); }
bool Game::IsMatchMode(int mode) { return ModeIn(mode, {3, 6, 9, 10, 11, 12}); }
bool Game::IsClientMatchMode(int mode) { return ModeIn(mode, {6, 10, 11}); }
bool Game::IsLiveClientMatchMode(int mode) { return ModeIn(mode, {6, 11}); }
bool Game::IsStartingMode(int mode) { return ModeIn(mode, {1, 4}); }
bool Game::IsLobbyMode(int mode) { return ModeIn(mode, {7, 8}); }
bool Game::IsSimulationMode(int mode) { return ModeIn(mode, {0, 3, 6, 9, 10, 11, 12}); }
// Mode 11 is also in SendsCommandsToHost: it both executes and sends, while 6 only sends and 10
// does neither.
bool Game::ExecutesCommandsLocally(int mode) { return ModeIn(mode, {0, 1, 3, 9, 11, 12}); }
bool Game::SendsCommandsToHost(int mode) { return ModeIn(mode, {6, 11}); }
// A negated set, so a mode it doesn't list, such as 6, 8 or an unknown number, counts as visual
// only.
bool Game::IsVisualOnlyMode(int mode) { return !ModeIn(mode, {0, 3, 7, 9, 11, 12}); }

void Game::SetGameMode(int mode) {
  // The further match modes first take the side's starting mode, in which
  // the actors get their state copies.
  if (mode == kHostMatch9 || mode == kClientMatch10) {
    // Set before PrepareLoadedActors so that the actors see the starting mode; the assignment at
    // the end replaces it.
    mGameMode = mode == kHostMatch9 ? kHostStarting : kClientStarting;
    if (gScene != nullptr) gScene->PrepareLoadedActors();
  }
  mGameMode = static_cast<Mode>(mode);
}

}  // namespace VI3
