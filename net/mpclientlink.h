#pragma once
// MPClientLink: a client's side of a multiplayer session: a TcpClient to the
// host, whose batches go to the game, decompressed when z4_netcompression is
// set. A batch that does not decode closes the connection.
#include <string>

#include "net/mpgamelistener.h"
#include "net/tcpclient.h"

class MemoryArchive;

class MPClientLink : public TcpClientListener {
 public:
  // Begins the connect; its outcome reaches the game in Poll.
  MPClientLink(const char* address, int port, MPGameListener* game);
  ~MPClientLink() override;
  MPClientLink(const MPClientLink&) = delete;
  MPClientLink& operator=(const MPClientLink&) = delete;

  void Poll();
  bool IsConnected() const { return mConnected; }
  bool GetServerAddress(std::string& address, int& port) const;
  // Never compressed.
  bool SendToServer(MemoryArchive& archive);

  void OnConnect(bool success) override;
  void OnReceive(BitMessage* message, uint32_t sequence) override;
  void OnDisconnect() override;

 private:
  TcpClient* mClient = nullptr;
  bool mConnected = false;
  bool mStartFailed = false;  // reported at the first Poll
  bool mDropping = false;     // closing after a batch that did not decode
  MPGameListener* mGame;
};
