#pragma once
// Collision meshes for the physics tests: triangle soups built from corner lists, a wall, a
// ramp, a closed box volume, and a heightfield terrain that serves its faces through the
// callback interface (no arrays, as the scene's terrain does).
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "physics/phcollisionmesh.h"

struct MeshTriangle {
  float corners[9];
  int material = 0;
};

// A finished mesh of the triangles with its query model; materialMode 1 stores the values as
// final face modes, keepMaterials false keeps none.
inline PHCollisionMesh* MakeMesh(const std::vector<MeshTriangle>& triangles, bool keepMaterials = true,
                                 int materialMode = PHCollisionMesh::kMaterialModeDirect, const char* name = "test") {
  auto* mesh = new PHCollisionMesh(static_cast<int>(triangles.size()), name, keepMaterials, false, nullptr);
  mesh->SetMaterialMode(materialMode);
  for (const MeshTriangle& t : triangles) mesh->AddTriangle(t.corners, t.material);
  mesh->Finish();
  mesh->BuildModel();
  return mesh;
}

// A square in the plane z = height from -half to half in x and y, facing up, as two triangles.
inline std::vector<MeshTriangle> Floor(float half, float height = 0.0f, int material = 0) {
  const float h = height;
  return {{{-half, -half, h, half, -half, h, half, half, h}, material},
          {{-half, -half, h, half, half, h, -half, half, h}, material}};
}

// One large triangle in the plane z = height around the origin, facing up.
inline std::vector<MeshTriangle> Ground(float height = 0.0f, int material = 0) {
  const float h = height;
  return {{{-1000, -1000, h, 1000, -1000, h, 0, 1000, h}, material}};
}

// A wall in the plane x = at from y -half to half and z 0 to height, facing -x.
inline std::vector<MeshTriangle> Wall(float at, float half, float height, int material = 0) {
  return {{{at, -half, 0, at, half, height, at, half, 0}, material},
          {{at, -half, 0, at, -half, height, at, half, height}, material}};
}

// The twelve outward triangles of a box from lo to hi.
inline std::vector<MeshTriangle> BoxVolume(const VisVector_cl& lo, const VisVector_cl& hi, int material = 0) {
  const VisVector_cl c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                             {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                            {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
  std::vector<MeshTriangle> out;
  for (const auto& f : faces) {
    MeshTriangle t;
    for (int k = 0; k < 3; ++k) {
      t.corners[k * 3] = c[f[k]].x;
      t.corners[k * 3 + 1] = c[f[k]].y;
      t.corners[k * 3 + 2] = c[f[k]].z;
    }
    t.material = material;
    out.push_back(t);
  }
  return out;
}

// A heightfield of nx by ny square cells of the size from the origin, two triangles per cell
// (cell (i, j) has triangles 2 (j nx + i) and the next), heights from the function at the
// corners. Its mesh holds no arrays: the faces come from the query callback and the corners
// from the triangle source.
class HeightfieldTerrain {
 public:
  HeightfieldTerrain(int nx, int ny, float cell, std::function<float(float, float)> height)
      : mNx(nx), mNy(ny), mCell(cell), mHeight(std::move(height)) {
    // The heights of the grid's corners, as a terrain keeps them.
    mHeights.resize(static_cast<size_t>(nx + 1) * static_cast<size_t>(ny + 1));
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) mHeights[static_cast<size_t>(j * (nx + 1) + i)] = mHeight(cell * i, cell * j);
    mMesh = new PHCollisionMesh(0, "terrain", false, false, nullptr);
    mMesh->SetExternal(true);
    mMesh->SetTriangleSource(&HeightfieldTerrain::Source, this, 2 * nx * ny);
    mMesh->SetQueryCallback(&HeightfieldTerrain::Query, this);
  }
  ~HeightfieldTerrain() { delete mMesh; }
  HeightfieldTerrain(const HeightfieldTerrain&) = delete;
  HeightfieldTerrain& operator=(const HeightfieldTerrain&) = delete;

  PHCollisionMesh* GetMesh() const { return mMesh; }
  int GetTriangleCount() const { return 2 * mNx * mNy; }
  float Height(float x, float y) const { return mHeight(x, y); }
  // The number of faces the last query delivered before the mesh's room cut them.
  int GetLastDelivered() const { return mLastDelivered; }
  // A damaged source: deliver every face, even beyond the room the mesh asks for.
  void SetIgnoreRoom(bool ignore) { mIgnoreRoom = ignore; }

  void Corners(int triangle, float* nine) const {
    const int cell = triangle / 2, i = cell % mNx, j = cell / mNx;
    const int is[2][3] = {{i, i + 1, i + 1}, {i, i + 1, i}};
    const int js[2][3] = {{j, j, j + 1}, {j, j + 1, j + 1}};
    for (int c = 0; c < 3; ++c) {
      const int gi = is[triangle % 2][c], gj = js[triangle % 2][c];
      nine[c * 3] = mCell * gi;
      nine[c * 3 + 1] = mCell * gj;
      nine[c * 3 + 2] = mHeights[static_cast<size_t>(gj * (mNx + 1) + gi)];
    }
  }

 private:
  static void Source(void* user, int triangle, float* nine) {
    static_cast<HeightfieldTerrain*>(user)->Corners(triangle, nine);
  }

  static void Query(void* user, const float* box, const int** list, int* count) {
    auto* self = static_cast<HeightfieldTerrain*>(user);
    self->mFaces.clear();
    const int i0 = std::max(0, static_cast<int>(std::floor(box[0] / self->mCell)));
    const int j0 = std::max(0, static_cast<int>(std::floor(box[1] / self->mCell)));
    const int i1 = std::min(self->mNx - 1, static_cast<int>(std::floor(box[3] / self->mCell)));
    const int j1 = std::min(self->mNy - 1, static_cast<int>(std::floor(box[4] / self->mCell)));
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        self->mFaces.push_back(2 * (j * self->mNx + i));
        self->mFaces.push_back(2 * (j * self->mNx + i) + 1);
      }
    self->mLastDelivered = static_cast<int>(self->mFaces.size());
    int n = self->mLastDelivered;
    if (!self->mIgnoreRoom && n > *count) n = *count;
    *list = self->mFaces.data();
    *count = n;
  }

  int mNx, mNy;
  float mCell;
  std::function<float(float, float)> mHeight;
  std::vector<float> mHeights;
  PHCollisionMesh* mMesh = nullptr;
  std::vector<int> mFaces;
  int mLastDelivered = 0;
  bool mIgnoreRoom = false;
};
