#include "actions/eactionclasstable.h"

#include <gtest/gtest.h>

#include <memory>

#include "actions/eactioncreator.h"
#include "baselib/core/classregistry.h"
#include "baselib/core/namedobject.h"

namespace {

class TestAction : public NamedObject {};

NamedObject* MakeTestAction() { return new TestAction; }

TEST(EActionClassTable, IdsFollowRegistrationOrderAndFindIgnoresCase) {
  EActionClassTable* table = EActionClassTable::GetInstance();
  ASSERT_NE(table, nullptr);
  const int before = table->GetCount();

  const char* names[] = {"EActionTestFirst", "EActionTestSecond", "EActionTestThird"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(EActionRegisterClass(names[i]), before + i + 1) << names[i];
  EXPECT_EQ(table->GetCount(), before + 3);

  struct Case {
    const char* name;
    int id;
  } cases[] = {
      {"EActionTestSecond", before + 2}, {"eactiontestsecond", before + 2},
      {"EACTIONTESTTHIRD", before + 3},  {"EActionTestSecon", 0},
      {"EActionTestSecondX", 0},         {"", 0},
      {nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(table->Find(c.name), c.id) << (c.name ? c.name : "(null)");

  EXPECT_EQ(table->GetCreator(static_cast<unsigned char>(before + 1))->GetClassName(), "EActionTestFirst");
  EXPECT_EQ(table->GetCreator(0), nullptr);
  EXPECT_EQ(table->GetCreator(static_cast<unsigned char>(before + 4)), nullptr);
}

TEST(EActionClassTable, RegisteringANameAgainKeepsItsId) {
  EActionClassTable* table = EActionClassTable::GetInstance();
  const unsigned char id = EActionRegisterClass("EActionTestTwice");
  const int count = table->GetCount();
  EXPECT_EQ(EActionRegisterClass("EACTIONTESTTWICE"), id);
  EXPECT_EQ(table->GetCount(), count);
  EXPECT_EQ(EActionRegisterClass(""), 0);
  EXPECT_EQ(EActionRegisterClass(nullptr), 0);
}

TEST(EActionClassTable, AddAnswersCountAndRefusesBeyondOneByte) {
  EActionClassTable table;  // a private table, not the singleton
  std::unique_ptr<EActionCreator> creators[EActionClassTable::kMaxClasses + 1];
  for (int i = 0; i < EActionClassTable::kMaxClasses; ++i) {
    creators[i] = std::make_unique<EActionCreator>("EActionFiller", nullptr);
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
  EXPECT_EQ(built->GetName(), "EActionTestBuilt");

  // A class whose source does not exist yet fails cleanly.
  EXPECT_EQ(registry->Create("EActionTestNotBuilt"), nullptr);
  EXPECT_EQ(registry->Create("EActionNoSuchClass"), nullptr);
}

}  // namespace
