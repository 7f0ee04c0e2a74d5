#pragma once
// The 2-D batch (Vision::Draw2D): lines and quads in clip space over the finished picture, one
// primitive batch per call. The window backend draws each batch at once with immediate-mode GL;
// the null backend records the batches of the frame. Both count draw calls, vertices and the
// bytes sent (20 per vertex).

#include <vector>

#include "engine/internal/visbackend.h"

class VisDraw2D_cl {
 public:
  // Saves the drawing state and sets the 2-D state with the scissor box (GL window pixels, from
  // the bottom left). Every BeginState needs its EndState; they nest.
  void BeginState(int scissorX, int scissorY, int scissorWidth, int scissorHeight);
  void EndState();
  int GetStateDepth() const { return m_iDepth; }
  void SetScissor(int x, int y, int width, int height);
  // The texture of the following batches (null: untextured).
  void SetTexture(VTextureObject* texture) { m_pTexture = texture; }
  VTextureObject* GetTexture() const { return m_pTexture; }
  // The following batches are added to the picture (black leaves it) instead
  // of blended by their alpha.
  void SetAdditive(bool additive) { m_bAdditive = additive; }
  bool IsAdditive() const { return m_bAdditive; }
  // Line pairs, quads of four corners.
  void DrawLines(const Vis2DVertex_t* vertices, int count);
  void DrawQuads(const Vis2DVertex_t* vertices, int count);

  struct Batch {
    int mode = 0;  // 0 lines, 1 quads
    std::vector<Vis2DVertex_t> vertices;
    VTextureObject* texture = nullptr;
    bool additive = false;
    int scissor[4] = {0, 0, 0, 0};
  };
  // The batches recorded since the last frame ended (null backend only).
  const std::vector<Batch>& GetRecorded() const { return m_Recorded; }
  const std::vector<Batch>& GetLastFrame() const { return m_LastFrame; }
  // Engine internals: the frame ended.
  void EndFrame();
  void Reset();

 private:
  void Draw(int mode, const Vis2DVertex_t* vertices, int count);

  int m_iDepth = 0;
  int m_Scissor[4] = {0, 0, 0, 0};
  VTextureObject* m_pTexture = nullptr;
  bool m_bAdditive = false;
  std::vector<Batch> m_Recorded, m_LastFrame;
};
