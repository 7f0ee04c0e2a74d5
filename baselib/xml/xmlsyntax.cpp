/*
 * Supplies the low-level reading and writing of XML text: character classes, names, entities, text
 * runs and escaping. The readers take a position in a zero-terminated text and return the position
 * after what they used, so calls can be chained. XmlReadText decodes through XmlGetEntity what
 * XmlEscape writes. XmlParseScope keeps the state of a parse in a thread-local pointer, which its
 * static methods use, so a scope must be alive for depth and dropped tags to be tracked.
 */
#include "baselib/xml/xmlsyntax.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "baselib/strings/textutil.h"

namespace {

bool IsAsciiAlpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Expects a hexadecimal digit: "B" gives 1 + 10 = 11 and "7" gives 7.
int HexValue(char16_t c) {
  if (IsAsciiAlpha(c)) return BLToLower(c) - 'a' + 10;
  return static_cast<int>(c) - '0';
}

// length is the number of units in text and tells XmlGetEntity how far to step, so the two must
// agree in each entry.
struct Entity {
  const char16_t* text;
  int length;
  char16_t value;
};

constexpr Entity kEntities[] = {
    {u"&amp;", 5, u'&'}, {u"&lt;", 4, u'<'}, {u"&gt;", 4, u'>'}, {u"&quot;", 6, u'"'}, {u"&apos;", 6, u'\''},
};

// Holds raw positions, so it is meaningful only while the parsed text stays in place. dropped maps
// the start of a closing tag to the position after it.
struct ParseState {
  int depth = 0;
  std::unordered_map<const char16_t*, const char16_t*> dropped;
  // Positions of every "IF>" (any case) from occurrencesFrom to the end.
  std::vector<const char16_t*> occurrences;
  // Null until the first search; afterwards the index is complete from here to the end of the
  // text.
  const char16_t* occurrencesFrom = nullptr;
};

thread_local ParseState* tState = nullptr;

bool IsIfClose(const char16_t* p) {
  // Each test runs only if the one before it matched, so nothing behind the terminating zero is
  // read.
  return BLToLower(p[0]) == 'i' && BLToLower(p[1]) == 'f' && p[2] == '>';
}

void CollectOccurrences(const char16_t* from, std::vector<const char16_t*>* out) {
  out->clear();
  // Walking forward leaves the positions in ascending order, which the binary search in
  // FindSectionClose depends on.
  for (const char16_t* p = from; *p != 0; ++p)
    if (IsIfClose(p)) out->push_back(p);
}

}  // namespace

