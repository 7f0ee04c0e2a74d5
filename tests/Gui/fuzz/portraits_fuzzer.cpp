// Reads the input as "portraits.xml" (UTF-8): the table keeps the first entry of a prototype,
// holds at most its maximum of entries and answers every prototype it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Gui/unitportraits.h"
#include "baselib/strings/blstring.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"

namespace {

VBitmap* NoBitmap(const BLWString&) { return nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const BLWString wide = BLString(text.c_str()).ToWide();
  XmlDocument document;
  document.Parse(wide.Text());
  UnitPortraits::SetBitmapLoader(NoBitmap);
  UnitPortraits table;
  table.ReadPortraits(document);
  if (table.GetCount() > UnitPortraits::kMaxEntries) std::abort();
  if (const XmlElement* root = document.FirstChildElement()) {
    int seen = 0;
    for (const XmlElement* e = root->FirstChildElement("portrait"); e != nullptr && seen < UnitPortraits::kMaxEntries;
         e = e->NextSiblingElement("portrait"), ++seen) {
      const char16_t* prototype = e->Attribute("prototype");
      if (prototype != nullptr && table.GetCount() < UnitPortraits::kMaxEntries &&
          table.GetPortrait(BLWString(prototype)) == nullptr)
        std::abort();
    }
  }
  return 0;
}
