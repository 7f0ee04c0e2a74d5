#include "net/masterserverclient.h"

#include "baselib/console/console.h"
#include "net/keyvaluemessage.h"
#include "platform/clock.h"

MasterServerClient::MasterServerClient(const char* address, int port, Clock clock, Notice notice)
    : mAddress(address != nullptr ? address : ""), mPort(port), mClock(clock), mNotice(notice) {
  Connect();
}

MasterServerClient::~MasterServerClient() { Disconnect(); }

double MasterServerClient::Now() const { return mClock != nullptr ? mClock() : platform::ClockSeconds(); }

void MasterServerClient::Release() {
  if (mClient == nullptr) return;
  TcpClient* client = mClient;
  mClient = nullptr;
  client->ClearListener();
  client->Disconnect();
  ReleaseTcpClient(client);
}

void MasterServerClient::Connect() {
  Release();
  mConnected = false;
  mReconnectPending = false;
  mClient = CreateTcpClient();
  // A connect that cannot even start (no socket, a name that does not resolve) tries again
  // later instead of leaving the client idle for good.
  if (mClient == nullptr || !mClient->Connect(mAddress.c_str(), mPort, this, false, 0)) {
    LogPrintf("failed connecting to master server");
    Release();
    if (mShowFailure && mNotice != nullptr) mNotice("ID_MULTIPLAYER_CANTCONNECT");
    ScheduleReconnect();
  }
}

void MasterServerClient::BuildFrame(const std::string& text, BitMessage& frame) {
  frame.WriteBits(static_cast<uint32_t>(text.size()), 32);
  frame.WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
}

bool MasterServerClient::Advertise(const KeyValueMessage& message) {
  if (!mConnected || mClient == nullptr) return false;
  std::string text;
  message.Format(text);
  LogPrintf("advertising game info: %s", text.c_str());
  BitMessage frame;
  BuildFrame(text, frame);
  mClient->Send(&frame);
  return true;
}

void MasterServerClient::Poll() {
  if (mClient != nullptr) mClient->Poll();
  if (mReconnectPending && Now() >= mReconnectTime) Connect();
}

void MasterServerClient::Disconnect() {
  Release();
  mConnected = false;
}

void MasterServerClient::ScheduleReconnect() {
  mShowFailure = false;
  mReconnectPending = true;
  mReconnectTime = Now() + kReconnectDelay;
}

void MasterServerClient::OnConnect(bool success) {
  mConnected = success;
  if (success) {
    LogPrintf("connected to master server");
    return;
  }
  LogPrintf("failed connecting to master server");
  if (mShowFailure && mNotice != nullptr) mNotice("ID_MULTIPLAYER_CANTCONNECT");
  ScheduleReconnect();
}

void MasterServerClient::OnReceive(BitMessage*, uint32_t) {}

void MasterServerClient::OnDisconnect() {
  LogPrintf("connection to master server closed");
  mConnected = false;
  ScheduleReconnect();
}
