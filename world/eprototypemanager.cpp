/*
 * Keeps a catalogue of prototype files, category to folder to file name, and loads a prototype
 * when it is first asked for. Scan rebuilds the catalogue from the folders under
 * "mod:Prototypes/"; List files a name with a null pointer unless loading on scan is switched on,
 * and Realise later turns that null into a prototype. The catalogue owns its prototypes: Clear,
 * Unload and RemovePrototype delete them, and Unload leaves the name behind so that the prototype
 * can be loaded again. Names in mPrecached are exempt from Unload. The console commands at the top
 * combine these steps into batch jobs.
 */
#include "world/eprototypemanager.h"

#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/strings/blfilepath.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "engine/core/vision.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypeperson.h"
#include "world/prototypevehicle.h"

namespace {

// Returned by reference when a lookup finds nothing, so it has to outlive the call; a local string
// would dangle.
const BLWString kEmpty(u"");

// Compares the last m characters: for "car.v3o" and ".v3o", n is 7 and m is 4, so the comparison
// starts at offset 3. Testing n >= m first keeps the pointer from landing before the start of a
// shorter text.
bool EndsWithNoCase(const BLWString& text, const BLWString& end) {
  const int n = text.Length(), m = end.Length();
  return n >= m && BLWStrICmp(text.Text() + (n - m), end.Text()) == 0;
}

bool StartsWithNoCase(const BLWString& text, const char16_t* start) {
  return BLWStrNICmp(text.Text(), start, BLWStrLen(start)) == 0;
}

// Tries a prefix comparison at each position of the text. A text without characters gives false,
// because the loop body never runs.
bool ContainsNoCase(const BLWString& text, const char16_t* part) {
  const size_t n = BLWStrLen(part);
  for (const char16_t* p = text.Text(); *p != 0; ++p)
    if (BLWStrNICmp(p, part, n) == 0) return true;
  return false;
}

// The sub-folders of a folder, without "." names and "CVS".
growarray<BLWString> SubFolders(const BLWString& root) {
  growarray<BLWString> folders;
  BLFileSystem* files = BLFileSystem::GetExisting();
  BLFSFindHandle* handle = files != nullptr ? files->FindFirst(root + u"/*") : nullptr;
  if (handle == nullptr) return folders;
  do {
    const BLWString& name = handle->GetName();
    if (handle->IsDirectory() && !name.IsEmpty() && name[0] != u'.' && name != u"CVS") folders.Add(name);
  } while (files->FindNext(handle));
  // A null handle has returned earlier, so each handle that was opened is closed exactly once. The
  // names were added to the array before this point.
  files->FindClose(handle);
  return folders;
}

// The file names (not folders) of a folder.
growarray<BLWString> FilesOf(const BLWString& folder) {
  growarray<BLWString> names;
  BLFileSystem* files = BLFileSystem::GetExisting();
  BLFSFindHandle* handle = files != nullptr ? files->FindFirst(folder + u"/*") : nullptr;
  if (handle == nullptr) return names;
  do {
    if (!handle->IsDirectory()) names.Add(handle->GetName());
  } while (files->FindNext(handle));
  files->FindClose(handle);
  return names;
}

// Every ".v3o" file below the folder (ending with "/"), the folder's own
// files first, then each sub-folder.
void CollectModels(const BLWString& folder, maptree<BLWString, bool>& models, int depth) {
  BLFileSystem* files = BLFileSystem::GetExisting();
  // Stops a folder tree that never ends: the starting folder has depth 0, and folders deeper than
  // 32 levels below it are not read.
  if (files == nullptr || depth > 32) return;
  growarray<BLWString> subFolders;
  BLFSFindHandle* handle = files->FindFirst(folder + u"*");
  if (handle == nullptr) return;
  do {
    const BLWString& name = handle->GetName();
    // Without this test the search would descend into the folder itself or its parent.
    if (name == u"." || name == u"..") continue;
    if (handle->IsDirectory())
      subFolders.Add(name);
    else if (EndsWithNoCase(name, u".v3o"))
      models.Insert(folder + name, true);
  } while (files->FindNext(handle));
  files->FindClose(handle);
  // Recursion waits until the handle is closed, so only one search is open at a time however deep
  // the tree is. The added "/" keeps the rule that a folder passed in ends with one.
  for (int i = 0; i < subFolders.GetCount(); ++i) CollectModels(folder + subFolders[i] + u"/", models, depth + 1);
}

// Makes the directory and every missing one above it ("mod:a/b/c/").
void MakeDirectories(const BLWString& directory) {
  BLFileSystem* files = BLFileSystem::GetExisting();
  if (files == nullptr) return;
  // Points just past the device prefix. For "mod:a/b/c/" it is 4, and a path without a colon
  // starts at 0, as Find then gives -1.
  const int start = directory.Find(u':') + 1;
  for (int i = start; i <= directory.Length(); ++i) {
    // Only a "/" or the end of the string completes a part, so "mod:a/b/c/" yields "mod:a" at 5,
    // "mod:a/b" at 7 and "mod:a/b/c" at 9. Parents therefore come before their children. Skipping
    // i == start avoids trying to make the bare device, and counting the end of the string lets a
    // path without a final "/" work too.
    if ((i < directory.Length() && directory[i] != u'/') || i == start) continue;
    const BLWString part = directory.Left(i);  // without its "/"
    if (!files->Exists(part)) files->MakeDirectory(part);
  }
}

bool LoadSaveCommand(const BLString&) {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  if (manager == nullptr) return true;
  // SaveAll passes over entries that are not loaded, so the scan has to load them or nothing would
  // be written. The switch goes back to false afterwards, so that later scans only list names.
  manager->SetLoadOnScan(true);
  manager->Scan();
  manager->SaveAll();
  manager->SetLoadOnScan(false);
  return true;
}

// Runs two load-and-save rounds: one with the extension in force at the call, one with ".z3p".
// Each Scan clears the catalogue first, so the second SaveAll reaches just the files found by the
// second scan. At the end the extension is set to ".z4p", the value the constructor starts with.
bool ConvertCommand(const BLString&) {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  if (manager == nullptr) return true;
  manager->SetLoadOnScan(true);
  manager->Scan();
  manager->SaveAll();
  manager->SetExtension(BLWString(u".z3p"));
  manager->Scan();
  manager->SaveAll();
  manager->SetExtension(BLWString(u".z4p"));
  manager->SetLoadOnScan(false);
  return true;
}

bool ResetEditNotesCommand(const BLString&) {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  if (manager == nullptr) return true;
  manager->SetLoadOnScan(true);
  manager->Scan();
  // ForEach sees loaded prototypes only, which is why loading is switched on before the scan. The
  // change exists in memory until SaveAll writes it out.
  manager->ForEach([](Prototype* prototype) { prototype->mEditingNotes = 0; });
  manager->SaveAll();
  manager->SetLoadOnScan(false);
  return true;
}

// Does not scan by itself; it works with the catalogue as it stands. Scan first, since a prototype
// that is not listed cannot mark its model as used.
bool GenerateCommand(const BLString&) {
  if (EPrototypeManager* manager = EPrototypeManager::GetInstance()) manager->GenerateForModels();
  return true;
}

}  // namespace

