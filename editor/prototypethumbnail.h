#pragma once
// PrototypeThumbnail: a small control with the live, turning picture of one prototype from the
// editor's preview cache. Each draw asks the cache for the picture and draws the slot the entry
// has; it takes no input.
#include "tools/xcontrol.h"

class Prototype;
struct PreviewCacheEntry;

class PrototypeThumbnail : public XControl {
 public:
  PrototypeThumbnail(const XRect& rect, const char* caption);
  ~PrototypeThumbnail() override;

  // Null releases the held entry at once; another prototype takes its entry at the next draw.
  void SetPrototype(Prototype* prototype);
  Prototype* GetPrototype() const { return mPrototype; }
  PreviewCacheEntry* GetEntry() const { return mEntry; }
  void Draw() override;
  bool HandleEvent(const XEvent&) override { return false; }

  // The background, the frame and, for a prototype, the cache's picture over the rectangle:
  // shared with the gallery's cells. entry is the reference the caller holds.
  static void DrawBackground(const XRect& rect, uint32_t topLeft, uint32_t bottomRight);
  static void DrawPicture(const XRect& rect, Prototype* prototype, PreviewCacheEntry*& entry);
  static void ReleaseEntry(PreviewCacheEntry*& entry);

 private:
  Prototype* mPrototype = nullptr;
  PreviewCacheEntry* mEntry = nullptr;  // one reference held
};
