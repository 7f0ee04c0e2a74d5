#include "world/entryexitpoint.h"

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"

namespace {

bool EntryExitReadRaw(BLFile* file, void* value, int32_t size) { return file->Read(value, size) == size; }
bool EntryExitWriteRaw(BLFile* file, const void* value, int32_t size) { return file->Write(value, size) == size; }

}  // namespace

bool EntryExitPoint::WriteToMap(BLFile* file) const {
  if (file == nullptr) return false;
  const uint32_t version = kMapVersion;
  const float values[7] = {mPosition.x, mPosition.y, mPosition.z, mDirection.x, mDirection.y, mDirection.z, mValue};
  return EntryExitWriteRaw(file, &version, 4) && EntryExitWriteRaw(file, &mKind, 4) &&
         EntryExitWriteRaw(file, &mVehicleType, 4) && EntryExitWriteRaw(file, values, sizeof values) &&
         EntryExitWriteRaw(file, &mLength, 4);
}

bool EntryExitPoint::ReadFromMap(BLFile* file) {
  if (file == nullptr) return false;
  uint32_t version = 0;
  if (!EntryExitReadRaw(file, &version, 4)) {
    LogPrintf("?EntryExitPoint: map record cut off before its version");
    return false;
  }
  if (version > kMapVersion) return false;
  int32_t kind = mKind, type = mVehicleType, length = 500;
  float values[7] = {mPosition.x, mPosition.y, mPosition.z, mDirection.x, mDirection.y, mDirection.z, mValue};
  bool ok = true;
  if (version >= 256)
    ok = EntryExitReadRaw(file, &kind, 4) && EntryExitReadRaw(file, &type, 4) && EntryExitReadRaw(file, values, 24);
  if (ok && version >= 257) ok = EntryExitReadRaw(file, &values[6], 4);
  if (ok && version >= 258) ok = EntryExitReadRaw(file, &length, 4);
  if (!ok) {
    LogPrintf("?EntryExitPoint: map record (version %u) cut off", version);
    return false;
  }
  mKind = kind;
  mVehicleType = type;
  mPosition.Set(values[0], values[1], values[2]);
  mDirection.Set(values[3], values[4], values[5]);
  mValue = values[6];
  mLength = length;
  return true;
}

bool EntryExitPoint::SerializeTo(Archive& archive) {
  archive.Write(static_cast<unsigned int>(mKind));
  archive.Write(static_cast<unsigned int>(mVehicleType));
  archive.Write(mPosition);
  archive.Write(mDirection);
  archive.Write(mValue);
  archive.Write(static_cast<unsigned int>(mLength));
  return true;
}

bool EntryExitPoint::SerializeFrom(Archive& archive) {
  unsigned int kind = 0, type = 0, length = 0;
  VisVector_cl position, direction;
  float value = 0.0f;
  if (archive.Read(kind) == 0 || archive.Read(type) == 0 || archive.Read(position) == 0 ||
      archive.Read(direction) == 0 || archive.Read(value) == 0 || archive.Read(length) == 0) {
    LogPrintf("?EntryExitPoint: save record cut off");
    return false;
  }
  mKind = int32_t(kind);
  mVehicleType = int32_t(type);
  mPosition = position;
  mDirection = direction;
  mValue = value;
  mLength = int32_t(length);
  return true;
}
