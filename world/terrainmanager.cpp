/*
 * Owns the terrain types read from the specs file and hands out plain pointers to them. Load
 * clears first, so even a failed load drops the former types. Pointers from Find last until the
 * next Clear or Load, which the generation number reveals.
 */
#include "world/terrainmanager.h"

#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "world/terraintype.h"

namespace {

constexpr const char16_t* kTerrainFile = u"mod:Specs/terrain.xml";

}  // namespace

TerrainManager::TerrainManager() = default;

TerrainManager::~TerrainManager() { Clear(); }

void TerrainManager::Clear() {
  for (auto* n = mTypes.First(); n != nullptr; n = mTypes.Next(n)) delete n->value;
  mTypes.Clear();
  ++mGeneration;
}

bool TerrainManager::Load() {
  Clear();
  XmlDocument document(kTerrainFile);
  if (!document.LoadFile()) {
    BLFileSystem* files = BLFileSystem::GetExisting();
    if (files != nullptr && files->Exists(kTerrainFile))
      LogPrintf("?Terrain types: %S cannot be read (%S)", kTerrainFile, document.ErrorDesc());
    return false;
  }
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr) return false;
  for (const XmlElement* element = root->FirstChildElement("terrain"); element != nullptr;
       element = element->NextSiblingElement("terrain")) {
    TerrainType* type = new (std::nothrow) TerrainType();
    if (type == nullptr) break;
    type->ReadXML(*element);
    if (Console::IsDebugEnabled()) LogPrintf("Terrain loaded: %s", type->mName.Text());
    // A name already filed, or a failed insert, leaves the new type without an owner, so it is
    // deleted here and the first definition stays.
    if (mTypes.Find(type->mName) != nullptr || mTypes.Insert(type->mName, type) == nullptr) delete type;
  }
  // Clear has counted once already, so a parsed file raises the number by two and an unreadable
  // one by one.
  ++mGeneration;
  return mTypes.GetCount() > 0;
}

TerrainType* TerrainManager::Find(const BLString& name) const {
  auto* node = mTypes.Find(name);
  return node != nullptr ? node->value : nullptr;
}
