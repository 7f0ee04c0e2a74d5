#pragma once
// GameP2PLink: one end point of the peer-to-peer mesh as the application sees
// it: the other side's address, the socket to it and its id (-1 until
// assigned; the host is 0, clients are numbered from 1 by the host). The
// application creates links (NewLink); the connection that uses one owns it.
#include "net/netaddress.h"
#include "net/netsocket.h"

class GameP2PLink {
 public:
  GameP2PLink();
  virtual ~GameP2PLink();
  GameP2PLink(const GameP2PLink&) = delete;
  GameP2PLink& operator=(const GameP2PLink&) = delete;

  NetAddress& GetAddress() { return mAddress; }
  const NetAddress& GetAddress() const { return mAddress; }
  NetSocket& GetSocket() { return mSocket; }
  int GetId() const { return mId; }
  void SetId(int id) { mId = id; }

 private:
  NetAddress mAddress;
  NetSocket mSocket;
  int mId = -1;
};
