#pragma once
// A screen mask: a textured (or plain) rectangle drawn over the 3-D view. Visible masks are drawn
// by Vision::RenderScreenMasks from the highest order to the lowest, so a lower order lies on
// top; masks of equal order keep their creation order. Vision::DeInit deletes every mask.
// A mask with a frame list draws one quad per frame of its texture instead of the one rectangle;
// a mask with an effect is drawn through the effect's program.

#include <cstdint>
#include <vector>

#include "engine/math/vcolorref.h"
#include "engine/render/vissurface.h"

class VTextureObject;
class VisCompiledEffect_cl;

// One quad of a frame list: a rectangle of the texture (texels) shown at a rectangle of the
// screen (pixels), in a colour, turned by the angle (degrees) about its top left corner.
struct VisScreenMaskFrame_t {
  float texX = 0, texY = 0, texWidth = 0, texHeight = 0;
  float x = 0, y = 0, width = 0, height = 0;
  VColorRef color;
  uint8_t unused[2] = {0, 0};
  uint8_t flags[2] = {0, 0};  // a frame is drawn when either flag is set
  float angle = 0.0f;
  int32_t reserved[3] = {0, 0, -1};
};
static_assert(sizeof(VisScreenMaskFrame_t) == 56, "frame records are 56 bytes");

// An entry of a frame list: kind 1 points at a frame record.
struct VisScreenMaskFrameEntry_t {
  int kind = 1;
  VisScreenMaskFrame_t* frame = nullptr;
};

class VisScreenMask_cl {
 public:
  VisScreenMask_cl();
  // Loads the texture and sizes the mask to it; a missing file gives an untextured mask and false.
  explicit VisScreenMask_cl(const char* textureFile);
  // A mask at (x, y) of its own empty texture of width x height (colour bits 16, 24 or 32),
  // showing the texture upside down: UpdateMask copies the screen into it.
  VisScreenMask_cl(int x, int y, int width, int height, int colorBits);
  VisScreenMask_cl(const VisScreenMask_cl&) = delete;
  VisScreenMask_cl& operator=(const VisScreenMask_cl&) = delete;
  ~VisScreenMask_cl();

  bool LoadFromFile(const char* textureFile);
  void SetTextureObject(VTextureObject* texture);
  VTextureObject* GetTextureObject() const { return m_pTexture; }
  void GetTextureSize(int& width, int& height) const;
  // Copies the screen into the mask's texture (the region of its size at the top left of the
  // screen); false without a texture.
  bool UpdateMask();
  // The frame list (not copied: the caller keeps it alive while it is set); null or 0 clears it.
  void SetFrames(const VisScreenMaskFrameEntry_t* frames, int count);
  void DeleteFrames() { SetFrames(nullptr, 0); }
  const VisScreenMaskFrameEntry_t* GetFrames() const { return m_pFrames; }
  int GetFrameCount() const { return m_iFrameCount; }
  // The effect the mask is drawn with (one reference held).
  void SetEffect(VisCompiledEffect_cl* effect);
  VisCompiledEffect_cl* GetEffect() const { return m_pEffect; }
  void SetUseOpenGLTexelShift(bool on) { m_bTexelShift = on; }
  bool GetUseOpenGLTexelShift() const { return m_bTexelShift; }
  void SetDepthWrite(bool on) { m_bDepthWrite = on; }
  bool GetDepthWrite() const { return m_bDepthWrite; }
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
  void SetOrder(int order);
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
  // The same list without a copy: it changes with the next mask made, unloaded or reordered.
  static const std::vector<VisScreenMask_cl*>& GetDrawOrder();
  // The live masks in the order they were made (visible or not).
  static const std::vector<VisScreenMask_cl*>& GetLiveMasks();
  // Whether the pointer names a mask that is neither deleted nor retired (Vision::DeInit deletes
  // every mask, so holders that may outlive the engine ask before they unload theirs).
  static bool IsLive(const VisScreenMask_cl* mask);
  // A count that grows each time a mask stops being live: a holder that found its mask live
  // need not ask again while the count stays.
  static uint32_t GetLeaveCount();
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
  const VisScreenMaskFrameEntry_t* m_pFrames = nullptr;
  int m_iFrameCount = 0;
  VisCompiledEffect_cl* m_pEffect = nullptr;
  bool m_bTexelShift = true, m_bDepthWrite = false;
};
