#pragma once
// VehicleListEntry: one vehicle unit of a vehicle browser's list: whether it can be ordered now,
// the time until it can, the player's stock of bought vehicles of it and the number in service.
// Buying, selling, ordering and returning change those numbers here. The entry keeps the unit's
// name and finds the unit in the catalogue when asked, so a reloaded catalogue leaves no stale
// unit behind.
#include <cstdint>

#include "baselib/strings/blwstring.h"

class EUnit;
struct EVehicleVariant;
class UIVi3VehicleList;

struct VehicleListEntry {
  // Of this one prototype a player owns at most one vehicle.
  static constexpr const char16_t* kPlanePrototype = u"mod:Prototypes/Vehicles/Fire Department/lf.z4p";

  BLWString unitName;
  bool unavailable = false;
  int32_t remainingSeconds = -1;
  int32_t stock = 0;
  int32_t inService = 0;
  int32_t index = 0;
  UIVi3VehicleList* owner = nullptr;
  bool blink = false;

  // The catalogue's unit and its current variant; null when the catalogue has none.
  const EUnit* GetUnit() const;
  const EVehicleVariant* GetVariant() const;

  void Ordered();
  void Returned();
  // A vehicle of the entry left the world whole: back in stock, and in the base free play orders
  // from, one more to send (a client's base follows its host's orders, so it stays there).
  void CameBack();
  void Bought();
  void Sold();
  // Spends the buy price and books the vehicle (a client asks its host instead).
  void Buy();
  // Gives the sell price back and takes the vehicle out of the stock (a client asks its host).
  void Sell();
  bool MayOwnAnother() const;
};
