#pragma once
// PathEditor: the tool of the paths mode. It lists the scene's paths, makes and deletes them, edits
// their name, type, speed and delete-at-end flag, binds the polyline editor to the selected one and
// drags its widths by their handles (Ctrl + left press). Path names must differ (letter case
// folded) before the tool closes; then every person and vehicle naming a path by an earlier name
// of it gets its current name.
#include <vector>

#include "baselib/strings/blstring.h"
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class EActor;
class EPath;
class XCheckBox;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;
struct PolygonVertex;

struct PathRenameRecord {
  int pathId;
  BLString name;
};

class PathEditor : public EditorTool {
 public:
  static constexpr const char* kSameNameText =
      "Two paths use the same name!\nYou must change the names before you can close the Path editor";
  static constexpr float kMinimumSpeed = 0.1f, kMaximumSpeed = 100.0f;

  PathEditor();
  ~PathEditor() override;

  void Enter() override;
  void Leave() override { TryLeave(); }
  // Two paths of one name keep the path mode, with the box saying so.
  bool MayLeave() override { return CheckNames(); }
  // False when two paths share a name: the dialog stays shown.
  bool TryLeave();
  bool OnEvent(const XEvent& event) override;

  void AddPath(EPath* path);
  void RemovePath(EPath* path);
  void Forget(EActor* actor);
  void Reset();
  void RefreshControls();
  bool CheckNames();
  void ApplyRenames();

  // A width drag by world points: the grab of a centre point (its handle at the point), a step to
  // a point on the drag plane.
  void GrabWidth(PolygonVertex* centrePoint, const VisVector_cl& dragReference);
  void DragWidthTo(const VisVector_cl& point, bool all);

  EPath* GetCurrent() const { return mCurrent; }
  int GetCurrentIndex() const { return mCurrentIndex; }
  const std::vector<PathRenameRecord>& GetRenames() const { return mRenames; }
  PolygonVertex* GetGrabbedPoint() const { return mGrabbed; }

 private:
  bool OnView(const XEvent& event);
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  void CreatePath();
  void DeletePath();
  void StepSpeed(float delta);
  void Unbind();
  int IndexOf(const EPath* path) const;

  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  XRadioGroup* mTypes = nullptr;
  XRadioButton* mTypeButtons[4] = {};
  XEditBox* mSpeed = nullptr;
  XCheckBox* mDeleteAtEnd = nullptr;
  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mSpeedMinus = nullptr;
  XControl* mSpeedPlus = nullptr;
  EPath* mCurrent = nullptr;
  int mCurrentIndex = -1;
  PolygonVertex* mGrabbed = nullptr;
  VisVector_cl mDragRef{0.0f, 0.0f, 0.0f};
  std::vector<PathRenameRecord> mRenames;
};
