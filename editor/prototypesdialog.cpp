/*
 * Runs the prototype list window: four kind buttons, a list of groups and one gallery page per
 * group. The pages are kept in mGroups by category, while the buttons count kinds in another
 * order, so GetGroupMap and kKindCategory translate between them. RebuildGroups makes the pages
 * from the prototype manager with file names alone; showing a page starts the loader, which fills
 * in the prototypes. New prototypes and groups are registered with the manager first and then get
 * a cell or a page. The object editor belongs to this dialog and reports renames back to it.
 */
#include "editor/prototypesdialog.h"

#include <new>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfsdevice.h"
#include "editor/editor.h"
#include "editor/loadprotodialog.h"
#include "editor/protoobjeditor.h"
#include "editor/prototypegallery.h"
#include "editor/prototypegalleryitem.h"
#include "editor/prototypeguard.h"
#include "tools/xbutton.h"
#include "tools/xdesktop.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xlistbox.h"
#include "tools/xmessagebox.h"
#include "tools/xscrollbar.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"

namespace {

constexpr const char* kKindButtons[PrototypesDialog::kKindCount] = {"Objects", "Houses", "Vehicles", "Persons"};
// The category of a kind, in the order of the buttons.
constexpr int kKindCategory[PrototypesDialog::kKindCount] = {0, 2, 3, 1};

// A page that does not stand for an ordinary folder. The kind is the button it is listed under,
// category and folder are where the manager keeps its prototypes, and path is the folder its "New"
// button starts in.
struct SpecialGroup {
  const char* name;
  int kind;
  int category;
  const char16_t* folder;
  const char16_t* path;
};
// The category is needed besides the folder, because "Doors" occurs both for vehicle parts (4) and
// for open house parts (6).
constexpr SpecialGroup kSpecialGroups[] = {
    {"_OpenHouses", 1, 5, u"", u"mod:Prototypes/OpenHouses/"},
    {"_VehicleParts_super", 0, 4, u"Superstructures", u"mod:Prototypes/Vehicles/"},
    {"_VehicleParts_wheels", 0, 4, u"Wheels", u"mod:Prototypes/Vehicles/"},
    {"_VehicleParts_doors", 0, 4, u"Doors", u"mod:Prototypes/Vehicles/"},
    {"_HouseParts_doors", 0, 6, u"Doors", u"mod:Prototypes/OpenHouses/"},
    {"_HouseParts_walls", 0, 6, u"Walls", u"mod:Prototypes/OpenHouses/"},
    {"_HouseParts_ceilings", 0, 6, u"Ceilings", u"mod:Prototypes/OpenHouses/"},
};

int FoldAscii(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool EqualNoCase(const char* x, const char* y) {
  for (;; ++x, ++y) {
    const int cx = FoldAscii(static_cast<unsigned char>(*x)), cy = FoldAscii(static_cast<unsigned char>(*y));
    if (cx != cy) return false;
    if (cx == 0) return true;
  }
}

const char16_t* CategoryFolder(int category) {
  switch (category) {
    case 0: return u"/Objects/";
    case 1: return u"/Persons/";
    case 2: return u"/Houses/";
    case 3: case 4: return u"/Vehicles/";
    case 5: case 6: return u"/OpenHouses/";
    default: return u"";
  }
}

// A group name from the user: one plain folder name without control characters.
bool IsGroupName(const BLWString& name) {
  // The name becomes a folder in the page's path, so it is checked before the manager hears of it.
  if (name.Length() < 1 || name.Length() > PrototypesDialog::kMaxGroupName) return false;
  if (!BLFSDevice::IsPlainName(name)) return false;
  for (int i = 0; i < name.Length(); ++i)
    if (name[i] < 0x20 || name[i] == 0x7f) return false;
  return true;
}

}  // namespace

// The order of the group maps. Names that differ in ASCII case alone are one key, so adding "cars"
// beside "Cars" fails and the caller has to dispose of its page.
bool PrototypesDialog::LessNoCase::operator()(const BLString& a, const BLString& b) const {
  const char* x = a.Text();
  const char* y = b.Text();
  for (;; ++x, ++y) {
    const int cx = FoldAscii(static_cast<unsigned char>(*x)), cy = FoldAscii(static_cast<unsigned char>(*y));
    if (cx != cy || cx == 0) return cx < cy;
  }
}

PrototypesDialog::PrototypesDialog() : EditorTool("prototypes.xml", "Prototypes", 0, 27) {
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr) {
    XWindow* window = mDialog->GetWindow();
    const XDesktop* desktop = XGUI::GetDesktop();
    const float screen = desktop != nullptr ? desktop->GetRect().w : 800.0f;
    // Puts the window 2 units from the right edge: on a screen 800 wide, a window of 420 goes to x
    // 378.
    window->MoveTo(screen - (window->GetRect().w + 2.0f), 22.0f);
    window->Show(true);
  }
  if (mDialog != nullptr) {
    for (int kind = 0; kind < kKindCount; ++kind)
      mKinds[kind] = dynamic_cast<XToggleButton*>(mDialog->GetControl(kKindButtons[kind]));
    mGroupList = dynamic_cast<XListBox*>(mDialog->GetControl("Grouplist"));
    mNewGroupButton = dynamic_cast<XButton*>(mDialog->GetControl("NewGrp"));
  }
  mNewGroup = new (std::nothrow) XDialog("base:/UI/Dialogs/newgrp.xml", "New group", this, 3, -1, -1);
  if (mNewGroup != nullptr) {
    mOk = mNewGroup->GetControl("Ok");
    mCancel = mNewGroup->GetControl("Cancel");
    mName = dynamic_cast<XEditBox*>(mNewGroup->GetControl("Name"));
    // The window for a new group stays hidden until its button is pressed.
    if (mNewGroup->GetWindow() != nullptr) mNewGroup->GetWindow()->Show(false);
  }
  mObjectEditor = std::make_unique<ProtoObjEditor>();
  // The callback holds this dialog's pointer, so the object editor must not outlive it; the
  // destructor resets it.
  mObjectEditor->SetOnRenamed([this](Prototype* prototype) { OnPrototypeRenamed(prototype); });
  mLoader = std::make_unique<LoadProtoDialog>();
  // The group maps are still empty here, so this just presses the "Objects" button; RebuildGroups
  // makes the pages.
  SelectKind(0);
}

