// The datagram socket on loopback: queries and answers, ids, and datagrams
// that are malformed.
#include "net/udpbroadcastsocket.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/udpdatagram.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "tests/support/recordingconsole.h"

namespace {

// A UDP port free on loopback (for a moment).
int FreeUdpPort() {
  const int fd = platform::SocketCreate(platform::SOCKET_DATAGRAM);
  // Port 0 leaves the choice of a free port to the system, and SocketLocalAddress then reads back
  // which one was given.
  platform::SocketBind(fd, platform::SocketAddress{0x7F000001, 0});
  platform::SocketAddress bound;
  platform::SocketLocalAddress(fd, bound);
  // Closing releases the port for the socket under test, but other processes can take it as well,
  // so the number is only a likely candidate. Socket::Open therefore tries again with a new port.
  platform::SocketClose(fd);
  return bound.port;
}

// Keeps what the socket reports as formatted text, so that a test can compare it after the message
// objects are gone. Senders of answers and of queries share one list, in the order of the
// callbacks.
class Recorder : public UdpSocketListener {
 public:
  void OnAnswer(const char* sender, KeyValueMessage* answer, float seconds) override {
    std::string text;
    answer->Format(text);
    answers.push_back(text);
    senders.push_back(sender);
    lastSeconds = seconds;
  }
  void OnQuery(const char* sender, KeyValueMessage* query, std::vector<KeyValueMessage*>& list) override {
    std::string text;
    query->Format(text);
    queries.push_back(text);
    senders.push_back(sender);
    // Each reply text becomes a new message on the list. The recorder keeps no pointer to it and
    // does not release it, so that is left to whoever passed the list.
    for (const std::string& a : reply) {
      KeyValueMessage* m = CreateKeyValueMessage();
      m->Parse(a);
      list.push_back(m);
    }
  }
  std::vector<std::string> answers, queries, senders, reply;
  // Negative until the first answer, which lets a test tell "no answer yet" from an answer after 0
  // seconds.
  float lastSeconds = -1.0f;
};

// Owns one socket together with its listener. The destructor body runs before the members are
// destroyed, so the recorder is still alive while the socket closes.
struct Socket {
  Socket() : socket(CreateUdpSocket()) {}
  ~Socket() {
    socket->Close();
    ReleaseUdpSocket(socket);
  }
  UdpBroadcastSocket* socket;
  Recorder recorder;
  int port = 0;
  // Makes up to five attempts, each on a newly chosen port, because a port can be taken between
  // FreeUdpPort and Open. After success, port holds the number that other sockets send to.
  bool Open(bool anyId = false) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      port = FreeUdpPort();
      if (socket->Open(port, &recorder, anyId)) return true;
    }
    return false;
  }
};

// Polls all the sockets in turn until done() holds. The limit counts rounds with a sleep of 1 ms
// each, so the real time can be longer. The last call of done() also catches a condition met in
// the final round.
bool PollUntil(std::vector<UdpBroadcastSocket*> sockets, const std::function<bool()>& done, int limitMs = 2000) {
  for (int i = 0; i < limitMs && !done(); ++i) {
    for (UdpBroadcastSocket* s : sockets) s->Poll();
    platform::SleepMilliseconds(1);
  }
  return done();
}

// The caller has to release the returned message.
KeyValueMessage* Query(const std::string& text) {
  KeyValueMessage* m = CreateKeyValueMessage();
  m->Parse(text);
  return m;
}

