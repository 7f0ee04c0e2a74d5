#pragma once
// The peers of the peer-to-peer transport: a host that admits clients, and a
// client that joins a host; both keep the connections of their session.
class GameP2PPeer {
 public:
  GameP2PPeer();
  virtual ~GameP2PPeer();
  GameP2PPeer(const GameP2PPeer&) = delete;
  GameP2PPeer& operator=(const GameP2PPeer&) = delete;

  // Starts the peer; false when it cannot run.
  virtual bool Start();
  virtual void Stop();
  virtual void Update();
  bool IsStarted() const { return mStarted; }
  int GetConnectionCount() const { return 0; }

 private:
  bool mStarted = false;
};

class GameP2PHostPeer : public GameP2PPeer {
 public:
  GameP2PHostPeer();
  ~GameP2PHostPeer() override;
};

class GameP2PClientPeer : public GameP2PPeer {
 public:
  GameP2PClientPeer();
  ~GameP2PClientPeer() override;
};
