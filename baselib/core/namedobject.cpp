/*
 * Holds the defaulted constructor and destructor of the named-object base.
 */
#include "baselib/core/namedobject.h"

NamedObject::NamedObject() = default;

NamedObject::~NamedObject() = default;
