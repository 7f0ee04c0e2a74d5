#pragma once
// A screen mask: a textured (or plain) rectangle drawn over the 3-D view. Visible masks are drawn
// by Vision::RenderScreenMasks from the highest order to the lowest, so a lower order lies on
// top; masks of equal order keep their creation order. Vision::DeInit deletes every mask.

#include <vector>

#include "engine/math/vcolorref.h"
#include "engine/render/vissurface.h"

class VTextureObject;

class VisScreenMask_cl {
 public:
  VisScreenMask_cl();
  // Loads the texture and sizes the mask to it; a missing file gives an untextured mask and false.
  explicit VisScreenMask_cl(const char* textureFile);
  VisScreenMask_cl(const VisScreenMask_cl&) = delete;
  VisScreenMask_cl& operator=(const VisScreenMask_cl&) = delete;
  ~VisScreenMask_cl();

  bool LoadFromFile(const char* textureFile);
  void SetTextureObject(VTextureObject* texture);
  VTextureObject* GetTextureObject() const { return m_pTexture; }
  void GetTextureSize(int& width, int& height) const;
  // Frees the texture and retires the mask: it is no longer drawn and is deleted by the engine
  // at the end of the frame. Do not use it afterwards.
  void Unload();

  void SetPos(float x, float y) { m_fX = x; m_fY = y; }
  void GetPos(float& x, float& y) const { x = m_fX; y = m_fY; }
  void SetZVal(float z) { m_fZ = z; }
  float GetZVal() const { return m_fZ; }
  void SetTargetSize(float width, float height) { m_fWidth = width; m_fHeight = height; }
  void GetTargetSize(float& width, float& height) const { width = m_fWidth; height = m_fHeight; }
  // The part of the texture shown, in texels.
  void SetTextureRange(float left, float top, float right, float bottom);
  void GetTextureRange(float& left, float& top, float& right, float& bottom) const;
  void SetColor(const VColorRef& c) { m_Color = c; }
  const VColorRef& GetColor() const { return m_Color; }
  void SetTransparency(int type, float alpha = 1.0f) { m_iTransparency = type; m_fAlpha = alpha; }
  int GetTransparencyType() const { return m_iTransparency; }
  float GetTransparencyAlpha() const { return m_fAlpha; }
  void SetVisibleBitmask(unsigned int mask) { m_iVisibleMask = mask; }
  unsigned int GetVisibleBitmask() const { return m_iVisibleMask; }
  bool IsVisible() const { return m_iVisibleMask != 0 && !m_bUnloaded; }
  void SetOrder(int order) { m_iOrder = order; }
  int GetOrder() const { return m_iOrder; }
  void SetFiltering(bool on) { m_bFiltering = on; }
  bool GetFiltering() const { return m_bFiltering; }
  void SetWrapping(bool u, bool v) { m_bWrapU = u; m_bWrapV = v; }
  void GetWrapping(bool& u, bool& v) const { u = m_bWrapU; v = m_bWrapV; }
  // Rotation about the mask's centre, degrees clockwise on the screen.
  void SetRotationAngle(float degrees) { m_fAngle = degrees; }
  float GetRotationAngle() const { return m_fAngle; }
  void SetUserData(void* data) { m_pUserData = data; }
  void* GetUserData() const { return m_pUserData; }
  void SetKey(int key) { m_iKey = key; }
  int GetKey() const { return m_iKey; }

  // The live masks in drawing order (visible or not); the renderer draws the visible ones.
  static void GetMasksInDrawOrder(std::vector<VisScreenMask_cl*>& out);
  // Engine internals.
  static void DeleteRetired();
  static void DeleteAll();
  long m_iSerial = 0;

 private:
  VTextureObject* m_pTexture = nullptr;  // one reference held
  float m_fX = 0, m_fY = 0, m_fZ = 0, m_fWidth = 0, m_fHeight = 0;
  float m_fLeft = 0, m_fTop = 0, m_fRight = 0, m_fBottom = 0;
  VColorRef m_Color;
  int m_iTransparency = VIS_TRANSP_NONE;
  float m_fAlpha = 1.0f;
  unsigned int m_iVisibleMask = 0xffffffffu;
  int m_iOrder = 0;
  bool m_bFiltering = true, m_bWrapU = false, m_bWrapV = false;
  float m_fAngle = 0.0f;
  void* m_pUserData = nullptr;
  int m_iKey = 0;
  bool m_bUnloaded = false;
};
