/*
 * Loads and saves a house as a generic object's block plus a version, and steers extinguishing
 * actors to a fire outside it. Reading ends by adding the house to the scene.
 */
#include "world/house.h"

#include "app/loadtimeprofiler.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/object.h"

House::House() : EGenericObject(ACTOR_HOUSE) {}

House::House(Prototype* prototype) : EGenericObject(ACTOR_HOUSE, prototype) {}

House::~House() = default;

bool House::WriteToMap(BLFile* file) { return EGenericObject::WriteToMap(file) && WriteObjectVersion(file, kMapVersion); }

bool House::ReadFromMap(BLFile* file) {
  GetLoadTimeProfiler().Begin("House");
  // The order matters: a failed base block or version stops the chain before the house enters the
  // scene. The result is kept rather than returned, so that End always pairs with Begin.
  const bool ok = EGenericObject::ReadFromMap(file) && ReadObjectVersion(file, "House", mID) && gScene != nullptr &&
                  gScene->AddActor(this, false, true) != nullptr;
  GetLoadTimeProfiler().End("House");
  return ok;
}

EFireObject* NearestOutsideFire(const growarray<EFireObject*>& fires, const VisVector_cl& from) {
  EFireObject* burning = nullptr;
  EFireObject* cold = nullptr;
  // Two separate minima let a burning fire at 1300 win over a cold one at 100. A fire at exactly
  // 1400 is out of reach.
  float bestBurning = 1400.0f, bestCold = 1400.0f;
  for (int i = 0; i < fires.GetCount(); ++i) {
    EFireObject* fire = fires[i];
    if (fire == nullptr || fire->mInside) continue;
    const float d = (fire->GetPosition() - from).GetLength();
    if (fire->mBurning) {
      if (d < bestBurning) bestBurning = d, burning = fire;
    } else if (d < bestCold) {
      bestCold = d;
      cold = fire;
    }
  }
  return burning != nullptr ? burning : cold;
}

VisVector_cl House::GetTargetPoint(EActor* initiator, int kind, VisVector_cl* outDirection) {
  // When a fire is found, outDirection is left unwritten.
  if (kind == TARGET_DLK_EXTINGUISH && initiator != nullptr &&
      (initiator->mType == ACTOR_OBJECT || initiator->mType == ACTOR_VEHICLE || initiator->mType == ACTOR_PERSON))
    if (EFireObject* fire = NearestOutsideFire(mFireChildren, initiator->GetPosition())) return fire->GetPosition();
  return EGenericObject::GetTargetPoint(initiator, kind, outDirection);
}
