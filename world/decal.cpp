#include "world/decal.h"

#include <algorithm>
#include <cmath>

#include "app/loadtimeprofiler.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/vistextureobject.h"
#include "engine/render/visvisibilityobject.h"
#include "engine/scene/viscollisiontoolkit.h"
#include "world/archiveblock.h"
#include "world/blockreader.h"
#include "world/elementblock.h"
#include "world/escene.h"
#include "world/geometryhelpers.h"
#include "world/scenelink.h"

namespace decalmesh {

VisMBVertexDescriptor_t Layout() {
  VisMBVertexDescriptor_t d;
  d.m_iStride = int(sizeof(DecalVertex));
  d.m_iPosOfs = 0;
  d.m_iTexCoordOfs = 12;
  d.m_iNormalOfs = 20;
  return d;
}

// The widths of the columns (or heights of the rows) of a side: 64 each, the
// last one the remainder when it is at least one unit.
std::vector<float> Steps(float length) {
  std::vector<float> steps;
  if (!(length > 0.0f) || !std::isfinite(length)) return steps;
  const float r = std::fmod(length, 64.0f);
  const int whole = int(std::floor(length / 64.0f));
  for (int i = 0; i < whole; ++i) steps.push_back(64.0f);
  if (r >= 1.0f) steps.push_back(r);
  return steps;
}

bool ReadVertices(FileBlockReader& in, std::vector<DecalVertex>& out, uint32_t count) {
  out.resize(count);
  return count == 0 || in.Raw(out.data(), int32_t(count * sizeof(DecalVertex)), "the vertices");
}

}  // namespace decalmesh

Decal::Decal() : EActor(ACTOR_DECAL) {
  mMeshBuffer = new VisMeshBuffer_cl(decalmesh::Layout(), 0, VIS_MB_TRIANGLELIST);
  mMeshBuffer->SetDefaultEffect("Decal");
  mMeshObject = new VisMeshBufferObject_cl(mMeshBuffer);
  mMeshObject->SetOrder(8, -1995);
}

Decal::Decal(const Decal& other) : Decal() {
  SetTexture(other.mTextureName);
  mWidth = other.mWidth;
  mHeight = other.mHeight;
  mRotation = other.mRotation;
}

Decal::~Decal() {
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
}

void Decal::SetSelected(bool selected) {
  if (mMeshBuffer != nullptr) mMeshBuffer->SetDefaultEffect(selected ? "SelectedDecal" : "Decal");
}

void Decal::SetTexture(const BLWString& name) {
  mTextureName = name;
  if (mMeshBuffer == nullptr) return;
  BLString file = name.ToNarrow();
  if (file.Length() > 1024) file = file.Left(1024);
  VTextureObject* texture = Vision::IsInitialized() ? mMeshBuffer->SetBaseTexture(file.Text()) : nullptr;
  if (texture != nullptr && texture->GetTextureWidth() > 0) {
    mWidth = 2.0f * float(texture->GetTextureWidth());
    mHeight = 2.0f * float(texture->GetTextureHeight());
  }
}

void Decal::SetVisibilityBox(const VisBoundingBox_cl& box) {
  if (mMeshObject != nullptr) mMeshObject->SetVisibilityBoundingBox(box);
}

VisVisibilityObject_cl* Decal::GetVisibilityObject() const {
  return mMeshObject != nullptr ? mMeshObject->GetVisibilityObject() : nullptr;
}

void Decal::ShareVisibilityObject(VisVisibilityObject_cl* object) {
  if (mMeshObject == nullptr) return;
  mMeshObject->m_iEngineFlags2 = 0;
  mMeshObject->SetVisibilityObject(object);
}

// ---------------------------------------------------------------- the mesh

