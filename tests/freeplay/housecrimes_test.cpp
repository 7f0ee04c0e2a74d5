// The building crimes in a world of the bundled prototypes on the empty map,
// as the game loads it: the bank and the hostage office stand far from the
// map's centre, as in the town. The event's own start and the offender's
// steps take him inside, where the observer takes the hostages.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actions/actioncallback.h"
#include "freeplay/efpcrimeevents.h"
#include "freeplay/efpcrimeobservers.h"
#include "freeplay/efreeplay.h"
#include "tests/freeplay/seededsetup.h"
#include "app/physicsservices.h"
#include "engine/scene/visionscene.h"
#include "physics/phcontrol.h"
#include "physics/phworld.h"
#include "router/eroutefinder.h"
#include "tests/world/enginefixture.h"
#include "tests/world/simrouter.h"
#include "units/eperson.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "world/eopenhouse.h"
#include "world/geometry/orientedbox.h"

namespace {

constexpr const char16_t* kShop = u"mod:Prototypes/OpenHouses/Shop/shop_floor.z4p";
constexpr const char16_t* kPasserBy = u"mod:Prototypes/Persons/Civil/civilman01.z4p";
constexpr const char16_t* kClerk = u"mod:Prototypes/Persons/Civil/civilian.z4p";

class HouseCrimeWorld : public WorldEngineFixture {
 protected:
  static constexpr float kFlat = 100.0f;

  void SetUp() override {
    WorldEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    // A single-player game runs.
    FakeGame::Mode() = 0;
    // The physics world gets the loaded engine world's extents, as the game's physics services
    // give them on the scene's load of the empty world.
    PhysicsServices services = GetPhysicsServices();
    services.setWorldBounds = [](const float extents[6]) { PHControl::GetInstance()->GetWorld()->SetBounds(true, extents); };
    SetPhysicsServices(services);
    TerrainManager::GetInstance()->Load();
    MakeScene();
    manager()->Scan();
    // Flat ground at kFlat.
    gScene->InitTerrain();
    constexpr int kTexels = 513;
    const std::vector<uint16_t> values(size_t(kTexels) * kTexels, uint16_t((kFlat + 782.0f) * 16.0f + 20000.0f));
    ASSERT_TRUE(gScene->SetHeightMap(kTexels, kTexels, values.data()));
    gScene->UpdateTerrainVertices(0, 0, 512, 512);
    InstallSimRouter();
    // The finished actions reach free play's observers, as the mission's hooks pass them on.
    GetSceneLink().onPostAction = [](const char* className, ActionCallback* callback) {
      MissionActionInfo info;
      info.owner = callback->Owner;
      for (int i = 0; i < ActionCallback::kParameterCount; ++i)
        std::memcpy(&info.parameters[i], &callback->Parameters[i], sizeof info.parameters[i]);
      return gFreeplay != nullptr ? gFreeplay->OnPostAction(className, info) : 0;
    };
    freeplay = std::make_unique<EFreeplay>();
    SetupSeeded(*freeplay, 0);
  }
  void TearDown() override {
    EFreeplay::Trace() = FreeplayTrace();
    freeplay.reset();
    GetSceneLink().onPostAction = nullptr;
    RemoveSimRouter();
    WorldEngineFixture::TearDown();
  }

  // A new object of the bundled prototype in the scene at the position.
  EGenericObject* Create(const char16_t* file, const VisVector_cl& position) {
    Prototype* prototype = Get(file);
    EXPECT_NE(prototype, nullptr);
    EGenericObject* object = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
    if (object != nullptr) object->SetPosition(position);
    return object;
  }

  // An open house of the bundled shop under the name, with a hidden-to-be "house_person"
  // and the further persons inside.
  EOpenHouse* House(const char16_t* name, const VisVector_cl& at, int others) {
    auto* house = static_cast<EOpenHouse*>(Create(kShop, at));
    EXPECT_TRUE(house != nullptr && house->mType == ACTOR_OPEN_HOUSE);
    if (house == nullptr) return nullptr;
    house->SetName(BLWString(name));
    Inside(house, VisVector_cl(at.x, at.y + 150.0f, kFlat))->SetName(BLWString(u"house_person"));
    for (int k = 0; k < others; ++k) Inside(house, VisVector_cl(at.x - 250.0f + 500.0f * k, at.y - 100.0f, kFlat));
    return house;
  }
  EPerson* Inside(EOpenHouse* house, const VisVector_cl& at) {
    auto* person = static_cast<EPerson*>(Create(kClerk, at));
    person->SetEnteredHouse(house);
    return person;
  }
  // The world's steps: the route finder's searches, every person's and open house's step and the frame that moves
  // the animations on by it, the observers' steps.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) {
      if (ERouteFinder* router = ERouteFinder::GetInstance()) router->UpdateStep();
      std::vector<EPerson*> persons;
      for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
        if (n->value != nullptr) persons.push_back(n->value);
      for (EPerson* person : persons) person->UpdateStep();
      for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n))
        if (n->value != nullptr) n->value->Update();
      VisionScene_cl::HandleAnimations(GetSceneLink().StepLength());
      for (int k = 0; k < freeplay->GetObserverCount(); ++k) freeplay->GetObserver(k)->Update();
    }
  }
  static std::vector<std::string> Queue(EGenericObject& object) {
    std::vector<std::string> names;
    for (auto* n = object.GetActionList()->GetActions().GetHead(); n != nullptr; n = n->next)
      names.push_back(n->value->GetClassName());
    return names;
  }
  static bool Queued(EGenericObject& object, const char* name) {
    for (const std::string& queued : Queue(object))
      if (queued == name) return true;
    return false;
  }

  std::unique_ptr<EFreeplay> freeplay;
};

