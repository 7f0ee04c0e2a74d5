#pragma once
// ParticleEditor: the tool window that builds particle effects layer by layer. It edits one
// ParticleEffectTemplate and, while a world is loaded and a camera exists, shows it as a live
// preview in front of the camera, updated or re-created after every change. The window holds
// the layer list, the parameters of the current layer (every field of the layer record, stepped
// with "+" and "-" buttons or typed), four curve views that open the curve dialog, and buttons
// to load and save effects (through the file requester), to manage layers and to step into and
// out of the sub-effects a layer emits. "Show Particle Editor" in the "&Tools" menu opens it.
// Its controls come from "base:/UI/Dialogs/particle.xml".
#include <vector>

#include "baselib/containers/list.h"
#include "baselib/strings/blstring.h"
#include "gfx/emitterlayerdesc.h"
#include "tools/particleeditorfields.h"
#include "tools/xlistener.h"
#include "tools/xrect.h"

class ParticleEffect;
class ParticleEffectTemplate;
class XButton;
class XCheckBox;
class XControl;
class XCurveDialog;
class XDialog;
class XEditBox;
class XImageBox;
class XLabel;
class XListBox;
class XMenuItem;
class XRadioButton;
class XRadioGroup;
class VisVector_cl;

class ParticleEditor : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:/UI/Dialogs/particle.xml";
  static constexpr const char* kCurveImage = "mod:Textures/Previews/curveview_nos3tc.tga";
  // The curve views in the order they are made.
  enum CurveView { kColourView, kAlphaView, kSizeView, kSpeedView, kCurveViewCount };
  static const XRect kCurveViewRects[kCurveViewCount];

  struct StackEntry {
    BLString fileName;
    int layer = 0;
  };

  ParticleEditor();
  // The template, the navigation stack, the curve dialog, the menu entry and the dialog go; a
  // preview that still exists is left to the particle manager.
  ~ParticleEditor() override;

  bool OnEvent(const XEvent& event) override;
  // The layer at the index becomes the current one; the list selects its row; the controls
  // show it.
  void SelectLayer(int index);
  void RebuildLayerList();
  // The editor's reset values (emission type and spawn shape kept).
  void ResetLayer(int index);
  void TakeTexturePath();
  void Close();
  // Clamps the current layer and writes it into the controls.
  void RefreshControls();
  // The editor's limits of a layer's fields.
  static void ClampLayer(EmitterLayerDesc& layer);
  void PaintCurveViews();

  ParticleEffectTemplate* GetTemplate() const { return mTemplate; }
  ParticleEffect* GetPreview() const { return mPreview; }
  EmitterLayerDesc* GetCurrentLayer() const { return mCurrent; }
  int GetCurrentIndex() const { return mIndex; }
  const BLString& GetFileName() const { return mFileName; }
  const list<StackEntry*>& GetStack() const { return mStack; }
  const EmitterLayerDesc& GetClipboard() const { return mClipboard; }
  bool IsClosing() const { return mClosing; }
  bool IsShown() const;
  XDialog* GetDialog() const { return mDialog; }
  XMenuItem* GetMenuItem() const { return mItem; }
  XCurveDialog* GetCurveDialog() const { return mCurveDialog; }
  XImageBox* GetCurveView(int view) const { return mCurveViews[view]; }
  // A control of the dialog by name (null when the file has none).
  XControl* Control(const char* name) const;
  // The radio button of a group's choice.
  XRadioButton* GetChoice(int radio, int choice) const {
    return choice >= 0 && choice < static_cast<int>(mRadioButtons[radio].size()) ? mRadioButtons[radio][choice]
                                                                                   : nullptr;
  }

 private:
  // The editor's answer to one event: the listener's body after the curve dialog and the count.
  bool Dispatch(const XEvent& event);
  bool Command(XControl* sender, const XEvent& event);
  bool FileAnswer(XControl* userData, bool accepted);
  // The end of every handled change: live or rebuilt preview, then the controls. True.
  bool Tail(bool rebuild);
  void Open();
  void CreatePreview(const VisVector_cl& position);
  void DestroyPreview();
  void RequestFile(XControl* starter, const char* caption, const char* extension, int flags, bool preset);
  // A new template from the file; null (with the message box) for a file that is missing (unless
  // that gives a new empty effect) or no effect file.
  ParticleEffectTemplate* LoadTemplate(const BLString& fileName, bool missingGivesEmpty);
  // The template edited from now on; the old one and the current layer go.
  void ReplaceTemplate(ParticleEffectTemplate* loaded);
  // Saves the template; false (with the message box) when it cannot be written.
  bool SaveTemplate(const BLString& fileName);
  void UpdateParticleCount();
  void SubEffectRules();
  // The parameter rules of the panel; false when the sender is none of its controls.
  bool ParameterEvent(const XEvent& event, bool* handled);
  bool CurveViewClick(XControl* sender);
  void ClearStack();

  XDialog* mDialog = nullptr;
  XMenuItem* mItem = nullptr;
  std::vector<XRadioButton*> mRadioButtons[particlefields::kMaxRadios];
  XRadioGroup* mRadioGroups[particlefields::kMaxRadios] = {};
  XCheckBox* mChecks[particlefields::kMaxChecks] = {};
  XEditBox* mBoxes[particlefields::kMaxNumerics] = {};
  XButton* mPlus[particlefields::kMaxNumerics] = {};
  XButton* mMinus[particlefields::kMaxNumerics] = {};
  XControl* mEmitEmitter = nullptr;
  XLabel* mEmitterName = nullptr;
  XButton* mLoadEmitter = nullptr;
  XButton* mCopy = nullptr;
  XButton* mPaste = nullptr;
  XButton* mEditEmitter = nullptr;
  XButton* mBackEmitter = nullptr;
  XButton* mRestart = nullptr;
  XListBox* mLayerList = nullptr;
  XLabel* mParticleCount = nullptr;
  XEditBox* mTextureName = nullptr;
  XEditBox* mShaderName = nullptr;
  XControl* mDelayLabel = nullptr;
  XControl* mDelayVarianceLabel = nullptr;
  XImageBox* mCurveViews[kCurveViewCount] = {};
  BLString mFileName{""};
  list<StackEntry*> mStack;
  ParticleEffectTemplate* mTemplate = nullptr;
  ParticleEffect* mPreview = nullptr;
  EmitterLayerDesc* mCurrent = nullptr;
  int mIndex = 0;
  bool mClosing = false;
  XCurveDialog* mCurveDialog = nullptr;
  EmitterLayerDesc mClipboard;
};
