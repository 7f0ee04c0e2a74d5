#include "app/inputservices.h"

namespace {
InputServices gServices;
}  // namespace

void SetInputServices(const InputServices& services) { gServices = services; }
const InputServices& GetInputServices() { return gServices; }
