#pragma once
// Compiled script code kept between runs: one file per compiled input in a
// folder, named by the input's key and holding the compiler's version, the key,
// the code's length and a checksum. A file that does not check out is reported,
// removed and never used.

#include <functional>
#include <string>

// A 128-bit digest of the bytes as 32 hexadecimal digits: the cache's names and keys.
std::string ScriptCodeDigest(const char* data, size_t size);

class ScriptCodeCache {
 public:
  struct Counts {
    int hits = 0;        // code taken from a file
    int stored = 0;      // files written
    int damaged = 0;     // files that did not check out
    int unwritable = 0;  // files that could not be written
  };
  using Reporter = std::function<void(const std::string& line)>;

  // The folder is made when missing (its parent must exist).
  ScriptCodeCache(std::string folder, std::string version, Reporter reporter);

  // The code stored under the key; false when there is none, or the file is
  // damaged or of another version.
  bool Find(const std::string& key, std::string* code);
  // Writes the code under the key (to a new file moved into place).
  void Store(const std::string& key, const std::string& code);

  const std::string& Folder() const { return mFolder; }
  const std::string& Version() const { return mVersion; }
  const Counts& GetCounts() const { return mCounts; }
  // The file of a key; for tests.
  std::string FileOf(const std::string& key) const;

 private:
  void Damaged(const std::string& file, const std::string& why);

  std::string mFolder;
  std::string mVersion;
  Reporter mReporter;
  Counts mCounts;
  bool mToldUnwritable = false;
};
