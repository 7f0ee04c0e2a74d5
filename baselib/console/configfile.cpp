/*
 * Turns a list of name and value pairs into XML bytes and back. Read collects a file's bytes and
 * passes them to Parse, which fills mEntries; Print builds a document from mEntries, and Write
 * puts its bytes on disk. Read and Parse start by dropping the old entries and error, so a failure
 * leaves the list empty with mError set.
 */
#include "baselib/console/configfile.h"

#include <cstdio>
#include <utility>

#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlfiletext.h"
#include "platform/files.h"

namespace {

// Larger files are refused rather than read into memory.
constexpr size_t kMaxFileSize = 16u << 20;

BLWString ToBLWString(const char16_t* text) { return BLWString(text != nullptr ? text : u""); }
const char16_t* Chars(const BLWString& s) { return s.Text(); }

}  // namespace

void ConfigFile::Add(const BLWString& name, const BLWString& value) { mEntries.push_back(Entry{name, value}); }

ConfigFile::Result ConfigFile::Parse(const void* data, size_t size) {
  mEntries.clear();
  mError = "";
  if (size == 0) {
    mError = "the file is empty";
    return kMalformed;
  }
  XmlString text;
  XmlDocument doc;
  // A decoding failure is stored as a document error, so that it takes the same exit below as a
  // syntax error.
  if (!XmlDecodeFileText(data, size, &text))
    doc.SetError(XmlDocument::kErrorOddUtf16);
  else
    doc.Parse(text.c_str());
  if (doc.Error()) {
    mError = BLString(doc.ErrorDesc()) + BLString(doc.ErrorPlace().c_str());
    return kMalformed;
  }
  if (doc.FirstChildElement() == nullptr) {
    mError = "the document holds no element";
    return kMalformed;
  }
  // The vars of the first config element, or else those of the document.
  const XmlNode* list = doc.FirstChildElement("config");
  // Without a config root, a root element var is itself read as an entry; a root of another name
  // gives kOk with no entries.
  if (list == nullptr) list = &doc;
  for (const XmlElement* var = list->FirstChildElement("var"); var != nullptr; var = var->NextSiblingElement("var")) {
    const char16_t* name = var->Attribute("name");
    // A var without a name is skipped, one without a value counts as empty, and repeated names are
    // all kept in document order.
    if (name == nullptr) continue;
    const char16_t* value = var->Attribute("value");
    mEntries.push_back(Entry{ToBLWString(name), value != nullptr ? ToBLWString(value) : BLWString()});
  }
  return kOk;
}

ConfigFile::Result ConfigFile::Read(const char* path) {
  mEntries.clear();
  mError = "";
  if (!platform::FileExists(path)) {
    mError = "no such file";
    return kMissing;
  }
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    mError = "the file cannot be opened";
    return kUnreadable;
  }
  std::string bytes;
  char buffer[4096];
  bool tooLarge = false;
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, f);
    bytes.append(buffer, n);
    // Checked after each append, so at most one buffer beyond the limit is held: 16777216 bytes
    // pass, one more is refused.
    if (bytes.size() > kMaxFileSize) {
      tooLarge = true;
      break;
    }
    if (n < sizeof buffer) break;
  }
  // A short read means end of file or an error; ferror tells them apart and has to be asked before
  // fclose.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    mError = "the file cannot be read";
    return kUnreadable;
  }
  if (tooLarge) {
    mError = "the file is too large";
    return kMalformed;
  }
  return Parse(bytes.data(), bytes.size());
}

std::string ConfigFile::Print() const {
  XmlDocument doc;
  doc.LinkEndChild(new XmlDeclaration("1.0", "", ""));
  // The root is linked even with no entries, since Parse rejects a document that holds no element.
  XmlNode* config = doc.LinkEndChild(new XmlElement("config"));
  for (const auto& e : mEntries) {
    XmlElement* var = new XmlElement("var");
    var->SetAttribute(u"name", Chars(e.name));
    var->SetAttribute(u"value", Chars(e.value));
    config->LinkEndChild(var);
  }
  std::string bytes;
  XmlEncodeFileText(doc, &bytes);
  return bytes;
}

bool ConfigFile::Write(const char* path) const {
  const std::string bytes = Print();
  BLString temp(path);
  temp += ".tmp";
  std::FILE* f = std::fopen(temp, "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  // Closed even after a failed write; the result counts because closing can report an error too.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || !platform::RenameFile(temp, path)) {
    platform::RemoveFile(temp);
    return false;
  }
  return true;
}
