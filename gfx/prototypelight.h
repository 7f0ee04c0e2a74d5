#pragma once
// PrototypeLight: the light record of a prototype, from which the objects
// of the prototype make their light objects; with LightPolygon, a polygon
// the light lights.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"

struct LightPolygon {
  uint32_t mColour = 0xFFFFFFFFu;
  bool mTextured = false;
  BLString mTexture;
  std::vector<VisVector_cl> mPoints;
};

class PrototypeLight {
 public:
  PrototypeLight();
  PrototypeLight(const PrototypeLight& other);
  PrototypeLight& operator=(const PrototypeLight& other);
  ~PrototypeLight();

  // Deletes every lit polygon.
  void ClearLitPolygons();

  int32_t mId = 1;
  bool mRadiate = true;
  bool mCorona = true;
  bool mBillboard = true;
  float mFlashFrequency = 0.0f;
  float mFlashOffset = 0.0f;
  float mCoronaSize = 128.0f;
  uint32_t mColour = 0xFFFFFFFFu;
  float mOffset[3] = {0.0f, 0.0f, 0.0f};
  VisVector_cl mCorners[4] = {{-100, -100, 0}, {100, -100, 0}, {100, 100, 0}, {-100, 100, 0}};
  BLString mLightMap;
  BLString mCoronaTexture;
  bool mCapIntensity = false;
  float mIntensityLimit = 0.0f;
  int32_t mLightType = 0;
  int32_t mLightVisibility = 0;
  bool mPolygon = false;
  std::vector<LightPolygon*> mLitPolygons;  // owned
  int32_t mBurnStatus = 3;
  bool mBrightLight = false;
  bool mDarkLight = false;
  // Raised by every edit of the lit polygons (and of mDarkLight), so that the light objects
  // know to rebuild them; not saved.
  int32_t mRevision = 0;
};
