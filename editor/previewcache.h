#pragma once
// PreviewCache: the small rotating pictures of prototypes that the prototype gallery and lists
// show. One entry per prototype that some thumbnail holds (Acquire / Release); a thumbnail that
// draws an entry asks for a picture (Request). Render gives the first five requested entries of a
// frame, in key order, one of the five shared slots each and draws their pictures; Expire, at most
// once a second, unloads the preview objects of entries that nobody asked for in ten seconds.
// The picture itself is drawn by the renderer installed (none: the slot is given, nothing drawn).
#include <cstdint>
#include <functional>
#include <map>

#include "baselib/strings/blstring.h"
#include "editor/previewscene.h"

class Prototype;

struct PreviewSlot {
  int index = 0;
  BLString texture;  // "base:/textures/previews/preview%i_nos3tc.tga"
};

struct PreviewCacheEntry {
  Prototype* prototype = nullptr;
  PreviewScene preview;
  const PreviewSlot* slot = nullptr;
  bool needsPicture = false;
  uint32_t lastUse = 0;  // ms of the toolkit's clock
  int users = 0;
  // A thumbnail draws the entry: it asks for a picture and counts as a use.
  void Touch(uint32_t now) { lastUse = now; }
};

class PreviewCache {
 public:
  static constexpr int kSlotCount = 5;
  static constexpr uint32_t kExpireInterval = 1000;
  static constexpr uint32_t kUnloadAfter = 10000;
  static constexpr int kPixelBufferSize = 0x10000;

  // The camera of a picture: the entry, its slot, the camera position and rotation.
  using Renderer = std::function<void(PreviewCacheEntry&, const PreviewSlot&, const VisVector_cl&,
                                      const VisMatrix3x3_cl&)>;

  PreviewCache();
  ~PreviewCache();
  PreviewCache(const PreviewCache&) = delete;
  PreviewCache& operator=(const PreviewCache&) = delete;

  PreviewCacheEntry* Acquire(Prototype* prototype);
  void Release(PreviewCacheEntry* entry);
  // A thumbnail draws the entry: a picture is wanted and the entry was used now.
  void Request(PreviewCacheEntry* entry);
  void Render();
  void Expire();
  // Every entry goes (the prototypes of a modification that is left).
  void Clear();

  void SetRenderer(Renderer renderer) { mRenderer = std::move(renderer); }
  int GetEntryCount() const { return static_cast<int>(mEntries.size()); }
  const PreviewSlot& GetSlot(int index) const { return mSlots[index]; }
  // The camera of the last picture drawn.
  const VisVector_cl& GetLastCamera() const { return mLastCamera; }

 private:
  std::map<uintptr_t, PreviewCacheEntry*> mEntries;
  PreviewSlot mSlots[kSlotCount];
  Renderer mRenderer;
  bool mExpireStarted = false;
  uint32_t mLastExpire = 0;
  VisVector_cl mLastCamera{0.0f, 0.0f, 0.0f};
};
