#pragma once
// The prototypes of the active modification, by category (0 to 6) and folder.
#include "baselib/strings/blwstring.h"
#include "baselib/core/singleton.h"

class Prototype;

class EPrototypeManager : public Singleton<EPrototypeManager> {
 public:
  static constexpr int kCategoryCount = 7;

  EPrototypeManager();
  ~EPrototypeManager() override;

  // Reads the category folders under "mod:Prototypes/".
  void ReadCategoryFolders();
  // Forgets the loaded prototypes and scans the prototype folders again.
  void Scan();
  // Precaches the prototypes the list file names; false when it cannot.
  bool PrecachePrototypes(const BLWString& listFile);

  int GetNumFolders(int category) const;
  // Empty for a category or index out of range.
  BLWString GetFolderName(int category, int index) const;
  int GetNumPrototypes(int category, int folder) const;
  // Null for a position out of range.
  Prototype* GetPrototypeAt(int category, int folder, int index) const;
};
