#pragma once
// A surface (material) of the loaded world.

#include <string>

class VTextureObject;

class VisSurfaceHandle_cl {
 public:
  int GetID() const { return m_iId; }
  const char* GetName() const { return m_sName.c_str(); }
  // The user-data text the world file gives the surface ("" when none).
  const char* GetEditorUserDataString() const { return m_sUserData.c_str(); }

  int m_iId = -1;
  std::string m_sName;
  std::string m_sUserData;
};
