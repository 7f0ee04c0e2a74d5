#include "net/network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/console/configvar.h"
#include "baselib/console/console.h"
#include "net/gamep2ppeer.h"
#include "net/gverwenlayer.h"
#include "platform/process.h"

namespace {

std::vector<std::string> gLines;
void RememberLine(const BLString& line) { gLines.emplace_back(line.Text()); }

TEST(Network, StartFillsTheHostNameAndIsLoggedInPairs) {
  ConfigVar hostName("net_localhostname", "", CVF_READONLY);
  Console::GetCurrent()->SetLineCallback(RememberLine);
  gLines.clear();
  EXPECT_TRUE(InitNetwork());
  EXPECT_TRUE(IsNetworkStarted());
  DestroyNetwork();
  Console::GetCurrent()->SetLineCallback(nullptr);
  EXPECT_FALSE(IsNetworkStarted());
  ASSERT_EQ(gLines.size(), 2u);
  EXPECT_EQ(gLines[0], "Init Network...");
  EXPECT_EQ(gLines[1], "Destroy Network...");
  std::string host;
  if (platform::HostName(host)) {
    EXPECT_EQ(std::string(hostName.GetString()), host);  // read-only for "set" only
  }
}

TEST(Network, PeersStartAndTheVersionRequestFailsCleanly) {
  GameP2PHostPeer host;
  GameP2PClientPeer client;
  EXPECT_TRUE(host.Start());
  EXPECT_TRUE(client.Start());
  client.Stop();
  EXPECT_FALSE(client.IsStarted());

  GVerWenLayer layer;
  EXPECT_FALSE(layer.MakeRequest("versions example/check?v=1"));
  layer.Update();
  EXPECT_FALSE(layer.IsFinished());
  EXPECT_FALSE(layer.IsSuccessful());
}

}  // namespace
