#pragma once
// Resolution of paths whose letter case differs from the names on disk.
//
// Names from data are compared without regard to the case of ASCII letters.
// A path that exists as written is taken as it is; otherwise its components
// are looked up, one folder at a time, in cached listings of the folders. A
// cached listing is checked against its folder's change time at every use, so
// a lookup costs one status call per folder walked and no listing while the
// folder stays as it is.

#include <string>

namespace platform {

class CaseResolver {
 public:
  // The path of an existing entry whose components match those of the path
  // with letters folded. Where several entries match, the one written exactly
  // so wins, else the first in folded name order. False when nothing matches.
  static bool Resolve(const std::string& path, std::string& real);
  // For a path about to be created: Resolve when an entry exists, else the
  // folder resolved and the last name as it is written. False when the folder
  // does not exist.
  static bool ResolveForCreate(const std::string& path, std::string& real);
  // Drops the cached listing of a folder (after this process changed it).
  static void Forget(const std::string& folder);
  static void ForgetAll();
  // Number of folder listings read so far (for tests of the cache).
  static long ListingsRead();
};

}  // namespace platform
