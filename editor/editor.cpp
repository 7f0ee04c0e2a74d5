/*
 * Builds the editor's menus, tools and dialogs, owns them, and passes mode changes, map changes
 * and actor changes on to them. The constructor makes the empty menus; BuildMenus fills them and
 * creates the tools from a table of rows, and SetMode then decides which tool is active. Tools are
 * reached by mode, by layout file or through typed pointers into the owning list mTools. Elements
 * entering or leaving the scene are reported to the tools' lists, which must drop their pointers
 * before the elements die. That need shapes the order of steps in LoadMap, in the modification
 * switch and in the destructor.
 */
#include "editor/editor.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "app/picking.h"
#include "app/registrations/worldregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "engine/math/vismath.h"
#include "editor/aboutdialog.h"
#include "editor/bridgeeditor.h"
#include "editor/childactivator.h"
#include "editor/childeditor.h"
#include "editor/clipboard.h"
#include "editor/conditionsdialog.h"
#include "editor/editorhooks.h"
#include "editor/editortool.h"
#include "editor/editortoolbar.h"
#include "editor/firechildeditor.h"
#include "editor/houseeditor.h"
#include "editor/physicseditor.h"
#include "editor/vehicleeditor.h"
#include "editor/importtexturedialog.h"
#include "editor/lightseditor.h"
#include "editor/mapoverview.h"
#include "editor/materialsdialog.h"
#include "editor/mappropertiestool.h"
#include "editor/messagesdialog.h"
#include "editor/navigator.h"
#include "editor/newmoddialog.h"
#include "editor/objectoverview.h"
#include "editor/previewcache.h"
#include "editor/animationseteditor.h"
#include "editor/protoobjeditor.h"
#include "editor/prototypesdialog.h"
#include "editor/resettoprototypedialog.h"
#include "editor/protreplacedialog.h"
#include "editor/scoringdialog.h"
#include "editor/terraintool.h"
#include "editor/tools/ambientpolygoneditor.h"
#include "editor/tools/bridgeinstallpointdialog.h"
#include "editor/tools/decaltool.h"
#include "editor/tools/detailpolygontool.h"
#include "editor/tools/liquideditor.h"
#include "editor/tools/patheditor.h"
#include "editor/traitseditors.h"
#include "editor/tools/polygoneditor.h"
#include "editor/tools/spawnpointeditor.h"
#include "editor/tools/stoppingpointeditor.h"
#include "editor/tools/waitingpointlist.h"
#include "editor/tools/waitingpointtool.h"
#include "world/waitingpoint.h"
#include "editor/tools/routertesttool.h"
#include "editor/tools/streeteditor.h"
#include "editor/tools/triggerdialog.h"
#include "editor/tools/fireobjectdialog.h"
#include "editor/tools/fireobjectlistdialog.h"
#include "editor/tools/virtualobjecttool.h"
#include "editor/undodialog.h"
#include "editor/undogroup.h"
#include "input/inputmanager.h"
#include "physics/phcontrol.h"
#include "tools/xcheckbox.h"
#include "tools/xcontrol.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xguimenu.h"
#include "tools/xmenubar.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xmousestate.h"
#include "tools/xwindow.h"
#include "world/ambientpolygon.h"
#include "world/conditions.h"
#include "world/ebridgeinstallpoint.h"
#include "world/decal.h"
#include "world/detailpolygon.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/epath.h"
#include "world/estoppingpoint.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/liquid.h"
#include "world/mapfile.h"
#include "world/sceneparking.h"
#include "world/prototype.h"

// Plain pointer behind GetInstance; the destructor resets it only if it still points to the editor
// being destroyed.
Editor* gEditor = nullptr;

// One shared table, made at the first call. Its entries may be null, so a caller tests a hook
// before using it.
EditorHooks& GetEditorHooks() {
  static EditorHooks hooks;
  return hooks;
}

namespace {

// ASCII letters fold; the rest compares as bytes.
bool LessNoCase(const BLString& a, const BLString& b) {
  const char* x = a.Text();
  const char* y = b.Text();
  for (;; ++x, ++y) {
    // Bytes are read as unsigned so that those above 127 sort after ASCII instead of before it.
    // The loop ends at the first difference or at a common end: "Fire" against "fir" differs at
    // 'e' against 0, so "fir" comes first.
    int cx = static_cast<unsigned char>(*x), cy = static_cast<unsigned char>(*y);
    if (cx >= 'A' && cx <= 'Z') cx += 'a' - 'A';
    if (cy >= 'A' && cy <= 'Z') cy += 'a' - 'A';
    if (cx != cy || cx == 0) return cx < cy;
  }
}

// Two names are equal if neither sorts before the other, so equality and sort order follow the
// same folding.
bool EqualNoCase(const BLString& a, const BLString& b) { return !LessNoCase(a, b) && !LessNoCase(b, a); }

// The objects BuildMenus makes after the toolbar and the undo history, in its order.
struct ToolRowData {
  // The number by which CreateTools picks rows; BuildMenus asks for them in ranges.
  int row;
  const char* file;
  const char* caption;
  int mode;
};
// Rows must stay in ascending order, because CreateTools walks the table once and creates the
// navigator (16) and the object overview (39) just before the first higher row. A mode other than
// 0 also registers the tool in mModeTools. File and caption serve only rows without a class of
// their own in CreateTools.
constexpr ToolRowData kToolRows[] = {
    {4, "prototypes.xml", "Prototypes", 0},  // the scene dialog: shown by the scene mode
    {5, "childeditor.xml", "Child editor", 0},
    {6, "childactivator.xml", "Child activator", 0},
    {7, "PhysicsEditor.xml", "Physics editor", 0},
    {8, "FireChildEditor.xml", "Fire child editor", 0},
    {9, "HouseEditor.xml", "House editor", 0},
    {10, "VehicleEditor.xml", "Vehicle editor", 0},
    {11, "mapprops.xml", "Map properties", Editor::kModeMapProperties},
    {12, "animationseteditor.xml", "Animation sets", 0},
    {13, "conditions.xml", "Mission conditions", 0},
    {14, "material.xml", "Materials", 0},
    {15, "messages.xml", "Messages", 0},
    {17, "radar.xml", "Map overview", 0},
    {18, "ResetToPrototype.xml", "Reset to prototype", 0},
    {19, "terrain.xml", "Terrain", Editor::kModeTerrain},
    {20, "polygon.xml", "Polygon", 0},
    {21, "polygon.xml", "Polyline", 0},
    {22, "fireobject.xml", "Fire object", 0},
    {23, "liquid.xml", "Liquids", Editor::kModeLiquids},
    {24, "detailpoly.xml", "Detail polygons", Editor::kModeDetailPolygons},
    {25, "vobject.xml", "Virtual objects", Editor::kModeVirtualObjects},
    {26, "burning.xml", "Burning objects", Editor::kModeBurningObjects},
    {27, "path.xml", "Paths", Editor::kModePaths},
    {28, "trigger.xml", "Triggers", Editor::kModeTriggers},
    {29, "street.xml", "Streets", Editor::kModeStreets},
    {30, "spawn.xml", "Spawn points", Editor::kModeSpawnPoints},
    {31, "lights.xml", "Lights", 0},
    {32, "bridgeedit.xml", "Bridge editor", 0},
    {34, "WaitingEditor.xml", "Waiting points", Editor::kModeWaitingPoints},
    {35, "WaitingPointEditor.xml", "Waiting point", 0},
    {36, "ambientpoly.xml", "Ambient polygons", Editor::kModeAmbientPolygons},
    {37, "BridgeIpEditor.xml", "Bridge install points", Editor::kModeBridgeInstallPoints},
    {38, "stoppoint.xml", "Stopping points", Editor::kModeStoppingPoints},
    {40, "newmod.xml", "Create modification", 0},
    {41, "decals.xml", "Decals", Editor::kModeDecals},
    {42, "routertest.xml", "Route finder tests", 0},
    {43, "protreplace.xml", "Replace prototypes", 0},
};
// The import-texture progress comes last, after the table's rows.
constexpr int kImportTextureRow = 44;

// The mode items of "&Edit" after the scene and the terrain, in menu order.
struct ModeItem {
  const char* caption;
  int mode;
};
// The text in square brackets is the hotkey. The mode of each row is stored under its new menu
// item in mModeItems, where ModeOfItem looks it up.
constexpr ModeItem kLaterModeItems[] = {
    {"&Triggers[F3]", Editor::kModeTriggers},
    {"&Waiting points[Shift+F3]", Editor::kModeWaitingPoints},
    {"&Liquids[F4]", Editor::kModeLiquids},
    {"&DetailPolygons[Shift+F4]", Editor::kModeDetailPolygons},
    {"&Virtual objects[F5]", Editor::kModeVirtualObjects},
    {"&AmbientPolygons[Shift+F5]", Editor::kModeAmbientPolygons},
    {"&Burning objects[F6]", Editor::kModeBurningObjects},
    {"Bridge&InstallPoints[Shift+F6]", Editor::kModeBridgeInstallPoints},
    {"&Paths[F7]", Editor::kModePaths},
    {"St&reets[Shift+F7]", Editor::kModeStreets},
    {"De&cals[F8]", Editor::kModeDecals},
    {"St&oppingPoints[Shift+F8]", Editor::kModeStoppingPoints},
    {"&Spawn points[F9]", Editor::kModeSpawnPoints},
};

// Null while there is no GUI menu; callers test for it.
XMenuBar* ToolLayerBar() {
  XGUIMenu* menu = XGUIMenu::GetExisting();
  return menu != nullptr ? menu->GetMenuBar() : nullptr;
}

// The window's name in the layout file: its caption; the tool layer's bar has its own.
BLString WindowName(const XControl* window) {
  // The tool layer's bar is recognised by address and gets a fixed name, which RestoreLayout uses
  // to skip its entry.
  if (window == ToolLayerBar()) return BLString("_XMenuBar_");
  return window->GetCaption();
}

// Positions are read from a file that may hold any number; the limit works in both directions,
// since a window may well stand at a negative coordinate.
int ClampCoordinate(int value) {
  return std::clamp(value, -Editor::kMaxLayoutCoordinate, Editor::kMaxLayoutCoordinate);
}

}  // namespace

