#include "engine/core/visresource.h"

#include <algorithm>

#include "engine/core/viscore.h"
#include "engine/io/visfile.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visstringutil.h"
#include "engine/core/vistimer.h"

VManagedResource::VManagedResource(VResourceManager* manager, const char* name)
    : m_pManager(manager), m_sName(name ? name : "") {
  m_dUnusedSince = Vision::Timer.Now();
  if (m_pManager) m_pManager->AddResource(this);
}

VManagedResource::~VManagedResource() {
  if (m_pManager) m_pManager->RemoveResource(this);
}

bool VManagedResource::EnsureLoaded() {
  if (m_bLoaded) return true;
  m_bLoaded = Reload();
  if (m_bLoaded) RememberTimeStamp();
  return m_bLoaded;
}

void VManagedResource::EnsureUnloaded() {
  if (!m_bLoaded) return;
  Unload();
  m_bLoaded = false;
}

double VManagedResource::GetUnusedSeconds() const {
  if (m_iRefCount > 0) return 0.0;
  return Vision::Timer.Now() - m_dUnusedSince;
}

void VManagedResource::AddRef() { ++m_iRefCount; }

void VManagedResource::Release() {
  if (m_iRefCount <= 0) return;
  if (--m_iRefCount == 0) m_dUnusedSince = Vision::Timer.Now();
}

void VManagedResource::RememberTimeStamp() {
  m_TimeStamp = VFileTime();
  Vision::File.GetManager()->GetTimeStamp(m_sName.c_str(), m_TimeStamp);
}

VResourceManager::VResourceManager(const char* name) : m_sName(name ? name : "") {}

VResourceManager::~VResourceManager() {
  // A process that ends without Vision::DeInit leaves its resources to the system: their
  // backend objects may be gone already.
  if (!VisCore::Get().m_bInitialized) DeleteAll();
}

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
  m_ByName.emplace(NormalizeName(res->GetFilename()), res);
}

void VResourceManager::RemoveResource(VManagedResource* res) {
  auto it = std::find(m_Resources.begin(), m_Resources.end(), res);
  if (it != m_Resources.end()) m_Resources.erase(it);
  auto n = m_ByName.find(NormalizeName(res->GetFilename()));
  if (n != m_ByName.end() && n->second == res) m_ByName.erase(n);
}

int VResourceManager::UnloadUnusedResources(float timeoutSeconds, bool purge) {
  int count = 0;
  std::vector<VManagedResource*> list = m_Resources;
  for (VManagedResource* r : list) {
    if (r->GetRefCount() > 0 || r->GetUnusedSeconds() < static_cast<double>(timeoutSeconds)) continue;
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
    if (!Vision::File.GetManager()->GetTimeStamp(r->GetFilename(), now) || now == r->m_TimeStamp) continue;
    r->EnsureUnloaded();
    r->EnsureLoaded();
    ++count;
  }
  return count;
}

void VResourceManager::DeleteAll() {
  std::vector<VManagedResource*> list = m_Resources;
  m_Resources.clear();
  m_ByName.clear();
  for (VManagedResource* r : list) {
    r->m_pManager = nullptr;
    r->EnsureUnloaded();
    delete r;
  }
}

VResourceManager* VisResourceSystem_cl::GetResourceManagerByName(const char* name) const {
  for (VResourceManager* m : m_Managers)
    if (VisStrEqualNoCase(m->GetManagerName(), name)) return m;
  return nullptr;
}

void VisResourceSystem_cl::RegisterManager(VResourceManager* manager) {
  if (manager && std::find(m_Managers.begin(), m_Managers.end(), manager) == m_Managers.end())
    m_Managers.push_back(manager);
}

void VisResourceSystem_cl::UnregisterManager(VResourceManager* manager) {
  auto it = std::find(m_Managers.begin(), m_Managers.end(), manager);
  if (it != m_Managers.end()) m_Managers.erase(it);
}