void Decal::BuildMesh() {
  if (gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
  MakeMesh();
  Upload();
}

void Decal::MakeMesh() {
  VisMatrix3x3_cl r;
  EulerAnglesToMatrix(mRotation * 57.30659f, 0.0f, 0.0f, r);
  const VisVector_cl a = r * VisVector_cl(1, 0, 0), b = r * VisVector_cl(0, 1, 0);
  const std::vector<float> columns = decalmesh::Steps(mWidth), rows = decalmesh::Steps(mHeight);
  const size_t nc = columns.size(), nr = rows.size();
  mVertices.clear();
  mIndices.clear();
  if ((nc + 1) * (nr + 1) > kMaxVertices) {
    LogPrintf("?Decal %d: a mesh of %zu x %zu cells is more than its %u vertices allow", mID, nc, nr, kMaxVertices);
    mTriangleCount = 0;
    return;
  }
  const VisVector_cl corner = mPosition + a * (mWidth * 0.5f) + b * (mHeight * 0.5f);
  float remembered = 0.0f;
  float rowStart = 0.0f;
  for (size_t row = 0; row <= nr; ++row) {
    float columnStart = 0.0f;
    for (size_t column = 0; column <= nc; ++column) {
      const VisVector_cl g = corner - a * columnStart - b * rowStart;
      DecalVertex v{};
      VisTraceLineInfo_t info;
      const bool hit =
          Vision::IsInitialized() &&
          Vision::CollisionToolkit.TraceLine(VisVector_cl(g.x, g.y, 16000.0f), VisVector_cl(g.x, g.y, -16000.0f),
                                             0xffffffffu, 0xffffffffu, nullptr, nullptr, &info) == 0 &&
          info.detected;
      if (hit) {
        v.position[0] = info.touchPoint.x - mPosition.x;
        v.position[1] = info.touchPoint.y - mPosition.y;
        v.position[2] = info.touchPoint.z - mPosition.z + 8.0f;
        remembered = v.position[2];
      } else {
        v.position[0] = g.x - mPosition.x;
        v.position[1] = g.y - mPosition.y;
        v.position[2] = remembered;
      }
      v.uv[0] = mWidth > 0.0f ? 1.0f - columnStart / mWidth : 1.0f;
      v.uv[1] = mHeight > 0.0f ? rowStart / mHeight : 0.0f;
      mVertices.push_back(v);
      if (column < nc) columnStart += columns[column];
    }
    if (row < nr) rowStart += rows[row];
  }
  const uint16_t stride = uint16_t(nc + 1);
  for (size_t row = 0; row < nr; ++row)
    for (size_t column = 0; column < nc; ++column) {
      const uint16_t v = uint16_t(row * stride + column);
      const uint16_t triangles[6] = {v, uint16_t(v + 1),          uint16_t(v + stride + 1),
                                     v, uint16_t(v + stride + 1), uint16_t(v + stride)};
      mIndices.insert(mIndices.end(), triangles, triangles + 6);
    }
  for (size_t i = 0; i + 2 < mIndices.size(); i += 3) {
    DecalVertex* t[3] = {&mVertices[mIndices[i]], &mVertices[mIndices[i + 1]], &mVertices[mIndices[i + 2]]};
    const VisVector_cl pa(t[0]->position[0], t[0]->position[1], t[0]->position[2]);
    const VisVector_cl pb(t[1]->position[0], t[1]->position[1], t[1]->position[2]);
    const VisVector_cl pc(t[2]->position[0], t[2]->position[1], t[2]->position[2]);
    const VisVector_cl n = (pb - pa).Cross(pc - pa);
    for (DecalVertex* v : t) {
      v->normal[0] += n.x;
      v->normal[1] += n.y;
      v->normal[2] += n.z;
    }
  }
  for (DecalVertex& v : mVertices) {
    const VisVector_cl n(v.normal[0], v.normal[1], v.normal[2]);
    const float length = n.GetLength();
    if (length > 0.0f)
      for (float& c : v.normal) c /= length;
  }
  mTriangleCount = int32_t(2 * nc * nr);
  mMeshBoxMin.Set(3.4028235e38f, 3.4028235e38f, 3.4028235e38f);
  mMeshBoxMax.Set(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f);
  for (const DecalVertex& v : mVertices) {
    mMeshBoxMin.Set(std::min(mMeshBoxMin.x, v.position[0]), std::min(mMeshBoxMin.y, v.position[1]),
                    std::min(mMeshBoxMin.z, v.position[2]));
    mMeshBoxMax.Set(std::max(mMeshBoxMax.x, v.position[0]), std::max(mMeshBoxMax.y, v.position[1]),
                    std::max(mMeshBoxMax.z, v.position[2]));
  }
}

void Decal::Upload() {
  if (mMeshBuffer != nullptr) {
    mMeshBuffer->AllocateVertices(decalmesh::Layout(), int(mVertices.size()));
    if (!mVertices.empty()) {
      auto* data = static_cast<DecalVertex*>(mMeshBuffer->LockVertices());
      if (data != nullptr) std::copy(mVertices.begin(), mVertices.end(), data);
      mMeshBuffer->UnLockVertices();
    }
    mMeshBuffer->AllocateIndexList(int(mIndices.size()));
    if (!mIndices.empty()) {
      uint16_t* indices = mMeshBuffer->LockIndices();
      if (indices != nullptr) std::copy(mIndices.begin(), mIndices.end(), indices);
      mMeshBuffer->UnLockIndices();
    }
    mMeshBuffer->SetPrimitiveCount(mTriangleCount);
    mMeshBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  }
  const VisBoundingBox_cl world(mMeshBoxMin + mPosition, mMeshBoxMax + mPosition);
  if (mMeshObject != nullptr) {
    mMeshObject->SetPosition(mPosition);
    if (world.IsValid()) mMeshObject->SetVisibilityBoundingBox(world);
  }
  ResetBox();
  if (world.IsValid()) ExtendBox(world);
  if (gScene != nullptr) gScene->GetSceneGrid().AddActor(this);
}

// ---------------------------------------------------------------- blocks

bool Decal::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  out.Wide(mTextureName);
  out.Float(mRotation);
  out.Float(mWidth);
  out.Float(mHeight);
  out.Vector(mPosition);
  out.UInt(uint32_t(mVertices.size()));
  out.UInt(uint32_t(mIndices.size()));
  out.Int(mTriangleCount);
  if (!mVertices.empty()) out.Raw(mVertices.data(), int32_t(mVertices.size() * sizeof(DecalVertex)));
  if (!mIndices.empty()) out.Raw(mIndices.data(), int32_t(mIndices.size() * 2));
  out.Vector(mMeshBoxMin);
  out.Vector(mMeshBoxMax);
  return out.Ok();
}

