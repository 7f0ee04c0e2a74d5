#pragma once
// Squad actions on the superstructure scene as the host: the command
// statistics the actions count, in order, firefighters with their equipment,
// objects at a ground distance and one step of an action list's head.
#include <vector>

#include "actions/eaction.h"
#include "actions/eactionlist.h"
#include "tests/units/superstructurefixture.h"
#include "units/eperson.h"
#include "world/efireobject.h"
#include "world/scenelink.h"

// The command statistics counted since the fixture's set-up.
struct Counted {
  static std::vector<int>& Get() {
    static std::vector<int> statistics;
    return statistics;
  }
};

class SquadActionFixture : public SuperstructureFixture {
 protected:
  void SetUp() override {
    SuperstructureFixture::SetUp();
    if (HasFatalFailure()) return;
    Counted::Get().clear();
    SceneLink& link = GetSceneLink();
    link.isServerMode = [](int) { return true; };
    link.addCommandStatistic = [](int, int statistic) { Counted::Get().push_back(statistic); };
  }
  EPerson* Firefighter(int equipment, const VisVector_cl& at = VisVector_cl(0, 0, 0)) {
    EPerson* person = Person(kFirefighter, at);
    person->SetEquipment(equipment);
    return person;
  }
  // Moves the object along x until its ground distance from the unit is the given one.
  static void SetGroundDistance(EGenericObject* unit, EGenericObject* object, float distance) {
    for (int pass = 0; pass < 3; ++pass)
      object->SetPosition(object->mPosition +
                          VisVector_cl(distance - unit->GetBoundingRadiusDistXYToObject(object), 0, 0));
  }
  // The water the object's fire children took in.
  static float Received(EGenericObject* object) {
    float sum = 0.0f;
    for (int i = 0; i < object->mFireChildren.GetCount(); ++i) sum += object->mFireChildren[i]->mReceivedEnergy;
    return sum;
  }
  // One update of the head, started; -1 without one.
  static int Step(EGenericObject* owner) {
    EAction* head = owner->GetActionList()->GetHead();
    if (head == nullptr) return -1;
    head->SetStarted(true);
    return head->Update();
  }
};
