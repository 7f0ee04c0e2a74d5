#pragma once
// VehicleInfoRecord: what the vehicle information window shows of the unit clicked in a browser:
// the vehicle's figures from its current variant, up to six crew slots from its personnel list
// and up to six equipment slots from its equipment list.
#include <cstdint>

#include "baselib/strings/blwstring.h"

struct EVehicleVariant;

struct VehicleInfoCrewSlot {
  BLWString unitName;
  BLWString description;
  BLWString image;
  BLWString tooltip;
  BLWString icon;
  BLWString prototype;
  BLWString alternative;  // may be empty
  int32_t seats = 0;
  int32_t slot = -1;  // -1: unused
  int32_t price = 0;
  int32_t defaultCount = 0;
  // The portrait's folder and name ("%sicon_%s_on.dds").
  BLWString portraitFolder;
  BLWString portraitName;
};

struct VehicleInfoEquipmentSlot {
  BLWString name;
  BLWString image;
  BLWString description;
  BLWString tooltip;
  int32_t slot = -1;
  BLWString portrait;
};

struct VehicleInfoRecord {
  static constexpr int kSlots = 6;

  VehicleInfoCrewSlot crew[kSlots];
  int32_t seats = 0;
  int32_t loadSpace = 0;
  int32_t price = 0;
  int32_t speed = 0;
  bool direct = false;      // send mode bit 0
  bool withTarget = false;  // send mode bit 1
  BLWString unitName;
  BLWString description;
  BLWString icon;
  BLWString image;
  BLWString prototype;
  VehicleInfoEquipmentSlot equipment[kSlots];
  int32_t equipmentCount = 0;

  // The defaults, then the variant's figures; list entries beyond six are left out.
  void Fill(const EVehicleVariant& variant);
  int UsedEquipment() const { return equipmentCount < kSlots ? equipmentCount : kSlots; }
};