TEST(UdpDatagram, HeaderAndLimits) {
  uint8_t header[4];
  // The header is four bytes, high byte first: the id 0x1234, then the length 8.
  UdpDatagram::WriteHeader(0x1234, false, 8, header);
  EXPECT_EQ(std::vector<uint8_t>(header, header + 4), (std::vector<uint8_t>{0x12, 0x34, 0x00, 0x08}));
  // The top bit of the length field marks an answer: 2048 is 0x0800, and with 0x8000 added it is
  // written as 0x88, 0x00.
  UdpDatagram::WriteHeader(7, true, 2048, header);
  EXPECT_EQ(std::vector<uint8_t>(header, header + 4), (std::vector<uint8_t>{0x00, 0x07, 0x88, 0x00}));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    UdpDatagram::Result result;
  };
  // Id 1, the answer bit and length 2048, followed by exactly that much text: the longest datagram
  // that Read accepts.
  std::vector<uint8_t> longest = {0, 1, 0x88, 0x00};
  longest.resize(4 + 2048, 'x');
  // The lengths are high byte first, so 0x0B, 0xB8 announces 3000. That case has only one byte of
  // text and still gives kTooLong, so the limit takes precedence over the comparison with the real
  // size.
  const Case cases[] = {
      {"a query", {0, 5, 0, 3, 'a', '=', '1'}, UdpDatagram::kOk},
      {"2048 bytes", longest, UdpDatagram::kOk},
      {"3000 announced", {0, 5, 0x0B, 0xB8, 'a'}, UdpDatagram::kTooLong},
      {"shorter than announced", {0, 5, 0, 3, 'a'}, UdpDatagram::kMismatch},
      {"longer than announced", {0, 5, 0, 1, 'a', 'b'}, UdpDatagram::kMismatch},
      {"three bytes", {0, 5, 0}, UdpDatagram::kShort},
  };
  for (const Case& c : cases) {
    UdpDatagram d;
    EXPECT_EQ(UdpDatagram::Read(c.bytes.data(), c.bytes.size(), d), c.result) << c.name;
  }
  UdpDatagram d;
  ASSERT_EQ(UdpDatagram::Read(longest.data(), longest.size(), d), UdpDatagram::kOk);
  EXPECT_TRUE(d.answer);
  EXPECT_EQ(d.id, 1);
  EXPECT_EQ(d.text.size(), 2048u);
}

// Only four dotted numbers give a single destination. A name such as "localhost" is not resolved,
// and three numbers, an empty text and null likewise give 255.255.255.255.
TEST(UdpDatagram, QueriesToAnythingButADottedAddressAreBroadcasts) {
  struct Case {
    const char* address;
    uint32_t destination;
  };
  const Case cases[] = {{"", 0xFFFFFFFFu},         {nullptr, 0xFFFFFFFFu},     {"localhost", 0xFFFFFFFFu},
                        {"10.0.0.1", 0x0A000001u}, {"127.0.0.1", 0x7F000001u}, {"1.2.3", 0xFFFFFFFFu}};
  for (const Case& c : cases)
    EXPECT_EQ(UdpDatagram::Destination(c.address), c.destination) << (c.address ? c.address : "null");
}

TEST(UdpBroadcastSocket, AQueryGetsTheAnswersTheLastAddedFirst) {
  Socket asker, answerer;
  ASSERT_TRUE(asker.Open());
  ASSERT_TRUE(answerer.Open());
  answerer.recorder.reply = {"n=1", "n=2"};
  KeyValueMessage* query = Query("game=KV4");
  ASSERT_TRUE(asker.socket->Send(answerer.port, query, "127.0.0.1", false));
  // The query is released before the answerer is polled, so the text recorded there can only have
  // come from the datagram.
  ReleaseKeyValueMessage(query);
  // Both ends need polling: the answerer to read the query and reply, the asker to collect the
  // answers.
  ASSERT_TRUE(PollUntil({asker.socket, answerer.socket}, [&] { return asker.recorder.answers.size() == 2; }));
  EXPECT_EQ(answerer.recorder.queries, std::vector<std::string>{"game=KV4"});
  EXPECT_EQ(asker.recorder.answers, (std::vector<std::string>{"n=2", "n=1"}));
  EXPECT_EQ(asker.recorder.senders[0], "127.0.0.1");
  EXPECT_GE(asker.recorder.lastSeconds, 0.0f);
}

