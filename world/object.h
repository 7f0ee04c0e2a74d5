#pragma once
// Object: the plain model-carrying object of the world (props, equipment,
// jump pads, light dummies). Its map block follows the generic object's with
// a version of its own; it carries the smoke effect of a grenade, which the
// flash-explosion action drives on the host and the replica mirrors on the
// clients.
#include "world/egenericobject.h"

class ParticleEffect;

class Object : public EGenericObject {
 public:
  static constexpr uint32_t kMapVersion = 257;

  Object();
  explicit Object(Prototype* prototype, int id = -1);
  // The smoke effect goes first.
  ~Object() override;

  // The base block, then the version.
  bool WriteToMap(BLFile* file) override;
  // The base block, the version (and the name older versions keep, which is
  // dropped; a newer version is refused); then the object enters the scene.
  // False when the block is cut off or the scene refuses the object (the
  // reader keeps it then).
  bool ReadFromMap(BLFile* file) override;
  // The smoke follows the replicated action, then the base's replica update.
  bool UpdateReplica() override;

  // "SmokeGrenade" at the object's position, once; an existing one stays.
  void StartSmokeEffect();
  void UpdateSmokeEffect();
  void StopSmokeEffect();
  // While the replicated action is the flash explosion the smoke is there
  // and follows the object; otherwise it goes.
  void SyncSmokeEffect();
  ParticleEffect* GetSmokeEffect() const { return mSmoke; }

 private:
  ParticleEffect* mSmoke = nullptr;  // owned through the particle manager
};

// The block part behind the generic object's that objects and houses share.
bool WriteObjectVersion(BLFile* file, uint32_t version);
// False (logged with the kind, the id and both versions) for a cut block or
// a newer version.
bool ReadObjectVersion(BLFile* file, const char* kind, int id);