PrototypesDialog::~PrototypesDialog() {
  for (GroupMap& map : mGroups) DeletePages(map);
  mObjectEditor.reset();
  mLoader.reset();
  delete mNewGroup;
  mNewGroup = nullptr;
}

void PrototypesDialog::DeletePages(GroupMap& map) {
  for (auto& [name, page] : map) {
    // The shown page may be among those deleted, and ShowPage would otherwise call into it when
    // hiding the old page.
    if (page == mPage) mPage = nullptr;
    delete page;
  }
  map.clear();
}

// The index into mGroups is the category: houses are button 1 but category 2, persons button 3 but
// category 1. This must agree with kKindCategory. An unknown kind gets the objects.
PrototypesDialog::GroupMap& PrototypesDialog::GetGroupMap(int kind) {
  switch (kind) {
    case 1: return mGroups[2];
    case 2: return mGroups[3];
    case 3: return mGroups[1];
    default: return mGroups[0];
  }
}

// The way back from a prototype to its group's name. Open houses share one group whatever their
// folder; a vehicle part in "Wheels" gives "_VehicleParts_wheels", while an ordinary object in a
// folder of that name keeps "Wheels".
BLString PrototypesDialog::GroupNameOf(const Prototype& prototype) {
  if (prototype.mCategory == Prototype::kOpenHouses) return BLString("_OpenHouses");
  const BLString folder = prototype.mFolder.ToNarrow();
  for (const SpecialGroup& group : kSpecialGroups)
    if (group.category == prototype.mCategory && group.category != Prototype::kOpenHouses &&
        EqualNoCase(folder.Text(), BLWString(group.folder).ToNarrow().Text()))
      return BLString(group.name);
  return folder;
}

PrototypeGallery* PrototypesDialog::FindPage(int kind, const char* group) {
  GroupMap& map = GetGroupMap(kind);
  auto it = map.find(BLString(group));
  return it != map.end() ? it->second : nullptr;
}

