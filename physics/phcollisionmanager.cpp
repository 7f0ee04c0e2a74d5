#include "physics/phcollisionmanager.h"

#include "physics/phsettings.h"

PHCollisionManager::PHCollisionManager() : mFriction(phsettings::DefaultFriction() * 0.1f) {}

void PHCollisionManager::SetDefaultSurface(float friction, float bounce, float bounceVelocity) {
  mFriction = friction;
  mBounce = bounce;
  mBounceVelocity = bounceVelocity;
}

void PHCollisionManager::SetTraceFilter(bool first, bool second, bool third) {
  mTraceFilter[0] = first;
  mTraceFilter[1] = second;
  mTraceFilter[2] = third;
}