struct Editor::ToolRow {};

Editor* Editor::GetInstance() { return gEditor; }

// Leaves the editor without tools: mMode is set directly because SetMode would look for dialogs
// that do not exist until BuildMenus has run.
Editor::Editor() {
  mMode = kModeScene;
  mActiveTool = this;
  mScriptsMenu = new (std::nothrow) XMenuPopup("&Scripts");
  mMapMenu = new (std::nothrow) XMenuPopup("&Map");
  mEditMenu = new (std::nothrow) XMenuPopup("&Edit");
  mHelpMenu = new (std::nothrow) XMenuPopup("&?");
  for (XMenuPopup* menu : {mScriptsMenu, mMapMenu, mEditMenu, mHelpMenu})
    if (menu != nullptr) menu->SetListener(this);
  // The bar receives the menus in the order of the AttachMenu calls. These two come first;
  // scripts, modifications and help follow from BuildMenus once they have their items.
  AttachMenu("&Map");
  AttachMenu("&Edit");
  mClipboard = std::make_unique<Clipboard>();
  mPreviewCache = std::make_unique<PreviewCache>();
  if (InputManager* input = InputManager::GetExisting())
    for (const char* key : {"Keyboard0.1", "Keyboard0.2", "Keyboard0.3"}) input->HardUnbind(key);
  if (gScene != nullptr) gScene->mTimeSpeed = 0;
}

// Returns the menu even if there is no bar to put it on. mAttached keeps a menu from being added
// twice and tells DetachMenus what to take off again.
XMenuPopup* Editor::AttachMenu(const char* caption) {
  XMenuPopup* menu = GetMenu(caption);
  XMenuBar* bar = ToolLayerBar();
  if (menu == nullptr || bar == nullptr) return menu;
  if (std::find(mAttached.begin(), mAttached.end(), menu) != mAttached.end()) return menu;
  bar->AddMenu(menu);
  mAttached.push_back(menu);
  return menu;
}

// Captions are compared in full, with the ampersand that marks the access key: "&Map" is found,
// "Map" is not.
XMenuPopup* Editor::GetMenu(const char* caption) const {
  for (XMenuPopup* menu : {mScriptsMenu, mMapMenu, mModsMenu, mEditMenu, mHelpMenu})
    if (menu != nullptr && menu->GetCaption() == caption) return menu;
  if (mHideShowMenu != nullptr && mHideShowMenu->GetCaption() == caption) return mHideShowMenu;
  return nullptr;
}

// Accepts a caption with or without its hotkey: both "&Copy[Ctrl+C]" and "&Copy" find the copy
// item. The menus are searched in the order listed and the first match wins, so a caption used in
// two menus gives the earlier one.
XControl* Editor::GetMenuItem(const char* caption) const {
  for (XMenuPopup* menu : {mScriptsMenu, mMapMenu, mModsMenu, mEditMenu, mHelpMenu, mHideShowMenu}) {
    if (menu == nullptr) continue;
    for (int i = 0; i < menu->GetItemCount(); ++i) {
      XMenuItem* item = menu->GetItem(i);
      if (item == nullptr || item->IsSeparator()) continue;
      BLString full = item->GetCaption();
      if (!item->GetHotkeyText().IsEmpty()) full = BLString::Printf("%s[%s]", full.Text(), item->GetHotkeyText().Text());
      if (full == caption || item->GetCaption() == caption) return item;
    }
  }
  return nullptr;
}

