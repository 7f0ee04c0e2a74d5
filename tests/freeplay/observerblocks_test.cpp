/*
 * Writes a controller holding one observer of each kind to a save block, reads the block into a
 * second controller and requires the same kinds, order and bytes.
 */
#include <gtest/gtest.h>

#include "freeplay/efpobserver.h"
#include "tests/freeplay/fuzzseeds.h"
#include "tests/freeplay/incidentfixture.h"
#include "tests/freeplay/seededsetup.h"

using ObserverBlocksTest = IncidentFixture;

TEST_F(ObserverBlocksTest, AnObserverOfEveryKindSurvivesTheControllersBlockInItsOrder) {
  for (int kind = 0; kind < OBSERVER_KIND_COUNT; ++kind) freeplay->AddObserver(EFPObserver::Create(kind));
  const std::string bytes = BlockOf(*freeplay);
  EFreeplay copy;
  SetupSeeded(copy, 0);
  ASSERT_TRUE(ReadBlock(copy, bytes)) << console.All();
  ASSERT_EQ(copy.GetObserverCount(), OBSERVER_KIND_COUNT);
  for (int kind = 0; kind < OBSERVER_KIND_COUNT; ++kind) EXPECT_EQ(copy.GetObserver(kind)->GetKind(), kind);
  // Writing the copy again also catches a field lost in reading, which the kinds alone would not
  // show.
  EXPECT_EQ(BlockOf(copy), bytes);
  // The block fuzzer starts from this block.
  EXPECT_TRUE(MatchesFreeplayBlockSeed("observers.sav", bytes)) << "devtools/freeplay_make_fuzz.sh writes it again";
}
