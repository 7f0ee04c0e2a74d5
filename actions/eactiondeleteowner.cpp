/*
 * Registers the class name for an id on the first request, keeps that id, and lets an object queue
 * its own removal.
 */
#include "actions/eactiondeleteowner.h"

#include "actions/eactioncreator.h"
#include "world/egenericobject.h"

unsigned char EActionDeleteOwner::GetStaticClassId() {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

unsigned char EActionDeleteOwner::GetClassId() const { return GetStaticClassId(); }

EActionDeleteOwner* EGenericObject::PushActionDeleteOwner(int mode) { return PushAction<EActionDeleteOwner>(mode); }
