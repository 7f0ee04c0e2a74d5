// Reads the "Specs" elements of the input (XML text): fire materials,
// terrain types, and writes the materials back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "baselib/strings/blwstring.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "world/material.h"
#include "world/terraintype.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The copy supplies the terminating zero that the raw input lacks. As the text is then taken
  // through c_str(), it ends at the first zero byte of the input.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const BLWString text(bytes.c_str());
  XmlDocument document;
  document.Parse(text.Text());
  const XmlElement* root = document.FirstChildElement();
  // The root element alone decides whether there is anything to read; its own name is not looked
  // at.
  if (root == nullptr) return 0;
  for (const XmlElement* e = root->FirstChildElement("material"); e != nullptr; e = e->NextSiblingElement("material")) {
    Material material;
    material.ReadXML(*e);
    // Written into a fresh element, so the list being walked stays unchanged.
    XmlElement written("material");
    material.WriteXML(written);
  }
  for (const XmlElement* e = root->FirstChildElement("terrain"); e != nullptr; e = e->NextSiblingElement("terrain")) {
    TerrainType terrain;
    terrain.ReadXML(*e);
    (void)terrain.GetValueFor(nullptr);
  }
  return 0;
}
