#pragma once
// BLFileSystem: every file is named by a URL "device:path" and reached through
// this one service. It keeps the table of devices, resolves a name's device
// (the default device "local" for names without one), turns "\" into "/",
// lets the device do the work and, when allowed, retries through the device's
// mappings.
//
// The device part is the text before the first ":" when that colon stands at
// index 2 or later; a name without one (or with a drive letter) goes whole to
// the default device, and so does a name whose device is not registered
// (with a message).
#include <cstdint>

#include "baselib/filesystem/blfsdevice.h"
#include "baselib/strings/blwstring.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"

class BLFile;

class BLFileSystem : public Singleton<BLFileSystem> {
 public:
  BLFileSystem();
  ~BLFileSystem() override;
  BLFileSystem(const BLFileSystem&) = delete;
  BLFileSystem& operator=(const BLFileSystem&) = delete;

  // The instance when one exists; never creates it.
  static BLFileSystem* GetExisting() { return sExisting; }

  bool RegisterDevice(BLFSDevice* device);
  bool UnregisterDevice(BLFSDevice* device);
  // The device of that name (ignoring case), or null; no message.
  BLFSDevice* GetDevice(const BLWString& name) const;
  BLFSDevice* GetDefaultDevice() const { return mDefault; }
  // The registered devices by name, in name order.
  const maptree<BLWString, BLFSDevice*>& GetDevices() const { return mDevices; }
  // The device of a name: the default device when it has no device part or
  // names an unregistered one.
  BLFSDevice* DeviceFromFilename(const BLWString& name);

  // A new open file, or null. With fallback a name the device cannot open is
  // retried through the device's mappings.
  BLFile* Open(const BLWString& name, int mode, bool fallback = true, uint32_t kind = 0);
  // Closes and deletes the file and clears the pointer; needs no file system
  // instance, so files can be closed after it is gone.
  static int Close(BLFile*& file);
  bool Exists(const BLWString& name, bool fallback = true);
  bool Delete(const BLWString& name, bool fallback = true);
  // A new handle on the first match, or null. With fallback the search goes
  // on through the device's mappings: the first device's matches, then those
  // of each matching mapping in turn.
  BLFSFindHandle* FindFirst(const BLWString& pattern, bool fallback = true);
  bool FindNext(BLFSFindHandle* handle);
  void FindClose(BLFSFindHandle* handle);

  // The URL names the device and the prefix ("base:Data/"); the target is a
  // URL prefix ("archive:0/").
  bool AddMapping(const BLWString& url, const BLWString& target);
  bool RemoveMapping(const BLWString& url, const BLWString& target);

  // The real path of the name, or empty.
  BLWString& TransformFilename(BLWString& out, const BLWString& name);
  // The device's system path of the name, or null.
  const char16_t* GetSystemPath(const BLWString& name);
  bool MakeDirectory(const BLWString& name);

  // Device and device-relative path ("\" turned into "/"); false without a device.
  bool Resolve(const BLWString& name, BLFSDevice*& device, BLWString& path);

 private:

  maptree<BLWString, BLFSDevice*> mDevices;  // not owned
  BLFSDevice* mDefault = nullptr;
  static inline BLFileSystem* sExisting = nullptr;
};

// Name of a mode for messages: "BLFM_READ", "BLFM_WRITE", "BLFM_APPEND" or "?".
const char* BLFileModeName(int mode);