// (event, house name, persons inside besides the "house_person")
struct HouseCrime {
  const char16_t* event;
  const char16_t* house;
  int others;
};

TEST_F(HouseCrimeWorld, TheOffenderWalksIntoTheBuildingTakesTheHostagesAndIsReported) {
  const HouseCrime crimes[] = {{u"EFPBankRobbery", u"bank", 1}, {u"EFPHostageTaking", u"hostages", 2}};
  // Far from the map's centre, as the town's bank and office stand.
  const VisVector_cl houseAt[] = {VisVector_cl(-2500.0f, 5000.0f, kFlat), VisVector_cl(5500.0f, 5000.0f, kFlat)};
  static std::vector<BLWString> reported;
  reported.clear();
  EFreeplay::Trace().started = [](const EFPEvent& event, const VisVector_cl&) {
    reported.push_back(event.GetClassName());
  };
  for (size_t c = 0; c < 2; ++c) {
    const HouseCrime& crime = crimes[c];
    SCOPED_TRACE(BLWString(crime.event).ToNarrow().Text());
    const VisVector_cl at = houseAt[c];
    EOpenHouse* house = House(crime.house, at, crime.others);
    ASSERT_NE(house, nullptr);
    EPerson* offender = static_cast<EPerson*>(Create(kPasserBy, VisVector_cl(at.x + 300.0f, at.y - 900.0f, kFlat)));
    ASSERT_NE(offender, nullptr);
    EFPEvent* event = freeplay->FindEventByClass(crime.event);
    ASSERT_NE(event, nullptr);
    event->Reset();
    if (auto* bank = dynamic_cast<EFPBankRobbery*>(event)) bank->mMaxDistance = 2500.0f;
    if (auto* hostages = dynamic_cast<EFPHostageTaking*>(event)) hostages->mMaxDistance = 2500.0f;
    VisVector_cl position;
    ASSERT_EQ(event->Start(position, false), EFPEvent::kStartedQuietly);
    // Planned into the building and never out of it again.
    EXPECT_TRUE(Queued(*offender, "EActionEnterHouse"));
    EXPECT_FALSE(Queued(*offender, "EActionLeaveHouse"));
    auto* observer = dynamic_cast<EFPHostageHolder*>(freeplay->GetObserver(freeplay->GetObserverCount() - 1));
    ASSERT_NE(observer, nullptr);
    for (int i = 0; i < 4000 && observer->GetHouseId() == 0 && offender->HasAction("EActionTag"); ++i) Steps(1);
    EXPECT_EQ(offender->mEnteredHouseID, house->mID);
    EXPECT_EQ(observer->GetHouseId(), house->mID);
    EXPECT_TRUE(offender->IsGangster());
    EXPECT_EQ(offender->GetBehaviour(), BEHAVIOUR_GANGSTER_GUARDHOSTAGE);
    int hostages = 0;
    for (EPerson* person : FPPersonsInside(*house))
      if (person != offender && person->GetWideName() != u"house_person" &&
          person->GetBehaviour() == BEHAVIOUR_CIVILIAN_HOSTAGE)
        ++hostages;
    EXPECT_EQ(hostages, crime.others);
    ASSERT_EQ(reported.size(), c + 1) << "reported once the hostages are held";
    EXPECT_TRUE(reported.back() == crime.event);
  }
}

// Over an open house the event area holds only the house's inside: not its roof, not the air
// above it; beside the house the area is as before.
TEST_F(HouseCrimeWorld, OverAnOpenHouseOnlyItsInsideIsInTheEventArea) {
  const VisVector_cl at(1500.0f, -2000.0f, kFlat);
  EOpenHouse* house = House(u"shop", at, 0);
  ASSERT_NE(house, nullptr);
  // Registered as the map's load registers its open houses; the bundled prototype gives the route
  // finder no volume, so the house's own box is its area.
  ERouteFinder* router = ERouteFinder::GetInstance();
  ASSERT_NE(router, nullptr);
  router->AddObject(house);
  ASSERT_EQ(router->GetOpenHouseArea(house), nullptr);
  const OrientedBox box = OpenHouseBox(*house);
  ASSERT_GT(box.mExtents.x, 100.0f);
  ASSERT_GT(box.mExtents.z, 100.0f);
  const VisVector_cl centre = box.mCentre;
  const VisVector_cl up = box.mRotation * VisVector_cl(0.0f, 0.0f, box.mExtents.z);
  const VisVector_cl side = box.mRotation * VisVector_cl(box.mExtents.x, 0.0f, 0.0f);
  struct Case {
    const char* what;
    VisVector_cl position;
    bool inside;
  };
  const Case cases[] = {
      {"inside the house", centre, true},
      {"just under its ceiling", centre + up * 0.95f, true},
      {"on its roof", centre + up * 1.05f, false},
      {"far above it", centre + up * 6.0f, false},
      {"beside it, high up", centre + side * 1.5f + up * 3.0f, true},
      {"beside it on the ground", centre + side * 1.5f, true},
  };
  EFPEvent* event = freeplay->GetEvent(0);
  ASSERT_NE(event, nullptr);
  event->Reset();
  for (const Case& c : cases) {
    EXPECT_EQ(event->IsInEventArea(c.position, false), c.inside) << c.what;
    EXPECT_EQ(event->IsInEventArea(c.position, true), c.inside) << c.what << ", with the zones";
  }
}

}  // namespace
