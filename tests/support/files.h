#pragma once
// Test helpers for files: a temporary folder removed with its contents, whole
// files read and written at once, paths in the source tree, and text helpers
// for what the files hold.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

// A folder of its own below /tmp, removed with its contents at the end.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/kv4-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made != nullptr ? std::string(made) + "/" : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, ending with "/"; "" when it could not be made.
  const std::string& Path() const { return mPath; }
  std::string File(const std::string& name) const { return mPath + name; }

 private:
  std::string mPath;
};

// The whole content of a file; missing when it cannot be opened.
inline std::string ReadFile(const std::string& path, const std::string& missing = "") {
  std::ifstream in(path, std::ios::binary);
  if (!in) return missing;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes a whole file, making its folders. A link (as to the bundled data) is replaced by the
// file, never written through. False when it cannot be written.
inline bool WriteFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  if (std::filesystem::is_symlink(path, ignored)) std::filesystem::remove(path, ignored);
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  out.close();
  return !out.fail();
}

// A path in the source tree: the tests run in their build folder and find it
// through KV4_SOURCE_DIR, else through the tree they were built from (the test
// programs are built with KV4_SOURCE_DIR_DEFAULT), never through the current
// folder, which fixtures change.
#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif
inline std::string SourcePath(const std::string& relative) {
  const char* root = std::getenv("KV4_SOURCE_DIR");
  return std::string(root != nullptr && *root != '\0' ? root : KV4_SOURCE_DIR_DEFAULT) + "/" + relative;
}

// Copies a folder tree. Other tests that link the bundled data into their folders may write and
// remove scratch files there (a load's "~" backup of the running world) while the copy runs: a
// file that is gone by the time it is copied, and every "~" file, is skipped.
inline void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::create_directories(to, error);
  for (std::filesystem::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path target = to / std::filesystem::relative(it->path(), from, error);
    if (error) break;
    std::error_code ignored;
    if (it->is_directory(ignored))
      std::filesystem::create_directories(target, ignored);
    else if (it->path().filename().string().rfind('~', 0) != 0)
      std::filesystem::copy_file(it->path(), target, std::filesystem::copy_options::overwrite_existing, ignored);
  }
}

// The lines of a text that start with prefix (all of them by default).
inline std::vector<std::string> Lines(const std::string& text, const std::string& prefix = "") {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  return lines;
}

// The bytes of a text in UTF-16 of either order, with or without the byte-order mark.
inline std::string Utf16Bytes(const std::u16string& text, bool bigEndian, bool mark) {
  std::string bytes;
  if (mark) bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}
