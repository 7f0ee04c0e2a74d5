// The host's object states: the objects and the fire objects whose records changed go to the
// clients, each under its id.
#include <gtest/gtest.h>

#include <vector>

#include "baselib/streams/memoryarchive.h"
#include "tests/Game/gamefixture.h"
#include "world/efireobject.h"
#include "world/escene.h"

namespace {

class ObjectStatesTest : public GameFixture {};

// The ids of the records in a state block: each record's own reader takes its bits.
std::vector<int> RecordIds(MemoryArchive& states) {
  std::vector<int> ids;
  int id = 0;
  while (states.Read(id) != 0) {
    ids.push_back(id);
    EActor* actor = gScene->GetActor(id);
    if (actor == nullptr || actor->mStateTwin == nullptr) break;
    // Read into the twin, which takes the record's changes and leaves the actor as it is.
    actor->mStateTwin->ReadNetUpdate(&states);
  }
  return ids;
}

TEST_F(ObjectStatesTest, AHostsBurningFireObjectGoesToTheClients) {
  EFireObject* fire = gScene->CreateFireObject(false);
  ASSERT_NE(fire, nullptr);
  // The host's match: the actors get the state copies their records are measured against.
  gGame->SetGameMode(VI3::Game::kHostMatch9);
  ASSERT_NE(fire->mStateTwin, nullptr) << "the host's match keeps a state copy of the fire";
  MemoryArchive quiet;
  gGame->WriteObjectStates(quiet, int64_t{1} << 40);
  EXPECT_TRUE(RecordIds(quiet).empty()) << "nothing changed";
  // The fire catches: its burning flag is due at once.
  fire->mBurning = true;
  fire->RequestNetUpdates();
  MemoryArchive burning;
  gGame->WriteObjectStates(burning, int64_t{1} << 40);
  EXPECT_EQ(RecordIds(burning), std::vector<int>{fire->mID});
  // Put out: the flag goes again.
  fire->mBurning = false;
  MemoryArchive out;
  gGame->WriteObjectStates(out, int64_t{1} << 40);
  EXPECT_EQ(RecordIds(out), std::vector<int>{fire->mID});
  gGame->SetGameMode(0);
}

}  // namespace
