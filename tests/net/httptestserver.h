#pragma once
// A version-check server of our own on 127.0.0.1 for the tests: a HEAD
// request gets a status line (200 unless a command is given another), a GET
// the body set for its command ("&cmd=" in the request line), bare, and the
// connection is closed. A command without a body, or the status "", gets its
// connection held open without an answer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class HttpTestServer {
 public:
  HttpTestServer() {
    mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(mFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(mFd, 16) != 0) return;
    socklen_t length = sizeof address;
    ::getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &length);
    mPort = ntohs(address.sin_port);
    mThread = std::thread([this] { Serve(); });
  }
  ~HttpTestServer() {
    mStop = true;
    if (mThread.joinable()) mThread.join();
    for (int fd : mHeld) ::close(fd);
    ::close(mFd);
  }
  // The GET body of a command.
  void Answer(const std::string& command, const std::string& body) {
    std::lock_guard<std::mutex> lock(mMutex);
    mAnswers[command] = body;
  }
  // The HEAD answer of a command ("" holds the connection unanswered).
  void HeadStatus(const std::string& command, const std::string& status) {
    std::lock_guard<std::mutex> lock(mMutex);
    mHeads[command] = status;
  }
  // The first lines of the GET requests, and of the HEAD requests.
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
  }
  std::vector<std::string> Probes() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mProbes;
  }
  int Port() const { return mPort; }
  std::string Address(const char* page = "/verWen.php") const { return "127.0.0.1:" + std::to_string(mPort) + page; }

 private:
  void Serve() {
    while (!mStop) {
      pollfd p{mFd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept(mFd, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[1024];
      for (int rounds = 0; rounds < 100 && request.find("\n\n") == std::string::npos; ++rounds) {
        pollfd q{client, POLLIN, 0};
        if (::poll(&q, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      const std::string line = request.substr(0, request.find('\n'));
      const size_t at = line.find("&cmd=");
      std::string command = at == std::string::npos ? "" : line.substr(at + 5);
      command = command.substr(0, command.find(' '));
      const bool head = line.compare(0, 5, "HEAD ") == 0;
      std::string reply;
      bool answered = false;
      {
        std::lock_guard<std::mutex> lock(mMutex);
        (head ? mProbes : mRequests).push_back(line);
        if (head) {
          auto it = mHeads.find(command);
          reply = it != mHeads.end() ? it->second : "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
          answered = !reply.empty();
        } else {
          auto it = mAnswers.find(command);
          if (it != mAnswers.end()) {
            reply = it->second;
            answered = true;
          }
        }
      }
      if (!answered) {
        mHeld.push_back(client);
        continue;
      }
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  int mFd = -1;
  int mPort = 0;
  std::atomic<bool> mStop{false};
  std::thread mThread;
  std::mutex mMutex;
  std::map<std::string, std::string> mAnswers;
  std::map<std::string, std::string> mHeads;
  std::vector<std::string> mRequests;
  std::vector<std::string> mProbes;
  std::vector<int> mHeld;
};

}  // namespace nettest
