/*
 * Holds vertex and index data in main memory and keeps two process-wide lists, one of live mesh
 * buffers and one of their placed instances. Allocating or unlocking raises a buffer's version,
 * which shows readers that its contents changed, so writes through a locked pointer must end with
 * the matching unlock. Instances stay sorted by order, sub-order and serial number at all times,
 * so drawing can walk the list without sorting it.
 */
#include "engine/render/vismeshbuffer.h"

#include <algorithm>

#include "engine/core/viscore.h"
#include "engine/core/visglobals.h"
#include "engine/render/visdraworder.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"
#include "engine/render/visshaders.h"
#include "engine/render/visrenderpass.h"
#include "engine/render/visvisibilityobject.h"

// Never destroyed: buffers held by other statics go after it at exit.
static std::vector<VisMeshBuffer_cl*>& Buffers() {
  static auto* list = new std::vector<VisMeshBuffer_cl*>;
  return *list;
}

VisMeshBuffer_cl::VisMeshBuffer_cl() { Buffers().push_back(this); }

VisMeshBuffer_cl::VisMeshBuffer_cl(const VisMBVertexDescriptor_t& desc, int vertexCount, int primitiveType, int indexCount)
    : m_iPrimitiveType(primitiveType) {
  Buffers().push_back(this);
  AllocateVertices(desc, vertexCount);
  if (indexCount > 0) AllocateIndexList(indexCount);
}

// Delegating enters the buffer in the list just once.
VisMeshBuffer_cl::VisMeshBuffer_cl(const VisMBVertexDescriptor_t& desc, int vertexCount, int primitiveType,
                                   int indexCount, int primitiveCount, int, int)
    : VisMeshBuffer_cl(desc, vertexCount, primitiveType, indexCount) {
  m_iPrimitiveCount = primitiveCount;
}

