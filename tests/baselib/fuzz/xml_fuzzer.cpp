// Feeds arbitrary file bytes to the XML reader, then prints, copies and
// reads back whatever it made.
#include <cstddef>
#include <cstdint>

#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlfiletext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  XmlString text;
  XmlDecodeFileText(data, size, &text);
  XmlDocument doc;
  doc.Parse(text.c_str());

  XmlString printed(u"");
  doc.Print(printed, 0);
  XmlString compact(u"");
  compact << doc;
  XmlNode* copy = doc.Clone();
  delete copy;

  XmlDocument again;
  again.Parse(printed.c_str());
  for (const XmlElement* e = doc.FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    int value = 0;
    e->Attribute("name", &value);
  }
  return 0;
}
