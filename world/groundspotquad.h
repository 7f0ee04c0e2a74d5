#pragma once
// GroundSpotQuad: the mesh of a blood or dirt spot, one square of four
// vertices laid on the ground (the terrain, or the floor of an object it lies
// on), with two mesh objects over one buffer that share one visibility box.
#include <cstdint>

#include "engine/math/visvector.h"

class Archive;
class ArchiveBlockReader;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

struct GroundSpotVertex {
  float x, y, z;
  uint8_t r, g, b, a;
  float u, v;
  float nx, ny, nz;
};
static_assert(sizeof(GroundSpotVertex) == 36, "a spot vertex holds 36 bytes");

class GroundSpotQuad {
 public:
  // Both objects hidden, ordered (8, key) and (32, key), with the effect
  // library's effects of the two numbers.
  GroundSpotQuad(int sortKey, int firstEffect, int secondEffect);
  ~GroundSpotQuad();
  GroundSpotQuad(const GroundSpotQuad&) = delete;
  GroundSpotQuad& operator=(const GroundSpotQuad&) = delete;

  // The corners centre -/+ a -/+ b on the ground, raised by 0.4, with the
  // terrain's normals, white with the opacity as alpha; uploaded.
  void Lay(const VisVector_cl& centre, const VisVector_cl& a, const VisVector_cl& b, float opacity);
  // Every alpha byte; uploaded.
  void SetAlpha(uint8_t alpha);
  void Upload();
  void Show();
  void ShowFirst();
  void Hide();
  void SetTexture(const char* file);
  // The effects again (after a save game's read).
  void ApplyEffects();

  // The four vertices as the save states write them.
  void Write(Archive& archive) const;
  bool Read(ArchiveBlockReader& in);

  GroundSpotVertex mVertices[4] = {};
  VisMeshBuffer_cl* GetBuffer() const { return mBuffer; }
  VisMeshBufferObject_cl* GetFirst() const { return mFirst; }
  VisMeshBufferObject_cl* GetSecond() const { return mSecond; }

 private:
  VisMeshBuffer_cl* mBuffer = nullptr;      // one reference held, like the two objects
  VisMeshBufferObject_cl* mFirst = nullptr;
  VisMeshBufferObject_cl* mSecond = nullptr;
  int mFirstEffect;
  int mSecondEffect;
};
