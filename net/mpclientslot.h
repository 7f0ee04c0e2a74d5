#pragma once
// MPClientSlot: one admitted client of an MPServerLink: the connection's
// listener, handing every batch to the game with the client's player index
// (slot + 1).
#include "net/tcpconnection.h"

class MPServerLink;

class MPClientSlot : public TcpConnectionListener {
 public:
  MPClientSlot(TcpConnection* connection, MPServerLink* link, int slot);
  ~MPClientSlot() override;
  MPClientSlot(const MPClientSlot&) = delete;
  MPClientSlot& operator=(const MPClientSlot&) = delete;

  void OnReceive(BitMessage* message, uint32_t sequence) override;

  TcpConnection* GetConnection() const { return mConnection; }
  int GetSlot() const { return mSlot; }

 private:
  TcpConnection* mConnection;
  MPServerLink* mLink;
  int mSlot;
};
