/*
 * Gives the light record its default textures and a deep copy, which it needs because it owns its
 * lit polygons through raw pointers.
 */
#include "gfx/prototypelight.h"

PrototypeLight::PrototypeLight() : mLightMap("lightmap0_nos3tc.tga"), mCoronaTexture("corona0.tga") {}

// The assignment does the copying; it finds an empty polygon list, so its clearing step has
// nothing to delete.
PrototypeLight::PrototypeLight(const PrototypeLight& other) : mLightMap(""), mCoronaTexture("") { *this = other; }

// Copies member by member, so a field added to the class must be added here too.
PrototypeLight& PrototypeLight::operator=(const PrototypeLight& other) {
  // Without this test a self-assignment would delete the very polygons it is about to copy.
  if (this == &other) return *this;
  ClearLitPolygons();
  mId = other.mId;
  mRadiate = other.mRadiate;
  mCorona = other.mCorona;
  mBillboard = other.mBillboard;
  mFlashFrequency = other.mFlashFrequency;
  mFlashOffset = other.mFlashOffset;
  mCoronaSize = other.mCoronaSize;
  mColour = other.mColour;
  for (int i = 0; i < 3; ++i) mOffset[i] = other.mOffset[i];
  for (int i = 0; i < 4; ++i) mCorners[i] = other.mCorners[i];
  mLightMap = other.mLightMap;
  mCoronaTexture = other.mCoronaTexture;
  mCapIntensity = other.mCapIntensity;
  mIntensityLimit = other.mIntensityLimit;
  mLightType = other.mLightType;
  mLightVisibility = other.mLightVisibility;
  mPolygon = other.mPolygon;
  // Each polygon is cloned, since both records delete their own; shared pointers would be freed
  // twice.
  for (const LightPolygon* polygon : other.mLitPolygons) mLitPolygons.push_back(new LightPolygon(*polygon));
  mBurnStatus = other.mBurnStatus;
  mBrightLight = other.mBrightLight;
  mDarkLight = other.mDarkLight;
  mRevision = other.mRevision;
  return *this;
}

PrototypeLight::~PrototypeLight() { ClearLitPolygons(); }

void PrototypeLight::ClearLitPolygons() {
  for (LightPolygon* polygon : mLitPolygons) delete polygon;
  mLitPolygons.clear();
}
