/*
 * Shows the brush as a flat, half-transparent square on the ground under the mouse. Update places
 * it by two traces and calls Rebuild only when the brush, the mode or the size has changed. The
 * mesh buffer and the object that draws it are made once, with a reference held on each until the
 * destructor releases them.
 */
#include "editor/brushcursor.h"

#include <cmath>

#include "app/picking.h"
#include "engine/core/visglobals.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/vistexturemanager.h"

BrushCursor::BrushCursor() {
  VisMBVertexDescriptor_t layout;
  // The offsets must match Vertex: three position floats take bytes 0 to 11, two texture floats 12
  // to 19, and the colour starts at 20.
  layout.m_iStride = kVertexBytes;
  layout.m_iPosOfs = 0;
  layout.m_iTexCoordOfs = 12;
  layout.m_iColorOfs = 20;
  mBuffer = new VisMeshBuffer_cl(layout, 4, VIS_MB_TRIANGLESTRIP);
  mBuffer->AddRef();
  mBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  mBuffer->SetDepthWrite(false);
  // The engine's plain white picture until a brush brings its own.
  if (VTextureObject* plain = Vision::TextureManager.CreateEmpty("<brushcursor>", 1, 1)) {
    mPlain = plain;
    uint8_t white[4] = {255, 255, 255, 255};
    VisTextureManipulationData_t data;
    data.m_iWidth = 1;
    data.m_iHeight = 1;
    data.m_pTexture = plain;
    data.m_pBuffer = white;
    data.m_bChanged = true;
    Vision::TextureManager.UpdateColorMap(data);
    mBuffer->SetBaseTexture(plain);
  }
  mObject = new VisMeshBufferObject_cl(mBuffer);
  mObject->AddRef();
  // The scene draws mesh objects only in its listed orders: over the ground, with the overlays.
  mObject->SetOrder(kRenderOrder, kSortKey);
  // Stays hidden until the first Update.
  mObject->SetVisibleBitmask(0);
}

BrushCursor::~BrushCursor() {
  if (mObject != nullptr) mObject->Release();
  mObject = nullptr;
  if (mBuffer != nullptr) mBuffer->Release();
  mBuffer = nullptr;
}

void BrushCursor::Hide() {
  if (mObject != nullptr) mObject->SetVisibleBitmask(0);
}

bool BrushCursor::IsVisible() const { return mObject != nullptr && mObject->GetVisibleBitmask() != 0; }

// An index outside 0 to 3 gives a zeroed vertex.
BrushCursor::Vertex BrushCursor::GetVertex(int index) const {
  Vertex out{};
  const auto* vertices = mBuffer != nullptr ? static_cast<const Vertex*>(mBuffer->LockVertices()) : nullptr;
  if (vertices != nullptr && index >= 0 && index < 4) out = vertices[index];
  if (mBuffer != nullptr) mBuffer->UnLockVertices();
  return out;
}

void BrushCursor::Update(const BrushCursorSettings& settings, int w, float screenX, float screenY) {
  if (mObject == nullptr || mBuffer == nullptr) return;
  mObject->SetVisibleBitmask(0xffffffffu);
  VisVector_cl start, end, hit, ground;
  GetPickRay(screenX, screenY, start, end);
  // If nothing is hit, the cursor keeps its last position.
  if (start == end || !TraceFirstHit(start, end, hit)) return;
  // The second trace runs straight down through the first hit and finds the topmost surface there,
  // so pointing at a wall puts the cursor on top of it. A hit at height 100 is traced from 20100
  // to -19900.
  if (!TraceFirstHit(hit + VisVector_cl(0.0f, 0.0f, 20000.0f), hit - VisVector_cl(0.0f, 0.0f, 20000.0f), ground))
    return;
  mObject->SetPosition(ground);
  if (w <= 0) return;
  // Half the edge length: w = 512 and size 4 give 64 * 2 = 128. The test above keeps w from being
  // zero here.
  const float s = (1.0f / float(w)) * 32768.0f * (float(settings.size) * 0.5f);
  // Most calls only move the object; a difference in size below 0.1 is not worth locking the
  // vertices for.
  if (settings.brush == mLastBrush && settings.mode == mLastMode && std::fabs(s - mHalfSize) < 0.1f) return;
  Rebuild(settings, s);
}

void BrushCursor::Rebuild(const BrushCursorSettings& settings, float s) {
  auto* vertices = static_cast<Vertex*>(mBuffer->LockVertices());
  if (vertices == nullptr) return;
  // The corners zigzag, as a triangle strip needs to form a square from four vertices. The u
  // coordinate runs against x, from 1 at -s to 0 at s.
  const float corners[4][4] = {{-s, -s, 1.0f, 1.0f}, {s, -s, 0.0f, 1.0f}, {-s, s, 1.0f, 0.0f}, {s, s, 0.0f, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    Vertex& v = vertices[i];
    v.x = corners[i][0];
    v.y = corners[i][1];
    v.z = 0.0f;
    v.u = corners[i][2];
    v.v = corners[i][3];
    // The mode switches off one colour channel: 0 red, 1 green, 3 blue. Mode 2 leaves all three at
    // 96, a grey.
    v.r = settings.mode == 0 ? 0 : 96;
    v.g = settings.mode == 1 ? 0 : 96;
    v.b = settings.mode == 3 ? 0 : 96;
    v.a = 128;
  }
  mBuffer->UnLockVertices();
  mBuffer->SetBaseTexture(settings.texture != nullptr ? settings.texture : mPlain.GetPtr());
  // Remembered only after the vertices were written; if the lock failed, the old values stay and
  // the next Update tries again.
  mLastBrush = settings.brush;
  mLastMode = settings.mode;
  mHalfSize = s;
  ++mRebuilds;
}
