// The members fuzzer's run over fixed inputs in the normal tests: every member
// of the object tables with decoded ids, counts, NaN, long texts and invalid
// handles, on the fixture's world.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/Scripting/fuzz/membersfuzzinput.h"
#include "tests/Scripting/scriptworld.h"
#include "world/escene.h"

namespace ScriptApi {
namespace {

using MembersFuzzTest = ScriptWorldFixture;

TEST_F(MembersFuzzTest, EveryMemberIsReachedAndNoneFails) {
  MembersFuzzScene scene = MembersFuzzPrepare();
  ASSERT_TRUE(scene.object.IsValid());
  // Each member of each class once with the arguments the rest of the input gives.
  struct Class {
    unsigned char pick;
    int count;
  };
  const Class classes[] = {{0, MembersFuzzCountGameObject()}, {1, MembersFuzzCountGameObject()},
                           {2, MembersFuzzCountGameObject()}, {4, MembersFuzzCountFireObject()},
                           {5, MembersFuzzCountPath()},       {6, MembersFuzzCountSpawnPoint()}};
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  int calls = 0;
  for (const Class& c : classes) {
    EXPECT_GT(c.count, 0);
    for (int member = 0; member < c.count; ++member) {
      for (unsigned char empty : {0x00, 0x80}) {
        std::vector<uint8_t> input = {static_cast<uint8_t>(c.pick | empty), static_cast<uint8_t>(member)};
        for (int i = 0; i < 48; ++i) input.push_back(next());
        MembersFuzzRun(scene, input.data(), 2 + 48);
        ++calls;
      }
    }
  }
  for (int member = 0; member < MembersFuzzCountOpenHouse(); ++member) {
    std::vector<uint8_t> input = {3, 1, static_cast<uint8_t>(member)};
    for (int i = 0; i < 48; ++i) input.push_back(next());
    MembersFuzzRun(scene, input.data(), input.size());
  }
  // Random inputs.
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> input;
    for (int i = 0; i < 256; ++i) input.push_back(next());
    MembersFuzzRun(scene, input.data(), input.size());
  }
  EXPECT_GT(calls, 800);
}

// A member taking two texts gets two: the first is not overwritten by the second.
TEST(MembersFuzzInput, EveryTextOutlivesTheNextOne) {
  const uint8_t bytes[] = {4, 3, 'a', 'b', 'c', 2, 4, 2, 'x', 'y', 1};
  MembersFuzzInput in(bytes, sizeof bytes);
  const char* first = in.Text();
  const char* longText = in.Text();
  const char* third = in.Text();
  const char* empty = in.Text();
  EXPECT_STREQ(first, "abc");
  EXPECT_EQ(std::string(longText), std::string(4000, 'x'));
  EXPECT_STREQ(third, "xy");
  EXPECT_STREQ(empty, "");
}

}  // namespace
}  // namespace ScriptApi
