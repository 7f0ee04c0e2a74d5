/*
 * Looks up the waiting point a vehicle is lying in. Find asks the scene grid for waiting points
 * near the vehicle, drops those that Serves refuses for the asker, and returns the first one left
 * that reaches the vehicle, or null.
 */
#include "units/landingstage.h"

#include <cmath>
#include <vector>

#include "world/eactor.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenegrid.h"
#include "world/waitingpoint.h"

namespace landingstage {

bool Serves(const WaitingPoint& point, Asker asker) {
  const int kind = point.mKind;
  if (asker == kTransporter) return point.IsActive() && kind == WaitingPoint::kTfmbLandingStage;
  return kind == WaitingPoint::kTfmbLandingStage || (point.IsActive() && kind == WaitingPoint::kFmbLandingStage);
}

WaitingPoint* Find(EGenericObject& vehicle, Asker asker) {
  if (gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(&vehicle, 0.0f, ACTOR_WAITINGPOINT)) return nullptr;
  // Copied first: the walk may not hold the grid's own list.
  std::vector<EActor*> found;
  const growarray<EActor*>& results = grid.GetResults();
  for (int i = 0; i < results.GetCount(); ++i) found.push_back(results[i]);
  for (EActor* actor : found) {
    // The type is tested before the static_cast, which checks nothing itself.
    if (actor == nullptr || actor->mType != ACTOR_WAITINGPOINT) continue;
    auto* point = static_cast<WaitingPoint*>(actor);
    if (!Serves(*point, asker)) continue;
    const VisVector_cl d = point->GetPointPosition() - vehicle.mPosition;
    // The distance includes height and the edge counts as inside: an offset of (3, 4, 0) is 5 long
    // and fits a radius of 5. The first match wins, even if a later point is nearer.
    if (point->GetRadius() >= std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z)) return point;
  }
  return nullptr;
}

}  // namespace landingstage
