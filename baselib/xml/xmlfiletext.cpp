#include "baselib/xml/xmlfiletext.h"

#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"

namespace {

bool IsMarkByte(unsigned char b) { return b == 0x00 || b == 0xFE || b == 0xFF; }

void DecodeUtf16(const unsigned char* bytes, size_t size, XmlString* text) {
  const unsigned char b0 = bytes[0], b1 = bytes[1];
  const bool swap = (b0 == 0xFE && b1 == 0xFF) || ((b0 == 0 || b1 == 0) && (b0 | (b1 << 8)) >= 0x80);
  const unsigned char first = swap ? b1 : b0;
  const unsigned char second = swap ? b0 : b1;
  size_t i = (first >= 0xFE && second >= 0xFE) ? 2 : 0;  // byte-order prefix
  text->Reserve(static_cast<int>((size - i) / 2) + 1);
  for (; i + 1 < size; i += 2) {
    const char16_t unit = swap ? static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1])
                               : static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    text->Append(unit);
  }
}

void DecodeEightBit(const unsigned char* bytes, size_t size, XmlString* text) {
  size_t i = 0;
  if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;  // UTF-8 signature
  text->Reserve(static_cast<int>(size - i) + 1);
  while (i < size && bytes[i] != 0) {
    const unsigned char b = bytes[i];
    if (b < 0x80) {
      text->Append(static_cast<char16_t>(b));
      ++i;
      continue;
    }
    // Stop the sequence at a zero byte: the text ends there.
    size_t available = 1;
    while (available < 4 && i + available < size && bytes[i + available] != 0) ++available;
    char32_t cp;
    const size_t used = BLUtf8Next(reinterpret_cast<const char*>(bytes + i), available, &cp);
    if (cp == kBLDefaultChar) {
      // Not UTF-8: the byte stands for itself.
      text->Append(static_cast<char16_t>(b));
      ++i;
      continue;
    }
    char16_t units[2];
    const int n = BLUtf16Encode(cp, units);
    text->Append(units, n);
    i += used;
  }
}

}  // namespace

bool XmlDecodeFileText(const void* data, size_t size, XmlString* text) {
  *text = u"";
  if (data == nullptr || size == 0) return true;
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  if (size >= 2 && IsMarkByte(bytes[0]) && IsMarkByte(bytes[1])) {
    // UTF-16 comes in pairs of bytes: an odd length is a cut file.
    if (size % 2 != 0) return false;
    DecodeUtf16(bytes, size, text);
  } else {
    DecodeEightBit(bytes, size, text);
  }
  return true;
}

void XmlEncodeFileText(const XmlDocument& document, std::string* bytes) {
  XmlString printed(u"");
  document.Print(printed, 0);
  bytes->clear();
  bytes->reserve(2 + 2 * static_cast<size_t>(printed.Length()));
  bytes->push_back(static_cast<char>(0xFF));
  bytes->push_back(static_cast<char>(0xFE));
  for (int i = 0; i < printed.Length(); ++i) {
    bytes->push_back(static_cast<char>(printed[i] & 0xFF));
    bytes->push_back(static_cast<char>(printed[i] >> 8));
  }
}
