#include "engine/render/visscreenmask.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/render/visdraworder.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"
#include "engine/render/visrenderer.h"
#include "engine/render/visshaders.h"

namespace {
struct MaskList {
  // A retired mask belongs to no one: one that no frame's end nor the engine's shutdown deleted
  // goes with the list at process exit.
  ~MaskList() {
    std::vector<VisScreenMask_cl*> list;
    list.swap(retired);
    for (VisScreenMask_cl* m : list) delete m;
  }
  std::vector<VisScreenMask_cl*> live;
  // The same masks in draw order, kept so as they come, go and change order.
  std::vector<VisScreenMask_cl*> drawOrder;
  // The same masks by address, for the liveness check that every bitmap call makes.
  std::unordered_set<const VisScreenMask_cl*> liveSet;
  std::vector<VisScreenMask_cl*> retired;
  long serial = 0;
  uint32_t leaves = 0;
};
// Never destroyed: masks held by other statics go after it at exit.
MaskList& Masks() {
  static MaskList* m = new MaskList;
  return *m;
}

bool DrawsBefore(const VisScreenMask_cl* a, const VisScreenMask_cl* b) {
  if (a->GetOrder() != b->GetOrder()) return a->GetOrder() > b->GetOrder();
  return a->m_iSerial < b->m_iSerial;
}

void InsertDrawn(VisScreenMask_cl* mask) { VisInsertInDrawOrder(Masks().drawOrder, mask, &DrawsBefore); }

void RemoveDrawn(VisScreenMask_cl* mask) { VisRemoveFromDrawOrder(Masks().drawOrder, mask, &DrawsBefore); }
}  // namespace

VisScreenMask_cl::VisScreenMask_cl() {
  m_iSerial = ++Masks().serial;
  Masks().live.push_back(this);
  Masks().liveSet.insert(this);
  InsertDrawn(this);
}

VisScreenMask_cl::VisScreenMask_cl(const char* textureFile) : VisScreenMask_cl() { LoadFromFile(textureFile); }

VisScreenMask_cl::VisScreenMask_cl(int x, int y, int width, int height, int colorBits) : VisScreenMask_cl() {
  (void)colorBits;
  static int serial = 0;
  char name[64];
  std::snprintf(name, sizeof name, "<mask%d>", ++serial);
  VTextureObject* tex = Vision::TextureManager.CreateEmpty(name, width, height);
  if (tex) tex->SetRenderTargetKind(VTextureObject::TARGET_COPY);
  SetTextureObject(tex);
  SetPos(float(x), float(y));
  SetTextureRange(0.0f, float(height), float(width), 0.0f);
}

VisScreenMask_cl::~VisScreenMask_cl() {
  SetTextureObject(nullptr);
  SetEffect(nullptr);
  auto& live = Masks().live;
  if (Masks().liveSet.erase(this) != 0) RemoveDrawn(this);
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  ++Masks().leaves;
  auto& retired = Masks().retired;
  retired.erase(std::remove(retired.begin(), retired.end(), this), retired.end());
}

bool VisScreenMask_cl::LoadFromFile(const char* textureFile) {
  VTextureObject* tex = Vision::TextureManager.Load2DTexture(textureFile);
  SetTextureObject(tex);
  return tex != nullptr;
}

void VisScreenMask_cl::SetTextureObject(VTextureObject* texture) {
  VAssignRef(m_pTexture, texture);
  if (texture) {
    m_fWidth = float(texture->GetTextureWidth());
    m_fHeight = float(texture->GetTextureHeight());
    m_fLeft = 0.0f;
    m_fRight = m_fWidth;
    // Rendered and copied textures hold the screen bottom up.
    const bool flipped = texture->GetRenderTargetKind() != VTextureObject::TARGET_NONE;
    m_fTop = flipped ? m_fHeight : 0.0f;
    m_fBottom = flipped ? 0.0f : m_fHeight;
  }
}

void VisScreenMask_cl::GetTextureSize(int& width, int& height) const {
  width = m_pTexture ? m_pTexture->GetTextureWidth() : 0;
  height = m_pTexture ? m_pTexture->GetTextureHeight() : 0;
}

void VisScreenMask_cl::SetTextureRange(float left, float top, float right, float bottom) {
  m_fLeft = left;
  m_fTop = top;
  m_fRight = right;
  m_fBottom = bottom;
}

void VisScreenMask_cl::GetTextureRange(float& left, float& top, float& right, float& bottom) const {
  left = m_fLeft;
  top = m_fTop;
  right = m_fRight;
  bottom = m_fBottom;
}

bool VisScreenMask_cl::UpdateMask() {
  if (!m_pTexture) return false;
  const int h = m_pTexture->GetTextureHeight();
  return Vision::Renderer.CopyToTexture(m_pTexture, 0, VisCore::Get().ScreenHeight() - h, m_pTexture->GetTextureWidth(), h);
}

void VisScreenMask_cl::SetFrames(const VisScreenMaskFrameEntry_t* frames, int count) {
  m_pFrames = count > 0 ? frames : nullptr;
  m_iFrameCount = frames ? std::max(count, 0) : 0;
}

void VisScreenMask_cl::SetEffect(VisCompiledEffect_cl* effect) { VAssignRef(m_pEffect, effect); }

void VisScreenMask_cl::Unload() {
  if (m_bUnloaded) return;
  m_bUnloaded = true;
  SetTextureObject(nullptr);
  SetEffect(nullptr);
  DeleteFrames();
  auto& live = Masks().live;
  if (Masks().liveSet.erase(this) != 0) RemoveDrawn(this);
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  ++Masks().leaves;
  Masks().retired.push_back(this);
}

void VisScreenMask_cl::SetOrder(int order) {
  if (order == m_iOrder) return;
  const bool live = Masks().liveSet.count(this) != 0;
  if (live) RemoveDrawn(this);
  m_iOrder = order;
  if (live) InsertDrawn(this);
}

void VisScreenMask_cl::GetMasksInDrawOrder(std::vector<VisScreenMask_cl*>& out) { out = Masks().drawOrder; }

const std::vector<VisScreenMask_cl*>& VisScreenMask_cl::GetDrawOrder() { return Masks().drawOrder; }

const std::vector<VisScreenMask_cl*>& VisScreenMask_cl::GetLiveMasks() { return Masks().live; }

bool VisScreenMask_cl::IsLive(const VisScreenMask_cl* mask) {
  return mask != nullptr && Masks().liveSet.count(mask) != 0;
}

uint32_t VisScreenMask_cl::GetLeaveCount() { return Masks().leaves; }

void VisScreenMask_cl::DeleteRetired() {
  std::vector<VisScreenMask_cl*> list;
  list.swap(Masks().retired);
  for (VisScreenMask_cl* m : list) delete m;
}

void VisScreenMask_cl::DeleteAll() {
  DeleteRetired();
  std::vector<VisScreenMask_cl*> list = Masks().live;
  for (VisScreenMask_cl* m : list) delete m;
}
