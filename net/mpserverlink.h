#pragma once
// MPServerLink: the host's side of a multiplayer session. It owns a TcpServer
// on the game port, admits connecting clients while the game is in its lobby
// and has room (else it sends the refusal batch and closes), keeps one slot per
// client (player index slot + 1) and sends the host's batches, compressed when
// z4_netcompression is set. A client that sends no first frame within
// net_generictimeout seconds of network time is closed, so that silent
// sockets cannot hold the slots.
#include <cstdint>
#include <string>

#include "net/mpgamelistener.h"
#include "net/tcpserver.h"

class MemoryArchive;
class MPClientSlot;

class MPServerLink : public TcpServerListener {
 public:
  static constexpr int kSlots = 3;

  // Starts listening on the port (0: a free one); a port that cannot be
  // listened on is logged with the reason, see IsListening.
  MPServerLink(int port, MPGameListener* game);
  // Stops the server: every client's end is reported first.
  ~MPServerLink() override;
  MPServerLink(const MPServerLink&) = delete;
  MPServerLink& operator=(const MPServerLink&) = delete;

  bool IsListening() const;
  void Poll();
  void CloseClient(int slot);
  int GetClientCount() const { return mClientCount; }
  bool GetClientAddress(int slot, std::string& address, int& port) const;
  // The budget of the next send step, by z4_bandwidthadaptionmethod: 0 the
  // smallest connection budget (0 without clients), 1 4000 minus the bytes
  // still queued (may be negative), otherwise 1000000.
  int64_t GetSendBudget() const;
  // The same from the occupied slots' connection budgets and queued bytes.
  static int64_t ComputeSendBudget(int method, const uint32_t* budgets, const uint32_t* queued, int count);
  // Compresses the archive once (z4_netcompression), then sends it; false for
  // an empty slot or a send that failed.
  bool SendToClient(int slot, MemoryArchive& archive);
  int GetPort() const;

  void OnAccept(TcpConnection* connection) override;
  void OnDisconnect(TcpConnection* connection) override;

  // From a slot's connection.
  void OnClientData(int slot, BitMessage* message);

 private:
  void Refuse(TcpConnection* connection, const char* textId);
  void LetSilentClientsGo();
  // Compresses the archive unless it is already coded or compression is off.
  static bool Prepare(MemoryArchive& archive);

  TcpServer* mServer = nullptr;
  int mClientCount = 0;
  MPClientSlot* mSlots[kSlots] = {};
  int mPort = 0;
  MPGameListener* mGame;
};
