#pragma once
// NetAddress: an IPv4 address with a port, for the version-check transfer and
// the peer-to-peer layer. The address is kept as its four dotted parts a, b,
// c, d; valid is false only after a text that neither scans nor resolves, or
// names a port outside 0..65535. The class follows the address: 4 multicast
// (1110...), 3 (110...), 2 (10...), 1 (0...), 0 for 240.0.0.0 and above.
#include <cstdint>
#include <string>

#include "baselib/strings/blstring.h"
#include "platform/socket.h"

class NetAddress {
 public:
  // 0.0.0.0 port 0, valid, class 0.
  NetAddress();
  explicit NetAddress(const char* text);
  explicit NetAddress(const BLString& text);
  NetAddress(const NetAddress& other) = default;
  NetAddress& operator=(const NetAddress& other) = default;
  virtual ~NetAddress();

  // "a.b.c.d[:port]" or "name[:port]"; a name is resolved (blocking while
  // the resolver works) and its first address taken. A text that does not
  // resolve, or a port outside 0..65535, leaves 0.0.0.0:0 and not valid.
  bool FromString(const char* text);
  void SetFromSocketAddress(const platform::SocketAddress& address);
  // The address as a host-order word (127.0.0.1 is 0x7F000001), port 0.
  void SetFromU32(uint32_t hostOrderAddress);
  // The four parts only; neither valid nor the class changes.
  void SetIP(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
  // Copies address and port when either differs.
  void Assign(const NetAddress& other);

  uint16_t GetPort() const { return mPort; }
  void SetPort(uint16_t port) { mPort = port; }
  bool IsValid() const { return mValid; }
  int GetAddressClass() const { return mAddressClass; }
  const uint8_t* GetIP() const { return mIP; }
  uint32_t GetU32() const;
  // The same four address bytes; ports are not compared.
  bool SameIP(const NetAddress& other) const;
  // Address and port equal.
  bool operator==(const NetAddress& other) const { return SameIP(other) && mPort == other.mPort; }
  bool IsAny() const;
  platform::SocketAddress ToSocketAddress() const;

  // "a.b.c.d:port" and "a.b.c.d", in a buffer of the calling thread that the
  // next call overwrites.
  const char* ToString() const;
  const char* ToStringNoPort() const;
  // The registered name of the address (blocking); on failure the dotted
  // address and false.
  bool ResolveName(BLString& name) const;

 private:
  void Reset();
  void UpdateClass();

  uint8_t mIP[4] = {0, 0, 0, 0};
  uint16_t mPort = 0;  // host order
  bool mValid = true;
  int mAddressClass = 0;
};
