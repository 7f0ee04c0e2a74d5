#pragma once
// The request layer of the version check: one HTTP request at a time, polled
// without blocking until its reply ("ACK:..." or "NACK:...") is complete.
#include "baselib/blstring.h"
#include "baselib/singleton.h"

class GVerWenLayer : public Singleton<GVerWenLayer> {
 public:
  GVerWenLayer();
  ~GVerWenLayer() override;

  // Sends a request to the address with its query (without "http://"); true
  // when it was sent.
  bool MakeRequest(const char* address);
  // Polls the connection; finishes the request on its end, an error or after
  // 5 seconds.
  void Update();

  bool IsFinished() const { return mFinished; }
  bool IsSuccessful() const { return mSuccess; }
  // The reply's payload after the code and the colon.
  const BLString& GetReply() const { return mReply; }

 private:
  bool mFinished = false;
  bool mSuccess = false;
  BLString mReply;
};
