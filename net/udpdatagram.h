#pragma once
// UdpDatagram: the datagram of the local-network search. A 4-byte header,
// then the payload, the text of one key/value message without a terminator:
//   bytes 0-1  query id, big-endian (an answer repeats its query's id)
//   bytes 2-3  big-endian: bit 15 set for an answer, bits 0-14 the payload
//              length in bytes (at most 2048)
// A datagram holds exactly the header and the announced payload.
#include <cstddef>
#include <cstdint>
#include <string>

struct UdpDatagram {
  static constexpr int kHeaderBytes = 4;
  static constexpr int kMaxPayload = 2048;

  enum Result {
    kOk,
    kShort,     // less than a header
    kTooLong,   // announces more than 2048 bytes
    kMismatch,  // longer or shorter than it announces
  };

  uint16_t id = 0;
  bool answer = false;
  std::string text;

  // Reads a whole datagram of size bytes.
  static Result Read(const uint8_t* data, size_t size, UdpDatagram& out);
  static void WriteHeader(uint16_t id, bool answer, int length, uint8_t header[kHeaderBytes]);
  static const char* Describe(Result result);
  // Where a query to the address text goes: the dotted IPv4 address, or the
  // broadcast address 255.255.255.255 for an empty text or anything else
  // (names are not resolved). Host order.
  static uint32_t Destination(const char* address);
};
