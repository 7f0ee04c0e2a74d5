/*
 * Loads a whole file into memory, decodes it and parses it, turning each failure on the way into a
 * short reason for the caller.
 */
#include "audio/audioxml.h"

#include <vector>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlfiletext.h"

bool ReadSoundXml(const char16_t* file, XmlDocument& document, BLString& reason) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  const BLWString name(file);
  if (fs == nullptr || !fs->Exists(name, true)) {
    reason = "missing";
    return false;
  }
  BLFile* f = fs->Open(name, BLFM_READ, true);
  if (f == nullptr) {
    reason = "cannot be opened";
    return false;
  }
  // Checked before the buffer is made, so a wrong size can neither turn into a huge allocation nor
  // leave the parser without input.
  const int32_t size = f->GetSize();
  if (size <= 0 || size > kXmlMaxFileSize) {
    BLFileSystem::Close(f);
    reason = size <= 0 ? "empty" : "too large";
    return false;
  }
  std::vector<char> bytes(static_cast<size_t>(size));
  const int32_t got = f->Read(bytes.data(), size);
  BLFileSystem::Close(f);
  if (got != size) {
    reason = "cannot be read";
    return false;
  }
  XmlString text;
  XmlDecodeFileText(bytes.data(), bytes.size(), &text);
  document.Parse(text.c_str());
  // A text that parses but holds no element also counts as a failure, so success means there is a
  // root.
  if (document.Error() || document.FirstChildElement() == nullptr) {
    reason = document.Error() ? BLString(document.ErrorDesc()) : BLString("no root element");
    return false;
  }
  return true;
}
