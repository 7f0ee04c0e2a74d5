/*
 * Loads string files into one table and looks texts up by id. The meta list only supplies file
 * names: each goes through AddStringFile, which loads it and remembers it, and Reload replays
 * those names in order so that the same file wins a duplicate id as before. Changes to the table
 * raise a static revision number, by which holders of a looked-up text can tell that it may be
 * stale.
 */
#include "app/stringsmetalist.h"

#include <string>

#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"

namespace {

bool EndsWithXml(const char* name) {
  // The length is checked first, so a null or very short name never makes the pointer below start
  // before the text.
  const size_t length = name != nullptr ? std::char_traits<char>::length(name) : 0;
  return length >= 4 && BLStrICmp(name + length - 4, ".xml") == 0;
}

}  // namespace

unsigned StringsMetaList::sRevision = 0;

StringsMetaList::StringsMetaList() = default;
// The counter is static and outlives the instance, so the end of the tables can still be noticed.
StringsMetaList::~StringsMetaList() { ++sRevision; }

void StringsMetaList::LoadMetaList(const char* fileName) {
  LogPrintf("Loading strings meta list...");
  XmlDocument document;
  if (!document.LoadFile(fileName)) return;
  XmlElement* root = document.FirstChildElement();
  if (root == nullptr) return;
  for (XmlElement* file = root->FirstChildElement("file"); file != nullptr; file = file->NextSiblingElement("file")) {
    const char16_t* name = file->Attribute("name");
    if (name == nullptr) continue;
    const BLString narrow(name);
    if (AddStringFile(narrow.c_str()))
      LogPrintf("Loaded %S", name);
    else
      LogPrintf("Failed to load %S", name);
  }
}

bool StringsMetaList::AddStringFile(const char* fileName) {
  bool ok = true;
  if (EndsWithXml(fileName)) ok = LoadStringFile(fileName);
  // Remembered after a failed load too, so Reload tries the file again.
  mFiles.Append(BLString(fileName != nullptr ? fileName : ""));
  return ok;
}

bool StringsMetaList::LoadStringFile(const char* fileName) {
  XmlDocument document;
  if (fileName == nullptr || !document.LoadFile(fileName)) return false;
  if (XmlElement* strings = document.FirstChildElement("strings")) {
    for (XmlElement* entry = strings->FirstChildElement("string"); entry != nullptr;
         entry = entry->NextSiblingElement("string")) {
      const char16_t* id = entry->Attribute("name");
      if (id == nullptr) continue;
      const XmlNode* first = entry->FirstChild();
      // An entry with no content defines its id as an empty text, which is found and so hides the
      // id fallback.
      BLWString text(u"");
      if (first != nullptr) {
        if (first->Type() != XmlNode::kText) continue;  // defines nothing
        text = first->Value();
      }
      mStrings.Insert(BLWString(id), text);  // an id already present keeps its text
    }
  }
  // Raised for each file that parses, even if it added no strings.
  ++sRevision;
  if (Console::IsDebugEnabled()) {
    for (auto* n = mStrings.First(); n != nullptr; n = mStrings.Next(n))
      DebugLogOnlyPrintf("%S=%S", n->key.Text(), n->value.Text());
  }
  return true;
}

BLWString StringsMetaList::GetString(const char16_t* id) const {
  if (id == nullptr) return BLWString(u"");
  if (auto* n = mStrings.Find(BLWString(id))) return n->value;
  return BLWString(id);
}

bool StringsMetaList::HasString(const char16_t* id) const {
  return id != nullptr && mStrings.Find(BLWString(id)) != nullptr;
}

BLWString StringsMetaList::GetString(const char* id) const { return GetString(BLWString(id != nullptr ? id : "").c_str()); }

bool StringsMetaList::Reload() {
  // Copied because the member list is emptied below and AddStringFile fills it again during the
  // loop.
  list<BLString> files = mFiles;
  mStrings.Clear();
  mFiles.Clear();
  ++sRevision;
  bool ok = true;
  for (auto* n = files.GetHead(); n != nullptr; n = n->next)
    if (!AddStringFile(n->value.c_str())) ok = false;
  return ok;
}

void StringsMetaList::Clear() {
  mStrings.Clear();
  mFiles.Clear();
  ++sRevision;
}

bool StringsMetaList::ReloadCommand(const BLString&) {
  if (StringsMetaList* tables = GetInstance()) tables->Reload();
  return true;
}

BLWString TranslateString(const char* id) {
  // Asked first because GetInstance creates a missing instance.
  if (!StringsMetaList::IsDestroyed()) {
    if (StringsMetaList* tables = StringsMetaList::GetInstance()) return tables->GetString(id);
  }
  return BLWString(id != nullptr ? id : "");
}
