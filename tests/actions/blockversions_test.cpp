// Unit action blocks written out byte by byte on both sides of the stream
// versions that changed their layout: each reads whole, the older one with
// the field's default.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "actions/eaction.h"
#include "actions/eactionbecomegangster.h"
#include "actions/eactionevacuateperson.h"
#include "actions/eactionliftwithrope.h"
#include "actions/eactionpickup.h"
#include "actions/eactionpush.h"
#include "actions/eactionstandup.h"
#include "actions/eactionstartflightwithcar.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "tests/support/files.h"
#include "tests/world/worldfixture.h"
#include "world/escene.h"

namespace blockversions_test {

// The bytes of a hex text, spaces ignored.
std::string Bytes(const std::string& hex) {
  std::string out, digits;
  for (char c : hex)
    if (c != ' ') digits += c;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) out += char(std::strtol(digits.substr(i, 2).c_str(), nullptr, 16));
  return out;
}

// An untagged archive file: its tagging byte and an empty header block.
const char* const kFile = "00 00000000";
// The base part: no tag, no owner, interruptible, not started.
const char* const kBase = "00000000 ffffffff 01 00";

class BlockVersions : public WorldFixture {
 protected:
  // Reads the block after the file's head and the base part into the action in the version.
  bool Read(EAction& action, int version, const std::string& fields, int* left) {
    WriteFile("block.sav", Bytes(std::string(kFile) + kBase + fields));
    Archive in;
    if (!OpenArchive(in, "block.sav", version)) return false;
    const bool read = action.SerializeFrom(in);
    *left = in.GetBytesLeft();
    return read;
  }
};

