#pragma once
// VoiceGridOverlay: the voice-control map overlay of the scene, one mesh
// buffer and one mesh-buffer object (render order 8, sorting key 1998, the
// effect "VoiceGrid"). It is made hidden with the scene; the voice editor
// shows it while it is open, and clearing the scene hides it. Build lays the
// grid's lines over the terrain as one indexed strip and prepares the labels
// of all 26 x 26 cells.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/renderholders.h"
#include "world/voicegridcell.h"

class EScene;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

class VoiceGridOverlay {
 public:
  VoiceGridOverlay();
  ~VoiceGridOverlay();
  VoiceGridOverlay(const VoiceGridOverlay&) = delete;
  VoiceGridOverlay& operator=(const VoiceGridOverlay&) = delete;

  // Shown only for the flag 1, hidden for any other value; the object (null
  // without one, which changes nothing).
  VisMeshBufferObject_cl* SetVisible(int flag);
  bool IsVisible() const;

  static constexpr int kCells = 26;
  // Most columns and rows a mesh takes: the strip's indices are 16-bit.
  static constexpr int kMaxLines = 180;

  // The mesh from the scene's settings (origin, cell size, columns, rows) over its terrain, then
  // the labels; false (the mesh emptied, with a line) for settings no mesh can be made of.
  bool Build(EScene& scene);
  // The strip over (columns + 1) x (rows + 1) vertices, rows joined by repeated indices:
  // 2 x rows x (columns + 2) - 2 indices.
  static std::vector<uint16_t> StripIndices(int columns, int rows);
  // The cells' centres and width values, and their hidden labels once.
  void BuildLabels(EScene& scene);
  bool AreLabelsBuilt() const { return mLabelsBuilt; }
  const VoiceGridCell& GetCell(int row, int column) const { return mCells[row * kCells + column]; }
  VisMeshBuffer_cl* GetMeshBuffer() const { return mBuffer; }
  // The letter width values of the columns a to z.
  static int LetterWidth(int column);

 private:
  std::unique_ptr<VoiceGridCell[]> mCells{new VoiceGridCell[kCells * kCells]};
  bool mLabelsBuilt = false;
  RefPtr<VisMeshBuffer_cl> mBuffer;
  RefPtr<VisMeshBufferObject_cl> mObject;
};
