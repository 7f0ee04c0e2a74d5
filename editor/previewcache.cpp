/*
 * Keeps one shared, counted preview per prototype and renders the wanted ones into a small fixed
 * set of targets. Holders take an entry, request a picture whenever they draw it and release it at
 * the end; rendering builds the preview objects on demand, and expiry drops them again while the
 * entry stays. All previews are shown at the same place, so they are rendered one after another,
 * each hidden before the next.
 */
#include "editor/previewcache.h"

#include <cmath>

#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "engine/math/vismath.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/visrenderer.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"
#include "engine/scene/viscontextcamera.h"
#include "gfx/vtexturecache.h"
#include "tools/xgui.h"
#include "world/prototype.h"

namespace {

uint32_t Now() { return XGUI::GetTickCount(); }

bool Debug() { return Console::IsDebugEnabled(); }

const VisVector_cl kShownAt(50000.0f, 30000.0f, 0.0f);

}  // namespace

VTextureObject* PreviewSlot::GetTarget() const { return context != nullptr ? context->GetRenderTarget(0) : nullptr; }

// A missing texture file is only logged. Without an initialised engine, or when no target can be
// made, the slot keeps a null camera and context, which the other methods check for.
PreviewCache::PreviewCache() {
  VTextureCache* textures = VTextureCache::GetExisting();
  for (int i = 0; i < kSlotCount; ++i) {
    PreviewSlot& slot = mSlots[i];
    slot.index = i;
    slot.texture = BLString::Printf("base:/textures/previews/preview%i_nos3tc.tga", i);
    slot.file = textures != nullptr ? textures->GetTexture(slot.texture) : nullptr;
    if (slot.file == nullptr) LogPrintf("!Preview cache: no texture %s; the picture is made anyway", slot.texture.Text());
    if (!Vision::IsInitialized()) continue;
    VisPBufferConfig_t config;
    config.m_iWidth = kSlotSize;
    config.m_iHeight = kSlotSize;
    VTextureObject* target = Vision::TextureManager.CreatePBuffer(slot.texture.Text(), config, nullptr);
    if (target == nullptr) continue;
    slot.camera = new VisContextCamera_cl();
    slot.camera->AddRef();
    slot.context = new VisRenderContext_cl(slot.camera, 0.0f, 0.0f, kSlotSize, kSlotSize, 0.0f, 0.0f, 0);
    slot.context->AddRef();
    slot.context->SetRenderTarget(0, target);
  }
}

// Clear must come first: it moves the entries still held into the detached set, which is then
// freed here whatever the user counts. No holder may use or release its entry after this.
PreviewCache::~PreviewCache() {
  Clear();
  for (PreviewCacheEntry* entry : mDetached) delete entry;
  mDetached.clear();
  VTextureCache* textures = VTextureCache::GetExisting();
  for (PreviewSlot& slot : mSlots) {
    if (slot.context != nullptr) slot.context->Release();
    if (slot.camera != nullptr) slot.camera->Release();
    slot.context = nullptr;
    slot.camera = nullptr;
    if (slot.file != nullptr && textures != nullptr) textures->Release(slot.file);
  }
}

