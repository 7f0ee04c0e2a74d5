/*
 * Runs the check as a state machine in mState: Update polls the request layer, then takes at most
 * one step per call. The odd states 1 to 7 send a request and the even states 2 to 8 wait for its
 * reply; negative states are idle. The first server that returns a version stays in mServer and
 * gets the remaining questions. A failure on the version moves on to the next server, while a
 * later failure just skips that question. Addresses in replies are tested by the static functions
 * before they are stored.
 */
#include "net/versioncheck.h"

#include <cstring>
#include <string>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/constanttexts.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "net/gverwenlayer.h"

namespace {

// The longest cache text ReadCache accepts; one byte more and the whole text is dropped.
constexpr int kMaxCacheBytes = 65536;

// Percent-encodes everything but the unreserved characters of a URL.
std::string QueryValue(const char* text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    // Unsigned, because a negative char would give a negative index into kHex. Byte 0xE9 becomes
    // %E9.
    const unsigned char c = static_cast<unsigned char>(*p);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The decimal value at the start of the text; false when it has no digit there.
bool LeadingNumber(const char* text, int& value) {
  if (text == nullptr || *text < '0' || *text > '9') return false;
  long v = 0;
  // Digits past the limit are skipped, not added, so the value stays below 10000000 and fits an
  // int: "12345678" gives 1234567.
  for (; *text >= '0' && *text <= '9'; ++text)
    if (v < 1000000) v = v * 10 + (*text - '0');
  value = static_cast<int>(v);
  return true;
}

GVerWenLayer* Layer() { return GVerWenLayer::GetInstance(); }

}  // namespace

VersionCheck::VersionCheck() : mServer(""), mRedirect(""), mMatchmakingServer(""), mRecentVersion("") {}

VersionCheck::~VersionCheck() = default;

// A running or finished check is left alone. From kAcknowledged no server is asked again; the
// state just returns to kFinished, where HasRedirect reports a stored update page once more.
void VersionCheck::Start() {
  if (mState == kNotStarted)
    mState = 0;
  else if (mState == kAcknowledged)
    mState = kFinished;
}

void VersionCheck::Acknowledge() {
  // Ignored while the check runs. The redirect itself is kept; HasRedirect merely stops reporting
  // it.
  if (mState == kFinished) mState = kAcknowledged;
}

bool VersionCheck::IsValidServer(const char* address) {
  std::string host, path;
  int port = 0;
  return GVerWenLayer::ParseAddress(address, host, port, path) && std::strchr(address, '/') != nullptr;
}

bool VersionCheck::IsValidHost(const char* address) {
  std::string host, path;
  int port = 0;
  // The parsed path must be "/" although the text holds no slash, so "host/" is refused as well as
  // "host/page".
  return GVerWenLayer::ParseAddress(address, host, port, path) && path == "/" &&
         std::string(address).find('/') == std::string::npos;
}

BLString VersionCheck::NormalizeRedirect(const char* reply) {
  if (reply == nullptr) return BLString("");
  std::string url(reply);
  std::string rest;
  if (url.compare(0, 7, "http://") == 0) {
    rest = url.substr(7);
  } else if (url.compare(0, 8, "https://") == 0) {
    rest = url.substr(8);
  } else if (url.find("://") != std::string::npos) {
    return BLString("");  // another scheme: never opened
  } else {
    rest = url;
    url = "http://" + url;
  }
  // "javascript:..." and the like fail here: no plain host before the path.
  std::string host, path;
  int port = 0;
  // Parsed without the scheme, in the same form as a server address; what is returned is the full
  // url.
  if (!GVerWenLayer::ParseAddress(rest.c_str(), host, port, path)) return BLString("");
  return BLString(url.c_str());
}

BLString VersionCheck::BuildQuery(const BLString& server, const char* command) {
  const BLString language(cvar::s_language().GetWString());
  const char* type = cvar::z4_ver_type().GetString();
  char typeChar = type != nullptr ? type[0] : '\0';
  // The type goes into the query as one bare character. One that would need encoding ('+' becomes
  // the three characters %2B) or a missing one (encoded length 0) is replaced by '_'.
  if (QueryValue(std::string(1, typeChar).c_str()).size() != 1) typeChar = '_';
  return BLString::Printf("%s?guid=%s&product=kovrak4&lang=%s&ver=%d,%d,%c&cmd=%s", server.c_str(),
                          QueryValue(cvar::s_appguid().GetString()).c_str(), QueryValue(language.c_str()).c_str(),
                          cvar::z4_ver_major().GetInt(), cvar::z4_ver_minor().GetInt(),
                          typeChar, command);
}

bool VersionCheck::Request(const BLString& server, const char* command) {
  if (server.IsEmpty()) return false;
  // Tested at every request because ReadCache takes the lines of the cache file unchecked.
  if (!IsValidServer(server.c_str())) {
    LogPrintf("?VersionCheck: refused the server address '%s'", server.c_str());
    return false;
  }
  GVerWenLayer* layer = Layer();
  return layer != nullptr && layer->MakeRequest(BuildQuery(server, command).c_str());
}

BLString VersionCheck::NextServer() {
  // One index serves both lists. With two cached entries the first two calls return those, and the
  // third switches to the built-in servers and restarts at 0.
  if (mUseList && mNextIndex >= mServerList.GetCount()) {
    mUseList = false;
    mNextIndex = 0;
  }
  BLString server;
  if (mUseList) {
    server = mServerList[mNextIndex];
  } else {
    if (mNextIndex > constanttexts::kVersionCheckServerCount - 1) return BLString("");
    server = constanttexts::VersionCheckServer(mNextIndex);
  }
  ++mNextIndex;
  return server;
}

bool VersionCheck::HasServer() const {
  for (int i = 0; i < mServerList.GetCount(); ++i)
    if (!mServerList[i].IsEmpty()) return true;
  for (int i = 0; i < constanttexts::kVersionCheckServerCount; ++i)
    if (constanttexts::VersionCheckServer(i)[0] != '\0') return true;
  return false;
}

void VersionCheck::ReadCache() {
  mServerList = growarray<BLString>();
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* file = fs != nullptr ? fs->Open(BLWString(constanttexts::kUpdateNotifyFile), BLFM_READ, true, 0) : nullptr;
  if (file == nullptr) return;
  std::string text;
  char buffer[4096];
  for (;;) {
    const int32_t got = file->Read(buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
    // Tested after each block, so the text never grows more than one buffer past the limit. Once
    // it is cleared, the list stays empty and the built-in servers are used.
    if (text.size() > static_cast<size_t>(kMaxCacheBytes)) {
      LogPrintf("?VersionCheck: %S is too long; its server list is ignored", constanttexts::kUpdateNotifyFile);
      text.clear();
      break;
    }
  }
  fs->Close(file);
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const size_t stop = end == std::string::npos ? text.size() : end;
    mServerList.Add(BLString(text.substr(start, stop - start).c_str()));
    // A last line without a line end still counts, and a line end at the very end adds no empty
    // entry: "a\nb\n" and "a\nb" both give two.
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// All entries are checked before the file is opened for writing, and the list changes after the
// file has opened. A bad entry or a failed open therefore leaves both the cache and the list as
// they were.
bool VersionCheck::ReplaceServerList(const BLString& reply) {
  // The pieces: the text up to the next space; a space at the start of the
  // rest does not end a piece, so such a rest is the last entry whole.
  growarray<BLString> entries;
  const std::string text(reply.Text());
  size_t start = 0;
  while (start < text.size()) {
    // The search starts one past the piece's first character. "a/x b/y" gives two entries; with
    // two spaces between them the second is " b/y", space included.
    const size_t space = text.find(' ', start + 1);
    if (text[start] == ' ' || space == std::string::npos) {
      entries.Add(BLString(text.substr(start).c_str()));
      break;
    }
    entries.Add(BLString(text.substr(start, space - start).c_str()));
    start = space + 1;
  }
  if (entries.GetCount() == 0) return false;
  for (int i = 0; i < entries.GetCount(); ++i) {
    if (!IsValidServer(entries[i].c_str())) {
      LogPrintf("?VersionCheck: the server list '%s' holds an address that is not a server; nothing is stored",
                reply.c_str());
      return false;
    }
  }
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* file =
      fs != nullptr ? fs->Open(BLWString(constanttexts::kUpdateNotifyFile), BLFM_WRITE, false, BLFF_PACKED) : nullptr;
  if (file == nullptr) return false;
  mServerList = entries;
  for (int i = 0; i < mServerList.GetCount(); ++i) {
    file->WriteText(mServerList[i].c_str());
    file->WriteText("\n");
  }
  fs->Close(file);
  return true;
}

void VersionCheck::Update() {
  if (mState < 0) return;
  GVerWenLayer* layer = Layer();
  // Without a layer the state is kept, and the next call tries again.
  if (layer == nullptr) return;
  // Polled before the switch, so the waiting states see a reply in the same call in which the
  // layer finishes it.
  layer->Update();
  switch (mState) {
    case 0:
      ReadCache();
      mState = 1;
      if (!HasServer()) {
        if (!mSaidOff) LogPrintf("!the version check is off: no version-check server is set");
        mSaidOff = true;
        mState = kFinished;
      }
      break;
    case 1:
      // When the request can't be sent the state stays 1, so the next call goes on to the
      // following server. An empty server ends the check.
      mServer = NextServer();
      if (mServer.IsEmpty())
        mState = kFinished;
      else if (Request(mServer, "recentversion"))
        mState = 2;
      break;
    case 2: {
      if (!layer->IsFinished()) break;
      const char* reply = layer->GetReply().c_str();
      int major = 0, minor = 0;
      // A successful reply that doesn't start with a digit, such as an error page, counts as a
      // failure of this server.
      if (!layer->IsSuccessful() || !LeadingNumber(reply, major)) {
        mState = 1;  // the next server
        break;
      }
      const char* comma = std::strchr(reply, ',');
      // A reply without a second number uses the first for both: "5" reads as 5,5.
      if (comma == nullptr || !LeadingNumber(comma + 1, minor)) minor = major;
      mRecentVersion = reply;
      const int ownMajor = cvar::z4_ver_major().GetInt();
      // The minor numbers matter only when the majors are equal: 5,0 is newer than 4,9, and 4,9 is
      // newer than 4,8.
      mNewer = major > ownMajor || (major == ownMajor && minor > cvar::z4_ver_minor().GetInt());
      mState = 3;
      break;
    }
    case 3:
      mState = Request(mServer, "verwenlist") ? 4 : 5;
      break;
    case 4:
      if (!layer->IsFinished()) break;
      // The result isn't needed: when the list is refused, the old one stays and the check goes
      // on.
      if (layer->IsSuccessful()) ReplaceServerList(layer->GetReply());
      mState = 5;
      break;
    case 5:
      mState = Request(mServer, "matchmakingserver") ? 6 : 7;
      break;
    case 6:
      if (!layer->IsFinished()) break;
      if (layer->IsSuccessful()) {
        if (IsValidHost(layer->GetReply().c_str()))
          mMatchmakingServer = layer->GetReply();
        else
          LogPrintf("?VersionCheck: refused the matchmaking server '%s'", layer->GetReply().c_str());
      }
      mState = 7;
      break;
    case 7:
      // The update page is asked for last, and just when mNewer was set in state 2.
      if (!mNewer)
        mState = kFinished;
      else
        mState = Request(mServer, "recentredirect") ? 8 : kFinished;
      break;
    case 8:
      if (!layer->IsFinished()) break;
      if (layer->IsSuccessful()) {
        const BLString redirect = NormalizeRedirect(layer->GetReply().c_str());
        if (!redirect.IsEmpty())
          mRedirect = redirect;
        else
          LogPrintf("?VersionCheck: refused the update page '%s'", layer->GetReply().c_str());
      }
      mState = kFinished;
      break;
    default:
      mState = kFinished;
      break;
  }
}