VisMeshBuffer_cl::~VisMeshBuffer_cl() {
  for (int i = 0; i < MAX_CHANNELS; ++i) SetChannelTexture(i, nullptr);
  SetEffect(nullptr);
  // The backend may already be gone when a buffer held by a static is destroyed.
  if (VisCore::Get().Backend()) VisCore::Get().Backend()->ReleaseCache(this);
  auto& v = Buffers();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void VisMeshBuffer_cl::ReleaseAllTextures() {
  for (VisMeshBuffer_cl* b : Buffers()) {
    for (int i = 0; i < MAX_CHANNELS; ++i) b->SetChannelTexture(i, nullptr);
    b->SetEffect(nullptr);
  }
}

void VisMeshBuffer_cl::GetAllBuffers(std::vector<VisMeshBuffer_cl*>& out) { out = Buffers(); }

bool VisMeshBuffer_cl::AllocateVertices(int count, int) {
  // Copied so that the other overload does not get a reference to the very member it assigns.
  VisMBVertexDescriptor_t desc = m_Desc;
  return AllocateVertices(desc, count);
}

void VisMeshBuffer_cl::SetChannelTexture(int channel, VTextureObject* texture) {
  if (channel < 0 || channel >= MAX_CHANNELS) return;
  VAssignRef(m_pTextures[channel], texture);
}

void VisMeshBuffer_cl::SetEffect(VisCompiledEffect_cl* effect) { VAssignRef(m_pEffect, effect); }

bool VisMeshBuffer_cl::SetDefaultEffect(const char* name, const char* params, void*) {
  VisCompiledEffect_cl* effect = Vision::Shaders.CreateEffect(name, params);
  // A failed creation sets null, so the buffer also loses the effect it had.
  SetEffect(effect);
  return effect != nullptr;
}

bool VisMeshBuffer_cl::AllocateVertices(const VisMBVertexDescriptor_t& desc, int count) {
  // A negative offset means the part is absent. With a stride of 24, texture coordinates at 16 end
  // at 24 and fit; at 20 they would end at 28 and are refused.
  auto fits = [&](int ofs, int size) { return ofs < 0 || (ofs + size <= desc.m_iStride); };
  // The position is the one part that must be present. A refused call leaves the old layout and
  // vertices untouched.
  if (count < 0 || count > (1 << 24) || desc.m_iStride <= 0 || desc.m_iPosOfs < 0 || !fits(desc.m_iPosOfs, 12) ||
      !fits(desc.m_iColorOfs, 4) || !fits(desc.m_iTexCoordOfs, 8) || !fits(desc.m_iNormalOfs, 12)) {
    VisReportError("Mesh buffer: vertex layout does not fit its stride of %d bytes", desc.m_iStride);
    return false;
  }
  m_Desc = desc;
  m_iVertexCount = count;
  // All bytes start at zero, and pointers from an earlier LockVertices are no longer valid.
  m_Vertices.assign(size_t(count) * size_t(desc.m_iStride), 0);
  ++m_iVersion;
  return true;
}

void* VisMeshBuffer_cl::LockVertices() {
  // The flag is set even when there are no vertices and null is returned, so the unlock is still
  // due.
  m_bVertLocked = true;
  return m_Vertices.empty() ? nullptr : m_Vertices.data();
}

void VisMeshBuffer_cl::UnLockVertices() {
  m_bVertLocked = false;
  ++m_iVersion;
}

void VisMeshBuffer_cl::AllocateIndexList(int count) {
  // A negative count gives an empty list, and large ones stop at 16777216 indices.
  m_Indices.assign(size_t(std::clamp(count, 0, 1 << 24)), 0);
  ++m_iVersion;
}

uint16_t* VisMeshBuffer_cl::LockIndices() {
  m_bIndexLocked = true;
  return m_Indices.empty() ? nullptr : m_Indices.data();
}

void VisMeshBuffer_cl::UnLockIndices() {
  m_bIndexLocked = false;
  ++m_iVersion;
}

VTextureObject* VisMeshBuffer_cl::SetBaseTexture(const char* file) {
  // A null or empty name loads nothing and clears the base texture.
  VTextureObject* tex = file && *file ? Vision::TextureManager.Load2DTexture(file) : nullptr;
  SetBaseTexture(tex);
  return tex;
}


// --- VisMeshBufferObject_cl ---

V_REGISTER_CLASS(VisMeshBufferObject_cl, VisObject3D_cl, &g_VisionEngineModule)

namespace {
// The live objects, kept in draw order as they come, go and change order.
struct ObjectList {
  std::vector<VisMeshBufferObject_cl*> live;
  long serial = 0;
  bool subOrder = true;
};
// Never destroyed: objects held by other statics go after it at exit.
ObjectList& Objects() {
  static ObjectList* l = new ObjectList;
  return *l;
}
}  // namespace

bool VisMeshBufferObject_cl::DrawsBefore(const VisMeshBufferObject_cl* a, const VisMeshBufferObject_cl* b) {
  if (a->m_iOrder != b->m_iOrder) return a->m_iOrder < b->m_iOrder;
  if (Objects().subOrder && a->m_iSubOrder != b->m_iSubOrder) return a->m_iSubOrder < b->m_iSubOrder;
  // Serial numbers are unique, so two objects never tie: equal orders draw in order of creation,
  // and the binary search in Remove can land on the exact entry.
  return a->m_iSerial < b->m_iSerial;
}

void VisMeshBufferObject_cl::Insert(VisMeshBufferObject_cl* object) {
  VisInsertInDrawOrder(Objects().live, object, &DrawsBefore);
}

void VisMeshBufferObject_cl::Remove(VisMeshBufferObject_cl* object) {
  VisRemoveFromDrawOrder(Objects().live, object, &DrawsBefore);
}

VisMeshBufferObject_cl::VisMeshBufferObject_cl(VisMeshBuffer_cl* buffer) {
  SetMeshBuffer(buffer);
  // The serial must be set before Insert, whose comparison reads it.
  m_iSerial = ++Objects().serial;
  Insert(this);
}

VisMeshBufferObject_cl::~VisMeshBufferObject_cl() {
  SetMeshBuffer(nullptr);
  SetEffect(nullptr);
  SetVisibilityObject(nullptr);
  Remove(this);
}

void VisMeshBufferObject_cl::SetOrder(int order, int subOrder) {
  if (order == m_iOrder && subOrder == m_iSubOrder) return;
  // Taken out while its old keys still match its place; changing them first would leave the list
  // unsorted during the search.
  Remove(this);
  m_iOrder = order;
  m_iSubOrder = subOrder;
  Insert(this);
}

void VisMeshBufferObject_cl::SetMeshBuffer(VisMeshBuffer_cl* buffer) {
  VAssignRef(m_pBuffer, buffer);
}

void VisMeshBufferObject_cl::SetEffect(VisCompiledEffect_cl* effect) { VAssignRef(m_pEffect, effect); }

void VisMeshBufferObject_cl::SetVisibilityBoundingBox(const VisBoundingBox_cl& box) {
  m_VisBox = box;
  if (!m_pVisObject) {
    auto* own = new VisVisibilityObject_cl();
    own->m_pOwner = this;
    SetVisibilityObject(own);
  }
  // A visibility object that belongs to someone else keeps its own box; only m_VisBox changes
  // then.
  if (m_pVisObject->m_pOwner == this) m_pVisObject->SetBoundingBox(box);
}

void VisMeshBufferObject_cl::ClearVisibilityBoundingBox() {
  m_VisBox.SetInvalid();
  if (m_pVisObject && m_pVisObject->m_pOwner == this) m_pVisObject->SetBoundingBox(m_VisBox);
}

void VisMeshBufferObject_cl::SetVisibilityObject(VisVisibilityObject_cl* object) {
  VisVisibilityObject_cl* old = m_pVisObject;
  // The new reference is taken before the old one is dropped, so setting the same object again
  // cannot destroy it.
  if (object) object->AddRef();
  m_pVisObject = object;
  if (old) {
    // Other holders may keep the old object alive, so it must not go on pointing at this one.
    if (old->m_pOwner == this) old->m_pOwner = nullptr;
    old->Release();
  }
}

void VisMeshBufferObject_cl::OnRender(VisRenderContext_cl* context) { VisRenderPass::DrawMeshBufferObject(this, context); }

void VisMeshBufferObject_cl::SetEnableSubOrderSorting(bool on) {
  ObjectList& l = Objects();
  if (l.subOrder == on) return;
  l.subOrder = on;
  // The flag changes what DrawsBefore answers, so the whole list is sorted again before the next
  // insertion or removal searches it.
  std::sort(l.live.begin(), l.live.end(), &DrawsBefore);
}

const std::vector<VisMeshBufferObject_cl*>& VisMeshBufferObject_cl::GetDrawOrder() { return Objects().live; }

void VisMeshBufferObject_cl::GetObjectsInDrawOrder(std::vector<VisMeshBufferObject_cl*>& out) { out = Objects().live; }