bool Decal::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  GetLoadTimeProfiler().Begin("Decals");
  const ElementBlockName name("Decal", mID);
  FileBlockReader in(file, name.Text());
  auto read = [&]() {
    uint32_t version = 0;
    if (!in.UInt(version, "the version") || !AcceptBlockVersion("Decal", mID, version, kMapVersion)) return false;
    BLWString texture;
    if (version >= 257) {
      if (!in.Wide(texture, "the texture name")) return false;
    } else {
      BLString narrow;
      if (!in.Narrow(narrow, "the texture name")) return false;
      texture = narrow.ToWide();
    }
    float rotation = 0, width = 0, height = 0;
    VisVector_cl position;
    int32_t vertexCount = 0, indexCount = 0, triangles = 0;
    if (!in.Float(rotation, "the rotation") || !in.Float(width, "the width") || !in.Float(height, "the height") ||
        !in.Vector(position, "the position") ||
        !in.Count(vertexCount, int32_t(kMaxVertices), int32_t(sizeof(DecalVertex)), "vertices") ||
        !in.Count(indexCount, int32_t(kMaxIndices), 2, "indices") || !in.Int(triangles, "the triangle count"))
      return false;
    if (triangles < 0 || int64_t(triangles) * 3 > indexCount)
      return in.Fail("%d triangles for %d indices", triangles, indexCount);
    std::vector<DecalVertex> vertices;
    std::vector<uint16_t> indices(static_cast<size_t>(indexCount));
    if (!decalmesh::ReadVertices(in, vertices, uint32_t(vertexCount))) return false;
    if (indexCount > 0 && !in.Raw(indices.data(), indexCount * 2, "the indices")) return false;
    for (uint16_t index : indices)
      if (index >= vertexCount) return in.Fail("index %u beyond the %d vertices", index, vertexCount);
    VisVector_cl boxMin(-64, -64, 8), boxMax(64, 64, 8);
    const bool hasBox = version >= 258;
    if (hasBox && (!in.Vector(boxMin, "the mesh box") || !in.Vector(boxMax, "the mesh box"))) return false;
    mRotation = rotation;
    mPosition = position;
    mVertices.swap(vertices);
    mIndices.swap(indices);
    mTriangleCount = triangles;
    mMeshBoxMin = boxMin;
    mMeshBoxMax = boxMax;
    SetTexture(texture);
    mWidth = width;
    mHeight = height;
    Upload();
    return true;
  };
  const bool ok = read();
  GetLoadTimeProfiler().End("Decals");
  const SceneLink& link = GetSceneLink();
  if (ok && link.InEditor() && link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  return ok;
}

