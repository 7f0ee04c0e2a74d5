// The behaviour seeds of units_person_fuzzer (map268<role><nn>.bin) through
// the person's map reader: each seed makes the person of its role with the
// behaviour its name gives, so the fuzzer starts from every behaviour.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "baselib/filesystem/blfilesystem.h"
#include "tests/support/files.h"
#include "tests/units/personfixture.h"
#include "world/escene.h"

namespace {

struct BehaviourSeedRole {
  const char* name;
  int role;
  int last;
};

constexpr BehaviourSeedRole kBehaviourSeedRoles[] = {
    {"civilian", ROLE_CIVILIAN, 7}, {"squad", ROLE_SQUAD, 4}, {"gangster", ROLE_GANGSTER, 11}, {"animal", ROLE_ANIMAL, 13}};

class PersonBehaviourSeeds : public PersonFixture {};

TEST_F(PersonBehaviourSeeds, EverySeedReadsAsTheRoleAndBehaviourItsNameGives) {
  for (const BehaviourSeedRole& role : kBehaviourSeedRoles)
    for (int behaviour = 0; behaviour <= role.last; ++behaviour) {
      char name[48];
      std::snprintf(name, sizeof name, "map268%s%02d.bin", role.name, behaviour);
      SCOPED_TRACE(name);
      const std::string bytes = ReadFile(SourcePath(std::string("tests/units/fuzz/person/") + name));
      ASSERT_GT(bytes.size(), 1u);
      // The first byte picks the fuzzer's map form.
      ASSERT_EQ(bytes[0], '\0');
      BLFile* file = OpenBytes("seed.bin", bytes.substr(1));
      ASSERT_NE(file, nullptr);
      auto* person = new EPerson();
      const bool read = person->ReadFromMap(file);
      const int left = file->GetSize() - file->GetPosition();
      BLFileSystem::Close(file);
      EXPECT_TRUE(read) << console.All();
      EXPECT_EQ(left, 0);
      EXPECT_EQ(person->GetRole(), role.role);
      EXPECT_EQ(person->GetBehaviour(), behaviour);
      if (gScene->GetActor(person->mID) == person)
        gScene->RemoveActor(person);
      else
        delete person;
    }
}

}  // namespace
