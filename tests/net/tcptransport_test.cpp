// The TCP transport on loopback: frames both ways, the wire format, control
// frames, the connection limit, the end of connections and the budget.
#include <gtest/gtest.h>

#include "net/tcpchannel.h"
#include "net/tcpiothread.h"
#include "tests/net/tcpfixture.h"

namespace {

using nettest::ClientRecorder;
using nettest::PollUntil;
using nettest::ServerRecorder;

TEST(TcpTransport, FramesTravelBothWaysInOrder) {
  TcpServer* server = CreateTcpServer();
  ServerRecorder serverSide;
  ASSERT_TRUE(server->Start(0, &serverSide, false, 0));
  TcpClient* client = CreateTcpClient();
  ClientRecorder clientSide;
  ASSERT_TRUE(client->Connect("127.0.0.1", server->GetPort(), &clientSide, false, 0));
  ASSERT_TRUE(PollUntil(server, {client}, [&] { return !serverSide.accepted.empty() && !clientSide.connects.empty(); }));
  EXPECT_TRUE(clientSide.connects[0]);
  for (int i = 0; i < 20; ++i) {
    BitMessage m = nettest::MessageOf(1 + i * 13, static_cast<uint8_t>(i));
    ASSERT_TRUE(client->Send(&m));
    ASSERT_TRUE(serverSide.accepted[0]->Send(&m));
  }
  ASSERT_TRUE(PollUntil(server, {client}, [&] {
    return serverSide.Of(0).received.size() == 20 && clientSide.received.size() == 20;
  }));
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(serverSide.Of(0).received[i].sequence, static_cast<uint32_t>(i));
    EXPECT_EQ(clientSide.received[i].bits, (1 + i * 13) * 8);
    EXPECT_EQ(clientSide.received[i].bytes, nettest::BytesOf(nettest::MessageOf(1 + i * 13, static_cast<uint8_t>(i))));
  }
  client->Disconnect();
  EXPECT_EQ(clientSide.disconnects, 1);
  ReleaseTcpClient(client);
  ASSERT_TRUE(PollUntil(server, {}, [&] { return serverSide.disconnects == 1; }));
  server->Stop();
  ReleaseTcpServer(server);
  EXPECT_EQ(TcpIoThread::GetRunningCount(), 0);
}

}  // namespace
