/*
 * Passes operations on an open file to the device that Target names. Target is asked again on each
 * call, so it must keep naming the device that opened the file, whose handle the file carries.
 */
#include "baselib/filesystem/blfsforwardingdevice.h"

#include "baselib/filesystem/blfile.h"

void BLFSForwardingDevice::Close(BLFile* file) {
  if (BLFSDevice* target = Target(file)) target->Close(file);
}

int32_t BLFSForwardingDevice::Read(BLFile* file, void* buffer, int32_t count) {
  BLFSDevice* target = Target(file);
  const int32_t got = target != nullptr ? target->Read(file, buffer, count) : 0;
  // Negative results become 0, so callers cannot tell a failure from the end by the count.
  return got > 0 ? got : 0;
}

int32_t BLFSForwardingDevice::Write(BLFile* file, const void* buffer, int32_t count) {
  BLFSDevice* target = Target(file);
  const int32_t put = target != nullptr ? target->Write(file, buffer, count) : 0;
  return put > 0 ? put : 0;
}

int32_t BLFSForwardingDevice::Seek(BLFile* file, int32_t offset, int origin) {
  if (BLFSDevice* target = Target(file)) return target->Seek(file, offset, origin);
  return file != nullptr ? file->GetPosition() : 0;
}