EPrototypeManager::EPrototypeManager() : mExtension(u".z4p") {
  // Indexed by category number, and used both as a display name and as the directory name under
  // "mod:Prototypes/". 3 and 4 share "Vehicles", and 5 and 6 share "OpenHouses": both of a pair
  // read the same directories, and ScanCategory picks files for each by their names.
  const char16_t* names[kCategoryCount] = {u"Objects", u"Persons", u"Houses", u"Vehicles",
                                           u"Vehicles", u"OpenHouses", u"OpenHouses"};
  for (int i = 0; i < kCategoryCount; ++i) mCategoryNames.Insert(i, BLWString(names[i]));
}

EPrototypeManager::~EPrototypeManager() { Clear(); }

void EPrototypeManager::InstallCommands() {
  CommandManager* commands = CommandManager::GetInstance();
  if (commands == nullptr) return;
  commands->SetHandler("loadsaveprototypes", LoadSaveCommand);
  commands->SetHandler("convertprototypes", ConvertCommand);
  commands->SetHandler("reset_editnotes", ResetEditNotesCommand);
  commands->SetHandler("genprototypes", GenerateCommand);
}

// Frees from the inside out: prototypes, then each folder's file map, then each category's folder
// map. The maps hold plain pointers, so clearing mCatalogue alone would leak all three levels.
// Pointers handed out earlier are invalid after this.
void EPrototypeManager::Clear() {
  for (auto* c = mCatalogue.First(); c != nullptr; c = mCatalogue.Next(c)) {
    for (auto* f = c->value->First(); f != nullptr; f = c->value->Next(f)) {
      for (auto* p = f->value->First(); p != nullptr; p = f->value->Next(p)) delete p->value;
      delete f->value;
    }
    delete c->value;
  }
  mCatalogue.Clear();
}

