#pragma once
// VehicleRoleFMB: the fire boat (type 12). It pauses the particle effects of
// its children while it stands and restarts them when it moves, and tells
// the actions whether it lies at a landing stage.
#include <cstdint>
#include <vector>

#include "units/vehiclerole.h"

class ParticleEffect;
class WaitingPoint;

// Removes the rescue dogs a vehicle transports from its places and the
// scene (both boats' controllers when destroyed).
void RemoveTransportedDogs(EVehicle& vehicle);

class VehicleRoleFMB : public VehicleRole {
 public:
  static constexpr int32_t kType = 12;

  VehicleRoleFMB(EVehicle& owner, int32_t type) : VehicleRole(owner, type) {}

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // False while destroyed or without effects.
  bool Update() override;
  void OnDestroyed() override;

  WaitingPoint* GetLandingStage();
  // The effects of the boat's children that carry one.
  void FillEffectList();
  const std::vector<ParticleEffect*>& GetEffects() const { return mEffects; }

  bool mInstalled = false;

 private:
  std::vector<ParticleEffect*> mEffects;  // the children's, not owned
};
