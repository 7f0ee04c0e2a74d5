#pragma once
// Editor: the map editor's main object (gEditor while it runs). It owns the editor's menus on the
// tool layer's menu bar ("&Map", "&Edit", "&Scripts", "M&odifications", "&?"), the toolbar with
// its "&Hide/Show" menu, the undo history and its dialog, every tool and dialog (each made once by
// BuildMenus), and the editor-wide state the tools and the world read: the mode, the active tool,
// the hidden-kinds word, the snap, autosave and lights switches, the pause counter and the object
// that follows the mouse while a prototype is placed. Its listener operation OnEvent takes the
// menus', the toolbar's, the questions' and the 3-D view's events.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "editor/brushcursor.h"
#include "editor/editortoollists.h"
#include "editor/undohistory.h"
#include "app/picking.h"
#include "tools/xlistener.h"

class AboutDialog;
class AmbientPolygonEditor;
class PathEditor;
class BridgeInstallPointDialog;
class StoppingPointEditor;
class WaitingPointList;
class SpawnPointEditor;
class WaitingPointTool;
class FireObjectDialog;
class FireObjectListDialog;
class EFireObject;
class RouterTestTool;
class StreetEditor;
class TriggerDialog;
class VirtualObjectTool;
class DecalTool;
class DetailPolygonTool;
class LiquidEditor;
class Clipboard;
class Navigator;
class ObjectOverview;
class EditorTool;
class EActor;
class EditorToolbar;
class GameCamera;
class ImportTextureDialog;
class TraitsEditors;
class MapOverview;
class MessagesDialog;
class ScoringDialog;
class TerrainTool;
class EGenericObject;
class Prototype;
class PreviewCache;
class PrototypesDialog;
class ProtReplaceDialog;
class PolygonEditor;
class UndoDialog;
class UndoGroup;
class VCamera;
class XControl;
class XMenuBar;
class XMenuPopup;

class Editor : public XListener {
 public:
  // Modes: one bit at a time.
  enum Mode : int {
    kModeScene = 1,
    kModeTerrain = 2,
    kModeLiquids = 4,
    kModeVirtualObjects = 8,
    kModeBurningObjects = 16,
    kModePaths = 32,
    kModeTriggers = 128,
    kModeStreets = 256,
    kModeSpawnPoints = 512,
    kModeMapProperties = 1024,
    kModeDetailPolygons = 2048,
    kModeWaitingPoints = 4096,
    kModeAmbientPolygons = 8192,
    kModeBridgeInstallPoints = 0x4000,
    kModeStoppingPoints = 0x8000,
    kModeDecals = 0x10000,
  };
  // The hidden-kinds word at start and the one "Hide Visibility Helpers" sets.
  static constexpr uint32_t kInitialHiddenFlags = 0x3400E002u;
  static constexpr uint32_t kVisibilityHelperFlags = 0x7001FE02u;
  static constexpr uint32_t kTagPersonsFlag = 0x1000000u;
  static constexpr uint32_t kLoopParticlesFlag = 0x8000000u;
  static constexpr uint32_t kTimeLockedFlag = 0x4000000u;
  static constexpr const char16_t* kLayoutFile = u"base:/UI/desktop.xml";
  static constexpr const char16_t* kDefaultMap = u"mod:/Maps/default/default.z4m";
  static constexpr const char16_t* kHelpFile = u"lang:/editor.pdf";
  // The layout's coordinates are kept within this many pixels.
  static constexpr int kMaxLayoutCoordinate = 16384;

  // The state of a new editor, the menus "&Scripts", "&Map", "&Edit" and "&?", the clipboard;
  // the keys 1 to 3 lose their fixed handlers and the scene's clock stands still.
  Editor();
  // Writes the window layout, then takes everything down and empties the world.
  ~Editor() override;
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  static Editor* GetInstance();

  // Everything else: toolbar, undo, tools and dialogs, the menus' items, the layout restore.
  void BuildMenus();
  // The windows take their places from the layout file (a damaged one is a log line, the windows
  // stay); the layout file is written from the windows, false (logged) when it cannot be.
  void RestoreLayout();
  bool WriteLayout();

