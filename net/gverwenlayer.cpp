#include "net/gverwenlayer.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "baselib/console/console.h"
#include "net/network.h"
#include "platform/socket.h"
#include "platform/thread.h"

namespace {

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Characters a request path may hold as they are (no spaces, no controls).
bool IsPathChar(char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f; }

bool SameCode(const std::string& code, const char* expected) {
  if (code.size() != std::strlen(expected)) return false;
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != expected[i]) return false;
  }
  return true;
}

constexpr const char* kMake = "?GVerWenLayer::MakeRequest(): ";
constexpr const char* kUpdate = "?GVerWenLayer::Update(): ";

}  // namespace

// A name lookup on a thread of its own; the layer waits for it only when it
// is destroyed or starts another lookup.
struct GVerWenLayer::Lookup {
  platform::Thread thread;
  std::string host;
  std::atomic<bool> done{false};
  bool found = false;
  uint32_t ip = 0;
};

GVerWenLayer::GVerWenLayer() : mReceiveBuffer(NetBuffer::kDefaultCapacity), mResult(""), mData(kMaxReplyBytes) {}

GVerWenLayer::~GVerWenLayer() {
  EndLookup();
  for (auto& stale : mStaleLookups) stale->thread.Release();
}

void GVerWenLayer::EndLookup() {
  if (!mLookup) return;
  if (mLookup->done) {
    mLookup->thread.Release();
  } else {
    // A lookup that takes too long is left to finish on its own and joined
    // once it has, so that the frame never waits for the resolver.
    mStaleLookups.push_back(mLookup);
  }
  mLookup.reset();
}

