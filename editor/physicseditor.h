#pragma once
// PhysicsEditor: the dialog "Physics-Editor" over a prototype's physics description: its bodies
// and their geoms with position, rotation, shape and sizes, mass, density, friction and bounce,
// the router-collision switch, and the description's static, frozen and physics-geometry
// switches. The editor works on a copy that it gives the prototype; Ok keeps the copy, Cancel
// puts the description taken at the start back, Reset restarts from it. Sizes never fall below
// 4 and only finite values reach the geoms. No file is written here.
#include <memory>
#include <utility>
#include <vector>

#include "editor/editortool.h"
#include "editor/previewscene.h"
#include "engine/math/visvector.h"

class PHGeom;
class PHPrototypeObject;
class PhysicsPreviewView;
class Prototype;
class PrototypeChild;
class XCheckBox;
class XControl;
class XDropList;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;

// The editable values of one geom; angles in degrees, about x, y and z.
struct GeomEditRecord {
  float position[3] = {0.0f, 0.0f, 0.0f};
  float angles[3] = {0.0f, 0.0f, 0.0f};
  float width = 0.0f, height = 0.0f, length = 0.0f;  // the height is a capsule's or cylinder's length
  float radius = 0.0f;
  float mass = 0.0f, density = 0.0f, friction = 0.0f, bounce = 0.0f;
};

class PhysicsEditor : public EditorTool {
 public:
  static constexpr float kRotationStep = 5.0f;
  static constexpr float kMinSize = 4.0f;
  static constexpr float kDragScale = 0.60240966f;

  PhysicsEditor();
  ~PhysicsEditor() override;

  // Starts editing the prototype's description (a copy of it; a prototype without one gets a
  // single box), or that of an open house's wall or ceiling part; null ends the current target.
  // An open house lists itself, its walls and its ceiling to choose from.
  void SetTarget(Prototype* prototype, PrototypeChild* part = nullptr);
  void Show(bool shown) { ShowModal(shown); }
  bool OnEvent(const XEvent& event) override;
  void FrameUpdate() override;
  // Before a switch of the modification: every description taken is given back.
  void Forget();

  // The records into the geoms; sizes raised to 4, angles modulo 360.
  void ApplyRecords();
  void RefreshControls();
  void ReadGeoms();
  // Every geom of the edited description as the edges of its box, the model's offset at the
  // preview origin (an open house's part turned as in the house): red, the current geom yellow
  // and wider.
  void DrawPhysics();
  // The geoms of every description taken from an open house and its parts, in blue.
  void DrawOpenHouseParts();

  // The mouse editing of the preview.
  void BeginDrag(float x, float y);
  // Moves v with the cursor on the plane through the current geom; mask bits 1 x, 2 y, 4 z.
  void DragVector(float x, float y, VisVector_cl& v, int mask);
  void BeginRotate(float x, float y, const VisVector_cl& axis);
  void DragRotate(float x, float y, const VisVector_cl& axis);
  VisVector_cl GetGeomPosition() const;
  void SetGeomPosition(const VisVector_cl& v);
  VisVector_cl GetGeomSize() const;
  void SetGeomSize(const VisVector_cl& v);

  Prototype* GetTarget() const { return mTarget; }
  Prototype* GetOpenHouse() const { return mOpenHouse; }
  PrototypeChild* GetPart() const { return mPart; }
  PHPrototypeObject* GetEdited() const { return mEdited; }
  int GetBody() const { return mBody; }
  int GetGeom() const { return mGeom; }
  PHGeom* GetCurrentGeom() const;
  GeomEditRecord* GetRecord();
  int GetTakenCount() const { return int(mTaken.size()); }
  PhysicsPreviewView* GetView() const { return mView; }
  PreviewScene& GetScene() { return mScene; }
  static VisVector_cl Origin() { return VisVector_cl(50000.0f, 50000.0f, 0.0f); }

 private:
  // A description for a prototype without one: the physics layer's for its model (a box of the
  // model's bounds, a person's skeleton bodies), else one 50 x 50 x 50 box; at rest at (0, 0, 0).
  static PHPrototypeObject* GenerateDescription(const Prototype& prototype);
  void TakeDescription(Prototype* prototype);
  static void AlignToSkeleton(Prototype& prototype);
  // Gives every taken description back (restore) or keeps the copies; the others are freed.
  void EndEditing(bool restore);
  static void KeepForFile(Prototype& prototype);
  void Reset();
  void ReadControls();
  void StepValue(XEditBox* box, float step);
  void ChangeShape(int geomClass);
  void ReplaceGeom(PHGeom* replacement);
  void AddGeom();
  void CloneGeom();
  void DeleteGeom();
  void AfterGeomListChange();
  void SetBurnState();
  void SetChildrenShown(bool shown);
  void SetCeilingHidden(bool hidden);
  void FillObjectList(Prototype* house);
  void ClearObjectList();
  void ShowRow(const char* label, const char* minus, const char* plus, const char* box, bool shown);
  void Close(bool keep);
  VisVector_cl GeomCentre() const;
  bool OnClick(XControl* sender);

  XEditBox* Box(const char* name) const;

  Prototype* mTarget = nullptr;
  Prototype* mOpenHouse = nullptr;  // whose parts the object list shows
  PrototypeChild* mPart = nullptr;  // the open house's wall or ceiling edited, or null
  PHPrototypeObject* mEdited = nullptr;  // the target's description
  int mBody = 0;
  int mGeom = 0;
  bool mRefresh = false;
  std::vector<std::vector<GeomEditRecord>> mRecords;
  std::vector<std::pair<Prototype*, std::unique_ptr<PHPrototypeObject>>> mTaken;  // with their backups
  PreviewScene mScene;
  PhysicsPreviewView* mView = nullptr;  // owned by the dialog's window
  VisVector_cl mMoveAnchor{0.0f, 0.0f, 0.0f};
  VisVector_cl mRotateAnchor{0.0f, 0.0f, 0.0f};
  XRadioGroup* mTypeGroup = nullptr;
  XRadioButton* mSphere = nullptr;
  XRadioButton* mBox = nullptr;
  XRadioButton* mCapsule = nullptr;
  XRadioButton* mCylinder = nullptr;
  XCheckBox* mRouterCollision = nullptr;
  XCheckBox* mPhysicsGeometry = nullptr;
  XListBox* mBodyBox = nullptr;
  XListBox* mGeomBox = nullptr;
  XDropList* mShowModel = nullptr;
  XCheckBox* mFreeze = nullptr;
  XCheckBox* mStatic = nullptr;
  XCheckBox* mHideChildren = nullptr;
  XCheckBox* mHideCeiling = nullptr;
  XListBox* mObjects = nullptr;
};
