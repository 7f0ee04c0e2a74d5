#pragma once
// A prototype as its file would hold it, for comparing a prototype before and after an edit.
#include <string>

#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "baselib/xml/xmlstring.h"
#include "world/prototype.h"

inline std::u16string SerialisedPrototype(Prototype& prototype) {
  XmlDocument document("serialised");
  auto* root = static_cast<XmlElement*>(document.InsertEndChild(XmlElement("Prototype")));
  prototype.WriteXML(root);
  XmlString out;
  document.Print(out, 0);
  return std::u16string(out.c_str());
}
