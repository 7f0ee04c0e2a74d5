// Reads a prototype from the input in both forms (as a binary parameter
// document and as XML text), as a base, person, vehicle or open-house
// prototype by the input's first byte, and writes it back in both forms.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "baselib/strings/blwstring.h"
#include "baselib/xml/binaryxmldocument.h"
#include "baselib/xml/binaryxmlnode.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "world/prototype.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypeperson.h"
#include "world/prototypevehicle.h"

namespace {

// The remainder by 4 gives every byte a kind: 5 makes a person (5 % 4 = 1), while 0, 4 and 8 fall
// to the base prototype.
std::unique_ptr<Prototype> Make(uint8_t kind) {
  const BLWString folder(u"Fuzz");
  const BLWString file(u"fuzz.z4p");
  switch (kind % 4) {
    case 1: return std::make_unique<PrototypePerson>(folder, BLWString(u""), file);
    case 2: return std::make_unique<PrototypeVehicle>(folder, BLWString(u""), file);
    case 3: return std::make_unique<PrototypeOpenHouse>(folder, BLWString(u""), file);
    default: return std::make_unique<Prototype>(Prototype::kObjects, folder, file, false);
  }
}

// Both documents are local and end with the call. Writing goes through the pointers the insert
// calls return, since the nodes passed in are temporaries gone after their statement.
void WriteBoth(Prototype& prototype) {
  BinaryXMLDocument binary;
  auto* root = static_cast<BinaryXMLNode*>(binary.LinkEndChild(BinaryXMLNode(BLWString(u"Prototype"))));
  if (root != nullptr) prototype.WriteBinaryXML(root);
  XmlDocument text;
  auto* element = static_cast<XmlElement*>(text.InsertEndChild(XmlElement("Prototype")));
  if (element != nullptr) prototype.WriteXML(element);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte must exist for Make, and size - 1 would wrap round at zero.
  if (size == 0) return 0;
  BinaryXMLDocument binary;
  if (binary.ReadBytes(data + 1, static_cast<int64_t>(size - 1))) {
    if (BinaryXMLNode* root = binary.FirstChildElement()) {
      std::unique_ptr<Prototype> prototype = Make(data[0]);
      prototype->ReadBinaryXML(root);
      WriteBoth(*prototype);
    }
  }
  // The copy adds the closing zero that the raw input lacks. The text built from it ends at the
  // first zero byte, whereas the binary reader above gets the full length.
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const BLWString text(bytes.c_str());
  XmlDocument document;
  document.Parse(text.Text());
  if (XmlElement* root = document.FirstChildElement()) {
    // A second prototype of the same kind, so nothing from the binary read carries over into the
    // XML one.
    std::unique_ptr<Prototype> prototype = Make(data[0]);
    prototype->ReadXML(root);
    WriteBoth(*prototype);
  }
  return 0;
}
