#pragma once
// GVerWenLayer: the request layer of the version check. One transfer at a
// time, never blocking the frame: a host name is looked up on a thread of its
// own (within 5 seconds), then the page is probed with an HTTP/1.0 HEAD request (connect within
// 5 seconds, answer within 5 seconds, status 200), and a new connection (within
// 10 seconds) sends a simple GET, whose bare reply is collected until the
// server closes, at most 5 seconds after the GET. The reply is one line: the
// code "ACK" or "NACK" (either case), a colon and a text. Update advances the
// transfer once per frame; times are network seconds (Net::GetTime).
#include <memory>
#include <string>
#include <vector>

#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "net/netaddress.h"
#include "net/netbuffer.h"
#include "net/netsocket.h"

class GVerWenLayer : public Singleton<GVerWenLayer> {
 public:
  static constexpr float kConnectSeconds = 5.0f;
  static constexpr float kHeadAnswerSeconds = 5.0f;
  static constexpr float kReconnectSeconds = 10.0f;
  static constexpr float kReplySeconds = 5.0f;
  // A reply of this length or longer fails.
  static constexpr int kMaxReplyBytes = 1024;

  GVerWenLayer();
  // Waits for a lookup still running.
  ~GVerWenLayer() override;

  // Begins a transfer of the URL without "http://" (host, optional port,
  // page and query; a leading "//" is dropped); true when it is on its way.
  // A URL whose host is not a plain name or IPv4 address, whose port is not
  // 1..65535 or which holds spaces or control characters is refused.
  bool MakeRequest(const char* url);
  // Advances the transfer; nothing when none is active.
  void Update();

  bool IsActive() const { return mPhase != kIdle; }
  bool IsFinished() const { return mFinished; }
  bool IsSuccessful() const { return mResultValid; }
  // The answer's text behind the first colon.
  const BLString& GetReply() const { return mResult; }

  // Splits "host[:port][/path]" into its parts; false when the host is not a
  // plain host name or IPv4 address, the port is not 1..65535, or the text
  // holds spaces or control characters.
  static bool ParseAddress(const char* address, std::string& host, int& port, std::string& path);
  // The text behind the code of a reply, or null with the reason in error
  // ("data", "illegal return data", "illegal return code").
  static bool EvaluateReply(const uint8_t* data, int size, std::string& result, const char*& error);
  // The status number of a probe's answer: the number between its first and
  // second blank (0 when there is none).
  static int ProbeStatus(const std::string& answer);

  struct Lookup;

 private:
  enum Phase { kIdle, kResolving, kHeadConnecting, kHeadAnswer, kGetConnecting, kCollecting };

  // Ends a transfer that failed before its reply, with the message.
  void Fail(const char* message);
  void FinishTransfer(bool ok);
  // Creates the socket and begins the connect of the probe or, with
  // reconnect set, of the GET; false (logged) when that fails.
  bool BeginConnect(bool reconnect);
  // A transfer that ends inside Update: finished, URL and host cleared.
  void EndInUpdate();
  void UpdateConnect(Phase next, const char* failure);
  void UpdateHeadAnswer();
  void UpdateCollecting();
  void EndLookup();
  void JoinStaleLookups();

  NetSocket mSocket;
  NetBuffer mReceiveBuffer;
  std::string mUrl;
  std::string mHost;  // "host:port", in every message
  NetAddress mAddress;
  bool mResultValid = false;
  BLString mResult;
  bool mFinished = false;
  NetBuffer mData;
  Phase mPhase = kIdle;
  float mStartTime = 0.0f;  // the GET's network time
  float mPhaseStart = 0.0f;
  float mPhaseLimit = 0.0f;
  std::string mHeadAnswer;
  std::shared_ptr<Lookup> mLookup;
  std::vector<std::shared_ptr<Lookup>> mStaleLookups;
};
