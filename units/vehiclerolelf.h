#pragma once
// VehicleRoleLF: the fire-fighting aircraft (type 9). It crosses the map on
// the course it was sent, shows a water cloud within 1000 of its drop
// point, drops its load once when it passes within 200 of the point (fires
// cooled, vehicles and persons harmed within the drop radius), tells the
// mission, and turns home once it is 1800 beyond the map's boundary.
#include <cstdint>

#include "engine/math/visvector.h"
#include "units/vehiclerole.h"

class ParticleEffect;

class VehicleRoleLF : public VehicleRole {
 public:
  static constexpr int32_t kType = 9;
  static constexpr const char* kCloudEffect = "watercloud01";
  static constexpr const char* kEngineSound = "mod:Audio/FX/vehicles/Airplane01.wav";
  // What the drop reaches: vehicles, persons, fire objects.
  static constexpr int kDropMask = 152;
  static constexpr int kLFStatistic = 15;

  VehicleRoleLF(EVehicle& owner, int32_t type);
  ~VehicleRoleLF() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Init() override;
  bool Update() override;
  bool OnOwnerMoved() override;
  void OnDestroyed() override;
  void Cleanup() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;

  void SetCloud(bool on);
  void UpdateEffects();
  // A drop point of zero is none: nothing is dropped then.
  bool HasDropPoint() const { return mDropPoint.x != 0.0f || mDropPoint.y != 0.0f || mDropPoint.z != 0.0f; }
  ParticleEffect* GetCloud() const { return mCloud; }

  bool mCloudOn = false;
  bool mDropped = false;
  VisVector_cl mDropPoint{0.0f, 0.0f, 0.0f};
  float mDropRadius = 750.0f;
  int32_t mSound = 0;

 private:
  void Drop();
  void ReleaseEffectAndSound();

  ParticleEffect* mCloud = nullptr;  // owned through the particle manager
};
