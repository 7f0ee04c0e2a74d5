/*
 * Serves engine file requests from a plain directory tree, turning an engine name into a local
 * path and wrapping the opened FILE in a stream object. Lookups go through Resolve: MakeRelative
 * normalises the name and keeps it below the root, then FindExisting searches the disk. Create
 * uses the same two steps, but makes missing folders when no file matches. The root and the data
 * directory slots are the shared state; changing a slot affects later lookups, not streams already
 * open.
 */
#include "engine/io/vfolderstreammanager.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "engine/internal/visstringutil.h"

namespace {

// Owns the FILE it is given: the destructor closes it, and Close gets there by deleting the
// object. The stream must therefore come from new, and no pointer to it may be used after Close.
class FolderInStream : public IVFileInStream {
 public:
  FolderInStream(FILE* f, const char* name) : m_pFile(f), m_sName(name) {}
  ~FolderInStream() override {
    if (m_pFile) std::fclose(m_pFile);
  }
  void Close() override { delete this; }
  long Read(void* buffer, long count) override {
    if (!m_pFile) return -1;
    if (count <= 0) return 0;
    long n = static_cast<long>(std::fread(buffer, 1, static_cast<size_t>(count), m_pFile));
    // Sets the flag as soon as the position reaches the end, without waiting for a short read.
    // Reading exactly 10 bytes of a 10-byte file already makes IsEOF true.
    if (GetPos() >= GetSize()) m_bEOF = true;
    return n;
  }
  long SetPos(long offset, int origin) override {
    if (!m_pFile) return -1;
    int o = origin == VFS_SEEK_CUR ? SEEK_CUR : origin == VFS_SEEK_END ? SEEK_END : SEEK_SET;
    if (std::fseek(m_pFile, offset, o) != 0) return -1;
    // A successful seek clears the flag, even one to the end of the file; the next read with a
    // positive count sets it again if it applies.
    m_bEOF = false;
    return std::ftell(m_pFile);
  }
  long GetPos() override { return m_pFile ? std::ftell(m_pFile) : -1; }
  long GetSize() override {
    if (!m_pFile) return -1;
    struct stat st;
    // Asks the open file itself, so the size is current at each call and the read position is not
    // disturbed.
    if (fstat(fileno(m_pFile), &st) != 0) return -1;
    return static_cast<long>(st.st_size);
  }
  const char* GetFileName() override { return m_sName.c_str(); }

 private:
  FILE* m_pFile;
  std::string m_sName;
};

class FolderOutStream : public IVFileOutStream {
 public:
  FolderOutStream(FILE* f, const char* name) : m_pFile(f), m_sName(name) {}
  ~FolderOutStream() override {
    if (m_pFile) std::fclose(m_pFile);
  }
  void Close() override { delete this; }
  long Write(const void* buffer, long count) override {
    if (!m_pFile) return -1;
    if (count <= 0) return 0;
    // The bytes go into the C library's buffer first, so a full count here does not yet mean they
    // are on disk; Flush or closing the stream passes them on.
    return static_cast<long>(std::fwrite(buffer, 1, static_cast<size_t>(count), m_pFile));
  }
  void Flush() override {
    if (m_pFile) std::fflush(m_pFile);
  }
  const char* GetFileName() override { return m_sName.c_str(); }

