#pragma once
// Object: the plain model-carrying object of the world (props, equipment,
// jump pads, light dummies). Its map block follows the generic object's with
// a version of its own.
#include "world/egenericobject.h"

class ParticleEffect;

class Object : public EGenericObject {
 public:
  static constexpr uint32_t kMapVersion = 257;

  Object();
  explicit Object(Prototype* prototype, int id = -1);
  ~Object() override;

  // The base block, then the version.
  bool WriteToMap(BLFile* file) override;
  // The base block, the version (and the name older versions keep, which is
  // dropped); then the object enters the scene. False when the block is cut
  // off or the scene refuses the object (the reader keeps it then).
  bool ReadFromMap(BLFile* file) override;

  ParticleEffect* mEmitter = nullptr;  // the smoke effect, owned
};

// The block part behind the generic object's that objects and houses share.
bool WriteObjectVersion(BLFile* file, uint32_t version);
bool ReadObjectVersion(BLFile* file, const char* kind);