// The order of the steps matters. The undo dialog is given the toolbar and the edit menu, so both
// must exist, and many tools receive the edit menu in their constructors. The calls of CreateTools
// are therefore placed between the AddItem calls at the point of the menu where those tools'
// entries belong.
void Editor::BuildMenus() {
  // 1-3: the toolbar, its hide/show menu and its controls.
  BuildToolbar();
  // 4: the undo history (a member) and its dialog.
  mUndoDialog = new (std::nothrow) UndoDialog(mUndo, mEditMenu, mToolbar);
  // 5: the map and edit menus.
  if (mMapMenu != nullptr) {
    mNewItem = mMapMenu->AddItem("&New map[Ctrl+N]");
    mMapMenu->AddItem("-");
    mLoadItem = mMapMenu->AddItem("&Load map[Ctrl+L]");
    mSaveItem = mMapMenu->AddItem("&Save map[Ctrl+S]");
  }
  if (mEditMenu != nullptr) {
    mCopyItem = mEditMenu->AddItem("&Copy[Ctrl+C]");
    mPasteItem = mEditMenu->AddItem("&Paste[Ctrl+V]");
    mEditMenu->AddItem("-");
    // Only items that were really made enter mModeItems, so no null key can stand for a mode.
    if (XControl* item = mEditMenu->AddItem("&Scene[F1]")) mModeItems[item] = kModeScene;
    if (XControl* item = mEditMenu->AddItem("&Terrain[F2]")) mModeItems[item] = kModeTerrain;
  }
  // 6: the editor scripts.
  BuildScriptMenus();
  // 7: the modifications.
  mModsMenu = new (std::nothrow) XMenuPopup("M&odifications");
  if (mModsMenu != nullptr) {
    mModsMenu->SetListener(this);
    mCreateModItem = mModsMenu->AddItem("Create a new mod...");
    mModsMenu->AddItem("-");
    // Has to run between the two separators: the entries are added at this point of the menu,
    // ahead of the unpack and pack items.
    AddModMenuEntries();
    mModsMenu->AddItem("-");
    mUnpackItem = mModsMenu->AddItem("Unpack File...");
    mPackItem = mModsMenu->AddItem("Pack File...");
    AttachMenu("M&odifications");
  }
  // 8: the scene dialog and the prototype editors.
  CreateTools(4, 10);
  // 9: the remaining mode items.
  if (mEditMenu != nullptr)
    for (const ModeItem& row : kLaterModeItems)
      if (XControl* item = mEditMenu->AddItem(row.caption)) mModeItems[item] = row.mode;
  // 10: the map properties tool and the map-wide dialogs, then the rest of the table.
  CreateTools(11, 11);
  mScoringDialog = std::make_unique<ScoringDialog>();
  if (mEditMenu != nullptr) {
    if (XControl* item = mEditMenu->AddItem("&Map properties[Shift+F9]")) mModeItems[item] = kModeMapProperties;
    mEditMenu->AddItem("-");
  }
  // The animation set, condition, material and message tools are handed the edit menu here,
  // between the two separators.
  CreateTools(12, 15);
  if (mEditMenu != nullptr) {
    mEditMenu->AddItem("-");
    mCenterCameraItem = mEditMenu->AddItem("C&enter camera");
  }
  // One call covers 16, 39 and 44 together. The navigator, the object overview and the texture
  // import are made only by a call whose range includes their number, so splitting this range must
  // keep each number inside one part.
  CreateTools(16, 44);
  // Filled only now that the tools exist; OnModChanged repeats the same two calls when the
  // prototypes have changed.
  if (mPrototypesDialog != nullptr) {
    mPrototypesDialog->RebuildGroups();
    mPrototypesDialog->SelectKind(0);
  }
  // 11: the 3-D view's events come here.
  if (XDesktop* desktop = XGUI::GetDesktop()) {
    desktop->SetListener(this);
    desktop->SetFocus(desktop);
  }
  // 12: the brush cursor.
  mBrushCursor = std::make_unique<BrushCursor>();
  // 13: the about dialog and the help menu.
  mAboutDialog = std::make_unique<AboutDialog>(mHelpMenu);
  if (mHelpMenu != nullptr) mHelpItem = mHelpMenu->AddItem("&Help");
  AttachMenu("&?");
  // Items that already have a listener keep it: ConditionsDialog, for instance, listens to its own
  // entry. The remaining ones, such as "&Help", report to the editor. This has to come after the
  // last AddItem, or later items would be left without a listener.
  for (XMenuPopup* menu : {mScriptsMenu, mMapMenu, mModsMenu, mEditMenu, mHelpMenu})
    if (menu != nullptr)
      for (int i = 0; i < menu->GetItemCount(); ++i)
        if (XMenuItem* item = menu->GetItem(i); item != nullptr && item->GetListener() == nullptr) item->SetListener(this);
  // 14: the window layout.
  RestoreLayout();
  // 15: the tag marker.
  if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance()) {
    const BLWString file = BLWString(u"mod:Prototypes/") + BLString(cvar::z4_tagmarker().GetString()).ToWide();
    // The prototype is asked for only if its file exists, so a modification without the marker
    // simply leaves mTagPrototype unset.
    if (BLFileSystem::GetInstance() != nullptr && BLFileSystem::GetInstance()->Exists(file))
      mTagPrototype = prototypes->GetPrototype(file);
  }
  // 16: the toolbar's place.
  if (mToolbar != nullptr) mToolbar->Layout();
  // Clears pauses counted while the windows were being built, so the editor starts with none
  // outstanding.
  mPauseCount = 0;
}

namespace {
// These numbers must equal the row numbers in kToolRows: CreateTools compares the two to choose
// the class. A row changed in one place only would be built as a different tool.
constexpr int kPrototypesRow = 4, kAnimationSetRow = 12, kMessagesRow = 15, kOverviewRow = 17, kTerrainRow = 19,
              kPolygonRow = 20, kPolylineRow = 21, kBridgeBoxRow = 32, kNewModRow = 40, kProtReplaceRow = 43,
              kFireChildRow = 8, kResetRow = 18, kChildActivatorRow = 6, kMapPropertiesRow = 11,
              kConditionsRow = 13, kMaterialsRow = 14, kChildEditorRow = 5, kLightsRow = 31;
constexpr int kHouseEditorRow = 9, kVehicleEditorRow = 10, kPhysicsEditorRow = 7;
constexpr int kLiquidRow = 23, kDetailPolygonRow = 24, kVirtualObjectRow = 25, kPathRow = 27, kTriggerRow = 28,
              kAmbientPolygonRow = 36, kBridgeInstallRow = 37, kStoppingPointRow = 38, kDecalRow = 41;
constexpr int kRouterTestRow = 42, kStreetRow = 29, kWaitingListRow = 34, kWaitingPointRow = 35, kSpawnRow = 30;
constexpr int kFireObjectRow = 22, kBurningObjectsRow = 26;
}  // namespace

