#pragma once
// The terrain: a regular grid of height samples that the line traces hit and the renderer draws
// in 16 x 16 sectors, each with the texture a base-texture callback picks and up to four ground
// layers blended over it by their weights per sample. See Vision::HeightField.

#include <cstdint>
#include <vector>

#include "engine/math/visboundingbox.h"
#include "engine/scene/visbvh.h"

class VTextureObject;
class VisCompiledEffect_cl;

// Sector number 1 .. 256 (1 + row x 16 + column; columns run along x) -> the texture to draw it
// with; null takes the default texture.
using VisSectorTextureCallback = VTextureObject* (*)(void* user, int sector);

// The ground beyond the grid's edge next to one sector, as the field keeps it between frames.
struct VisHeightFieldSkirt_t {
  std::vector<float> positions, normals, uvs;
  std::vector<uint32_t> indices;  // into positions
  VisBoundingBox_cl box;
  unsigned int version = 0;  // new with every build (the backend's cache version)
};

// A ground layer as the renderer draws it over the base: its texture repeated every tile units
// of x and y, and per sample its colour (white) with the alpha that blends it over what lies
// below it.
struct VisHeightFieldLayer_t {
  VTextureObject* texture = nullptr;  // one reference held
  float tile = 512.0f;
  std::vector<uint8_t> weights;  // per sample, 0 .. 255
  std::vector<float> uvs;        // per sample
  std::vector<uint8_t> colors;   // per sample, RGBA
  std::vector<bool> inSector;    // per sector: some sample of it has weight
  // The triangles (indices into the field's samples) that show the layer, sector by sector:
  // those of sector s from sectorFirst[s] to sectorFirst[s + 1].
  std::vector<uint32_t> indices;
  std::vector<int> sectorFirst;
  unsigned int version = 0;
};

class VisHeightField_cl {
 public:
  static constexpr int kSectors = 16;  // sectors along each side

  VisHeightField_cl();
  ~VisHeightField_cl();

  // Samples row by row, columns x rows of them (at least 2 x 2); sample (i, j) lies at
  // (originX + i x spacing, originY + j x spacing, heights[j x columns + i]). Each cell is split
  // into the triangles (i, j) (i + 1, j) (i, j + 1) and (i + 1, j) (i + 1, j + 1) (i, j + 1).
  // A bad grid is refused (logged) and leaves no terrain; non-finite heights count as 0. The
  // ground layers stay when the grid keeps its number of samples and go otherwise.
  bool Set(int columns, int rows, float originX, float originY, float spacing, const float* heights);
  void Clear();
  // New heights for the samples of columns column0 .. column0 + columns - 1 and rows row0 ..
  // row0 + rows - 1, given row by row (columns per row); samples beyond the grid are skipped.
  // The normals around them, the touched cells' and sectors' boxes and the cell tree follow.
  // False without a grid or for an empty rectangle.
  bool UpdateRegion(int column0, int row0, int columns, int rows, const float* heights);
  // How many rectangle updates reached the grid since it was set.
  int GetRegionUpdateCount() const { return m_iRegionUpdates; }
  bool IsValid() const { return m_iColumns > 1; }
  int GetColumns() const { return m_iColumns; }
  int GetRows() const { return m_iRows; }
  const VisBoundingBox_cl& GetBox() const { return m_Box; }
  // Height of the surface under (x, y); false outside the grid.
  bool GetHeightAt(float x, float y, float& z) const;

  // Texture of the sectors the callback leaves open (and of all without a callback).
  void SetDefaultTexture(VTextureObject* texture);
  VTextureObject* GetDefaultTexture() const { return m_pDefaultTexture; }
  void SetSectorTextureCallback(VisSectorTextureCallback callback, void* user);
  // The texture sector 1 .. 256 is drawn with (asks the callback).
  VTextureObject* GetSectorTexture(int sector);
  // The effect the sectors are drawn with (null: plainly); its per-primitive callbacks get the
  // sector number (1 .. 256) as their first argument.
  void SetEffect(VisCompiledEffect_cl* effect);
  VisCompiledEffect_cl* GetEffect() const { return m_pEffect; }

  // Ground layers (0 .. kMaxLayers - 1), drawn in order over the base texture: a texture repeated
  // every tile units and a weight per sample (columns x rows, row by row, 0 .. 255). Where the
  // weights of the layers add up to more than 255 they share the ground in their proportion and
  // the base shows no more; below that the base keeps the rest. Between samples the weights run
  // smoothly. A wrong layer number, no texture, a tile not above 0 or a weight count other than
  // the grid's samples is refused (logged) and leaves the layer as it was.
  static constexpr int kMaxLayers = 4;
  bool SetLayer(int layer, VTextureObject* texture, float tile, const uint8_t* weights, size_t count);
  void ClearLayers();
  // Layers set, in order (the first unset layer ends them).
  int GetLayerCount() const;
  const VisHeightFieldLayer_t* GetLayer(int layer) const;
  // The share of the base (shares[0]) and of each layer (shares[1 + layer]) in the ground at
  // sample (column, row); they add up to 1. False outside the grid.
  bool GetSampleShares(int column, int row, float shares[kMaxLayers + 1]) const;
  // The alpha with which each layer is drawn over the base and the layers before it so that the
  // ground shows the shares (shares[0] the base's, shares[1 + k] layer k's).
  static void SharesToAlphas(const float shares[kMaxLayers + 1], float alphas[kMaxLayers]);

