// The action classes registered through the registrations' list as the
// program does it: ids by list position, names, the class registry.
#include "app/registrations/actionregistrations.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "actions/eactionclasstable.h"
#include "actions/eactioncreator.h"
#include "app/registrations/registerall.h"
#include "baselib/core/classcreator.h"
#include "baselib/core/classregistry.h"
#include "baselib/core/namedobject.h"
#include "tests/support/recordingconsole.h"

namespace {

unsigned char RegisterActionClass(const char* className) { return EActionRegisterClass(className); }

class ActionRegistrationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetActionClassRegistrar(RegisterActionClass);
    RegisterAll();
    // A table filled by the list alone, as at the program's start: other tests of the run
    // register classes of their own, and the registrations run once.
    EActionClassTable::Destroy();
    RegisterActionClasses();
  }
  RecordingConsole console;
};

TEST_F(ActionRegistrationTest, ActionClassIdsFollowTheList) {
  EActionClassTable* table = EActionClassTable::GetInstance();
  ASSERT_EQ(table->GetCount(), 128);
  struct Row {
    int id;
    const char* name;
  } rows[] = {{1, "EActionPrepareAim"}, {25, "EActionRemoveEquipment"}, {47, "EActionFindPath"},
              {72, "EActionMove"},      {104, "EActionAskPerson"},      {105, "EActionThrow"},
              {128, "EActionZombieBite"}};
  for (const Row& row : rows) {
    EXPECT_EQ(table->Find(row.name), row.id) << row.name;
    ASSERT_NE(table->GetCreator(static_cast<unsigned char>(row.id)), nullptr);
    EXPECT_STREQ(table->GetCreator(static_cast<unsigned char>(row.id))->GetClassName().c_str(), row.name);
  }
  EXPECT_EQ(actionclass::EActionFindPath, 47);
  EXPECT_EQ(actionclass::kCount, 128);
  std::set<std::string> names;
  for (int id = 1; id <= 128; ++id) {
    const ClassCreator* creator = table->GetCreator(static_cast<unsigned char>(id));
    ASSERT_NE(creator, nullptr) << id;
    EXPECT_TRUE(names.insert(creator->GetClassName().c_str()).second) << creator->GetClassName().c_str();
    // Each is also its creation name in the class registry.
    EXPECT_EQ(GetActionClassRegistry()->FindCreator(creator->GetClassName().c_str()), creator);
  }
  EXPECT_EQ(table->GetCreator(129), nullptr);

  // Registering again keeps every id.
  console.printed.clear();
  RegisterActionClasses();
  EXPECT_EQ(table->GetCount(), 128);
  EXPECT_TRUE(console.printed.empty());

  // A class built here is created with its name; one whose code is not
  // built yet fails cleanly.
  NamedObject* made = GetActionClassRegistry()->Create("EActionFindPath");
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetName().Text(), "EActionFindPath");
  delete made;
  // The first class of the list whose code is not built (none once all are).
  std::string missing;
  for (int id = 1; id <= 128 && missing.empty(); ++id) {
    const std::string name = table->GetCreator(static_cast<unsigned char>(id))->GetClassName().c_str();
    if (FindBuiltInAction(name.c_str()) == nullptr) missing = name;
  }
  if (missing.empty()) return;
  EXPECT_EQ(GetActionClassRegistry()->Create(missing.c_str()), nullptr) << missing;
  EXPECT_EQ(console.Last(), "?" + missing + ": action class not available");
}

}  // namespace