TEST(UdpBroadcastSocket, AQueryOnTheWire) {
  Socket asker;
  ASSERT_TRUE(asker.Open());
  // A plain platform socket receives here, so the bytes are compared as sent, without the parsing
  // of UdpBroadcastSocket.
  const int raw = platform::SocketCreate(platform::SOCKET_DATAGRAM);
  ASSERT_TRUE(platform::SocketBind(raw, platform::SocketAddress{0x7F000001, 0}));
  platform::SocketAddress bound;
  platform::SocketLocalAddress(raw, bound);
  KeyValueMessage* query = Query("game=KV4");
  ASSERT_TRUE(asker.socket->Send(bound.port, query, "127.0.0.1", false));
  const uint16_t id = asker.socket->GetLastQueryId();
  // With true as the last argument, Send repeats the id of the query before it, so both datagrams
  // must be identical.
  ASSERT_TRUE(asker.socket->Send(bound.port, query, "127.0.0.1", true));  // the same id
  EXPECT_EQ(asker.socket->GetLastQueryId(), id);
  ReleaseKeyValueMessage(query);
  for (int i = 0; i < 2; ++i) {
    uint8_t buffer[64];
    platform::SocketPollEntry entry{raw, platform::SOCKPOLL_IN, 0};
    // Waits at most two seconds for each datagram, so a lost one fails the test instead of
    // blocking in SocketReceive.
    ASSERT_EQ(platform::SocketPoll(&entry, 1, 2000), 1);
    const long got = platform::SocketReceive(raw, buffer, sizeof buffer);
    // The id with its high byte first, the length 8 with the answer bit clear, then the eight
    // characters of the text.
    const std::vector<uint8_t> expected = {
        static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id), 0, 8, 'g', 'a', 'm', 'e', '=', 'K', 'V', '4'};
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + got), expected);
  }
  EXPECT_LE(id, 0x7FFF);  // ids of the game's generator range
  platform::SocketClose(raw);
}

TEST(UdpBroadcastSocket, SendRefusesEmptyAndLongTexts) {
  Socket s;
  ASSERT_TRUE(s.Open());
  KeyValueMessage* empty = CreateKeyValueMessage();
  EXPECT_FALSE(s.socket->Send(s.port, empty, "127.0.0.1", false));
  KeyValueMessage* longest = CreateKeyValueMessage();
  // Send is stricter than UdpDatagram::Read: a text of 2048 bytes can be read but not sent, and
  // 2047 is the longest that goes out.
  longest->Set("k", std::string(2048 - 2, 'v'));  // "k=" and 2046: 2048 bytes
  EXPECT_FALSE(s.socket->Send(s.port, longest, "127.0.0.1", false));
  longest->Set("k", std::string(2047 - 2, 'v'));
  EXPECT_TRUE(s.socket->Send(s.port, longest, "127.0.0.1", false));
  EXPECT_FALSE(s.socket->Send(0, longest, "127.0.0.1", false));
  EXPECT_FALSE(s.socket->Send(s.port, nullptr, "127.0.0.1", false));
  ReleaseKeyValueMessage(empty);
  ReleaseKeyValueMessage(longest);
  UdpBroadcastSocket* other = CreateUdpSocket();
  // Open refuses port 0 and a missing listener. The socket is then released without ever having
  // been open.
  EXPECT_FALSE(other->Open(0, &s.recorder, false));
  EXPECT_FALSE(other->Open(1234, nullptr, false));
  ReleaseUdpSocket(other);
}

TEST(UdpBroadcastSocket, AnswersOfOtherIdsAreIgnoredUnlessAnyIsAccepted) {
  for (bool any : {false, true}) {
    Socket asker, raw;
    ASSERT_TRUE(asker.Open(any));
    // This end only takes in the query. Its recorder has no reply texts, so the one answer the
    // asker can get is the one built by hand below.
    ASSERT_TRUE(raw.Open());
    KeyValueMessage* query = Query("q=1");
    ASSERT_TRUE(asker.socket->Send(raw.port, query, "127.0.0.1", false));
    ReleaseKeyValueMessage(query);
    ASSERT_TRUE(PollUntil({raw.socket}, [&] { return raw.recorder.queries.size() == 1; }));
    // An answer with another id, sent by hand.
    const uint16_t other = static_cast<uint16_t>(asker.socket->GetLastQueryId() ^ 0x5A5A);
    std::vector<uint8_t> datagram(4);
    // The datagram is well formed, since the length 3 matches "a=1". Only the id is wrong: XOR
    // with a nonzero constant always changes it.
    UdpDatagram::WriteHeader(other, true, 3, datagram.data());
    datagram.insert(datagram.end(), {'a', '=', '1'});
    const int fd = platform::SocketCreate(platform::SOCKET_DATAGRAM);
    const platform::SocketAddress to{0x7F000001, static_cast<uint16_t>(asker.port)};
    const platform::SocketSlice slice{datagram.data(), datagram.size()};
    platform::SocketSendGather(fd, &slice, 1, &to);
    platform::SocketClose(fd);
    // The result is not checked, because with any false the wait is meant to run out. The 200
    // rounds give a wrongly accepted answer time to show up.
    PollUntil(
        {asker.socket}, [&] { return !asker.recorder.answers.empty(); }, any ? 2000 : 200);
    EXPECT_EQ(asker.recorder.answers.size(), any ? 1u : 0u) << any;
  }
}