  // Engine internals.
  // Nearest hit of the segment o + d t, 0 <= t <= tmax: t, the unit normal and the triangle
  // number (2 x (row x (columns - 1) + column), + 1 for the second triangle of the cell).
  // Of hits at equal distances the lowest triangle number counts.
  bool TraceLine(const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t, VisVector_cl& normal,
                 int& triangle) const;
  // TraceLine of a line along z only: the cells around its foot, without the tree.
  bool TraceLineDown(const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t, VisVector_cl& normal,
                     int& triangle) const;
  // TraceLine along the cell tree, whatever the line's direction.
  bool TraceLineAlongTree(const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t, VisVector_cl& normal,
                          int& triangle) const;
  // The same answer from testing every cell, for checking the walk along the cell tree.
  bool TraceLineAllCells(const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t, VisVector_cl& normal,
                         int& triangle) const;
  // The cells' tree (item row x (columns - 1) + column), for checking its boxes.
  const VisBVH& GetCellTree() const { return m_CellBVH; }
  // Draw data: positions, normals, uvs (0 .. 1 over the grid) and per sector its indices.
  const std::vector<float>& GetPositions() const { return m_Positions; }
  const std::vector<float>& GetNormals() const { return m_Normals; }
  const std::vector<float>& GetUVs() const { return m_UVs; }
  const std::vector<uint32_t>& GetIndices() const { return m_Indices; }
  // Index range and box of sector 0 .. 255.
  void GetSectorRange(int index, int& first, int& count) const;
  // The ground beyond the grid's edge next to sector 0 .. 255 (nothing for an inner sector): the
  // edge samples drawn out level by reach units, with their texture coordinates and an upward
  // normal, a corner sector's corner filled too, so that the terrain goes on to the horizon.
  // Appends the vertices and the triangles (indices into the whole of positions) and widens the
  // box; false when it appended nothing.
  bool AppendSkirt(int index, float reach, std::vector<float>& positions, std::vector<float>& normals,
                   std::vector<float>& uvs, std::vector<uint32_t>& indices, VisBoundingBox_cl& box) const;
  // The skirt AppendSkirt gives sector 0 .. 255 alone, kept: built again only when the reach
  // changed or a rectangle update or a new grid reached the sector's samples since. Null when it
  // would be empty (an inner sector, no grid, no reach).
  const VisHeightFieldSkirt_t* GetSkirt(int index, float reach);
  const VisBoundingBox_cl& GetSectorBox(int index) const { return m_SectorBoxes[size_t(index)]; }
  unsigned int GetVersion() const { return m_iVersion; }

 private:
  bool CellTriangle(int column, int row, int half, VisVector_cl out[3]) const;
  // The nearer of the cell's two triangles' hits (the first of equal ones): its distance and
  // triangle number.
  bool HitInCell(int column, int row, const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t,
                 int& triangle) const;
  VisVector_cl TriangleNormal(int triangle) const;
  // HitInCell with the hit triangle's normal.
  bool TraceCell(int cell, const VisVector_cl& o, const VisVector_cl& d, float tmax, float& t, VisVector_cl& normal,
                 int& triangle) const;
  float Height(int column, int row) const { return m_Heights[size_t(row) * size_t(m_iColumns) + size_t(column)]; }
  void ComputeNormal(int i, int j);
  static void StoreNormal(float dx, float dy, float* out);
  void ComputeSectorBox(int sector);
  // A sector's box after its samples in columns i0 .. i1 - 1, rows j0 .. j1 - 1 changed.
  void UpdateSectorBox(int sector, int i0, int j0, int i1, int j1);
  void ForgetSkirts();
  // The layers' uvs and colours after a new grid or new weights.
  void BuildLayerDrawData();
  void ReleaseLayers();

  struct KeptSkirt {
    VisHeightFieldSkirt_t skirt;
    float reach = 0.0f;
    bool built = false, empty = false;
  };

  int m_iColumns = 0, m_iRows = 0;
  float m_fOriginX = 0.0f, m_fOriginY = 0.0f, m_fSpacing = 1.0f;
  std::vector<float> m_Heights;
  std::vector<float> m_Replaced;  // an update's heights before it
  std::vector<uint32_t> m_ChangedCells;  // an update's cells, for the cell tree
  VisBoundingBox_cl m_Box;
  VisBVH m_CellBVH;  // item = row x (columns - 1) + column
  std::vector<float> m_Positions, m_Normals, m_UVs;
  std::vector<uint32_t> m_Indices;
  int m_SectorFirst[kSectors * kSectors + 1] = {};
  std::vector<VisBoundingBox_cl> m_SectorBoxes;
  unsigned int m_iVersion = 0;
  int m_iRegionUpdates = 0;
  std::vector<KeptSkirt> m_Skirts;  // per sector, built as asked
  unsigned int m_iSkirtBuilds = 0;
  VTextureObject* m_pDefaultTexture = nullptr;  // one reference held
  VisCompiledEffect_cl* m_pEffect = nullptr;    // one reference held
  VisHeightFieldLayer_t m_Layers[kMaxLayers];
  VisSectorTextureCallback m_pCallback = nullptr;
  void* m_pCallbackUser = nullptr;
};