// ---------------------------------------------------------------- creation and lookup

Prototype* EPrototypeManager::CreatePrototype(int category, const BLWString& folder, const BLWString& fileName) {
  switch (category) {
    case Prototype::kPersons: return new PrototypePerson(folder, fileName);
    case Prototype::kVehicles: return new PrototypeVehicle(folder, fileName);
    case Prototype::kOpenHouses: return new PrototypeOpenHouse(folder, fileName);
    case Prototype::kObjects:
    case Prototype::kHouses:
    case Prototype::kVehicleParts:
    case Prototype::kOpenHouseParts: return new Prototype(category, folder, fileName, true);
    default: return nullptr;
  }
}

Prototype* EPrototypeManager::CreateEmptyPrototype(int category, const BLWString& folder, const BLWString& name,
                                                   const BLWString& fileName) {
  switch (category) {
    case Prototype::kPersons: return new PrototypePerson(folder, name, fileName);
    case Prototype::kVehicles: return new PrototypeVehicle(folder, name, fileName);
    case Prototype::kOpenHouses: return new PrototypeOpenHouse(folder, name, fileName);
    case Prototype::kObjects:
    case Prototype::kHouses:
    case Prototype::kVehicleParts:
    case Prototype::kOpenHouseParts: return new Prototype(category, folder, name, fileName);
    default: return nullptr;
  }
}

EPrototypeManager::Folders* EPrototypeManager::CategoryFolders(int category) const {
  auto* node = mCatalogue.Find(category);
  return node != nullptr ? node->value : nullptr;
}

// Gives null both for a category with nothing filed and for an unknown folder, so callers need a
// single test. The map stays owned by the catalogue.
EPrototypeManager::Files* EPrototypeManager::FolderFiles(int category, const BLWString& folder) const {
  Folders* folders = CategoryFolders(category);
  auto* node = folders != nullptr ? folders->Find(folder) : nullptr;
  return node != nullptr ? node->value : nullptr;
}

// The one place where a listed name is loaded on demand. *loaded is set to true when this call
// does the creating and is otherwise left alone, so the caller has to start it at false.
// Unresolved children are removed only on that first creation; a prototype that List built during
// a loading scan returns at the first test and does not go through the removal here.
Prototype* EPrototypeManager::Realise(int category, const BLWString& folder, Files::Node* entry,
                                      bool removeUnresolved, bool* loaded) {
  if (entry->value != nullptr) return entry->value;
  // Filed before its children resolve, so that a child naming it finds it.
  entry->value = CreatePrototype(category, folder, entry->key);
  if (loaded != nullptr) *loaded = true;
  if (entry->value != nullptr && removeUnresolved) entry->value->RemoveUnresolvedChildren();
  return entry->value;
}

// Searches all categories and folders for the full path that serves as key, and the first match
// wins. It may load the file, so the call can be costly. A prototype whose load failed stays in
// its entry, so later calls return null again without another read.
Prototype* EPrototypeManager::FindPrototype(const BLWString& fileName, bool* loaded) {
  if (loaded != nullptr) *loaded = false;
  for (auto* c = mCatalogue.First(); c != nullptr; c = mCatalogue.Next(c)) {
    for (auto* f = c->value->First(); f != nullptr; f = c->value->Next(f)) {
      if (Files::Node* entry = f->value->Find(fileName)) {
        Prototype* prototype = Realise(c->key, f->key, entry, true, loaded);
        // A file that could not be read (its load said so) is no prototype to use: the
        // caller takes the category's dummy.
        return prototype != nullptr && prototype->mLoadFailed ? nullptr : prototype;
      }
    }
  }
  LogPrintf("?Prototype not found: %S", fileName.c_str());
  return nullptr;
}

