// The host's check of a client's order against the unit catalogue.
#include "Game/eorderstack.h"

#include "Game/eunitcatalog.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"

namespace {

// An empty name never matches, so a variant without an alternative is not found by an order
// without a prototype.
bool Same(const BLWString& a, const BLWString& b) { return !a.IsEmpty() && BLWStrICmp(a.Text(), b.Text()) == 0; }

// The vehicle unit whose current variant spawns the prototype (or its alternative).
const EUnit* VehicleOf(const EUnitCatalog& catalog, const BLWString& prototype) {
  for (const auto& unit : catalog.GetVehicles()) {
    const EVehicleVariant* v = unit->GetCurrentVariant();
    if (v != nullptr && (Same(v->prototype, prototype) || Same(v->alternative, prototype))) return unit.get();
  }
  return nullptr;
}

}  // namespace

// Writes to the order only after the last test has passed, so a refused order keeps the figures it
// came with. Availability depends on the present mission or free play, so the same order can pass
// in one mission and fail in another.
bool EOrderStack::CheckOrder(EOrder& order) {
  if (gUnitCatalog == nullptr) {
    LogPrintf("?The order for %S is refused: no unit catalogue", order.prototype.Text());
    return false;
  }
  const EUnit* vehicle = VehicleOf(*gUnitCatalog, order.prototype);
  const EVehicleVariant* variant = vehicle != nullptr ? vehicle->GetCurrentVariant() : nullptr;
  // variant is null as well when no vehicle was found, so the second half of the test may use
  // vehicle.
  if (variant == nullptr || !vehicle->IsVehicleAvailable()) {
    LogPrintf("?The order for %S is refused: the unit catalogue offers no such vehicle", order.prototype.Text());
    return false;
  }
  if (static_cast<int>(order.crew.size()) > variant->space) {
    LogPrintf("?The order for %S is refused: %d crew for %d seats", order.prototype.Text(),
              static_cast<int>(order.crew.size()), variant->space);
    return false;
  }
  int price = variant->price;
  // Each name is priced, repeated ones too: a vehicle for 500 with two crew members at 50 each
  // comes to 600.
  for (const BLWString& name : order.crew) {
    const EUnit* person = gUnitCatalog->FindPersonnelByPrototype(name);
    const EPersonnelVariant* crew = person != nullptr ? person->GetCurrentPersonnelVariant() : nullptr;
    if (crew == nullptr || !person->IsPersonnelAvailable()) {
      LogPrintf("?The order for %S is refused: the unit catalogue offers no crew member %S", order.prototype.Text(),
                name.Text());
      return false;
    }
    price += crew->price;
  }
  order.price = price;
  order.passengers = variant->space;
  order.transports = variant->loadspace;
  return true;
}
