#include "net/gverwenlayer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <atomic>
#include <cstring>
#include <thread>

#include "baselib/console/console.h"
#include "platform/clock.h"

namespace {

bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Characters a request path may hold as they are (no spaces, no controls).
bool IsPathChar(char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f; }

void CloseSocket(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

// The state of the request in flight. A host name is resolved on a thread of
// its own, so that a slow resolver never blocks the frame; the thread shares
// only its result.
struct GVerWenLayer::Connection {
  struct Lookup {
    std::atomic<bool> done{false};
    bool found = false;
    sockaddr_in address{};
  };

  std::string server;  // the address as given, for messages
  std::string host;
  int port = 80;
  std::string request;
  size_t sent = 0;
  std::string received;
  int fd = -1;
  bool connecting = false;
  double started = 0.0;
  std::shared_ptr<Lookup> lookup;

  ~Connection() { CloseSocket(fd); }

  bool Connect(const sockaddr_in& address) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    if (errno == EINPROGRESS) {
      connecting = true;
      return true;
    }
    CloseSocket(fd);
    return false;
  }
};

GVerWenLayer::GVerWenLayer() : mReply("") {}

GVerWenLayer::~GVerWenLayer() = default;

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

bool GVerWenLayer::MakeRequest(const char* address) {
  mFinished = false;
  mSuccess = false;
  mReply = "";
  mConnection.reset();
  const char* shown = address != nullptr ? address : "";
  auto connection = std::make_unique<Connection>();
  std::string path;
  if (!ParseAddress(address, connection->host, connection->port, path)) {
    LogPrintf("?GVerWenLayer::MakeRequest(): refused the server address '%s'", shown);
    return false;
  }
  connection->server = shown;
  connection->request = "GET http://" + std::string(shown) + " HTTP/1.0\n\n";
  connection->started = platform::ClockSeconds();

  sockaddr_in numeric{};
  numeric.sin_family = AF_INET;
  numeric.sin_port = htons(static_cast<uint16_t>(connection->port));
  const std::string& host = connection->host;
  const bool loopbackName = host == "localhost";
  if (loopbackName || ::inet_pton(AF_INET, host.c_str(), &numeric.sin_addr) == 1) {
    if (loopbackName) numeric.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (!connection->Connect(numeric)) {
      LogPrintf("?GVerWenLayer::MakeRequest(): could not connect to '%s'", shown);
      return false;
    }
  } else {
    auto lookup = std::make_shared<Connection::Lookup>();
    connection->lookup = lookup;
    const int port = connection->port;
    try {
      std::thread([lookup, host, port]() {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found != nullptr) {
          std::memcpy(&lookup->address, found->ai_addr, sizeof lookup->address);
          lookup->address.sin_port = htons(static_cast<uint16_t>(port));
          lookup->found = true;
        }
        if (found != nullptr) ::freeaddrinfo(found);
        lookup->done = true;
      }).detach();
    } catch (...) {
      LogPrintf("?GVerWenLayer::MakeRequest(): could not resolve '%s'", shown);
      return false;
    }
  }
  mConnection = std::move(connection);
  return true;
}

void GVerWenLayer::Finish(bool success, const char* reply) {
  mFinished = true;
  mSuccess = success;
  mReply = reply != nullptr ? reply : "";
  mConnection.reset();
}

void GVerWenLayer::Fail(const char* what) {
  LogPrintf("?GVerWenLayer::Update(): transfer error (%s) from '%s'", what, mConnection->server.c_str());
  Finish(false, "");
}

void GVerWenLayer::Update() {
  Connection* c = mConnection.get();
  if (c == nullptr || mFinished) return;
  if (platform::ClockSeconds() - c->started > kTimeoutSeconds) {
    LogPrintf("?GVerWenLayer::Update(): no reply from '%s' in time", c->server.c_str());
    Finish(false, "");
    return;
  }
  if (c->fd < 0) {
    if (!c->lookup || !c->lookup->done) return;  // still resolving
    if (!c->lookup->found || !c->Connect(c->lookup->address)) {
      LogPrintf("?GVerWenLayer::Update(): could not reach '%s'", c->server.c_str());
      Finish(false, "");
      return;
    }
  }
  pollfd p{c->fd, static_cast<short>(POLLIN | (c->sent < c->request.size() ? POLLOUT : 0)), 0};
  const int ready = ::poll(&p, 1, 0);
  if (ready < 0) {
    if (errno != EINTR) Fail("poll");
    return;
  }
  if (ready == 0) return;
  if (c->connecting && (p.revents & (POLLOUT | POLLERR | POLLHUP))) {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(c->fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
      Fail("poll");
      return;
    }
    c->connecting = false;
  }
  if ((p.revents & POLLOUT) && !c->connecting && c->sent < c->request.size()) {
    const ssize_t n = ::send(c->fd, c->request.data() + c->sent, c->request.size() - c->sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      Fail("poll");
      return;
    }
    if (n > 0) c->sent += static_cast<size_t>(n);
  }
  if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::recv(c->fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        c->received.append(buffer, static_cast<size_t>(n));
        if (c->received.size() > static_cast<size_t>(kMaxReplyBytes)) {
          Fail("data");
          return;
        }
        continue;
      }
      if (n == 0) {
        ParseReply();
        return;
      }
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      Fail("receive");
      return;
    }
  }
}

void GVerWenLayer::ParseReply() {
  std::string body = mConnection->received;
  // An HTTP reply: status line and headers before the body.
  if (body.compare(0, 5, "HTTP/") == 0) {
    const size_t space = body.find(' ');
    if (space == std::string::npos || body.compare(space + 1, 1, "2") != 0) {
      Fail("data");
      return;
    }
    size_t end = body.find("\r\n\r\n");
    size_t skip = 4;
    const size_t plain = body.find("\n\n");
    if (end == std::string::npos || (plain != std::string::npos && plain < end)) {
      end = plain;
      skip = 2;
    }
    if (end == std::string::npos) {
      Fail("data");
      return;
    }
    body = body.substr(end + skip);
  }
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  if (body.find('\0') != std::string::npos) {
    Fail("data");
    return;
  }
  const size_t colon = body.find(':');
  if (colon == std::string::npos) {
    LogPrintf("?GVerWenLayer::Update(): illegal return data from '%s'", mConnection->server.c_str());
    Finish(false, "");
    return;
  }
  const std::string code = body.substr(0, colon);
  if (code != "ACK" && code != "NACK") {
    LogPrintf("?GVerWenLayer::Update(): illegal return code from '%s'", mConnection->server.c_str());
    Finish(false, "");
    return;
  }
  Finish(true, body.c_str() + colon + 1);
}
