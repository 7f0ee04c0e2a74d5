/*
 * Supplies Serializable's destructor and a default Bind that always refuses.
 */
#include "baselib/serializable.h"

Serializable::~Serializable() = default;

bool Serializable::Bind(void*) { return false; }
