#pragma once
// BLFSDevice: the interface every device of the file system implements, and
// the path mappings a device may carry. Folder searches run on a
// BLFSFindHandle (blfsfindhandle.h).
//
// Paths handed to a device are device-relative, with "\" already turned into
// "/". A device registers itself with the file system at the end of its
// constructor (Register) and unregisters in its destructor.
#include <cstdint>

#include "baselib/strings/blwstring.h"
#include "baselib/containers/list.h"

class BLFile;
class BLFSFindHandle;

// Open modes.
enum : int {
  BLFM_READ = 0,
  BLFM_WRITE = 1,
  BLFM_APPEND = 2,
};

// Kind flags of a stored file.
enum : uint32_t {
  BLFF_PACKED = 1,       // one zlib stream
  BLFF_TRANSFORMED = 2,  // every stored byte passed through the byte transform
};

// One path rewrite of a device: a path that starts with the prefix (ignoring
// case; an empty prefix matches every path) is retried as the target followed
// by the rest of the path.
class BLFSMapping {
 public:
  BLFSMapping(const BLWString& prefix, const BLWString& target) : mPrefix(prefix), mTarget(target) {}
  bool Matches(const BLWString& path) const;
  BLWString Apply(const BLWString& path) const;

  BLWString mPrefix;
  BLWString mTarget;
};

using BLFSMappingList = list<BLFSMapping*>;

// A mapped view of a whole file.
class BLFSMappedView {
 public:
  virtual ~BLFSMappedView() = default;
  virtual void* GetAddress() = 0;
};

class BLFSDevice {
 public:
  explicit BLFSDevice(const char16_t* name);
  // Unregisters the device and deletes its mappings.
  virtual ~BLFSDevice();
  BLFSDevice(const BLFSDevice&) = delete;
  BLFSDevice& operator=(const BLFSDevice&) = delete;

  // True when the file can be opened for reading.
  virtual bool Exists(const BLWString& path);
  // On success the device has attached its handle to the file, set its size
  // and cleared its error flag. Reading stores the kind flags found; writing
  // stores the file in the form the kind flags ask for.
  virtual bool Open(BLFile* file, const BLWString& path, int mode, uint32_t* kind) = 0;
  virtual BLFSMappedView* Map(BLFile* file);
  virtual bool Delete(const BLWString& path) = 0;
  virtual void Close(BLFile* file) = 0;
  // Bytes read or written; 0 on failure, with the file's error flag set.
  virtual int32_t Read(BLFile* file, void* buffer, int32_t count) = 0;
  virtual int32_t Write(BLFile* file, const void* buffer, int32_t count) = 0;
  // Origin 0 from the start, 1 from the end, 2 from the current position.
  // The new position; on failure the file's current position.
  virtual int32_t Seek(BLFile* file, int32_t offset, int origin) = 0;
  // The path of the file in the system's own file system.
  virtual bool TransformFilename(const BLWString& path, BLWString& out) = 0;
  // The kind flags the file will have; writing returns the default unchanged.
  virtual uint32_t GetKind(const BLWString& path, int mode, uint32_t defaultKind) = 0;
  // A new handle positioned on the first match, or null.
  virtual BLFSFindHandle* FindFirst(const BLWString& pattern);
  // A text owned by the device, valid until its next call.
  virtual const char16_t* GetSystemPath(const BLWString& path) = 0;
  virtual bool MakeDirectory(const BLWString& path);
  virtual bool RemoveDirectory(const BLWString& path);
  // Overwrites the destination.
  virtual bool CopyFile(const BLWString& source, const BLWString& destination);

  const BLWString& GetName() const { return mName; }
  BLFSMappingList& GetMappings() { return mMappings; }

  // A name from outside must stay inside its device's folder: after one
  // leading separator is removed, no absolute path, no drive and no ".."
  // component. A refused path is logged with the device's name.
  bool IsContained(const BLWString& path) const;
  // A folder name from a setting (a language, a modification): not empty, no
  // separator, no drive, not "." or "..".
  static bool IsPlainName(const BLWString& name);
  // The path without one leading "/" or "\".
  static BLWString StripLeadingSeparator(const BLWString& path);
  // The default device of the file system, when both exist.
  static BLFSDevice* LocalDevice();
  // The new handle positioned on its first match; null (and the handle
  // deleted) when there is none.
  static BLFSFindHandle* FirstMatch(BLFSFindHandle* handle, const BLWString& pattern);

 protected:
  // Called by the concrete constructor once the device is ready.
  void Register();

  BLWString mName;
  BLFSMappingList mMappings;  // owned, in the order added
};
