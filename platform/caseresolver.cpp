/*
 * Finds the entry on disk for a path whose letter case may differ. Resolve takes a path that
 * exists as written; otherwise it backs up to the deepest folder that exists and walks down from
 * there, asking Lookup for the real name of each component. Lookup answers from a cache of folder
 * listings, which it reads again when the folder's change time differs. The cache and the listing
 * counter are shared by all threads and guarded by gMutex.
 */
#include "platform/caseresolver.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/directory.h"

namespace platform {

namespace {

// A listing taken this soon after its folder's last change may miss entries
// made within the same tick of the file system's clock (two seconds on the
// coarsest file systems).
constexpr int64_t kRacyWindowNs = 2000000000;
constexpr size_t kMaxCachedFolders = 2048;

struct Listing {
  int64_t modifiedNs = 0;
  int64_t listedNs = 0;
  // Folded name -> the names on disk, in folded order.
  std::unordered_map<std::string, std::vector<std::string>> names;
};

std::mutex gMutex;
std::unordered_map<std::string, Listing> gCache;
long gListingsRead = 0;

// Folds ASCII letters alone; the bytes of other characters stay as they are, so "Ä" and "ä" in
// UTF-8 remain different names.
std::string Folded(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool ReadListing(const std::string& folder, int64_t modifiedNs, Listing& listing) {
  std::vector<DirEntry> entries;
  if (!ListDirectory(folder.empty() ? "." : folder.c_str(), entries)) return false;
  ++gListingsRead;
  listing = Listing();
  // This time was taken before the folder was read. If the folder changes in between, the stored
  // time is the older one and the next Lookup sees the difference.
  listing.modifiedNs = modifiedNs;
  listing.listedNs = RealTimeNs();
  for (const DirEntry& e : entries) listing.names[Folded(e.name)].push_back(e.name);
  return true;
}

bool Pick(const Listing& listing, const std::string& name, std::string& actual) {
  const auto it = listing.names.find(Folded(name));
  if (it == listing.names.end()) return false;
  for (const std::string& n : it->second)
    if (n == name) {
      actual = n;
      return true;
    }
  // The vector has at least one name, since ReadListing creates it by adding one. With "Map.txt"
  // and "MAP.TXT" on disk, "map.txt" matches neither exactly and gets the first.
  actual = it->second.front();
  return true;
}

// The name of the folder's entry that matches name; caller holds gMutex.
bool Lookup(const std::string& folder, const std::string& name, std::string& actual) {
  PathStatus st;
  if (!StatPath(folder.empty() ? "." : folder.c_str(), st) || !st.isDirectory) return false;
  auto it = gCache.find(folder);
  bool fresh = false;
  if (it == gCache.end() || it->second.modifiedNs != st.modifiedNs) {
    // A full cache is emptied as a whole. This invalidates the iterator, which is set again by the
    // insertion below.
    if (gCache.size() >= kMaxCachedFolders) gCache.clear();
    Listing listing;
    if (!ReadListing(folder, st.modifiedNs, listing)) return false;
    it = gCache.insert_or_assign(folder, std::move(listing)).first;
    fresh = true;
  }
  if (Pick(it->second, name, actual)) return true;
  // A miss is final when the listing was just read, or was read more than two seconds after the
  // folder's change. A folder changed at 10 s and listed at 11 s is read once more; listed at 13
  // s, it is not.
  if (fresh || it->second.listedNs > it->second.modifiedNs + kRacyWindowNs) return false;
  Listing listing;
  if (!ReadListing(folder, st.modifiedNs, listing)) return false;
  it->second = std::move(listing);
  return Pick(it->second, name, actual);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

bool CaseResolver::Resolve(const std::string& path, std::string& real) {
  if (path.empty()) return false;
  PathStatus st;
  if (StatPath(path.c_str(), st)) {
    real = path;
    return true;
  }
  const bool absolute = path[0] == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    // Empty components are skipped, so "a//b/" gives "a" and "b".
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty()) return false;
  const std::string root = absolute ? "/" : "";
  // The deepest folder that exists as written.
  size_t known = parts.size() - 1;
  std::string current;
  // With "/data/maps" on disk and "/data/Maps/x.txt" asked for, "/data/Maps" fails and "/data" is
  // found, so known ends at 1 and the walk starts with "Maps". At 0 it starts from the root or the
  // current folder.
  for (;;) {
    current = root;
    for (size_t i = 0; i < known; ++i) current = Join(current, parts[i]);
    if (known == 0 || (StatPath(current.c_str(), st) && st.isDirectory)) break;
    --known;
  }
  // Held for the whole walk, because Lookup reads and changes the cache without locking.
  std::lock_guard<std::mutex> lock(gMutex);
  for (size_t i = known; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string actual;
    // These are kept as written and not looked up in a listing.
    if (part == "." || part == "..") {
      actual = part;
    } else if (!Lookup(current, part, actual)) {
      return false;
    }
    current = Join(current, actual);
  }
  real = current;
  return true;
}

// With a folder "save" on disk, "Save/New.dat" becomes "save/New.dat" when no entry matches the
// last name.
bool CaseResolver::ResolveForCreate(const std::string& path, std::string& real) {
  if (Resolve(path, real)) return true;
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const size_t slash = trimmed.find_last_of('/');
  if (slash == std::string::npos) {
    real = trimmed;
    return true;
  }
  const std::string folder = slash == 0 ? "/" : trimmed.substr(0, slash);
  std::string realFolder;
  if (!Resolve(folder, realFolder)) return false;
  PathStatus st;
  // Resolve also accepts files, so the parent must be shown to be a folder.
  if (!StatPath(realFolder.c_str(), st) || !st.isDirectory) return false;
  real = Join(realFolder, trimmed.substr(slash + 1));
  return true;
}

void CaseResolver::Forget(const std::string& folder) {
  std::lock_guard<std::mutex> lock(gMutex);
  // Keys are folder paths as Join builds them, without a trailing slash except for "/". They are
  // compared as text: "maps" and "./maps" are separate entries.
  std::string key = folder;
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  gCache.erase(key);
}

void CaseResolver::ForgetAll() {
  std::lock_guard<std::mutex> lock(gMutex);
  gCache.clear();
}

long CaseResolver::ListingsRead() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gListingsRead;
}

}  // namespace platform