 private:
  FILE* m_pFile;
  std::string m_sName;
};

bool IsFile(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDir(const std::string& path) {
  struct stat st;
  // An empty path stands for the current directory, matching an empty root.
  return stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> SplitPath(const std::string& rel) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rel.size()) {
    size_t slash = rel.find('/', start);
    std::string p = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts are dropped, so doubled and trailing slashes have no effect: "a//b/" gives "a"
    // and "b".
    if (!p.empty()) parts.push_back(p);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

}  // namespace

// Trailing slashes are cut because paths are later joined with "/": "data//" becomes "data". A
// lone "/" is kept, as cutting it would turn the file system root into the current directory.
VFolderStreamManager::VFolderStreamManager(const char* root) : m_sRoot(root ? root : "") {
  VisForwardSlashes(m_sRoot);
  while (m_sRoot.size() > 1 && m_sRoot.back() == '/') m_sRoot.pop_back();
}

// Works on the text alone and never touches the disk. On success rel has no empty, "." or ".."
// parts and no leading slash; on failure it is left unchanged.
bool VFolderStreamManager::MakeRelative(const char* name, std::string& rel) const {
  if (!name || !*name) return false;
  std::string n = name;
  VisForwardSlashes(n);
  if (n[0] == '/') return false;  // absolute names would leave the root
  std::vector<std::string> out;
  for (const std::string& p : SplitPath(n)) {
    if (p == ".") continue;
    if (p == "..") {
      if (out.empty()) return false;  // climbs above the root
      // ".." removes the part before it: "a/../b" becomes "b", while "a/../../b" finds the list
      // empty at the second ".." and fails.
      out.pop_back();
      continue;
    }
    out.push_back(p);
  }
  if (out.empty()) return false;
  rel.clear();
  for (size_t i = 0; i < out.size(); ++i) {
    if (i) rel += '/';
    rel += out[i];
  }
  return true;
}

std::string VFolderStreamManager::FindExisting(const std::string& rel) const {
  std::string base = m_sRoot.empty() ? std::string() : m_sRoot + "/";
  // The exact spelling is tried first, which avoids scanning directories in the common case and
  // lets it win over names that differ in case.
  if (IsFile(base + rel)) return base + rel;
  // Case-insensitive walk, one component at a time.
  std::string cur = m_sRoot;
  std::vector<std::string> parts = SplitPath(rel);
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string dirPath = cur.empty() ? "." : cur;
    DIR* d = opendir(dirPath.c_str());
    if (!d) return std::string();
    std::string found;
    while (dirent* e = readdir(d)) {
      if (VisStrEqualNoCase(e->d_name, parts[i].c_str())) {
        found = e->d_name;
        // An exact match ends the scan. A match that differs in case is kept while the scan goes
        // on, since the exact name may still follow.
        if (found == parts[i]) break;
      }
    }
    closedir(d);
    if (found.empty()) return std::string();
    cur = cur.empty() ? found : cur + "/" + found;
  }
  // The walk accepts any kind of entry, so the end result must still be checked to be a regular
  // file.
  return IsFile(cur) ? cur : std::string();
}

std::string VFolderStreamManager::Resolve(const char* name) {
  std::string rel;
  // Slots are tried in index order and the first hit wins, so a file in slot 0 hides one of the
  // same name in slot 1 or under the root.
  for (int i = 0; i < MAX_DATA_DIRECTORIES; ++i) {
    if (m_sDataDir[i].empty()) continue;
    // Directory and name are joined before normalising, so ".." may leave the data directory but
    // not the root: "data/" with "../x" gives "x".
    if (!MakeRelative((m_sDataDir[i] + (name ? name : "")).c_str(), rel)) continue;
    std::string p = FindExisting(rel);
    if (!p.empty()) return p;
  }
  if (!MakeRelative(name, rel)) return std::string();
  return FindExisting(rel);
}

IVFileInStream* VFolderStreamManager::Open(const char* name) {
  std::string path = Resolve(name);
  if (path.empty()) return nullptr;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  return new FolderInStream(f, name);
}

IVFileOutStream* VFolderStreamManager::Create(const char* name) {
  std::string rel;
  std::string full = name ? name : "";
  for (int i = 0; i < MAX_DATA_DIRECTORIES; ++i)
    if (!m_sDataDir[i].empty()) {
      // Only the first slot in use receives new files; unlike Resolve, there is no fallback to the
      // other slots or the plain root.
      full = m_sDataDir[i] + full;
      break;
    }
  if (!MakeRelative(full.c_str(), rel)) return nullptr;
  // An existing file that differs only in case is reused and truncated, so no second file appears
  // beside it.
  std::string path = FindExisting(rel);
  if (path.empty()) {
    path = m_sRoot.empty() ? rel : m_sRoot + "/" + rel;
    // Create the missing folders.
    std::vector<std::string> parts = SplitPath(rel);
    std::string cur = m_sRoot;
    // Stops before the last part, which is the file name: for "a/b/c.txt" it makes "a" and then
    // "a/b". EEXIST is accepted because the folder may appear between the check and mkdir.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      cur = cur.empty() ? parts[i] : cur + "/" + parts[i];
      if (!IsDir(cur) && mkdir(cur.c_str(), 0777) != 0 && errno != EEXIST) return nullptr;
    }
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return nullptr;
  return new FolderOutStream(f, name);
}

bool VFolderStreamManager::Exists(const char* name) { return !Resolve(name).empty(); }

bool VFolderStreamManager::GetTimeStamp(const char* name, VFileTime& out) {
  std::string path = Resolve(name);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  out = VFileTime::FromTime(st.st_mtime);
  return true;
}

int VFolderStreamManager::GetNumDataDirectories() {
  int n = 0;
  // Slots in use need not be adjacent: with slots 0 and 2 set the count is 2, so it must not serve
  // as an upper bound for indices.
  for (const std::string& d : m_sDataDir)
    if (!d.empty()) ++n;
  return n;
}

bool VFolderStreamManager::SetDataDirectory(int index, const char* path) {
  if (index < 0 || index >= MAX_DATA_DIRECTORIES) return false;
  m_sDataDir[index] = path ? path : "";
  std::string& d = m_sDataDir[index];
  VisForwardSlashes(d);
  // The stored path ends in a slash, which lets Resolve and Create simply prepend it. Null or an
  // empty path frees the slot.
  if (!d.empty() && d.back() != '/') d += '/';
  return true;
}

const char* VFolderStreamManager::GetDataDirectory(int index) {
  if (index < 0 || index >= MAX_DATA_DIRECTORIES) return "";
  // The pointer refers to the slot's own string and may become invalid when that slot is set
  // again.
  return m_sDataDir[index].c_str();
}
