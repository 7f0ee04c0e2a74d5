/*
 * Gives NamedObject a constructor and destructor that do nothing extra.
 */
#include "baselib/namedobject.h"

NamedObject::NamedObject() = default;

NamedObject::~NamedObject() = default;
