#pragma once
// The mission's trigger check: which actors inside a trigger pass its
// filter. A trigger filters by kind (objects, vehicles, persons, squad
// vehicles, squad persons) and by name.
#include "baselib/strings/blwstring.h"

class EActor;
class ETrigger;

enum TriggerFilterBit : int {
  TRIGGER_OBJECTS = 1,
  TRIGGER_VEHICLES = 2,
  TRIGGER_PERSONS = 4,
  TRIGGER_BYNAME = 8,
  TRIGGER_SQUADVEHICLES = 16,
  TRIGGER_SQUADPERSONS = 32,
};

// The actor types a trigger of the filter collects.
int TriggerActorMask(int filter);
// Whether an actor inside passes: by its kind (squad vehicles are not civil,
// squad persons have the squad role), and with the by-name bit also by its
// name (ignoring case). The by-name bit alone passes objects, vehicles and
// persons of the name.
bool TriggerActorPasses(int filter, const BLWString& byName, EActor* actor);

// What the check reads of a trigger of the map.
struct TriggerView {
  bool enabled = false;
  int filter = 0;
  BLWString name;
  BLWString byName;
};
// False for a trigger that carries no filter.
bool ViewTrigger(ETrigger* trigger, TriggerView& view);
// Refills the trigger's list of the actors of the mask inside it.
void CollectTriggerActors(ETrigger* trigger, int mask);
