#pragma once
// VersionCheck: asks a version-check server over HTTP for the newest
// version, its list of version-check servers, the matchmaking server and,
// when a newer version exists, the update page. One step of its state machine
// runs per frame; the request layer carries one request at a time.
//
// Replies are outside input: an address is kept only when it is a plain host
// (and path), the update page only as an http or https address, and a reply
// that does not have its form changes nothing stored.
#include "baselib/containers/array.h"
#include "baselib/strings/blstring.h"
#include "baselib/core/singleton.h"

class VersionCheck : public Singleton<VersionCheck> {
 public:
  static constexpr int kNotStarted = -1;
  static constexpr int kFinished = -2;
  static constexpr int kAcknowledged = -3;

  VersionCheck();
  ~VersionCheck() override;

  // -1 becomes 0 (the check begins with the next Update); -3 becomes -2.
  void Start();
  void Update();
  // -2 becomes -3.
  void Acknowledge();
  bool IsAcknowledged() const { return mState == kAcknowledged; }
  bool IsRunning() const { return mState >= 0; }
  bool HasRedirect() const { return mState != kAcknowledged && !mRedirect.IsEmpty(); }
  const BLString& GetRedirect() const { return mRedirect; }
  bool HasMatchmakingServer() const { return !mMatchmakingServer.IsEmpty(); }
  const BLString& GetMatchmakingServer() const { return mMatchmakingServer; }
  void ClearMatchmakingServer() { mMatchmakingServer = ""; }

  // False for an empty or refused server; otherwise whether the request went out.
  bool Request(const BLString& server, const char* command);
  // The next server to try; empty when none is left.
  BLString NextServer();

  int GetState() const { return mState; }
  bool IsNewer() const { return mNewer; }
  const BLString& GetRecentVersion() const { return mRecentVersion; }
  const BLString& GetServer() const { return mServer; }
  int GetServerListSize() const { return mServerList.GetCount(); }
  const BLString& GetServerListEntry(int i) const { return mServerList[i]; }

  // The query of a request: server, then guid, product, lang, ver and cmd.
  static BLString BuildQuery(const BLString& server, const char* command);
  // A version-check server: host (name or IPv4, optional port) and a path
// ("/" and the page).
  static bool IsValidServer(const char* address);
  // A matchmaking server: host (name or IPv4) with an optional port.
  static bool IsValidHost(const char* address);
  // The update page, with "http://" put in front of an address without a
  // scheme; empty when it is neither http nor https or names no plain host.
  static BLString NormalizeRedirect(const char* reply);

 private:
  void ReadCache();
  // True when the cached list or the built-in servers name a server.
  bool HasServer() const;
  // True when the reply was stored (cache file and list).
  bool ReplaceServerList(const BLString& reply);

  bool mUseList = true;
  int mNextIndex = 0;
  int mState = kNotStarted;
  BLString mServer;
  growarray<BLString> mServerList;
  bool mNewer = false;
  BLString mRedirect;
  BLString mMatchmakingServer;
  BLString mRecentVersion;
  bool mSaidOff = false;  // "the check is off" is in the log
};
