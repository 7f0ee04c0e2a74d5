#pragma once
// A game of the session's match on the simulated clock, with the multiplayer events installed:
// batches from a host or a client are built here and handed to the game's receive calls, and
// the queues are read back as lists of type ids.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Game/sessionevents.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/streams/memoryarchive.h"
#include "multiplayer/sessionlinks.h"
#include "net/mpevent.h"
#include "net/mpserverlink.h"
#include "tests/Game/gamefixture.h"

class MatchFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    saved = GetSessionEvents();
    SessionEvents events = saved;
    mpevents::FillSessionEvents(events);
    SetSessionEvents(events);
    cvar::game_server_port().SetInt(0);  // a free port
    VI3::Game::InstallCommands();
  }
  void TearDown() override {
    gGame->StopServer();
    gGame->StopClient();
    cvar::game_server_port().SetInt(58282);
    SetSessionEvents(saved);
    GameFixture::TearDown();
  }

  static std::vector<int> Types(const list<MPEvent*>& events) {
    std::vector<int> types;
    for (auto* n = events.GetHead(); n != nullptr; n = n->next) types.push_back(n->value->GetType());
    return types;
  }
  static std::vector<int> ToClients() { return Types(gGame->GetClientEvents()); }
  static std::vector<int> ToHost() { return Types(gGame->GetServerEvents()); }
  // The queued event at the index, as its class.
  template <class T>
  static T* Queued(const list<MPEvent*>& events, int index) {
    auto* n = events.GetHead();
    for (int i = 0; i < index && n != nullptr; ++i) n = n->next;
    return n != nullptr ? dynamic_cast<T*>(n->value) : nullptr;
  }
  // Empties the queue to the clients without a send.
  static void DropQueues() {
    const VI3::Game::Mode mode = gGame->GetGameMode();
    gGame->SetGameMode(VI3::Game::kSinglePlayer);
    gGame->NetSend();
    gGame->SetGameMode(mode);
  }

  // A batch of the events (owned by the caller), as it arrives.
  static MemoryArchive Batch(std::initializer_list<MPEvent*> events) {
    MemoryArchive batch;
    for (MPEvent* event : events) {
      batch.Write(event->GetType());
      event->Write(batch);
      delete event;
    }
    return MemoryArchive(*batch.GetStream());
  }
  // This game as a client receives its host's batch; as a host a client player's batch.
  static void FromHost(std::initializer_list<MPEvent*> events) {
    MemoryArchive batch = Batch(events);
    gGame->OnClientReceive(batch);
  }
  static void FromClient(int player, std::initializer_list<MPEvent*> events) {
    MemoryArchive batch = Batch(events);
    gGame->OnServerReceive(player, batch);
  }
  static void Occupy(int slot, const char16_t* name) {
    gGame->GetPlayer(slot).SetOccupied(true);
    if (name != nullptr) gGame->SetPlayerName(slot, BLWString(name));
  }
  static bool Run(const char* line) { return CommandManager::GetInstance()->Execute(line); }
  static HeadlessMPScreens& Screens() { return screens::HeadlessMP(); }

  SessionEvents saved;
};
