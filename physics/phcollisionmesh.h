#pragma once
// PHCollisionMesh: a shared, counted triangle mesh that collision objects, the world and the
// line traces test against. It is filled triangle by triangle, welds bit-equal corners when it
// is complete, keeps the box of everything added and carries its query model: a
// bounding-volume hierarchy over its triangles, which answers the oriented-box, sphere and ray
// queries in ascending triangle order. A callback mesh (the terrain) holds no arrays: its faces
// come from a query callback and its corners from a triangle source.
#include <cstdint>
#include <memory>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"

class PHPhysicsObject;
class VisBVH;

class PHCollisionMesh {
 public:
  static constexpr int kResultCapacity = 512;
  // More triangles than this are damage.
  static constexpr int kMaxRoom = 4000000;
  // Materials are engine primitive numbers (their surfaces give the face modes) or final values.
  static constexpr int kMaterialModePrimitive = 0;
  static constexpr int kMaterialModeDirect = 1;

  // Fills nine floats (three corners) of one triangle of an outside source.
  using TriangleSource = void (*)(void* user, int triangle, float* nine);
  // The faces around a box (minimum x, y, z, maximum x, y, z): *list := their numbers, *count
  // := how many; *count comes in as the most the mesh takes.
  using QueryCallback = void (*)(void* user, const float* box, const int** list, int* count);
  // The ray query's face filter: true tests the face.
  using FaceFilter = bool (*)(int face, void* user);

  // A room beyond kMaxRoom is refused with a log line (room 0). A direct-pointer mesh keeps the
  // addresses of the corners it is given (they must outlive it) instead of copies. With a
  // physics object the room is 12 per geom and the geoms' boxes fill the mesh.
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

  // Nine floats: the corners A, B, C. The mesh finishes itself when the room is full; a
  // triangle beyond the room, after Finish, or with a corner out of range is refused with a
  // log line.
  void AddTriangle(const float* nine, int material);
  // Welds bit-equal corners; runs once.
  void Finish();
  // The order of welding: by x, then y, then z; -1, 0 (equal positions) or 1.
  static int CompareVertexPositions(const float* a, const float* b);
  bool IsFinished() const { return mFinished; }
  // The triangle and vertex counts become 0 and the mesh fills again.
  void ClearTriangles();
  // The source count while a triangle source is set, else the triangles added.
  int GetNumTriangles() const;
  // 0 with a triangle source, else the unwelded corners while filling and the distinct ones after.
  int GetNumVertices() const;
  // Three floats of a corner; null out of range. With a triangle source each call fetches the
  // triangle again into one buffer, so copy the corner before the next call.
  const float* GetTriangleVertex(int triangle, int corner) const;
  // The three corners of a triangle, copied; false out of range.
  bool GetTriangle(int triangle, VisVector_cl* corners) const;
  // -1 when the mesh keeps no materials.
  int GetTriangleMaterial(int triangle) const;
  bool HasMaterials() const { return mKeepMaterials; }
  int GetMaterialMode() const { return mMaterialMode; }
  void SetMaterialMode(int mode) { mMaterialMode = mode; }
  // A triangle of material 6 was added in material mode 1 (a water area).
  bool HasMaterial6() const { return mMaterial6; }
  bool IsDirectPointer() const { return mDirectPointer; }

  void SetTriangleSource(TriangleSource source, void* user, int count);
  bool HasTriangleSource() const { return mSource != nullptr; }
  void SetQueryCallback(QueryCallback callback, void* user);
  bool IsCallbackMesh() const { return mQuery != nullptr; }

  // An external mesh is owned outside the world, which neither rebuilds nor deletes it.
  void SetExternal(bool external) { mExternal = external; }
  bool IsExternal() const { return mExternal; }

  // Minimum x, y, z, maximum x, y, z of every corner added; false (nothing written) with a
  // triangle source.
  bool GetBounds(float* out) const;
  const float* GetBox() const { return mBox; }

  // A callback mesh's faces around the box. Mode 0 takes them as delivered; mode 1 keeps those
  // that overlap the oriented box of centre (p + q) / 2 and half extents q - p (filterBox p, q)
  // with the filter axes (rows). At most kResultCapacity faces are kept (the rest is dropped
  // with a log line). *list points to the mesh's result buffer; returns the count.
  int QueryTriangles(const float* box, const int** list, int mode, const float* filterBox,
                     const VisMatrix3x3_cl* filterAxes);

  // The 12 triangles of each geom's box, in the object's model frame.
  void BuildFromPhysicsObject(PHPhysicsObject* object);

  // --- the query model ---
  // Builds the hierarchy over the triangles (again); a callback mesh gets none.
  void BuildModel();
  bool HasModel() const { return mModel != nullptr; }
  // The queries below take the mesh's placement in the PHObject::GetMeshMatrix layout (rows 0
  // to 2 the transposed rotation, row 3 the translation), or null for world coordinates. Each
  // fills out with the triangle numbers in ascending order and returns their count.
  // The triangles overlapping an oriented box (the axes are its rows).
  int QueryOrientedBox(const VisVector_cl& centre, const VisVector_cl& halfExtents, const VisMatrix3x3_cl& axes,
                       const float* meshMatrix, std::vector<int>& out) const;
  // The triangles within radius of the centre.
  int QuerySphere(const VisVector_cl& centre, float radius, const float* meshMatrix, std::vector<int>& out) const;
  // The nearest face the ray from start along the unit direction hits within maxDistance whose
  // normal points against the direction and that the filter lets through (nearest first, the
  // lower number on a tie). False without a hit.
  bool CastRay(const VisVector_cl& start, const VisVector_cl& direction, float maxDistance, const float* meshMatrix,
               FaceFilter filter, void* user, int& face, float& distance) const;

 private:
  struct Unwelded {
    float p[3];
    int triangle;
    uint8_t corner;
  };
  void ExtendBounds(const float* v);

  int mResults[kResultCapacity] = {};
  std::vector<uint32_t> mCornerIndex;        // 3 per triangle: vertex numbers
  std::vector<const float*> mCornerPointer;  // 3 per triangle: corner addresses (direct-pointer meshes)
  std::vector<Unwelded> mUnwelded;
  std::vector<float> mVertices;  // welded, 3 per vertex
  int mRefCount = 0;
  mutable float mFetch[9] = {};
  std::vector<int> mMaterials;
  int mMaterialMode = kMaterialModePrimitive;
  int mTriangleCount = 0;
  int mSourceCount = 0;
  int mVertexCount = 0;
  int mRoom = 0;
  std::unique_ptr<VisBVH> mModel;
  BLString mName;
  TriangleSource mSource = nullptr;
  void* mSourceUser = nullptr;
  QueryCallback mQuery = nullptr;
  void* mQueryUser = nullptr;
  bool mExternal = false;
  float mBox[6] = {1e38f, 1e38f, 1e38f, -1e38f, -1e38f, -1e38f};
  bool mDirectPointer = false;
  bool mMaterial6 = false;
  bool mKeepMaterials = false;
  bool mFinished = false;
};

// Builds and attaches the query model of a filled mesh.
void BuildCollisionMeshModel(PHCollisionMesh* mesh);
