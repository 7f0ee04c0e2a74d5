#pragma once
// The base folder of a test's game folder: it reads the bundled data where it lies and keeps what
// a run writes. The folder is the test's own and its entries link to those of the source's
// data/base, except the folders that a run writes into (and the folders above them), which are
// folders of their own whose entries link again. A file that a run writes, or writes over through
// a temporary file and a rename, lands in the test's folder and never in the source tree.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/files.h"

namespace bundledbase {

// The folders below base/ that a run writes into: saves, campaign progress, score and high
// scores; the save list's thumbnails; the Specs files that the editors save; maps.
inline const std::vector<std::string>& WrittenFolders() {
  static const std::vector<std::string> folders = {"Save", "Specs", "Textures/Buffer", "Maps"};
  return folders;
}

// Whether the folder (relative to base/, "/" between names) is one of the folders or above one.
inline bool HoldsWritten(const std::string& relative, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders)
    if (folder == relative || folder.rfind(relative + "/", 0) == 0) return true;
  return false;
}

inline void Mirror(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& relative,
                   const std::vector<std::string>& written, const std::vector<std::string>& copied,
                   std::error_code& error) {
  namespace fs = std::filesystem;
  fs::create_directories(to, error);
  if (error) return;
  for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::string below = relative.empty() ? name : relative + "/" + name;
    std::error_code kind;
    const bool folder = !it->is_symlink(kind) && it->is_directory(kind);
    if (folder && std::find(copied.begin(), copied.end(), below) != copied.end())
      fs::copy(it->path(), to / name, fs::copy_options::recursive, error);
    else if (folder && HoldsWritten(below, written))
      Mirror(it->path(), to / name, below, written, copied, error);
    else
      fs::create_symlink(it->path(), to / name, error);
  }
}

}  // namespace bundledbase

// Lays out `base` from the bundled base folder. `written` names more folders that the test
// writes into, `copied` folders copied whole. False when the folder could not be laid out.
inline bool LinkBundledBase(const std::filesystem::path& base, std::initializer_list<const char*> written = {},
                            std::initializer_list<const char*> copied = {},
                            const std::filesystem::path& source = SourcePath("data/base")) {
  std::vector<std::string> folders = bundledbase::WrittenFolders();
  folders.insert(folders.end(), written.begin(), written.end());
  const std::vector<std::string> whole(copied.begin(), copied.end());
  std::error_code error;
  const std::filesystem::path from = std::filesystem::absolute(source, error);
  if (!error) bundledbase::Mirror(from, base, "", folders, whole, error);
  // The written folders that the data lacks are made.
  for (const std::string& folder : folders)
    if (!error) std::filesystem::create_directories(base / folder, error);
  return !error;
}
