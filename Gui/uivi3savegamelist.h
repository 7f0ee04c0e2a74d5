#pragma once
// UIVi3SaveGameList: the saved games of the save folder, newest first, one row each with its
// thumbnail, comment, date, time of day and played minutes. In save mode it offers a new top
// row whose comment the player types in place.
// UIVi3SaveGameListElement: one row; its children "btnSelect", "bmpScreenshot", the normal and
// selected name, date, time and game-time texts, "bmpSelectedBG" and "editName" must all be in
// the layout.
#include <memory>
#include <vector>

#include "Gui/uivi3savegametexture.h"
#include "app/savegame.h"
#include "baselib/strings/blwstring.h"
#include "ui/uilist.h"
#include "ui/uilistelement.h"
#include "ui/uitextedit.h"

class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

struct SaveGameEntry {
  BLWString fileName;
  SaveGameHeader header;
  BLWString timeText;      // "%02d:%02d"
  BLWString dateText;      // "%d.%d.%d"
  BLWString playTimeText;  // "%d min"
  bool isNew = false;

  void MakeTexts();
  // Whether the header's thumbnail can be copied: at most 9216 bytes of 3 or 4 bytes a pixel.
  bool HasUsableThumbnail() const;
};

class UIVi3SaveGameList : public UIList {
 public:
  static constexpr int kMaxEntries = 20;
  static constexpr const char* kDummyPicture = "Textures\\save_dummy.tga";

  const char* GetTypeName() const override { return "UIVi3SaveGameList"; }
  const char* GetElementTypeName() const override { return "UIVi3SaveGameListElement"; }
  int GetItemCount() const override { return static_cast<int>(mEntries.size()); }
  bool OnEvent(const UIEvent& event) override;
  void Clear() override;

  // Reads the save folder again.
  void RefreshEntries();
  // Save mode with a new top row (none when the list is full).
  void BeginNewSave();
  // Back to load mode; the new row goes.
  void CancelNewSave();
  // The selected entry takes the typed comment and the current time and is no longer new.
  void CommitNewName();
  bool IsEditing() const { return mMode == 1 && GetSelection() >= 0; }
  bool IsSaveMode() const { return mMode == 1; }
  int FindFreeSlot();
  void ResetEditState();
  static void SetDefaultComment(SaveGameEntry& entry);
  // The picture of the new row: the view's thumbnail, or the dummy picture.
  static void MakeNewThumbnail(SaveGameHeader& header);
  static bool LoadDummyPicture(SaveGameHeader& header);

  SaveGameEntry* GetEntry(int item) const;
  SaveGameEntry* GetSelectedEntry() const { return GetEntry(GetSelection()); }
  UITextEditState& GetEditState() { return mEditState; }
  // The folder the list reads.
  static BLWString SaveFolder();

 private:
  void ClearEntries();
  void SortEntries();

  std::vector<std::unique_ptr<SaveGameEntry>> mEntries;
  int mMode = 0;
  UITextEditState mEditState;
  int mFreeSlotCache = -1;
};

class UIVi3SaveGameListElement : public UIListElement {
 public:
  const char* GetTypeName() const override { return "UIVi3SaveGameListElement"; }
  bool Initialize() override;
  void Clear() override;
  void Update() override;
  void SetItem(UIList* list, int item, int row, bool selected) override;
  bool OnEvent(const UIEvent& event) override;

  UITextEdit* GetEdit() const { return mEdit; }
  UIStaticBitmap* GetScreenshot() const { return mScreenshot; }
  UIStaticText* GetText(bool selected, int which) const { return selected ? mSelected[which] : mNormal[which]; }
  const UIVi3SaveGameTexture* GetTexture() const { return mTexture.get(); }

  enum { kName, kDate, kTime, kGameTime };

 private:
  UIVi3SaveGameList* mList = nullptr;
  UIGeneralButton* mSelect = nullptr;
  UIStaticBitmap* mScreenshot = nullptr;
  UIStaticText* mNormal[4] = {};
  UIStaticText* mSelected[4] = {};
  UIStaticBitmap* mSelectedBackground = nullptr;
  UITextEdit* mEdit = nullptr;
  std::unique_ptr<UIVi3SaveGameTexture> mTexture;
};
