#pragma once
// EPrototypeManager: the catalogue of the prototypes of the active
// modification below "mod:Prototypes/", by category, folder and file name.
// A prototype is created and loaded the first time somebody asks for it and
// kept until a purge or a new scan deletes it. Lookups ignore case.
#include <functional>

#include "baselib/containers/array.h"
#include "baselib/containers/maptree.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class Prototype;

class EPrototypeManager : public Singleton<EPrototypeManager> {
 public:
  static constexpr int kCategoryCount = 7;
  using Files = maptree<BLWString, Prototype*>;  // null until first asked for
  using Folders = maptree<BLWString, Files*>;

  EPrototypeManager();
  ~EPrototypeManager() override;

  // The prototype of the file name, created and loaded on first use (its
  // unresolved children then go, and loaded is set); null with a log line
  // when no folder lists the name, and null when its file could not be read
  // (its load said so).
  Prototype* FindPrototype(const BLWString& fileName, bool* loaded);
  Prototype* GetPrototype(const BLWString& fileName) { return FindPrototype(fileName, nullptr); }
  // A prototype that no folder lists (the catalogue's patterns miss it) but
  // whose file exists: filed under its category's folder and loaded, with a
  // log line; null when the file is missing.
  Prototype* LoadUnlisted(int category, const BLWString& fileName);
  // The class of the category, loaded from its file; null above 6.
  Prototype* CreatePrototype(int category, const BLWString& folder, const BLWString& fileName);
  // The same class with the display name, not loaded.
  Prototype* CreateEmptyPrototype(int category, const BLWString& folder, const BLWString& name,
                                  const BLWString& fileName);

  const BLWString& GetCategoryName(int category) const;
  int GetNumFolders(int category) const;
  // Empty out of range.
  BLWString GetFolderName(int category, int index) const;
  int GetNumPrototypes(int category, const BLWString& folder) const;
  const BLWString& GetFileNameAt(int category, const BLWString& folder, int index) const;
  // Created and loaded on first use; null out of range.
  Prototype* GetPrototypeAt(int category, const BLWString& folder, int index);

  // False when the folder exists; makes its directory for the categories
  // with folders of their own.
  bool AddFolder(int category, const BLWString& folder);
  // A new empty prototype filed under the name and saved at once; null when
  // the name is listed already.
  Prototype* NewPrototype(int category, const BLWString& folder, const BLWString& fileName);
  // Deletes the prototype (and its file when asked); false when it is not
  // in the catalogue.
  bool RemovePrototype(Prototype* prototype, bool deleteFile);
  bool NotifyRemoved(int category, const BLWString& fileName);

  // Deletes every prototype and lists the files again (0, 1, 2, 4, 3, 6, 5).
  // A scene that holds actors is cleared first, since they use the old
  // prototypes.
  void Scan();
  void SaveAll();
  // Every loaded prototype in walk order.
  void ForEach(const std::function<void(Prototype*)>& function);

  bool PrecacheSinglePrototype(const BLWString& fileName);
  bool PrecachePrototypes(const BLWString& listFile);
  bool IsPrecached(const BLWString& fileName) const { return mPrecached.Find(fileName) != nullptr; }
  // Deletes the loaded prototypes that are not precached (and not used by an
  // object of the scene); their entries become null again.
  void UnloadNotPrecached();
  // The same, keeping also the named ones; then the engine lets unused
  // models and textures go.
  void PurgeUnused(const maptree<BLWString, bool>& keep);
  // The command "genprototypes": a prototype for every model without one.
  void GenerateForModels();

  const BLWString& GetExtension() const { return mExtension; }
  void SetExtension(const BLWString& extension) { mExtension = extension; }
  void SetLoadOnScan(bool load) { mLoadOnScan = load; }

  // Fills the console commands "loadsaveprototypes", "convertprototypes",
  // "reset_editnotes" and "genprototypes".
  static void InstallCommands();

 private:
  void Clear();
  void ScanCategory(int category);
  // Adds the file under the category's folder unless it is listed there.
  void List(int category, const BLWString& folder, const BLWString& fileName);
  Folders* CategoryFolders(int category) const;
  Files* FolderFiles(int category, const BLWString& folder) const;
  // Loads the entry's prototype when it is still null.
  Prototype* Realise(int category, const BLWString& folder, Files::Node* entry, bool removeUnresolved,
                     bool* loaded);
  void AddChildrenToPrecached(const growarray<class PrototypeChild*>& children);
  bool InUseByScene(const Prototype* prototype) const;
  void Unload(const maptree<BLWString, bool>* keep);

  maptree<int, BLWString> mCategoryNames;
  maptree<int, Folders*> mCatalogue;  // owned, with their prototypes
  maptree<BLWString, bool> mPrecached;
  bool mLoadOnScan = false;
  BLWString mExtension;
};
