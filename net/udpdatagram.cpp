/*
 * Converts between the raw bytes of a search datagram and its id, answer flag and text, keeping no
 * state between calls.
 */
#include "net/udpdatagram.h"

#include "platform/socket.h"

UdpDatagram::Result UdpDatagram::Read(const uint8_t* data, size_t size, UdpDatagram& out) {
  if (data == nullptr || size < kHeaderBytes) return kShort;
  const int length = (data[2] & 0x7F) << 8 | data[3];
  // Tested before the sizes are compared, so an oversized announcement gives kTooLong however many
  // bytes arrived.
  if (length > kMaxPayload) return kTooLong;
  if (size != static_cast<size_t>(kHeaderBytes + length)) return kMismatch;
  // Nothing is written before the last check, so a refused datagram leaves out as it was.
  out.id = static_cast<uint16_t>(data[0] << 8 | data[1]);
  out.answer = (data[2] & 0x80) != 0;
  out.text.assign(reinterpret_cast<const char*>(data + kHeaderBytes), static_cast<size_t>(length));
  return kOk;
}

void UdpDatagram::WriteHeader(uint16_t id, bool answer, int length, uint8_t header[kHeaderBytes]) {
  header[0] = static_cast<uint8_t>(id >> 8);
  header[1] = static_cast<uint8_t>(id);
  // An answer of 300 bytes (0x012C) gets 0x81 here and 0x2C in the next byte; Read then expects
  // 304 bytes in all.
  header[2] = static_cast<uint8_t>((answer ? 0x80 : 0) | ((length >> 8) & 0x7F));
  header[3] = static_cast<uint8_t>(length);
}

const char* UdpDatagram::Describe(Result result) {
  switch (result) {
    case kOk: return "well formed";
    case kShort: return "shorter than its header";
    case kTooLong: return "announces more than 2048 bytes";
    case kMismatch: return "does not hold the length it announces";
  }
  return "";
}

uint32_t UdpDatagram::Destination(const char* address) {
  uint32_t ip = 0;
  if (address != nullptr && *address != '\0' && platform::ParseIpv4(address, ip)) return ip;
  return 0xFFFFFFFFu;
}
