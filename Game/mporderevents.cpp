/*
 * Carries an order to the host, and the start of a plane cooldown to a client. Each Execute checks
 * the role of this machine and the sender before it touches the order stack.
 */
#include "Game/mporderevents.h"

#include "Game/game.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"

// The destructor deletes the order's vehicle, so the copied pointer is cleared; otherwise the
// event would delete the vehicle of the order passed in.
MPOrderEvent::MPOrderEvent(const EOrder& order) : MPClientEvent(kType), mOrder(order) { mOrder.vehicle = nullptr; }

MPOrderEvent::~MPOrderEvent() { delete mOrder.vehicle; }

void MPOrderEvent::Execute(int sender) {
  if (gGame == nullptr || !gGame->IsServerSessionMode() || sender <= MPEvent::kHost || sender > 3) {
    LogPrintf("?%s refused: taken on the host from a client only (sender %d)", GetName(), sender);
    return;
  }
  // The catalogue's price, seats and crew, never the sender's figures.
  EOrder order = mOrder;
  // The event keeps ownership of its vehicle, so the stacked order must not carry the same
  // pointer.
  order.vehicle = nullptr;
  if (!EOrderStack::CheckOrder(order)) return;
  gGame->GetOrderStack().PushDirect(order, sender);
}

bool MPOrderEvent::Write(Archive& stream) { return mOrder.SerializeTo(stream); }

bool MPOrderEvent::Read(Archive& stream) {
  // Frees the vehicle of an earlier read before the order is read over.
  delete mOrder.vehicle;
  mOrder.vehicle = nullptr;
  return mOrder.SerializeFrom(stream, false);
}

void MPAckOrderEvent::Execute(int sender) {
  if (gGame == nullptr || !gGame->IsClientMode() || sender != MPEvent::kHost) {
    LogPrintf("?%s refused: taken on a client from its host only (sender %d)", GetName(), sender);
    return;
  }
  gGame->GetOrderStack().StartPlaneCooldown(mVehicleType);
}

bool MPAckOrderEvent::Write(Archive& stream) { return stream.Write(mVehicleType) != 0; }

bool MPAckOrderEvent::Read(Archive& stream) { return stream.Read(mVehicleType) != 0; }
