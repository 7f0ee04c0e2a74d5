#pragma once
// PrototypeGallery: one page of the prototype list dialog: the prototypes of one folder as a
// scrolling column of cells (preview pictures with the name, or plain name rows), with "New",
// "Edit", "Clone" and the "Previews" check box beside it. The loading window fills the cells'
// prototypes a few per frame through the list interface.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "editor/prototypelist.h"
#include "tools/xcontainer.h"

class Prototype;
class PrototypeGalleryItem;
class XButton;
class XCheckBox;
class XScrollBar;

class PrototypeGallery : public XContainer, public PrototypeList {
 public:
  static constexpr float kCellWidth = 196.0f;
  static constexpr float kPreviewHeight = 120.0f, kListHeight = 24.0f;
  static constexpr int kFixedChildren = 5;  // the scroll bar, three buttons, the check box

  PrototypeGallery(const XRect& rect, const char* caption, const BLWString& folder);

  void AddItem(const char* caption, Prototype* prototype);
  void RemoveItem(const char* name);
  bool IsItem(const XControl* control) const;
  Prototype* GetSelectedPrototype() const;
  void Select(Prototype* prototype);
  virtual void SetPreviewMode(bool on);
  virtual void Sort(bool ascending);
  bool OnEvent(const XEvent& event) override;
  bool HandleEvent(const XEvent& event) override;

  // Opens the prototype in the object editor when prototypes may be written.
  static void Edit(Prototype* prototype);

  // The cells in child order.
  int GetItemCount() const override;
  PrototypeGalleryItem* GetItem(int index) const;
  bool IsPreviewMode() const;
  float GetPitch() const { return (IsPreviewMode() ? kPreviewHeight : kListHeight) + 2.0f; }
  const BLWString& GetFolder() const { return mFolder; }
  const BLString& GetPendingSelection() const { return mPending; }
  XScrollBar* GetScrollBar() const { return mScrollBar; }
  XButton* GetNewButton() const { return mNew; }
  XButton* GetEditButton() const { return mEdit; }
  XButton* GetCloneButton() const { return mClone; }
  XCheckBox* GetPreviewsBox() const { return mPreviews; }
  // The cells placed again at the scroll position (and a pending selection retried).
  void Relayout();

  // The loading window's view of the cells.
  bool NeedsLoading(int index) const override;
  BLString GetItemText(int index) const override;
  void SetItemText(int index, const BLString& text) override;
  void SetItemPrototype(int index, Prototype* prototype) override;
  void Refresh(int how) override;
  XControl* GetControl() override;
  XListener* GetListener() const override { return const_cast<PrototypeGallery*>(this); }
  int GetSelection() const override;

 private:
  void UpdateScrollRange();
  // A file chosen for "New" or "Clone".
  void Create(const BLString& file, bool clone);

  XScrollBar* mScrollBar = nullptr;
  XButton* mNew = nullptr;
  XButton* mEdit = nullptr;
  XButton* mClone = nullptr;
  XCheckBox* mPreviews = nullptr;
  int mItemCount = 0;
  BLWString mFolder;
  BLString mPending;
};
