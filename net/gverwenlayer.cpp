#include "net/gverwenlayer.h"

#include "baselib/console.h"

GVerWenLayer::GVerWenLayer() : mReply("") {}

GVerWenLayer::~GVerWenLayer() = default;

bool GVerWenLayer::MakeRequest(const char* address) {
  mFinished = false;
  mSuccess = false;
  mReply = "";
  LogPrintf("?GVerWenLayer::MakeRequest(): no request sent to '%s': the version check is not available\n",
            address != nullptr ? address : "");
  return false;
}

// No request is ever pending.
void GVerWenLayer::Update() {}
