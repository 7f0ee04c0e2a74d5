#include "world/house.h"

#include "world/escene.h"
#include "world/object.h"

House::House() : EGenericObject(ACTOR_HOUSE) {}

House::House(Prototype* prototype) : EGenericObject(ACTOR_HOUSE, prototype) {}

House::~House() = default;

bool House::WriteToMap(BLFile* file) { return EGenericObject::WriteToMap(file) && WriteObjectVersion(file, kMapVersion); }

bool House::ReadFromMap(BLFile* file) {
  if (!EGenericObject::ReadFromMap(file) || !ReadObjectVersion(file, "House")) return false;
  return gScene != nullptr && gScene->AddActor(this, false, true) != nullptr;
}
