// The action list fuzzer's seeds are whole saved lists of every action
// class, tagged and untagged: each reads back whole. The inputs named
// "refused-..." are faults the fuzzer found: each is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "actions/eaction.h"
#include "actions/eactionlist.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "tests/support/files.h"
#include "tests/world/worldfixture.h"

namespace actionseeds_test {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can become.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

class ActionSeeds : public WorldFixture {};

TEST_F(ActionSeeds, EverySeedIsAWholeList) {
  int seeds = 0, refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/actions/fuzz/list"))) {
    const std::string file = entry.path().string();
    std::string stem = entry.path().stem().string();
    // rfind with a start of 0 can match at the front alone, so this is a prefix test. A refused
    // input must fail to read and leave the list empty, and it is not counted as a seed.
    if (stem.rfind("refused-", 0) == 0) {
      WriteFile("seed.sav", ReadFile(file));
      Archive archive;
      ASSERT_TRUE(OpenArchive(archive, "seed.sav", 276)) << file;
      EActionList list;
      EXPECT_FALSE(list.SerializeFrom(archive)) << file;
      EXPECT_EQ(list.GetCount(), 0) << file;
      ++refused;
      continue;
    }
    // Drops the suffix so that a tagged seed meets the same checks as its plain twin:
    // "threetagged" has 11 characters and is cut to "three". A bare "tagged" stays as it is.
    if (stem.size() > 6 && stem.compare(stem.size() - 6, 6, "tagged") == 0) stem.resize(stem.size() - 6);
    WriteFile("seed.sav", ReadFile(file));
    Archive archive;
    ASSERT_TRUE(OpenArchive(archive, "seed.sav", 276)) << file;
    EActionList list;
    ASSERT_TRUE(list.SerializeFrom(archive)) << file;
    // A block that reads too little would still report success, so the leftover bytes are checked
    // as well.
    EXPECT_EQ(archive.GetBytesLeft(), 0) << file;
    ++seeds;
    if (stem == "empty") {
      EXPECT_EQ(list.GetCount(), 0) << file;
    } else if (stem == "three") {
      EXPECT_EQ(list.GetCount(), 3) << file;
      EXPECT_TRUE(list.IsHeadApproved()) << file;
    } else {
      ASSERT_EQ(list.GetCount(), 1) << file;
      EXPECT_EQ(Lower(list.GetHead()->GetClassName()), "eaction" + stem) << file;
    }
  }
  // 128 registered classes less the two hose ones, twice each, make 252; four more remain for
  // lists such as "empty" and "three".
  EXPECT_EQ(seeds, 256);
  EXPECT_EQ(refused, 1);
}

// The seeds reach every registered class, tagged and untagged, but those
// whose blocks come with the hose actions.
TEST(ActionSeedTable, EveryRegisteredClassHasItsSeeds) {
  const std::string list = ReadFile(SourcePath("app/registrations/actionclasses.def"));
  const std::string mark = "KV4_ACTION_CLASS(";
  int classes = 0;
  for (size_t at = list.find(mark); at != std::string::npos; at = list.find(mark, at + 1)) {
    const size_t from = at + mark.size(), to = list.find(')', from);
    // An entry whose argument does not begin with "EAction", such as a macro's own parameter name,
    // is not counted.
    if (to == std::string::npos || list.compare(from, 7, "EAction") != 0) continue;
    const std::string name = list.substr(from, to - from);
    ++classes;
    if (name == "EActionMoveWithHose" || name == "EActionExtinguish") continue;
    // Skips the 7 letters of "EAction" and lowers the rest, the reverse of the class name check in
    // the test above.
    const std::string stem = SourcePath("tests/actions/fuzz/list/" + Lower(name.substr(7)));
    EXPECT_TRUE(std::filesystem::exists(stem + ".sav")) << name;
    EXPECT_TRUE(std::filesystem::exists(stem + "tagged.sav")) << name;
  }
  EXPECT_EQ(classes, 128);
}

}  // namespace actionseeds_test
