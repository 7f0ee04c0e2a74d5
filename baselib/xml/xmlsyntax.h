#pragma once
// Character classes, entities, the text reader, escaping and the parse
// state shared by the XML node classes. Positions point into a text that
// ends with a zero unit; null stands for a failed read.
#include "baselib/xml/xmlstring.h"

// Deepest element nesting the parser accepts.
constexpr int kXmlMaxDepth = 256;

bool XmlIsWhiteSpace(char16_t c);
// Letters: ASCII letters and non-ASCII characters outside the control,
// punctuation, symbol and surrogate ranges.
bool XmlIsAlpha(char16_t c);
bool XmlIsAlnum(char16_t c);

// Null when p is null or at the end of the text; else the first position
// that is not white space (possibly the end).
const char16_t* XmlSkipWhiteSpace(const char16_t* p);

// Reads a name (letter or "_" first, tested on the low 8 bits; then letters,
// digits, "_", "-", ":") into name. Null when no name starts at p.
const char16_t* XmlReadName(const char16_t* p, XmlString* name);

// True when the text at p begins with tag; false when p is null or at the end.
bool XmlStringEqual(const char16_t* p, const char16_t* tag, bool ignoreCase);

// Decodes the entity at p (an "&"); returns the position after it.
const char16_t* XmlGetEntity(const char16_t* p, char16_t* value);

// Reads text up to endTag (compared ignoring case) into text, decoding
// entities; condense drops leading and trailing white space and makes
// every inner run one space. Returns the position after endTag, or the end
// of the text when endTag never comes (found, when given, tells which).
const char16_t* XmlReadText(const char16_t* p, XmlString* text, bool condense, const char16_t* endTag,
                            bool* found = nullptr);

// Appends text with "&", "<", ">", quotes and control characters escaped.
// Every "&" is escaped, so printed text always reads back as it was.
void XmlEscape(const XmlString& text, XmlString& output);
void XmlIndent(XmlString& output, int depth);

// True when every character of text is white space (also when it is empty).
bool XmlIsBlank(const XmlString& text);

// State of one parse: the nesting depth, the closing tags of platform
// sections that are dropped, and where such closing tags are. The first
// scope on a thread owns the state; nested scopes share it.
class XmlParseScope {
 public:
  XmlParseScope();
  ~XmlParseScope();
  XmlParseScope(const XmlParseScope&) = delete;
  XmlParseScope& operator=(const XmlParseScope&) = delete;

  // Enter fails beyond kXmlMaxDepth; Leave pairs with a successful Enter.
  static bool Enter();
  static void Leave();

  // Records the closing tag [start, end) of a section that is read in place.
  static void DropTag(const char16_t* start, const char16_t* end);
  // The position after a dropped closing tag starting at p, else p.
  static const char16_t* SkipDropped(const char16_t* p);

  // The occurrence of "IF>" (any case) that closes a platform section whose
  // start tag ends before from: an "IF>" right after "<" opens one more, any
  // other closes one. Null when there is none.
  static const char16_t* FindSectionClose(const char16_t* from);

 private:
  bool mOwner = false;
};