// Takes in a file that exists on disk but was not found by a scan. List adds the entry, and
// Realise loads it if List has not done so already. Afterwards FindPrototype can find it like any
// other entry.
Prototype* EPrototypeManager::LoadUnlisted(int category, const BLWString& fileName) {
  BLFileSystem* files = BLFileSystem::GetExisting();
  if (files == nullptr || !files->Exists(fileName)) return nullptr;
  LogPrintf("!Prototype %S is not listed in the catalogue; it is loaded directly", fileName.c_str());
  // Open houses are listed without folders.
  const BLWString folder = category == Prototype::kOpenHouses ? BLWString(u"") : BLWString(u"Dummy");
  List(category, folder, fileName);
  Files* filesOfFolder = FolderFiles(category, folder);
  Files::Node* entry = filesOfFolder != nullptr ? filesOfFolder->Find(fileName) : nullptr;
  return entry != nullptr ? Realise(category, folder, entry, true, nullptr) : nullptr;
}

// ---------------------------------------------------------------- browsing

const BLWString& EPrototypeManager::GetCategoryName(int category) const {
  auto* node = mCategoryNames.Find(category);
  return node != nullptr ? node->value : kEmpty;
}

int EPrototypeManager::GetNumFolders(int category) const {
  Folders* folders = CategoryFolders(category);
  return folders != nullptr ? folders->GetCount() : 0;
}

// Counts through the map from its first entry, so an index is valid only while no folder is added
// or removed. An index below 0 or past the end gives the same result as an unknown category.
BLWString EPrototypeManager::GetFolderName(int category, int index) const {
  Folders* folders = CategoryFolders(category);
  if (folders == nullptr || index < 0) return BLWString(u"");
  int i = 0;
  for (auto* f = folders->First(); f != nullptr; f = folders->Next(f), ++i)
    if (i == index) return f->key;
  return BLWString(u"");
}

int EPrototypeManager::GetNumPrototypes(int category, const BLWString& folder) const {
  Files* files = FolderFiles(category, folder);
  return files != nullptr ? files->GetCount() : 0;
}

const BLWString& EPrototypeManager::GetFileNameAt(int category, const BLWString& folder, int index) const {
  Files* files = FolderFiles(category, folder);
  if (files == nullptr || index < 0) return kEmpty;
  int i = 0;
  for (auto* p = files->First(); p != nullptr; p = files->Next(p), ++i)
    if (i == index) return p->key;
  return kEmpty;
}

// Uses the same walk as GetFileNameAt, so equal indices refer to the same entry. Unlike that
// method, it loads the prototype if needed.
Prototype* EPrototypeManager::GetPrototypeAt(int category, const BLWString& folder, int index) {
  Files* files = FolderFiles(category, folder);
  if (files == nullptr || index < 0) return nullptr;
  int i = 0;
  for (auto* p = files->First(); p != nullptr; p = files->Next(p), ++i)
    if (i == index) return Realise(category, folder, p, true, nullptr);
  return nullptr;
}

// ---------------------------------------------------------------- changing the catalogue

bool EPrototypeManager::AddFolder(int category, const BLWString& folder) {
  // The catalogue would accept any number as a key, so the range is checked here before a map is
  // made for it.
  if (category < 0 || category >= kCategoryCount) return false;
  Folders* folders = CategoryFolders(category);
  if (folders == nullptr) {
    folders = new Folders();
    mCatalogue.Insert(category, folders);
  }
  if (folders->Find(folder) != nullptr) return false;
  // The folders of the two part categories are only groupings, such as "Doors" or "Wheels", that
  // ScanCategory derives from file names, so no directory is made for them. For category 0 and
  // folder "Trees" the directory is "mod:Prototypes/Objects/Trees/".
  if (category != Prototype::kVehicleParts && category != Prototype::kOpenHouseParts) {
    BLFileSystem* files = BLFileSystem::GetExisting();
    const BLWString directory =
        BLWString::Printf(u"mod:Prototypes/%s/%s/", GetCategoryName(category).c_str(), folder.Text());
    if (files != nullptr && !files->Exists(directory)) MakeDirectories(directory);
  }
  folders->Insert(folder, new Files());
  return true;
}

