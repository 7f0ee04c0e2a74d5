#pragma once
// A mesh buffer: vertices of a given layout and optional 16-bit indices, drawn through
// VisMeshBufferObject_cl instances, with four texture channels and an optional effect.

#include <cstdint>
#include <vector>

#include "engine/core/vrefcounter.h"
#include "engine/render/vissurface.h"

class VTextureObject;

// Byte offsets of the vertex parts; -1 for a part the vertices do not have. Position: 3
// floats; colour: 4 bytes r, g, b, a; texture coordinates: 2 floats; normal: 3 floats.
struct VisMBVertexDescriptor_t {
  int m_iStride = 0;
  int m_iPosOfs = 0;
  int m_iColorOfs = -1;
  int m_iTexCoordOfs = -1;
  int m_iNormalOfs = -1;
};

// Primitive types: strips (type 1 and 3; type 3 is the indexed form the particle layers use),
// triangle lists (type 2) and line lists. A strip of n vertices or indices is n - 2 primitives.
enum VisMBPrimitiveType_e {
  VIS_MB_TRIANGLESTRIP = 1,
  VIS_MB_TRIANGLELIST = 2,
  VIS_MB_INDEXEDTRIANGLESTRIP = 3,
  VIS_MB_LINELIST = 4,
};

class VisCompiledEffect_cl;

class VisMeshBuffer_cl : public VRefCounter {
 public:
  VisMeshBuffer_cl();
  VisMeshBuffer_cl(const VisMBVertexDescriptor_t& desc, int vertexCount, int primitiveType, int indexCount = 0);
  // With the primitive count to draw (-1 all); usage and flags are accepted for the callers.
  VisMeshBuffer_cl(const VisMBVertexDescriptor_t& desc, int vertexCount, int primitiveType, int indexCount,
                   int primitiveCount, int usage, int flags);
  ~VisMeshBuffer_cl() override;

  // False for a layout whose parts do not fit its stride.
  bool AllocateVertices(const VisMBVertexDescriptor_t& desc, int count);
  // The same count of vertices of the layout the buffer has (usage is accepted for the callers).
  bool AllocateVertices(int count, int usage);
  void* LockVertices(int flags, int first = 0, int count = -1) {
    (void)flags, (void)first, (void)count;
    return LockVertices();
  }
  uint16_t* LockIndices(int flags) {
    (void)flags;
    return LockIndices();
  }
  int GetVertexCount() const { return m_iVertexCount; }
  const VisMBVertexDescriptor_t& GetDescriptor() const { return m_Desc; }
  void* LockVertices();
  void UnLockVertices();
  void AllocateIndexList(int count);
  int GetIndexCount() const { return static_cast<int>(m_Indices.size()); }
  uint16_t* LockIndices();
  void UnLockIndices();

  void SetPrimitiveType(int type) { m_iPrimitiveType = type; }
  int GetPrimitiveType() const { return m_iPrimitiveType; }
  // Number of primitives drawn; -1 draws all the vertices (or indices) hold.
  void SetPrimitiveCount(int count) { m_iPrimitiveCount = count; }
  int GetPrimitiveCount() const { return m_iPrimitiveCount; }
  // Loads and sets the base texture (channel 0); null (no texture) when the file is missing.
  VTextureObject* SetBaseTexture(const char* file);
  void SetBaseTexture(VTextureObject* texture) { SetChannelTexture(0, texture); }
  VTextureObject* GetBaseTexture() const { return m_pTextures[0]; }
  enum { MAX_CHANNELS = 4 };
  void SetChannelTexture(int channel, VTextureObject* texture);
  VTextureObject* GetChannelTexture(int channel) const {
    return channel >= 0 && channel < MAX_CHANNELS ? m_pTextures[channel] : nullptr;
  }
  // The effect the buffer is drawn with (one reference held); null draws fixed-function.
  void SetEffect(VisCompiledEffect_cl* effect);
  VisCompiledEffect_cl* GetEffect() const { return m_pEffect; }
  // A new effect of the library's effect; false (no effect) when there is none of that name.
  bool SetDefaultEffect(const char* name, const char* params = nullptr, void* library = nullptr);
  // Every live mesh buffer.
  static void GetAllBuffers(std::vector<VisMeshBuffer_cl*>& out);
  void SetTransparency(int type) { m_iTransparency = type; }
  int GetTransparency() const { return m_iTransparency; }
  void SetDepthWrite(bool on) { m_bDepthWrite = on; }
  bool GetDepthWrite() const { return m_bDepthWrite; }
  // Positions already in clip space (screen overlays): drawn without camera or projection.
  void SetClipSpace(bool on) { m_bClipSpace = on; }
  bool IsClipSpace() const { return m_bClipSpace; }
  // Particle quads (four vertices a quad in the particle layers' layouts): alpha-blended ones
  // are drawn back to front and shaded by the scene's light.
  void SetParticleQuads(bool on) { m_bParticleQuads = on; }
  bool IsParticleQuads() const { return m_bParticleQuads; }
  // How far in front of a surface soft particle quads begin to fade (world units); 0 leaves it
  // to their effect.
  void SetSoftDistance(float d) { m_fSoftDistance = d > 0.0f ? d : 0.0f; }
  float GetSoftDistance() const { return m_fSoftDistance; }

  // Engine shutdown: every mesh buffer lets its texture go.
  static void ReleaseAllTextures();

  const std::vector<uint8_t>& GetVertexData() const { return m_Vertices; }
  const std::vector<uint16_t>& GetIndexData() const { return m_Indices; }
  bool IsLocked() const { return m_bVertLocked || m_bIndexLocked; }
  unsigned int GetVersion() const { return m_iVersion; }

 private:
  VisMBVertexDescriptor_t m_Desc;
  int m_iVertexCount = 0;
  std::vector<uint8_t> m_Vertices;
  std::vector<uint16_t> m_Indices;
  int m_iPrimitiveType = VIS_MB_TRIANGLELIST;
  int m_iPrimitiveCount = -1;
  VTextureObject* m_pTextures[MAX_CHANNELS] = {};  // one reference each
  VisCompiledEffect_cl* m_pEffect = nullptr;
  int m_iTransparency = VIS_TRANSP_NONE;
  bool m_bDepthWrite = true;
  bool m_bClipSpace = false;
  bool m_bParticleQuads = false;
  float m_fSoftDistance = 0.0f;
  bool m_bVertLocked = false, m_bIndexLocked = false;
  unsigned int m_iVersion = 1;
};
