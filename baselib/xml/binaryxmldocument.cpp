/*
 * Moves a parameter document between its file, its tree and an XML tree. Loading reads the whole
 * file into memory and parses it through ReadBytes; saving sizes the tree first, then writes it
 * through one buffer. Two names are kept apart: mName is stored in the bytes and replaced by
 * reading, while mFileName is the file that SaveFile goes back to.
 */
#include "baselib/xml/binaryxmldocument.h"

#include <memory>
#include <new>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blformat.h"
#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"

namespace {

bool ConvertAttributes(const BinaryXMLNode& from, XmlElement* to) {
  bool ok = true;
  for (const BinaryXMLAttribute* a = from.FirstAttribute(); a != nullptr; a = a->Next()) {
    char number[64];
    int i;
    float f;
    double d;
    BLWString text;
    const char16_t* name = a->Name().Text();
    // A getter fails on any other type, so the first that succeeds tells the stored type. An
    // integer 5 becomes "5", a float 0.5 becomes "0.500000".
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
      to->SetAttribute(name, text.Text());
    } else {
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
    // name points into narrow, which has to live until the node is constructed.
    const char* name = narrow.Text();
    XmlNode* node;
    if (child->Type() == BinaryXMLBase::kDocument) {
      node = new (std::nothrow) XmlDocument(name);
    } else if (child->Type() == BinaryXMLBase::kElement) {
      XmlElement* element = new (std::nothrow) XmlElement(name);
      if (element != nullptr && !ConvertAttributes(*static_cast<const BinaryXMLNode*>(child), element)) ok = false;
      node = element;
    } else {
      ok = false;
      continue;
    }
    // Running out of memory ends this level, while a failed attribute or subtree only clears ok
    // and the remaining siblings are still converted.
    if (node == nullptr) return false;
    if (!ConvertChildren(*child, node)) ok = false;
    to->LinkEndChild(node);
  }
  return ok;
}

// A name without a device, a drive, a leading separator or a ".." folder.
bool IsPlainFileName(const BLWString& name) {
  const int n = name.Length();
  if (n == 0 || name[0] == u'/' || name[0] == u'\\' || name.Find(u':') >= 0) return false;
  int start = 0;
  // i runs up to n itself so that the last part is checked too. In "a/../b" the separator at 4
  // closes the part that starts at 2, and the name is refused; "a..b" is one part of length 4 and
  // passes.
  for (int i = 0; i <= n; ++i) {
    if (i < n && name[i] != u'/' && name[i] != u'\\') continue;
    if (i - start == 2 && name[start] == u'.' && name[start + 1] == u'.') return false;
    start = i + 1;
  }
  return true;
}

}  // namespace

bool BinaryXMLDocument::ReadBytes(const uint8_t* data, int64_t size) {
  // Cleared before the arguments are checked, so a rejected call leaves no old children behind.
  Clear();
  if (data == nullptr || size < 0) return false;
  BinaryXMLCursor in{data, data + size};
  if (!Read(in, 0)) return false;
  return in.p == in.end;
}

bool BinaryXMLDocument::ToXml(XmlDocument& xml) const {
  xml.SetValue(mName.Text());
  return ConvertChildren(*this, &xml);
}

BinaryXMLBase* BinaryXMLDocument::Clone() const {
  BinaryXMLDocument* copy = new (std::nothrow) BinaryXMLDocument(mName);
  if (copy == nullptr) return nullptr;
  // The constructor set the file name to mName, which may differ after a load; the copy has to
  // save to the same file.
  copy->mFileName = mFileName;
  if (!CloneChildrenTo(copy)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

bool BinaryXMLDocument::LoadFile() {
  // A copy, because reading replaces mName with the stored name while the messages still need the
  // name of the file.
  const BLWString name(mName);
  return LoadFile(name);
}

bool BinaryXMLDocument::LoadFile(const BLWString& name) {
  Clear();
  mName = name;
  mFileName = name;
  BLFile* file = BLFileSystem::GetInstance()->Open(name, BLFM_READ, true);
  if (file == nullptr) return false;
  const int64_t size = file->GetSize();
  if (size <= 0 || size > kBinaryXMLMaxFileSize) {
    LogPrintf("?Parameter file %S has a size of %ld bytes", name.c_str(), static_cast<long>(size));
    BLFileSystem::GetInstance()->Close(file);
    return false;
  }
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
  if (bytes == nullptr) {
    BLFileSystem::GetInstance()->Close(file);
    return false;
  }
  const int32_t got = file->Read(bytes.get(), static_cast<int32_t>(size));
  BLFileSystem::GetInstance()->Close(file);
  if (got != size) {
    LogPrintf("?Parameter file %S: read %d of %ld bytes", name.c_str(), got, static_cast<long>(size));
    return false;
  }
  // From here mName is the name found in the bytes; mFileName still holds the file that was
  // opened.
  if (!ReadBytes(bytes.get(), size)) {
    LogPrintf("?Parameter file %S is damaged", name.c_str());
    return false;
  }
  return true;
}

bool BinaryXMLDocument::SaveFile() {
  if (mFileName.Length() > 0) {
    const BLWString name(mFileName);
    return SaveFile(name);
  }
  if (mName.Length() == 0) return false;
  if (!IsPlainFileName(mName)) {
    LogPrintf("?Parameter document name %S is no plain file name, not saved", mName.c_str());
    return false;
  }
  // This point is reached when no file was ever set, for instance after ReadBytes on a
  // default-constructed document.
  const BLWString name(mName);
  return SaveFile(name);
}

bool BinaryXMLDocument::SaveFile(const BLWString& name) {
  // Set before GetSize, because the name is part of the bytes.
  mName = name;
  mFileName = name;
  BLFile* file = BLFileSystem::GetInstance()->Open(name, BLFM_WRITE, true);
  if (file == nullptr) return false;
  const int64_t size = GetSize();
  // A larger size would not fit the 32-bit length passed to file->Write, so it gets no buffer and
  // takes the error branch.
  std::unique_ptr<uint8_t[]> bytes(size <= 0x7FFFFFFF ? new (std::nothrow) uint8_t[static_cast<size_t>(size)] : nullptr);
  // Anything short of the whole tree marks the file, so that the old file is kept.
  if (bytes == nullptr || Write(bytes.get(), size) != size ||
      file->Write(bytes.get(), static_cast<int32_t>(size)) != static_cast<int32_t>(size))
    file->SetError(true);
  file->Close();
  // Asked after file->Close(), so that an error recorded while closing counts, and before the file
  // system's Close, after which file is no longer used.
  const bool written = !file->HasError();
  BLFileSystem::GetInstance()->Close(file);
  return written;
}
