#pragma once
// Decal: a texture shown as a rectangle draped over the collision geometry
// under it, a grid mesh of vertices 64 units apart, each dropped onto the
// world by a vertical trace and lifted 8 units. The editor builds the mesh;
// the map stores it, so a loaded map shows decals without tracing again.
// Nearby decals share one engine visibility object (EScene::MergeDecals).
#include <cstdint>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "world/eactor.h"
#include "world/renderholders.h"

class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;
class VisVisibilityObject_cl;

// One vertex of the mesh, as the map stores it: position relative to the
// decal, texture coordinates, normal.
struct DecalVertex {
  float position[3];
  float uv[2];
  float normal[3];
};
static_assert(sizeof(DecalVertex) == 32, "the decal's vertex layout");

class Decal : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 258;
  // The most vertices and indices a block may hold (16-bit indices).
  static constexpr uint32_t kMaxVertices = 65536;
  static constexpr uint32_t kMaxIndices = 6 * 65536;

  Decal();
  // The other's texture, size and rotation (not its position or mesh).
  explicit Decal(const Decal& other);
  ~Decal() override;

  bool SerializeTo(Archive& archive) override;
  // A cut or damaged state leaves the decal as it was (logged).
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // Every version up to 258; newer ones, counts beyond the bytes left or the
  // bounds and indices beyond the vertices are refused (logged).
  bool ReadFromMap(BLFile* file) override;

  // Stored only; the editor builds the mesh afterwards.
  void SetRotation(float radians) { mRotation = radians; }
  void SetWidth(float width) { mWidth = width; }
  void SetHeight(float height) { mHeight = height; }
  void SetPosition(const VisVector_cl& position) { mPosition = position; }
  void SetSelected(bool selected);
  // The texture; when it loads, the size becomes twice its pixel size.
  void SetTexture(const BLWString& name);
  // The grid mesh from the position, size, rotation and the world under it.
  void BuildMesh();
  void SetVisibilityBox(const VisBoundingBox_cl& box);
  VisVisibilityObject_cl* GetVisibilityObject() const;
  void ShareVisibilityObject(VisVisibilityObject_cl* object);

  const BLWString& GetTextureName() const { return mTextureName; }
  float GetRotation() const { return mRotation; }
  float GetWidth() const { return mWidth; }
  float GetHeight() const { return mHeight; }
  const VisVector_cl& GetDecalPosition() const { return mPosition; }
  int GetTriangleCount() const { return mTriangleCount; }
  const std::vector<DecalVertex>& GetVertices() const { return mVertices; }
  const std::vector<uint16_t>& GetIndices() const { return mIndices; }
  const VisVector_cl& GetMeshBoxMin() const { return mMeshBoxMin; }
  const VisVector_cl& GetMeshBoxMax() const { return mMeshBoxMax; }
  VisMeshBufferObject_cl* GetMeshObject() const { return mMeshObject; }
  VisMeshBuffer_cl* GetMeshBuffer() const { return mMeshBuffer; }

 private:
  void MakeMesh();
  // The mesh into the engine buffer, the object at the position, the actor's
  // box from the mesh box, and the decal filed in the grid.
  void Upload();

  BLWString mTextureName;
  float mRotation = 0.0f;
  float mWidth = 0.0f;
  float mHeight = 0.0f;
  VisVector_cl mPosition;
  int32_t mTriangleCount = 0;
  VisVector_cl mMeshBoxMin{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
  VisVector_cl mMeshBoxMax{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
  std::vector<DecalVertex> mVertices;
  std::vector<uint16_t> mIndices;
  RefPtr<VisMeshBuffer_cl> mMeshBuffer;
  RefPtr<VisMeshBufferObject_cl> mMeshObject;
};
