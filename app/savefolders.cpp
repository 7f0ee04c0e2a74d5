/*
 * Resolves each of the two save folders to a real path and makes it only when nothing is found
 * there. Both are tried even if the first fails, so the log names every folder that is missing.
 */
#include "app/savefolders.h"

#include <string>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfsdevicebase.h"
#include "baselib/filesystem/fsdevicebasefolder.h"
#include "platform/caseresolver.h"
#include "platform/directory.h"

namespace {

// A folder of the system, found in any letter case or made with its parents.
bool EnsureFolder(const BLWString& path) {
  std::string wanted = path.ToNarrow().Text();
  while (wanted.size() > 1 && wanted.back() == '/') wanted.pop_back();
  std::string real;
  platform::PathStatus status;
  // Anything else of that name, such as a plain file, counts as failure and is left alone.
  if (platform::CaseResolver::Resolve(wanted, real) && platform::StatPath(real.c_str(), status))
    return status.isDirectory;
  const bool made = platform::MakeDirectories(wanted.c_str());
  // Forgotten after a failure too, as some parents may have been made by then.
  platform::CaseResolver::ForgetAll();
  return made;
}

}  // namespace

bool MakeSaveFolders() {
  bool all = true;
  for (const BLWString& folder : {FSDeviceBaseFolder::FullPath(u"Save"), BLFSDeviceBase::FullPath(u"")}) {
    if (EnsureFolder(folder)) continue;
    LogPrintf("?The save folder %S is missing and cannot be made: the game cannot be saved", folder.Text());
    all = false;
  }
  return all;
}