// Creates the tools whose row lies in first to last, both included. CreateTools(4, 10) makes the
// prototypes dialog up to the vehicle editor, but neither the navigator nor the texture import,
// whose numbers lie outside. Apart from the guarded members, calling it again for the same range
// would create those tools a second time.
void Editor::CreateTools(int first, int last) {
  for (const ToolRowData& row : kToolRows) {
    if (row.row < first || row.row > last) continue;
    // The rows this editor builds in full come in their place.
    if (row.row > 16 && first <= 16 && last >= 16 && mNavigator == nullptr)
      mNavigator = std::make_unique<Navigator>(mEditMenu);
    // Number 39 has no row in the table, so the overview is made when the walk reaches the first
    // row beyond it, which is 40. The null test keeps rows 41 to 43 from making it again.
    if (row.row > 39 && first <= 39 && last >= 39 && mObjectOverview == nullptr)
      mObjectOverview = std::make_unique<ObjectOverview>(mEditMenu);
    std::unique_ptr<EditorTool> tool;
    // The map overview has its own owning member and does not enter mTools, so FindTool cannot
    // find it.
    if (row.row == kOverviewRow) {
      if (mMapOverview == nullptr) mMapOverview = std::make_unique<MapOverview>(mEditMenu);
      continue;
    }
    if (row.row == kMessagesRow) {
      auto messages = std::make_unique<MessagesDialog>(mEditMenu);
      // The typed pointer only refers to the tool; ownership moves to mTools at the end of the
      // loop. The same pattern follows for the other tools the editor addresses directly.
      mMessagesDialog = messages.get();
      tool = std::move(messages);
    } else if (row.row == kAnimationSetRow) {
      tool = std::make_unique<AnimationSetEditor>(mEditMenu);
    } else if (row.row == kProtReplaceRow) {
      auto dialog = std::make_unique<ProtReplaceDialog>();
      mProtReplaceDialog = dialog.get();
      tool = std::move(dialog);
    } else if (row.row == kPrototypesRow) {
      auto dialog = std::make_unique<PrototypesDialog>();
      mPrototypesDialog = dialog.get();
      tool = std::move(dialog);
    } else if (row.row == kMaterialsRow) {
      tool = std::make_unique<MaterialsDialog>(mEditMenu);
    } else if (row.row == kConditionsRow) {
      tool = std::make_unique<ConditionsDialog>(mEditMenu);
    } else if (row.row == kMapPropertiesRow) {
      tool = std::make_unique<MapPropertiesTool>();
    } else if (row.row == kNewModRow) {
      tool = std::make_unique<NewModDialog>();
    } else if (row.row == kBridgeBoxRow) {
      tool = std::make_unique<BridgeEditor>();
    } else if (row.row == kFireChildRow) {
      tool = std::make_unique<FireChildEditor>();
    } else if (row.row == kChildEditorRow) {
      tool = std::make_unique<ChildEditor>();
    } else if (row.row == kHouseEditorRow) {
      tool = std::make_unique<HouseEditor>();
    } else if (row.row == kVehicleEditorRow) {
      tool = std::make_unique<VehicleEditor>();
    } else if (row.row == kPhysicsEditorRow) {
      tool = std::make_unique<PhysicsEditor>();
    } else if (row.row == kLightsRow) {
      tool = std::make_unique<LightsEditor>();
    } else if (row.row == kChildActivatorRow) {
      tool = std::make_unique<ChildActivator>();
      // The traits editors come along with this row but are owned separately, outside mTools.
      if (mTraitsEditors == nullptr) mTraitsEditors = std::make_unique<TraitsEditors>();
    } else if (row.row == kResetRow) {
      tool = std::make_unique<ResetToPrototypeDialog>(mEditMenu);
    } else if (row.row == kTerrainRow) {
      auto terrain = std::make_unique<TerrainTool>();
      mTerrainTool = terrain.get();
      tool = std::move(terrain);
    } else if (row.row == kPolygonRow || row.row == kPolylineRow) {
      // One class serves both rows, and the constructor argument tells it whether it edits an open
      // line. Two typed pointers keep the two instances apart, as both rows name the same layout
      // file.
      auto editor = std::make_unique<PolygonEditor>(row.row == kPolylineRow);
      // The polyline editor's new points lie on the floor.
      if (row.row == kPolylineRow) editor->floorPick = true;
      (row.row == kPolylineRow ? mPolylineEditor : mPolygonEditor) = editor.get();
      tool = std::move(editor);
    } else if (row.row == kAmbientPolygonRow) {
      auto ambient = std::make_unique<AmbientPolygonEditor>();
      mAmbientPolygonEditor = ambient.get();
      tool = std::move(ambient);
    } else if (row.row == kVirtualObjectRow) {
      auto objects = std::make_unique<VirtualObjectTool>();
      mVirtualObjectTool = objects.get();
      tool = std::move(objects);
    } else if (row.row == kTriggerRow) {
      auto triggers = std::make_unique<TriggerDialog>();
      mTriggerDialog = triggers.get();
      tool = std::move(triggers);
    } else if (row.row == kSpawnRow) {
      auto spawns = std::make_unique<SpawnPointEditor>();
      mSpawnPointEditor = spawns.get();
      tool = std::move(spawns);
    } else if (row.row == kWaitingListRow) {
      auto list = std::make_unique<WaitingPointList>();
      mWaitingPointList = list.get();
      tool = std::move(list);
    } else if (row.row == kWaitingPointRow) {
      auto point = std::make_unique<WaitingPointTool>();
      mWaitingPointTool = point.get();
      tool = std::move(point);
    } else if (row.row == kStoppingPointRow) {
      auto stops = std::make_unique<StoppingPointEditor>();
      mStoppingPointEditor = stops.get();
      tool = std::move(stops);
    } else if (row.row == kStreetRow) {
      auto streets = std::make_unique<StreetEditor>();
      mStreetEditor = streets.get();
      tool = std::move(streets);
    } else if (row.row == kRouterTestRow) {
      auto tests = std::make_unique<RouterTestTool>();
      mRouterTestTool = tests.get();
      tool = std::move(tests);
    } else if (row.row == kBridgeInstallRow) {
      auto bridges = std::make_unique<BridgeInstallPointDialog>();
      mBridgeDialog = bridges.get();
      tool = std::move(bridges);
    } else if (row.row == kPathRow) {
      auto paths = std::make_unique<PathEditor>();
      mPathEditor = paths.get();
      tool = std::move(paths);
    } else if (row.row == kDecalRow) {
      auto decals = std::make_unique<DecalTool>();
      mDecalTool = decals.get();
      // Hands over the editor's present snap setting, which a newly made tool does not know.
      mDecalTool->SetSnap(mSnapAngles);
      tool = std::move(decals);
    } else if (row.row == kDetailPolygonRow) {
      auto details = std::make_unique<DetailPolygonTool>();
      mDetailPolygonTool = details.get();
      tool = std::move(details);
    } else if (row.row == kFireObjectRow) {
      auto fire = std::make_unique<FireObjectDialog>();
      mFireObjectDialog = fire.get();
      tool = std::move(fire);
    } else if (row.row == kBurningObjectsRow) {
      auto fires = std::make_unique<FireObjectListDialog>();
      mFireObjectList = fires.get();
      tool = std::move(fires);
    } else if (row.row == kLiquidRow) {
      auto liquids = std::make_unique<LiquidEditor>();
      mLiquidEditor = liquids.get();
      tool = std::move(liquids);
    } else {
      tool = std::make_unique<EditorTool>(row.file, row.caption, row.mode);
    }
    // The address must be taken before the move in the next statement, after which tool is empty.
    // Rows with mode 0 are left out, so mModeTools has no entry for the scene mode's dialog.
    if (row.mode != 0) mModeTools[row.mode] = tool.get();
    mTools.push_back(std::move(tool));
  }
  if (first <= kImportTextureRow && last >= kImportTextureRow && mImportTexture == nullptr)
    mImportTexture = std::make_unique<ImportTextureDialog>();
}

// Gives null for the scene mode, which has no tool of its own; SetMode handles that mode before it
// asks here.
EditorTool* Editor::GetModeTool(int mode) const {
  auto it = mModeTools.find(mode);
  return it != mModeTools.end() ? it->second : nullptr;
}

// The name is completed to the full path and compared without regard to letter case. If several
// tools share a file, the first one created is returned. Callers cast the result with
// dynamic_cast, which also takes care of a tool that was not found.
EditorTool* Editor::FindTool(const char* dialogFile) const {
  const BLString file = BLString::Printf("base:/UI/Dialogs/%s", dialogFile);
  for (const auto& tool : mTools)
    if (EqualNoCase(tool->GetFile(), file)) return tool.get();
  return nullptr;
}

// 0 means that the item does not select a mode.
int Editor::ModeOfItem(const XControl* item) const {
  auto it = mModeItems.find(item);
  return it != mModeItems.end() ? it->second : 0;
}

// The map runs from item to mode, so the way back is a search. The cast removes a const that only
// the key type adds; the items were stored from plain pointers.
XControl* Editor::GetModeItem(int mode) const {
  for (const auto& [item, itemMode] : mModeItems)
    if (itemMode == mode) return const_cast<XControl*>(item);
  return nullptr;
}

// Works in two passes: first the folders and their *.script files are collected in mScripts, then
// the menus are built from sorted copies of the names. Without a file system the first pass is
// skipped and the scripts menu is attached empty.
void Editor::BuildScriptMenus() {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs != nullptr) {
    std::vector<BLString> folders;
    if (BLFSFindHandle* find = fs->FindFirst(BLWString(u"base:/scripts/editor/*.*"), false)) {
      do {
        // Folder names are gathered first and that search is closed before the folders themselves
        // are searched. The entries "." and ".." are directories too and would otherwise turn into
        // menus.
        const BLString name = find->GetName().ToNarrow();
        if (find->IsDirectory() && name != "." && name != ".." && !name.IsEmpty()) folders.push_back(name);
      } while (fs->FindNext(find));
      fs->FindClose(find);
    }
    for (const BLString& folder : folders) {
      std::map<BLString, XControl*> scripts;
      const BLWString pattern = BLWString::Printf(u"base:/scripts/editor/%s/*.script", folder.ToWide().c_str());
      if (BLFSFindHandle* find = fs->FindFirst(pattern, false)) {
        do {
          // In a do-while loop continue goes on to the condition, so FindNext still runs and the
          // search moves past the directory.
          if (find->IsDirectory()) continue;
          const BLString path = BLString::Printf("base:/scripts/editor/%s/%s", folder.Text(), find->GetName().ToNarrow().Text());
          bool present = false;
          // The map's own key comparison is not relied on for letter case, hence the walk: of two
          // paths that differ only in case, the first one found stays.
          for (const auto& [known, item] : scripts) present = present || EqualNoCase(known, path);
          if (!present) scripts.emplace(path, nullptr);
        } while (fs->FindNext(find));
        fs->FindClose(find);
      }
      // A folder without scripts gets no entry and so no empty submenu.
      if (scripts.empty()) continue;
      bool present = false;
      for (const auto& [known, list] : mScripts) present = present || EqualNoCase(known, folder);
      if (!present) mScripts.emplace(folder, std::move(scripts));
    }
  }
  // The folders and their scripts in the order of their names, letter case folded.
  std::vector<BLString> folderOrder;
  for (const auto& [folder, scripts] : mScripts) folderOrder.push_back(folder);
  std::sort(folderOrder.begin(), folderOrder.end(), LessNoCase);
  for (const BLString& folder : folderOrder) {
    auto& scripts = mScripts[folder];
    auto* menu = new (std::nothrow) XMenuPopup(folder.Text());
    if (menu == nullptr) continue;
    menu->SetListener(this);
    std::vector<BLString> paths;
    for (const auto& [path, item] : scripts) paths.push_back(path);
    std::sort(paths.begin(), paths.end(), LessNoCase);
    for (const BLString& path : paths) {
      // The caption is the file name without path and last extension:
      // "base:/scripts/editor/Tools/Fix.all.script" becomes "Fix.all". A name whose only dot is
      // its first character is left whole, since cutting there would give an empty caption.
      BLString caption = path;
      const int slash = caption.FindLast('/');
      if (slash >= 0) caption = caption.Mid(slash + 1, caption.Length() - slash - 1);
      const int dot = caption.FindLast('.');
      if (dot > 0) caption = caption.Left(dot);
      XControl* item = menu->AddItem(caption.Text());
      if (item != nullptr) item->SetListener(this);
      // The item is recorded both ways: from path to item here, and from item to path in
      // mScriptOfItem, so that a click can be traced to its script.
      scripts[path] = item;
      mScriptOfItem[item] = path;
    }
    // The submenu goes to the scripts menu; if that could not be created, nothing would hold the
    // submenu, so it is deleted.
    if (mScriptsMenu != nullptr) mScriptsMenu->AddSubmenu(menu);
    else delete menu;
  }
  AttachMenu("&Scripts");
}

