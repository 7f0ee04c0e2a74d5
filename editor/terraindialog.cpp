/*
 * Builds the two dialogs and the menus, then turns their events into changes of the painting
 * values and of the scene's floor. OnEvent settles the close box and the file requester's answers
 * first, then the masks, then clicks, steppers and typed numbers. A new brush, strength or size
 * goes through StoreSettings, which files the current values under the mode and copies them to the
 * editor's cursor; SetMode goes the other way and reads them back. A floor command takes two
 * events: the click opens the requester on behalf of a control, and the answer is dispatched on
 * that control.
 */
#include "editor/terraindialog.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "app/registrations/baseregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "editor/editor.h"
#include "editor/importtexturedialog.h"
#include "editor/mapoverview.h"
#include "editor/terrainmask.h"
#include "editor/terraintool.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xfilerequester.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xmenubar.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"
#include "world/escene.h"
#include "world/floortextureset.h"

namespace {

// Indexed by Mode, as are the colours below, so the order must follow the enum.
constexpr const char* kModeButtons[4] = {"Lower", "Raise", "Set", "Soften"};
constexpr uint32_t kModeColours[4] = {0xff40c0c0u, 0xffc040c0u, 0xffc0c0c0u, 0xffc0c040u};

// Folds ASCII letters only; other bytes compare by their value.
int FoldBrushKey(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// The floor commands: entry, requester title, extension, filter, flags.
struct FloorCommand {
  const char* caption;
  const char* title;
  const char* extension;
  const char* filter;
  int flags;
};
constexpr FloorCommand kLoadTexture = {"Load &texture", "Load texture", ".zuv", "*.zuv", 33};
constexpr FloorCommand kImportTexture = {"&Import texture", "Import texture", ".tga", "*.tga", 1};
// No caption, because no menu entry starts it: it is the second step of a texture import.
constexpr FloorCommand kSaveTexture = {nullptr, "Save floor texture", ".zuv", "*.zuv", 34};
constexpr FloorCommand kLoadFloor = {"&Load floor", "Load floor", ".z3tm", "*.z3tm", 1};
constexpr FloorCommand kSaveFloor = {"&Save floor", "Save floor", ".z3tm", "*.z3tm", 34};
constexpr FloorCommand kImportFloor = {"Import &floor", "Import floor", ".tga", "*.tga;*.jpg;*.tex;*.bmp;*.png;*.tif",
                                       1};

// The asking control travels with the request and is what OnFloorAnswer later recognises the
// command by. Without a requester nothing opens.
void AskFloorFile(XListener* listener, const FloorCommand& command, XControl* asking) {
  if (XFileRequester* requester = XGUI::GetFileRequester())
    requester->Open(listener, command.title, command.extension, command.filter, command.flags, asking);
}

}  // namespace

// Orders the brush map without regard to case, so "Soft.tga" and "soft.tga" are one key. Equal
// strings meet at the terminating 0 and give false, as a map's ordering requires; a prefix sorts
// before the longer key.
bool TerrainDialog::KeyLess::operator()(const BLString& a, const BLString& b) const {
  const char* x = a.Text();
  const char* y = b.Text();
  for (;; ++x, ++y) {
    const int cx = FoldBrushKey(static_cast<unsigned char>(*x)), cy = FoldBrushKey(static_cast<unsigned char>(*y));
    if (cx != cy || cx == 0) return cx < cy;
  }
}

// The table is indexed by the script's number: 0 gives kRaise (1), 3 gives kSet (2).
int TerrainDialog::ModeOfScriptMode(int scriptMode) {
  static constexpr int kDialogModes[4] = {kRaise, kLower, kSoften, kSet};
  return scriptMode >= 0 && scriptMode < 4 ? kDialogModes[scriptMode] : -1;
}

TerrainDialog::TerrainDialog(TerrainTool& tool) : mTool(tool) {
  // 1: the dialog and its controls.
  mDialog.reset(new (std::nothrow) XDialog("base:/UI/Dialogs/terrain.xml", "Terrain", this, 3, 0, 35));
  if (mDialog != nullptr) {
    for (int i = 0; i < 4; ++i) {
      // The cast gives null for a control of another type, so the control members may be null and
      // are tested before use.
      mModeButtons[i] = dynamic_cast<XToggleButton*>(mDialog->GetControl(kModeButtons[i]));
      if (mModeButtons[i] != nullptr) mModeButtons[i]->SetColor(kModeColours[i]);
    }
    mStrengthEdit = dynamic_cast<XEditBox*>(mDialog->GetControl("StrengthEdit"));
    mSizeEdit = dynamic_cast<XEditBox*>(mDialog->GetControl("SizeEdit"));
    mStrengthUp = mDialog->GetControl("Strength+");
    mStrengthDown = mDialog->GetControl("Strength-");
    mSizeUp = mDialog->GetControl("Size+");
    mSizeDown = mDialog->GetControl("Size-");
    mMasksButton = dynamic_cast<XToggleButton*>(mDialog->GetControl("Masks"));
  }
  // 2: the masks' dialog to its right.
  int x = 0, y = 35;
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr) {
    const XRect rect = mDialog->GetWindow()->GetRect();
    // Two units right of the terrain window: at x = 0 and 200 wide, the masks start at 202.
    // Without a window the defaults 0 and 35 stand.
    x = int(rect.x + rect.w) + 2;
    y = int(rect.y);
  }
  mMasksDialog.reset(new (std::nothrow) XDialog("base:/UI/Dialogs/masks.xml", "Masks", this, 3, x, y));
  if (mMasksDialog != nullptr) {
    mActive = dynamic_cast<XToggleButton*>(mMasksDialog->GetControl("Active"));
    mExclude = dynamic_cast<XToggleButton*>(mMasksDialog->GetControl("Exclude"));
    mNewMask = mMasksDialog->GetControl("New");
    mDeleteMask = mMasksDialog->GetControl("Delete");
    mGotoMask = mMasksDialog->GetControl("GotoMask");
    mMaskList = dynamic_cast<XListBox*>(mMasksDialog->GetControl("MaskList"));
    mMaskName = dynamic_cast<XEditBox*>(mMasksDialog->GetControl("MaskName"));
    if (mMaskName != nullptr) mMaskName->SetFreeInput(true);
  }
  // 3 and 4: the menu bar with the brushes and the floor commands.
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr) {
    mMenuBar = new (std::nothrow) XMenuBar();
    if (mMenuBar != nullptr) {
      mMenuBar->SetListener(this);
      mDialog->GetWindow()->AddChild(mMenuBar);
      mBrushMenu = mMenuBar->AddMenu(new (std::nothrow) XMenuPopup("&Brush"));
      mFloorMenu = mMenuBar->AddMenu(new (std::nothrow) XMenuPopup("&Floor"));
    }
  }
  // Runs after the menus exist, as readable brushes get their entries here, and before the first
  // values, which need the first brush.
  ReadBrushes();
  BuildFloorMenu();
  // 5: the first values.
  const TerrainBrush* first = mBrushes.empty() ? nullptr : mBrushes.begin()->second.get();
  // All four modes must be filled before SetMode below, which loads the current values from here.
  // With no readable brush the pointer is null.
  mSettings[kLower] = mSettings[kRaise] = Settings{first, 300, 10};
  mSettings[kSet] = mSettings[kSoften] = Settings{first, 20000, 10};
  mBrush = first;
  WriteNumber(mStrengthEdit, 300);
  WriteNumber(mSizeEdit, 10);
  SetMode(kRaise);
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr && mMenuBar != nullptr)
    mDialog->GetWindow()->MoveTo(0.0f, mMenuBar->GetRect().h + 2.0f);
}

