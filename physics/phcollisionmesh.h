#pragma once
// PHCollisionMesh: a shared, counted triangle mesh that collision objects,
// the world and the line traces test against. This part keeps the triangles,
// their materials, the reference count and the mesh's box; the query tree and
// the vertex welding come with the collision checks.
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"

class PHPhysicsObject;

class PHCollisionMesh {
 public:
  // Fills nine floats (three corners) of one triangle of an outside source.
  using TriangleSource = void (*)(void* user, int triangle, float* nine);

  PHCollisionMesh(int room, const char* name, bool keepMaterials, bool directPointer, PHPhysicsObject* object);
  ~PHCollisionMesh();
  PHCollisionMesh(const PHCollisionMesh&) = delete;
  PHCollisionMesh& operator=(const PHCollisionMesh&) = delete;

  void AddRef() { ++mRefCount; }
  // The count left; the owner deletes the mesh at 0.
  int Release() { return mRefCount > 0 ? --mRefCount : 0; }
  int GetRefCount() const { return mRefCount; }

  const BLString& GetName() const { return mName; }
  int GetRoom() const { return mRoom; }

  // Nine floats: the corners A, B, C. A mesh that is full takes no more.
  void AddTriangle(const float* nine, int material);
  void ClearTriangles();
  // The source count while a triangle source is set, else the triangles added.
  int GetNumTriangles() const;
  // Three floats of a corner; null out of range or with a triangle source.
  const float* GetTriangleVertex(int triangle, int corner) const;
  // -1 when the mesh keeps no materials.
  int GetTriangleMaterial(int triangle) const;

  void SetTriangleSource(TriangleSource source, void* user, int count);
  bool HasTriangleSource() const { return mSource != nullptr; }

  // An external mesh is owned outside the world, which neither rebuilds nor deletes it.
  void SetExternal(bool external) { mExternal = external; }
  bool IsExternal() const { return mExternal; }

  // The box of every corner added: minimum x, y, z, maximum x, y, z.
  const float* GetBox() const { return mBox; }

 private:
  std::vector<float> mCorners;  // nine per triangle
  std::vector<int> mMaterials;  // one per triangle when kept
  int mRefCount = 0;
  int mRoom = 0;
  bool mKeepMaterials = false;
  BLString mName;
  TriangleSource mSource = nullptr;
  void* mSourceUser = nullptr;
  int mSourceCount = 0;
  bool mExternal = false;
  float mBox[6] = {1e38f, 1e38f, 1e38f, -1e38f, -1e38f, -1e38f};
};
