#include "editor/previewcache.h"

#include <cmath>

#include "baselib/console/console.h"
#include "engine/math/vismath.h"
#include "tools/xgui.h"
#include "world/prototype.h"

namespace {

uint32_t Now() { return XGUI::GetTickCount(); }

bool Debug() { return Console::IsDebugEnabled(); }

}  // namespace

PreviewCache::PreviewCache() {
  for (int i = 0; i < kSlotCount; ++i) {
    mSlots[i].index = i;
    mSlots[i].texture = BLString::Printf("base:/textures/previews/preview%i_nos3tc.tga", i);
  }
}

PreviewCache::~PreviewCache() { Clear(); }

PreviewCacheEntry* PreviewCache::Acquire(Prototype* prototype) {
  const uintptr_t key = reinterpret_cast<uintptr_t>(prototype);
  auto it = mEntries.find(key);
  if (it == mEntries.end()) {
    auto* entry = new PreviewCacheEntry();
    entry->prototype = prototype;
    entry->lastUse = Now();
    it = mEntries.emplace(key, entry).first;
    if (Debug() && prototype != nullptr) ConPrintf("cache: added %S", prototype->GetName().c_str());
  }
  ++it->second->users;
  return it->second;
}

void PreviewCache::Release(PreviewCacheEntry* entry) {
  if (entry == nullptr) return;
  auto it = mEntries.find(reinterpret_cast<uintptr_t>(entry->prototype));
  if (it == mEntries.end() || it->second != entry) return;
  if (--entry->users > 0) return;
  mEntries.erase(it);
  entry->preview.Unload();
  delete entry;
}

void PreviewCache::Request(PreviewCacheEntry* entry) {
  if (entry == nullptr) return;
  entry->needsPicture = true;
  entry->Touch(Now());
}

void PreviewCache::Render() {
  int n = 0;
  for (auto& [key, entry] : mEntries) {
    (void)key;
    if (!entry->needsPicture) continue;
    if (n >= kSlotCount) {
      // No slot this frame; the picture is still wanted.
      entry->slot = nullptr;
      continue;
    }
    const PreviewSlot& slot = mSlots[n++];
    if (!entry->preview.IsBuilt()) entry->preview.Build(entry->prototype, false);
    const PreviewBox box = entry->preview.GetBoundingBox();
    float size = 1.7f * (box.max - box.min).GetLength();
    if (size < 1.0f) size = 1000.0f;
    const VisVector_cl target(50000.0f, 30000.0f, (box.min.z + box.max.z) * 0.5f);
    float angle = static_cast<float>(Now() % 12960u) * 0.0004848137f;
    if (entry->prototype != nullptr && entry->prototype->mIsParticle) angle = 3.1415927f;
    const float side = std::sin(0.7853982f);
    const VisVector_cl camera =
        target + VisVector_cl(side * std::cos(angle), side * std::sin(angle), std::cos(0.7853982f)) * size;
    const VisMatrix3x3_cl rotation = VisMath_cl::MatrixLookAt(camera, target);
    entry->preview.Show(VisVector_cl(50000.0f, 30000.0f, 0.0f), rotation);
    mLastCamera = camera;
    if (mRenderer) mRenderer(*entry, slot, camera, rotation);
    entry->preview.Hide();
    entry->slot = &slot;
    entry->needsPicture = false;
  }
}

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
    (void)key;
    if (!entry->preview.IsBuilt() || now - entry->lastUse <= kUnloadAfter) continue;
    entry->preview.Unload();
    if (Debug() && entry->prototype != nullptr)
      LogPrintf("Preview cache: Removed %S", entry->prototype->GetName().c_str());
  }
}

void PreviewCache::Clear() {
  for (auto& [key, entry] : mEntries) {
    (void)key;
    entry->preview.Unload();
    delete entry;
  }
  mEntries.clear();
}