// Acquire and Release both compute the key, so a prototype's file name must not change while its
// entry is held. Only A to Z are folded: "Base/Oak.E4P" becomes "base/oak.e4p". A null prototype
// gets the empty name and address 0.
PreviewCache::Key PreviewCache::KeyOf(Prototype* prototype) {
  std::string name;
  if (prototype != nullptr) {
    name = BLString(prototype->GetFileName().c_str()).Text();
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return Key(std::move(name), reinterpret_cast<uintptr_t>(prototype));
}

PreviewCacheEntry* PreviewCache::Acquire(Prototype* prototype) {
  Key key = KeyOf(prototype);
  auto it = mEntries.find(key);
  if (it == mEntries.end()) {
    auto* entry = new PreviewCacheEntry();
    entry->prototype = prototype;
    entry->lastUse = Now();
    it = mEntries.emplace(std::move(key), entry).first;
    if (Debug() && prototype != nullptr) ConPrintf("cache: added %S", prototype->GetName().c_str());
  }
  ++it->second->users;
  return it->second;
}

// The detached set is searched first because those entries have lost their prototype and their key
// can no longer be computed. For the others the entry found must be the very one passed in,
// otherwise nothing is counted down or freed.
void PreviewCache::Release(PreviewCacheEntry* entry) {
  if (entry == nullptr) return;
  if (auto held = mDetached.find(entry); held != mDetached.end()) {
    if (--entry->users > 0) return;
    mDetached.erase(held);
    delete entry;
    return;
  }
  auto it = mEntries.find(KeyOf(entry->prototype));
  if (it == mEntries.end() || it->second != entry) return;
  if (--entry->users > 0) return;
  mEntries.erase(it);
  delete entry;
}

void PreviewCache::Request(PreviewCacheEntry* entry) {
  if (entry == nullptr) return;
  entry->needsPicture = true;
  entry->Touch(Now());
}

void PreviewCache::Render() {
  mLastRenders = 0;
  int n = 0;
  for (auto& [key, entry] : mEntries) {
    if (!entry->needsPicture) continue;
    // With seven requested entries the first five in key order get slots 0 to 4; the other two
    // lose their old slot, which now shows another prototype, but keep their request.
    if (n >= kSlotCount) {
      // No slot this frame; the picture is still wanted.
      entry->slot = nullptr;
      continue;
    }
    const PreviewSlot& slot = mSlots[n++];
    if (!entry->preview.IsBuilt()) entry->preview.Build(entry->prototype, false);
    const PreviewBox box = entry->preview.GetBoundingBox();
    // The camera distance follows the box: a diagonal of 100 gives 170. An empty or tiny box would
    // put the camera inside the object, so it gets 1000.
    float size = 1.7f * (box.max - box.min).GetLength();
    if (size < 1.0f) size = 1000.0f;
    const VisVector_cl target(50000.0f, 30000.0f, (box.min.z + box.max.z) * 0.5f);
    // One full turn takes 12960 ms: at 3240 ms the angle is about 1.571, a quarter turn. Particles
    // are seen from a fixed side.
    float angle = static_cast<float>(Now() % 12960u) * 0.0004848137f;
    if (entry->prototype != nullptr && entry->prototype->mIsParticle) angle = 3.1415927f;
    const float side = std::sin(0.7853982f);
    // The direction has length 1 and rises 45 degrees, so the camera stands exactly size away from
    // the target.
    const VisVector_cl camera =
        target + VisVector_cl(side * std::cos(angle), side * std::sin(angle), std::cos(0.7853982f)) * size;
    const VisMatrix3x3_cl rotation = VisMath_cl::MatrixLookAt(camera, target);
    entry->preview.PlaceForView(kShownAt, rotation);
    if (slot.context != nullptr) {
      // Occlusion queries are switched off for this render only; the previous setting is put back
      // below.
      const bool occlusion = Vision::Renderer.GetUseHardwareOcclusion();
      Vision::Renderer.SetUseHardwareOcclusion(false);
      float fx = 0.0f, fy = 0.0f;
      Vision::Renderer.GetFinalFOV(fx, fy);
      slot.camera->SetPosition(camera);
      slot.camera->SetRotation(rotation);
      // The target is square, so the horizontal angle serves for both axes.
      slot.context->SetFOV(fx, fx);
      slot.context->RenderScene();
      ++mLastRenders;
      Vision::Renderer.SetUseHardwareOcclusion(occlusion);
    }
    entry->preview.Hide();
    entry->slot = &slot;
    entry->needsPicture = false;
  }
}

// The first call only starts the clock. The unsigned differences stay right when the tick count
// wraps: from 0xfffffffb to 5 is 10 ms.
void PreviewCache::Expire() {
  const uint32_t now = Now();
  if (!mExpireStarted) {
    mExpireStarted = true;
    mLastExpire = now;
    return;
  }
  if (now - mLastExpire < kExpireInterval) return;
  mLastExpire = now;
  for (auto& [key, entry] : mEntries) {
    // An entry last used exactly 10000 ms ago still keeps its objects.
    if (!entry->preview.IsBuilt() || now - entry->lastUse <= kUnloadAfter) continue;
    entry->preview.Clear();
    if (Debug() && entry->prototype != nullptr)
      LogPrintf("Preview cache: Removed %S", entry->prototype->GetName().c_str());
  }
}

// Entries without users are freed at once. The map holds dangling pointers until it is emptied
// after the loop, so nothing may look an entry up in between.
void PreviewCache::Clear() {
  for (auto& [key, entry] : mEntries) {
    if (entry->users <= 0) {
      delete entry;
      continue;
    }
    // Its holders release it later; it must not reach the prototype that goes.
    entry->preview.Clear();
    entry->prototype = nullptr;
    entry->slot = nullptr;
    entry->needsPicture = false;
    mDetached.insert(entry);
  }
  mEntries.clear();
}
