/*
 * Reads a surface's properties from XML into fields that already hold defaults. Parse checks the
 * file, root element and version before it touches any field, so a failure there leaves the object
 * unchanged. After that the small readers overwrite just the fields whose attributes are present.
 */
#include "app/vsurfacedata.h"

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"

namespace {

// Turns null into empty text, so callers can pass on an attribute or tag without a test.
BLString Narrow(const char16_t* text) { return BLString(text != nullptr ? text : u""); }


bool ReadDouble(const XmlElement* e, const char* name, float& out) {
  const char16_t* value = e->Attribute(name);
  // Leaves out untouched, which is how the default survives: a physics element with only
  // friction="50" keeps bounce at 0.2.
  if (value == nullptr) return false;
  out = static_cast<float>(BLLeadingDouble(Narrow(value).Text()));
  return true;
}

bool ReadInt(const XmlElement* e, const char* name, int& out) {
  const char16_t* value = e->Attribute(name);
  if (value == nullptr) return false;
  out = BLLeadingInt(Narrow(value).Text());
  return true;
}

bool ReadText(const XmlElement* e, const char* name, BLString& out) {
  const char16_t* value = e->Attribute(name);
  if (value == nullptr) return false;
  out = Narrow(value);
  return true;
}

}  // namespace

bool VSurfaceData::Parse(const BLWString& fileName) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  // A missing file is no error here and returns without a message; the failures below are logged.
  if (fs == nullptr || !fs->Exists(fileName, true)) return false;
  const BLString name8 = Narrow(fileName.c_str());
  XmlDocument document;
  if (!document.LoadFile(fileName.c_str())) {
    LogPrintf("?VSurfaceData::Parse(): failed to open '%S'", fileName.c_str());
    return false;
  }
  const XmlElement* root = document.FirstChildElement("surface");
  if (root == nullptr) {
    LogPrintf("?VSurfaceData::Parse(): missing or corrupt \"surface\" tag in \"%s\"", name8.Text());
    return false;
  }
  const char16_t* versionText = root->Attribute("version");
  if (versionText == nullptr) {
    LogPrintf("?VSurfaceData::Parse(): missing or corrupt \"version\" attribute in \"%s\"", name8.Text());
    return false;
  }
  const int version = BLLeadingInt(Narrow(versionText).Text());
  // Accepts 0 and 1, so files older than the current version still load.
  if (version < 0 || version > kVersion) {
    LogPrintf("?VSurfaceData::Parse(): wrong version %d should be <= %d in '%s'", version, kVersion, name8.Text());
    return false;
  }
  // Elements apply in document order, so a second physics element overrides the attributes it
  // repeats.
  for (const XmlElement* child = root->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    const BLWString tag(child->Value());
    if (tag == u"physics") {
      ReadDouble(child, "friction", friction);
      ReadDouble(child, "bounce", bounce);
      ReadDouble(child, "bounce_velocity", bounceVelocity);
      ReadInt(child, "collision_mode", collisionMode);
      ReadText(child, "name", physicsName);
    } else if (tag == u"sound") {
      ReadText(child, "footstep", footstepSound);
      ReadText(child, "impact", impactSound);
    } else {
      // An unknown tag is reported but does not stop the parse.
      LogPrintf("!VSurfaceData::Parse(): unknown tag \"%s\" in \"%s\"", Narrow(child->Value()).Text(), name8.Text());
    }
  }
  return true;
}