// Creates the missing levels of the catalogue but, unlike AddFolder, no directory, since it is
// meant for files already on disk. Listing a name twice in a folder changes nothing, so a
// prototype already loaded there is kept.
void EPrototypeManager::List(int category, const BLWString& folder, const BLWString& fileName) {
  Folders* folders = CategoryFolders(category);
  if (folders == nullptr) {
    folders = new Folders();
    mCatalogue.Insert(category, folders);
  }
  auto* node = folders->Find(folder);
  if (node == nullptr) node = folders->Insert(folder, new Files());
  Files* files = node->value;
  if (files->Find(fileName) != nullptr) return;
  Prototype* prototype = mLoadOnScan ? CreatePrototype(category, folder, fileName) : nullptr;
  files->Insert(fileName, prototype);
}

// Adds a prototype and writes its file at once, so the target directory has to exist. Returns null
// if the name is already listed in that folder or the category is unknown. The catalogue owns the
// result.
Prototype* EPrototypeManager::NewPrototype(int category, const BLWString& folder, const BLWString& fileName) {
  if (FolderFiles(category, folder) == nullptr) AddFolder(category, folder);
  Files* files = FolderFiles(category, folder);
  if (files == nullptr || files->Find(fileName) != nullptr) return nullptr;
  const BLWFilePath path(fileName);
  Prototype* prototype = CreateEmptyPrototype(category, folder, path.mName, fileName);
  if (prototype == nullptr) return nullptr;
  files->Insert(fileName, prototype);
  prototype->SaveXML();
  return prototype;
}

bool EPrototypeManager::RemovePrototype(Prototype* prototype, bool deleteFile) {
  if (prototype == nullptr) return false;
  Files* files = FolderFiles(prototype->mCategory, prototype->mFolder);
  Files::Node* entry = files != nullptr ? files->Find(prototype->mFileName) : nullptr;
  // Goes on only if the entry holds this very pointer, so an object that merely carries the same
  // file name is neither deleted nor unlisted.
  if (entry == nullptr || entry->value != prototype) return false;
  if (deleteFile) {
    // Must come before the delete below, because the path is read from the prototype itself.
    if (BLFileSystem* fs = BLFileSystem::GetExisting()) fs->Delete(prototype->mFileName);
  }
  delete prototype;
  files->RemoveAt(entry);
  return true;
}

bool EPrototypeManager::NotifyRemoved(int, const BLWString&) { return false; }

// ---------------------------------------------------------------- scanning

void EPrototypeManager::Scan() {
  // Clear is about to delete the prototypes, and scene objects can still be using them, so the
  // actors have to go first. A scan therefore empties the scene.
  if (gScene != nullptr && gScene->GetActorCount() > 0) {
    LogPrintf("!Rebuilding the prototype catalogue: the scene's %d actors are removed first", gScene->GetActorCount());
    gScene->Clear();
  }
  Clear();
  // 4 runs before 3 and 6 before 5. With loading switched on, List builds each prototype as it is
  // found, so this is also the order of loading.
  for (int category : {0, 1, 2, 4, 3, 6, 5}) ScanCategory(category);
}

