#pragma once
// PreviewCache: the small rotating pictures of prototypes that the prototype gallery and lists
// show. One entry per prototype that some thumbnail holds (Acquire / Release), kept in the order
// of the prototypes' file names; a thumbnail that draws an entry asks for a picture (Request).
// Render gives the first five requested entries of a frame one of the five slots each and renders
// their pictures into the slots' targets; Expire, at most once a second, unloads the preview
// objects of entries that nobody asked for in ten seconds (the entry stays for its holders).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "baselib/strings/blstring.h"
#include "editor/previewscene.h"

class Prototype;
class VisContextCamera_cl;
class VisRenderContext_cl;
class VTexture;
class VTextureObject;

struct PreviewSlot {
  int index = 0;
  BLString texture;                         // "base:/textures/previews/preview%i_nos3tc.tga"
  VTexture* file = nullptr;                 // the named texture, from the texture cache
  VisRenderContext_cl* context = nullptr;   // one reference held; its target is the picture
  VisContextCamera_cl* camera = nullptr;    // one reference held
  // The picture (null when the engine made no target).
  VTextureObject* GetTarget() const;
};

struct PreviewCacheEntry {
  Prototype* prototype = nullptr;
  PreviewScene preview;
  const PreviewSlot* slot = nullptr;
  bool needsPicture = false;
  uint32_t lastUse = 0;  // ms of the toolkit's clock
  int users = 0;
  void Touch(uint32_t now) { lastUse = now; }
};

class PreviewCache {
 public:
  static constexpr int kSlotCount = 5;
  static constexpr int kSlotSize = 128;
  static constexpr uint32_t kExpireInterval = 1000;
  static constexpr uint32_t kUnloadAfter = 10000;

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
  // Every entry goes (the prototypes of a modification that is left). An entry that holders still
  // have loses its prototype and preview and lives on outside the cache until its last Release.
  void Clear();

  int GetEntryCount() const { return static_cast<int>(mEntries.size()); }
  const PreviewSlot& GetSlot(int index) const { return mSlots[index]; }
  // Renders of the last Render.
  int GetLastRenderCount() const { return mLastRenders; }

 private:
  // The file name folded to lower case, then the address: prototypes of one name stay apart.
  using Key = std::pair<std::string, uintptr_t>;
  static Key KeyOf(Prototype* prototype);

  std::map<Key, PreviewCacheEntry*> mEntries;
  std::set<PreviewCacheEntry*> mDetached;  // held entries of a Clear
  PreviewSlot mSlots[kSlotCount];
  bool mExpireStarted = false;
  uint32_t mLastExpire = 0;
  int mLastRenders = 0;
};