TerrainDialog::~TerrainDialog() {
  // Only listed masks are deleted; one taken out by RemoveMask belongs to its holder.
  for (auto& [id, mask] : mMasks) delete mask;
  mMasks.clear();
  // The window deletes the menu bar with its children.
  mMasksDialog.reset();
  mDialog.reset();
}

void TerrainDialog::ReadBrushes() {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs != nullptr) {
    const BLWString pattern = (BLString(kBrushPrefix) + "*.tga").ToWide();
    if (BLFSFindHandle* find = fs->FindFirst(pattern)) {
      do {
        // In a do-while loop, continue still evaluates the condition, so the search moves on.
        if (find->IsDirectory()) continue;
        const BLString key = BLString::Printf("%s%s", kBrushPrefix, find->GetName().ToNarrow().Text());
        // Names that differ only in case count as the same brush; the first one found stays.
        if (mBrushes.count(key) != 0) continue;
        auto brush = std::make_unique<TerrainBrush>();
        brush->key = key;
        mBrushes.emplace(key, std::move(brush));
      } while (fs->FindNext(find));
      fs->FindClose(find);
    }
  }
  // A brush whose image cannot be read is not offered.
  for (auto it = mBrushes.begin(); it != mBrushes.end();) {
    if (!it->second->Load()) {
      // erase returns the next element, so this path must not increment the iterator as well.
      it = mBrushes.erase(it);
      continue;
    }
    // Entries are added in key order, and only once the image has loaded. Without a brush menu
    // menuItem stays null.
    if (mBrushMenu != nullptr) it->second->menuItem = mBrushMenu->AddItem(it->first.Text());
    ++it;
  }
}

