#pragma once
// AmbientPolygon: an area of the map with its own ambient sound, a closed
// outline and the sound file's name.
#include <cstdint>

#include "baselib/strings/blwstring.h"
#include "world/eactor.h"
#include "world/polygon.h"

class AmbientPolygon : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 257;

  AmbientPolygon();
  ~AmbientPolygon() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file) override;

  // The points become a copy of the polygon's.
  void SetPolygon(const Polygon& polygon) { mPolygon->Copy(polygon); }

  Polygon* mPolygon;  // owned
  BLWString mSoundName;
};
