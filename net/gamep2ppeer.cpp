#include "net/gamep2ppeer.h"

GameP2PPeer::GameP2PPeer() = default;

GameP2PPeer::~GameP2PPeer() = default;

bool GameP2PPeer::Start() {
  mStarted = true;
  return true;
}

void GameP2PPeer::Stop() { mStarted = false; }

// A peer without connections has nothing to update.
void GameP2PPeer::Update() {}

GameP2PHostPeer::GameP2PHostPeer() = default;

GameP2PHostPeer::~GameP2PHostPeer() = default;

GameP2PClientPeer::GameP2PClientPeer() = default;

GameP2PClientPeer::~GameP2PClientPeer() = default;
