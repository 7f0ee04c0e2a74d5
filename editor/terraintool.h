#pragma once
// TerrainTool: the editor's terrain mode. A left drag over the ground paints dabs of the terrain
// dialog's brush (raise, lower, set, soften) into the scene's heightmap, one undo group a stroke;
// a right press picks the height under the cursor as the strength. After every change the
// rectangle's floor texture, engine terrain, scene grid, objects and map overview follow; while
// deferred (a batch of undo steps) the engine's part waits and runs once for the united
// rectangle. The end of a stroke rebuilds the detail polygons and decals on its area.
#include <cstdint>
#include <memory>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "editor/editortool.h"

class EActor;
class TerrainDialog;

class TerrainTool : public EditorTool {
 public:
  // ApplyHeightBlock's operations.
  enum BlockOperation { kSubtract = 0, kAdd = 1, kCopy = 2 };

  TerrainTool();
  ~TerrainTool() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  void BeginStroke();
  // One dab of the dialog's brush centred on the heightmap cell.
  void PaintDab(int x, int y);
  void EndStroke();
  // w x h signed 16-bit values (row by row) at cell (x, y); no undo. A values array shorter than
  // w x h is refused (logged).
  void ApplyHeightBlock(int x, int y, int w, int h, const int16_t* values, size_t count, int operation);
  void UpdateRegion(int x, int y, int w, int h);
  void SetDeferredUpdate(bool deferred);
  bool IsDeferred() const { return mDeferred; }
  void RefreshStrokeObjects();
  bool ImportHeightmap(const BLWString& path);
  // The import of decoded pixels (4 bytes each) into the scene's heightmap: false with the
  // message box for an image larger than the heightmap or fewer bytes than the image needs.
  bool ImportHeightmapPixels(const uint8_t* rgba, size_t bytes, int width, int height);
  void SetRefreshPending() { mRefreshPending = true; }
  bool IsRefreshPending() const { return mRefreshPending; }

  TerrainDialog& GetTerrainDialog() { return *mTerrain; }
  // The heightmap cell of a world point (x, y) on a width x height map.
  static void CellOfPoint(float x, float y, int width, int height, int& column, int& row);
  struct Rect {
    int left, top, right, bottom;
  };
  const Rect& GetStrokeRect() const { return mStroke; }
  const Rect& GetDeferredRect() const { return mDeferredRect; }

 private:
  void RefreshObjects(bool planar);

  // The dab's columns: each one's two brush columns and their weights (f for i1, g = 1 - f for
  // i0), one array each.
  struct DabColumns {
    std::vector<int> i0, i1;
    std::vector<float> f, g;
    int pairs = 0;  // the first columns whose i1 is i0 + 1
    void Resize(size_t n) {
      i0.resize(n);
      i1.resize(n);
      f.resize(n);
      g.resize(n);
    }
  };
  // One sample of a raise, lower or set dab: the brush's weight at column c between the brush
  // rows row0 and row1 (fv for row1, gv for row0), times the amount.
  static uint16_t DabSample(const DabColumns& table, int c, const float* row0, const float* row1, float fv, float gv,
                            float amount, bool keep, bool negate, uint16_t sample);
  // A whole row of such samples, four at a time.
  static void PaintDabRow(const DabColumns& table, int columns, const float* row0, const float* row1, float fv,
                          float gv, float amount, bool keep, bool negate, uint16_t* samples);

  std::unique_ptr<TerrainDialog> mTerrain;
  bool mDeferred = false;
  Rect mDeferredRect{-1, -1, -1, -1};
  bool mStrokeStarted = false;
  bool mRefreshPending = false;
  Rect mStroke{2147483647, 2147483647, 0, 0};
  DabColumns mDabColumns;
  std::vector<EActor*> mFoundActors;
};