// Asks the hook for the modifications and adds an item for each name not listed yet. Because the
// names are compared with mModItems, a second call adds only new ones. Without the menu or the
// hook nothing happens.
void Editor::AddModMenuEntries() {
  if (mModsMenu == nullptr || GetEditorHooks().listMods == nullptr) return;
  for (const EditorModEntry& mod : GetEditorHooks().listMods()) {
    const BLString caption = mod.name.ToNarrow();
    bool present = false;
    // Compares without letter case, as FindModItem does; otherwise two items could answer to the
    // same name.
    for (const XControl* item : mModItems) present = present || EqualNoCase(item->GetCaption(), caption);
    if (present) continue;
    // Entries go before the separator that ends them (the pack items follow it).
    XControl* item = mModsMenu->AddItem(caption.Text());
    if (item == nullptr) continue;
    item->SetListener(this);
    mModItems.push_back(item);
  }
}

XControl* Editor::FindModItem(const BLString& name) const {
  for (XControl* item : mModItems)
    if (EqualNoCase(item->GetCaption(), name)) return item;
  return nullptr;
}

// The item travels with the question, so the answer can be matched to the modification that was
// clicked. The switch itself does not happen here.
void Editor::AskSwitchMod(XControl* item) {
  if (item != nullptr) Ask("Current map will be closed - sure to switch mod?", "Switch mod?", item);
}

// Takes back one pause and returns how many remain: 2 becomes 1, and 0 stays 0, so a surplus call
// cannot drive the count negative.
int Editor::Resume() {
  if (mPauseCount > 0) --mPauseCount;
  return mPauseCount;
}

// Leaves the old mode, then enters the new one. The scene mode has no mode tool; its dialog is
// shown and hidden directly and mActiveTool becomes null. For the other modes the tool's Leave and
// Enter do the work.
void Editor::SetMode(int mode) {
  EditorTool* sceneDialog = FindTool("prototypes.xml");
  if (mode == mMode) {
    // Choosing the scene mode again switches its dialog on or off; for another mode that is
    // already set, nothing happens.
    if (mode == kModeScene && sceneDialog != nullptr) sceneDialog->Show(!sceneDialog->IsShown());
    return;
  }
  // Leave the current mode.
  if (mMode == kModeScene || mMode == 0) {
    if (sceneDialog != nullptr) sceneDialog->Show(false);
  } else if (EditorTool* tool = GetModeTool(mMode)) {
    // A tool may refuse to be left. The method then returns before anything has changed, so mode,
    // active tool and toolbar still agree. Callers cannot take it for granted that the new mode
    // was entered.
    if (!tool->MayLeave()) return;
    tool->Leave();
  }
  // Enter the new one.
  if (mode == 0 || mode == kModeScene) {
    mActiveTool = nullptr;
    if (sceneDialog != nullptr && !sceneDialog->IsShown()) sceneDialog->Show(true);
  } else if (EditorTool* tool = GetModeTool(mode)) {
    tool->Enter();
    mActiveTool = tool;
  }
  // Set only after Leave and Enter, so GetMode-style queries made from within those calls would
  // still see the old mode.
  mMode = mode;
  if (mToolbar != nullptr) mToolbar->UpdateModes(mode);
}

// Drops the pointers without deleting anything. It is meant for the moments when the world deletes
// the object itself; SetMouseObject would delete it a second time.
void Editor::ForgetMouseObject() {
  mMousePrototype = nullptr;
  mMouseObject = nullptr;
}

// The editor owns the object at the mouse. The old one is taken out of the selection and the scene
// before it is deleted, so neither keeps a dead pointer. Passing the current object again leaves
// it alone, and null only removes the old one.
void Editor::SetMouseObject(EGenericObject* object) {
  if (mMouseObject != nullptr && mMouseObject != object) {
    if (gScene != nullptr) {
      gScene->ClearSelection(false);
      gScene->RemoveActor(mMouseObject);
    }
    delete mMouseObject;
  }
  mMouseObject = object;
}

// Keeps prototype and mouse object in step: a new prototype replaces the object, null removes it.
// The same prototype again returns at once, so the object is not rebuilt.
void Editor::SetMousePrototype(Prototype* prototype) {
  if (prototype == mMousePrototype) return;
  mMousePrototype = prototype;
  if (prototype == nullptr || gScene == nullptr) {
    SetMouseObject(nullptr);
    return;
  }
  EGenericObject* object = gScene->CreateObject(prototype, -1);
  SetMouseObject(object);
  if (object == nullptr) return;
  // The angle belongs to the mouse, not to the object, so a rotation chosen earlier carries over
  // to the next prototype.
  object->SetRotation(VisMath_cl::EulerToMatrix(mMouseAngle, 0.0f, 0.0f));
  // For this placement the height is taken from the floor point under the mouse. If the mouse is
  // not over the floor, or there is no mouse state, the object keeps the height it was created
  // with.
  if (prototype->mPlacement == PLACEMENT_NONE) {
    VisVector_cl floor;
    if (XMouseState* mouse = XGUI::GetMouseState(); mouse != nullptr && PickFloorPoint(float(mouse->GetX()), float(mouse->GetY()), floor))
      object->SetHeight(floor.z);
  }
}

// Goes through the dialog if there is one, so that its list and the history show the same
// commands; otherwise the history takes the command directly. A null command records nothing and
// gives -1.
int Editor::RecordUndo(UndoCommand* command) {
  if (command == nullptr) return -1;
  if (mUndoDialog != nullptr) return mUndoDialog->AddCommand(command, true);
  return mUndo.Push(command, true);
}

void Editor::ClearUndoHistory() {
  if (mUndoDialog != nullptr)
    mUndoDialog->ClearHistory();
  else
    mUndo.ClearHistory();
  // The move or rotate group of a drag that was running goes unrecorded.
  delete mMoveGroup;
  mMoveGroup = nullptr;
}

// Empties what the tools remember of the current world. The history goes first, then the tools'
// lists, and the mode last. LoadMap passes false because the conditions have been replaced by the
// new map's by then.
void Editor::ResetTools(bool clearConditions) {
  ClearUndoHistory();
  mToolLists.Clear();
  if (mAmbientPolygonEditor != nullptr) mAmbientPolygonEditor->Clear();
  if (mLiquidEditor != nullptr) mLiquidEditor->Clear();
  if (mDetailPolygonTool != nullptr) mDetailPolygonTool->Reset();
  if (mDecalTool != nullptr) mDecalTool->Reset();
  if (mVirtualObjectTool != nullptr) mVirtualObjectTool->Reset();
  if (mTriggerDialog != nullptr) mTriggerDialog->Clear();
  if (mStoppingPointEditor != nullptr) mStoppingPointEditor->Reset();
  if (mWaitingPointList != nullptr) mWaitingPointList->Reset();
  if (mSpawnPointEditor != nullptr) mSpawnPointEditor->Reset();
  if (mRouterTestTool != nullptr) mRouterTestTool->Reset();
  if (mStreetEditor != nullptr) mStreetEditor->Reset();
  if (mBridgeDialog != nullptr) mBridgeDialog->Clear();
  if (mPathEditor != nullptr) mPathEditor->Reset();
  if (mFireObjectList != nullptr) mFireObjectList->Clear();
  // The dialog's rows hold the addresses of the conditions, so its list must be emptied before the
  // conditions are cleared.
  if (auto* dialog = dynamic_cast<ConditionsDialog*>(FindTool("conditions.xml"))) dialog->ClearList();
  if (Conditions* conditions = Conditions::GetInstance(); conditions != nullptr && clearConditions) conditions->Clear();
  SetMode(kModeScene);
}