TEST(UdpBroadcastSocket, MalformedDatagramsAreLoggedAndSkipped) {
  // Created before the socket, so that it is in place for whatever the socket prints.
  RecordingConsole console;
  Socket s;
  ASSERT_TRUE(s.Open());
  const int fd = platform::SocketCreate(platform::SOCKET_DATAGRAM);
  const platform::SocketAddress to{0x7F000001, static_cast<uint16_t>(s.port)};
  auto send = [&](const std::vector<uint8_t>& bytes) {
    const platform::SocketSlice slice{bytes.data(), bytes.size()};
    platform::SocketSendGather(fd, &slice, 1, &to);
  };
  send({0, 1, 0x0B, 0xB8, 'a', '=', '1'});  // announces 3000
  send({0, 1});                             // no header
  send({0, 1, 0, 5, 'a', '=', '1'});        // shorter than announced
  send({0, 1, 0, 3, 'a', '=', '='});        // not a key/value text
  std::vector<uint8_t> huge(5000, 'x');     // longer than any datagram of the search
  send(huge);
  // Sent last, so that its arrival tells the test that the malformed datagrams before it have been
  // dealt with.
  send({0, 2, 0, 3, 'o', '=', 'k'});  // a good query after them
  ASSERT_TRUE(PollUntil({s.socket}, [&] { return !s.recorder.queries.empty(); }));
  platform::SocketClose(fd);
  // Exactly one entry: none of the malformed datagrams reached OnQuery, and none of them stopped
  // the socket from reading on.
  EXPECT_EQ(s.recorder.queries, std::vector<std::string>{"o=k"});
  EXPECT_TRUE(console.Mentions("announces more than 2048 bytes")) << console.All();
  EXPECT_TRUE(console.Mentions("shorter than its header"));
  EXPECT_TRUE(console.Mentions("does not hold the length it announces"));
  EXPECT_TRUE(console.Mentions("holds no key/value text"));
  EXPECT_TRUE(console.Mentions("from 127.0.0.1:"));
}

TEST(UdpBroadcastSocket, AFloodOfMalformedDatagramsWritesOneLineOfEachFault) {
  RecordingConsole console;
  Socket s;
  ASSERT_TRUE(s.Open());
  const int fd = platform::SocketCreate(platform::SOCKET_DATAGRAM);
  const platform::SocketAddress to{0x7F000001, static_cast<uint16_t>(s.port)};
  auto send = [&](const std::vector<uint8_t>& bytes) {
    const platform::SocketSlice slice{bytes.data(), bytes.size()};
    platform::SocketSendGather(fd, &slice, 1, &to);
  };
  // The two faults alternate, so holding back only a line equal to the previous one would still
  // print all 200. One line each needs a memory kept per fault.
  for (int i = 0; i < 100; ++i) {
    send({0, 1});                       // no header
    send({0, 1, 0, 3, 'a', '=', '='});  // not a key/value text
  }
  send({0, 2, 0, 3, 'o', '=', 'k'});  // a good query after them
  ASSERT_TRUE(PollUntil(
      {s.socket}, [&] { return !s.recorder.queries.empty(); }, 5000));
  platform::SocketClose(fd);
  auto lines = [&](const char* fault) {
    int n = 0;
    // Each comparison adds 0 or 1, which gives the number of lines with the fault. Mentions could
    // not tell one line from a hundred.
    for (const std::string& line : console.printed) n += line.find(fault) != std::string::npos;
    return n;
  };
  EXPECT_EQ(lines("shorter than its header"), 1) << console.All();
  EXPECT_EQ(lines("holds no key/value text"), 1);
  EXPECT_EQ(s.recorder.queries, std::vector<std::string>{"o=k"});
}

}  // namespace
