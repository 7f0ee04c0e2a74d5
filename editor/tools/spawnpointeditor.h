#pragma once
// SpawnPointEditor: the tool of the spawn-points mode, the dialog "Spawns". It lists the map's
// spawn points by name and edits the selected one's type, paths, prototypes with their
// probabilities, timing, speed, activity and civilian behaviour; in the 3-D view a Shift click
// or a press inside a spawn point's radius selects it and a left drag moves it over the ground.
// Every change but a rename is undone through SpawnPointCommand.
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class EActor;
class ESpawnPoint;
class XCheckBox;
class XColumnList;
class XDropList;
class XEditBox;
class XListBox;
class XRadioButton;
class XRadioGroup;

class SpawnPointEditor : public EditorTool {
 public:
  SpawnPointEditor();
  ~SpawnPointEditor() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  void Select(ESpawnPoint* point);
  void RebuildList();
  void FillObjectList();
  void FillGroupList();
  void FillPrototypeList();
  void FillPathLists();
  // An actor that left the scene is no longer the selection.
  void Forget(EActor* actor);
  // The editor's reset before a map is loaded or made.
  void Reset();

  // The prototype category of a spawn type: persons, vehicles, objects.
  static int CategoryOf(int spawnType);
  // The first spawn point (ascending id) whose position lies within its radius of the point, in
  // three dimensions or on the ground plane.
  static ESpawnPoint* FindAt(const VisVector_cl& point, bool horizontal);

  // A left drag step to a floor point (the drag's reference updated).
  void DragTo(const VisVector_cl& floorPoint);
  void SetDragReference(const VisVector_cl& point) { mDragRef = VisVector_cl(point.x, point.y, 0.0f); }

  ESpawnPoint* GetCurrent() const { return mCurrent; }
  bool IsObjectListStale() const { return mObjectListStale; }
  XColumnList* GetObjectList() const { return mObjects; }

 private:
  void Record(const char* name);
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  bool OnObjectCell(const XEvent& event);
  void Draw();
  static int PathIndex(const XDropList* list, int pathId);

  XListBox* mList = nullptr;
  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mAdd = nullptr;
  XControl* mGoto = nullptr;
  XEditBox* mName = nullptr;
  XRadioGroup* mType = nullptr;
  XRadioButton* mTypeButtons[3] = {};
  XDropList* mTargetPath = nullptr;
  XDropList* mEscapePath = nullptr;
  XCheckBox* mOnPath = nullptr;
  XDropList* mGroup = nullptr;
  XDropList* mPrototype = nullptr;
  XColumnList* mObjects = nullptr;
  XEditBox* mInterval = nullptr;
  XEditBox* mVariation = nullptr;
  XEditBox* mSpeed = nullptr;
  XCheckBox* mEnabled = nullptr;
  XDropList* mBehaviour = nullptr;
  ESpawnPoint* mCurrent = nullptr;
  VisVector_cl mDragRef{0.0f, 0.0f, 0.0f};
  bool mObjectListStale = false;
};
