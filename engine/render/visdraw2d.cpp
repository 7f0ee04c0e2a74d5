/*
 * Passes 2-D line and quad batches to the backend, or keeps copies of them when the backend is the
 * one named "null". The texture, additive flag and scissor box are remembered here and go with
 * each later batch, but BeginState and EndState clear the texture, so it has to be set again after
 * either. EndFrame makes the recorded batches the last frame's.
 */
#include "engine/render/visdraw2d.h"

#include <cstring>

#include "engine/core/viscore.h"
#include "engine/render/visvideo.h"
#include "engine/core/visglobals.h"

void VisDraw2D_cl::BeginState(int x, int y, int width, int height) {
  ++m_iDepth;
  m_Scissor[0] = x, m_Scissor[1] = y, m_Scissor[2] = width, m_Scissor[3] = height;
  m_pTexture = nullptr;
  if (VisBackend* b = VisCore::Get().Backend(); b && Vision::Video.IsModeSet()) b->Begin2DState(x, y, width, height);
}

void VisDraw2D_cl::EndState() {
  // An EndState without a BeginState is ignored, so the depth stays at zero or above and the
  // backend gets no unmatched End2DState.
  if (m_iDepth <= 0) return;
  --m_iDepth;
  m_pTexture = nullptr;
  if (VisBackend* b = VisCore::Get().Backend(); b && Vision::Video.IsModeSet()) b->End2DState();
}

void VisDraw2D_cl::SetScissor(int x, int y, int width, int height) {
  m_Scissor[0] = x, m_Scissor[1] = y, m_Scissor[2] = width, m_Scissor[3] = height;
  // Outside a state the box is only stored, where recorded batches still pick it up.
  if (VisBackend* b = VisCore::Get().Backend(); b && m_iDepth > 0 && Vision::Video.IsModeSet())
    b->SetScissor2D(x, y, width, height);
}

// An unpaired last vertex is dropped: 5 vertices draw 2 lines from 4.
void VisDraw2D_cl::DrawLines(const Vis2DVertex_t* vertices, int count) { Draw(0, vertices, count - count % 2); }

void VisDraw2D_cl::DrawQuads(const Vis2DVertex_t* vertices, int count) { Draw(1, vertices, count - count % 4); }

void VisDraw2D_cl::Draw(int mode, const Vis2DVertex_t* vertices, int count) {
  if (!vertices || count <= 0) return;
  VisCore& core = VisCore::Get();
  ++core.m_Stats.draw2DCalls;
  core.m_Stats.draw2DVertices += count;
  core.m_Stats.draw2DBytes += long(count) * 20;
  VisBackend* b = core.Backend();
  if (!b) return;
  if (std::strcmp(b->GetName(), "null") == 0) {
    Batch batch;
    batch.mode = mode;
    // The vertices are copied because the caller's array need not outlive the call.
    batch.vertices.assign(vertices, vertices + count);
    batch.texture = m_pTexture;
    batch.additive = m_bAdditive;
    std::memcpy(batch.scissor, m_Scissor, sizeof m_Scissor);
    m_Recorded.push_back(std::move(batch));
    ++VisCore::Get().m_Stats.drawCalls;
    return;
  }
  if (!Vision::Video.IsModeSet()) return;
  Vis2DPrimitive_t p;
  p.mode = mode;
  p.vertices = vertices;
  p.count = count;
  p.texture = m_pTexture;
  p.additive = m_bAdditive;
  b->Draw2DPrimitive(p);
  ++VisCore::Get().m_Stats.drawCalls;
}

void VisDraw2D_cl::EndFrame() {
  m_LastFrame.swap(m_Recorded);
  m_Recorded.clear();
}

void VisDraw2D_cl::Reset() {
  m_iDepth = 0;
  m_pTexture = nullptr;
  m_bAdditive = false;
  m_Recorded.clear();
  m_LastFrame.clear();
}