void Editor::BeforeMapClear() {
  // Set during LoadMap, which may still have to bring the old world back. The tools must keep
  // their state until the outcome is known; LoadMap then does the reset itself.
  if (mKeepToolsOnClear) return;
  ResetTools();
  // The world's reset deletes the mouse object; the clipboard holds no object of the world.
  ForgetMouseObject();
  mPlacing = false;
  mRectOn = false;
}

// Enters the fire in the general lists and in the fire list alike. Unlike AddToToolList it does
// not look at the fire's owner or host.
void Editor::AddFireObject(EFireObject* fire) {
  if (fire == nullptr) return;
  mToolLists.Add(fire);
  if (mFireObjectList != nullptr) mFireObjectList->AddFireObject(fire);
}

bool Editor::IsFireDialogShown() const {
  return mFireDialogShown || (mFireObjectDialog != nullptr && mFireObjectDialog->IsShown());
}

void Editor::OnActorAdded(EActor* actor) {
  if (mObjectOverview != nullptr) mObjectOverview->OnActorAdded(actor);
}

// Adds the actor to the general lists and then to the list of the one tool for its type. The
// branches cast by mType alone, so mType must agree with the actor's real class. Types without a
// tool here stop at the general lists.
void Editor::AddToToolList(EActor* actor) {
  if (actor == nullptr) return;
  mToolLists.Add(actor);
  if (actor->mType == ACTOR_AMBIENTPOLYGON && mAmbientPolygonEditor != nullptr)
    mAmbientPolygonEditor->AddToList(static_cast<AmbientPolygon*>(actor));
  else if (actor->mType == ACTOR_LIQUID && mLiquidEditor != nullptr)
    mLiquidEditor->AddToList(static_cast<Liquid*>(actor));
  else if (actor->mType == ACTOR_DETAILPOLYGON && mDetailPolygonTool != nullptr)
    mDetailPolygonTool->AddToList(static_cast<DetailPolygon*>(actor));
  else if (actor->mType == ACTOR_DECAL && mDecalTool != nullptr)
    mDecalTool->AddToList(static_cast<Decal*>(actor));
  else if (actor->mType == ACTOR_VIRTUAL && mVirtualObjectTool != nullptr)
    mVirtualObjectTool->AddToList(static_cast<EVirtualObject*>(actor));
  else if (actor->mType == ACTOR_TRIGGER && mTriggerDialog != nullptr)
    mTriggerDialog->AddTrigger(static_cast<ETrigger*>(actor));
  else if (actor->mType == ACTOR_STOPPINGPOINT && mStoppingPointEditor != nullptr)
    mStoppingPointEditor->AddStoppingPoint(static_cast<EStoppingPoint*>(actor));
  else if (actor->mType == ACTOR_WAITINGPOINT && mWaitingPointList != nullptr)
    mWaitingPointList->AddPoint(static_cast<WaitingPoint*>(actor));
  else if (actor->mType == ACTOR_BRIDGEINSTALLPOINT && mBridgeDialog != nullptr)
    mBridgeDialog->AddInstallPoint(static_cast<EBridgeInstallPoint*>(actor));
  else if (actor->mType == ACTOR_PATH && mPathEditor != nullptr)
    mPathEditor->AddPath(static_cast<EPath*>(actor));
  else if (actor->mType == ACTOR_FIREOBJECT && mFireObjectList != nullptr) {
    // Only the free-standing fires: a fire child or a body fire belongs to its host.
    auto* fire = static_cast<EFireObject*>(actor);
    if (fire->mOwner == nullptr && fire->mHost == nullptr) mFireObjectList->AddFireObject(fire);
  }
}

// Each tool is told, whatever the actor's type, so a Forget has to cope with actors it has not
// listed. A new tool that keeps actor pointers needs its line here as well as in AddToToolList.
void Editor::OnActorRemoved(EActor* actor) {
  mToolLists.Remove(actor);
  if (mAmbientPolygonEditor != nullptr) mAmbientPolygonEditor->Forget(actor);
  if (mLiquidEditor != nullptr) mLiquidEditor->Forget(actor);
  if (mDetailPolygonTool != nullptr) mDetailPolygonTool->Forget(actor);
  if (mDecalTool != nullptr) mDecalTool->Forget(actor);
  if (mVirtualObjectTool != nullptr) mVirtualObjectTool->Forget(actor);
  if (mTriggerDialog != nullptr) mTriggerDialog->Forget(actor);
  if (mStoppingPointEditor != nullptr) mStoppingPointEditor->Forget(actor);
  if (mWaitingPointList != nullptr) mWaitingPointList->Forget(actor);
  if (mSpawnPointEditor != nullptr) mSpawnPointEditor->Forget(actor);
  if (mBridgeDialog != nullptr) mBridgeDialog->Forget(actor);
  if (mPathEditor != nullptr) mPathEditor->Forget(actor);
  if (mStreetEditor != nullptr) mStreetEditor->Forget(actor);
  if (mFireObjectList != nullptr) mFireObjectList->Forget(actor);
  if (mObjectOverview != nullptr) mObjectOverview->OnActorRemoved(actor);
}

// Loads a map so that a refused file leaves the old world usable. The old elements wait in parked
// while the new map is read; afterwards either they are deleted and the tools reset, or the tools
// keep working with them. The lists are then filled again from the scene as it now is.
bool Editor::LoadMap(const BLWString& fileName) {
  InputManager* input = InputManager::GetExisting();
  // The devices are released while the file is read and acquired again at the end. The method has
  // a single exit for that reason; an early return in between would leave the editor without
  // input.
  if (input != nullptr) input->UnacquireDevices();
  // The running world is parked, not deleted: a refused map puts back the very elements that the
  // tools, the history and the mouse object hold, and only a map taken resets them.
  std::vector<EActor*> parked;
  // Remembered to find out later whether the scene was cleared during the load. If the number is
  // unchanged, the tools' lists are still complete, and adding the actors again would list them
  // twice.
  const uint32_t clears = gScene != nullptr ? gScene->GetClearCount() : 0;
  mKeepToolsOnClear = true;
  const bool loaded = MapFile::Load(fileName, &parked);
  mKeepToolsOnClear = false;
  // Entered if the map was taken, or if elements are still parked after a refusal and have to be
  // deleted. A refused map with nothing left in parked skips the reset, so history and mouse
  // object survive.
  if (loaded || !parked.empty()) {
    ForgetMouseObject();
    mPlacing = false;
    mRectOn = false;
    // What the history and the parked world hold goes with no scene reached: the ids they keep
    // name elements of the world that replaced theirs.
    EScene* scene = gScene;
    gScene = nullptr;
    ClearUndoHistory();
    // Follows the clearing of the history, whose commands may still refer to parked elements.
    SceneParking::Delete(parked);
    gScene = scene;
    // The conditions are the new world's already.
    ResetTools(false);
  }
  // The clearing took every element out of the tools' lists: they list the world there is now.
  if (gScene != nullptr && gScene->GetClearCount() != clears)
    for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n)) AddToToolList(n->value);
  // The pools are the scene's again, whether the map was taken or the old world kept.
  if (mMessagesDialog != nullptr) mMessagesDialog->Rebuild();
  // So are the conditions: a refused read may have replaced them.
  RefreshConditions();
  // These steps concern a new world only; after a refusal the overview and the physics still
  // belong to the old one.
  if (loaded) {
    if (mObjectOverview != nullptr) mObjectOverview->Refresh();
    if (PHControl* physics = PHControl::GetInstance()) physics->Reset();
    // Two paths of one name: the path mode, so that they are renamed.
    if (mPathEditor != nullptr && !mPathEditor->CheckNames()) SetMode(kModePaths);
  }
  if (input != nullptr) input->AcquireDevices();
  return loaded;
}

