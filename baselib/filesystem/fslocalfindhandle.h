#pragma once
// The find handle of the local device: the entries of one folder of the
// system (without "." and ".."), in folded name order, that match the name
// part of a pattern. The folder part is resolved without regard to case and
// the name part is matched without regard to case.
#include <string>
#include <vector>

#include "baselib/filesystem/blfsdevice.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "platform/directory.h"

class FSLocalFindHandle : public BLFSFindHandle {
 public:
  // pattern: a system path whose last part may hold "*" and "?".
  bool First(const BLWString& pattern) override;
  bool Next() override;

 protected:
  // Starts a search on the system pattern; true when it has a first match.
  bool StartSearch(const BLWString& pattern);
  // Moves to the next match; false at the end.
  bool NextMatch();

 private:
  bool Take();

  std::vector<platform::DirEntry> mMatches;
  size_t mIndex = 0;
};
