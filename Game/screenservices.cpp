#include "Game/screenservices.h"

namespace {
ScreenServices gServices;
}  // namespace

void SetScreenServices(const ScreenServices& services) { gServices = services; }
const ScreenServices& GetScreenServices() { return gServices; }