bool Editor::SaveMap(const BLWString& fileName) { return MapFile::Save(fileName); }

// The mouse pointers are dropped before the world is replaced. Afterwards the history is emptied,
// and the lists the tools take from the map's resources, such as textures, terrains and dust
// effects, are filled anew.
void Editor::NewMap() {
  ForgetMouseObject();
  if (gScene != nullptr) gScene->LoadDefaultMap();
  if (auto* house = dynamic_cast<HouseEditor*>(FindTool("HouseEditor.xml"))) house->ReloadJumppad();
  if (mUndoDialog != nullptr)
    mUndoDialog->ClearHistory();
  else
    mUndo.ClearHistory();
  if (mDetailPolygonTool != nullptr) mDetailPolygonTool->FillTextures();
  if (mDecalTool != nullptr) mDecalTool->FillTextureTree();
  if (mVirtualObjectTool != nullptr) {
    mVirtualObjectTool->FillTerrains();
    mVirtualObjectTool->FillDustEffects();
  }
}

void Editor::ResetMaterials() {
  if (auto* materials = dynamic_cast<MaterialsDialog*>(FindTool("material.xml"))) materials->Reset();
}

void Editor::RefreshConditions() {
  if (auto* dialog = dynamic_cast<ConditionsDialog*>(FindTool("conditions.xml"))) dialog->Refresh();
}

// Returns false and leaves out untouched if there is no map properties tool. The values pass
// through a local array because GetTimeToApply takes plain ints.
bool Editor::GetMapTime(int32_t out[3]) const {
  auto* properties = dynamic_cast<MapPropertiesTool*>(FindTool("mapprops.xml"));
  if (properties == nullptr) return false;
  int time[3];
  properties->GetTimeToApply(time);
  for (int i = 0; i < 3; ++i) out[i] = time[i];
  return true;
}

// The tool takes the time only while its dialog is hidden; otherwise the scene's clock would
// overwrite values the user is entering.
void Editor::TakeSceneTime(const int32_t time[3]) {
  auto* properties = dynamic_cast<MapPropertiesTool*>(FindTool("mapprops.xml"));
  if (properties != nullptr && !properties->IsShown()) properties->SetTimeToApply(time[0], time[1], time[2]);
}

// Gives each of the listed editors its FrameUpdate, whether its dialog is shown or not. They are
// looked up by file at each call, so one that was not created is passed over.
void Editor::RunPreviewHooks() {
  static const char* const kHooked[] = {"childeditor.xml",  "childactivator.xml", "FireChildEditor.xml",
                                        "PhysicsEditor.xml", "HouseEditor.xml",    "VehicleEditor.xml",
                                        "lights.xml",        "bridgeedit.xml"};
  for (const char* file : kHooked)
    if (EditorTool* tool = FindTool(file)) tool->FrameUpdate();
}

void Editor::OnSelectionChanged() {
  // The list is rebuilt only while the dialog is visible, which spares hidden work on each change
  // of selection.
  if (auto* reset = dynamic_cast<ResetToPrototypeDialog*>(FindTool("ResetToPrototype.xml")); reset != nullptr && reset->IsShown())
    reset->RefreshSelectionList();
}

// The first half of a modification switch, to be called while the old prototypes still exist. The
// mouse object is deleted through SetMousePrototype, the part editors let go of their prototypes,
// and clipboard, preview cache and history are emptied. OnModChanged is the second half.
void Editor::ReleaseModPrototypes() {
  SetMousePrototype(nullptr);
  // The part editors give their prototypes back while these still exist.
  if (auto* house = dynamic_cast<HouseEditor*>(FindTool("HouseEditor.xml"))) house->Forget();
  if (auto* vehicle = dynamic_cast<VehicleEditor*>(FindTool("VehicleEditor.xml"))) vehicle->Forget();
  if (auto* physics = dynamic_cast<PhysicsEditor*>(FindTool("PhysicsEditor.xml"))) physics->Forget();
  if (mClipboard != nullptr) mClipboard->Clear();
  if (mPreviewCache != nullptr) mPreviewCache->Clear();
  ClearUndoHistory();
}

// Runs in three stages: the editors let go of the old prototypes, the default map is loaded, and
// the resource lists are filled from the new modification. The first stage must precede the load,
// and the lists come last so that they show what is there after it.
void Editor::OnModChanged() {
  // The prototypes of the old modification are gone: no editor keeps one, nor a copy of one.
  if (mPrototypesDialog != nullptr && mPrototypesDialog->GetObjectEditor() != nullptr)
    mPrototypesDialog->GetObjectEditor()->Forget();
  if (auto* children = dynamic_cast<ChildEditor*>(FindTool("childeditor.xml"))) children->Forget();
  if (auto* lights = dynamic_cast<LightsEditor*>(FindTool("lights.xml"))) lights->Forget();
  if (auto* fireChildren = dynamic_cast<FireChildEditor*>(FindTool("FireChildEditor.xml"))) {
    // Hidden before its prototype is taken away, so the dialog is not left open with nothing to
    // edit. The bridge editor gets the same treatment.
    fireChildren->Show(false);
    fireChildren->SetPrototype(nullptr);
  }
  if (auto* bridge = dynamic_cast<BridgeEditor*>(FindTool("bridgeedit.xml"))) {
    bridge->Show(false);
    bridge->SetPrototype(nullptr);
  }
  LoadMap(BLWString(kDefaultMap));
  if (mAmbientPolygonEditor != nullptr) mAmbientPolygonEditor->RefreshSoundList();
  if (auto* properties = dynamic_cast<MapPropertiesTool*>(FindTool("mapprops.xml"))) properties->FillGradientList();
  ResetMaterials();
  if (auto* fireChildren = dynamic_cast<FireChildEditor*>(FindTool("FireChildEditor.xml"))) fireChildren->FillResourceLists();
  if (auto* lights = dynamic_cast<LightsEditor*>(FindTool("lights.xml"))) lights->RefreshTextureLists();
  if (auto* house = dynamic_cast<HouseEditor*>(FindTool("HouseEditor.xml"))) {
    house->ReloadJumppad();
    house->FillPrototypeLists();
  }
  if (mPrototypesDialog != nullptr) {
    mPrototypesDialog->RebuildGroups();
    mPrototypesDialog->SelectKind(0);
  }
}

// Writes the samples as bare 16-bit values in memory order, without a header. The map's size is
// therefore not in the file, and LoadHeightmapRaw can accept it only for a map with the same
// number of samples.
bool Editor::SaveHeightmapRaw(const BLWString& fileName) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || gScene == nullptr) return false;
  BLFile* file = fs->Open(fileName, BLFM_WRITE, true);
  if (file == nullptr) return false;
  const std::vector<uint16_t>& samples = gScene->mColorMap;
  // Two bytes per sample: a map of 257 by 257 has 66049 samples and gives 132098 bytes.
  const int32_t bytes = int32_t(samples.size() * 2);
  // A short write is turned into the file's error flag. HasError is asked after Close, so the one
  // test covers the write as well as errors that show up in closing.
  if (file->Write(samples.data(), bytes) != bytes) file->SetError(true);
  file->Close();
  const bool ok = !file->HasError();
  BLFileSystem::Close(file);
  if (!ok) LogPrintf("?Editor: the heightmap could not be written to %S; the old file is kept", fileName.c_str());
  return ok;
}

