/*
 * Lists the saved games of a folder and handles the naming of a new one. RefreshEntries reads the
 * file headers into mEntries, and rows draw from those entries. BeginNewSave puts an unsaved entry
 * on top, which CancelNewSave takes away again or CommitNewName turns into a normal one. The text
 * being typed lives in the list's mEditState: the row's Update copies it there and SetItem
 * restores it from there. Nothing here writes a save file.
 */
#include "Gui/uivi3savegamelist.h"

#include <algorithm>
#include <cstring>

#include "Game/sessionsave.h"
#include "Gui/cvi3mainmenu.h"
#include "Gui/frontcontroller.h"
#include "Gui/uivi3wheelevent.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "engine/core/vision.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"

// --- an entry

void SaveGameEntry::MakeTexts() {
  // The texts are copies taken from the header, so this must run again after the header's time or
  // play time changes.
  int day = 0, month = 0, year = 0, hour = 0, minute = 0;
  header.GetCreationDate(day, month, year, hour, minute);
  timeText = BLWString::Printf(u"%02d:%02d", hour, minute);
  dateText = BLWString::Printf(u"%d.%d.%d", day, month, year);
  // Whole minutes, rounded down: 3599 seconds show as "59 min".
  playTimeText = BLWString::Printf(u"%d min", header.playSeconds / 60);
}

bool SaveGameEntry::HasUsableThumbnail() const {
  const int w = header.thumbnailWidth, h = header.thumbnailHeight, bpp = header.thumbnailBytesPerPixel;
  if (w <= 0 || h <= 0 || (bpp != 3 && bpp != 4)) return false;
  // Limiting each side first and multiplying in 64 bits keeps absurd sizes from wrapping: 65536 x
  // 65536 would become 0 in 32 bits and seem to fit.
  if (w > SaveGameHeader::kThumbnailBytes || h > SaveGameHeader::kThumbnailBytes) return false;
  return static_cast<long long>(w) * h * bpp <= SaveGameHeader::kThumbnailBytes;
}

// --- the list

BLWString UIVi3SaveGameList::SaveFolder() {
  // The active modification's device lists and writes its own saves.
  const BLString mod(cvar::z4_mod().GetString());
  return mod.IsEmpty() ? BLWString(u"base:Save") : BLWString(u"mod:Save");
}

void UIVi3SaveGameList::ClearEntries() { mEntries.clear(); }

void UIVi3SaveGameList::SortEntries() {
  // Newest first. The sort is stable, so saves with equal times stay in the order they were found,
  // and it moves only the pointers, not the entries.
  std::stable_sort(mEntries.begin(), mEntries.end(),
                   [](const std::unique_ptr<SaveGameEntry>& a, const std::unique_ptr<SaveGameEntry>& b) {
                     return a->header.GetCreationTime() > b->header.GetCreationTime();
                   });
}

void UIVi3SaveGameList::RefreshEntries() {
  ClearEntries();
  const BLWString folder = SaveFolder();
  if (BLFileSystem* fs = BLFileSystem::GetExisting()) {
    if (BLFSFindHandle* find = fs->FindFirst(BLWString::Printf(u"%s/*.z4s", folder.c_str()))) {
      do {
        // In a do-while loop, continue goes on to the condition, so FindNext still advances past a
        // skipped file.
        if (find->IsDirectory()) continue;
        auto entry = std::make_unique<SaveGameEntry>();
        entry->fileName = BLWString::Printf(u"%s/%s", folder.c_str(), find->GetName().c_str());
        // A header the reader refuses drops the file from the list; the reader says why.
        if (!ReadSaveGameHeader(BLString(entry->fileName.Text()).Text(), entry->header)) continue;
        // The comment comes from a file and may lack its end; the forced 0 bounds it before it is
        // read as a string.
        entry->header.comment[SaveGameHeader::kCommentChars - 1] = 0;
        entry->MakeTexts();
        mEntries.push_back(std::move(entry));
      } while (fs->FindNext(find));
      fs->FindClose(find);
    }
  }
  SortEntries();
  Refresh(true);
  mMode = 0;
  // Files may have come or gone, so the free slot has to be searched for again.
  mFreeSlotCache = -1;
}

