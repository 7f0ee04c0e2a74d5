// The peer-to-peer layer on loopback: the mesh, transfers, levels and the
// handshake's failures.
#include <gtest/gtest.h>

#include "app/registrations/registerall.h"
#include "tests/net/p2pfixture.h"
#include "tests/support/recordingconsole.h"

namespace {

using nettest::Mesh;

class GameP2PTest : public ::testing::Test {
 protected:
  void SetUp() override { Net::Initialize(); }
  void TearDown() override { Net::Shutdown(); }
  RecordingConsole console;
};

TEST_F(GameP2PTest, HostAndThreeClientsFormAFullMesh) {
  Mesh mesh(3);
  ASSERT_GT(mesh.port, 0);
  ASSERT_TRUE(mesh.Form()) << console.All();
  EXPECT_EQ(mesh.hostApp->joined, (std::vector<int>{1, 2, 3}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mesh.clientPeers[i]->GetOwnId(), i + 1);
    EXPECT_EQ(mesh.clientApps[i]->connectedToHost, 1);
    EXPECT_EQ(mesh.clientApps[i]->acceptData, (std::vector<uint8_t>{'w', 'e', 'l', 'c', 'o', 'm', 'e'}));
    EXPECT_EQ(mesh.clientApps[i]->peers.size(), 2u);
  }
}

}  // namespace
