/*
 * Keeps one table of graphics callbacks, which each set replaces whole.
 */
#include "app/graphicsservices.h"

namespace {
GraphicsServices gServices;
}  // namespace

void SetGraphicsServices(const GraphicsServices& services) { gServices = services; }
const GraphicsServices& GetGraphicsServices() { return gServices; }
