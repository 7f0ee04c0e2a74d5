/*
 * Reads a binary XML tree from memory, copies it and converts it to the text XML model. The
 * conversion walks the tree recursively and writes typed attribute values as text. It carries on
 * past a value or node it cannot represent and reports that as false, so a false result may still
 * come with a partly filled document.
 */
#include "baselib/binaryxmldocument.h"

#include <new>

#include "baselib/blformat.h"
#include "baselib/xmldocument.h"

namespace {

bool ConvertAttributes(const BinaryXMLNode& from, XmlElement* to) {
  bool ok = true;
  for (const BinaryXMLAttribute* a = from.FirstAttribute(); a != nullptr; a = a->Next()) {
    char number[64];
    int i;
    float f;
    double d;
    BLWString text;
    const char16_t* name = a->Name().c_str() != nullptr ? a->Name().c_str() : u"";
    // The getters are tried in the order int, float, double, text; the first that succeeds decides
    // how the value is written.
    if (a->GetInt(&i)) {
      BLFormat(number, sizeof number, "%d", i);
      to->SetAttribute(name, XmlString(number).c_str());
    } else if (a->GetFloat(&f)) {
      BLFormat(number, sizeof number, "%f", static_cast<double>(f));
      to->SetAttribute(name, XmlString(number).c_str());
    } else if (a->GetDouble(&d)) {
      BLFormat(number, sizeof number, "%f", d);
      to->SetAttribute(name, XmlString(number).c_str());
    } else if (a->GetWString(&text)) {
      to->SetAttribute(name, text.c_str() != nullptr ? text.c_str() : u"");
    } else {
      // An unreadable value keeps its attribute, with empty text, and marks the conversion as
      // incomplete.
      to->SetAttribute(name, u"");
      ok = false;
    }
  }
  return ok;
}

bool ConvertChildren(const BinaryXMLBase& from, XmlNode* to) {
  bool ok = true;
  for (const BinaryXMLBase* child = from.FirstChild(); child != nullptr; child = child->NextSibling()) {
    // Names go through narrow text as the XML model's narrow names do.
    const BLString narrow = child->Name().ToNarrow();
    const char* name = narrow.c_str() != nullptr ? narrow.c_str() : "";
    XmlNode* node;
    if (child->Type() == BinaryXMLBase::kDocument) {
      node = new (std::nothrow) XmlDocument(name);
    } else if (child->Type() == BinaryXMLBase::kElement) {
      XmlElement* element = new (std::nothrow) XmlElement(name);
      if (element != nullptr && !ConvertAttributes(*static_cast<const BinaryXMLNode*>(child), element)) ok = false;
      node = element;
    } else {
      // A child of another kind is skipped together with its subtree; its siblings are still
      // converted.
      ok = false;
      continue;
    }
    // Out of memory ends the walk at this level, and the nodes linked so far stay in the target.
    if (node == nullptr) return false;
    if (!ConvertChildren(*child, node)) ok = false;
    to->LinkEndChild(node);
  }
  return ok;
}

}  // namespace

bool BinaryXMLDocument::ReadBytes(const uint8_t* data, int64_t size) {
  // The old content goes even when the arguments are then refused.
  Clear();
  if (data == nullptr || size < 0) return false;
  BinaryXMLCursor in{data, data + size};
  if (!Read(in, 0)) return false;
  // Leftover bytes count as failure, though the tree just read stays in place.
  return in.p == in.end;
}

bool BinaryXMLDocument::ToXml(XmlDocument& xml) const {
  xml.SetValue(mName.c_str() != nullptr ? mName.c_str() : u"");
  return ConvertChildren(*this, &xml);
}

BinaryXMLBase* BinaryXMLDocument::Clone() const {
  BinaryXMLDocument* copy = new (std::nothrow) BinaryXMLDocument(mName);
  if (copy == nullptr) return nullptr;
  // A partial copy is deleted; a complete one belongs to the caller.
  if (!CloneChildrenTo(copy)) {
    delete copy;
    return nullptr;
  }
  return copy;
}