void PrototypesDialog::Show() {
  // When the window is already up, the editor's mode is left alone too.
  if (IsShown()) return;
  EditorTool::Show(true);
  if (gEditor != nullptr && gEditor->GetMode() == 0) gEditor->SetMode(Editor::kModeScene);
}

void PrototypesDialog::Hide() {
  if (mObjectEditor != nullptr) mObjectEditor->Show(false);
  EditorTool::Show(false);
}

void PrototypesDialog::SelectKind(int kind) {
  // The toggle buttons act as a radio group: one is down, the others are raised.
  for (int k = 0; k < kKindCount; ++k)
    if (mKinds[k] != nullptr) mKinds[k]->SetDown(k == kind ? 1 : 0);
  if (mGroupList != nullptr) {
    mGroupList->Clear();
    for (auto& [name, page] : GetGroupMap(kind))
      mGroupList->AddItem(page->GetCaption().Text(), reinterpret_cast<intptr_t>(page));
  }
  mKind = kind;
}

// Makes a hidden page and gives it to the window, but leaves it to the caller to enter it in a
// group map. Categories 0 to 3 get the folder in their path: category 3 with "Trucks" becomes
// "mod:Prototypes/Vehicles/Trucks". Without a window the size is taken as 420 by 480, which makes
// a page of 411 by 306.
PrototypeGallery* PrototypesDialog::CreateGroupPage(int category, const BLWString& folder) {
  BLWString path = BLWString(u"mod:Prototypes") + BLWString(CategoryFolder(category));
  if (category >= 0 && category <= 3) path = path + folder;
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  const XRect size = window != nullptr ? window->GetRect() : XRect(0.0f, 0.0f, 420.0f, 480.0f);
  auto* page = new PrototypeGallery(XRect(3.0f, 150.0f, size.w - 9.0f, size.h - 174.0f), folder.ToNarrow().Text(), path);
  page->Show(false);
  if (window != nullptr) window->AddChild(page);
  return page;
}

void PrototypesDialog::FillPage(PrototypeGallery* page, int category, const BLWString& folder) {
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  if (prototypes == nullptr) return;
  const int n = prototypes->GetNumPrototypes(category, folder);
  // The cells start with a file name and no prototype, which is what makes NeedsLoading true and
  // lets the loader work on them later.
  for (int j = 0; j < n; ++j) page->AddItem(prototypes->GetFileNameAt(category, folder, j).ToNarrow().Text(), nullptr);
  page->Sort(true);
  // Sorting changes the child order alone, so the cells must be placed again.
  RefreshPage(page);
}

void PrototypesDialog::RebuildCategory(int category) {
  if (category < 0 || category >= kKindCount) return;
  GroupMap& map = mGroups[category];
  DeletePages(map);
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  if (prototypes == nullptr) return;
  for (int i = 0; i < prototypes->GetNumFolders(category); ++i) {
    const BLWString folder = prototypes->GetFolderName(category, i);
    PrototypeGallery* page = CreateGroupPage(category, folder);
    if (!map.emplace(folder.ToNarrow(), page).second) {
      // Two folders whose names differ in case make one group: the first.
      if (XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr) window->RemoveChild(page);
      delete page;
      continue;
    }
    FillPage(page, category, folder);
  }
}

void PrototypesDialog::RebuildGroups() {
  // The shown page is let go first, as the rebuild deletes it.
  ShowPage(nullptr);
  // The ordinary categories come before the special groups: RebuildCategory clears the maps of
  // objects and open houses' shared houses map, which the special pages are then added to.
  for (int category : {0, 2, 3, 1}) RebuildCategory(category);
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  for (const SpecialGroup& group : kSpecialGroups) {
    GroupMap& map = mGroups[group.category == Prototype::kOpenHouses ? 2 : 0];
    const XRect size = window != nullptr ? window->GetRect() : XRect(0.0f, 0.0f, 420.0f, 480.0f);
    auto* page = new PrototypeGallery(XRect(3.0f, 150.0f, size.w - 9.0f, size.h - 174.0f), group.name,
                                      BLWString(group.path));
    page->Show(false);
    // A folder with the same name keeps its entry. The page is not yet a child of the window, so
    // deleting it is enough.
    if (!map.emplace(BLString(group.name), page).second) {
      delete page;
      continue;
    }
    if (window != nullptr) window->AddChild(page);
    FillPage(page, group.category, BLWString(group.folder));
  }
}

