/*
 * Holds two independent helpers, a linear search over the scene's paths and a switch of a person's
 * role, equipment and behaviour.
 */
#include "actions/gangsterflight.h"

#include "baselib/strings/textutil.h"
#include "units/eperson.h"
#include "units/personrolegangster.h"
#include "world/epath.h"
#include "world/escene.h"

EPath* FindNearestFlightPath(const VisVector_cl& from, const BLWString& prefix) {
  if (gScene == nullptr) return nullptr;
  const BLString narrow = prefix.ToNarrow();
  EPath* best = nullptr;
  float nearest = 1e30f;
  for (auto* n = gScene->mPaths.First(); n != nullptr; n = gScene->mPaths.Next(n)) {
    EPath* path = n->value;
    if (path == nullptr) continue;
    const BLString name = path->GetWideName().ToNarrow();
    // A name shorter than the prefix cannot begin with it.
    if (name.Length() < narrow.Length()) continue;
    if (BLStrNICmp(name.Text(), narrow.Text(), static_cast<size_t>(narrow.Length())) != 0) continue;
    const float distance = path->GetDistance(from, 0);
    // The strict comparison keeps the earlier path when two are equally near. Without a matching
    // name the result stays null, so callers must expect that.
    if (distance < nearest) {
      nearest = distance;
      best = path;
    }
  }
  return best;
}

void TurnDeedGangster(EPerson* person, bool armed) {
  person->SetRole(ROLE_GANGSTER, false);
  if (armed) {
    person->SetEquipment(EQUIP_PISTOL);
    person->SetBehaviour(BEHAVIOUR_GANGSTER_ATTACKSQUAD);
  } else {
    person->SetBehaviour(BEHAVIOUR_GANGSTER_CIVILUNARMED);
  }
}
