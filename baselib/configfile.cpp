#include "baselib/configfile.h"

#include <cstdio>
#include <utility>

#include "platform/files.h"

namespace {

// Larger files are refused rather than read into memory.
constexpr size_t kMaxFileSize = 16u << 20;
// Deeper nesting than this is refused, so the recursive reader stays shallow.
constexpr int kMaxDepth = 64;

using Text = std::u16string;

bool IsSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char16_t c) { return IsLetter(c) || c == '_'; }
bool IsNameChar(char16_t c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '-' || c == ':'; }
char16_t Lower(char16_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<char16_t>(c + ('a' - 'A')) : c; }

bool SameName(const Text& a, const char16_t* b) {
  size_t i = 0;
  for (; i < a.size(); ++i)
    if (b[i] == 0 || Lower(a[i]) != Lower(b[i])) return false;
  return b[i] == 0;
}

void AppendCodePoint(Text& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

// 8-bit text is UTF-8; a byte that does not start a valid sequence stands for
// the character of the same code, so older 8-bit files still read.
void DecodeEightBit(const unsigned char* b, size_t n, Text& out) {
  size_t i = 0;
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) i = 3;
  while (i < n) {
    const unsigned char c = b[i];
    int extra = 0;
    char32_t cp = c;
    char32_t min = 0;
    if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; min = 0x80; }
    else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; min = 0x800; }
    else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; min = 0x10000; }
    bool valid = extra > 0;
    if (valid) {
      for (int k = 1; k <= extra; ++k) {
        if (i + static_cast<size_t>(k) >= n || (b[i + k] & 0xC0) != 0x80) { valid = false; break; }
        cp = (cp << 6) | (b[i + k] & 0x3F);
      }
      if (valid && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
    }
    if (valid) {
      AppendCodePoint(out, cp);
      i += static_cast<size_t>(extra) + 1;
    } else {
      out += static_cast<char16_t>(c);
      ++i;
    }
  }
}

// The text of a file's bytes: UTF-16 when the size is even and the first two
// bytes are each 00, FE or FF (swapped for FE FF, or for a big-endian first
// character), else 8-bit text. The text ends at its first zero character.
Text DecodeBytes(const unsigned char* b, size_t n) {
  Text text;
  auto bomByte = [](unsigned char c) { return c == 0x00 || c == 0xFE || c == 0xFF; };
  if (n >= 2 && n % 2 == 0 && bomByte(b[0]) && bomByte(b[1])) {
    const unsigned first = b[0] | (b[1] << 8);
    const bool swap = (b[0] == 0xFE && b[1] == 0xFF) || ((b[0] == 0 || b[1] == 0) && first >= 0x80);
    const bool prefix = b[0] != 0 && b[1] != 0;
    for (size_t i = prefix ? 2 : 0; i + 1 < n; i += 2)
      text += static_cast<char16_t>(swap ? (b[i] << 8) | b[i + 1] : b[i] | (b[i + 1] << 8));
  } else {
    DecodeEightBit(b, n, text);
  }
  const size_t zero = text.find(char16_t(0));
  if (zero != Text::npos) text.resize(zero);
  return text;
}

struct Element {
  Text name;
  std::vector<std::pair<Text, Text>> attributes;
  std::vector<Element> children;

  const Text* Attribute(const char16_t* attr) const {
    for (const auto& a : attributes)
      if (SameName(a.first, attr)) return &a.second;
    return nullptr;
  }
};

class Reader {
 public:
  explicit Reader(const Text& text) : mText(text) {}

  // Reads the top-level nodes; false with an error text on malformed input.
  bool ReadDocument(std::vector<Element>& top) {
    if (mText.empty()) return Fail("the document is empty");
    for (;;) {
      SkipSpace();
      // Text outside any tag ends the document.
      if (AtEnd() || mText[mPos] != '<') break;
      Element element;
      bool isElement = false;
      if (!ReadNode(element, 0, isElement)) return false;
      if (isElement) top.push_back(std::move(element));
    }
    for (const auto& e : top)
      if (!e.name.empty()) return true;
    return Fail("no element found");
  }

  const char* Error() const { return mError; }
  int ErrorLine() const {
    int line = 1;
    for (size_t i = 0; i < mErrorPos && i < mText.size(); ++i)
      if (mText[i] == '\n') ++line;
    return line;
  }