void PrototypesDialog::ShowPage(PrototypeGallery* page) {
  if (mPage != nullptr) mPage->Show(false);
  mPage = page;
  if (page == nullptr) return;
  page->Show(true);
  LoadPageIfNeeded(page);
}

void PrototypesDialog::LoadPageIfNeeded(PrototypeGallery* page) {
  if (page == nullptr || mLoader == nullptr) return;
  // The first cell stands for the whole page: once it has its prototype, showing the page again
  // does not start the loader. An empty page starts it too.
  if (page->GetItemCount() == 0 || page->NeedsLoading(0)) mLoader->Start(page);
}

void PrototypesDialog::RefreshPage(PrototypeGallery* page) {
  if (page == nullptr || page->GetScrollBar() == nullptr) return;
  // Sends the page the event its scroll bar would send, with the current value, so that the page
  // runs Relayout without scrolling.
  page->OnEvent(XEvent::Ints(XEV_SELECT, page->GetScrollBar(), page->GetScrollBar()->GetValue(), 0));
}

void PrototypesDialog::OnPrototypeRenamed(Prototype* prototype) {
  if (prototype == nullptr) return;
  GroupMap* map = nullptr;
  switch (prototype->mCategory) {
    case Prototype::kVehicleParts:
    // Both kinds of parts are listed among the objects, and open houses among the houses. For the
    // remaining categories the number is itself the index.
    case Prototype::kOpenHouseParts: map = &mGroups[0]; break;
    case Prototype::kOpenHouses: map = &mGroups[2]; break;
    case Prototype::kObjects:
    case Prototype::kPersons:
    case Prototype::kHouses:
    case Prototype::kVehicles: map = &mGroups[prototype->mCategory]; break;
    default: return;
  }
  auto it = map->find(GroupNameOf(*prototype));
  if (it == map->end() || it->second == nullptr) return;
  // The sort also takes over the new name as the cell's caption.
  it->second->Sort(true);
  RefreshPage(it->second);
}

void PrototypesDialog::ShowPrototype(Prototype* prototype) {
  if (prototype == nullptr) return;
  if (mObjectEditor != nullptr && mObjectEditor->IsShown()) mObjectEditor->Show(false);
  int kind = 0;
  switch (prototype->mCategory) {
    case Prototype::kPersons: kind = 3; break;
    case Prototype::kHouses: case Prototype::kOpenHouses: kind = 1; break;
    case Prototype::kVehicles: kind = 2; break;
    default: kind = 0; break;
  }
  SelectKind(kind);
  if (mGroupList == nullptr) return;
  const BLString group = GroupNameOf(*prototype);
  int id = -1;
  // The loop ends at the first match, since an id of 0 or more stops it; -1 means the group is not
  // in the list.
  for (int i = 0; i < mGroupList->GetCount() && id < 0; ++i)
    if (EqualNoCase(mGroupList->GetItemTextByIndex(i), group.Text())) id = mGroupList->GetIdByIndex(i);
  if (id < 0) return;
  mGroupList->Select(id, 0);
  auto* page = reinterpret_cast<PrototypeGallery*>(mGroupList->GetItemData(id));
  if (page == nullptr) return;
  ShowPage(page);
  // The page may have just begun to load. Select then keeps the file name as pending, and the
  // page's Relayout selects the cell later.
  page->Select(prototype);
}

void PrototypesDialog::EditPrototype(Prototype* prototype) {
  if (prototype == nullptr || mObjectEditor == nullptr) return;
  prototype->PrototypeAnimations(nullptr, false);
  mObjectEditor->SetPrototype(prototype);
  mObjectEditor->Show(true);
}

