#include "world/egenericobject.h"

float MainLoopFrameShare = 1.0f;

EGenericObject::EGenericObject() = default;

EGenericObject::~EGenericObject() = default;

void EGenericObject::InterpolateEntityTransform() {
  mInterpolation += MainLoopFrameShare;
  if (mInterpolation > 1.0f) mInterpolation = 1.0f;
}
