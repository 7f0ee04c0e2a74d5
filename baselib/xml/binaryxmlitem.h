#pragma once
// BinaryXMLItem: a piece of the binary form of a parameter document, and the
// little-endian field helpers of that form.
//
// Every integer is a little-endian 32-bit value; a text is a count of UTF-16
// code units followed by the units.
#include <cstdint>

class BLWString;

class BinaryXMLItem {
 public:
  virtual ~BinaryXMLItem() = default;
  // Bytes the piece takes in the binary form.
  virtual int64_t GetSize() const { return 0; }
  // Fills the piece from at most size bytes at data; the bytes consumed, or
  // -1 when the data are damaged or cut short.
  virtual int64_t Read(const uint8_t* data, int64_t size) {
    (void)data;
    (void)size;
    return 0;
  }
  // Writes the piece into at most size bytes at data; the bytes written, or
  // -1 when they do not fit.
  virtual int64_t Write(uint8_t* data, int64_t size) const {
    (void)data;
    (void)size;
    return 0;
  }
};

// Longest text the reader accepts, in code units.
constexpr uint32_t kBinaryXMLMaxText = 1u << 20;
// Deepest node nesting the reader accepts.
constexpr int kBinaryXMLMaxDepth = 256;

// A cursor over bytes that never moves past its end; once a read fails, the
// cursor stays failed.
struct BinaryXMLCursor {
  const uint8_t* p;
  const uint8_t* end;
  bool failed = false;

  int64_t Left() const { return end - p; }
  bool ReadU32(uint32_t* value);
  bool ReadU64(uint64_t* value);
  // A text; the result ends at its first zero unit.
  bool ReadText(BLWString* text);
};

struct BinaryXMLWriter {
  uint8_t* p;
  uint8_t* end;
  bool failed = false;

  void WriteU32(uint32_t value);
  void WriteU64(uint64_t value);
  void WriteText(const BLWString& text);
};

// Bytes a text takes: 4 + 2 x length.
int64_t BinaryXMLTextSize(const BLWString& text);
