#include "Game/missiontriggers.h"

#include <utility>
#include <vector>

#include "Game/emission.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/etrigger.h"

namespace {
constexpr int kSquadRole = 2;
}  // namespace

int TriggerActorMask(int filter) {
  int mask = 0;
  if (filter & (TRIGGER_OBJECTS | TRIGGER_BYNAME)) mask |= ACTOR_OBJECT;
  if (filter & (TRIGGER_VEHICLES | TRIGGER_BYNAME | TRIGGER_SQUADVEHICLES)) mask |= ACTOR_VEHICLE;
  if (filter & (TRIGGER_PERSONS | TRIGGER_BYNAME | TRIGGER_SQUADPERSONS)) mask |= ACTOR_PERSON;
  return mask;
}

bool TriggerActorPasses(int filter, const BLWString& byName, EActor* actor) {
  if (actor == nullptr) return false;
  const bool byNameOnly = (filter & ~TRIGGER_BYNAME) == 0 && (filter & TRIGGER_BYNAME) != 0;
  bool kind = false;
  switch (actor->mType) {
    case ACTOR_OBJECT: kind = byNameOnly || (filter & TRIGGER_OBJECTS) != 0; break;
    case ACTOR_VEHICLE:
      kind = byNameOnly || (filter & TRIGGER_VEHICLES) != 0 ||
             ((filter & TRIGGER_SQUADVEHICLES) != 0 && !static_cast<EVehicle*>(actor)->IsCivil());
      break;
    case ACTOR_PERSON:
      kind = byNameOnly || (filter & TRIGGER_PERSONS) != 0 ||
             ((filter & TRIGGER_SQUADPERSONS) != 0 && static_cast<EPerson*>(actor)->mRole == kSquadRole);
      break;
    default: return false;
  }
  if (!kind) return false;
  if ((filter & TRIGGER_BYNAME) != 0) return actor->GetWideName() == byName;
  return true;
}

// Triggers carry no filter, switch or by-name text yet: the check sees none.
bool ViewTrigger(ETrigger*, TriggerView&) { return false; }
void CollectTriggerActors(ETrigger*, int) {}

void EMission::CheckTriggers() {
  if (gScene == nullptr) return;
  gScene->mTriggers.Lock(true);
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n)) CheckTrigger(n->value);
  gScene->mTriggers.Lock(false);
}

void EMission::CheckTrigger(ETrigger* trigger) {
  TriggerView view;
  if (trigger == nullptr || !ViewTrigger(trigger, view) || !view.enabled) return;
  CollectTriggerActors(trigger, TriggerActorMask(view.filter));
  // A copy with the ids: the hooks may change the list and remove actors.
  std::vector<std::pair<EActor*, int32_t>> inside;
  for (int i = 0; i < trigger->mActorsInside.GetCount(); ++i)
    if (EActor* actor = trigger->mActorsInside[i]) inside.emplace_back(actor, actor->mID);
  const BLString name = view.name.ToNarrow();
  for (const auto& [actor, id] : inside) {
    if (gScene->GetActor(id) != actor) continue;
    if (TriggerActorPasses(view.filter, view.byName, actor)) OnTrigger(name.Text(), actor);
  }
}
