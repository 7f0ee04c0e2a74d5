#pragma once
// XCurveDialog: "Edit Curve", the dialog of a particle curve: one curve of values within 0..1
// with its scale, or the three curves of a colour (red, green, blue) with a strip showing the
// gradient, the radio group "ColorSelection" ("R", "G", "B", or the keys R, G and B) choosing the
// curve that the mouse edits. A click or a drag in the view sets the nearest point; "numM" and
// "numP" remove and add points (2 to 10). "OK" writes the values into the caller's records and
// tells the caller's listener with a click from the control it passed; "Cancel" changes nothing.
// Its controls come from "base:/UI/Dialogs/curvedialog.xml"; the two views are made here.
#include <vector>

#include "tools/xlistener.h"

class XButton;
class XControl;
class XDialog;
class XEditBox;
class XImageBox;
class XLabel;
class XRadioButton;
class XRadioGroup;
struct ParticleCurve;

class XCurveDialog : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:/UI/Dialogs/curvedialog.xml";
  static constexpr const char* kViewImage = "mod:Textures/Previews/curveview_nos3tc.tga";
  static constexpr int kMinPoints = 2;
  static constexpr int kMaxPoints = 10;

  XCurveDialog();
  ~XCurveDialog() override;
  XCurveDialog(const XCurveDialog&) = delete;
  XCurveDialog& operator=(const XCurveDialog&) = delete;

  // One curve: its values (a record of fewer than two points gets the last one again); the
  // count is fixed or not, the scale fixed or not.
  void EditCurve(ParticleCurve* target, bool fixedCount, bool fixedScale);
  // The three curves of a colour, as many points as the red one has.
  void EditColourCurve(ParticleCurve* red, ParticleCurve* green, ParticleCurve* blue, bool fixedCount);
  // Shown, in front and modal; "OK" tells the listener with a click from the user data.
  void Show(XListener* listener, XControl* userData);
  void Hide();
  bool OnEvent(const XEvent& event) override;

  bool IsOpen() const { return mOpen; }
  bool IsColourMode() const { return mColourMode; }
  // The list the mouse edits: the single curve, or the chosen channel's.
  std::vector<float>& EditedValues();
  const std::vector<float>& GetValues() const { return mValues; }
  const std::vector<float>& GetChannel(int channel) const { return channel == 0 ? mRed : channel == 1 ? mGreen : mBlue; }
  // The point nearest to the view's x (relative to its client) takes the value of its y.
  void SetPointAt(float x, float y);
  void Draw();
  XDialog* GetDialog() const { return mDialog; }
  XImageBox* GetView() const { return mView; }
  XImageBox* GetStrip() const { return mStrip; }
  XButton* GetOkButton() const { return mOk; }
  XButton* GetCancelButton() const { return mCancel; }
  XButton* GetMinusButton() const { return mMinus; }
  XButton* GetPlusButton() const { return mPlus; }
  XLabel* GetCountLabel() const { return mCount; }
  XEditBox* GetScaleBox() const { return mScale; }
  XRadioGroup* GetColourSelection() const { return mSelection; }
  XRadioButton* GetChannelButton(int channel) const { return mChannels[channel]; }

 private:
  void CopyBack();
  void ShowCount(int count);
  void RemovePoint();
  void AddPoint();

  XDialog* mDialog = nullptr;
  XButton* mOk = nullptr;
  XButton* mCancel = nullptr;
  XImageBox* mView = nullptr;
  XImageBox* mStrip = nullptr;
  XButton* mMinus = nullptr;
  XButton* mPlus = nullptr;
  XLabel* mCount = nullptr;
  XEditBox* mScale = nullptr;
  XRadioGroup* mSelection = nullptr;
  XRadioButton* mChannels[3] = {};
  bool mOpen = false;
  std::vector<float> mValues, mRed, mGreen, mBlue;
  ParticleCurve* mTarget = nullptr;
  ParticleCurve* mTargets[3] = {};
  XListener* mListener = nullptr;
  XControl* mUserData = nullptr;
  bool mColourMode = false;
};
