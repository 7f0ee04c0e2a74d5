/*
 * Supplies the virtual destructor and a default Bind that refuses its target.
 */
#include "baselib/streams/serializable.h"

Serializable::~Serializable() = default;

bool Serializable::Bind(void*) { return false; }
