#pragma once
// Resources (models, textures, animation sets) are shared by name and reference counted. A
// resource whose count falls to 0 stays cached until its manager unloads or purges it.

#include <string>
#include <unordered_map>
#include <vector>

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
  void DeleteThis() override {}
  void SetLoaded(bool loaded) { m_bLoaded = loaded; }
  void RememberTimeStamp();

  VResourceManager* m_pManager;
  std::string m_sName;
  bool m_bLoaded = false;
  double m_dUnusedSince = 0.0;
  VFileTime m_TimeStamp;
};

class VResourceManager {
 public:
  explicit VResourceManager(const char* name);
  VResourceManager(const VResourceManager&) = delete;
  VResourceManager& operator=(const VResourceManager&) = delete;
  virtual ~VResourceManager();

  const char* GetManagerName() const { return m_sName.c_str(); }
  // Names compare case-insensitively, "\" equal to "/".
  VManagedResource* FindResource(const char* name) const;
  int GetResourceCount() const { return static_cast<int>(m_Resources.size()); }
  VManagedResource* GetResource(int i) const { return m_Resources[static_cast<size_t>(i)]; }

  // Unloads every unreferenced resource unused for at least 'timeoutSeconds'; with 'purge' it is
  // also deleted. Returns the number of resources handled.
  int UnloadUnusedResources(float timeoutSeconds, bool purge);
  // Deletes every unreferenced resource; returns how many.
  int PurgeUnusedResources();
  // Loads again every loaded resource whose file reports another time stamp than at its load.
  int ReloadModifiedResourceFiles();
  // Deletes every resource, referenced or not (engine shutdown).
  void DeleteAll();

  static std::string NormalizeName(const char* name);

  // The resource of that name, loaded (again) when needed, or a new one of type T read from its
  // file. Null when it cannot be loaded; a new resource that fails is forgotten, so that a later
  // request tries the file again.
  template <class T>
  T* LoadShared(const char* name) {
    if (!name || !*name) return nullptr;
    auto* res = static_cast<T*>(FindResource(name));
    if (res) return res->EnsureLoaded() ? res : nullptr;
    res = new T(this, name);
    if (res->EnsureLoaded()) return res;
    delete res;  // unregisters itself
    return nullptr;
  }

 protected:
  friend class VManagedResource;
  void AddResource(VManagedResource* res);
  void RemoveResource(VManagedResource* res);

 private:
  std::string m_sName;
  std::vector<VManagedResource*> m_Resources;
  std::unordered_map<std::string, VManagedResource*> m_ByName;
};

class VisResourceSystem_cl {
 public:
  // "Models", "Textures" or "Animations"; null for any other name.
  VResourceManager* GetResourceManagerByName(const char* name) const;
  void RegisterManager(VResourceManager* manager);
  void UnregisterManager(VResourceManager* manager);
  int GetManagerCount() const { return static_cast<int>(m_Managers.size()); }
  VResourceManager* GetManager(int i) const { return m_Managers[static_cast<size_t>(i)]; }

 private:
  std::vector<VResourceManager*> m_Managers;
};