bool Decal::SerializeTo(Archive& a) {
  if (!EActor::SerializeTo(a)) return false;
  a.Write(mTextureName);
  a.Write(mRotation);
  a.Write(mPosition);
  a.Write(mMeshBoxMin);
  a.Write(mMeshBoxMax);
  a.Write(static_cast<long>(mVertices.size()));
  a.Write(static_cast<long>(mIndices.size()));
  a.Write(static_cast<long>(mTriangleCount));
  a.Write(static_cast<const void*>(mVertices.data()), static_cast<int>(mVertices.size() * sizeof(DecalVertex)));
  a.Write(static_cast<const void*>(mIndices.data()), static_cast<int>(mIndices.size() * 2));
  a.Write(mWidth);
  a.Write(mHeight);
  return true;
}

bool Decal::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  const ElementBlockName name("Decal", mID);
  ArchiveBlockReader in(a, name.Text());
  BLWString texture;
  float rotation = 0, width = 0, height = 0;
  VisVector_cl position, boxMin, boxMax;
  int32_t vertexCount = 0, indexCount = 0, triangles = 0;
  if (!in.Wide(texture, "the texture name") || !in.Float(rotation, "the rotation") ||
      !in.Vector(position, "the position") || !in.Vector(boxMin, "the mesh box") ||
      !in.Vector(boxMax, "the mesh box") || !in.Int(vertexCount, "the vertex count") ||
      !in.Int(indexCount, "the index count") || !in.Int(triangles, "the triangle count"))
    return false;
  if (vertexCount < 0 || uint32_t(vertexCount) > kMaxVertices || indexCount < 0 || uint32_t(indexCount) > kMaxIndices ||
      triangles < 0 || int64_t(triangles) * 3 > indexCount)
    return in.Fail("%d vertices, %d indices and %d triangles (at most %u and %u)", vertexCount, indexCount, triangles,
                   kMaxVertices, kMaxIndices);
  std::vector<uint8_t> vertexBytes, indexBytes;
  ReadDataBlock(a, vertexBytes);
  ReadDataBlock(a, indexBytes);
  if (vertexBytes.size() != size_t(vertexCount) * sizeof(DecalVertex) || indexBytes.size() != size_t(indexCount) * 2)
    return in.Fail("the mesh blocks hold %zu and %zu bytes", vertexBytes.size(), indexBytes.size());
  std::vector<DecalVertex> vertices(static_cast<size_t>(vertexCount));
  std::vector<uint16_t> indices(static_cast<size_t>(indexCount));
  if (vertexCount > 0) std::copy(vertexBytes.begin(), vertexBytes.end(), reinterpret_cast<uint8_t*>(vertices.data()));
  if (indexCount > 0) std::copy(indexBytes.begin(), indexBytes.end(), reinterpret_cast<uint8_t*>(indices.data()));
  for (uint16_t index : indices)
    if (index >= vertexCount) return in.Fail("index %u beyond the %d vertices", index, vertexCount);
  if (!in.Float(width, "the width") || !in.Float(height, "the height")) return false;
  mRotation = rotation;
  mPosition = position;
  mMeshBoxMin = boxMin;
  mMeshBoxMax = boxMax;
  mVertices.swap(vertices);
  mIndices.swap(indices);
  mTriangleCount = triangles;
  SetTexture(texture);
  mWidth = width;
  mHeight = height;
  Upload();
  return true;
}
