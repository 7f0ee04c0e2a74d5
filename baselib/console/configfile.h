#pragma once
// The configuration file: an XML document whose root element "config" holds
// one element "var" per saved variable, with the attributes "name" and
// "value". It is written as UTF-16 little-endian behind the bytes FF FE, with
// line feeds and four spaces of indentation, and read as 8-bit text (UTF-8) or
// as UTF-16 in either byte order, through the XML document model.
#include <cstddef>
#include <string>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class ConfigFile {
 public:
  enum Result {
    kOk,
    kMissing,     // no file of that name
    kUnreadable,  // the file exists but cannot be read
    kMalformed,   // the text is not a well-formed document
  };

  struct Entry {
    BLWString name;
    BLWString value;
  };

  // Reads and parses a file. On failure no entry is kept and GetError says why.
  Result Read(const char* path);
  // Parses the bytes of a file.
  Result Parse(const void* data, size_t size);
  // Why the last Read or Parse failed; empty after success.
  const BLString& GetError() const { return mError; }

  int GetCount() const { return static_cast<int>(mEntries.size()); }
  const Entry& GetEntry(int i) const { return mEntries[static_cast<size_t>(i)]; }

  void Clear() { mEntries.clear(); }
  void Add(const BLWString& name, const BLWString& value);

  // The bytes of the file for the entries held.
  std::string Print() const;
  // Writes the file to a temporary file next to it and renames that over the
  // old one, so a failed write keeps the old file. False on failure.
  bool Write(const char* path) const;

 private:
  std::vector<Entry> mEntries;
  BLString mError;
};
