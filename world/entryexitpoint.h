#pragma once
// EntryExitPoint: a point where units of a vehicle type enter (kind 0) or
// leave (kind 1) the map, with a direction on the ground and a length; a
// record in the scene's list, not an actor.
#include <cstdint>

#include "engine/math/visvector.h"

class Archive;
class BLFile;

class EntryExitPoint {
 public:
  static constexpr uint32_t kMapVersion = 258;

  virtual ~EntryExitPoint() = default;
  virtual bool SerializeTo(Archive& archive);
  virtual bool SerializeFrom(Archive& archive);
  bool WriteToMap(BLFile* file) const;
  // False for a newer version or a cut record.
  bool ReadFromMap(BLFile* file);
  // The editor's drawing for the frame: four circles of radius 150 stacked by
  // 100, the line from 140 behind the point to its end (the length ahead of
  // an entry, 140 ahead of an exit) with an arrow head, and the label
  // "Land, <vehicle type>". Brighter when selected.
  void DrawEditor(bool selected) const;

  int32_t mKind = 0;
  int32_t mVehicleType = 0;
  int32_t mLength = 500;
  VisVector_cl mPosition;
  VisVector_cl mDirection;
  float mValue = 0.0f;
};
