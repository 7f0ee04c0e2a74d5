#include "actions/eactioncrossbridge.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/ebridgeinstallpoint.h"
#include "world/egenericobject.h"

unsigned char EActionCrossBridge::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionCrossBridge::Init(EGenericObject* owner, EBridgeInstallPoint* bridge) {
  if (owner == nullptr || bridge == nullptr) return false;
  mOwner = owner;
  mBridgeId = bridge->mID;
  mBridge = bridge;
  return true;
}

int EActionCrossBridge::Update() {
  if (mOwner == nullptr) return kFinished;
  if (mRoute.points.empty()) {
    // To the bank's point farther from where the owner stands when it starts.
    if (mBridge == nullptr) return kFinished;
    const VisVector_cl a = mBridge->GetTargetPoint(mOwner, 29, nullptr);
    const VisVector_cl b = mBridge->GetTargetPoint(mOwner, 27, nullptr);
    const VisVector_cl from = mOwner->mPosition;
    mRoute.points.assign(1, (a - from).GetLength() < (b - from).GetLength() ? b : a);
  }
  if (!mOwner->mMoving) mOwner->OnMoveStart();
  return mRoute.Step(mOwner) ? kFinished : kRunning;
}

void EActionCrossBridge::End(bool) {
  if (mOwner != nullptr) mOwner->OnMoveStop();
}

bool EActionCrossBridge::SerializeTo(Archive& archive) {
  return archive.Write(int(mBridgeId)) != 0 && mRoute.SerializeTo(archive);
}

bool EActionCrossBridge::SerializeFrom(Archive& archive) {
  int bridge = -1;
  return archive.Read(bridge) != 0 && mRoute.SerializeFrom(archive) && ((mBridgeId = bridge), true);
}

EActionCrossBridge* EGenericObject::PushActionCrossBridge(int mode, EBridgeInstallPoint* bridge) {
  return PushAction<EActionCrossBridge>(mode, bridge);
}
