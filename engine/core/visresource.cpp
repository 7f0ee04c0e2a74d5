/*
 * Runs the life of a cached resource: it registers with its manager, loads through the derived
 * class and, on losing its last reference, either notes the time or, when orphaned, deletes
 * itself.
 */
#include "engine/core/visresource.h"

#include "engine/core/visglobals.h"
#include "engine/core/vistimer.h"
#include "engine/core/vresourcemanager.h"
#include "engine/io/visfile.h"

VManagedResource::VManagedResource(VResourceManager* manager, const char* name)
    : m_pManager(manager), m_sName(name ? name : "") {
  // A resource that is never referenced counts as unused from its creation.
  m_dUnusedSince = Vision::Timer.Now();
  if (m_pManager) m_pManager->AddResource(this);
}

VManagedResource::~VManagedResource() {
  if (m_pManager) m_pManager->RemoveResource(this);
}

bool VManagedResource::EnsureLoaded() {
  if (m_bLoaded) return true;
  // A failed load leaves the flag false, so the next call tries again.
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
  if (--m_iRefCount > 0) return;
  if (m_bOrphaned) {
    DeleteThis();
    // The object is gone by now, so the write below must not run.
    return;
  }
  m_dUnusedSince = Vision::Timer.Now();
}

void VManagedResource::DeleteThis() {
  if (m_bOrphaned) delete this;
}

void VManagedResource::RememberTimeStamp() {
  m_TimeStamp = VFileTime();
  Vision::File.GetManager()->GetTimeStamp(m_sName.c_str(), m_TimeStamp);
}