 private:
  bool AtEnd() const { return mPos >= mText.size(); }
  bool StartsWith(const char16_t* s) const {
    size_t i = 0;
    for (; s[i] != 0; ++i)
      if (mPos + i >= mText.size() || mText[mPos + i] != s[i]) return false;
    return true;
  }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(mText[mPos])) ++mPos;
  }
  bool Fail(const char* what) {
    if (mError == nullptr) {
      mError = what;
      mErrorPos = mPos;
    }
    return false;
  }
  // Moves past the next occurrence of s; false when there is none.
  bool SkipPast(const char16_t* s) {
    const size_t at = mText.find(s, mPos);
    if (at == Text::npos) return false;
    mPos = at + std::char_traits<char16_t>::length(s);
    return true;
  }

  bool ReadName(Text& name) {
    if (AtEnd() || !IsNameStart(mText[mPos])) return false;
    const size_t start = mPos;
    while (!AtEnd() && IsNameChar(mText[mPos])) ++mPos;
    name.assign(mText, start, mPos - start);
    return true;
  }

  // At "<": an element, a comment, a declaration or another tag, which is skipped.
  bool ReadNode(Element& element, int depth, bool& isElement) {
    isElement = false;
    if (StartsWith(u"<?xml")) {
      if (!SkipPast(u">")) return Fail("unterminated XML declaration");
      return true;
    }
    if (StartsWith(u"<!--")) {
      if (!SkipPast(u"-->")) return Fail("unterminated comment");
      return true;
    }
    if (mPos + 1 < mText.size() && IsNameStart(mText[mPos + 1])) {
      isElement = true;
      return ReadElement(element, depth);
    }
    if (!SkipPast(u">")) return Fail("unterminated tag");
    return true;
  }

  bool ReadElement(Element& element, int depth) {
    if (depth >= kMaxDepth) return Fail("elements nested too deeply");
    ++mPos;  // "<"
    if (!ReadName(element.name)) return Fail("missing element name");
    for (;;) {
      SkipSpace();
      if (AtEnd()) return Fail("the text ends inside a start tag");
      const char16_t c = mText[mPos];
      if (c == '/') {
        if (mPos + 1 < mText.size() && mText[mPos + 1] == '>') {
          mPos += 2;
          return true;
        }
        return Fail("'/' not followed by '>' in a start tag");
      }
      if (c == '>') {
        ++mPos;
        if (!ReadContent(element, depth)) return false;
        // At "</": the end tag must name this element.
        mPos += 2;
        Text name;
        if (!ReadName(name) || !SameName(name, element.name.c_str()) || AtEnd() || mText[mPos] != '>')
          return Fail("end tag does not match its start tag");
        ++mPos;
        return true;
      }
      Text name;
      Text value;
      if (!ReadAttribute(name, value)) return false;
      bool replaced = false;
      for (auto& a : element.attributes)
        if (SameName(a.first, name.c_str())) {
          a.second = std::move(value);
          replaced = true;
          break;
        }
      if (!replaced) element.attributes.emplace_back(std::move(name), std::move(value));
    }
  }

  bool ReadAttribute(Text& name, Text& value) {
    if (!ReadName(name)) return Fail("bad attribute name");
    SkipSpace();
    if (AtEnd() || mText[mPos] != '=') return Fail("'=' expected after an attribute name");
    ++mPos;
    SkipSpace();
    if (AtEnd()) return Fail("missing attribute value");
    const char16_t quote = mText[mPos];
    if (quote == '"' || quote == '\'') {
      ++mPos;
      while (!AtEnd() && mText[mPos] != quote) {
        if (mText[mPos] == '&')
          ReadEntity(value);
        else
          value += mText[mPos++];
      }
      if (AtEnd()) return Fail("unterminated attribute value");
      ++mPos;
      return true;
    }
    while (!AtEnd() && !IsSpace(mText[mPos]) && mText[mPos] != '/' && mText[mPos] != '>') value += mText[mPos++];
    return true;
  }

  // At "&": a named entity or a character reference; anything else is a plain "&".
  void ReadEntity(Text& out) {
    static const struct {
      const char16_t* name;
      char16_t c;
    } kNamed[] = {{u"&amp;", '&'}, {u"&lt;", '<'}, {u"&gt;", '>'}, {u"&quot;", '"'}, {u"&apos;", '\''}};
    for (const auto& e : kNamed)
      if (StartsWith(e.name)) {
        out += e.c;
        mPos += std::char_traits<char16_t>::length(e.name);
        return;
      }
    if (StartsWith(u"&#")) {
      size_t p = mPos + 2;
      const bool hex = p < mText.size() && mText[p] == 'x';
      if (hex) ++p;
      char32_t cp = 0;
      int digits = 0;
      while (p < mText.size() && digits < 7) {
        const char16_t c = mText[p];
        int d = -1;
        if (IsDigit(c)) d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) break;
        cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(d);
        ++digits;
        ++p;
      }
      if (digits > 0 && digits < 7 && p < mText.size() && mText[p] == ';' && cp != 0 && cp <= 0x10FFFF &&
          !(cp >= 0xD800 && cp <= 0xDFFF)) {
        AppendCodePoint(out, cp);
        mPos = p + 1;
        return;
      }
    }
    out += '&';
    ++mPos;
  }

  // Reads child nodes up to the "</" of the element's end tag.
  bool ReadContent(Element& element, int depth) {
    for (;;) {
      SkipSpace();
      if (AtEnd()) return Fail("the text ends inside an element");
      if (mText[mPos] != '<') {
        const size_t next = mText.find(u'<', mPos);
        mPos = next == Text::npos ? mText.size() : next;
        continue;
      }
      if (StartsWith(u"</")) return true;
      Element child;
      bool isElement = false;
      if (!ReadNode(child, depth + 1, isElement)) return false;
      if (isElement) element.children.push_back(std::move(child));
    }
  }

  const Text& mText;
  size_t mPos = 0;
  const char* mError = nullptr;
  size_t mErrorPos = 0;
};

