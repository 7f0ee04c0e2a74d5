#pragma once
// The request layer of the version check: one HTTP request at a time, polled
// without blocking until its reply ("ACK:..." or "NACK:...") is complete.
#include <memory>
#include <string>

#include "baselib/strings/blstring.h"
#include "baselib/core/singleton.h"

class GVerWenLayer : public Singleton<GVerWenLayer> {
 public:
  // A request that has not finished after this long fails.
  static constexpr double kTimeoutSeconds = 5.0;
  // Longest reply accepted, headers included.
  static constexpr int kMaxReplyBytes = 65536;

  GVerWenLayer();
  ~GVerWenLayer() override;

  // Sends a request to the address with its query (without "http://"); true
  // when it was sent. An address that is not a plain host (name or IPv4
  // address, optional port) followed by a path is refused.
  bool MakeRequest(const char* address);
  // Polls the connection; finishes the request on its end, an error or after
  // 5 seconds.
  void Update();

  bool IsFinished() const { return mFinished; }
  bool IsSuccessful() const { return mSuccess; }
  // The reply's payload after the code and the colon.
  const BLString& GetReply() const { return mReply; }

  // Splits "host[:port][/path]" into its parts; false when the host is not
  // a plain host name or IPv4 address, the port is not 1..65535, or the text
  // holds spaces or control characters.
  static bool ParseAddress(const char* address, std::string& host, int& port, std::string& path);

  struct Connection;

 private:
  void Finish(bool success, const char* reply);
  void Fail(const char* what);
  void ParseReply();

  bool mFinished = false;
  bool mSuccess = false;
  BLString mReply;
  std::unique_ptr<Connection> mConnection;
};
