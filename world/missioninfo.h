#pragma once
// Where a mission sits on the map picture of the editor's map-waypoint tool
// ("mod:Specs/missioninfos.xml").
#include <cstdint>

struct MissionInfo {
  int32_t mIndex = 0;
  int32_t mPosX = 0, mPosY = 0;
  int32_t mSizeX = 0, mSizeY = 0;
  int32_t mPointX = 0, mPointY = 0;
  int32_t mSpare = 0;  // not stored
  bool mSpareFlag = false;
};
