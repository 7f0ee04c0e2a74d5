#include "Game/eorderstack.h"

#include "baselib/streams/archive.h"
#include "world/blockreader.h"

bool EOrderStack::SerializeTo(Archive& a) const {
  a.Write(static_cast<unsigned int>(kVersion));
  a.Write(static_cast<int>(0));
  return true;
}

bool EOrderStack::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "the order stack");
  uint32_t version = 0;
  int32_t count = 0;
  if (!in.UInt(version, "the version")) return false;
  if (version > kVersion) return in.Fail("version %u is newer than %u", version, kVersion);
  if (!in.Int(count, "the orders")) return false;
  if (count != 0) return in.Fail("%d orders of a stack that keeps none", count);
  mPending = false;
  return true;
}
