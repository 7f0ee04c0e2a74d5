#pragma once
// DlgEdit: the tool window "DlgEdit" in which tool dialogs are drawn by hand and saved as dialog
// files. It holds a palette of the fifteen control types, a canvas window "Dialog" that stands
// for the dialog being built, a property panel (name, caption with its hotkey in parentheses,
// active, x, y, w, h, "Assign", "Delete", "Capture2grp" and the item list) and the "&Edit" menu
// ("&Clear", "&Load", "&Save"). Each placed control sits in a selection frame through which it
// is selected, moved and resized; groups hold the frames of their controls. "Show &Dialog
// Editor" in the Tools menu shows it.
#include <map>
#include <vector>

#include "baselib/strings/blstring.h"
#include "tools/dlgedititem.h"
#include "tools/xlistener.h"
#include "tools/xrect.h"

class XButton;
class XCheckBox;
class XContainer;
class XControl;
class XEditBox;
class XLabel;
class XListBox;
class XMenuBar;
class XMenuItem;
class XMenuPopup;
class XWindow;
class XmlElement;

class DlgEdit : public XListener {
 public:
  static constexpr int kPaletteCount = 15;
  struct PaletteEntry {
    const char* caption;
    int tag;
    const char* name;  // the numbered name's format; null: the caption is the name
    float w, h;
  };
  static const PaletteEntry kPalette[kPaletteCount];

  DlgEdit();
  // The main window with everything in it, the menu entry and the items.
  ~DlgEdit() override;

  // Files a placed control (its frame goes into the container) and selects it.
  DlgEditItem* AddItem(int tag, XContainer* container, XControl* control, const char* name);
  void Select(DlgEditItem* item);
  void RefreshProperties();
  void CaptureIntoGroup();
  // The selection and, for a group, every item inside it.
  void Delete();
  void Clear();
  // Reads a dialog file; a file that cannot be read leaves the design (with the message box).
  bool Load(const char* fileName);
  // Writes the design; false (with the message box) when the file cannot be written.
  bool Save(const char* fileName);
  // A new control of the palette's row, placed at (5, 5) in the container.
  DlgEditItem* CreateFromPalette(int row);
  bool OnEvent(const XEvent& event) override;

  XWindow* GetMainWindow() const { return mMain; }
  XWindow* GetCanvas() const { return mCanvas; }
  XWindow* GetProperties() const { return mProperties; }
  XWindow* GetPalette() const { return mPaletteWindow; }
  XButton* GetPaletteButton(int row) const { return mPaletteButtons[row]; }
  XEditBox* GetNameBox() const { return mNameBox; }
  XEditBox* GetCaptionBox() const { return mCaptionBox; }
  XCheckBox* GetActiveBox() const { return mActiveBox; }
  XEditBox* GetGeometryBox(int index) const { return mGeometry[index]; }
  XButton* GetAssignButton() const { return mAssign; }
  XButton* GetDeleteButton() const { return mDeleteButton; }
  XButton* GetCaptureButton() const { return mCapture; }
  XListBox* GetItemList() const { return mItemList; }
  XMenuItem* GetMenuItem() const { return mItem; }
  XMenuBar* GetMenuBar() const { return mMenuBar; }
  XMenuPopup* GetEditMenu() const { return mEditMenu; }
  XMenuItem* GetClearItem() const { return mClearItem; }
  XMenuItem* GetLoadItem() const { return mLoadItem; }
  XMenuItem* GetSaveItem() const { return mSaveItem; }
  DlgEditItem* GetSelection() const { return mSelection; }
  XContainer* GetContainer() const { return mContainer; }
  const BLString& GetHelpText() const { return mHelpText; }
  int GetItemCount() const { return static_cast<int>(mItems.size()); }
  // The items in name order.
  std::vector<DlgEditItem*> GetItems() const;
  // The first item of the name, or null.
  DlgEditItem* FindItem(const char* name) const;
  DlgEditItem* ItemOfHandle(int handle) const;
  DlgEditItem* ItemOfFrame(const XControl* frame) const;
  // The sort key of an item in a save.
  BLString SortKey(const DlgEditItem& item, int number) const;

 private:
  void BuildWindows();
  void BuildProperties();
  void LoadControl(const XmlElement& element, int depth);
  void WriteControl(XmlElement& parent, DlgEditItem& item);
  // Takes the item out of the map and the list and deletes its control, its frame and itself.
  void DestroyItem(DlgEditItem* item);
  // Whether the container lies inside the control (the control itself, or a group within it).
  bool Contains(const XControl* control, const XContainer* container) const;
  // Moves the frame into the container, keeping its offset from the origin; false when that
  // would put a group into itself.
  bool MoveFrameInto(DlgEditItem& item, XContainer* container, bool keepScreenPosition);
  XRect ReferenceClient(const DlgEditItem& item) const;
  void SetBoxNumber(XEditBox* box, int value);
  void ShowSelection(DlgEditItem* item);

  std::multimap<BLString, DlgEditItem*> mItems;
  XWindow* mMain = nullptr;
  XWindow* mCanvas = nullptr;
  XWindow* mProperties = nullptr;
  XWindow* mPaletteWindow = nullptr;
  XMenuBar* mMenuBar = nullptr;
  XMenuPopup* mEditMenu = nullptr;
  XMenuItem* mClearItem = nullptr;
  XMenuItem* mLoadItem = nullptr;
  XMenuItem* mSaveItem = nullptr;
  XButton* mPaletteButtons[kPaletteCount] = {};
  XEditBox* mNameBox = nullptr;
  XEditBox* mCaptionBox = nullptr;
  XCheckBox* mActiveBox = nullptr;
  XEditBox* mGeometry[4] = {};
  XButton* mAssign = nullptr;
  XButton* mDeleteButton = nullptr;
  XButton* mCapture = nullptr;
  XListBox* mItemList = nullptr;
  XMenuItem* mItem = nullptr;
  DlgEditItem* mSelection = nullptr;
  XContainer* mContainer = nullptr;
  BLString mHelpText{""};
  BLString mLoadFile{""};  // the file being loaded, for messages
  int mCounter = 0;
  int mNextHandle = 1;
};
