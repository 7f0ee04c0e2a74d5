/*
 * Carries a vehicle id and an animation name from the host to a client and plays that animation on
 * two parts of the ladder. Execute checks the scene, the sender, the name and the vehicle type in
 * that order before it touches a part. Write and Read must keep the same order, id first and then
 * name.
 */
#include "units/mpplaydlkbasketanimevent.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "units/evehicle.h"
#include "units/vehicleroledlk.h"
#include "world/escene.h"
#include "world/scenelink.h"

void MPPlayDLKBasketAnimEvent::Execute(int sender) {
  if (gScene == nullptr) return;
  if (!GetSceneLink().IsClient() || sender != MPEvent::kHost) {
    LogPrintf("?%s refused: the basket moves on a client by its host only (sender %d)", GetName(), sender);
    return;
  }
  if (mAnimation != "dlk_basket_up" && mAnimation != "dlk_basket_down") {
    LogPrintf("?%s refused: \"%s\" is no basket animation", GetName(), mAnimation.c_str());
    return;
  }
  EVehicle* vehicle = gScene->GetVehicle(mVehicleId);
  if (vehicle == nullptr || vehicle->GetVehicleType() != VehicleRoleDLK::kType) return;
  auto* ladder = static_cast<VehicleRoleDLK*>(vehicle->GetRole());
  // A part that GetPart does not return is passed over; the other one still moves.
  for (int part : {VehicleRoleDLK::kBasket, VehicleRoleDLK::kCannon})
    if (EGenericObject* object = ladder->GetPart(part)) object->SetAnimation(mAnimation, true, true, false);
}

// The animation's name travels through the streams' dictionary.
bool MPPlayDLKBasketAnimEvent::Write(Archive& stream) {
  // The name is written only when the id went through.
  return stream.Write(static_cast<int>(mVehicleId)) != 0 && StreamStringDictionary::GetInstance()->Write(stream, mAnimation);
}

bool MPPlayDLKBasketAnimEvent::Read(Archive& stream) {
  int id = -1;
  BLString name;
  if (stream.Read(id) == 0 || !StreamStringDictionary::GetInstance()->Read(stream, name)) return false;
  // A name of 64 characters passes, one of 65 is refused. The members are set after this test, so
  // a refused record leaves the event unchanged.
  if (name.Length() > kMaxName) {
    LogPrintf("?%s: an animation name of %d characters (at most %d)", GetName(), name.Length(), kMaxName);
    return false;
  }
  mVehicleId = id;
  mAnimation = name;
  return true;
}
