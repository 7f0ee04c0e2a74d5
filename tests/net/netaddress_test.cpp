// NetAddress: texts, classes, comparisons and the address record.
#include "net/netaddress.h"

#include <gtest/gtest.h>

namespace {

TEST(NetAddress, TextsGiveAddressPortAndClass) {
  struct Case {
    const char* text;
    bool valid;
    const char* shown;
    int addressClass;
  };
  const Case cases[] = {
      {"192.168.0.7:58282", true, "192.168.0.7:58282", 3},
      {"10.0.0.1", true, "10.0.0.1:0", 1},
      {"224.0.1.0:12345", true, "224.0.1.0:12345", 4},
      {"172.16.3.4:1", true, "172.16.3.4:1", 2},
      {"240.0.0.1:5", true, "240.0.0.1:5", 0},
      {"127.0.0.1:65535", true, "127.0.0.1:65535", 1},
      {"127.0.0.1:65536", false, "0.0.0.0:0", 0},
      {"127.0.0.1:-1", false, "0.0.0.0:0", 0},
      {"300.1.1.1", false, "0.0.0.0:0", 0},  // no address: a name that does not resolve
      {"no-such-host.invalid:80", false, "0.0.0.0:0", 0},
  };
  for (const Case& c : cases) {
    NetAddress a(c.text);
    EXPECT_EQ(a.IsValid(), c.valid) << c.text;
    EXPECT_STREQ(a.ToString(), c.shown) << c.text;
    EXPECT_EQ(a.GetAddressClass(), c.addressClass) << c.text;
  }
  // A fresh address prints like a failed one but is valid; only IsValid separates them.
  NetAddress fresh;
  EXPECT_TRUE(fresh.IsValid());
  EXPECT_TRUE(fresh.IsAny());
  EXPECT_STREQ(fresh.ToStringNoPort(), "0.0.0.0");
}

// SameIP ignores the port, while == needs both to match.
TEST(NetAddress, ComparisonsAndAssignment) {
  NetAddress a("10.0.0.1:1"), b("10.0.0.1:2"), c("10.0.0.2:1");
  EXPECT_TRUE(a.SameIP(b));
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a.SameIP(c));
  NetAddress invalid("300.1.1.1");
  NetAddress copy(invalid);
  EXPECT_FALSE(copy.IsValid());  // a copy keeps what it copies
  copy.Assign(c);
  EXPECT_TRUE(copy.IsValid());
  EXPECT_TRUE(copy == c);
  copy.SetIP(1, 2, 3, 4);
  copy.SetPort(99);
  EXPECT_STREQ(copy.ToString(), "1.2.3.4:99");
  // The first octet is the highest byte, whatever the byte order of the machine.
  EXPECT_EQ(copy.GetU32(), 0x01020304u);
  const platform::SocketAddress socket = copy.ToSocketAddress();
  EXPECT_EQ(socket.ip, 0x01020304u);
  EXPECT_EQ(socket.port, 99);
  NetAddress back;
  back.SetFromSocketAddress(socket);
  EXPECT_TRUE(back == copy);
}

// The result is false, yet the name is filled, so a caller can print it without checking.
TEST(NetAddress, ResolveNameFallsBackToTheDottedAddress) {
  NetAddress a("192.0.2.1");  // a documentation address: no name
  BLString name;
  EXPECT_FALSE(a.ResolveName(name));
  EXPECT_EQ(name, "192.0.2.1");
}

}  // namespace