// Needs a shown page, whose caption gives the folder. Returns null when writing is refused or the
// manager makes no prototype.
Prototype* PrototypesDialog::CreatePrototype(const BLWString& fileName) {
  if (mPage == nullptr || !PrototypeGuard::MayWrite()) return nullptr;
  int category = kKindCategory[mKind >= 0 && mKind < kKindCount ? mKind : 0];
  const BLString group = mPage->GetCaption();
  BLWString folder = group.ToWide();
  for (const SpecialGroup& special : kSpecialGroups)
    if (special.kind == mKind && EqualNoCase(group.Text(), special.name)) {
      // A special page's caption is not a folder: "_HouseParts_doors" is turned into category 6
      // and folder "Doors", "_OpenHouses" into category 5 with an empty folder.
      category = special.category;
      folder = BLWString(special.folder);
    }
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* created = prototypes != nullptr ? prototypes->NewPrototype(category, folder, fileName) : nullptr;
  if (created == nullptr) return nullptr;
  // The cell gets its prototype at once, so it needs no loading.
  mPage->AddItem(created->GetName().ToNarrow().Text(), created);
  EditPrototype(created);
  return created;
}

// Works on mNewGroupKind, the kind shown when the name window was opened, so pressing another kind
// button meanwhile does not move the new group.
bool PrototypesDialog::CreateGroup(const BLWString& name) {
  if (!IsGroupName(name)) return false;
  const int category = kKindCategory[mNewGroupKind >= 0 && mNewGroupKind < kKindCount ? mNewGroupKind : 0];
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  // The manager takes the folder before a page is made, so a refusal leaves nothing to undo.
  if (prototypes == nullptr || !prototypes->AddFolder(category, name)) return false;
  PrototypeGallery* page = CreateGroupPage(category, name);
  GroupMap& map = GetGroupMap(mNewGroupKind);
  if (!map.emplace(name.ToNarrow(), page).second) {
    if (XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr) window->RemoveChild(page);
    delete page;
  }
  // Fills the list again, which is what makes the new group appear.
  SelectKind(mNewGroupKind);
  return true;
}

bool PrototypesDialog::OnEvent(const XEvent& event) {
  if (event.type == XEV_CLICK) {
    for (int kind = 0; kind < kKindCount; ++kind)
      if (event.sender != nullptr && event.sender == mKinds[kind]) {
        SelectKind(kind);
        return true;
      }
    XWindow* newWindow = mNewGroup != nullptr ? mNewGroup->GetWindow() : nullptr;
    if (event.sender != nullptr && event.sender == mNewGroupButton && newWindow != nullptr) {
      XDesktop* desktop = XGUI::GetDesktop();
      // Pressing the button again while the window is open brings it to the front and keeps the
      // typed name and the kind.
      if (newWindow->IsVisible()) {
        if (desktop != nullptr) desktop->BringToFront(newWindow);
      } else {
        newWindow->Show(true);
        mNewGroupKind = mKind;
        if (mName != nullptr) mName->SetCaption("");
        if (desktop != nullptr && mName != nullptr) desktop->SetFocus(mName);
      }
    } else if (event.sender != nullptr && event.sender == mOk && newWindow != nullptr) {
      newWindow->Show(false);
      const BLString text = mName != nullptr ? mName->GetCaption() : BLString();
      // The window is closed by now, so after a failure the user has to open it again and type the
      // name anew.
      if (text.Length() < 1 || text.Length() > kMaxGroupName || !CreateGroup(text.ToWide())) {
        if (XMessageBox* box = XGUI::GetMessageBox())
          box->Show(nullptr, "Could not create group!", "Vi3: Error", XMessageBox::kOk, nullptr);
        LogPrintf("!Could not create group '%s'", text.Text());
      }
    } else if (event.sender != nullptr && event.sender == mCancel && newWindow != nullptr) {
      newWindow->Show(false);
    }
    return true;
  }
  if (event.type == XEV_SELECT) {
    if (event.sender != nullptr && event.sender == mGroupList)
      ShowPage(reinterpret_cast<PrototypeGallery*>(mGroupList->GetItemData(event.GetInt())));
    return true;
  }
  if (event.type == XEV_CLOSE) {
    if (mObjectEditor != nullptr) mObjectEditor->Show(false);
    EditorTool::Show(false);
    return true;
  }
  return false;
}
