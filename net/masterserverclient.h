#pragma once
// MasterServerClient: a hosting game's stream connection to the server list. It connects,
// sends the game's information as key/value texts, ignores what comes back and connects again
// 15 s after a failed connect or a lost connection. Its frame: the text's length as a 32-bit
// word (least significant byte first), then the text's bytes without a terminator.
//
// The main thread creates, polls and deletes it; the connection's I/O thread is the
// TcpClient's own.
#include <string>

#include "net/tcpclient.h"

class KeyValueMessage;

class MasterServerClient : public TcpClientListener {
 public:
  static constexpr double kReconnectDelay = 15.0;
  // Seconds of the clock the reconnect waits on.
  using Clock = double (*)();
  // The first failure after creation shows this notice (text id), once.
  using Notice = void (*)(const char* textId);

  // Connects at once.
  MasterServerClient(const char* address, int port, Clock clock = nullptr, Notice notice = nullptr);
  ~MasterServerClient() override;
  MasterServerClient(const MasterServerClient&) = delete;
  MasterServerClient& operator=(const MasterServerClient&) = delete;

  void Connect();
  // False while not connected; else sends the message's text ("advertising game info: %s").
  bool Advertise(const KeyValueMessage& message);
  // The connection's poll, then a due reconnect.
  void Poll();
  void Disconnect();

  bool IsConnected() const { return mConnected; }
  bool IsReconnectPending() const { return mReconnectPending; }
  double GetReconnectTime() const { return mReconnectTime; }
  const std::string& GetAddress() const { return mAddress; }
  int GetPort() const { return mPort; }
  // The frame of a text: its length, then its bytes.
  static void BuildFrame(const std::string& text, BitMessage& frame);

  void OnConnect(bool success) override;
  void OnReceive(BitMessage* message, uint32_t sequence) override;
  void OnDisconnect() override;

 private:
  double Now() const;
  void ScheduleReconnect();
  void Release();

  std::string mAddress;
  int mPort;
  Clock mClock;
  Notice mNotice;
  TcpClient* mClient = nullptr;
  bool mShowFailure = true;
  bool mConnected = false;
  bool mReconnectPending = false;
  double mReconnectTime = 0.0;
};
