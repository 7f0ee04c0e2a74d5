#pragma once
// VisResourceSystem_cl: the resource managers of the engine, found by name.

#include <cstddef>
#include <vector>

class VResourceManager;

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