void TerrainDialog::BuildFloorMenu() {
  if (mFloorMenu == nullptr) return;
  mLoadTexture = mFloorMenu->AddItem(kLoadTexture.caption);
  mImportTexture = mFloorMenu->AddItem(kImportTexture.caption);
  mFloorMenu->AddItem("-");
  mLoadFloor = mFloorMenu->AddItem(kLoadFloor.caption);
  mSaveFloor = mFloorMenu->AddItem(kSaveFloor.caption);
  mFloorMenu->AddItem("-");
  mImportFloor = mFloorMenu->AddItem(kImportFloor.caption);
  // The second step of a texture import asks for the menu itself.
  mImportTextureTarget = mFloorMenu;
}

// The caption must include its ampersand, as in "Load &texture".
XControl* TerrainDialog::GetFloorItem(const char* caption) const {
  if (mFloorMenu == nullptr) return nullptr;
  for (int i = 0; i < mFloorMenu->GetItemCount(); ++i)
    if (XMenuItem* item = mFloorMenu->GetItem(i); item != nullptr && item->GetCaption() == BLString(caption)) return item;
  return nullptr;
}

// The pointer stays good for the dialog's lifetime, because brushes are erased only in
// ReadBrushes, during construction.
const TerrainBrush* TerrainDialog::FindBrush(const BLString& key) const {
  auto it = mBrushes.find(key);
  return it != mBrushes.end() ? it->second.get() : nullptr;
}

std::vector<const TerrainBrush*> TerrainDialog::GetBrushes() const {
  std::vector<const TerrainBrush*> out;
  for (const auto& [key, brush] : mBrushes) out.push_back(brush.get());
  return out;
}

// Call it after changing a current value. A strength of 500 set while raising is copied to lower
// too, whereas set and soften keep their own.
void TerrainDialog::StoreSettings() {
  mSettings[mMode] = Settings{mBrush, mStrength, mSize};
  if (mMode == kRaise) mSettings[kLower] = mSettings[kRaise];
  if (mMode == kLower) mSettings[kRaise] = mSettings[kLower];
  UpdateCursor();
}

// The cursor works on copies, so a change of mode, size or brush shows there only after this call.
void TerrainDialog::UpdateCursor() {
  if (gEditor == nullptr) return;
  BrushCursorSettings& cursor = gEditor->GetBrushCursorSettings();
  cursor.mode = mMode;
  cursor.size = mSize;
  cursor.brush = mBrush;
  cursor.masksDown = IsMasksDown();
}

void TerrainDialog::WriteNumber(XEditBox* box, int value) {
  if (box != nullptr) box->SetCaption(BLString::Printf("%i", value).Text());
}

