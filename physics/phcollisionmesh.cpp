#include "physics/phcollisionmesh.h"

PHCollisionMesh::PHCollisionMesh(int room, const char* name, bool keepMaterials, bool, PHPhysicsObject*)
    : mRoom(room > 0 ? room : 0), mKeepMaterials(keepMaterials), mName(name != nullptr ? name : "") {
  mCorners.reserve(static_cast<size_t>(mRoom) * 9);
}

PHCollisionMesh::~PHCollisionMesh() = default;

void PHCollisionMesh::AddTriangle(const float* nine, int material) {
  if (nine == nullptr || static_cast<int>(mCorners.size() / 9) >= mRoom) return;
  mCorners.insert(mCorners.end(), nine, nine + 9);
  if (mKeepMaterials) mMaterials.push_back(material);
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 3; ++i) {
      const float v = nine[c * 3 + i];
      if (v < mBox[i]) mBox[i] = v;
      if (v > mBox[3 + i]) mBox[3 + i] = v;
    }
}

void PHCollisionMesh::ClearTriangles() {
  mCorners.clear();
  mMaterials.clear();
}

int PHCollisionMesh::GetNumTriangles() const {
  return mSource != nullptr ? mSourceCount : static_cast<int>(mCorners.size() / 9);
}

const float* PHCollisionMesh::GetTriangleVertex(int triangle, int corner) const {
  if (mSource != nullptr || triangle < 0 || corner < 0 || corner > 2) return nullptr;
  const size_t at = static_cast<size_t>(triangle) * 9 + static_cast<size_t>(corner) * 3;
  return at + 3 <= mCorners.size() ? &mCorners[at] : nullptr;
}

int PHCollisionMesh::GetTriangleMaterial(int triangle) const {
  if (!mKeepMaterials || triangle < 0 || static_cast<size_t>(triangle) >= mMaterials.size()) return -1;
  return mMaterials[static_cast<size_t>(triangle)];
}

void PHCollisionMesh::SetTriangleSource(TriangleSource source, void* user, int count) {
  mSource = source;
  mSourceUser = user;
  mSourceCount = source != nullptr && count > 0 ? count : 0;
}
