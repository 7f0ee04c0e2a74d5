/*
 * Reads the folder once at the start of a search, keeps the matching entries and steps through
 * them, so later changes on disk do not show in a running search. A derived handle can call
 * StartSearch again to go on in another folder.
 */
#include "baselib/filesystem/fslocalfindhandle.h"

#include "baselib/filesystem/blfswildcard.h"
#include "platform/caseresolver.h"

bool FSLocalFindHandle::First(const BLWString& pattern) { return StartSearch(pattern); }

bool FSLocalFindHandle::Next() { return NextMatch(); }

bool FSLocalFindHandle::StartSearch(const BLWString& pattern) {
  mMatches.clear();
  mIndex = 0;
  const BLString narrow = pattern.ToNarrow();
  const std::string text = narrow.Text();
  const size_t slash = text.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string(".") : text.substr(0, slash + 1);
  const BLWString name(slash == std::string::npos ? text.c_str() : text.c_str() + slash + 1);
  std::string real;
  if (!platform::CaseResolver::Resolve(folder, real)) return false;
  std::vector<platform::DirEntry> entries;
  if (!platform::ListDirectory(real.c_str(), entries)) return false;
  for (platform::DirEntry& e : entries) {
    const BLWString entryName(e.name.c_str());
    if (BLFSWildcardMatch(name.c_str(), entryName.c_str(), true)) mMatches.push_back(std::move(e));
  }
  return Take();
}

bool FSLocalFindHandle::NextMatch() {
  // The index stops at the end, so further calls keep returning false.
  if (mIndex < mMatches.size()) ++mIndex;
  return Take();
}

bool FSLocalFindHandle::Take() {
  if (mIndex >= mMatches.size()) return false;
  mName = BLWString(mMatches[mIndex].name.c_str());
  mIsDirectory = mMatches[mIndex].isDirectory ? 1 : 0;
  return true;
}
