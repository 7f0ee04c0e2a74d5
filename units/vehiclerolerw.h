#pragma once
// VehicleRoleRW: the vehicle with a light mast (type 7). The mast is a part
// made from the prototype's child "spotlight"; it rises with "Light_on" and
// folds with "Light_off", and the special lights of vehicle and mast go on
// and off with it.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/vehiclerole.h"

class EGenericObject;

class VehicleRoleRW : public VehicleRole {
 public:
  static constexpr int32_t kType = 7;

  VehicleRoleRW(EVehicle& owner, int32_t type);
  ~VehicleRoleRW() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Init() override;
  bool Update() override;
  bool OnOwnerMoved() override;
  bool UpdateChildEntities(const VisVector_cl& moved) override;
  void OnDestroyed() override;
  void Cleanup() override;

  // The special lights of vehicle and mast (with a mast), then the state.
  void SetLightOn(bool on);
  // 0 raises the mast, 1 lowers it; a host in a running session tells its
  // clients first.
  void PlayMastAnimation(int value);
  EGenericObject* GetMast() const { return mMast; }

  bool mLightOn = false;
  VisVector_cl mMastOffset;
  VisMatrix3x3_cl mMastRotation;

 private:
  void PlaceMast(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);

  EGenericObject* mMast = nullptr;  // owned, out of the scene
};