void UIVi3SaveGameList::Clear() {
  ClearEntries();
  mMode = 0;
  mFreeSlotCache = -1;
  mEditState = UITextEditState();
  UIList::Clear();
}

SaveGameEntry* UIVi3SaveGameList::GetEntry(int item) const {
  if (item < 0 || item >= static_cast<int>(mEntries.size())) return nullptr;
  // The entry is held by its own pointer, so its address survives sorting and insertion and ends
  // only when the entry is removed.
  return mEntries[static_cast<size_t>(item)].get();
}

void UIVi3SaveGameList::ResetEditState() {
  mEditState.replaceOnType = false;
  mEditState.editing = true;
  // The caret goes behind the last character, so the text must be set before this is called.
  mEditState.caret = mEditState.text.Length();
}

void UIVi3SaveGameList::SetDefaultComment(SaveGameEntry& entry) {
  BLWString comment;
  GetDefaultSaveGameComment(comment);
  entry.header.SetComment(comment.Text());
}

bool UIVi3SaveGameList::LoadDummyPicture(SaveGameHeader& header) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!Vision::TextureManager.LoadTextureFileToBuffer(kDummyPicture, rgba, width, height) || width <= 0 ||
      height <= 0) {
    // Zero sizes make HasUsableThumbnail refuse the header, so pixels left in the array are not
    // used.
    header.thumbnailWidth = header.thumbnailHeight = header.thumbnailBytesPerPixel = 0;
    return false;
  }
  // Three bytes a pixel, blue-green-red as the view's thumbnail; what does not fit is left out.
  const int w = std::min(width, SaveGameHeader::kThumbnailWidth);
  const int h = std::min(height, SaveGameHeader::kThumbnailHeight);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The source row is as long as the whole picture, the target row only as long as the part
      // kept. With a width of 256 and w at 160, the second row is read from byte 1024 and written
      // from byte 480.
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      uint8_t* q = &header.thumbnail[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
      // Red and blue change places, and the fourth source byte is dropped.
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
    }
  header.thumbnailWidth = w;
  header.thumbnailHeight = h;
  header.thumbnailBytesPerPixel = 3;
  return true;
}

void UIVi3SaveGameList::MakeNewThumbnail(SaveGameHeader& header) {
  if (cvar::z4_make_screenshot().GetBool() && gMainMenu != nullptr) {
    int width = 0, height = 0, bytesPerPixel = 0;
    // The pixels go straight into the header, but the sizes are set only on success; otherwise the
    // dummy picture below supplies both.
    if (gMainMenu->MakeThumbnail(header.thumbnail, width, height, bytesPerPixel) > 0) {
      header.thumbnailWidth = width;
      header.thumbnailHeight = height;
      header.thumbnailBytesPerPixel = bytesPerPixel;
      return;
    }
  }
  LoadDummyPicture(header);
}

int UIVi3SaveGameList::FindFreeSlot() {
  // The slot is remembered until RefreshEntries or Clear resets it, which saves repeated file
  // tests.
  if (mFreeSlotCache >= 0) return mFreeSlotCache;
  BLFileSystem* fs = BLFileSystem::GetExisting();
  for (int n = 0; n < kMaxEntries; ++n) {
    // The lowest unused number wins: with savegame00 and savegame01 present, the result is 2.
    if (fs != nullptr && fs->Exists(BLWString::Printf(u"mod:Save/savegame%02d.z4s", n))) continue;
    mFreeSlotCache = n;
    return n;
  }
  return 0;
}

