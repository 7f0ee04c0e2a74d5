// Houses and plain objects: the version after the object's block (an old
// block's name read and dropped, newer versions refused, a cut block), and
// the plain object's smoke effect.
#include <gtest/gtest.h>

#include <string>

#include "tests/world/areafixture.h"
#include "world/house.h"
#include "world/object.h"

namespace houseobjecttest {

class HouseObjectTest : public AreaFixture {};

// Takes the map block of a real object, cuts off its last four bytes, which hold version 257, and
// puts other endings in their place. Each ending is then read into a new object of the same kind.
TEST_F(HouseObjectTest, TheVersionAfterTheBlock) {
  struct Kind {
    const char* name;
    const char16_t* prototype;
    int type;
  };
  const Kind kinds[] = {{"Object", u"mod:Prototypes/Objects/Misc/box.z4p", ACTOR_OBJECT},
                        {"House", u"mod:Prototypes/Houses/Residential/house.z4p", ACTOR_HOUSE}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    EGenericObject* source = Create(kind.prototype, VisVector_cl(200, 300, 0));
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->mType, kind.type);
    const int id = source->mID;
    const std::string block = MapBlockOf(source);
    gScene->RemoveActor(source);  // its id is the block's
    const std::string head = block.substr(0, block.size() - 4);
    ASSERT_TRUE(block.substr(head.size()) == U32(257));
    struct Case {
      const char* name;
      std::string tail;
      bool read;
      size_t left;  // bytes the read leaves
    };
    // The "xy" stands for data that follows the block and must stay unread. Version 256 is
    // followed by a name, which has to be consumed as well, or the next reader would start inside
    // it. The cut case promises 5 characters and brings 2.
    const Case cases[] = {
        {"256 with a name", U32(256) + Narrow8("abcde") + "xy", true, 2},
        {"257", U32(257) + "xy", true, 2},
        {"258", U32(258), false, 0},
        {"300", U32(300), false, 0},
        {"256 cut in the name", U32(256) + I32(5) + "ab", false, 0},
        {"no version", "", false, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // The cast gives both branches of the conditional a common type.
      EGenericObject* object = kind.type == ACTOR_OBJECT ? static_cast<EGenericObject*>(new Object()) : new House();
      int32_t consumed = 0;
      const std::string bytes = head + c.tail;
      const bool read = ReadBytes(
          bytes, [&](BLFile* f) { return object->ReadFromMap(f); }, &consumed);
      EXPECT_EQ(read, c.read);
      if (c.read) {
        EXPECT_EQ(size_t(consumed), bytes.size() - c.left);
        EXPECT_EQ(gScene->GetActor(id), object);
        // Written again, the block equals the original with its 257, even when it was read as 256:
        // saving brings an old block up to the present version.
        EXPECT_TRUE(MapBlockOf(object) == block);
        gScene->RemoveActor(object);
      } else {
        // A refused object was never filed in the scene, so the test still owns it and deletes it.
        // One that was read is given up through RemoveActor.
        EXPECT_NE(gScene->GetActor(id), object);
        delete object;
      }
    }
    EXPECT_TRUE(console.Mentions(std::string("?") + kind.name + " " + std::to_string(id) +
                                 ": block version 258 is newer than 257"))
        << console.All();
  }
}

TEST_F(HouseObjectTest, OneSmokeEffectAtATime) {
  auto* box = static_cast<Object*>(Create(u"mod:Prototypes/Objects/Misc/box.z4p"));
  ASSERT_NE(box, nullptr);
  box->StopSmokeEffect();  // none: nothing
  EXPECT_EQ(box->GetSmokeEffect(), nullptr);
  box->StartSmokeEffect();
  ParticleEffect* first = box->GetSmokeEffect();
  // A second start must keep the running effect, not replace it; the same pointer shows that.
  box->StartSmokeEffect();
  EXPECT_EQ(box->GetSmokeEffect(), first);
  box->StopSmokeEffect();
  EXPECT_EQ(box->GetSmokeEffect(), nullptr);
}

}  // namespace houseobjecttest
