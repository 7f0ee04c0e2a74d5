/*
 * Checks the table that gives action class names one-byte ids, and the registry that builds
 * actions from those names. Registration goes into a process-wide table, so the tests count from
 * the size they find and not from zero. Ids start at 1, which leaves 0 to mean not found or
 * refused. The limit is tested on a private table, as filling the shared one would leave no room
 * for other classes.
 */
#include "actions/eactionclasstable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actions/eactioncreator.h"
#include "baselib/core/classregistry.h"
#include "baselib/core/namedobject.h"

namespace {

class TestAction : public NamedObject {};

// The caller owns the new object; the creation test puts it in a unique_ptr.
NamedObject* MakeTestAction() { return new TestAction; }

TEST(EActionClassTable, IdsFollowRegistrationOrderAndFindIgnoresCase) {
  EActionClassTable* table = EActionClassTable::GetInstance();
  ASSERT_NE(table, nullptr);
  const int before = table->GetCount();
  // The table keeps its classes for the whole process: names of this run of the test alone.
  static int run = 0;
  const std::string tag = std::to_string(++run);
  const std::string first = "EActionTestFirst" + tag, second = "EActionTestSecond" + tag,
                    third = "EActionTestThird" + tag;
  // The last two names are a prefix of a registered name and a registered name with one letter
  // added; neither may match, so names are compared over their full length.
  const std::string secondLower = "eactiontestsecond" + tag, thirdUpper = "EACTIONTESTTHIRD" + tag,
                    secondShort = "EActionTestSecond", secondLonger = second + "X";

  const std::string* names[] = {&first, &second, &third};
  // With 10 classes already present the three ids would be 11, 12 and 13.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(EActionRegisterClass(names[i]->c_str()), before + i + 1) << *names[i];
  EXPECT_EQ(table->GetCount(), before + 3);

  struct Case {
    const char* name;
    int id;
  } cases[] = {
      {second.c_str(), before + 2},      {secondLower.c_str(), before + 2},
      {thirdUpper.c_str(), before + 3},  {secondShort.c_str(), 0},
      {secondLonger.c_str(), 0},         {"", 0},
      {nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(table->Find(c.name), c.id) << (c.name ? c.name : "(null)");

  const ClassCreator* creator = table->GetCreator(static_cast<unsigned char>(before + 1));
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(creator->GetClassName(), first.c_str());
  EXPECT_EQ(table->GetCreator(0), nullptr);
  // One past the last id just given, so there is no creator for it yet.
  EXPECT_EQ(table->GetCreator(static_cast<unsigned char>(before + 4)), nullptr);
}

TEST(EActionClassTable, RegisteringANameAgainKeepsItsId) {
  EActionClassTable* table = EActionClassTable::GetInstance();
  const unsigned char id = EActionRegisterClass("EActionTestTwice");
  // Counted after the first registration, so the test also holds when it is repeated in one
  // process and the name is already known.
  const int count = table->GetCount();
  EXPECT_EQ(EActionRegisterClass("EACTIONTESTTWICE"), id);
  EXPECT_EQ(table->GetCount(), count);
  EXPECT_EQ(EActionRegisterClass(""), 0);
  EXPECT_EQ(EActionRegisterClass(nullptr), 0);
}

TEST(EActionClassTable, AddAnswersCountAndRefusesBeyondOneByte) {
  EActionClassTable table;  // a private table, not the singleton
  // The creators stay owned here; the table is handed bare pointers.
  std::unique_ptr<EActionCreator> creators[EActionClassTable::kMaxClasses + 1];
  for (int i = 0; i < EActionClassTable::kMaxClasses; ++i) {
    creators[i] = std::make_unique<EActionCreator>("EActionFiller", nullptr);
    // All fillers share one name and still get new ids: Add does not look for duplicates, unlike
    // EActionRegisterClass.
    ASSERT_EQ(table.Add(creators[i].get()), i + 1);
  }
  creators[EActionClassTable::kMaxClasses] = std::make_unique<EActionCreator>("EActionOneTooMany", nullptr);
  EXPECT_EQ(table.Add(creators[EActionClassTable::kMaxClasses].get()), 0);
  EXPECT_EQ(table.GetCount(), EActionClassTable::kMaxClasses);
  EXPECT_EQ(table.Add(nullptr), 0);
}

TEST(EActionClassTable, CreationByNameThroughTheClassRegistry) {
  EActionRegisterClass("EActionTestBuilt", MakeTestAction);
  EActionRegisterClass("EActionTestNotBuilt");
  ClassRegistry* registry = GetActionClassRegistry();

  std::unique_ptr<NamedObject> built(registry->Create("eactiontestbuilt"));
  ASSERT_NE(built, nullptr);
  EXPECT_NE(dynamic_cast<TestAction*>(built.get()), nullptr);
  // The object carries the name as registered, not the lower-case spelling it was asked for with.
  EXPECT_EQ(built->GetName(), "EActionTestBuilt");

  // A class whose source does not exist yet fails cleanly.
  EXPECT_EQ(registry->Create("EActionTestNotBuilt"), nullptr);
  EXPECT_EQ(registry->Create("EActionNoSuchClass"), nullptr);
}

}  // namespace
