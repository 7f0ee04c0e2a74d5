// The toolbar, its "&Hide/Show" menu and the hidden-kinds word.
#include <cstring>
#include <new>

#include "baselib/commands/commandmanager.h"
#include "editor/editor.h"
#include "editor/editortoolbar.h"
#include "gfx/particlemanager.h"
#include "tools/xcheckbox.h"
#include "tools/xcontrol.h"
#include "tools/xmenubar.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xwindow.h"
#include "world/escene.h"

namespace {

// One line of the menu: the caption it starts with and the bit of mHiddenFlags it flips.
struct HideShowRow {
  const char* caption;
  // For rows that begin with Hide or Show, a set bit means hidden. The caption names what the next
  // click does, so a hidden kind reads "Show".
  uint32_t bit;
};
// In menu order; bit 0 marks the separators and the visibility helpers' item.
constexpr HideShowRow kHideShowRows[] = {
    {"Show &FireObjects", 0x2},
    {"Hide Pa&rticles", 0x4},
    {"Hide Em&itters", 0x1000},
    {"Hide &DetailPolys", 0x100},
    {"Hide Virt&ualObjects", 0x200},
    {"Hide &Triggers", 0x400},
    {"Hide Waitin&gPoints", 0x800},
    {"Hide Stoppi&ngPoints", 0x10000},
    {"Show Path&s", 0x2000},
    {"Hide &Weather", 0x8},
    {"Hide &Objects[Ctrl+F1]", 0x80},
    {"Hide &Vehicles[Ctrl+F2]", 0x20},
    {"Hide &Persons[Ctrl+F3]", 0x10},
    {"Hide &Houses[Ctrl+F4]", 0x40},
    {"Hide &Ceilings", 0x1},
    {"Show Ph&ysics", 0x4000},
    {"Show Routefinder", 0x10000000},
    {"Show Energy&Bars", 0x8000},
    {"Show Fire Chains", 0x20000000},
    {"Hide Object Na&mes", 0x40000000},
    {"Hide Scene2", 0x80000000},
    {"-", 0},
    {"Hide Visibility Helpers[Ctrl+Shift+F1]", 0},
    {"-", 0},
    {"Pause &Animations", 0x2000000},
    {"Tag Per&sons", 0x1000000},
    {"Un&lock Time", 0x4000000},
};

// Compares just the length of the prefix, so "Show Path&s" starts with "Show"; case matters.
bool StartsWith(const BLString& text, const char* prefix) {
  return std::strncmp(text.Text(), prefix, std::strlen(prefix)) == 0;
}

}  // namespace

// The last argument of each call is a mask of modes. -1 has all bits set and so covers each mode,
// while kModeScene | kModeDecals names two. If the toolbar can't be created, the menu isn't built
// either.
void Editor::BuildToolbar() {
  mToolbar = new (std::nothrow) EditorToolbar();
  if (mToolbar == nullptr) return;
  BuildHideShowMenu();
  mHideShowButton = mToolbar->AddMenuButton(" &Hide/Show  ", this, kModeScene);
  mDeleteButton = mToolbar->AddButton("Delete", this, kModeScene);
  mCopyButton = mToolbar->AddButton("Copy", this, kModeScene);
  mPasteButton = mToolbar->AddButton("Paste", this, kModeScene);
  mPropertiesButton = mToolbar->AddButton("Properties", this, kModeScene);
  mBoundsBox = mToolbar->AddCheckBox("Map/Cam bounds", this, -1);
  mSnapBox = mToolbar->AddCheckBox("Snap Angles", this, kModeScene | kModeDecals);
  mAutoSaveBox = mToolbar->AddCheckBox("AutoSave", this, -1);
  mLoopBox = mToolbar->AddCheckBox("Loop Particles", this, -1);
  mLightsButton = mToolbar->AddButton("Lights: Game", this, -1);
  mResetAnglesButton = mToolbar->AddButton("Reset Angles", this, -1);
  const bool bounds = gScene != nullptr && gScene->mMapBoundsBlockCamera;
  // The boxes are brought into line with the state the editor already has, since later clicks copy
  // the box into the setting.
  if (auto* box = dynamic_cast<XCheckBox*>(mBoundsBox)) box->SetChecked(bounds);
  if (auto* box = dynamic_cast<XCheckBox*>(mSnapBox)) box->SetChecked(mSnapAngles);
  if (auto* box = dynamic_cast<XCheckBox*>(mAutoSaveBox)) box->SetChecked(mAutoSave);
  if (auto* box = dynamic_cast<XCheckBox*>(mLoopBox)) box->SetChecked(false);
}

void Editor::BuildHideShowMenu() {
  mToolMenuBar = new (std::nothrow) XMenuBar();
  mHideShowMenu = new (std::nothrow) XMenuPopup("&Hide/Show");
  if (mToolMenuBar == nullptr || mHideShowMenu == nullptr) {
    // The menu and its bar are needed together. Deleting a null menu does nothing, and clearing
    // the pointer makes FindHideShowItem and the toolbar button do nothing later.
    delete mHideShowMenu;
    mHideShowMenu = nullptr;
    return;
  }
  mToolMenuBar->SetListener(this);
  mHideShowMenu->SetListener(this);
  for (const HideShowRow& row : kHideShowRows) {
    XControl* item = mHideShowMenu->AddItem(row.caption);
    if (item == nullptr) continue;
    item->SetListener(this);
    // Separators and the helpers' item both have bit 0; the dash tells them apart. The helpers'
    // item is remembered by pointer because it changes many bits at once.
    if (row.bit != 0) mHideShowBits[item] = row.bit;
    else if (row.caption[0] != '-') mVisibilityHelpersItem = item;
  }
  mToolMenuBar->AddMenu(mHideShowMenu);
  // The bar stays out of sight; the toolbar's button opens its menu.
  mToolMenuBar->Show(false);
  mHiddenFlags = kInitialHiddenFlags;
  mSavedHiddenFlags = 0;
  mVisibilityHelpersHidden = false;
}