BLWString ToBLWString(const Text& t) { return BLWString(t.c_str()); }
const char16_t* Chars(const BLWString& s) { return s.c_str() != nullptr ? s.c_str() : u""; }

void AppendEscaped(Text& out, const char16_t* s) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  for (; *s != 0; ++s) {
    const char16_t c = *s;
    switch (c) {
      case '&': out += u"&amp;"; break;
      case '<': out += u"&lt;"; break;
      case '>': out += u"&gt;"; break;
      case '"': out += u"&quot;"; break;
      case '\'': out += u"&apos;"; break;
      default:
        if (c < 0x20) {
          out += u"&#x";
          out += kHex[c >> 4];
          out += kHex[c & 15];
          out += u';';
        } else {
          out += c;
        }
    }
  }
}

void AppendAttribute(Text& out, const char16_t* name, const char16_t* value) {
  char16_t quote = '"';
  for (const char16_t* s = value; *s != 0; ++s)
    if (*s == '"') quote = '\'';
  out += u' ';
  AppendEscaped(out, name);
  out += u'=';
  out += quote;
  AppendEscaped(out, value);
  out += quote;
}

}  // namespace

void ConfigFile::Add(const BLWString& name, const BLWString& value) { mEntries.push_back(Entry{name, value}); }

ConfigFile::Result ConfigFile::Parse(const void* data, size_t size) {
  mEntries.clear();
  mError = "";
  if (size == 0) {
    mError = "the file is empty";
    return kMalformed;
  }
  const Text text = DecodeBytes(static_cast<const unsigned char*>(data), size);
  Reader reader(text);
  std::vector<Element> top;
  if (!reader.ReadDocument(top)) {
    mError.Format("%s (line %i)", reader.Error(), reader.ErrorLine());
    return kMalformed;
  }
  // The variables stand in the first "config" element, or directly in the document.
  const std::vector<Element>* list = &top;
  for (const auto& e : top)
    if (SameName(e.name, u"config")) {
      list = &e.children;
      break;
    }
  for (const auto& e : *list) {
    if (!SameName(e.name, u"var")) continue;
    const Text* name = e.Attribute(u"name");
    if (name == nullptr) continue;
    const Text* value = e.Attribute(u"value");
    mEntries.push_back(Entry{ToBLWString(*name), value != nullptr ? ToBLWString(*value) : BLWString()});
  }
  return kOk;
}

ConfigFile::Result ConfigFile::Read(const char* path) {
  mEntries.clear();
  mError = "";
  if (!platform::FileExists(path)) {
    mError = "no such file";
    return kMissing;
  }
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    mError = "the file cannot be opened";
    return kUnreadable;
  }
  std::string bytes;
  char buffer[4096];
  bool tooLarge = false;
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, f);
    bytes.append(buffer, n);
    if (bytes.size() > kMaxFileSize) {
      tooLarge = true;
      break;
    }
    if (n < sizeof buffer) break;
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    mError = "the file cannot be read";
    return kUnreadable;
  }
  if (tooLarge) {
    mError = "the file is too large";
    return kMalformed;
  }
  return Parse(bytes.data(), bytes.size());
}

std::string ConfigFile::Print() const {
  Text text = u"<?xml version=\"1.0\" ?>\n";
  if (mEntries.empty()) {
    text += u"<config />\n";
  } else {
    text += u"<config>";
    for (const auto& e : mEntries) {
      text += u"\n    <var";
      AppendAttribute(text, u"name", Chars(e.name));
      AppendAttribute(text, u"value", Chars(e.value));
      text += u" />";
    }
    text += u"\n</config>\n";
  }
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

bool ConfigFile::Write(const char* path) const {
  const std::string bytes = Print();
  BLString temp(path);
  temp += ".tmp";
  std::FILE* f = std::fopen(temp, "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || !platform::RenameFile(temp, path)) {
    platform::RemoveFile(temp);
    return false;
  }
  return true;
}
