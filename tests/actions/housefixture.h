#pragma once
// The shop of the bundled data in a running single-player mission with the
// 0.05 s step, its entrance points, civilians placed by their distance to the
// door, and the hints the player received.
#include <string>
#include <vector>

#include "actions/eactionlist.h"
#include "tests/units/personfixture.h"
#include "world/eopenhouse.h"
#include "world/escene.h"

inline const char16_t* const kHouseShop = u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p";

inline std::vector<std::string>& HouseHints() {
  static std::vector<std::string> hints;
  return hints;
}

class HouseFixture : public PersonFixture {
 protected:
  void SetUp() override {
    PersonFixture::SetUp();
    if (HasFatalFailure()) return;
    RunMission();
    GetSceneLink().stepLength = [] { return 0.05f; };
    HouseHints().clear();
    GetSceneLink().playerHint = [](EGenericObject*, const char* id) { HouseHints().push_back(id); };
    shop = static_cast<EOpenHouse*>(Create(kHouseShop, VisVector_cl(0, 0, 0)));
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->mType, ACTOR_OPEN_HOUSE);
    shop->GetEntrancePosition(front, true);
    shop->GetEntrancePosition(behind, false);
    outward = front - behind;
    outward.z = 0.0f;
    outward *= 1.0f / outward.GetLength();
  }
  void TearDown() override {
    GetSceneLink().playerHint = nullptr;
    FakeGame::Mode() = -1;
    PersonFixture::TearDown();
  }
  // A civilian whose distance to the entrance point in front (less its
  // radius) is the given one, on the side away from the house.
  EPerson* PersonAt(float distance) {
    EPerson* person = Person(kCivilian, front);
    if (person == nullptr) return nullptr;
    person->SetPosition(front + outward * (distance + person->GetBoundingRadiusXY()));
    return person;
  }
  // Steps the list (and the doors) until it is empty, at most the bound.
  int Run(EGenericObject* object, int bound = 400) {
    int steps = 0;
    while (object->HasAnyAction() && steps < bound) {
      shop->UpdateDoors();
      StepList(object);
      ++steps;
    }
    return steps;
  }
  template <class T>
  static T* Head(EGenericObject* object) {
    return dynamic_cast<T*>(object->GetActionList()->GetHead());
  }

  EOpenHouse* shop = nullptr;
  VisVector_cl front, behind, outward;
};

