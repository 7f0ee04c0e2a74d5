/*
 * Keeps a point with a position, a direction and a few numbers, stores it in two record forms and
 * draws it for the editor. The map record carries a version, and its reader also accepts older,
 * shorter ones; the archive record has none. Both readers collect into locals and assign the
 * members after the last successful read, so a false result leaves the point unchanged.
 */
#include "world/entryexitpoint.h"

#include <cstdio>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/core/vismessage.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visgame.h"
#include "world/scenelink.h"

namespace {

// A partial read counts as a failure, which is how a record that is cut off is noticed.
bool EntryExitReadRaw(BLFile* file, void* value, int32_t size) { return file->Read(value, size) == size; }
bool EntryExitWriteRaw(BLFile* file, const void* value, int32_t size) { return file->Write(value, size) == size; }

}  // namespace

bool EntryExitPoint::WriteToMap(BLFile* file) const {
  if (file == nullptr) return false;
  const uint32_t version = kMapVersion;
  // One block of 28 bytes; ReadFromMap takes it as 24 plus 4, because the seventh value came with
  // a later version.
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
  // What an older record lacks keeps the point's present value, except the length, which becomes
  // 500.
  int32_t kind = mKind, type = mVehicleType, length = 500;
  float values[7] = {mPosition.x, mPosition.y, mPosition.z, mDirection.x, mDirection.y, mDirection.z, mValue};
  bool ok = true;
  // Version 256 holds the kind, the type and six floats, 257 adds the seventh and 258 the length.
  // Below 256 nothing is read after the version.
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
  // A negative number survives the unsigned form, since SerializeFrom converts it back to int32_t.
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

void EntryExitPoint::DrawEditor(bool selected) const {
  const SceneLink& link = GetSceneLink();
  const bool exit = mKind != 0;
  // The top byte is the alpha, half for an unselected point and full for a selected one.
  // 0xFFFF8080 splits into red 255, green 128 and blue 128.
  const uint32_t colour = exit ? (selected ? 0xFFFF8080u : 0x80FF4040u) : (selected ? 0xFF80FF80u : 0x8040FF40u);
  const int red = int((colour >> 16) & 0xff), green = int((colour >> 8) & 0xff), blue = int(colour & 0xff);
  if (link.drawCircle3D != nullptr)
    for (int level = 0; level < 4; ++level)
      link.drawCircle3D(mPosition + VisVector_cl(0.0f, 0.0f, 100.0f * float(level)), VisVector_cl(150.0f, 0.0f, 0.0f),
                        VisVector_cl(0.0f, 0.0f, 1.0f), colour);
  // An exit's arrow has a fixed reach of 140, any other point's shows mLength.
  const float forward = exit ? 140.0f : float(mLength);
  const VisVector_cl end = mPosition + mDirection * forward;
  // The direction turned by a right angle in the ground plane; it spreads the two strokes of the
  // arrowhead.
  const VisVector_cl side(mDirection.y, -mDirection.x, 0.0f);
  if (link.drawLine3D != nullptr) {
    link.drawLine3D(mPosition - mDirection * 140.0f, end, red, green, blue, 2.0f);
    link.drawLine3D(end - mDirection * 20.0f + side * 20.0f, end, red, green, blue, 2.0f);
    link.drawLine3D(end - mDirection * 20.0f - side * 20.0f, end, red, green, blue, 2.0f);
  }
  if (!Vision::IsInitialized()) return;
  const char* vehicle = link.vehicleTypeName != nullptr ? link.vehicleTypeName(mVehicleType) : nullptr;
  char label[96];
  std::snprintf(label, sizeof label, "Land, %s", vehicle != nullptr ? vehicle : "");
  Vision::Message.SetTextColor(VColorRef(uint8_t(red), uint8_t(green), uint8_t(blue), uint8_t(colour >> 24)));
  Vision::Game.DrawMessage3D(label, VisVector_cl(mPosition.x, mPosition.y - 160.0f, mPosition.z));
  // The text colour belongs to the shared message object, so it is set to white again for later
  // texts.
  Vision::Message.SetTextColor(VColorRef(255, 255, 255, 255));
}
