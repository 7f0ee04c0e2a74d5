/*
 * Keeps resources twice: in a list for walking and in a map by normalized name for lookup. The map
 * key comes from the file name, so adding and removing must see the same one. Operations that may
 * delete resources walk a copy of the list, since a deleted resource takes itself out of the
 * original.
 */
#include "engine/core/vresourcemanager.h"

#include <algorithm>

#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visstringutil.h"
#include "engine/io/visfile.h"

VResourceManager::VResourceManager(const char* name) : m_sName(name ? name : "") {}

VResourceManager::~VResourceManager() {
  // A process that ends without Vision::DeInit leaves its resources to the system: their
  // backend objects may be gone already.
  if (!VisCore::Get().m_bInitialized) DeleteAll();
}

// "Textures\Wall.DDS" becomes "textures/wall.dds".
std::string VResourceManager::NormalizeName(const char* name) {
  std::string n = VisToLower(name);
  VisForwardSlashes(n);
  return n;
}

VManagedResource* VResourceManager::FindResource(const char* name) const {
  auto it = m_ByName.find(NormalizeName(name));
  return it == m_ByName.end() ? nullptr : it->second;
}

void VResourceManager::AddResource(VManagedResource* res) {
  m_Resources.push_back(res);
  // emplace does not replace, so the first resource of a name keeps the map entry.
  m_ByName.emplace(NormalizeName(res->GetFilename()), res);
}

void VResourceManager::RemoveResource(VManagedResource* res) {
  auto it = std::find(m_Resources.begin(), m_Resources.end(), res);
  if (it != m_Resources.end()) m_Resources.erase(it);
  auto n = m_ByName.find(NormalizeName(res->GetFilename()));
  // Only the entry's own resource may erase it; a second one of the same name leaves the first
  // findable.
  if (n != m_ByName.end() && n->second == res) m_ByName.erase(n);
}

int VResourceManager::UnloadUnusedResources(float timeoutSeconds, bool purge) {
  int count = 0;
  std::vector<VManagedResource*> list = m_Resources;
  for (VManagedResource* r : list) {
    if (r->GetRefCount() > 0 || r->GetUnusedSeconds() < static_cast<double>(timeoutSeconds)) continue;
    // Without purge, an unloaded resource has nothing left to give up and is not counted; with
    // purge it is still deleted.
    if (!purge && !r->IsLoaded()) continue;
    r->EnsureUnloaded();
    if (purge) delete r;  // unregisters itself
    ++count;
  }
  return count;
}

int VResourceManager::PurgeUnusedResources() {
  int count = 0;
  std::vector<VManagedResource*> list = m_Resources;
  for (VManagedResource* r : list) {
    if (r->GetRefCount() > 0) continue;
    r->EnsureUnloaded();
    delete r;  // unregisters itself
    ++count;
  }
  return count;
}

int VResourceManager::ReloadModifiedResourceFiles() {
  int count = 0;
  std::vector<VManagedResource*> list = m_Resources;
  for (VManagedResource* r : list) {
    if (!r->IsLoaded()) continue;
    VFileTime now;
    // Any difference counts, so a file replaced by an older one is reloaded too. A file whose time
    // cannot be read leaves the resource as it is.
    if (!Vision::File.GetManager()->GetTimeStamp(r->GetFilename(), now) || now == r->m_TimeStamp) continue;
    r->EnsureUnloaded();
    r->EnsureLoaded();
    ++count;
  }
  return count;
}

void VResourceManager::DeleteAll() {
  std::vector<VManagedResource*> list = m_Resources;
  // Both containers are emptied before any resource is touched, so no lookup can find one that is
  // being deleted.
  m_Resources.clear();
  m_ByName.clear();
  for (VManagedResource* r : list) {
    r->m_pManager = nullptr;
    r->EnsureUnloaded();
    // A holder that still has it gives it up later: the last reference deletes it.
    if (r->GetRefCount() > 0)
      r->m_bOrphaned = true;
    else
      delete r;
  }
}