  // ---- modes and tools
  int GetMode() const { return mMode; }
  void SetMode(int mode);
  void SetActiveTool(XListener* tool) { mActiveTool = tool; }
  XListener* GetActiveTool() const { return mActiveTool; }
  // The tool of a mode, null for the scene and a value outside the table.
  EditorTool* GetModeTool(int mode) const;
  // A tool or dialog by its dialog file name ("terrain.xml"), null when there is none.
  EditorTool* FindTool(const char* dialogFile) const;
  // The mode of a mode item of "&Edit", 0 for another control.
  int ModeOfItem(const XControl* item) const;
  XControl* GetModeItem(int mode) const;

  // ---- pause
  void Pause() { ++mPauseCount; }
  int Resume();
  bool IsPaused() const { return mPauseCount > 0; }
  int GetPauseCount() const { return mPauseCount; }

  // ---- placing
  void SetMousePrototype(Prototype* prototype);
  void SetMouseObject(EGenericObject* object);
  Prototype* GetMousePrototype() const { return mMousePrototype; }
  EGenericObject* GetMouseObject() const { return mMouseObject; }
  float GetMouseAngle() const { return mMouseAngle; }
  void SetMouseAngle(float degrees) { mMouseAngle = degrees; }
  // Forgets the mouse prototype and object without touching the world (its reset deletes them).
  void ForgetMouseObject();

  // ---- maps
  // Through the map layer: a file that is refused (missing, too new, damaged) changes nothing of
  // the world, the tools or the history; an accepted one resets the tools before it replaces the
  // world.
  bool LoadMap(const BLWString& fileName);
  // Through a temporary file; false (logged) keeps the old file.
  bool SaveMap(const BLWString& fileName);
  // Before a map replaces the world: the history, the tools' elements, the conditions (unless
  // told to keep them), the mode.
  void ResetTools(bool clearConditions = true);
  // The history and a drag's open move group.
  void ClearUndoHistory();
  // The map load's step between its checks and the clearing of the world.
  void BeforeMapClear();
  // Before a modification switch frees the prototypes: the mouse object, the clipboard, the
  // preview cache and the history let go of theirs. Every switch path calls it first.
  void ReleaseModPrototypes();
  void OnModChanged();
  void AddModMenuEntries();
  // The "M&odifications" entry of the modification, null when it has none.
  XControl* FindModItem(const BLString& name) const;
  // "Switch mod?" for the entry: Yes switches as the entry's own click does, No keeps the map.
  void AskSwitchMod(XControl* item);
  void NewMap();
  const BLWString& GetCurrentMapName() const { return mCurrentMapName; }
  // The scene's heightmap samples as raw little-endian 16-bit values.
  bool SaveHeightmapRaw(const BLWString& fileName);
  bool LoadHeightmapRaw(const BLWString& fileName);
  void UpdateTerrainRegion(int x, int y, int width, int height);
  // The map properties tool's time to apply: what a map written in the editor stores (false
  // without the tool), and the scene's time handed to it (not while its dialog is shown).
  bool GetMapTime(int32_t out[3]) const;
  // The conditions dialog lists the conditions anew (after they were read).
  void RefreshConditions();
  // The materials dialog's rows go: the scene's materials changed.
  void ResetMaterials();
  void TakeSceneTime(const int32_t time[3]);

  // ---- undo
  UndoHistory& GetUndoHistory() { return mUndo; }
  UndoDialog* GetUndoDialog() const { return mUndoDialog; }
  // The command to the undo dialog (the history when the dialog is gone); null is ignored.
  int RecordUndo(UndoCommand* command);

  // ---- display
  uint32_t GetHiddenFlags() const { return mHiddenFlags; }
  void SetHiddenFlags(uint32_t flags) { mHiddenFlags = flags; }
  bool IsHidden(uint32_t bit) const { return (mHiddenFlags & bit) != 0; }
  bool GetSnapAngles() const { return mSnapAngles; }
  bool IsAutoSaveOn() const { return mAutoSave; }
  int GetLightsMode() const { return mLightsMode; }
  // Sets the caption to the word and the old caption without its first n characters.
  static void ReplaceCaptionPrefix(XControl* item, const char* word, int n);
  // A click on an item of "&Hide/Show".
  void OnHideShowItem(XControl* item);
  XMenuPopup* GetHideShowMenu() const { return mHideShowMenu; }
  XControl* FindHideShowItem(const char* caption) const;

  // ---- the listener
  bool OnEvent(const XEvent& event) override;

