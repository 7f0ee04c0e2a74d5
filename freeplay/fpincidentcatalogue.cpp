#include "freeplay/fpincidentcatalogue.h"

#include "freeplay/efpoffenderobservers.h"
#include "freeplay/efpviolentevents.h"

EFPEvent* CreateIncidentEvent(const char16_t* className) {
  if (EFPEvent* event = CreateViolentEvent(className)) return event;
  return nullptr;
}

EFPObserver* CreateIncidentObserver(int kind) {
  if (EFPObserver* observer = CreateOffenderObserver(kind)) return observer;
  return nullptr;
}
