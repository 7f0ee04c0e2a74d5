#pragma once
// The records of the scene's map-wide tables that the map block and the save
// stream carry: message groups and voice locations.
#include <cstdint>

#include "baselib/containers/list.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"

struct MessageGroup {
  BLString mName;
  list<BLWString> mTexts;
};

struct VoiceLocation {
  BLString mName;
  VisVector_cl mPosition;
  int32_t mNumber = 0;
};