  // ---- camera
  // The camera steps of the frame while the tool layer is shown: edge scrolling and bounds.
  void UpdateCamera();
  void ApplyFreeCamera(VCamera* camera);
  void UpdateBrushCursor();
  BrushCursor* GetBrushCursor() const { return mBrushCursor.get(); }
  // The terrain dialog's brush as the cursor shows it.
  BrushCursorSettings& GetBrushCursorSettings() { return mBrushSettings; }
  void CenterCamera();
  // The scene's camera over the point, keeping its height; false without a scene camera.
  static bool MoveCameraOver(float x, float y);
  void CaptureCameraLocation();
  const VisVector_cl& GetCameraVelocity() const { return mCameraVelocity; }

  // ---- scene mode
  void BeginSelectionRectangle(const VisVector_cl& point);
  bool IsSelectionRectangleOn() const { return mRectOn; }
  bool IsPlacing() const { return mPlacing; }
  void DeleteSelection();
  void ResetAngles();

  // ---- parts
  EditorToolbar* GetToolbar() const { return mToolbar; }
  Navigator* GetNavigator() const { return mNavigator.get(); }
  ObjectOverview* GetObjectOverview() const { return mObjectOverview.get(); }
  AboutDialog* GetAboutDialog() const { return mAboutDialog.get(); }
  ImportTextureDialog* GetImportTextureDialog() const { return mImportTexture.get(); }
  TraitsEditors* GetTraitsEditors() const { return mTraitsEditors.get(); }
  MapOverview* GetMapOverview() const { return mMapOverview.get(); }
  // The map's scoring record; the map properties tool's "Scoring" opens it.
  ScoringDialog* GetScoringDialog() const { return mScoringDialog.get(); }
  TerrainTool* GetTerrainTool() const { return mTerrainTool; }
  MessagesDialog* GetMessagesDialog() const { return mMessagesDialog; }
  // The terrain tool's deferred updating around a batch of undo or redo steps.
  void SetTerrainDeferred(bool deferred);
  // The scene's word of actors that joined or left the world.
  void OnActorAdded(EActor* actor);
  void OnActorRemoved(EActor* actor);
  Clipboard* GetClipboard() const { return mClipboard.get(); }
  PreviewCache* GetPreviewCache() const { return mPreviewCache.get(); }
  PrototypesDialog* GetPrototypesDialog() const { return mPrototypesDialog; }
  ProtReplaceDialog* GetProtReplaceDialog() const { return mProtReplaceDialog; }
  // The editors of closed polygons and of polylines (paths, streets).
  PolygonEditor* GetPolygonEditor() const { return mPolygonEditor; }
  PolygonEditor* GetPolylineEditor() const { return mPolylineEditor; }
  // The per-frame hooks of the prototype editors and the lights editor while the tool layer is
  // shown, in the order the frame runs them.
  void RunPreviewHooks();
  // The reset dialog lists the selection anew while it is shown.
  void OnSelectionChanged();
  EditorToolLists& GetToolLists() { return mToolLists; }
  // A map element read in the editor joins its tool's list.
  void AddToToolList(EActor* actor);
  AmbientPolygonEditor* GetAmbientPolygonEditor() const { return mAmbientPolygonEditor; }
  LiquidEditor* GetLiquidEditor() const { return mLiquidEditor; }
  DetailPolygonTool* GetDetailPolygonTool() const { return mDetailPolygonTool; }
  DecalTool* GetDecalTool() const { return mDecalTool; }
  VirtualObjectTool* GetVirtualObjectTool() const { return mVirtualObjectTool; }
  TriggerDialog* GetTriggerDialog() const { return mTriggerDialog; }
  StoppingPointEditor* GetStoppingPointEditor() const { return mStoppingPointEditor; }
  WaitingPointList* GetWaitingPointList() const { return mWaitingPointList; }
  SpawnPointEditor* GetSpawnPointEditor() const { return mSpawnPointEditor; }
  WaitingPointTool* GetWaitingPointTool() const { return mWaitingPointTool; }
  FireObjectDialog* GetFireObjectDialog() const { return mFireObjectDialog; }
  FireObjectListDialog* GetFireObjectList() const { return mFireObjectList; }
  // A free fire read from a map: the tool lists and the fire-objects list.
  void AddFireObject(EFireObject* fire);
  RouterTestTool* GetRouterTestTool() const { return mRouterTestTool; }
  StreetEditor* GetStreetEditor() const { return mStreetEditor; }
  BridgeInstallPointDialog* GetBridgeInstallPointDialog() const { return mBridgeDialog; }
  PathEditor* GetPathEditor() const { return mPathEditor; }
  XMenuPopup* GetMenu(const char* caption) const;
  XControl* GetMenuItem(const char* caption) const;
  // The editor scripts: folder -> script path -> item.
  const std::map<BLString, std::map<BLString, XControl*>>& GetScripts() const { return mScripts; }
  bool IsLoadPending() const { return mLoadPending; }
  bool IsNewPending() const { return mNewPending; }
  bool IsNewAfterSavePending() const { return mNewAfterSavePending; }
  Prototype* GetTagPrototype() const { return mTagPrototype; }
  // The fire-object tool's dialog is shown: the fires' own setters record undo commands then.
  bool IsFireDialogShown() const;
  void SetFireDialogShown(bool shown) { mFireDialogShown = shown; }

