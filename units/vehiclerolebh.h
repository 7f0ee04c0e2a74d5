#pragma once
// VehicleRoleBH: the helicopter with a lift arm and two winches (type 102).
// Besides all of the helicopter it hangs its rescue rope at its side, lowers
// a strap on a second rope on the other side with up to two persons below
// it, and carries the lift arm as a part object at its rest place.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/vehicleroleheli.h"

class EGenericObject;

class VehicleRoleBH : public VehicleRoleHeli {
 public:
  static constexpr int32_t kType = 102;
  static constexpr const char16_t* kStrapPrototype = u"mod:Prototypes/Objects/ObjectChildren/fgr_t_strap01.z4p";
  // Hanging persons are this far below the strap's end.
  static constexpr float kHangDepth = 115.0f;

  VehicleRoleBH(EVehicle& owner, int32_t type);
  ~VehicleRoleBH() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Init() override;
  bool Update() override;
  bool OnOwnerMoved() override;
  void OnDestroyed() override;
  void Cleanup() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;
  void OnFollowObjectPath() override;
  const char* GetEmptyStretcherModel() const override;
  const char* GetFullStretcherModel() const override;
  VisVector_cl RopeTop() const override;

  void LowerStrapTo(float x, float y, float z, EGenericObject* object);
  void RaiseStrap(EGenericObject* first, EGenericObject* second);
  bool IsStrapAtTarget() const;
  void HideStrap();
  bool IsValidEngineerDropPosition(EGenericObject* object, const VisVector_cl& p);
  void PlaceLiftArm();
  void UpdateRopes();
  VisVector_cl StrapTop() const;

  EGenericObject* GetLiftArm() const { return mLiftArm; }
  EGenericObject* GetStrap() const { return mStrap; }
  EGenericObject* GetHanging(int index) const;
  const RopeStrip& GetStrapStrip() const { return mStrapStrip; }

  bool mStrapOut = false;
  float mStrapLength = 0.0f;
  VisVector_cl mStrapTop;
  VisVector_cl mStrapEnd;
  VisVector_cl mStrapTarget;
  // By id: the scene may delete them.
  int32_t mHanging[2] = {-1, -1};
  VisVector_cl mLiftArmRestPosition;
  VisMatrix3x3_cl mLiftArmRestRotation;

 private:
  void ReleaseParts();
  void Wind(float& length, float endZ, float targetZ);
  bool ReadBlock(Archive& archive);

  RopeStrip mStrapStrip;
  EGenericObject* mLiftArm = nullptr;  // owned, out of the scene
  EGenericObject* mStrap = nullptr;    // owned, out of the scene
};
