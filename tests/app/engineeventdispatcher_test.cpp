/*
 * Checks which listeners an event reaches. Each listener is registered with a bit mask, and Notify
 * passes the event and its data to those whose mask contains the event's bit. The two listeners
 * write to one global list, which has to be cleared before each new expectation.
 */
#include "app/engineeventdispatcher.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, void*>> gCalls;
void First(int event, void* data) { gCalls.emplace_back(event, data); }
// The factor of 1000 shows in the list which listener was called.
void Second(int event, void* data) { gCalls.emplace_back(event * 1000, data); }

TEST(EngineEventDispatcherTest, ListenersHearOnlyTheirEvents) {
  EngineEventDispatcher dispatcher;
  gCalls.clear();
  dispatcher.Notify(1, nullptr);
  EXPECT_TRUE(gCalls.empty());

  // 14 is 2 + 4 + 8, so of the seven events sent only these three arrive.
  dispatcher.Register(First, 14);
  for (int event : {1, 2, 4, 8, 16, 32, 64}) dispatcher.Notify(event, nullptr);
  EXPECT_EQ(gCalls, (std::vector<std::pair<int, void*>>{{2, nullptr}, {4, nullptr}, {8, nullptr}}));

  // The first mask stays in force.
  dispatcher.Register(First, 64);
  gCalls.clear();
  dispatcher.Notify(64, nullptr);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(dispatcher.GetListenerCount(), 1);
}

TEST(EngineEventDispatcherTest, EveryMatchingListenerGetsTheData) {
  EngineEventDispatcher dispatcher;
  EXPECT_TRUE(dispatcher.Init());
  dispatcher.Register(First, EngineEventDispatcher::kUserInterface);
  dispatcher.Register(Second, EngineEventDispatcher::kUserInterface | EngineEventDispatcher::kMapLoadEnd);
  // A null listener with every bit set must be ignored, or each Notify would call through a null
  // pointer.
  dispatcher.Register(nullptr, 0xffffffffu);
  gCalls.clear();
  unsigned char started = 1;
  dispatcher.Notify(EngineEventDispatcher::kUserInterface, &started);
  ASSERT_EQ(gCalls.size(), 2u);
  for (const auto& call : gCalls) EXPECT_EQ(call.second, &started);
  gCalls.clear();
  dispatcher.Notify(EngineEventDispatcher::kMapLoadEnd, nullptr);
  // Only the second mask holds this event, whose value 16 is recorded as 16000.
  EXPECT_EQ(gCalls, (std::vector<std::pair<int, void*>>{{16000, nullptr}}));
  dispatcher.DeInit();
}

}  // namespace
