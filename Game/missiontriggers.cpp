/*
 * Turns the actors found in the scene's active triggers into OnTrigger calls. CheckTriggers walks
 * the triggers under a lock, and CheckTrigger calls the hook from its own copy of the collected
 * actors.
 */
#include "Game/missiontriggers.h"

#include <utility>
#include <vector>

#include "Game/emission.h"
#include "world/escene.h"
#include "world/etrigger.h"

void EMission::CheckTriggers() {
  if (gScene == nullptr) return;
  gScene->mTriggers.Lock(true);
  for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n)) CheckTrigger(n->value);
  gScene->mTriggers.Lock(false);
}

void EMission::CheckTrigger(ETrigger* trigger) {
  if (trigger == nullptr || !trigger->IsActive()) return;
  trigger->CollectActors(ETrigger::TypeMaskOfFlags(trigger->mFlags));
  // A copy with the ids: the hooks may collect again and remove actors.
  std::vector<std::pair<EActor*, int32_t>> inside;
  for (int i = 0; i < trigger->mCollected.GetCount(); ++i)
    if (EActor* actor = trigger->mCollected[i]) inside.emplace_back(actor, actor->mID);
  const BLString name = trigger->GetName();
  for (const auto& [actor, id] : inside) {
    // The pointer is compared, not followed, until its id proves that the scene still holds this
    // actor.
    if (gScene->GetActor(id) != actor) continue;
    if (trigger->AdmitsForMission(actor)) OnTrigger(name.Text(), actor);
  }
}
