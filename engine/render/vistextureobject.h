#pragma once
// A 2-D texture: RGBA pixels kept in memory (for colour-map access) and uploaded by the window
// backend when first drawn or changed.

#include <cstdint>
#include <vector>

#include "engine/core/visresource.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class VTextureObject : public VManagedResource {
 public:
  VTextureObject(VResourceManager* manager, const char* name);
  ~VTextureObject() override;

  int GetTextureWidth() const { return m_iWidth; }
  int GetTextureHeight() const { return m_iHeight; }
  bool HasAlpha() const { return m_bHasAlpha; }
  // Made in memory (CreateEmpty) rather than read from a file.
  bool IsCreated() const { return m_bCreated; }
  // A made texture's zero pixels come into being when first read or written: a scene makes
  // hundreds of large tiles, and most are never filled.
  const std::vector<uint8_t>& GetPixels() const { return MutablePixels(); }

  // Replaces the pixels (rows from the top) and marks the texture for upload.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  void MarkChanged() { ++m_iVersion; }
  // Sampled without interpolation (pixel fonts); the backend applies it at the next upload.
  void SetNearestFiltering(bool nearest) {
    if (nearest != m_bNearest) ++m_iVersion;
    m_bNearest = nearest;
  }
  bool IsNearestFiltering() const { return m_bNearest; }
  unsigned int GetVersion() const { return m_iVersion; }

  // Textures the renderer writes: a copy destination (CopyToTexture, UpdateMask), a colour or a
  // depth render target (a p-buffer). Their content lives with the backend only; the pixels in
  // memory stay as they were made.
  enum { TARGET_NONE = 0, TARGET_COPY = 1, TARGET_COLOR = 2, TARGET_DEPTH = 3 };
  void SetRenderTargetKind(int kind) { m_iTargetKind = kind; }
  int GetRenderTargetKind() const { return m_iTargetKind; }
  bool IsRenderTarget() const { return m_iTargetKind != TARGET_NONE; }
  // Frames in which the renderer wrote the texture (counted on both backends).
  long m_iRenderedCount = 0;
  // The camera of the last render into this target: position, rotation and field of view in
  // degrees (kept by the null backend, which draws nothing).
  struct RenderPose {
    VisVector_cl m_vPosition;
    VisMatrix3x3_cl m_Rotation;
    float m_fFovX = 0.0f, m_fFovY = 0.0f;
  };
  RenderPose m_LastRender;

  // Backend data.
  unsigned int m_iBackendHandle = 0;
  unsigned int m_iUploadedVersion = 0;

 protected:
  friend class VisTextureManager_cl;
  bool Reload() override;
  void Unload() override;
  std::vector<uint8_t>& MutablePixels() const;

  int m_iWidth = 0, m_iHeight = 0;
  bool m_bHasAlpha = false;
  bool m_bCreated = false;
  bool m_bNearest = false;
  unsigned int m_iVersion = 1;
  int m_iTargetKind = TARGET_NONE;
  mutable std::vector<uint8_t> m_Pixels;
  mutable bool m_bZeroPending = false;
};

// A texture held across frames: the reference keeps a purge of the texture manager off it.
using VTextureObjectPtr = VSmartPtr<VTextureObject>;
