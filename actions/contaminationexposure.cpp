/*
 * Collects the persons near a source from the route finder's shapes, then exposes those that pass
 * the state and distance tests.
 */
#include "actions/contaminationexposure.h"

#include <map>

#include "router/ecollisionobject.h"
#include "router/eroutefinder.h"
#include "router/routershapeset.h"
#include "units/eperson.h"

void ExposeAroundSource(EGenericObject& source, int kind, float range) {
  ERouteFinder* router = ERouteFinder::GetInstance();
  // Written as a negation so that a NaN range is refused too.
  if (router == nullptr || !(range > 0.0f)) return;
  const VisVector_cl centre = source.mPosition;
  // Shared by all calls and therefore cleared first; the function must not be entered again while
  // it runs.
  static RouterShapeSet shapes;
  shapes.Clear();
  router->GetEnvironment().QueryObstacles(VisVector_cl(centre.x - range, centre.y - range, centre.z),
                                          VisVector_cl(centre.x + range, centre.y + range, centre.z), shapes, 0);
  // A person of several shapes is exposed once; by id, so that the draws come in the same order
  // in every run.
  std::map<int, EPerson*> persons;
  for (int i = 0; i < shapes.GetCount(); ++i) {
    EGenericObject* owner = shapes.Get(i) != nullptr ? shapes.Get(i)->GetOwnerObject() : nullptr;
    if (owner != nullptr && owner->mType == ACTOR_PERSON) persons.emplace(owner->mID, static_cast<EPerson*>(owner));
  }
  for (const auto& [id, person] : persons) {
    if (person->mEnteredCarID != -1 || person->mCarrierID != -1 || person->IsContaminated()) continue;
    // The query covers a square: with range 100 a person offset by (90, 90) is found, but stands
    // about 127 away and is not exposed.
    if ((person->mPosition - centre).GetLength() <= range) person->ExposeContamination(kind);
  }
}