// Text that does not start with a number reads as 0, and "12ab" as 12. The limit of a thousand
// million leaves ApplyStep room to add a step without overflowing an int.
int TerrainDialog::ReadNumber(const XEditBox* box) {
  if (box == nullptr) return 0;
  const long value = std::strtol(box->GetCaption().Text(), nullptr, 10);
  return int(std::clamp<long>(value, -1000000000L, 1000000000L));
}

// The old mode's values need no saving here, since whatever changes them has already called
// StoreSettings. A number outside 0 to 3 changes nothing.
void TerrainDialog::SetMode(int mode) {
  if (mode < 0 || mode > 3) return;
  for (int i = 0; i < 4; ++i)
    if (mModeButtons[i] != nullptr) mModeButtons[i]->SetDown(i == mode ? 1 : 0);
  mMode = mode;
  mBrush = mSettings[mode].brush;
  mStrength = mSettings[mode].strength;
  mSize = mSettings[mode].size;
  WriteNumber(mStrengthEdit, mStrength);
  WriteNumber(mSizeEdit, mSize);
  UpdateCursor();
}

// Writes the clamped value back, so the box shows what is really used: 70000 becomes 65535.
void TerrainDialog::SetStrength(int strength) {
  mStrength = std::clamp(strength, 0, kMaxStrength);
  StoreSettings();
  WriteNumber(mStrengthEdit, mStrength);
}

void TerrainDialog::SetSize(int size) {
  mSize = std::clamp(size, 1, kMaxSize);
  StoreSettings();
  WriteNumber(mSizeEdit, mSize);
}

bool TerrainDialog::SetBrush(const BLString& key) {
  const TerrainBrush* brush = FindBrush(key);
  if (brush == nullptr) return false;
  mBrush = brush;
  StoreSettings();
  return true;
}

void TerrainDialog::Show(bool shown) {
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(shown);
}

bool TerrainDialog::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

// Starts from the number in the box, not from the member, so typed digits not yet confirmed count:
// with 400 in the box, one step down gives 399. A sender that is not a strength stepper is taken
// for a size one, so callers must check first.
void TerrainDialog::ApplyStep(XControl* sender, int step) {
  if (sender == mStrengthUp || sender == mStrengthDown) {
    const int value = ReadNumber(mStrengthEdit) + (sender == mStrengthUp ? step : -step);
    SetStrength(value);
  } else {
    const int value = ReadNumber(mSizeEdit) + (sender == mSizeUp ? step : -step);
    SetSize(value);
  }
}