void EPrototypeManager::ScanCategory(int category) {
  // Only direct sub-folders of the root are read, and only files lying directly in them; files in
  // the root or deeper down are not listed.
  const BLWString root = BLWString(u"mod:Prototypes/") + GetCategoryName(category);
  const growarray<BLWString> subFolders = SubFolders(root);
  for (int s = 0; s < subFolders.GetCount(); ++s) {
    const BLWString folderPath = root + u"/" + subFolders[s];
    const growarray<BLWString> names = FilesOf(folderPath);
    for (int i = 0; i < names.GetCount(); ++i) {
      const BLWString& name = names[i];
      if (!EndsWithNoCase(name, mExtension)) continue;
      // For "oak.z4p" the stem is "oak". The tests for name endings below need it, since the full
      // name ends with the extension.
      const BLWString stem = name.Left(name.Length() - mExtension.Length());
      BLWString folder = subFolders[s];
      bool take = true;
      switch (category) {
        case Prototype::kVehicles: {
          // Looks at the text from the last underscore on: "truck_wheel01.z4p" gives
          // "_wheel01.z4p" and is left out, while "truck_red.z4p" gives "_red.z4p" and is taken. A
          // name without an underscore is its own tail and cannot match.
          const int underscore = name.FindLast(u'_');
          const BLWString tail = underscore >= 0 ? name.Mid(underscore, name.Length() - underscore) : name;
          take = !StartsWithNoCase(tail, u"_super") && !StartsWithNoCase(tail, u"_door") &&
                 !StartsWithNoCase(tail, u"_wheel");
          break;
        }
        case Prototype::kVehicleParts:
          // The first match decides: a stem holding both "_super" and "_door" goes to "Doors". A
          // file with none of the three marks is not a part and is left out.
          if (ContainsNoCase(stem, u"_door"))
            folder = BLWString(u"Doors");
          else if (ContainsNoCase(stem, u"_wheel"))
            folder = BLWString(u"Wheels");
          else if (ContainsNoCase(stem, u"_super"))
            folder = BLWString(u"Superstructures");
          else
            take = false;
          break;
        case Prototype::kOpenHouses:
          // Replaces the sub-folder name, so houses from all sub-folders end up in one list.
          // LoadUnlisted files open houses the same way.
          folder = BLWString(u"");
          take = EndsWithNoCase(stem, u"_floor");
          break;
        case Prototype::kOpenHouseParts:
          // The ceiling mark has to end the stem, whereas "_wall" and "_door" may stand anywhere
          // in it. Again the first match decides.
          if (EndsWithNoCase(stem, u"_ceiling"))
            folder = BLWString(u"Ceilings");
          else if (ContainsNoCase(stem, u"_wall"))
            folder = BLWString(u"Walls");
          else if (ContainsNoCase(stem, u"_door"))
            folder = BLWString(u"Doors");
          else
            take = false;
          break;
        default: break;
      }
      // The key is the full path, such as "mod:Prototypes/Objects/Trees/oak.z4p". FindPrototype
      // and the precache list have to use this same form to find the entry.
      if (take) List(category, folder, folderPath + u"/" + name);
    }
  }
}

void EPrototypeManager::SaveAll() {
  ForEach([](Prototype* prototype) { prototype->SaveXML(); });
}

// Visits loaded prototypes and loads none. The function must not add or remove catalogue entries,
// because the walk is still standing on them.
void EPrototypeManager::ForEach(const std::function<void(Prototype*)>& function) {
  for (auto* c = mCatalogue.First(); c != nullptr; c = mCatalogue.Next(c))
    for (auto* f = c->value->First(); f != nullptr; f = c->value->Next(f))
      for (auto* p = f->value->First(); p != nullptr; p = f->value->Next(p))
        if (p->value != nullptr) function(p->value);
}

// ---------------------------------------------------------------- precaching and purging

void EPrototypeManager::AddChildrenToPrecached(const growarray<PrototypeChild*>& children) {
  for (int i = 0; i < children.GetCount(); ++i) {
    Prototype* child = children[i]->mPrototype;
    // A prototype listed already has had its children listed (and a cycle ends here).
    if (child == nullptr || mPrecached.Find(child->mFileName) != nullptr) continue;
    mPrecached.Insert(child->mFileName, true);
    if (child->mChildren.GetCount() > 0) AddChildrenToPrecached(child->mChildren);
  }
}

// True means that this call loaded the prototype and marked it. One that was already loaded gives
// false and is not marked here.
bool EPrototypeManager::PrecacheSinglePrototype(const BLWString& fileName) {
  bool loaded = false;
  Prototype* prototype = FindPrototype(fileName, &loaded);
  if (prototype == nullptr) {
    LogPrintf("Precaching of prototype %S failed.", fileName.c_str());
    return false;
  }
  if (!loaded) return false;
  AddChildrenToPrecached(prototype->mChildren);
  if (prototype->mCategory == Prototype::kVehicles) {
    // The cast holds because CreatePrototype and CreateEmptyPrototype make a PrototypeVehicle for
    // this category. Wheels, doors and superstructures are kept in lists apart from mChildren, so
    // each needs its own pass.
    const PrototypeVehicle* vehicle = static_cast<const PrototypeVehicle*>(prototype);
    AddChildrenToPrecached(vehicle->mWheels);
    AddChildrenToPrecached(vehicle->mDoors);
    AddChildrenToPrecached(vehicle->mSuperstructures);
  } else if (prototype->mCategory == Prototype::kOpenHouses) {
    const PrototypeOpenHouse* house = static_cast<const PrototypeOpenHouse*>(prototype);
    AddChildrenToPrecached(house->mDoors);
    AddChildrenToPrecached(house->mWalls);
    if (house->mCeiling != nullptr && house->mCeiling->mPrototype != nullptr)
      mPrecached.Insert(house->mCeiling->mPrototype->mFileName, true);
  }
  LogPrintf("Prototype %S precached", fileName.c_str());
  mPrecached.Insert(fileName, true);
  return true;
}

