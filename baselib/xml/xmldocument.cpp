#include "baselib/xml/xmldocument.h"

#include <memory>
#include <new>
#include <string>

#include "baselib/strings/blstring.h"

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/console/console.h"
#include "baselib/xml/xmlfiletext.h"
#include "baselib/xml/xmlsyntax.h"

namespace {

const char16_t* const kErrorTexts[] = {
    u"No error",
    u"Error",
    u"Failed to open file",
    u"Memory allocation failed.",
    u"Error parsing Element.",
    u"Failed to read Element name",
    u"Error reading Element value.",
    u"Error reading Attributes.",
    u"Error: empty tag.",
    u"Error reading end tag.",
    u"Error parsing Unknown.",
    u"Error parsing Comment.",
    u"Error parsing Declaration.",
    u"Error document empty.",
    u"Error: UTF-16 text of an odd number of bytes (the file is cut).",
};

}  // namespace

const char16_t* XmlDocument::ErrorText(int code) {
  if (code < 0 || code >= static_cast<int>(sizeof kErrorTexts / sizeof kErrorTexts[0])) return kErrorTexts[kError];
  return kErrorTexts[code];
}

XmlDocument::XmlDocument() : XmlNode(kDocument) {}

XmlDocument::XmlDocument(const char* name) : XmlNode(kDocument) { mValue = name; }

XmlDocument::XmlDocument(const char16_t* name) : XmlNode(kDocument) { mValue = name; }

void XmlDocument::SetError(int code, const char16_t* at) {
  mError = true;
  mErrorId = code;
  mErrorDesc = ErrorText(code);
  if (mErrorRow != 0 || at == nullptr || mParseBegin == nullptr || at < mParseBegin || at > mParseEnd) return;
  int row = 1;
  const char16_t* lineStart = mParseBegin;
  for (const char16_t* c = mParseBegin; c < at; ++c) {
    if (*c == '\n') {
      ++row;
      lineStart = c + 1;
    }
  }
  mErrorRow = row;
  mErrorColumn = static_cast<int>(at - lineStart) + 1;
}

XmlString XmlDocument::ErrorPlace() const {
  if (mErrorRow == 0) return XmlString(u"");
  return XmlString(BLString::Printf(" (line %d, column %d)", mErrorRow, mErrorColumn).Text());
}

const char16_t* XmlDocument::Parse(const char16_t* p) {
  XmlParseScope scope;
  if (p == nullptr || *p == 0) {
    SetError(kErrorDocumentEmpty);
    return nullptr;
  }
  struct Place {
    XmlDocument* document;
    ~Place() { document->mParseBegin = document->mParseEnd = nullptr; }
  } place{this};
  mParseBegin = p;
  mParseEnd = p + std::char_traits<char16_t>::length(p);
  p = XmlSkipWhiteSpace(p);
  while (p != nullptr && *p != 0) {
    const char16_t* skipped = XmlParseScope::SkipDropped(p);
    if (skipped != p) {
      p = XmlSkipWhiteSpace(skipped);
      continue;
    }
    XmlNode* node = Identify(this, p);
    if (node == nullptr) break;
    p = node->Parse(p);
    LinkEndChild(node);
    p = XmlSkipWhiteSpace(p);
  }
  return p;
}

void XmlDocument::Print(XmlString& output, int depth) const {
  for (const XmlNode* child = mFirstChild; child != nullptr; child = child->NextSibling()) {
    child->Print(output, depth);
    output.Append(u'\n');
  }
}

void XmlDocument::StreamOut(XmlString& output) const {
  for (const XmlNode* child = mFirstChild; child != nullptr; child = child->NextSibling()) {
    child->StreamOut(output);
    if (child->Type() == kElement) break;
  }
}

XmlNode* XmlDocument::Clone() const {
  XmlDocument* copy = new (std::nothrow) XmlDocument();
  if (copy == nullptr) return nullptr;
  CopyTo(copy);
  copy->mError = mError;
  copy->mErrorDesc = mErrorDesc;
  copy->mErrorRow = mErrorRow;
  copy->mErrorColumn = mErrorColumn;
  copy->mPlatformSections = mPlatformSections;
  if (!CloneChildrenTo(copy)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

bool XmlDocument::LoadFile() {
  const XmlString name(mValue);
  return LoadFile(name.c_str());
}

bool XmlDocument::LoadFile(const char* name) {
  const XmlString wide(name);
  return LoadFile(wide.c_str());
}

bool XmlDocument::LoadFile(const char16_t* name) {
  Clear();
  mValue = name;
  const BLWString fileName(Value());

  BLFile* file = BLFileSystem::GetInstance()->Open(fileName, BLFM_READ, true);
  if (file == nullptr) {
    SetError(kErrorOpeningFile);
    return false;
  }
  const long size = file->GetSize();
  if (size <= 0) {
    LogPrintf("?XML file %S is empty", Value());
    BLFileSystem::GetInstance()->Close(file);
    return false;
  }
  if (size > kXmlMaxFileSize) {
    LogPrintf("?XML file %S is too large (%ld bytes)", Value(), size);
    SetError(kError);
    BLFileSystem::GetInstance()->Close(file);
    return false;
  }
  std::unique_ptr<char[]> bytes(new (std::nothrow) char[static_cast<size_t>(size)]);
  if (bytes == nullptr) {
    SetError(kErrorOutOfMemory);
    BLFileSystem::GetInstance()->Close(file);
    return false;
  }
  const int32_t got = file->Read(bytes.get(), static_cast<int32_t>(size));
  BLFileSystem::GetInstance()->Close(file);
  if (got != size) {
    LogPrintf("?XML file %S: read %d of %ld bytes", Value(), got, size);
    SetError(kErrorOpeningFile);
    return false;
  }

  XmlString text;
  const bool decoded = XmlDecodeFileText(bytes.get(), static_cast<size_t>(size), &text);
  bytes.reset();
  if (!decoded)
    SetError(kErrorOddUtf16);
  else
    Parse(text.c_str());
  if (mError) {
    LogPrintf("?XML file %S: %S%S", Value(), ErrorDesc(), ErrorPlace().c_str());
    return false;
  }
  return true;
}

bool XmlDocument::SaveFile() const {
  const XmlString name(mValue);
  return SaveFile(name.c_str());
}

bool XmlDocument::SaveFile(const char* name) const { return SaveFile(BLWString(name).c_str()); }

bool XmlDocument::SaveFile(const char16_t* name) const {
  const BLWString fileName(name != nullptr ? name : u"");
  BLFile* file = BLFileSystem::GetInstance()->Open(fileName, BLFM_WRITE, true);
  if (file == nullptr) return false;
  std::string bytes;
  XmlEncodeFileText(*this, &bytes);
  // A short write marks the file, so that the old file is kept.
  if (bytes.size() > 0x7FFFFFFF ||
      file->Write(bytes.data(), static_cast<int32_t>(bytes.size())) != static_cast<int32_t>(bytes.size()))
    file->SetError(true);
  file->Close();
  const bool written = !file->HasError();
  BLFileSystem::GetInstance()->Close(file);
  return written;
}
