/*
 * Loads a map's XML document and keeps it only if its root and version pass the checks.
 */
#include "app/vmapinfo.h"

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"

VMapInfo::~VMapInfo() { Drop(); }

void VMapInfo::Drop() {
  delete mDocument;
  mDocument = nullptr;
  mRoot = nullptr;
}

bool VMapInfo::Load(const BLWString& fileName) {
  // The old document goes first, so a failed load leaves both pointers null.
  Drop();
  const BLString name(fileName.Text());
  // Points into name, which must live as long as the messages need it.
  const char* name8 = name.Text();
  auto* document = new XmlDocument();
  bool ok = false;
  if (!document->LoadFile(fileName.c_str())) {
    LogPrintf("?VMapInfo::Load(): failed to open \"%s\"", name8);
  } else if (XmlElement* root = document->FirstChildElement("mapdata"); root == nullptr) {
    LogPrintf("?VMapInfo::Load(): missing or corrupt \"mapdata\" tag in \"%s\"", name8);
  } else if (const char16_t* versionText = root->Attribute("version"); versionText == nullptr) {
    LogPrintf("?VMapInfo::Load(): missing \"version\" attribute in \"%s\"", name8);
  } else {
    const BLString text(versionText);
    const int version = BLLeadingInt(text.c_str());
    // Only newer versions are refused; 0 or 1 passes.
    if (version >= 2) {
      LogPrintf("?VMapInfo::Load(): illegal fileversion %d should be %d, in \"%s\"", version, kVersion, name8);
    } else {
      mDocument = document;
      mRoot = root;
      ok = true;
    }
  }
  // Every failed branch ends here, so the document is freed in one place; on success the member
  // owns it.
  if (!ok) delete document;
  return ok;
}
