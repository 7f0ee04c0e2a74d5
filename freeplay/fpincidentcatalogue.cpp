/*
 * Makes an incident event from its class name, or an incident observer from its kind, by asking
 * one family factory after another. A factory answers null for what it does not make, so the first
 * non-null result ends the search and is handed to the caller. The two chains share no state and
 * there is no registry: a new family can be made through here only once its factory has a line in
 * the chain.
 */
#include "freeplay/fpincidentcatalogue.h"

#include "freeplay/efpattackerevents.h"
#include "freeplay/efpcaraccident.h"
#include "freeplay/efpcrimeevents.h"
#include "freeplay/efpcrimeobservers.h"
#include "freeplay/efpcrowdevents.h"
#include "freeplay/efpdemonstration.h"
#include "freeplay/efphazardevents.h"
#include "freeplay/efphazardobservers.h"
#include "freeplay/efpoffenderobservers.h"
#include "freeplay/efpseasonalevents.h"
#include "freeplay/efpsuicideevents.h"
#include "freeplay/efpsuicideobservers.h"
#include "freeplay/efptechnicalevents.h"
#include "freeplay/efptheftevents.h"
#include "freeplay/efptrainobserver.h"
#include "freeplay/efpviolentevents.h"

// The order matters only if two factories accept the same name; the earlier one then wins. A name
// that none of them takes falls through to null, so test the result before using it.
EFPEvent* CreateIncidentEvent(const char16_t* className) {
  if (EFPEvent* event = CreateViolentEvent(className)) return event;
  if (EFPEvent* event = CreateSuicideEvent(className)) return event;
  if (EFPEvent* event = CreateCrimeEvent(className)) return event;
  if (EFPEvent* event = CreateTechnicalEvent(className)) return event;
  if (EFPEvent* event = CreateHazardEvent(className)) return event;
  if (EFPEvent* event = CreateTheftEvent(className)) return event;
  if (EFPEvent* event = CreateAttackerEvent(className)) return event;
  if (EFPEvent* event = CreateCrowdEvent(className)) return event;
  if (EFPEvent* event = CreateDemonstrationEvent(className)) return event;
  if (EFPEvent* event = CreateSeasonalEvent(className)) return event;
  if (EFPEvent* event = CreateCarAccidentEvent(className)) return event;
  return nullptr;
}

// Kinds are plain numbers shared by the families, so they must not overlap: a kind taken higher up
// never reaches a later factory. The families differ from those of the events; offenders and
// trains, for example, have a call only here.
EFPObserver* CreateIncidentObserver(int kind) {
  if (EFPObserver* observer = CreateOffenderObserver(kind)) return observer;
  if (EFPObserver* observer = CreateSuicideObserver(kind)) return observer;
  if (EFPObserver* observer = CreateCrimeObserver(kind)) return observer;
  if (EFPObserver* observer = CreateHazardObserver(kind)) return observer;
  if (EFPObserver* observer = CreateTrainObserver(kind)) return observer;
  if (EFPObserver* observer = CreateAttackerObserver(kind)) return observer;
  if (EFPObserver* observer = CreateCrowdObserver(kind)) return observer;
  if (EFPObserver* observer = CreateDemonstrationObserver(kind)) return observer;
  return nullptr;
}