  // ---- free camera handlers (+1 press, -1 release) and the two copy keys
  static void OnForward(float value);
  static void OnBackward(float value);
  static void OnLeft(float value);
  static void OnRight(float value);
  static void OnLookLeft(float value);
  static void OnLookRight(float value);
  static void OnLookUp(float value);
  static void OnLookDown(float value);
  static void OnWireframe(float value);
  static void OnFast(float value);
  static void OnCameraHome(float value);
  static void OnCameraEnd(float value);

 private:
  struct ToolRow;
  void BuildToolbar();
  void BuildHideShowMenu();
  void BuildScriptMenus();
  void CreateTools(int first, int last);
  XMenuPopup* AttachMenu(const char* caption);
  void DetachMenus();
  void StepLights();
  void ToggleVisibilityHelpers(XControl* item);

  // ---- commands (editor_commands.cpp)
  bool OnMenuClick(XControl* sender, const XEvent& event);
  bool OnFileChosen(XControl* sender);
  void OpenSaveRequester();
  void OpenLoadRequester();
  void PackFile(const BLString& fileName, bool pack);
  void OpenHelp();
  bool OnKey(int key);
  void Ask(const char* text, const char* caption, XControl* userData);
  void Tell(const char* text, const char* caption);

  // ---- the 3-D view (editor_scene.cpp, editor_camera.cpp)
  bool OnDesktopEvent(const XEvent& event);
  bool OnCameraEvent(const XEvent& event);
  void OnWheel(const XEvent& event);
  // Moves the camera back towards the inside of the camera bounds when a screen corner's ground
  // point lies outside them.
  void PushCameraIntoBounds(GameCamera& camera);

  UndoHistory mUndo;
  UndoDialog* mUndoDialog = nullptr;
  EditorToolbar* mToolbar = nullptr;
  std::unique_ptr<Clipboard> mClipboard;
  std::unique_ptr<PreviewCache> mPreviewCache;
  PrototypesDialog* mPrototypesDialog = nullptr;  // one of mTools
  ProtReplaceDialog* mProtReplaceDialog = nullptr;  // one of mTools
  PolygonEditor* mPolygonEditor = nullptr;   // among mTools
  PolygonEditor* mPolylineEditor = nullptr;  // among mTools
  AmbientPolygonEditor* mAmbientPolygonEditor = nullptr;  // among mTools
  LiquidEditor* mLiquidEditor = nullptr;                  // among mTools
  DetailPolygonTool* mDetailPolygonTool = nullptr;        // among mTools
  DecalTool* mDecalTool = nullptr;                        // among mTools
  VirtualObjectTool* mVirtualObjectTool = nullptr;        // among mTools
  TriggerDialog* mTriggerDialog = nullptr;                // among mTools
  StoppingPointEditor* mStoppingPointEditor = nullptr;    // among mTools
  WaitingPointList* mWaitingPointList = nullptr;          // among mTools
  SpawnPointEditor* mSpawnPointEditor = nullptr;          // among mTools
  WaitingPointTool* mWaitingPointTool = nullptr;          // among mTools
  FireObjectDialog* mFireObjectDialog = nullptr;          // among mTools
  FireObjectListDialog* mFireObjectList = nullptr;        // among mTools
  RouterTestTool* mRouterTestTool = nullptr;              // among mTools
  StreetEditor* mStreetEditor = nullptr;                  // among mTools
  BridgeInstallPointDialog* mBridgeDialog = nullptr;      // among mTools
  PathEditor* mPathEditor = nullptr;                      // among mTools
  EditorToolLists mToolLists;
  std::vector<std::unique_ptr<EditorTool>> mTools;  // in the order made
  std::unique_ptr<Navigator> mNavigator;
  std::unique_ptr<ObjectOverview> mObjectOverview;
  std::unique_ptr<AboutDialog> mAboutDialog;
  std::unique_ptr<ImportTextureDialog> mImportTexture;
  std::unique_ptr<TraitsEditors> mTraitsEditors;
  std::unique_ptr<MapOverview> mMapOverview;
  std::unique_ptr<ScoringDialog> mScoringDialog;
  TerrainTool* mTerrainTool = nullptr;  // among mTools
  MessagesDialog* mMessagesDialog = nullptr;  // among mTools
  std::unique_ptr<BrushCursor> mBrushCursor;
  BrushCursorSettings mBrushSettings;
  std::map<int, EditorTool*> mModeTools;

