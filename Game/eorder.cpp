/*
 * Writes one order to an archive and reads it back, field by field in one fixed sequence. The
 * vehicle comes last, behind a flag, and only when the order holds one. Reading fills the order in
 * place, so after a false return some fields may already be changed. The label is not part of the
 * record.
 */
#include "Game/eorder.h"

#include <memory>

#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "world/blockreader.h"

bool EOrder::SerializeTo(Archive& a) const {
  a.Write(passengers);
  a.Write(transports);
  a.Write(remaining);
  a.Write(speed);
  a.Write(price);
  a.Write(prototype);
  a.Write(static_cast<int32_t>(crew.size()));
  for (const BLWString& name : crew) a.Write(name);
  a.Write(hasTarget);
  a.Write(target);
  a.Write(player);
  a.Write(vehicle != nullptr);
  if (vehicle != nullptr && !vehicle->SerializeTo(a)) return false;
  return !a.IsDamaged();
}

bool EOrder::SerializeFrom(Archive& a, bool withVehicle) {
  ArchiveBlockReader in(a, "an order");
  uint32_t count = 0;
  bool hasVehicle = false;
  if (!in.Int(passengers, "the passengers") || !in.Int(transports, "the transports") ||
      !in.Float(remaining, "the travel time") || !in.Float(speed, "the speed") || !in.Int(price, "the price") ||
      !in.Wide(prototype, "the prototype") || !in.Count(count, kMaxCrew, 4, "the crew"))
    return false;
  crew.clear();
  for (uint32_t i = 0; i < count; ++i) {
    BLWString name;
    if (!in.Wide(name, "a crew member")) return false;
    crew.push_back(name);
  }
  if (!in.Bool(hasTarget, "the target flag") || !in.Vector(target, "the target") || !in.Int(player, "the player") ||
      !in.Bool(hasVehicle, "the vehicle flag"))
    return false;
  if (passengers < 0 || transports < 0 || passengers > kMaxCrew || transports > kMaxCrew)
    return in.Fail("%d passengers and %d transports outside 0 .. %d", passengers, transports, kMaxCrew);
  if (player < 0 || player > 3) return in.Fail("player %d outside 0 .. 3", player);
  // Only a NaN differs from itself, so these comparisons find it.
  if (remaining != remaining || speed != speed) return in.Fail("a travel time or speed that is not a number");
  // The old pointer is overwritten, not deleted, so the order read into must not own a vehicle.
  vehicle = nullptr;
  if (!hasVehicle) return true;
  if (!withVehicle) return in.Fail("a vehicle that follows the order");
  auto read = std::make_unique<EVehicle>();
  // On failure the unique_ptr deletes the half read vehicle; the order takes it over only once it
  // is complete.
  if (!read->SerializeFrom(a) || a.IsDamaged()) return in.Fail("a damaged vehicle block");
  vehicle = read.release();
  return true;
}
