#pragma once
// BridgeEditor: the modal dialog "Edit Bridge" over a prototype's bridge box ("contvol"): the
// box's centre, three Euler angles and full sizes as nine fields with minus and plus buttons,
// and a preview in which the box is dragged. It edits a copy; Ok gives the copy to the
// prototype (which then counts as a bridge), Cancel drops it. No file is written here.
#include <memory>

#include "editor/editortool.h"
#include "editor/previewscene.h"

class BridgeEditorView;
class OrientedBox;
class Prototype;
class XControl;
class XEditBox;

class BridgeEditor : public EditorTool {
 public:
  static constexpr float kRotationStep = 5.0f;
  static constexpr float kOriginX = 30000.0f, kOriginY = 30000.0f, kOriginZ = -30000.0f;

  // The nine fields in the order of their controls.
  enum Field { kCentreX, kCentreY, kCentreZ, kAngle0, kAngle1, kAngle2, kWidth, kLength, kHeight, kFieldCount };

  BridgeEditor();
  ~BridgeEditor() override;

  void SetPrototype(Prototype* prototype);
  // Shown and modal, or hidden and off the modal list.
  void Show(bool shown);
  bool OnEvent(const XEvent& event) override;
  void FrameUpdate() override;

  void UpdateFields();
  void ApplyFields();
  void StepField(Field field, float delta);

  Prototype* GetPrototype() const { return mPrototype; }
  OrientedBox* GetBox() const { return mBox.get(); }
  BridgeEditorView* GetView() const { return mView; }
  PreviewScene& GetScene() { return mScene; }
  XEditBox* GetField(Field field) const { return mFields[field]; }

 private:
  // The field whose minus (-1) or plus (+1) button the control is; kFieldCount for none.
  Field ButtonField(const XControl* control, int& sign) const;
  void Close();

  Prototype* mPrototype = nullptr;
  PreviewScene mScene;
  BridgeEditorView* mView = nullptr;  // owned by the dialog's window
  XControl* mOk = nullptr;
  XControl* mCancel = nullptr;
  XControl* mMinus[kFieldCount] = {};
  XControl* mPlus[kFieldCount] = {};
  XEditBox* mFields[kFieldCount] = {};
  std::unique_ptr<OrientedBox> mBox;
};