  XMenuPopup* mScriptsMenu = nullptr;
  XMenuPopup* mMapMenu = nullptr;
  XMenuPopup* mModsMenu = nullptr;
  XMenuPopup* mEditMenu = nullptr;
  XMenuPopup* mHelpMenu = nullptr;
  std::vector<XMenuPopup*> mAttached;  // on the tool layer's bar, in order
  XControl* mNewItem = nullptr;
  XControl* mLoadItem = nullptr;
  XControl* mSaveItem = nullptr;
  XControl* mCreateModItem = nullptr;
  XControl* mUnpackItem = nullptr;
  XControl* mPackItem = nullptr;
  XControl* mCopyItem = nullptr;
  XControl* mPasteItem = nullptr;
  XControl* mCenterCameraItem = nullptr;
  XControl* mHelpItem = nullptr;
  std::map<const XControl*, int> mModeItems;
  std::vector<XControl*> mModItems;
  std::map<BLString, std::map<BLString, XControl*>> mScripts;
  std::map<const XControl*, BLString> mScriptOfItem;

  XMenuBar* mToolMenuBar = nullptr;
  XMenuPopup* mHideShowMenu = nullptr;
  std::map<const XControl*, uint32_t> mHideShowBits;
  XControl* mVisibilityHelpersItem = nullptr;
  XControl* mHideShowButton = nullptr;
  XControl* mDeleteButton = nullptr;
  XControl* mCopyButton = nullptr;
  XControl* mPasteButton = nullptr;
  XControl* mPropertiesButton = nullptr;
  XControl* mBoundsBox = nullptr;
  XControl* mSnapBox = nullptr;
  XControl* mAutoSaveBox = nullptr;
  XControl* mLoopBox = nullptr;
  XControl* mLightsButton = nullptr;
  XControl* mResetAnglesButton = nullptr;

  int mMode = kModeScene;
  XListener* mActiveTool = nullptr;
  uint32_t mHiddenFlags = 0;
  uint32_t mSavedHiddenFlags = 0;
  bool mVisibilityHelpersHidden = false;
  bool mSnapAngles = false;
  bool mAutoSave = true;
  int mLightsMode = 0;
  int mPauseCount = 0;
  bool mFireDialogShown = false;

  Prototype* mMousePrototype = nullptr;
  EGenericObject* mMouseObject = nullptr;
  float mMouseAngle = 0.0f;
  bool mLoadPending = false;
  // While LoadMap reads: the world is parked, the tools and the history stay until the map is taken.
  bool mKeepToolsOnClear = false;
  bool mNewPending = false;
  bool mNewAfterSavePending = false;
  BLWString mCurrentMapName;
  Prototype* mTagPrototype = nullptr;

  // Camera.
  int mLastWheel = 0;
  VisVector_cl mCameraVelocity{0.0f, 0.0f, 0.0f};
  VisVector_cl mPivot{0.0f, 0.0f, 0.0f};
  float mLastMouseX = 0.0f, mLastMouseY = 0.0f;

  // Scene mode.
  bool mRectOn = false;
  VisVector_cl mRectCorner1, mRectCorner2;
  UndoGroup* mMoveGroup = nullptr;  // owned until recorded
  std::unique_ptr<VisMatrix3x3_cl> mSnapBase;
  VisMatrix3x3_cl mSnapAccum;
  bool mPlacing = false;
  bool mScriptPlacement = false;
  VisVector_cl mLastDragPoint{0.0f, 0.0f, 0.0f};
  VisVector_cl mRotationRef{0.0f, 0.0f, 0.0f};
};

// The editor; null while it does not run.
extern Editor* gEditor;
