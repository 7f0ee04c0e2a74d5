/*
 * Shows a person at height 0 in custom placement at the given point, then moves him to a free
 * position near it.
 */
#include "actions/ropeperson.h"

#include "router/eroutefinder.h"
#include "units/eperson.h"

void SetRopePersonDown(EPerson& person, const VisVector_cl& point, const VisMatrix3x3_cl& rotation) {
  person.Show();
  person.SetHeight(0.0f);
  person.mPlacement = PLACEMENT_CUSTOM_PLACEMENT;
  VisVector_cl at = point;
  VisMatrix3x3_cl turned = rotation;
  person.CustomPlacement(at, turned);
  person.SetPositionAndRotation(at, turned);
  person.SetRotation(rotation);
  VisVector_cl free = point;
  // The search starts from the point itself, so without a route finder he stays exactly there.
  if (ERouteFinder* router = ERouteFinder::GetInstance()) router->FindFreePosition(&person, free, 100.0f, 0.5f, 0);
  person.SetPosition(free);
  // On the ground the person is in no vehicle any more.
  person.SetEnteredCar(nullptr);
}
