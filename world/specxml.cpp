/*
 * Fetches an attribute's wide text, narrows it through BLString and parses or returns it.
 */
#include "world/specxml.h"

#include "baselib/strings/textutil.h"
#include "baselib/xml/xmlelement.h"

bool SpecFloat(const XmlElement& element, const char* name, float* value) {
  const char16_t* text = element.Attribute(name);
  // An absent attribute leaves *value as it was, so callers can preset a default.
  if (text == nullptr) return false;
  *value = BLLeadingFloat(BLString(text).Text());
  return true;
}

bool SpecInt(const XmlElement& element, const char* name, int* value) {
  const char16_t* text = element.Attribute(name);
  if (text == nullptr) return false;
  *value = BLLeadingInt(BLString(text).Text());
  return true;
}

BLString SpecText(const XmlElement& element, const char* name) {
  const char16_t* text = element.Attribute(name);
  return BLString(text != nullptr ? BLString(text).Text() : "");
}

// The format must take exactly one floating-point argument, since a double is what it is given.
BLString SpecFormat(const char* format, float value) { return BLString::Printf(format, static_cast<double>(value)); }
