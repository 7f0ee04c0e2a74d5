#pragma once
// DetailPolygon: an extra ground texture laid over the terrain, over an area
// (a closed outline with a soft band around it) or along a path (an open
// outline widened into a strip with soft edges). Its triangles are draped
// over the ground cell by cell of a 128-unit grid (detailpolygon_mesh.cpp);
// the map stores them, so a loaded map shows the mesh without rebuilding.
// Drawn with one of three blends, the detail texture repeated and the
// terrain's colour under it.
#include <cstdint>
#include <vector>

#include "baselib/containers/array.h"
#include "baselib/strings/blstring.h"
#include "world/eactor.h"
#include "world/polygon.h"
#include "world/renderholders.h"

struct Shader_t;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;
class VTextureObject;

// One vertex of the mesh, as the map stores it: position, colour (white, the
// alpha carries the fade), texture coordinates, normal.
struct DetailVertex {
  float position[3];
  uint8_t colour[4];
  float uv[2];
  float normal[3];
};
static_assert(sizeof(DetailVertex) == 36, "the detail polygon's vertex layout");

class DetailPolygon : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 258;
  // The most triangles a block may hold.
  static constexpr int32_t kMaxTriangles = 1 << 20;
  enum Type : int32_t { kArea = 0, kStrip = 1 };
  enum BlendMode : int32_t { kBlend = 0, kDetail = 1, kModulate = 2 };

  DetailPolygon();
  ~DetailPolygon() override;

  bool SerializeTo(Archive& archive) override;
  // A cut or damaged state leaves the polygon as it was (logged).
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // Every version up to 258; newer ones and triangle counts beyond the bytes
  // left or the bound are refused (logged).
  bool ReadFromMap(BLFile* file) override;

  // Below detail level 2 the mesh is hidden; else the area or the strip is
  // built by the type.
  void Rebuild();
  void SetType(int type);
  void SetWidth(float width);
  void SetBorderWidth(float width);
  void SetBlendMode(int mode);
  void SetRepeat(float repeat);
  // Loads "mod:/Textures/Detailpoly/<name>"; with the adjustment a texture
  // 512 wide repeats 2.4 times, one 256 wide 3.6 times. The texture or null.
  VTextureObject* LoadTexture(const BLString& name, bool adjustRepeat);
  void ApplyEffect();
  void UploadMesh();
  void SetVisible(bool visible);
  bool IsVisible() const;
  // The shader callback "DetailPolygonUpdate": the terrain's colour map on
  // the pass's colour-map stages (kind 5, texture generation 4), its mapping
  // in the stage's texture matrix.
  static void UpdateShaderStages(Shader_t* shader, float dt);

  // ---- the mesh (detailpolygon_mesh.cpp)
  bool TriangulateOnGrid(const Polygon& polygon, growarray<VisVector_cl>& out);
  static bool OrderCellPoints(growarray<VisVector_cl>& points);
  static float GroundHeightAt(float x, float y);
  static VisVector_cl GroundNormalAt(const VisVector_cl& point);
  float DistanceToOutline(const VisVector_cl& point) const;
  void BorderOffset(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c, bool ccw, VisVector_cl& inner,
                    VisVector_cl& outer) const;
  void BuildArea();
  void BuildStrip();

  const Polygon& GetOutline() const { return mOutline; }
  Polygon& GetOutline() { return mOutline; }
  int GetType() const { return mType; }
  int GetBlendMode() const { return mBlendMode; }
  float GetWidth() const { return mWidth; }
  float GetBorderWidth() const { return mBorderWidth; }
  float GetRepeat() const { return mRepeat; }
  const BLString& GetTextureName() const { return mTextureName; }
  const std::vector<DetailVertex>& GetTriangles() const { return mTriangles; }
  VisMeshBuffer_cl* GetMeshBuffer() const { return mMeshBuffer; }
  VisMeshBufferObject_cl* GetMeshObject() const { return mMeshObject; }

  float mHeightOffset = 1.0f;
  bool mFitTexture = false;

 private:
  // Hides the mesh and frees its vertices.
  void HideMesh();

  int32_t mType = kArea;
  int32_t mBlendMode = kDetail;
  Polygon mOutline;
  Polygon mSecondOutline;
  float mWidth = 150.0f;
  float mBorderWidth = 1.0f;
  float mRepeat = 1.0f;
  BLString mTextureName;
  std::vector<DetailVertex> mTriangles;  // three vertices a triangle
  RefPtr<VisMeshBuffer_cl> mMeshBuffer;
  RefPtr<VisMeshBufferObject_cl> mMeshObject;
  VTextureObject* mTexture = nullptr;  // the texture manager's
};