// Reads into a buffer of its own and replaces the scene's samples only after the size and the read
// have both proved right, so a failure leaves the terrain as it was.
bool Editor::LoadHeightmapRaw(const BLWString& fileName) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || gScene == nullptr) return false;
  BLFile* file = fs->Open(fileName, BLFM_READ, true);
  if (file == nullptr) return false;
  std::vector<uint16_t> samples(gScene->mColorMap.size());
  // Computed in 64 bits to be comparable with the file size without overflow. The size must match
  // exactly; a longer file is refused as well, since it would belong to a map of other dimensions.
  const int64_t expected = int64_t(samples.size()) * 2;
  if (file->GetSize() != expected) {
    LogPrintf("?Editor: heightmap %S holds %d bytes, not the %lld of %d samples; the heightmap is kept",
              fileName.c_str(), int(file->GetSize()), static_cast<long long>(expected), int(samples.size()));
    BLFileSystem::Close(file);
    return false;
  }
  const bool read = file->Read(samples.data(), int32_t(expected)) == int32_t(expected);
  BLFileSystem::Close(file);
  if (!read) {
    LogPrintf("?Editor: heightmap %S could not be read; the heightmap is kept", fileName.c_str());
    return false;
  }
  gScene->mColorMap = samples;
  // The samples alone do not change the visible terrain; heights and vertices have to be rebuilt
  // for the whole map.
  UpdateTerrainRegion(0, 0, gScene->mColorMapWidth, gScene->mColorMapHeight);
  return true;
}

// Deferral is switched off first so that the region is updated at once, and it stays off until
// SetTerrainDeferred turns it on again. Without the terrain tool the scene does the work directly:
// heights first, then the vertices that depend on them.
void Editor::UpdateTerrainRegion(int x, int y, int width, int height) {
  if (mTerrainTool != nullptr) {
    mTerrainTool->SetDeferredUpdate(false);
    mTerrainTool->UpdateRegion(x, y, width, height);
  } else if (gScene != nullptr) {
    gScene->ApplyHeightMapRegion(x, y, width, height);
    gScene->UpdateTerrainVertices(x, y, width, height);
  }
}

void Editor::SetTerrainDeferred(bool deferred) {
  if (mTerrainTool != nullptr) mTerrainTool->SetDeferredUpdate(deferred);
}

// Puts each window found in the layout file back in its place. Windows are matched by name, so
// entries without a matching window are skipped and windows without an entry stay where they are.
void Editor::RestoreLayout() {
  XmlDocument document(kLayoutFile);
  // A missing file is normal, for instance at a first start, and passes without a message; only a
  // file that exists but cannot be read is logged.
  if (BLFileSystem::GetInstance() == nullptr || !BLFileSystem::GetInstance()->Exists(BLWString(kLayoutFile))) return;
  if (!document.LoadFile()) {
    LogPrintf("?Editor: the window layout %S could not be read; the windows keep their places", kLayoutFile);
    return;
  }
  const XmlElement* root = document.FirstChildElement("desktop");
  XDesktop* desktop = XGUI::GetDesktop();
  if (root == nullptr || desktop == nullptr) return;
  for (const XmlElement* window = root->FirstChildElement("window"); window != nullptr;
       window = window->NextSiblingElement("window")) {
    const char16_t* name16 = window->Attribute("name");
    if (name16 == nullptr) continue;
    const BLString name = BLWString(name16).ToNarrow();
    if (EqualNoCase(name, BLString("_XMenuBar_"))) continue;
    XControl* found = nullptr;
    for (XControl* child : desktop->GetChildArray())
      if (child != nullptr && child != ToolLayerBar() && WindowName(child) == name) {
        found = child;
        break;
      }
    if (found == nullptr) continue;
    int x = 0, y = 0, w = 0, h = 0;
    window->Attribute("x", &x);
    window->Attribute("y", &y);
    window->Attribute("w", &w);
    window->Attribute("h", &h);
    found->MoveTo(float(ClampCoordinate(x)), float(ClampCoordinate(y)));
    // Windows of fixed size are only moved. Sizes are limited from 0 upwards, unlike positions: a
    // stored width of -5 becomes 0.
    if (!found->IsFixedSize()) found->SetSize(float(std::clamp(w, 0, kMaxLayoutCoordinate)), float(std::clamp(h, 0, kMaxLayoutCoordinate)));
  }
}

// Stores name, place and size of the desktop's windows in the form RestoreLayout reads. Returns
// false if there is nothing to write from or the file cannot be saved.
bool Editor::WriteLayout() {
  XDesktop* desktop = XGUI::GetDesktop();
  if (desktop == nullptr || BLFileSystem::GetInstance() == nullptr) return false;
  XmlDocument document(kLayoutFile);
  XmlElement root("desktop");
  for (XControl* child : desktop->GetChildArray()) {
    if (child == nullptr) continue;
    const BLString name = WindowName(child);
    // A window without a name could not be found again when the layout is read.
    if (name.IsEmpty()) continue;
    const XRect r = child->GetRect();
    XmlElement window("window");
    window.SetAttribute("name", name.Text());
    // Coordinates are kept as whole numbers, so a position of 10.7 comes back as 10.
    window.SetAttribute("x", int(r.x));
    window.SetAttribute("y", int(r.y));
    window.SetAttribute("w", int(r.w));
    window.SetAttribute("h", int(r.h));
    root.InsertEndChild(window);
  }
  document.InsertEndChild(root);
  if (document.SaveFile()) return true;
  LogPrintf("?Editor: the window layout could not be written to %S; the old file is kept", kLayoutFile);
  return false;
}

// Takes the menus off the bar while they still exist; the destructor deletes them right after, and
// the bar must not be left with dead pointers. If the bar is already gone, only the record is
// cleared.
void Editor::DetachMenus() {
  XMenuBar* bar = ToolLayerBar();
  for (XMenuPopup* menu : mAttached)
    if (bar != nullptr) bar->RemoveMenu(menu);
  mAttached.clear();
}

// Takes the editor down in the order of dependence: layout while the windows stand, mouse object
// and history before the world, the world before the tools, and the tools before the toolbar. The
// world is cleared while the tools exist, so removals reported through OnActorRemoved still reach
// valid tools.
Editor::~Editor() {
  // 1: the layout, while every window is still there.
  WriteLayout();
  // 2: the script maps.
  mScripts.clear();
  mScriptOfItem.clear();
  // 3: the mouse object.
  if (mMousePrototype != nullptr) {
    mMousePrototype = nullptr;
    if (gScene != nullptr) gScene->ClearSelection(false);
  }
  // Done while the scene still holds its objects: the mouse object is removed from the scene and
  // deleted here, so the Clear further down does not meet it.
  SetMouseObject(nullptr);
  // 4: an open drag group, unrecorded.
  delete mMoveGroup;
  mMoveGroup = nullptr;
  mSnapBase.reset();
  // The undo dialog first; then the history, which holds objects out of the world.
  delete mUndoDialog;
  mUndoDialog = nullptr;
  mUndo.ClearHistory();
  // 5: the world.
  if (gScene != nullptr) gScene->Clear();
  // 6: the menus.
  DetachMenus();
  // The loop runs over the addresses of the members, so each one is reset to null together with
  // its deletion.
  for (XMenuPopup** menu : {&mScriptsMenu, &mMapMenu, &mModsMenu, &mEditMenu, &mHelpMenu}) {
    delete *menu;
    *menu = nullptr;
  }
  // 7: the brush cursor.
  mBrushCursor.reset();
  // 8: the tools, the toolbar (with the hide/show bar), the clipboard.
  mActiveTool = nullptr;
  // mModeTools and the typed pointers only refer to tools that mTools owns, so they are emptied
  // before mTools is.
  mModeTools.clear();
  mPolygonEditor = mPolylineEditor = nullptr;
  mPrototypesDialog = nullptr;
  mProtReplaceDialog = nullptr;
  mTerrainTool = nullptr;
  mMessagesDialog = nullptr;
  mTraitsEditors.reset();
  mTools.clear();
  mMapOverview.reset();
  mScoringDialog.reset();
  mNavigator.reset();
  mObjectOverview.reset();
  mAboutDialog.reset();
  mImportTexture.reset();
  delete mToolMenuBar;
  mToolMenuBar = nullptr;
  // Only set to null here, not deleted, unlike the menus in the loop above.
  mHideShowMenu = nullptr;
  delete mToolbar;
  mToolbar = nullptr;
  mClipboard.reset();
  mPreviewCache.reset();
  // 9: the desktop.
  if (XDesktop* desktop = XGUI::GetDesktop())
    if (desktop->GetListener() == this) desktop->SetListener(nullptr);
  // The test leaves the global alone if another editor has taken it over in the meantime.
  if (gEditor == this) gEditor = nullptr;
}
