#include "world/object.h"

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "world/escene.h"

bool WriteObjectVersion(BLFile* file, uint32_t version) {
  return file != nullptr && file->Write(&version, 4) == 4;
}

bool ReadObjectVersion(BLFile* file, const char* kind) {
  uint32_t version = 0;
  if (file == nullptr || file->Read(&version, 4) != 4) {
    LogPrintf("?%s block cut off before its version", kind);
    return false;
  }
  if (version < Object::kMapVersion) {
    BLString name;
    if (!ReadString(file, name)) {
      LogPrintf("?%s block (version %u) cut off in its name", kind, version);
      return false;
    }
  }
  return true;
}

Object::Object() : EGenericObject(ACTOR_OBJECT) {}

Object::Object(Prototype* prototype, int id) : EGenericObject(ACTOR_OBJECT, prototype) {
  if (id >= 0) mID = id;
}

Object::~Object() = default;

bool Object::WriteToMap(BLFile* file) { return EGenericObject::WriteToMap(file) && WriteObjectVersion(file, kMapVersion); }

bool Object::ReadFromMap(BLFile* file) {
  if (!EGenericObject::ReadFromMap(file) || !ReadObjectVersion(file, "Object")) return false;
  return gScene != nullptr && gScene->AddActor(this, false, true) != nullptr;
}
