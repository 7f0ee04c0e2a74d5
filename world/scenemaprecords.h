#pragma once
// The records of the scene's map-wide tables that the map block and the save
// stream carry: named camera locations, message groups, voice locations, the
// traffic-light junctions and the entries of the actor directory.
#include <cstdint>
#include <vector>

#include "baselib/containers/list.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

struct CameraLocation {
  BLString mName;
  VisVector_cl mPosition;
  // Roll, pitch and yaw, in that order.
  VisVector_cl mAngles;
};

struct MessageGroup {
  BLString mName;
  list<BLWString> mTexts;
};

struct VoiceLocation {
  BLString mName;
  VisVector_cl mPosition;
  int32_t mNumber = 0;
};

// One junction: its value and the traffic lights by light number.
struct TrafficLightGroup {
  struct Light {
    int32_t mNumber = 0;
    int32_t mObjectId = -1;
  };
  int32_t mValue = 0;
  std::vector<Light> mLights;
};