void UIVi3SaveGameList::BeginNewSave() {
  // A second call while a name is being entered must not add another entry or lose the typed text.
  if (mMode == 1) return;
  ResetEditState();
  mMode = 1;
  ClearSelection();
  // With a full list the mode is still 1 but no entry is added, so a new save can only go to an
  // existing row.
  if (static_cast<int>(mEntries.size()) >= kMaxEntries) return;
  auto entry = std::make_unique<SaveGameEntry>();
  entry->isNew = true;
  entry->fileName = BLWString::Printf(u"mod:Save/savegame%02d.z4s", FindFreeSlot());
  entry->header.version = SaveGameHeader::kVersion;
  // The row shows when it is written: now, until the save sets the time again.
  entry->header.SetCreationTime(LocalFileTimeNow());
  SetDefaultComment(*entry);
  MakeNewThumbnail(entry->header);
  entry->MakeTexts();
  // The default comment becomes the text to edit, and the second reset moves the caret to its end.
  mEditState.text = BLWString(entry->header.comment);
  ResetEditState();
  // The front is the right place without sorting, since the entry was just given the current time.
  // It must be complete by now, because the selection and refresh that follow show it.
  mEntries.insert(mEntries.begin(), std::move(entry));
  SetSelection(0);
  Refresh(true);
}

void UIVi3SaveGameList::CancelNewSave() {
  if (mMode != 1) return;
  mMode = 0;
  ClearSelection();
  // The isNew test protects a real save at the front, as when the list was full or the name has
  // already been committed.
  if (!mEntries.empty() && mEntries.front()->isNew) mEntries.erase(mEntries.begin());
  Refresh(true);
}

void UIVi3SaveGameList::CommitNewName() {
  // Works on whichever entry is selected, a new one or an existing save about to be replaced.
  SaveGameEntry* entry = GetSelectedEntry();
  if (entry == nullptr) return;
  entry->header.SetComment(mEditState.text.Text());
  entry->header.SetCreationTime(LocalFileTimeNow());
  // From now on CancelNewSave keeps the entry. The mode is not changed here.
  entry->isNew = false;
  // Comes after the new time is set, since the date and time texts are made from it.
  entry->MakeTexts();
}

bool UIVi3SaveGameList::OnEvent(const UIEvent& event) {
  if (const int step = UIVi3WheelEvent::ScrollStepWithin(event, *this); step != 0) {
    const auto* wheel = dynamic_cast<const UIVi3WheelEvent*>(&event);
    // As in the base call's place, a wheel step ends here even if the amount is not positive and
    // nothing scrolls.
    if (wheel != nullptr && wheel->GetAmount() > 0.0f) Scroll(step);
    return true;
  }
  return UIList::OnEvent(event);
}

// --- a row

bool UIVi3SaveGameListElement::Initialize() {
  auto text = [this](const char* id) { return dynamic_cast<UIStaticText*>(FindElementById(id)); };
  mSelect = dynamic_cast<UIGeneralButton*>(FindElementById("btnSelect"));
  mScreenshot = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpScreenshot"));
  // The order must match kName to kGameTime and the texts array in SetItem. "Date" leads to the
  // ids "textDateNormal" and "textDateSelected".
  const char* names[4] = {"Name", "Date", "Time", "GameTime"};
  bool complete = mSelect != nullptr && mScreenshot != nullptr;
  for (int i = 0; i < 4; ++i) {
    mNormal[i] = text(BLString::Printf("text%sNormal", names[i]).Text());
    mSelected[i] = text(BLString::Printf("text%sSelected", names[i]).Text());
    complete = complete && mNormal[i] != nullptr && mSelected[i] != nullptr;
  }
  mSelectedBackground = dynamic_cast<UIStaticBitmap*>(FindElementById("bmpSelectedBG"));
  mEdit = dynamic_cast<UITextEdit*>(FindElementById("editName"));
  if (!complete || mSelectedBackground == nullptr || mEdit == nullptr) {
    LogPrintf("?UIVi3SaveGameListElement: the row needs btnSelect, bmpScreenshot, the Normal and Selected texts "
              "of Name, Date, Time and GameTime, bmpSelectedBG and editName");
    return false;
  }
  mEdit->Hide();
  // One character less than the header's array, which leaves room for the closing 0.
  mEdit->SetMaxTextLength(SaveGameHeader::kCommentChars - 1);
  return UIListElement::Initialize();
}

