#pragma once
// VirtualObjectTool: the tool of the virtual-object mode. It lists the map's virtual objects, makes,
// clones and deletes them, edits their name, height, terrain type and effects, and binds the
// polygon editor with its fixed height to the current one. Creation, cloning, deletion and every
// change of height or effects are recorded as VirtualObjectCommands.
#include "editor/editortool.h"

class EActor;
class EVirtualObject;
class XCheckBox;
class XDropList;
class XEditBox;
class XListBox;

class VirtualObjectTool : public EditorTool {
 public:
  VirtualObjectTool();
  ~VirtualObjectTool() override;

  void Enter() override;
  void Leave() override;
  bool OnEvent(const XEvent& event) override;

  // The new entry's index.
  int AddToList(EVirtualObject* object);
  // Out of the scene (not deleted) and off the list.
  void RemoveFromList(EVirtualObject* object);
  void Forget(EActor* actor);
  void SelectIndex(int index);
  void SelectObject(EVirtualObject* object);
  void Reset();
  void FillTerrains();
  void FillDustEffects();
  // The first virtual object of the scene (in its order) whose outline holds the point.
  static EVirtualObject* ObjectAt(float x, float y);

  EVirtualObject* GetCurrent() const { return mCurrent; }
  int GetIndex() const { return mIndex; }

 private:
  bool OnClick(XControl* sender);
  bool OnChange(const XEvent& event);
  void Record(const char* name, EVirtualObject* object, int kind);
  void FillControls();
  void AddHeight(float delta);

  XListBox* mList = nullptr;
  XEditBox* mName = nullptr;
  XEditBox* mHeight = nullptr;
  XCheckBox* mFootprint = nullptr;
  XCheckBox* mSnow = nullptr;
  XCheckBox* mDust = nullptr;
  XListBox* mTerrains = nullptr;
  XDropList* mDustFiles = nullptr;
  XControl* mNew = nullptr;
  XControl* mDelete = nullptr;
  XControl* mClone = nullptr;
  XControl* mHeightPlus = nullptr;
  XControl* mHeightMinus = nullptr;
  EVirtualObject* mCurrent = nullptr;
  int mIndex = -1;
  bool mHeldRecorded = false;
};
