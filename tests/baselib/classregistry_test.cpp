/*
 * Checks that objects can be made from a class name given as text, through one registry shared by
 * the whole program. A creator enters the registry when it is constructed and leaves it when it is
 * destroyed, so the tests control what is registered through the scope of local creators. One
 * creator at namespace scope stays registered throughout and therefore shows up in the listings
 * too. Printed lines are caught by a recording console, which only has to exist while the registry
 * prints.
 */
#include "baselib/core/classregistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "baselib/core/classcreator.h"
#include "baselib/core/namedobject.h"
#include "tests/support/recordingconsole.h"

namespace {

class Pump : public NamedObject {};
// The non-zero default lets a test see that the object was really constructed as this type.
class Ladder : public NamedObject {
 public:
  int rungs = 12;
};

// A creator that registers itself, as the registration tables' creators do.
template <class T>
class TestCreator : public ClassCreator {
 public:
  // The base gets the name before the constructor body runs, so the registry can already read it
  // here. The result of Register is dropped: if the name is taken, the creator exists but lookups
  // do not find it.
  explicit TestCreator(const char* name) : ClassCreator(name) { GetActionClassRegistry()->Register(this); }
  NamedObject* Create() override {
    // Ownership passes to the caller. The name set is the creator's spelling, not the one asked
    // for, so Create("uiladder") gives an object named "UILadder".
    T* object = new T;
    object->SetName(GetClassName());
    return object;
  }
};

// Registered during static initialisation, before main runs.
TestCreator<Pump> gStaticPump("EActionStaticPump");

TEST(ClassRegistryTest, CreatesByNameIgnoringCase) {
  ClassRegistry* registry = GetActionClassRegistry();
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry, ClassRegistry::GetInstance());
  EXPECT_EQ(registry, ClassRegistry::GetExisting());

  TestCreator<Ladder> ladder("UILadder");
  for (const char* name : {"UILadder", "uiladder", "UILADDER"}) {
    std::unique_ptr<NamedObject> object(registry->Create(name));
    ASSERT_NE(object, nullptr) << name;
    auto* created = dynamic_cast<Ladder*>(object.get());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->rungs, 12);
    EXPECT_STREQ(created->GetName().c_str(), "UILadder");
  }
  // Its creator was registered before main, so the registry has to be usable during static
  // initialisation.
  std::unique_ptr<NamedObject> early(registry->Create("eactionstaticpump"));
  EXPECT_NE(dynamic_cast<Pump*>(early.get()), nullptr);
}

TEST(ClassRegistryTest, UnknownNamesGiveNull) {
  ClassRegistry* registry = GetActionClassRegistry();
  for (const char* name : {"NoSuchClass", "", "UILadde", "UILadderX"}) EXPECT_EQ(registry->Create(name), nullptr) << name;
  // Null is accepted by both calls: a lookup finds nothing and a registration returns false.
  EXPECT_EQ(registry->Create(nullptr), nullptr);
  EXPECT_FALSE(registry->Register(nullptr));
}

TEST(ClassRegistryTest, FirstRegistrationOfANameWins) {
  ClassRegistry* registry = GetActionClassRegistry();
  // Declared outside the block so that it outlives the second creator, whose end can then be
  // observed alone.
  TestCreator<Pump> first("EActionTwice");
  {
    TestCreator<Ladder> second("EACTIONTWICE");  // ignored
    EXPECT_EQ(registry->FindCreator("EActionTwice"), &first);
    std::unique_ptr<NamedObject> object(registry->Create("EActionTwice"));
    EXPECT_NE(dynamic_cast<Pump*>(object.get()), nullptr);
  }
  // The ignored creator's end does not take the winner's entry with it.
  EXPECT_EQ(registry->FindCreator("EActionTwice"), &first);
  std::unique_ptr<NamedObject> object(registry->Create("eactiontwice"));
  EXPECT_NE(dynamic_cast<Pump*>(object.get()), nullptr);
}

TEST(ClassRegistryTest, DestroyedCreatorLeavesTheRegistry) {
  ClassRegistry* registry = GetActionClassRegistry();
  {
    TestCreator<Pump> pump("EActionShortLived");
    EXPECT_EQ(registry->FindCreator("EActionShortLived"), &pump);
  }
  EXPECT_EQ(registry->FindCreator("EActionShortLived"), nullptr);
  EXPECT_EQ(registry->Create("EActionShortLived"), nullptr);
  // The name is free again.
  TestCreator<Ladder> again("EActionShortLived");
  std::unique_ptr<NamedObject> object(registry->Create("EActionShortLived"));
  EXPECT_NE(dynamic_cast<Ladder*>(object.get()), nullptr);
}

TEST(ClassRegistryTest, ListsClassesInNameOrderIgnoringCase) {
  // Registered out of order and in mixed case: a plain byte comparison would put "CHARLIE" and
  // "EActionStaticPump" before "bravo".
  TestCreator<Pump> b("bravo");
  TestCreator<Pump> a("Alpha");
  TestCreator<Pump> c("CHARLIE");
  RecordingConsole console;
  GetActionClassRegistry()->ListClasses();
  GetActionClassRegistry()->ListObjects();  // no entries: nothing
  EXPECT_EQ(console.printed, (std::vector<std::string>{"Alpha", "bravo", "CHARLIE", "EActionStaticPump"}));
}

// Destroys creators while the listing walks them.
class DestroyingConsole : public RecordingConsole {
 public:
  void AddLine(const BLString& line) override {
    RecordingConsole::AddLine(line);
    // The line is recorded before the creators go. Setting both pointers to null prevents a second
    // deletion if the same line is printed again.
    if (line == "Alpha") {
      delete alpha;  // the one being printed
      delete charlie;  // one still ahead
      alpha = charlie = nullptr;
    }
  }
  ClassCreator* alpha = nullptr;
  ClassCreator* charlie = nullptr;
};

TEST(ClassRegistryTest, CreatorDestroyedDuringTheListingLeavesWhenTheWalkEnds) {
  ClassRegistry* registry = GetActionClassRegistry();
  TestCreator<Pump> bravo("bravo");
  {
    DestroyingConsole console;
    console.alpha = new TestCreator<Pump>("Alpha");
    console.charlie = new TestCreator<Pump>("CHARLIE");
    registry->ListClasses();
    // "CHARLIE" is gone before the walk gets to it, while "bravo", between the two deleted
    // entries, is still printed.
    EXPECT_EQ(console.printed, (std::vector<std::string>{"Alpha", "bravo", "EActionStaticPump"}));
  }
  EXPECT_EQ(registry->FindCreator("Alpha"), nullptr);
  EXPECT_EQ(registry->FindCreator("charlie"), nullptr);
  EXPECT_EQ(registry->FindCreator("BRAVO"), &bravo);
  RecordingConsole console;
  registry->ListClasses();
  EXPECT_EQ(console.printed, (std::vector<std::string>{"bravo", "EActionStaticPump"}));
}

TEST(NamedObjectTest, NameStartsEmpty) {
  NamedObject object;
  EXPECT_EQ(object.GetName().Length(), 0);
  object.SetName("EActionMove");
  EXPECT_STREQ(object.GetName().c_str(), "EActionMove");
}

}  // namespace
