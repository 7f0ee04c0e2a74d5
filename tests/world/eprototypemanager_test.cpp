// The prototype catalogue: which files each category lists, loading on
// first use, browsing, precaching and purging, the console commands and the
// prototypes made for models without one.
#include <gtest/gtest.h>

#include "baselib/commands/commandmanager.h"
#include "baselib/strings/blwstring.h"
#include "tests/world/prototypedescription.h"
#include "tests/world/worldfixture.h"
#include "world/object.h"

namespace {

// The smallest description that loads, for tests in which only the file's name and place matter.
constexpr const char* kEmpty = "<Prototype/>";

// Each test writes its own small file tree and then calls Scan(), since the catalogue lists what
// was on disk at that moment.
class Catalogue : public WorldFixture {
 protected:
  EPrototypeManager* manager() { return EPrototypeManager::GetInstance(); }
  // The category and folder that list the file, as "category/folder", or "-".
  std::string Where(const std::string& file) {
    // Every category is searched and every match is added, so a file listed twice shows both
    // places, as in "3/Civil 4/Doors". A category whose folder name is empty gives a bare "5/".
    std::string where;
    for (int c = 0; c < EPrototypeManager::kCategoryCount; ++c)
      for (int f = 0; f < manager()->GetNumFolders(c); ++f) {
        const BLWString folder = manager()->GetFolderName(c, f);
        for (int i = 0; i < manager()->GetNumPrototypes(c, folder); ++i)
          if (manager()->GetFileNameAt(c, folder, i) == BLWString(("mod:Prototypes/" + file).c_str()))
            where += (where.empty() ? "" : " ") + std::to_string(c) + "/" + Narrow(folder);
      }
    return where.empty() ? "-" : where;
  }
};

TEST_F(Catalogue, ScanRulesByCategory) {
  struct Case {
    const char* file;
    const char* where;
  };
  // A file is listed only when it has the prototype extension and lies exactly one folder below
  // its category; CVS and dot folders are passed over. For vehicles and open houses the end of the
  // name decides: truck_wheel2 goes to the parts under "Wheels", shop_floor to the houses,
  // shop_wall2 to the house parts, and plain shop nowhere. With the part's mark in the middle,
  // truck_door01_x is listed both as a vehicle and as a door.
  const Case cases[] = {
      {"Objects/Misc/bench.z4p", "0/Misc"},
      {"Objects/Misc/notes.txt", "-"},
      {"Objects/loose.z4p", "-"},
      {"Objects/Misc/Deeper/far.z4p", "-"},
      {"Objects/CVS/kept.z4p", "-"},
      {"Objects/.hidden/kept.z4p", "-"},
      {"Persons/Civil/walker.z4p", "1/Civil"},
      {"Houses/Residential/home.z4p", "2/Residential"},
      {"Vehicles/Civil/truck.z4p", "3/Civil"},
      {"Vehicles/Civil/truck_door01.z4p", "4/Doors"},
      {"Vehicles/Civil/truck_wheel2.z4p", "4/Wheels"},
      {"Vehicles/Civil/truck_superB.z4p", "4/Superstructures"},
      {"Vehicles/Civil/truck_door01_x.z4p", "3/Civil 4/Doors"},
      {"OpenHouses/Shop/shop_floor.z4p", "5/"},
      {"OpenHouses/Shop/shop_ceiling.z4p", "6/Ceilings"},
      {"OpenHouses/Shop/shop_wall2.z4p", "6/Walls"},
      {"OpenHouses/Shop/shop_door.z4p", "6/Doors"},
      {"OpenHouses/Shop/shop.z4p", "-"},
  };
  for (const Case& c : cases) Put(std::string("base/Prototypes/") + c.file, kEmpty);
  manager()->Scan();
  for (const Case& c : cases) EXPECT_EQ(Where(c.file), c.where) << c.file;
  // Lookups out of range answer with an empty name or null: there is no sixth folder, no fourth
  // prototype in "Misc" and no folder "None".
  EXPECT_EQ(manager()->GetFolderName(0, 5), u"");
  EXPECT_EQ(manager()->GetPrototypeAt(0, BLWString(u"Misc"), 3), nullptr);
  EXPECT_EQ(manager()->GetFileNameAt(0, BLWString(u"None"), 0), u"");
  EXPECT_EQ(manager()->GetCategoryName(4), u"Vehicles");
}

TEST_F(Catalogue, APrototypeIsMadeOnceOnFirstUseWhateverTheCase) {
  Put("base/Prototypes/Objects/Misc/empty.z4p", "<Prototype Name=\"Empty\"/>");
  manager()->Scan();
  bool loaded = false;
  // The file was written in mixed case and is asked for in capitals. The flag reports whether this
  // very call made the prototype.
  Prototype* first = manager()->FindPrototype(BLWString(u"MOD:PROTOTYPES/OBJECTS/MISC/EMPTY.Z4P"), &loaded);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(first->mName, u"Empty");
  // The flag still holds true from the first call, so reading false shows that it is written on a
  // hit as well.
  EXPECT_EQ(manager()->FindPrototype(BLWString(u"mod:Prototypes/Objects/Misc/empty.z4p"), &loaded), first);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(manager()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/none.z4p")), nullptr);
  EXPECT_TRUE(console.Printed("?Prototype not found: mod:Prototypes/Objects/Misc/none.z4p"));
}

TEST_F(Catalogue, UnresolvedChildrenGoWhenTheManagerLoads) {
  Put("base/Prototypes/Objects/Misc/part.z4p", kEmpty);
  // The three children are one that exists, one that does not and the prototype itself.
  Put("base/Prototypes/Objects/Misc/whole.z4p",
      "<Prototype><Children><Child Filename=\"mod:Prototypes/Objects/Misc/part.z4p\"/>"
      "<Child Filename=\"mod:Prototypes/Objects/Misc/lost.z4p\"/>"
      "<Child Filename=\"mod:Prototypes/Objects/Misc/whole.z4p\"/></Children></Prototype>");
  manager()->Scan();
  Prototype* whole = manager()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/whole.z4p"));
  ASSERT_NE(whole, nullptr);
  // Only the lost child is dropped. The others keep their order, which puts the prototype itself
  // at index 1.
  ASSERT_EQ(whole->mChildren.GetCount(), 2);
  EXPECT_EQ(whole->mChildren[1]->mPrototype, whole);  // a child of itself resolves to the one being made
  // The self-reference makes the child graph a cycle. Collecting must still come to an end, with
  // two names: the part and the whole.
  growarray<BLWString> names;
  whole->CollectChildPrototypes(names);
  EXPECT_EQ(names.GetCount(), 2);
}

TEST_F(Catalogue, FoldersAndNewPrototypes) {
  Put("base/.keep", "");  // the base folder, without "Prototypes/" below it
  manager()->Scan();
  // Adding a folder also creates the missing directories above it. A second one differing only in
  // case is refused.
  EXPECT_TRUE(manager()->AddFolder(0, BLWString(u"Fresh")));
  EXPECT_TRUE(Has("base/Prototypes/Objects/Fresh"));
  EXPECT_FALSE(manager()->AddFolder(0, BLWString(u"fresh")));
  // The folders of category 4 are groupings by part name and not directories, so adding one leaves
  // the disk alone.
  EXPECT_TRUE(manager()->AddFolder(4, BLWString(u"Doors")));
  EXPECT_FALSE(Has("base/Prototypes/Vehicles/Doors"));
  Prototype* made = manager()->NewPrototype(0, BLWString(u"Fresh"), BLWString(u"mod:Prototypes/Objects/Fresh/new_one.z4p"));
  ASSERT_NE(made, nullptr);
  // The name is taken from the file name without its path and extension, and the file is written
  // at once.
  EXPECT_EQ(made->mName, u"new_one");
  EXPECT_TRUE(Has("base/Prototypes/Objects/Fresh/new_one.z4p"));
  // A path that is already taken gives null, so an existing prototype is not replaced.
  EXPECT_EQ(manager()->NewPrototype(0, BLWString(u"Fresh"), BLWString(u"mod:Prototypes/Objects/Fresh/new_one.z4p")),
            nullptr);
  Prototype* house = manager()->NewPrototype(5, BLWString(u""), BLWString(u"mod:Prototypes/OpenHouses/Shop/b_floor.z4p"));
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->mName, u"b_floor");
  EXPECT_TRUE(manager()->RemovePrototype(house, false));  // filed under its own folder key, so it is found
  EXPECT_TRUE(manager()->RemovePrototype(made, false));
  // The entry is gone from the listing without another scan.
  EXPECT_EQ(Where("Objects/Fresh/new_one.z4p"), "-");
}

TEST_F(Catalogue, PrecacheListsChildrenAndOnlyFirstLoads) {
  Put("base/Prototypes/Objects/Misc/part.z4p", kEmpty);
  Put("base/Prototypes/Objects/Misc/whole.z4p",
      "<Prototype><Children><Child Filename=\"mod:Prototypes/Objects/Misc/part.z4p\"/></Children></Prototype>");
  Put("base/Prototypes/Objects/Misc/early.z4p", kEmpty);
  // Paths in the list are relative to the prototypes folder. The empty entry and the missing file
  // must not stop the ones around them.
  Put("base/Specs/protoprecache.xml",
      "<precache><prototype filepath=\"Objects/Misc/whole.z4p\"/><prototype filepath=\"\"/>"
      "<prototype filepath=\"Objects/Misc/early.z4p\"/><prototype filepath=\"Objects/Misc/gone.z4p\"/></precache>");
  manager()->Scan();
  // Loaded ahead of the precaching on purpose: only prototypes that the precaching itself loads
  // first are marked, so this one stays unmarked although it is in the list.
  ASSERT_NE(manager()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/early.z4p")), nullptr);
  // One entry that fails does not make the call fail; a list file that cannot be found does, as
  // the last check shows.
  EXPECT_TRUE(manager()->PrecachePrototypes(BLWString(u"mod:Specs/protoprecache.xml")));
  EXPECT_TRUE(console.Printed("!Precaching prototypes"));
  EXPECT_TRUE(console.Printed("Prototype mod:Prototypes/Objects/Misc/whole.z4p precached"));
  EXPECT_TRUE(console.Printed("Precaching of prototype mod:Prototypes/Objects/Misc/gone.z4p failed."));
  EXPECT_TRUE(manager()->IsPrecached(BLWString(u"mod:Prototypes/Objects/Misc/whole.z4p")));
  // The part is not in the list itself. It is marked because it is a child of the whole.
  EXPECT_TRUE(manager()->IsPrecached(BLWString(u"mod:Prototypes/Objects/Misc/part.z4p")));
  EXPECT_FALSE(manager()->IsPrecached(BLWString(u"mod:Prototypes/Objects/Misc/early.z4p")));
  EXPECT_FALSE(manager()->PrecachePrototypes(BLWString(u"mod:Specs/none.xml")));
}

TEST_F(Catalogue, PurgeKeepsPrecachedNamedAndUsedPrototypes) {
  for (const char* name : {"a", "b", "c", "d"}) Put(std::string("base/Prototypes/Objects/Misc/") + name + ".z4p", kEmpty);
  Put("base/Specs/protoprecache.xml", "<p><prototype filepath=\"Objects/Misc/a.z4p\"/></p>");
  MakeScene();
  manager()->Scan();
  manager()->PrecachePrototypes(BLWString(u"mod:Specs/protoprecache.xml"));
  Prototype* b = manager()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/b.z4p"));
  Prototype* c = manager()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/c.z4p"));
  manager()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/d.z4p"));
  // An object in the scene is what protects c, which is neither precached nor in the keep list.
  gScene->CreateObject(c, -1);
  maptree<BLWString, bool> keep;
  keep.Insert(BLWString(u"mod:Prototypes/Objects/Misc/b.z4p"), true);
  manager()->PurgeUnused(keep);
  int loaded = 0;
  // ForEach visits loaded prototypes only, so it counts 3 although four files are listed.
  manager()->ForEach([&loaded](Prototype*) { ++loaded; });
  EXPECT_EQ(loaded, 3);  // a precached, b named, c used by an object; d went
  // Getting the same pointer back shows that b stayed loaded and was not made anew.
  EXPECT_EQ(manager()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/b.z4p")), b);
  EXPECT_TRUE(console.Mentions("c.z4p is still used by the scene"));
  // This takes no keep list, so b loses its protection and the count falls from 3 to 2.
  manager()->UnloadNotPrecached();
  loaded = 0;
  manager()->ForEach([&loaded](Prototype*) { ++loaded; });
  EXPECT_EQ(loaded, 2);
}

TEST_F(Catalogue, AScanClearsTheSceneThatUsesTheOldPrototypes) {
  Put("base/Prototypes/Objects/Misc/a.z4p", kEmpty);
  MakeScene();
  manager()->Scan();
  gScene->CreateObject(manager()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/a.z4p")), -1);
  // A scan discards the loaded prototypes. The objects made from them have to go first, or they
  // would be left pointing at freed ones.
  manager()->Scan();
  EXPECT_EQ(gScene->GetActorCount(), 0);
  EXPECT_TRUE(console.Mentions("scene's 1 actors are removed first"));
}

TEST_F(Catalogue, CommandsRewriteEveryPrototype) {
  // The commands must be registered before Execute() can find them by name.
  EPrototypeManager::InstallCommands();
  // One file is in text form with notes to reset; the other has the older extension and needs
  // converting.
  Put("base/Prototypes/Objects/Misc/a.z4p", "<Prototype Name=\"A\" EditingNotes=\"5\"/>");
  Put("base/Prototypes/Vehicles/Civil/car.z3p", "<Prototype Name=\"Old car\"/>");
  CommandManager* commands = CommandManager::GetInstance();
  commands->Execute("reset_editnotes");
  // The new scan makes the value come from the rewritten file and not from a prototype already in
  // memory.
  manager()->Scan();
  EXPECT_EQ(manager()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/a.z4p"))->mEditingNotes, 0);
  const std::string binary = Get("base/Prototypes/Objects/Misc/a.z4p");
  // The text form begins with '<', so another first byte means the file was saved in binary form.
  EXPECT_NE(binary[0], '<');
  commands->Execute("convertprototypes");
  EXPECT_TRUE(Has("base/Prototypes/Vehicles/Civil/car.z4p"));
  // The converted file is new on disk, so another scan is needed before it can be looked up.
  manager()->Scan();
  EXPECT_EQ(manager()->GetPrototype(BLWString(u"mod:Prototypes/Vehicles/Civil/car.z4p"))->mName, u"Old car");
  // Reading the older files must not leave their extension set in the manager.
  EXPECT_EQ(manager()->GetExtension(), u".z4p");
}

TEST_F(Catalogue, GeneratedPrototypesForModelsWithoutOne) {
  Put("base/Models/Objects/Misc/park_bench.v3o", "{}");
  // The extension here is in capitals while the prototype below names the model in lower case; the
  // two must still match.
  Put("base/Models/Objects/Misc/used.V3O", "{}");
  Put("base/Models/Houses/Residential/house_hbrnd.v3o", "{}");
  Put("base/Models/Vehicles/Civil/van.v3o", "{}");
  Put("base/Models/Objects/loose.v3o", "{}");
  Put("base/Prototypes/Objects/Misc/used.z4p", "<Prototype Name=\"Used\" ModelName=\"mod:Models/Objects/Misc/used.v3o\"/>");
  Put("base/Prototypes/Objects/Misc/stale.z4p",
      "<Prototype Name=\"Stale\" ModelName=\"mod:Models/Objects/Misc/gone.v3o\"/>");
  manager()->Scan();
  manager()->GenerateForModels();
  Prototype* bench = manager()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/park_bench.z4p"));
  ASSERT_NE(bench, nullptr);
  // The name is the model's file name with underscores turned into spaces, behind a prefix that
  // marks it as generated: park_bench becomes "_new_ park bench".
  EXPECT_EQ(bench->mName, u"_new_ park bench");
  EXPECT_EQ(bench->mPlacement, 1);
  EXPECT_EQ(bench->mModelName, u"mod:Models/Objects/Misc/park_bench.v3o");
  EXPECT_TRUE(Has("base/Prototypes/Objects/Misc/park_bench.z4p"));
  // Generated prototypes can be looked up and are listed straight away, without another scan.
  EXPECT_NE(manager()->GetPrototype(BLWString(u"mod:Prototypes/Vehicles/Civil/van.z4p")), nullptr);
  EXPECT_EQ(Where("Vehicles/Civil/van.z4p"), "3/Civil");
  EXPECT_FALSE(Has("base/Prototypes/Houses/Residential/house_hbrnd.z4p"));
  EXPECT_FALSE(Has("base/Prototypes/Objects/Misc/used.z4p.z4p"));
  EXPECT_TRUE(console.Printed("Created prototype for model mod:Models/Objects/Misc/park_bench.v3o"));
  // The check also runs the other way: a prototype whose model file is missing is reported by
  // name.
  EXPECT_TRUE(console.Printed("Scan for new models: Model mod:Models/Objects/Misc/gone.v3o used by prototype Stale not found."));
  EXPECT_FALSE(console.Mentions("Model mod:Models/Objects/Misc/used.v3o used by"));
  EXPECT_TRUE(console.Mentions("loose.v3o lies outside a category folder"));
}

}  // namespace
