/*
 * Registers an action that just holds the list and queues it on an object; the tag is set only
 * when the push succeeded.
 */
#include "actions/eactionnop.h"

#include "actions/eactioncreator.h"
#include "world/egenericobject.h"

unsigned char EActionNOP::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionNOP::GetClassId() const { return GetStaticClassId(); }

EActionNOP* EGenericObject::PushActionNOP(int mode, const char* tag) {
  EActionNOP* action = PushAction<EActionNOP>(mode);
  if (action != nullptr && tag != nullptr) action->SetTag(tag);
  return action;
}