void GVerWenLayer::JoinStaleLookups() {
  for (size_t i = 0; i < mStaleLookups.size();) {
    if (mStaleLookups[i]->done) {
      mStaleLookups[i]->thread.Release();
      mStaleLookups.erase(mStaleLookups.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

bool GVerWenLayer::ParseAddress(const char* address, std::string& host, int& port, std::string& path) {
  if (address == nullptr || *address == '\0') return false;
  const std::string text(address);
  size_t i = 0;
  while (i < text.size() && IsHostChar(text[i])) ++i;
  host = text.substr(0, i);
  if (host.empty() || host.front() == '.' || host.front() == '-' || host.size() > 253) return false;
  port = 80;
  if (i < text.size() && text[i] == ':') {
    size_t j = i + 1;
    long value = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && value <= 65535) value = value * 10 + (text[j++] - '0');
    if (j == i + 1 || value < 1 || value > 65535) return false;
    port = static_cast<int>(value);
    i = j;
  }
  path = text.substr(i);
  if (path.empty()) path = "/";
  if (path.front() != '/') return false;
  for (char c : path)
    if (!IsPathChar(c)) return false;
  return true;
}

bool GVerWenLayer::MakeRequest(const char* url) {
  mResultValid = false;
  mResult = "";
  mFinished = false;
  mSocket.Close();
  mPhase = kIdle;
  std::string text = url != nullptr ? url : "";
  if (text.size() > 1 && text.compare(0, 2, "//") == 0) text.erase(0, 2);
  std::string hostName, path;
  int port = 0;
  if (!ParseAddress(text.c_str(), hostName, port, path)) {
    LogPrintf("%srefused the address '%s'", kMake, url != nullptr ? url : "");
    return false;
  }
  mUrl = text;
  mHost = hostName + ":" + std::to_string(port);
  mAddress = NetAddress();
  mAddress.SetPort(static_cast<uint16_t>(port));
  uint32_t ip = 0;
  if (platform::ParseIpv4(hostName.c_str(), ip)) {
    mAddress.SetFromU32(ip);
    mAddress.SetPort(static_cast<uint16_t>(port));
    return BeginConnect(false);
  }
  // A name: looked up off the main thread.
  EndLookup();
  auto lookup = std::make_shared<Lookup>();
  lookup->host = hostName;
  Lookup* raw = lookup.get();
  if (!lookup->thread.Start([raw] {
        raw->found = platform::ResolveIpv4(raw->host.c_str(), raw->ip);
        raw->done = true;
        return 0;
      })) {
    LogPrintf("%sconnection refused by '%s'", kMake, mHost.c_str());
    return false;
  }
  mLookup = lookup;
  mPhase = kResolving;
  mPhaseStart = Net::GetTime();
  return true;
}

bool GVerWenLayer::BeginConnect(bool reconnect) {
  mSocket.Close();
  const char* failure = nullptr;
  if (!mSocket.Create(NetSocket::kTcp))
    failure = "failed to create socket";
  else if (!mSocket.SetBlocking(false))
    failure = "failed to set socket blocking flag";
  else if (!mSocket.Bind(NetAddress("0.0.0.0:0")))
    failure = "failed to bind socket";
  else if (!mSocket.Connect(mAddress, false, 0))
    failure = "connection refused by";
  if (failure != nullptr) {
    if (reconnect)
      LogPrintf("%sfailed to reconnect to '%s'", kMake, mHost.c_str());
    else if (std::strcmp(failure, "connection refused by") == 0)
      LogPrintf("%s%s '%s'", kMake, failure, mHost.c_str());
    else
      LogPrintf("%s%s", kMake, failure);
    mSocket.Close();
    mPhase = kIdle;
    return false;
  }
  mPhase = reconnect ? kGetConnecting : kHeadConnecting;
  mPhaseStart = Net::GetTime();
  mPhaseLimit = reconnect ? kReconnectSeconds : kConnectSeconds;
  return true;
}

void GVerWenLayer::EndInUpdate() {
  mFinished = true;
  mUrl.clear();
  mHost.clear();
}

void GVerWenLayer::Fail(const char* message) {
  LogPrintf("%s%s '%s'", kMake, message, mHost.c_str());
  mSocket.Close();
  mPhase = kIdle;
  mResultValid = false;
  mResult = "";
  EndInUpdate();
}

void GVerWenLayer::UpdateConnect(Phase next, const char* failure) {
  const int ready = mSocket.Poll(0);
  if (ready & NetSocket::kException) {
    Fail(failure);
    return;
  }
  if (!(ready & NetSocket::kWritable)) {
    if (Net::GetTime() - mPhaseStart > mPhaseLimit) Fail(failure);
    return;
  }
  // Connected: the request goes out whole (it is far smaller than any
  // socket buffer).
  const std::string request =
      next == kHeadAnswer ? "HEAD http://" + mUrl + " HTTP/1.0\n\n" : "GET http://" + mUrl + "\n\n";
  int sent = 0;
  if (!mSocket.Send(request.data(), static_cast<int>(request.size()), &sent) ||
      sent != static_cast<int>(request.size())) {
    Fail(next == kHeadAnswer ? "failed to send head request to" : "failed to send get request to");
    return;
  }
  mPhase = next;
  mPhaseStart = Net::GetTime();
  if (next == kHeadAnswer) {
    mHeadAnswer.clear();
  } else {
    mData.Clear();
    mStartTime = mPhaseStart;
  }
}

void GVerWenLayer::UpdateHeadAnswer() {
  const int ready = mSocket.Poll(0);
  if (ready & (NetSocket::kReadable | NetSocket::kException)) {
    const int got = mSocket.Receive(mReceiveBuffer) ? mReceiveBuffer.GetLength() : -1;
    if (got < 0 || (got == 0 && mHeadAnswer.empty())) {
      Fail("head request ignored by");
      return;
    }
    mHeadAnswer.append(reinterpret_cast<const char*>(mReceiveBuffer.GetData()), static_cast<size_t>(got));
    // The status line is complete at its line end, at the server's close or
    // once a whole buffer has come.
    const bool complete = got == 0 || mHeadAnswer.find('\n') != std::string::npos ||
                          mHeadAnswer.size() >= static_cast<size_t>(NetBuffer::kDefaultCapacity);
    if (!complete) return;
    if (ProbeStatus(mHeadAnswer) != 200) {
      Fail("file not found on");
      return;
    }
    if (!BeginConnect(true)) EndInUpdate();
    return;
  }
  if (Net::GetTime() - mPhaseStart > kHeadAnswerSeconds) Fail("head request ignored by");
}

void GVerWenLayer::UpdateCollecting() {
  const int ready = mSocket.Poll(0);
  if (ready & (NetSocket::kReadable | NetSocket::kException)) {
    if (ready & NetSocket::kException) {
      LogPrintf("%stransfer error (poll) from '%s'", kUpdate, mHost.c_str());
      FinishTransfer(false);
      return;
    }
    if (!mSocket.Receive(mReceiveBuffer)) {
      LogPrintf("%stransfer error (receive) from '%s'", kUpdate, mHost.c_str());
      FinishTransfer(false);
      return;
    }
    const int got = mReceiveBuffer.GetLength();
    if (got == 0) {
      FinishTransfer(true);
      return;
    }
    // The reply with its terminator must fit the 1024 bytes.
    if (got >= mData.GetFree()) {
      LogPrintf("%stransfer error (data) from '%s'", kUpdate, mHost.c_str());
      FinishTransfer(false);
      return;
    }
    mData.WriteBytes(mReceiveBuffer.GetData(), got);
  }
  if (Net::GetTime() - mStartTime > kReplySeconds) {
    LogPrintf("%sno complete reply in time from '%s'", kUpdate, mHost.c_str());
    FinishTransfer(false);
  }
}

void GVerWenLayer::Update() {
  JoinStaleLookups();
  switch (mPhase) {
    case kIdle: return;
    case kResolving:
      if (mLookup && !mLookup->done && Net::GetTime() - mPhaseStart > kConnectSeconds) {
        EndLookup();
        Fail("connection refused by");
        return;
      }
      if (!mLookup || !mLookup->done) return;
      {
        const bool found = mLookup->found;
        const uint32_t ip = mLookup->ip;
        EndLookup();
        if (!found) {
          Fail("connection refused by");
          return;
        }
        const uint16_t port = mAddress.GetPort();
        mAddress.SetFromU32(ip);
        mAddress.SetPort(port);
        mPhase = kIdle;
        if (!BeginConnect(false)) EndInUpdate();
      }
      return;
    case kHeadConnecting: UpdateConnect(kHeadAnswer, "connection refused by"); return;
    case kHeadAnswer: UpdateHeadAnswer(); return;
    case kGetConnecting: UpdateConnect(kCollecting, "failed to reconnect to"); return;
    case kCollecting: UpdateCollecting(); return;
  }
}

bool GVerWenLayer::EvaluateReply(const uint8_t* data, int size, std::string& result, const char*& error) {
  result.clear();
  error = nullptr;
  std::string reply(reinterpret_cast<const char*>(data), static_cast<size_t>(size > 0 ? size : 0));
  // One line: the line end is not part of the text.
  while (!reply.empty() && (reply.back() == '\n' || reply.back() == '\r')) reply.pop_back();
  const size_t colon = reply.find(':');
  if (reply.empty() || reply.find('\0') != std::string::npos) {
    error = "data";
  } else if (colon == std::string::npos) {
    error = "illegal return data";
  } else if (!SameCode(reply.substr(0, colon), "ACK") && !SameCode(reply.substr(0, colon), "NACK")) {
    error = "illegal return code";
  } else {
    result = reply.substr(colon + 1);
    return true;
  }
  return false;
}

int GVerWenLayer::ProbeStatus(const std::string& answer) {
  std::string status;
  const size_t blank = answer.find(' ');
  if (blank != std::string::npos) {
    status = answer.substr(blank + 1);
    const size_t next = status.find(' ');
    if (next != std::string::npos) status.resize(next);
  }
  return std::atoi(status.c_str());
}

void GVerWenLayer::FinishTransfer(bool ok) {
  mPhase = kIdle;
  mSocket.Close();
  mResultValid = false;
  mFinished = true;
  mResult = "";
  if (ok) {
    std::string result;
    const char* error = nullptr;
    if (EvaluateReply(mData.GetData(), mData.GetLength(), result, error)) {
      mResultValid = true;
      mResult = result.c_str();
    } else {
      LogPrintf("%stransfer error (%s) from '%s'", kMake, error, mHost.c_str());
    }
  }
  mUrl.clear();
  mHost.clear();
}
