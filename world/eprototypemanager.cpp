#include "world/eprototypemanager.h"

EPrototypeManager::EPrototypeManager() = default;

EPrototypeManager::~EPrototypeManager() = default;

// The catalogue has no folders yet.
void EPrototypeManager::ReadCategoryFolders() {}
void EPrototypeManager::Scan() {}
bool EPrototypeManager::PrecachePrototypes(const BLWString&) { return false; }
int EPrototypeManager::GetNumFolders(int) const { return 0; }
BLWString EPrototypeManager::GetFolderName(int, int) const { return BLWString(u""); }
int EPrototypeManager::GetNumPrototypes(int, int) const { return 0; }
Prototype* EPrototypeManager::GetPrototypeAt(int, int, int) const { return nullptr; }