bool EPrototypeManager::PrecachePrototypes(const BLWString& listFile) {
  XmlDocument document(listFile.c_str());
  if (!document.LoadFile()) {
    BLFileSystem* files = BLFileSystem::GetExisting();
    // A list that does not exist is passed over silently; only one that exists but cannot be read
    // is logged. Both give false.
    if (files != nullptr && files->Exists(listFile))
      LogPrintf("?Precache list %S cannot be read (%S)", listFile.c_str(), document.ErrorDesc());
    return false;
  }
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr) return false;
  LogPrintf("!Precaching prototypes");
  for (const XmlElement* e = root->FirstChildElement("prototype"); e != nullptr;
       e = e->NextSiblingElement("prototype")) {
    const char16_t* path = e->Attribute("filepath");
    if (path == nullptr || *path == 0) continue;
    // The list holds paths relative to "mod:Prototypes/", extension included. The result is
    // ignored, so one bad entry does not stop the rest, and true only says that the list itself
    // was read.
    PrecacheSinglePrototype(BLWString(u"mod:Prototypes/") + path);
  }
  return true;
}

bool EPrototypeManager::InUseByScene(const Prototype* prototype) const {
  return gScene != nullptr && gScene->CountObjectsUsing(prototype) > 0;
}

// Keeps what is precached, named in keep, or used by the scene, and deletes the other loaded
// prototypes. A null keep means there is no extra list. The cheap name lookups come before the
// question to the scene.
void EPrototypeManager::Unload(const maptree<BLWString, bool>* keep) {
  for (auto* c = mCatalogue.First(); c != nullptr; c = mCatalogue.Next(c))
    for (auto* f = c->value->First(); f != nullptr; f = c->value->Next(f))
      for (auto* p = f->value->First(); p != nullptr; p = f->value->Next(p)) {
        if (p->value == nullptr || mPrecached.Find(p->key) != nullptr) continue;
        if (keep != nullptr && keep->Find(p->key) != nullptr) continue;
        if (InUseByScene(p->value)) {
          LogPrintf("!Prototype %S is still used by the scene and stays loaded", p->key.c_str());
          continue;
        }
        delete p->value;
        // The entry stays with a null pointer, which Realise reads as "not loaded yet", so the
        // next request loads the file again.
        p->value = nullptr;
      }
}

void EPrototypeManager::UnloadNotPrecached() { Unload(nullptr); }

void EPrototypeManager::PurgeUnused(const maptree<BLWString, bool>& keep) {
  Unload(&keep);
  // Prototypes are unloaded even when the engine is not running; only the model and texture
  // managers need it.
  if (!Vision::IsInitialized()) return;
  if (VResourceManager* models = Vision::ResourceSystem.GetResourceManagerByName("Models")) {
    const int unloaded = models->UnloadUnusedResources(15.0f, true);
    const int purged = models->PurgeUnusedResources();
    LogPrintf("ModelManager unloaded %d ressources, purged %d ressources", unloaded, purged);
  }
  if (VResourceManager* textures = Vision::ResourceSystem.GetResourceManagerByName("Textures")) {
    const int unloaded = textures->UnloadUnusedResources(15.0f, true);
    LogPrintf("TextureManager unloaded %d ressources", unloaded);
  }
}

// ---------------------------------------------------------------- generating prototypes

