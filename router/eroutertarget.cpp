/*
 * Holds what the target classes share: the type code that leads their saved data, the heading and
 * height helpers, and the factory that turns a code into an empty target ready for SerializeFrom.
 */
#include "router/eroutertarget.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"
#include "router/emultipointtarget.h"
#include "router/eobjecttarget.h"
#include "router/epointtarget.h"
#include "router/evisibleobjecttarget.h"
#include "router/routerworld.h"

ERouterTarget::~ERouterTarget() = default;

bool ERouterTarget::SerializeTo(Archive& archive) const {
  archive.Write(mType);
  return true;
}

// A mismatch stops the read before a derived class could take another class's data for its own.
bool ERouterTarget::SerializeFrom(Archive& archive) {
  int type = 0;
  if (archive.Read(type) == 0) return false;
  if (type != mType) {
    LogPrintf("?ERouterTarget::SerializeFrom: type %d where %d belongs", type, mType);
    return false;
  }
  return true;
}

// Targets that do not override these setters ignore the call.
void ERouterTarget::SetPoint(int, const VisVector_cl&) {}
void ERouterTarget::SetTolerance(float) {}

bool ERouterTarget::HeadingFits(const VisMatrix3x3_cl& rotation, float direction) {
  float diff = std::fabs(MatrixHeading(rotation) - direction);
  // Takes the shorter way round the circle: headings 0.05 and 6.25 differ by 6.2, which becomes
  // 0.083 and fits.
  if (diff > 3.1415927f) diff = 6.2831855f - diff;
  return diff < 0.17453294f;
}

float ERouterTarget::OwnerHeight(EGenericObject* owner) {
  RouterWorld& world = GetRouterWorld();
  VisVector_cl min, max;
  world.GetBoundingBox(world.ActorOf(owner), min, max);
  return max.z - min.z;
}

ERouterTarget* CreateRouterTarget(int type) {
  switch (type) {
    case ERouterTarget::kPoint: return new EPointTarget();
    case ERouterTarget::kMultiPoint: return new EMultiPointTarget();
    case ERouterTarget::kObject: return new EObjectTarget();
    case ERouterTarget::kVisibleObject: return new EVisibleObjectTarget();
    default: return nullptr;
  }
}
