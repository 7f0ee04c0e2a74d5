#pragma once
// LightsEditor: the modal dialog "Lights" over a prototype's lights: the list with add, remove,
// copy and paste (the clipboard outlives the dialog), colour, flashing, corona, intensity cap,
// light map and corona textures, type, visibility, burn states, and the lit polygons in polygon
// mode; the geometry is dragged in its preview. It edits the prototype in place; Cancel puts the
// snapshot taken at opening back. No file is written here.
#include <memory>
#include <vector>

#include "editor/editortool.h"
#include "editor/previewscene.h"

struct LightPolygon;
class LightPreviewView;
class Prototype;
class PrototypeLight;
class XCheckBox;
class XControl;
class XDropList;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;

class LightsEditor : public EditorTool {
 public:
  static constexpr int kTypeCount = 10;
  static constexpr const char* kTypeNames[kTypeCount] = {
      "Standard",         "Brakelight",        "Blue Light",      "Headlight",    "Special Light",
      "Traffic L. Green", "Traffic L. Yellow", "Traffic L. Red",  "Blinker Left", "Blinker Right"};
  static constexpr uint32_t kAddedColour = 0xFF646464u;

  LightsEditor();
  ~LightsEditor() override;

  void Open(Prototype* prototype);
  void Show(bool shown);
  bool OnEvent(const XEvent& event) override;
  void FrameUpdate() override { Update(); }
  void Update();
  void RefreshTextureLists();
  // Before a switch of the modification: the prototype, its snapshot and the clipboard go.
  void Forget();

  Prototype* GetPrototype() const { return mPrototype; }
  PrototypeLight* GetSelectedLight() const { return mSelectedLight; }
  LightPolygon* GetSelectedPolygon() const { return mSelectedPolygon; }
  int GetEditMode() const { return mEditMode; }
  const std::vector<std::unique_ptr<PrototypeLight>>& GetClipboard() const { return mClipboard; }
  LightPreviewView* GetView() const { return mView; }
  PreviewScene& GetScene() { return mScene; }

 private:
  void Refresh();
  void SetEditMode(int mode);
  void Revert();
  void ApplyShownModel();
  void SetChildrenShown(bool shown);
  void CopyToClipboard(const PrototypeLight& light, bool clear);
  void ClearClipboard();
  PrototypeLight* PasteClipboard();
  void ListLight(PrototypeLight* light);
  void SelectLight(PrototypeLight* light);
  // The colour being edited: the light's in light mode, the polygon's in polygon mode (null for
  // none); the polygon's change raises the revision.
  uint32_t* EditedColour();
  void ChangeColour(int component, int value);
  void StepColour(int component, int step);
  void Close(bool keep);
  bool OnClick(XControl* sender, bool repeat);
  bool OnChange(XControl* sender, int id);

  Prototype* mPrototype = nullptr;
  std::unique_ptr<Prototype> mSnapshot;
  PrototypeLight* mSelectedLight = nullptr;
  LightPolygon* mSelectedPolygon = nullptr;
  int mEditMode = 0;
  std::vector<std::unique_ptr<PrototypeLight>> mClipboard;
  int mNextLightNumber = 0;
  PreviewScene mScene;
  LightPreviewView* mView = nullptr;  // owned by the dialog's window

  XListBox* mList = nullptr;
  XRadioGroup* mEditModes = nullptr;
  XRadioButton* mModeButtons[2] = {};
  XEditBox* mColour[3] = {};
  XControl* mColourMinus[3] = {};
  XControl* mColourPlus[3] = {};
  XRadioGroup* mVisibility = nullptr;
  XRadioButton* mVisibilityButtons[3] = {};
  XDropList* mLightType = nullptr;
  XDropList* mLightmaps = nullptr;
  XDropList* mCoronas = nullptr;
  XDropList* mShowModel = nullptr;
  XListBox* mPolygons = nullptr;
  XCheckBox* mBurn[3] = {};
};
