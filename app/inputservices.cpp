/*
 * Keeps one table of input callbacks; a set overwrites every entry.
 */
#include "app/inputservices.h"

namespace {
InputServices gInputServices;
}  // namespace

void SetInputServices(const InputServices& services) { gInputServices = services; }
const InputServices& GetInputServices() { return gInputServices; }
