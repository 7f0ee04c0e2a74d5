// The network's start and end, and the adapter choice.
#include "net/network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registrations/gameregistrations.h"
#include "baselib/threads/timermanager.h"
#include "net/devicemanager.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "tests/support/recordingconsole.h"

namespace {

// Checks the network's start and stop, its clock, its print prefix and the choice of an adapter
// from hand-built interface lists. The tests work on state shared by the whole process: the
// network itself, the time source and the cvar::net_ variables. A test that starts the network or
// installs a clock therefore puts it back before it ends. The adapter tests call Choose and Apply
// directly with records from Interface, so they don't depend on the machine's own adapters.
TEST(Network, StartAndEndAreLoggedInPairs) {
  RecordingConsole console;
  EXPECT_TRUE(Net::Initialize());  // loopback at least qualifies
  EXPECT_TRUE(Net::IsInitialized());
  EXPECT_TRUE(Net::DeviceManager::GetInstance()->IsScanned());
  Net::Shutdown();
  EXPECT_FALSE(Net::IsInitialized());
  EXPECT_FALSE(Net::DeviceManager::GetInstance()->IsScanned());
  Net::Shutdown();  // once only
  // Exactly two lines prove that the second Shutdown printed nothing.
  ASSERT_EQ(console.printed.size(), 2u) << console.All();
  EXPECT_EQ(console.printed[0], "Init Network...");
  EXPECT_EQ(console.printed[1], "Destroy Network...");
  std::string host;
  if (platform::HostName(host)) {
    EXPECT_EQ(std::string(cvar::net_localhostname().GetString()), host);
  }
  uint32_t ip = 0;
  EXPECT_TRUE(platform::ParseIpv4(cvar::net_localip().GetString(), ip)) << cvar::net_localip().GetString();
}

TEST(Network, TheClockCountsSecondsOfTheTimers) {
  // The source starts away from zero, so the 0.0 read after the first Tick shows that GetTime
  // counts from the network's start, not from the source's own origin.
  platform::ManualTimeSource clock(5'000'000'000);
  platform::SetTimeSource(&clock);
  EXPECT_EQ(Net::GetTime(), 0.0f);  // not started
  Net::Initialize();
  TimerManager::GetInstance()->Tick();
  EXPECT_EQ(Net::GetTime(), 0.0f);
  clock.AdvanceSeconds(2.5);
  TimerManager::GetInstance()->Tick();
  EXPECT_FLOAT_EQ(Net::GetTime(), 2.5f);
  Net::Shutdown();
  EXPECT_EQ(Net::GetTime(), 0.0f);
  // The clock is a local variable, so the time source must let go of its address before the test
  // returns.
  platform::SetTimeSource(nullptr);
}

TEST(Network, PrintfPutsItsPrefix) {
  RecordingConsole console;
  Net::Printf("%s %d", "value", 5);
  EXPECT_EQ(console.Last(), "Net::value 5");
}

platform::NetworkInterface Interface(unsigned flags, const char* address) {
  platform::NetworkInterface record;
  record.flags = flags;
  platform::ParseIpv4(address, record.address);
  platform::ParseIpv4("255.255.0.0", record.netmask);
  platform::ParseIpv4("10.1.255.255", record.broadcast);
  return record;
}

TEST(Network, TheAdapterChoice) {
  using namespace platform;
  const unsigned up = IFACE_UP, lo = IFACE_LOOPBACK, ppp = IFACE_POINTTOPOINT, bc = IFACE_BROADCAST;
  struct Case {
    const char* name;
    std::vector<NetworkInterface> list;
    // Index into list, or -1 when no interface qualifies.
    int chosen;
  };
  const Case cases[] = {
      {"a dial-up adapter before Ethernet", {Interface(up | bc, "10.1.0.5"), Interface(up | ppp, "10.2.0.1")}, 1},
      {"Ethernet before loopback", {Interface(up | lo, "127.0.0.1"), Interface(up | bc, "10.1.0.5")}, 1},
      {"only loopback", {Interface(up | lo, "127.0.0.1")}, 0},
      {"a point-to-point loopback counts as loopback",
       {Interface(up | lo | ppp, "127.0.0.1"), Interface(up, "10.1.0.9")},
       1},
      {"interfaces that are down", {Interface(bc, "10.1.0.5"), Interface(lo, "127.0.0.1")}, -1},
      {"none", {}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Net::DeviceManager::Choose(c.list), c.chosen) << c.name;
  // Beyond the first 32 interfaces nothing counts.
  std::vector<NetworkInterface> many(32, Interface(bc, "10.9.9.9"));
  // This usable adapter is the 33rd entry, index 32, just past the part that is looked at.
  many.push_back(Interface(up | bc, "10.1.0.5"));
  EXPECT_EQ(Net::DeviceManager::Choose(many), -1);
  // The same long list now gives 3, so its length alone doesn't rule it out.
  many[3] = Interface(up | bc, "10.3.0.3");
  EXPECT_EQ(Net::DeviceManager::Choose(many), 3);
}

TEST(Network, TheChosenAdapterFillsTheVariables) {
  using namespace platform;
  // The second entry wins as point-to-point. Its flags lack IFACE_BROADCAST, so broadcast support
  // reads false although the broadcast address is filled in.
  ASSERT_TRUE(Net::DeviceManager::Apply({Interface(IFACE_UP | IFACE_LOOPBACK, "127.0.0.1"),
                                         Interface(IFACE_UP | IFACE_POINTTOPOINT | IFACE_MULTICAST, "10.2.0.1")}));
  EXPECT_STREQ(cvar::net_localip().GetString(), "10.2.0.1");
  EXPECT_STREQ(cvar::net_devicenetmask().GetString(), "255.255.0.0");
  EXPECT_STREQ(cvar::net_devicebcastaddr().GetString(), "10.1.255.255");
  EXPECT_FALSE(cvar::net_devicebcastsupp().GetBool());
  EXPECT_TRUE(cvar::net_devicemcastsupp().GetBool());
  EXPECT_TRUE(cvar::net_deviceppp().GetBool());
  // A list without a usable adapter changes nothing.
  EXPECT_FALSE(Net::DeviceManager::Apply({Interface(IFACE_LOOPBACK, "127.0.0.5")}));
  EXPECT_STREQ(cvar::net_localip().GetString(), "10.2.0.1");
}

}  // namespace
