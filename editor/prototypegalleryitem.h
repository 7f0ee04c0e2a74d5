#pragma once
// PrototypeGalleryItem: one cell of a prototype gallery: the prototype's file name until the
// loader has set the prototype, then its name, and in preview mode the cache's turning picture.
// A press selects the cell (and inside the picture box, without Shift, arms placing it); a double
// click opens the prototype in the object editor.
#include "tools/xcontrol.h"

class Prototype;
struct PreviewCacheEntry;

class PrototypeGalleryItem : public XControl {
 public:
  static constexpr float kPictureX = 2.0f, kPictureY = 18.0f, kPictureW = 128.0f, kPictureH = 96.0f;

  PrototypeGalleryItem(const XRect& rect, const char* caption, Prototype* prototype, bool listMode);
  ~PrototypeGalleryItem() override;

  void SetPrototype(Prototype* prototype) { mPrototype = prototype; }
  Prototype* GetPrototype() const { return mPrototype; }
  void SetSelected(bool selected) { mSelected = selected; }
  bool IsSelected() const { return mSelected; }
  void SetListMode(bool listMode) { mListMode = listMode; }
  bool IsListMode() const { return mListMode; }
  PreviewCacheEntry* GetEntry() const { return mEntry; }
  virtual bool IsClick(const XEvent& event) const { return event.type == XEV_CLICK; }

  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

 private:
  Prototype* mPrototype;
  PreviewCacheEntry* mEntry = nullptr;  // one reference held
  bool mSelected = false;
  bool mListMode;
};
