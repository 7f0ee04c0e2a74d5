#pragma once
// BLFSFindHandle: the base of a folder search of a file-system device, which
// goes on through the device's mappings.
#include <cstdint>

#include "baselib/filesystem/blfsdevice.h"
#include "baselib/strings/blwstring.h"

// A folder search in progress. First and Next position the handle on a
// match and fill its name (without folder) and directory flag.
class BLFSFindHandle {
 public:
  BLFSFindHandle() = default;
  virtual ~BLFSFindHandle();
  BLFSFindHandle(const BLFSFindHandle&) = delete;
  BLFSFindHandle& operator=(const BLFSFindHandle&) = delete;

  virtual bool First(const BLWString& pattern) = 0;
  virtual bool Next() = 0;

  const BLWString& GetName() const { return mName; }
  bool IsDirectory() const { return mIsDirectory != 0; }

  // Set when the search is exhausted.
  bool mDone = false;
  // The mappings of the device searched first; null when none are followed.
  BLFSMappingList* mMappings = nullptr;
  // The mapping from which the search goes on.
  BLFSMappingList::Node* mNextMapping = nullptr;
  // The device-relative pattern of the search.
  BLWString mPattern;
  // The search running on a mapped device; owned.
  BLFSFindHandle* mSubHandle = nullptr;
  BLWString mName;
  int32_t mIsDirectory = 0;
};
