#pragma once
// TerrainDialog: the listener of the "Terrain" dialog and of the "Masks" dialog. It holds what the
// terrain tool paints with: the mode (0 lower, 1 raise, 2 set, 3 soften), the brush, the strength
// (0..65535) and the size (1..512 cells), kept per mode, raise and lower always equal. The brushes
// are read once from "mod:/Textures/Brushes/*.tga"; the menu bar carries "&Brush" (one entry per
// readable brush) and "&Floor" (the floor file, heightmap and floor texture commands). The masks
// (terraindialog_masks.cpp) live here while the editor runs.
#include <map>
#include <memory>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "editor/terrainbrush.h"
#include "tools/xlistener.h"

class TerrainMask;
class TerrainTool;
class XControl;
class XDialog;
class XEditBox;
class XListBox;
class XMenuBar;
class XMenuPopup;
class XToggleButton;

class TerrainDialog : public XListener {
 public:
  enum Mode { kLower = 0, kRaise = 1, kSet = 2, kSoften = 3 };
  static constexpr const char* kBrushPrefix = "mod:/Textures/Brushes/";
  static constexpr int kMaxStrength = 65535;
  static constexpr int kMaxSize = 512;

  // What one mode paints with.
  struct Settings {
    const TerrainBrush* brush = nullptr;
    int strength = 300;
    int size = 10;
  };

  explicit TerrainDialog(TerrainTool& tool);
  ~TerrainDialog() override;
  TerrainDialog(const TerrainDialog&) = delete;
  TerrainDialog& operator=(const TerrainDialog&) = delete;

  // The dialog mode of a script's terrain mode (0 raise, 1 lower, 2 soften, 3 set); -1 for
  // another number.
  static int ModeOfScriptMode(int scriptMode);

  void SetMode(int mode);
  void SetStrength(int strength);
  void SetSize(int size);
  // By the whole key, without regard to case; an unknown key changes nothing.
  bool SetBrush(const BLString& key);

  int GetMode() const { return mMode; }
  int GetStrength() const { return mStrength; }
  int GetSize() const { return mSize; }
  const TerrainBrush* GetBrush() const { return mBrush; }
  const Settings& GetSettings(int mode) const { return mSettings[mode & 3]; }
  const TerrainBrush* FindBrush(const BLString& key) const;
  // The offered brushes in key order.
  std::vector<const TerrainBrush*> GetBrushes() const;

  bool OnEvent(const XEvent& event) override;
  void Show(bool shown);
  bool IsShown() const;
  XDialog* GetDialog() const { return mDialog.get(); }
  XDialog* GetMasksDialog() const { return mMasksDialog.get(); }
  XMenuPopup* GetBrushMenu() const { return mBrushMenu; }
  XMenuPopup* GetFloorMenu() const { return mFloorMenu; }
  XControl* GetFloorItem(const char* caption) const;

  // ---- masks (terraindialog_masks.cpp)
  bool IsMasksDown() const;
  void ShowMasks();
  void HideMasks();
  TerrainMask* CreateMask();
  // Takes the mask out of the map and the list (the caller then holds it).
  void RemoveMask(TerrainMask* mask);
  // Lists a held mask again and selects it.
  void RelistMask(TerrainMask* mask);
  bool IsPaintable(int column, int row);
  // Every mask's world polygon, points shown.
  void DrawMasks() const;
  const std::map<int, TerrainMask*>& GetMasks() const { return mMasks; }
  TerrainMask* GetSelectedMask() const;

 private:
  struct KeyLess {
    bool operator()(const BLString& a, const BLString& b) const;
  };
  void ReadBrushes();
  void BuildFloorMenu();
  // The current mode's settings take the current values; raise and lower stay equal.
  void StoreSettings();
  void WriteNumber(XEditBox* box, int value);
  void UpdateCursor();
  bool OnFloorAnswer(XControl* item);
  void ApplyStep(XControl* sender, int step);
  static int ReadNumber(const XEditBox* box);

  // ---- masks
  bool OnMasksEvent(const XEvent& event);
  void EditMaskPolygon(TerrainMask* mask);
  void ListMask(TerrainMask* mask);

  TerrainTool& mTool;
  std::unique_ptr<XDialog> mDialog;
  std::unique_ptr<XDialog> mMasksDialog;
  XMenuBar* mMenuBar = nullptr;  // the window's child
  XMenuPopup* mBrushMenu = nullptr;
  XMenuPopup* mFloorMenu = nullptr;
  XToggleButton* mModeButtons[4] = {};
  XEditBox* mStrengthEdit = nullptr;
  XEditBox* mSizeEdit = nullptr;
  XControl* mStrengthUp = nullptr;
  XControl* mStrengthDown = nullptr;
  XControl* mSizeUp = nullptr;
  XControl* mSizeDown = nullptr;
  XToggleButton* mMasksButton = nullptr;
  XControl* mLoadTexture = nullptr;
  XControl* mImportTexture = nullptr;
  XControl* mLoadFloor = nullptr;
  XControl* mSaveFloor = nullptr;
  XControl* mImportFloor = nullptr;
  // The second requester of a texture import asks for this control.
  XControl* mImportTextureTarget = nullptr;

  int mMode = kRaise;
  const TerrainBrush* mBrush = nullptr;
  int mStrength = 300;
  int mSize = 10;
  Settings mSettings[4];
  std::map<BLString, std::unique_ptr<TerrainBrush>, KeyLess> mBrushes;
  BLWString mTextureSource;

  // ---- masks
  std::map<int, TerrainMask*> mMasks;  // owned while listed
  XToggleButton* mActive = nullptr;
  XToggleButton* mExclude = nullptr;
  XControl* mNewMask = nullptr;
  XControl* mDeleteMask = nullptr;
  XControl* mGotoMask = nullptr;
  XListBox* mMaskList = nullptr;
  XEditBox* mMaskName = nullptr;
};