void EPrototypeManager::GenerateForModels() {
  maptree<BLWString, bool> models;
  CollectModels(BLWString(u"mod:Models/"), models, 0);
  // A copy, because models shrinks in the loop below. If two prototypes share a model, the first
  // removes it from models, and the second would wrongly be reported as using a missing one.
  const maptree<BLWString, bool> collected = models;

  for (auto* c = mCatalogue.First(); c != nullptr; c = mCatalogue.Next(c))
    for (auto* f = c->value->First(); f != nullptr; f = c->value->Next(f))
      for (auto* p = f->value->First(); p != nullptr; p = f->value->Next(p)) {
        // Loads every listed prototype, since the model name is known only after the file is read.
        // They stay loaded afterwards.
        Prototype* prototype = Realise(c->key, f->key, p, true, nullptr);
        if (prototype == nullptr || prototype->mIsParticle || prototype->mModelName.IsEmpty()) continue;
        models.Remove(prototype->mModelName);
        if (collected.Find(prototype->mModelName) == nullptr)
          LogPrintf("Scan for new models: Model %S used by prototype %S not found.", prototype->mModelName.c_str(),
                    prototype->mName.c_str());
      }

  for (auto* m = models.First(); m != nullptr; m = models.Next(m)) {
    const BLWString& model = m->key;
    // mod:Models/<category>/<folder>/.../<title>.v3o
    constexpr int kPrefix = 11;  // "mod:Models/"
    // For "mod:Models/Objects/Trees/oak.v3o" this is "Objects/Trees/oak.v3o". The first slash is
    // at 7, leaving "Trees/oak.v3o", whose slash at 5 gives the folder "Trees".
    const BLWString rest = model.Mid(kPrefix, model.Length() - kPrefix);
    const int firstSlash = rest.Find(u'/');
    const BLWString afterCategory = firstSlash >= 0 ? rest.Mid(firstSlash + 1, rest.Length() - firstSlash - 1) : rest;
    const int secondSlash = afterCategory.Find(u'/');
    if (firstSlash < 0 || secondSlash < 0) {
      LogPrintf("!Model %S lies outside a category folder: no prototype made", model.c_str());
      continue;
    }
    const BLWString categoryName = rest.Left(firstSlash);
    int category = 0;
    // The lowest matching number wins, so "Vehicles" gives 3 rather than 4 and "OpenHouses" gives
    // 5 rather than 6. A name that matches none leaves the category at 0.
    for (int i = 0; i < kCategoryCount; ++i) {
      if (GetCategoryName(i) == categoryName) {
        category = i;
        break;
      }
    }
    const BLWString folder = afterCategory.Left(secondSlash);
    // Drops the 10 characters of "mod:Models" but keeps the slash, then swaps the 4 characters of
    // ".v3o" for the extension: the oak above becomes "mod:Prototypes/Objects/Trees/oak.z4p" with
    // the default extension.
    BLWString fileName = BLWString(u"mod:Prototypes") + model.Mid(10, model.Length() - 10);
    fileName = fileName.Left(fileName.Length() - 4) + mExtension;
    const BLWFilePath path(model);
    const BLWString& title = path.mName;
    if (EndsWithNoCase(title, u"_hbrnd") || EndsWithNoCase(title, u"_fbrnd")) continue;
    BLWString display = title;
    // Done before the prefix is added, so the underscores of "_new_ " survive: "oak_tree" becomes
    // "_new_ oak tree".
    display.Replace(u'_', u' ');
    display = BLWString(u"_new_ ") + display;
    const BLWFilePath target(fileName);
    BLFileSystem* files = BLFileSystem::GetExisting();
    const BLWString directory = target.mDevice + target.mDirectory;
    // NewPrototype saves at once, and AddFolder makes directories only down to the folder level. A
    // model in "Objects/Trees/Big/" needs the deeper "Big" directory as well.
    if (files != nullptr && !files->Exists(directory)) MakeDirectories(directory);
    Prototype* prototype = NewPrototype(category, folder, fileName);
    if (prototype == nullptr) {
      LogPrintf("!Unable to create prototype %S", fileName.c_str());
      continue;
    }
    prototype->mName = display;
    prototype->mModelName = model;
    prototype->mPlacement = 1;
    // NewPrototype has already written the file, but before the name, model and placement were
    // set, so it is saved again.
    prototype->SaveXML();
    LogPrintf("Created prototype for model %S", model.c_str());
  }
}
