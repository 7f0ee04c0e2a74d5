#include "baselib/core/classcreator.h"

#include "baselib/core/classregistry.h"

ClassCreator::ClassCreator(const char* className) : mClassName(className ? className : "") {}

ClassCreator::~ClassCreator() {
  // Creators destroyed after the registry at process exit find none.
  if (ClassRegistry* registry = ClassRegistry::GetExisting()) registry->Unregister(this);
}
