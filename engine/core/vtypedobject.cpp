/*
 * Gives the root type, which has no base, factory or module, and answers type questions by name up
 * the base chain.
 */
#include "engine/core/vtypedobject.h"

#include "engine/internal/visstringutil.h"

VType VTypedObject::classVTypedObject("VTypedObject", nullptr, nullptr, nullptr);

void VTypedObject::Serialize(VArchive&) {}

bool VTypedObject::IsOfType(const char* typeName) const {
  for (const VType* t = GetTypeId(); t; t = t->GetBaseType())
    if (VisStrEqualNoCase(t->GetName(), typeName)) return true;
  return false;
}
