#pragma once
// RoleBlockReader: the checked reads of a vehicle controller's save block or
// network update. The block's name carries the controller's class and the
// vehicle's id, so that a refusal names both beside the field.
#include <cstdint>

#include "world/blockreader.h"

class EVehicle;
class VisMatrix3x3_cl;

class RoleBlockReader : public ArchiveBlockReader {
 public:
  RoleBlockReader(Archive& archive, const EVehicle& vehicle, const char* controller);

  bool Matrix(VisMatrix3x3_cl& m, const char* field);
  // A count stored as int32 that must lie within 0 .. bound and fit the
  // bytes left with entryBytes each.
  bool Count(int32_t& count, int32_t bound, int32_t entryBytes, const char* field);
  int BytesLeft() { return mArchive.GetBytesLeft(); }
  // A value of a network update, refused when it is not a number. With a twin, the twin takes
  // it and this controller keeps what the twin held, so that it moves on from there; without
  // one it takes the value itself.
  bool TwinFloat(float& own, float* twin, const char* field);
};
