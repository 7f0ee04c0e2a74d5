#pragma once
// BLFSForwardingDevice: a device that finds files in another device's folders.
// The other device opens the file and holds its handle, so closing, reading,
// writing and seeking an open file go to that device.
#include "baselib/filesystem/blfsdevice.h"

class BLFSForwardingDevice : public BLFSDevice {
 public:
  using BLFSDevice::BLFSDevice;

  void Close(BLFile* file) override;
  // Bytes read or written; 0 without a device to forward to.
  int32_t Read(BLFile* file, void* buffer, int32_t count) override;
  int32_t Write(BLFile* file, const void* buffer, int32_t count) override;
  // The file's current position without a device to forward to.
  int32_t Seek(BLFile* file, int32_t offset, int origin) override;

 protected:
  // The device that opened the file and holds its handle; null when none does.
  virtual BLFSDevice* Target(BLFile* file) = 0;
};
