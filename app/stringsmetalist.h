#pragma once
// The localised string tables: string id -> text, loaded from the string
// files that a meta list names ("mod:Specs/metastrings.xml"). Ids compare
// without regard to case; the first file that defines an id wins.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/containers/list.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"

class StringsMetaList : public Singleton<StringsMetaList> {
 public:
  StringsMetaList();
  ~StringsMetaList() override;

  // Creates the instance when it is missing.
  static void CreateInstance() { GetInstance(); }

  // Loads every file named by a "file" element ("name" attribute) of the list.
  void LoadMetaList(const char* fileName);
  // Loads the file when its name ends in ".xml" and remembers the name in any
  // case; false when such a file fails to load.
  bool AddStringFile(const char* fileName);
  // False when the file cannot be read as XML.
  bool LoadStringFile(const char* fileName);
  // The text of the id, or the id itself when no table has it.
  BLWString GetString(const char16_t* id) const;
  BLWString GetString(const char* id) const;
  // Whether a table defines the id.
  bool HasString(const char16_t* id) const;
  // Empties the tables and adds every remembered file again, in order; true
  // when every file was added without failure.
  bool Reload();
  // Empties the tables and the file list.
  void Clear();

  int GetStringCount() const { return mStrings.GetCount(); }
  // Counts every change of the tables' texts (a load, a clear, the tables' end), for those who
  // keep a looked-up text.
  static unsigned GetRevision() { return sRevision; }
  int GetFileCount() const { return mFiles.GetCount(); }

  // The console command "reloadstrings".
  static bool ReloadCommand(const BLString& args);

 private:
  maptree<BLWString, BLWString> mStrings;
  list<BLString> mFiles;
  static unsigned sRevision;
};

// The text of a string id through the string tables; the id itself once the
// tables have been destroyed.
BLWString TranslateString(const char* id);
