// Actor ids after a map load: the fires that the map's persons and vehicles
// make while it loads hold high ids above the map's counter, and the actors
// made afterwards in the game get ids no actor holds.
#include <gtest/gtest.h>

#include <set>

#include "tests/world/objectfixture.h"
#include "units/eperson.h"
#include "world/efireobject.h"
#include "world/escene.h"

namespace {

const char16_t* const kPerson = u"mod:Prototypes/Persons/Civil/civilian.z4p";
const char16_t* const kCar = u"mod:Prototypes/Vehicles/Civil/car.z4p";

class SceneIdsTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Mode() = 0;
    gScene->InitTerrain();
  }
  // The scene written out as a map and read back, as the game loads it.
  bool Reload() {
    BLFile* out = BLFileSystem::GetInstance()->Open(u"ids.bin", BLFM_WRITE);
    const bool written = out != nullptr && gScene->WriteMap(out);
    BLFileSystem::Close(out);
    BLFile* in = BLFileSystem::GetInstance()->Open(u"ids.bin", BLFM_READ);
    const bool read = in != nullptr && gScene->ReadMap(in);
    BLFileSystem::Close(in);
    return written && read;
  }
  // Every filed actor sits under its own id, and the fires are high.
  void ExpectIdsFiledOnce() {
    std::set<int32_t> ids;
    for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n)) {
      ASSERT_NE(n->value, nullptr);
      EXPECT_EQ(n->value->mID, n->key);
      EXPECT_TRUE(ids.insert(n->value->mID).second) << n->value->mID;
    }
    for (auto* n = gScene->mFireObjects.First(); n != nullptr; n = gScene->mFireObjects.Next(n)) {
      const bool own = n->value->mOwner == nullptr || n->value->mOwner->mType != ACTOR_OBJECT;
      if (own) {
        EXPECT_GE(n->key, EScene::kHighIdBase);
      }
    }
  }
};

TEST_F(SceneIdsTest, ActorsMadeAfterAMapLoadGetIdsNoActorHolds) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Create(kPerson, VisVector_cl(float(200 * i), 0, 0)), nullptr);
    ASSERT_NE(Create(kCar, VisVector_cl(float(200 * i), 1000, 0)), nullptr);
  }
  ASSERT_TRUE(Reload()) << console.All();
  const int loadedFires = gScene->mFireObjects.GetCount();
  ASSERT_GE(loadedFires, 3) << "the persons' fires";
  console.printed.clear();
  // The same actors in the same order, as the game spawns them.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Create(kPerson, VisVector_cl(float(200 * i), 2000, 0)), nullptr);
    ASSERT_NE(Create(kCar, VisVector_cl(float(200 * i), 3000, 0)), nullptr);
  }
  EFireObject* fire = gScene->CreateFireObject(true);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(gScene->GetActor(fire->mID), fire);
  EXPECT_EQ(gScene->mFireObjects.GetCount(), 2 * loadedFires + 1);
  EXPECT_FALSE(console.Mentions("is taken")) << console.All();
  ExpectIdsFiledOnce();
}

// The map's actors keep their ids, and the counter stays the map's.
TEST_F(SceneIdsTest, AMapReadWithItsFiresKeepsItsIdsAndCounter) {
  const int32_t person = Create(kPerson)->mID;
  const int32_t car = Create(kCar, VisVector_cl(0, 1000, 0))->mID;
  const int32_t counter = gScene->mNextId;
  ASSERT_TRUE(Reload()) << console.All();
  ASSERT_NE(gScene->GetPerson(person), nullptr);
  ASSERT_NE(gScene->GetVehicle(car), nullptr);
  EXPECT_EQ(gScene->mNextId, counter);
  ASSERT_NE(gScene->GetPerson(person)->GetFireObject(), nullptr);
  EXPECT_GE(gScene->GetPerson(person)->GetFireObject()->mID, EScene::kHighIdBase);
  ExpectIdsFiledOnce();
}

}  // namespace