bool TerrainDialog::OnEvent(const XEvent& event) {
  XControl* sender = event.sender;
  // The window's close box leaves the mode as every tool's does.
  if (event.type == XEV_CLOSE && mDialog != nullptr && sender != nullptr && sender == mDialog->GetWindow())
    return mTool.OnEvent(event);
  if (event.type == XEV_FILE_OK || event.type == XEV_FILE_CANCEL) {
    XFileRequester* requester = XGUI::GetFileRequester();
    XControl* asking = requester != nullptr ? static_cast<XControl*>(requester->GetUserData()) : nullptr;
    // A cancelled requester is used up here and changes nothing. In a texture import the
    // remembered source just waits to be overwritten by the next one.
    if (event.type == XEV_FILE_CANCEL) return true;
    return OnFloorAnswer(asking);
  }
  // The masks get the event before the terrain controls; what they handle goes no further.
  if (OnMasksEvent(event)) return true;
  const bool stepper = sender != nullptr && (sender == mStrengthUp || sender == mStrengthDown ||
                                              sender == mSizeUp || sender == mSizeDown);
  if (event.type == XEV_CLICK) {
    for (int i = 0; i < 4; ++i)
      if (sender != nullptr && sender == mModeButtons[i]) {
        SetMode(i);
        return true;
      }
    if (stepper) {
      ApplyStep(sender, 1);
      return true;
    }
    if (sender != nullptr && sender == mMasksButton) {
      if (IsMasksDown()) ShowMasks();
      else HideMasks();
      return true;
    }
    // The null test on the sender matters: a brush without a menu entry has a null menuItem, which
    // a null sender would otherwise match.
    for (const auto& [key, brush] : mBrushes)
      if (sender != nullptr && sender == brush->menuItem) {
        mBrush = brush.get();
        StoreSettings();
        if (cvar::s_debug().GetInt() != 0) LogPrintf("Selected brush %s", key.Text());
        return true;
      }
    const FloorCommand* command = nullptr;
    // From here on the sender is not null, so floor items that were never created cannot match it.
    if (sender == nullptr) return false;
    if (sender == mLoadTexture) command = &kLoadTexture;
    else if (sender == mImportTexture) command = &kImportTexture;
    else if (sender == mLoadFloor) command = &kLoadFloor;
    else if (sender == mSaveFloor) command = &kSaveFloor;
    else if (sender == mImportFloor) command = &kImportFloor;
    if (command == nullptr) return false;
    AskFloorFile(this, *command, sender);
    return true;
  }
  if (event.type == XEV_VALUE_CHANGED && stepper) {
    // Integer division drops the remainder: 500 gives two steps, 249 none, and -250 one step in
    // the opposite direction.
    ApplyStep(sender, event.GetInt() / 250);
    return true;
  }
  if (event.type == XEV_SELECT && sender != nullptr && sender == mStrengthEdit) {
    const int typed = ReadNumber(mStrengthEdit);
    mStrength = std::clamp(typed, 0, kMaxStrength);
    StoreSettings();
    // The box is rewritten only when clamping changed the number, so an accepted entry keeps the
    // form in which it was typed.
    if (mStrength != typed) WriteNumber(mStrengthEdit, mStrength);
    return true;
  }
  if (event.type == XEV_SELECT && sender != nullptr && sender == mSizeEdit) {
    const int typed = ReadNumber(mSizeEdit);
    // The lower limit is 1 here, so an empty box, read as 0, becomes size 1.
    mSize = std::clamp(typed, 1, kMaxSize);
    StoreSettings();
    if (mSize != typed) WriteNumber(mSizeEdit, mSize);
    return true;
  }
  return false;
}

bool TerrainDialog::OnFloorAnswer(XControl* item) {
  XFileRequester* requester = XGUI::GetFileRequester();
  if (requester == nullptr || item == nullptr) return false;
  // Copied before the branches, because the import step below opens the same requester again.
  const BLWString path = requester->GetFileName().ToWide();
  if (item == mLoadFloor) {
    if (gEditor != nullptr) gEditor->LoadHeightmapRaw(path);
  } else if (item == mSaveFloor) {
    if (gEditor != nullptr) gEditor->SaveHeightmapRaw(path);
  } else if (item == mLoadTexture) {
    if (gScene != nullptr && gScene->mTerrainTextures != nullptr && !gScene->mTerrainTextures->Open(path))
      LogPrintf("?Terrain: the floor texture %S could not be opened", path.c_str());
  } else if (item == mImportTexture) {
    // The source must be kept over the second question; its answer arrives as a separate event
    // that carries only the target path.
    mTextureSource = path;
    AskFloorFile(this, kSaveTexture, mImportTextureTarget);
  } else if (item == mImportTextureTarget) {
    // Scene mode comes first, then the scene's texture set is closed before the import starts, as
    // the chosen target may be the very file it has open.
    if (gEditor != nullptr) gEditor->SetMode(Editor::kModeScene);
    if (gScene != nullptr && gScene->mTerrainTextures != nullptr) gScene->mTerrainTextures->Close();
    if (gEditor != nullptr && gEditor->GetImportTextureDialog() != nullptr)
      gEditor->GetImportTextureDialog()->Start(mTextureSource, path);
  } else if (item == mImportFloor) {
    // The overview is redrawn over the whole colour map, and only after a successful import.
    if (mTool.ImportHeightmap(path) && gEditor != nullptr && gEditor->GetMapOverview() != nullptr && gScene != nullptr)
      gEditor->GetMapOverview()->UpdateRegion(0, 0, gScene->mColorMapWidth, gScene->mColorMapHeight);
  } else {
    // An unknown control makes OnEvent report the answer as not handled.
    return false;
  }
  return true;
}
