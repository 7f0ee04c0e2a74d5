// The seeds of the object and grid fuzzers, written by the world's seed
// generator (devtools/world_make_fuzz.py) apart from the readers, are blocks
// the readers take whole, or refuse where a seed is a refused form on purpose.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "gfx/prototypelight.h"
#include "tests/support/files.h"
#include "tests/world/objectfixture.h"
#include "world/escene.h"
#include "world/house.h"
#include "world/object.h"
#include "world/prototype.h"
#include "world/scenegrid.h"

namespace {

// Feeds stored seed bytes to the object, archive and grid readers and checks the verdict, and for
// accepted input that not a byte is left over. SetUp registers the prototype fuzz.z4p, which the
// object seeds name, so it has to run before they are read. Map seeds go through a BLFile from
// OpenBytes; save seeds are written to disk and read through an Archive. An accepted map object is
// looked up in gScene and taken out there, while a refused one is deleted by the test.
class ObjectCorpus : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check
    // manager() would be used on an engine that is not set up.
    if (HasFatalFailure()) return;
    // The fuzzers' prototype, with its light 3.
    Prototype* prototype = manager()->NewPrototype(Prototype::kObjects, BLWString(u"Fuzz"), BLWString(u"fuzz.z4p"));
    ASSERT_NE(prototype, nullptr);
    PrototypeLight light;
    light.mId = 3;
    prototype->AddLight(&light);
  }

  static std::string Seed(const std::string& name) { return ReadFile(SourcePath("tests/world/fuzz/" + name)); }
};

TEST_F(ObjectCorpus, TheMapSeedsReadWholeOrAreRefused) {
  const struct {
    const char* name;
    int type;
    bool accepted;
  } cases[] = {
      {"objectmap/object280.bin", ACTOR_OBJECT, true}, {"objectmap/house280.bin", ACTOR_HOUSE, true},
      {"objectmap/v256.bin", ACTOR_OBJECT, true},      {"objectmap/v262.bin", ACTOR_OBJECT, true},
      {"objectmap/newer.bin", ACTOR_OBJECT, false},
  };
  for (const auto& c : cases) {
    const std::string bytes = Seed(c.name);
    ASSERT_FALSE(bytes.empty()) << c.name;
    BLFile* file = OpenBytes("seed.bin", bytes);
    ASSERT_NE(file, nullptr);
    EGenericObject* object =
        c.type == ACTOR_HOUSE ? static_cast<EGenericObject*>(new House()) : static_cast<EGenericObject*>(new Object());
    const bool read = object->ReadFromMap(file);
    EXPECT_EQ(read, c.accepted) << c.name;
    // Taken before Close, because the file cannot be asked for its position afterwards.
    const bool whole = file->GetPosition() == file->GetSize();
    BLFileSystem::Close(file);
    if (!read) {
      // A refused object is deleted directly; an accepted one goes through RemoveActor below,
      // since the scene holds it by then.
      delete object;
      continue;
    }
    EXPECT_TRUE(whole) << c.name << ": read whole";
    // The scene took the object.
    EXPECT_EQ(gScene->GetObject(object->mID), object) << c.name;
    if (c.type == ACTOR_OBJECT && object->mID == 1) {
      // The version 280 object names the fuzzers' prototype and keeps its fields.
      ASSERT_NE(object->mPrototype, nullptr);
      EXPECT_EQ(object->mPrototype->mFileName, BLWString(u"fuzz.z4p"));
      EXPECT_EQ(object->mFlags, 20);
      EXPECT_EQ(object->mBlockedPersonName, BLWString(u"Anna"));
      EXPECT_TRUE(object->HasCommand(BLString("Pickup")));
    }
    gScene->RemoveActor(object);
  }
}

TEST_F(ObjectCorpus, TheSaveSeedsReadWholeTaggedAndUntagged) {
  for (const char* name : {"objectsave/save.sav", "objectsave/savetagged.sav"}) {
    const std::string bytes = Seed(name);
    ASSERT_FALSE(bytes.empty()) << name;
    WriteFile("seed.sav", bytes);
    Archive archive;
    ASSERT_TRUE(OpenArchive(archive, "seed.sav", 280)) << name;
    EGenericObject object(ACTOR_OBJECT);
    ASSERT_TRUE(object.SerializeFrom(archive)) << name;
    EXPECT_EQ(archive.GetBytesLeft(), 0) << name << ": read whole";
    ASSERT_NE(object.mPrototype, nullptr) << name;
    EXPECT_EQ(object.mPrototype->mFileName, BLWString(u"fuzz.z4p"));
    EXPECT_EQ(object.CountAssignedCommands(), 2) << name;
    // Asserted rather than expected, because the next check indexes the first light.
    ASSERT_EQ(object.mLights.GetCount(), 1) << name;
    // Id 3 is the light that SetUp added to the prototype.
    EXPECT_EQ(object.mLights[0].mId, 3);
    EXPECT_EQ(object.mBlockedPersonName, BLWString(u"Anna"));
    EXPECT_FLOAT_EQ(object.mPathSpeed, 5.0f);
  }
}

TEST_F(ObjectCorpus, TheGridSeedsReadOrAreRefused) {
  auto grid = std::make_unique<SceneGrid>();
  const struct {
    const char* name;
    bool accepted;
  } maps[] = {{"gridblocks/grid.bin", true}, {"gridblocks/newer.bin", false}, {"gridblocks/width.bin", false}};
  for (const auto& c : maps) {
    BLFile* file = OpenBytes("seed.bin", Seed(c.name));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(grid->ReadMap(file), c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_EQ(file->GetPosition(), file->GetSize()) << c.name;
    }
    BLFileSystem::Close(file);
  }
  // grid.bin is read first and the two refused seeds after it into the same grid, so the region
  // must still be 3 after both refusals.
  EXPECT_EQ(grid->GetRegion(1, 2), 3);
  // Without this the 3 from the map read would still be there, and the last check could pass
  // without the save having delivered it.
  grid->Clear();
  WriteFile("seed.sav", Seed("gridblocks/grid.sav"));
  Archive archive;
  ASSERT_TRUE(OpenArchive(archive, "seed.sav", 280));
  ASSERT_TRUE(grid->SerializeFrom(archive));
  EXPECT_EQ(archive.GetBytesLeft(), 0);
  EXPECT_EQ(grid->GetRegion(1, 2), 3);
}

}  // namespace