bool XmlIsWhiteSpace(char16_t c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

bool XmlIsAlpha(char16_t c) {
  // The early returns for low values must come first, as the final return accepts whatever no
  // range has excluded.
  if (c < 0x80) return IsAsciiAlpha(c);
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
  if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
  if (c >= 0xD800 && c <= 0xDFFF) return false;  // surrogates
  if (c >= 0xE000 && c <= 0xF8FF) return false;  // private use
  if (c >= 0xFE00 && c <= 0xFE6F) return false;  // variation selectors, small forms
  if (c >= 0xFEFF) return c >= 0xFF21 && c <= 0xFFDC && !(c >= 0xFF3B && c <= 0xFF40);
  return true;
}

bool XmlIsAlnum(char16_t c) { return (c >= '0' && c <= '9') || XmlIsAlpha(c); }

const char16_t* XmlSkipWhiteSpace(const char16_t* p) {
  if (p == nullptr || *p == 0) return nullptr;
  while (*p != 0 && XmlIsWhiteSpace(*p)) ++p;
  return p;
}

const char16_t* XmlReadName(const char16_t* p, XmlString* name) {
  // Cleared before the checks, so a failed read leaves an empty name instead of the previous one.
  name->Clear();
  if (p == nullptr || *p == 0) return nullptr;
  // Only the low byte counts: 0x0141 passes because 0x41 is "A", while 0x0130 fails because 0x30
  // is "0".
  if (!IsAsciiAlpha(*p & 0xFF) && *p != '_') return nullptr;
  const char16_t* start = p;
  ++p;
  while (*p != 0 && (XmlIsAlnum(*p) || *p == '_' || *p == '-' || *p == ':')) ++p;
  *name = XmlString(start, static_cast<int>(p - start));
  return p;
}

// A prefix test: the text may go on after tag, but must not end before it.
bool XmlStringEqual(const char16_t* p, const char16_t* tag, bool ignoreCase) {
  if (p == nullptr || *p == 0) return false;
  for (; *tag != 0; ++p, ++tag) {
    if (*p == 0) return false;
    if (ignoreCase ? BLToLower(*p) != BLToLower(*tag) : *p != *tag) return false;
  }
  return true;
}

const char16_t* XmlGetEntity(const char16_t* p, char16_t* value) {
  // Takes two hexadecimal digits: "&#x41;" gives 4 * 16 + 1 = 65, the letter "A". The tests run
  // left to right and stop at the terminating zero.
  if (p[1] == '#' && p[2] == 'x' && p[3] != 0 && p[4] != 0) {
    *value = static_cast<char16_t>(HexValue(p[3]) * 16 + HexValue(p[4]));
    // The sixth character (normally ";") is passed over, but never the end.
    return p[5] != 0 ? p + 6 : p + 5;
  }
  for (const Entity& entity : kEntities) {
    if (XmlStringEqual(p, entity.text, false)) {
      *value = entity.value;
      return p + entity.length;
    }
  }
  *value = '&';
  // An "&" that starts no known entity stands for itself. Stepping over it alone keeps the reader
  // moving, and the rest is read as ordinary text.
  return p + 1;
}

const char16_t* XmlReadText(const char16_t* p, XmlString* text, bool condense, const char16_t* endTag, bool* found) {
  text->Clear();
  // Gives even an empty result a buffer, so that it can compare equal to another empty text.
  if (!text->HasBuffer()) text->Reserve(2);
  if (found != nullptr) *found = false;
  if (p == nullptr) return nullptr;
  if (condense) {
    const char16_t* q = XmlSkipWhiteSpace(p);
    if (q == nullptr) return p;  // already at the end
    p = q;
    bool space = false;
    while (*p != 0 && !XmlStringEqual(p, endTag, true)) {
      if (XmlIsWhiteSpace(*p)) {
        space = true;
        ++p;
        continue;
      }
      // The space is held back until another character follows, so trailing white space vanishes:
      // "a \n b  " before the end tag becomes "a b". White space written as an entity is decoded
      // after this test and therefore kept.
      if (space) {
        text->Append(u' ');
        space = false;
      }
      if (*p == '&') {
        char16_t c;
        p = XmlGetEntity(p, &c);
        text->Append(c);
      } else {
        text->Append(*p++);
      }
    }
  } else {
    while (*p != 0 && !XmlStringEqual(p, endTag, true)) {
      if (*p == '&') {
        char16_t c;
        p = XmlGetEntity(p, &c);
        text->Append(c);
      } else {
        // Copy the run up to the next entity or possible end tag at once.
        const char16_t* start = p;
        while (*p != 0 && *p != '&' && BLToLower(*p) != BLToLower(*endTag)) ++p;
        // The run is empty when the character starts like endTag but the whole tag did not match,
        // as "<" in "<b" when looking for "</a>". Taking that one character prevents an endless
        // loop.
        if (p == start) ++p;
        text->Append(start, static_cast<int>(p - start));
      }
    }
  }
  // Without an end tag the text read so far is kept, and found stays false.
  if (*p == 0) return p;
  if (found != nullptr) *found = true;
  return p + BLWStrLen(endTag);
}

void XmlEscape(const XmlString& text, XmlString& output) {
  const int length = text.Length();
  int i = 0;
  while (i < length) {
    const char16_t c = text[i];
    if (c == '&') {
      output.Append(u"&amp;", 5);
      ++i;
    } else if (c == '<') {
      output.Append(u"&lt;", 4);
      ++i;
    } else if (c == '>') {
      output.Append(u"&gt;", 4);
      ++i;
    } else if (c == '"') {
      output.Append(u"&quot;", 6);
      ++i;
    } else if (c == '\'') {
      output.Append(u"&apos;", 6);
      ++i;
    } else if (c < 0x20) {
      static const char16_t kDigits[] = u"0123456789ABCDEF";
      // Two digits are enough below 0x20 and are the form XmlGetEntity reads: a line feed, 0x0A,
      // becomes "&#x0A;". Escaped this way it also survives a condensing read.
      const char16_t ref[6] = {u'&', u'#', u'x', kDigits[(c >> 4) & 0xF], kDigits[c & 0xF], u';'};
      output.Append(ref, 6);
      ++i;
    } else {
      // Copy the run of ordinary characters at once.
      const int start = i;
      while (i < length) {
        const char16_t d = text[i];
        if (d == '&' || d == '<' || d == '>' || d == '"' || d == '\'' || d < 0x20) break;
        ++i;
      }
      output.Append(text.c_str() + start, i - start);
    }
  }
}

void XmlIndent(XmlString& output, int depth) {
  for (int i = 0; i < depth; ++i) output.Append(u"    ", 4);
}

bool XmlIsBlank(const XmlString& text) {
  for (int i = 0; i < text.Length(); ++i)
    if (!XmlIsWhiteSpace(text[i])) return false;
  return true;
}

XmlParseScope::XmlParseScope() {
  // Only the scope that creates the state owns it. It must outlive the scopes nested in it,
  // because they use the same state and its end deletes it.
  if (tState == nullptr) {
    tState = new ParseState;
    mOwner = true;
  }
}

XmlParseScope::~XmlParseScope() {
  if (mOwner) {
    delete tState;
    tState = nullptr;
  }
}

bool XmlParseScope::Enter() {
  // Outside a scope nothing is counted and entering succeeds.
  if (tState == nullptr) return true;
  // Depths 0 to 255 may go one deeper; the 257th nested Enter is refused. A refusal leaves the
  // count alone, so it must not be followed by Leave.
  if (tState->depth >= kXmlMaxDepth) return false;
  ++tState->depth;
  return true;
}

void XmlParseScope::Leave() {
  if (tState != nullptr && tState->depth > 0) --tState->depth;
}

void XmlParseScope::DropTag(const char16_t* start, const char16_t* end) {
  if (tState != nullptr) tState->dropped[start] = end;
}

const char16_t* XmlParseScope::SkipDropped(const char16_t* p) {
  if (tState == nullptr || tState->dropped.empty() || p == nullptr) return p;
  const auto it = tState->dropped.find(p);
  // Follows one entry only; if another dropped tag begins right there, it takes a further call to
  // pass it.
  return it != tState->dropped.end() ? it->second : p;
}

const char16_t* XmlParseScope::FindSectionClose(const char16_t* from) {
  std::vector<const char16_t*> local;
  std::vector<const char16_t*>* occurrences = &local;
  if (tState != nullptr) {
    occurrences = &tState->occurrences;
    // Every later section of the same text searches the same index.
    if (tState->occurrencesFrom == nullptr || from < tState->occurrencesFrom) {
      CollectOccurrences(from, occurrences);
      tState->occurrencesFrom = from;
    }
  } else {
    CollectOccurrences(from, occurrences);
  }
  auto it = std::lower_bound(occurrences->begin(), occurrences->end(), from);
  // Starts at 1 for the section already entered. In "x<IF>y</IF>z</IF>" the count goes 2, 1, 0,
  // and the result points at the "I" of the last "IF>", not behind it.
  int open = 1;
  for (; it != occurrences->end(); ++it) {
    const char16_t* p = *it;
    // An occurrence exactly at from counts as a close, because the character before it lies
    // outside the searched range.
    if (p > from && p[-1] == '<')
      ++open;
    else if (--open == 0)
      return p;
  }
  return nullptr;
}
