/*
 * Reads and writes the integers and texts of the binary form between two pointers. Each step
 * checks the room left before it touches a byte, and the first shortage sets failed, which makes
 * later steps do nothing, so callers may check once at the end.
 */
#include "baselib/xml/binaryxmlitem.h"

#include "baselib/strings/blwstring.h"

bool BinaryXMLCursor::ReadU32(uint32_t* value) {
  if (failed || Left() < 4) {
    failed = true;
    return false;
  }
  *value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  p += 4;
  return true;
}

bool BinaryXMLCursor::ReadU64(uint64_t* value) {
  uint32_t low, high;
  // The low half comes first; value is set only when both halves were read.
  if (!ReadU32(&low) || !ReadU32(&high)) return false;
  *value = static_cast<uint64_t>(high) << 32 | low;
  return true;
}

bool BinaryXMLCursor::ReadText(BLWString* text) {
  uint32_t count;
  if (!ReadU32(&count)) return false;
  if (count > kBinaryXMLMaxText || static_cast<int64_t>(count) * 2 > Left()) {
    failed = true;
    return false;
  }
  // Only the text stops at the first zero unit; the cursor still passes all count units. A count
  // of 5 holding "ab", a zero and two more units gives "ab" and moves 10 bytes.
  uint32_t length = 0;
  while (length < count && (p[2 * length] | p[2 * length + 1]) != 0) ++length;
  // Built aside, so that text keeps its old value when the read fails.
  BLWString result(static_cast<int>(length));
  char16_t* buffer = result.GetBuffer();
  if (buffer == nullptr) {
    failed = true;
    return false;
  }
  for (uint32_t i = 0; i < length; ++i)
    buffer[i] = static_cast<char16_t>(p[2 * i] | p[2 * i + 1] << 8);
  buffer[length] = 0;
  p += static_cast<int64_t>(count) * 2;
  *text = std::move(result);
  return true;
}

void BinaryXMLWriter::WriteU32(uint32_t value) {
  if (failed || end - p < 4) {
    failed = true;
    return;
  }
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
  p += 4;
}

void BinaryXMLWriter::WriteU64(uint64_t value) {
  WriteU32(static_cast<uint32_t>(value));
  WriteU32(static_cast<uint32_t>(value >> 32));
}

void BinaryXMLWriter::WriteText(const BLWString& text) {
  const int length = text.Length();
  WriteU32(static_cast<uint32_t>(length));
  if (failed || end - p < static_cast<int64_t>(length) * 2) {
    failed = true;
    return;
  }
  const char16_t* units = text.c_str();
  for (int i = 0; i < length; ++i) {
    p[0] = static_cast<uint8_t>(units[i]);
    p[1] = static_cast<uint8_t>(units[i] >> 8);
    p += 2;
  }
}

int64_t BinaryXMLTextSize(const BLWString& text) { return 4 + 2 * static_cast<int64_t>(text.Length()); }