// Accepts the caption alone or with the hotkey in brackets, as the table writes it: "Hide &Houses"
// and "Hide &Houses[Ctrl+F4]" can both find the same item. The wording must be the current one,
// since captions change as items are used.
XControl* Editor::FindHideShowItem(const char* caption) const {
  if (mHideShowMenu == nullptr) return nullptr;
  for (int i = 0; i < mHideShowMenu->GetItemCount(); ++i) {
    XMenuItem* item = mHideShowMenu->GetItem(i);
    if (item == nullptr || item->IsSeparator()) continue;
    BLString full = item->GetCaption();
    if (!item->GetHotkeyText().IsEmpty()) full = BLString::Printf("%s[%s]", full.Text(), item->GetHotkeyText().Text());
    if (full == caption || item->GetCaption() == caption) return item;
  }
  return nullptr;
}

// Replaces the first n characters with word: "Hide &Ceilings" with "Show" and 4 becomes "Show
// &Ceilings". n is the length of the old word including a hotkey mark, and if it covers the whole
// caption only word remains.
void Editor::ReplaceCaptionPrefix(XControl* item, const char* word, int n) {
  if (item == nullptr) return;
  const BLString caption = item->GetCaption();
  const int length = caption.Length();
  const BLString rest = n < length ? caption.Mid(n, length - n) : BLString("");
  item->SetCaption(BLString::Printf("%s%s", word, rest.Text()).Text());
}

void Editor::ToggleVisibilityHelpers(XControl* item) {
  if (!mVisibilityHelpersHidden) {
    // The word is saved before it is replaced, because the second click puts back exactly this
    // value.
    mSavedHiddenFlags = mHiddenFlags;
    ReplaceCaptionPrefix(item, "Show", 4);
    // 0x7101FE02 contains 0x1000000, the bit of the "Tag Persons" row, so tagging that is switched
    // on stays on while the helpers are hidden.
    const uint32_t base = (mHiddenFlags & kTagPersonsFlag) != 0 ? 0x7101FE02u : kVisibilityHelperFlags;
    // These three bits are carried over from the present word, so paused animations and the time
    // lock, for instance, keep their state.
    mHiddenFlags = base | (mHiddenFlags & (0x2000000u | 0x4000000u | 0x8000000u));
  } else {
    ReplaceCaptionPrefix(item, "Hide", 4);
    mHiddenFlags = mSavedHiddenFlags;
  }
  mVisibilityHelpersHidden = !mVisibilityHelpersHidden;
}

// Flips the item's bit, then changes the caption to offer the opposite action. Kinds that other
// parts control are told as well, as the flag word alone doesn't reach them.
void Editor::OnHideShowItem(XControl* item) {
  if (item == nullptr) return;
  if (item == mVisibilityHelpersItem) {
    ToggleVisibilityHelpers(item);
    return;
  }
  auto it = mHideShowBits.find(item);
  if (it == mHideShowBits.end()) return;
  const uint32_t bit = it->second;
  mHiddenFlags ^= bit;
  // Taken after the flip, so it is the new state.
  const bool set = (mHiddenFlags & bit) != 0;
  const BLString caption = item->GetCaption();
  if (StartsWith(caption, "Hide") || StartsWith(caption, "Show")) {
    ReplaceCaptionPrefix(item, set ? "Show" : "Hide", 4);
    // The bit means hidden while this member means shown, hence the negation; the route finder's
    // command below is reversed for the same reason.
    if (bit == 0x4000 && gScene != nullptr) gScene->mShowPhysics = !set;
    if (bit == 0x10000000)
      if (CommandManager* commands = CommandManager::GetInstance()) commands->Execute(set ? "rfOptBox 0" : "rfOptBox 1");
    if (bit == 0x4)
      if (ParticleManager* particles = ParticleManager::GetInstance(); particles != nullptr) set ? particles->HideAll() : particles->ShowAll();
  } else if (bit == kTagPersonsFlag) {
    // The number is the length of the word being replaced, not of the new one: "Tag" has 3
    // characters and "Untag" has 5.
    if (set) ReplaceCaptionPrefix(item, "Untag", 3);
    else ReplaceCaptionPrefix(item, "Tag", 5);
  } else if (bit == 0x2000000) {
    if (set) ReplaceCaptionPrefix(item, "Resume", 5);
    else ReplaceCaptionPrefix(item, "Pause", 6);
  } else if (bit == kTimeLockedFlag) {
    // The hotkey mark counts too: "&Lock" has 5 characters and "Un&lock" has 7. A set bit means
    // locked, so the caption then offers to unlock.
    if (set) ReplaceCaptionPrefix(item, "Un&lock", 5);
    else ReplaceCaptionPrefix(item, "&Lock", 7);
  }
}
