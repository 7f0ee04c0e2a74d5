#include "actions/eactionnop.h"

#include "actions/eactioncreator.h"
#include "baselib/streams/archive.h"
#include "world/egenericobject.h"

unsigned char EActionNOP::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionNOP::Init(EGenericObject* owner, const char* text) {
  if (owner == nullptr) return false;
  mOwner = owner;
  mText = text != nullptr ? text : "";
  return true;
}

bool EActionNOP::SerializeTo(Archive& archive) { return archive.Write(mText) != 0; }

bool EActionNOP::SerializeFrom(Archive& archive) { return archive.Read(mText) != 0; }

EActionNOP* EGenericObject::PushActionNOP(int mode, const char* text) { return PushAction<EActionNOP>(mode, text); }
