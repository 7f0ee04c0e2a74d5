#pragma once
// VResourceManager: the resources of one kind by name; loads them on request and unloads,
// purges or reloads them.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/visresource.h"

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
  // Forgets every resource (engine shutdown): unreferenced ones are deleted, referenced ones
  // unloaded and deleted by their last reference.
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
