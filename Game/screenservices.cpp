/*
 * Keeps one program-wide copy of each of three callback tables. A setter replaces the whole table,
 * so entries left null in the new one become null, and references from the getters see the change.
 */
#include "Game/screenservices.h"

#include "Game/freeplayservices.h"
#include "Game/sessionevents.h"

namespace {
ScreenServices gScreenServices;
SessionEvents gSessionEvents;
FreeplayServices gFreeplayServices;
}  // namespace

void SetScreenServices(const ScreenServices& services) { gScreenServices = services; }
const ScreenServices& GetScreenServices() { return gScreenServices; }
void SetSessionEvents(const SessionEvents& events) { gSessionEvents = events; }
const SessionEvents& GetSessionEvents() { return gSessionEvents; }
void SetFreeplayServices(const FreeplayServices& services) { gFreeplayServices = services; }
const FreeplayServices& GetFreeplayServices() { return gFreeplayServices; }