TEST_F(BlockVersions, EachSideOfAVersionReadsItsOwnLayout) {
  struct Case {
    const char* name;
    int version;
    const char* fields;
    std::function<EAction*()> make;
    std::function<void(EAction&)> check;
  };
  const Case cases[] = {
      // The push's power came in 262; before it the push has 200.
      {"push 261", 261, "07000000", [] { return new EActionPush(); },
       [](EAction& a) {
         EXPECT_EQ(static_cast<EActionPush&>(a).mTargetId, 7);
         EXPECT_EQ(static_cast<EActionPush&>(a).mPower, 200.0f);
       }},
      {"push 262", 262, "07000000 00001643", [] { return new EActionPush(); },
       [](EAction& a) { EXPECT_EQ(static_cast<EActionPush&>(a).mPower, 150.0f); }},
      // The engineer's own id came in 274; an engineer not in the world is none either way.
      {"rope 273", 273, "07000000 02000000 0000803f 00000000 ffffffff 00000000",
       [] { return new EActionLiftWithRope(); },
       [](EAction& a) {
         auto& rope = static_cast<EActionLiftWithRope&>(a);
         EXPECT_EQ(rope.mTargetId, 7);
         EXPECT_EQ(rope.mElapsed, 1.0f);
         EXPECT_EQ(rope.mEngineerId, 0);
       }},
      {"rope 274", 274, "07000000 02000000 0000803f 00000000 ffffffff 00000000 2a000000",
       [] { return new EActionLiftWithRope(); },
       [](EAction& a) { EXPECT_EQ(static_cast<EActionLiftWithRope&>(a).mEngineerId, 0); }},
      {"lift arm 273", 273, "07000000 02000000 0000803f ffffffff", [] { return new EActionEvacuatePerson(); },
       [](EAction& a) {
         EXPECT_EQ(static_cast<EActionEvacuatePerson&>(a).mTargetId, 7);
         EXPECT_EQ(static_cast<EActionEvacuatePerson&>(a).mEngineerId, 0);
       }},
      {"lift arm 274", 274, "07000000 02000000 0000803f ffffffff 2a000000 00000000",
       [] { return new EActionEvacuatePerson(); },
       [](EAction& a) { EXPECT_EQ(static_cast<EActionEvacuatePerson&>(a).mElapsed, 1.0f); }},
      // The getaway's incident came after 278.
      {"getaway 278", 278, "05000000 04000000", [] { return new EActionStartFlightWithCar(); },
       [](EAction& a) {
         auto& getaway = static_cast<EActionStartFlightWithCar&>(a);
         EXPECT_EQ(getaway.mVehicleId, 5);
         EXPECT_EQ(getaway.mPathId, 4);
         EXPECT_EQ(getaway.mIncidentId, -1);
       }},
      {"getaway 279", 279, "05000000 04000000 09000000", [] { return new EActionStartFlightWithCar(); },
       [](EAction& a) { EXPECT_EQ(static_cast<EActionStartFlightWithCar&>(a).mIncidentId, 9); }},
      // The gangster's follow-path switch came in 280; older ones follow.
      {"gangster 279", 279, "02000000 01", [] { return new EActionBecomeGangster(); },
       [](EAction& a) {
         auto& gangster = static_cast<EActionBecomeGangster&>(a);
         EXPECT_EQ(gangster.mBehaviour, 2);
         EXPECT_TRUE(gangster.mFleeing);
         EXPECT_TRUE(gangster.mFollowPath);
       }},
      {"gangster 280", 280, "02000000 01 00", [] { return new EActionBecomeGangster(); },
       [](EAction& a) { EXPECT_FALSE(static_cast<EActionBecomeGangster&>(a).mFollowPath); }},
      // The pick-up of a target not in the world: the animation time follows only from the fixed layout.
      {"pick-up 279", 279, "63000000 01000000 0000003f 00 00 01", [] { return new EActionPickUp(); },
       [](EAction& a) {
         EXPECT_EQ(static_cast<EActionPickUp&>(a).mTargetId, 99);
         EXPECT_EQ(static_cast<EActionPickUp&>(a).mStartTime, 0.5f);
         EXPECT_EQ(static_cast<EActionPickUp&>(a).mSavedAnimTime, -1.0f);
       }},
      {"pick-up fixed", int(EScene::kPickUpBlockVersion), "63000000 01000000 0000003f 00 00 01 0000803e",
       [] { return new EActionPickUp(); },
       [](EAction& a) { EXPECT_EQ(static_cast<EActionPickUp&>(a).mSavedAnimTime, 0.25f); }},
      {"pick-up fixed, none", int(EScene::kPickUpBlockVersion), "63000000 01000000 0000003f 00 00 01 000080bf",
       [] { return new EActionPickUp(); },
       [](EAction& a) { EXPECT_EQ(static_cast<EActionPickUp&>(a).mSavedAnimTime, -1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EAction* action = c.make();
    int left = -1;
    EXPECT_TRUE(Read(*action, c.version, c.fields, &left));
    EXPECT_EQ(left, 0);
    c.check(*action);
    delete action;
    // One byte short fails the block.
    const std::string fields(c.fields);
    EAction* cut = c.make();
    EXPECT_FALSE(Read(*cut, c.version, fields.substr(0, fields.size() - 2), &left));
    delete cut;
  }
}

// The stand-up's block gained the base part (tag, owner, switches): the
// earlier layout is its three fields alone.
TEST_F(BlockVersions, TheStandUpBlockHasItsBasePartFromItsVersionOn) {
  const int earlier = static_cast<int>(EScene::kStandUpBlockVersion) - 1;
  // 3.0 s, 1.0 s passed, risen.
  const char* const fields = "00004040 0000803f 01";
  WriteFile("standup.sav", Bytes(std::string(kFile) + fields));
  {
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "standup.sav", earlier));
    EActionStandUp up;
    ASSERT_TRUE(up.SerializeFrom(in));
    EXPECT_EQ(in.GetBytesLeft(), 0);
    EXPECT_EQ(up.mSeconds, 3.0f);
    EXPECT_EQ(up.mElapsed, 1.0f);
    EXPECT_TRUE(up.mRisen);
    EXPECT_TRUE(up.GetTag() == "");
  }
  {
    // The same bytes in the new version lack the base part: refused, not misread.
    Archive in;
    ASSERT_TRUE(OpenArchive(in, "standup.sav", static_cast<int>(EScene::kStandUpBlockVersion)));
    EActionStandUp up;
    EXPECT_FALSE(up.SerializeFrom(in));
  }
  {
    // The base part then the fields.
    int left = -1;
    EActionStandUp up;
    ASSERT_TRUE(Read(up, static_cast<int>(EScene::kStandUpBlockVersion), fields, &left));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(up.mElapsed, 1.0f);
  }
  // Written and read back in each version: the new one keeps the tag and the started flag, the
  // earlier one writes the earlier layout.
  for (const int version : {earlier, static_cast<int>(EScene::kStandUpBlockVersion),
                            static_cast<int>(EScene::kSaveStreamVersion)}) {
    SCOPED_TRACE(version);
    EActionStandUp up;
    up.mSeconds = 3.0f;
    up.mElapsed = 2.5f;
    up.SetTag("got_up");
    up.SetStarted(true);
    MemoryArchive out;
    out.SetVersion(version);
    ASSERT_TRUE(up.SerializeTo(out));
    if (version == earlier) {
      EXPECT_EQ(out.GetSize(), 2 * 32 + 1) << "two floats and a flag, in bits";
    }
    MemoryArchive back(*out.GetStream());
    back.SetVersion(version);
    EActionStandUp read;
    ASSERT_TRUE(read.SerializeFrom(back));
    EXPECT_EQ(back.GetBytesLeft(), 0);
    EXPECT_EQ(read.mSeconds, 3.0f);
    EXPECT_EQ(read.mElapsed, 2.5f);
    EXPECT_EQ(read.GetTag() == "got_up", version != earlier);
    EXPECT_EQ(read.IsStarted(), version != earlier);
  }
  // A time that is not a number is refused.
  EActionStandUp bad;
  int left = -1;
  EXPECT_FALSE(Read(bad, static_cast<int>(EScene::kStandUpBlockVersion), "0000c07f 0000803f 00", &left));
}

}  // namespace blockversions_test
