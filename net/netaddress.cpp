/*
 * Converts IPv4 addresses between text, host-order words, socket addresses and four stored bytes,
 * the most significant first. FromString resets the object, splits off the port, tries the dotted
 * form and only then asks the resolver. The class is derived from the bytes, so a new setter that
 * should keep it current has to call UpdateClass after changing them.
 */
#include "net/netaddress.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

NetAddress::NetAddress() = default;

NetAddress::NetAddress(const char* text) { FromString(text); }

NetAddress::NetAddress(const BLString& text) { FromString(text.c_str()); }

NetAddress::~NetAddress() = default;

void NetAddress::Reset() {
  std::memset(mIP, 0, sizeof mIP);
  mPort = 0;
  mValid = true;
  mAddressClass = 0;
}

void NetAddress::UpdateClass() {
  const uint32_t a = GetU32();
  if ((a >> 28) == 0xE)
    mAddressClass = 4;
  else if ((a >> 29) == 0x6)
    mAddressClass = 3;
  else if ((a >> 30) == 0x2)
    mAddressClass = 2;
  else if ((a >> 31) == 0)
    mAddressClass = 1;
  else
    mAddressClass = 0;
}

uint32_t NetAddress::GetU32() const {
  return static_cast<uint32_t>(mIP[0]) << 24 | static_cast<uint32_t>(mIP[1]) << 16 |
         static_cast<uint32_t>(mIP[2]) << 8 | mIP[3];
}

namespace {

// Four decimal parts 0..255 and nothing else.
bool ScanDotted(const char* text, uint8_t out[4]) {
  int parts[4];
  int used = 0;
  if (std::sscanf(text, "%d.%d.%d.%d%n", &parts[0], &parts[1], &parts[2], &parts[3], &used) != 4) return false;
  if (text[used] != '\0') return false;
  for (int i = 0; i < 4; ++i) {
    if (parts[i] < 0 || parts[i] > 255) return false;
    out[i] = static_cast<uint8_t>(parts[i]);
  }
  return true;
}

}  // namespace

bool NetAddress::FromString(const char* text) {
  Reset();
  if (text == nullptr) text = "";
  std::string host(text);
  const size_t colon = host.find(':');
  long port = 0;
  if (colon != std::string::npos) {
    // strtol sets errno on overflow but does not clear it, so an older error would otherwise
    // reject a good port. Without digits after the colon the port is 0.
    errno = 0;
    port = std::strtol(host.c_str() + colon + 1, nullptr, 10);
    // Cuts the port off for the scan and the resolver; it has to be read before this.
    host.resize(colon);
    if (errno != 0 || port < 0 || port > 65535) {
      mValid = false;
      return false;
    }
  }
  uint8_t parts[4];
  if (ScanDotted(host.c_str(), parts)) {
    std::memcpy(mIP, parts, sizeof mIP);
  } else {
    uint32_t ip = 0;
    if (!platform::ResolveIpv4(host.c_str(), ip)) {
      mValid = false;
      return false;
    }
    mIP[0] = static_cast<uint8_t>(ip >> 24);
    mIP[1] = static_cast<uint8_t>(ip >> 16);
    mIP[2] = static_cast<uint8_t>(ip >> 8);
    mIP[3] = static_cast<uint8_t>(ip);
  }
  mPort = static_cast<uint16_t>(port);
  mValid = true;
  UpdateClass();
  return true;
}

void NetAddress::SetFromSocketAddress(const platform::SocketAddress& address) {
  SetFromU32(address.ip);
  // Set after SetFromU32, which zeroes the port.
  mPort = address.port;
}

void NetAddress::SetFromU32(uint32_t hostOrderAddress) {
  mIP[0] = static_cast<uint8_t>(hostOrderAddress >> 24);
  mIP[1] = static_cast<uint8_t>(hostOrderAddress >> 16);
  mIP[2] = static_cast<uint8_t>(hostOrderAddress >> 8);
  mIP[3] = static_cast<uint8_t>(hostOrderAddress);
  mPort = 0;
  mValid = true;
  UpdateClass();
}

void NetAddress::SetIP(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  mIP[0] = a;
  mIP[1] = b;
  mIP[2] = c;
  mIP[3] = d;
}

// Unlike operator=, this does not take over the other's valid flag: a copy sets it to true and
// recomputes the class, while an equal address and port leave both as they were.
void NetAddress::Assign(const NetAddress& other) {
  if (*this == other) return;
  std::memcpy(mIP, other.mIP, sizeof mIP);
  mPort = other.mPort;
  mValid = true;
  UpdateClass();
}

bool NetAddress::SameIP(const NetAddress& other) const { return std::memcmp(mIP, other.mIP, sizeof mIP) == 0; }

bool NetAddress::IsAny() const { return GetU32() == 0; }

platform::SocketAddress NetAddress::ToSocketAddress() const { return platform::SocketAddress{GetU32(), mPort}; }

const char* NetAddress::ToString() const {
  thread_local char text[32];
  std::snprintf(text, sizeof text, "%i.%i.%i.%i:%i", mIP[0], mIP[1], mIP[2], mIP[3], mPort);
  return text;
}

const char* NetAddress::ToStringNoPort() const {
  thread_local char text[32];
  std::snprintf(text, sizeof text, "%i.%i.%i.%i", mIP[0], mIP[1], mIP[2], mIP[3]);
  return text;
}

bool NetAddress::ResolveName(BLString& name) const {
  std::string found;
  if (platform::ReverseLookup(GetU32(), found)) {
    name = found.c_str();
    return true;
  }
  name = ToStringNoPort();
  return false;
}
