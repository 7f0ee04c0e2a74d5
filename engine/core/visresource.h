#pragma once
// VManagedResource: the base of resources (models, textures, animation sets), shared by name
// and reference counted. A resource whose count falls to 0 stays cached until its manager
// (vresourcemanager.h) unloads or purges it; neither touches a referenced one. Whoever keeps a
// resource across frames holds a reference (VSmartPtr): a raw pointer dies with the next purge.
// A resource still referenced when its manager goes (engine shutdown) is unloaded and left to
// its last reference, which deletes it.

#include <string>

#include "engine/io/vfilestream.h"
#include "engine/core/vrefcounter.h"

class VResourceManager;

class VManagedResource : public VRefCounter {
 public:
  VManagedResource(VResourceManager* manager, const char* name);
  ~VManagedResource() override;

  const char* GetFilename() const { return m_sName.c_str(); }
  VResourceManager* GetParentManager() const { return m_pManager; }
  bool IsLoaded() const { return m_bLoaded; }
  // Loads the data again when they were unloaded; false when that fails.
  bool EnsureLoaded();
  // Frees the data; the resource stays known under its name.
  void EnsureUnloaded();
  // Seconds (engine clock) since the last reference was dropped; 0 while referenced.
  double GetUnusedSeconds() const;

  void AddRef() override;
  void Release() override;

 protected:
  friend class VResourceManager;
  // Reads the data from the file; false (with a message) on failure.
  virtual bool Reload() = 0;
  virtual void Unload() = 0;
  // Cached resources outlive their last reference; orphaned ones do not.
  void DeleteThis() override;
  void SetLoaded(bool loaded) { m_bLoaded = loaded; }
  void RememberTimeStamp();

  VResourceManager* m_pManager;
  std::string m_sName;
  bool m_bLoaded = false;
  bool m_bOrphaned = false;  // its manager is gone
  double m_dUnusedSince = 0.0;
  VFileTime m_TimeStamp;
};