void UIVi3SaveGameListElement::Clear() {
  mList = nullptr;
  mSelect = nullptr;
  mScreenshot = nullptr;
  for (int i = 0; i < 4; ++i) mNormal[i] = mSelected[i] = nullptr;
  mSelectedBackground = nullptr;
  mEdit = nullptr;
  mTexture.reset();
  UIListElement::Clear();
}

void UIVi3SaveGameListElement::Update() {
  UIListElement::Update();
  // Copies the typed text and caret to the list on each update, so CommitNewName finds the current
  // name and a row set anew can carry on with it.
  if (mEdit != nullptr && !mEdit->IsSleeping() && mList != nullptr) mEdit->SaveEditState(mList->GetEditState());
}

void UIVi3SaveGameListElement::SetItem(UIList* list, int item, int row, bool selected) {
  mList = dynamic_cast<UIVi3SaveGameList*>(list);
  SaveGameEntry* entry = mList != nullptr ? mList->GetEntry(item) : nullptr;
  if (entry != nullptr && mEdit != nullptr) {
    // The texture is made on first use and then refilled for later items; Clear releases it.
    if (mTexture == nullptr) mTexture = std::make_unique<UIVi3SaveGameTexture>(row);
    mScreenshot->ChangeBitmap(mTexture->GetName(), false);
    if (mTexture->Load()) {
      const SaveGameHeader& h = entry->header;
      if (entry->HasUsableThumbnail()) {
        mTexture->Update(h.thumbnail, h.thumbnailWidth, h.thumbnailHeight, h.thumbnailBytesPerPixel);
      } else {
        // A damaged thumbnail is not copied: the save stays listed with the dummy picture.
        LogPrintf("?UIVi3SaveGameList: the thumbnail of '%S' (%d x %d, %d bytes a pixel) is not usable",
                  entry->fileName.Text(), h.thumbnailWidth, h.thumbnailHeight, h.thumbnailBytesPerPixel);
        SaveGameHeader dummy;
        if (UIVi3SaveGameList::LoadDummyPicture(dummy))
          mTexture->Update(dummy.thumbnail, dummy.thumbnailWidth, dummy.thumbnailHeight, 3);
      }
    }
    const BLWString texts[4] = {BLWString(entry->header.comment), entry->dateText, entry->timeText,
                                entry->playTimeText};
    // A row can change between normal, selected and editing, so each branch sets both what is
    // shown and what is hidden.
    if (selected) {
      const bool editing = mList->IsEditing();
      if (!editing) {
        mEdit->Hide();
        mSelected[kName]->SetText(texts[kName]);
        mSelected[kName]->Show();
      } else {
        mEdit->Show();
        // This is a copy, so turning editing on here leaves the list's own state as it was.
        UITextEditState state = mList->GetEditState();
        state.editing = true;
        mEdit->RestoreEditState(state);
        mSelected[kName]->Hide();
      }
      for (int i = 0; i < 4; ++i) mNormal[i]->Hide();
      // Starts at kDate because the name was handled above. While editing, the date, time and play
      // time are hidden and only the edit field remains.
      for (int i = kDate; i <= kGameTime; ++i) {
        mSelected[i]->SetText(texts[i]);
        if (editing) mSelected[i]->Hide();
        else mSelected[i]->Show();
      }
      mSelectedBackground->Show();
    } else {
      for (int i = 0; i < 4; ++i) {
        mNormal[i]->SetText(texts[i]);
        mNormal[i]->Show();
        mSelected[i]->Hide();
      }
      mSelectedBackground->Hide();
      mEdit->Hide();
    }
  }
  UIListElement::SetItem(list, item, row, selected);
}

bool UIVi3SaveGameListElement::OnEvent(const UIEvent& event) {
  // The null test on the sender matters before Initialize and after Clear, when mSelect is null
  // too and would equal it.
  if (event.GetType() == UIE_PRESSED && event.GetSender() != nullptr && event.GetSender() == mSelect &&
      mList != nullptr) {
    mList->SetSelection(mItem);
    return true;
  }
  return UIListElement::OnEvent(event);
}
