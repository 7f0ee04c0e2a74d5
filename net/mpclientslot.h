#pragma once
// MPClientSlot: one admitted client of an MPServerLink: the connection's
// listener, handing every batch to the game with the client's player index
// (slot + 1). It remembers when it was admitted (network time) and whether a
// first frame has come, so that a silent client can be let go.
#include "net/tcpconnection.h"

class MPServerLink;

class MPClientSlot : public TcpConnectionListener {
 public:
  MPClientSlot(TcpConnection* connection, MPServerLink* link, int slot, float admitted);
  ~MPClientSlot() override;
  MPClientSlot(const MPClientSlot&) = delete;
  MPClientSlot& operator=(const MPClientSlot&) = delete;

  void OnReceive(BitMessage* message, uint32_t sequence) override;

  TcpConnection* GetConnection() const { return mConnection; }
  int GetSlot() const { return mSlot; }
  float GetAdmitted() const { return mAdmitted; }
  bool HasSpoken() const { return mSpoken; }
  // Set once the link has closed it for its silence.
  bool IsLetGo() const { return mLetGo; }
  void LetGo() { mLetGo = true; }

 private:
  TcpConnection* mConnection;
  MPServerLink* mLink;
  int mSlot;
  float mAdmitted;
  bool mSpoken = false;
  bool mLetGo = false;
};
