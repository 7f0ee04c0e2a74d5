#pragma once
// ObjectOverview: the editor's window "Map objects": every object, person, vehicle, house and
// open house of the map in a tree under its category, grouped by prototype or by name, with the
// counts; activating an item moves the camera to the object (Ctrl also selects it) and puts the
// editor's tag marker on it (one marked object at a time; a refresh or the close box takes the
// marker off again); "DumpInfo"
// writes the prototypes and models the map uses to "infodump.txt" in the program's folder. The
// scene tells it of every actor added or removed while the editor runs.
#include <string>

#include "tools/xlistener.h"

class EActor;
class XControl;
class XDialog;
class XMenuPopup;
class XTreeItem;
class XTreeView;

class ObjectOverview : public XListener {
 public:
  static constexpr const char* kDialogFile = "base:/UI/Dialogs/objectview.xml";

  explicit ObjectOverview(XMenuPopup* editMenu);
  ~ObjectOverview() override;
  ObjectOverview(const ObjectOverview&) = delete;
  ObjectOverview& operator=(const ObjectOverview&) = delete;

  bool OnEvent(const XEvent& event) override;
  // Rebuilds the tree and the labels while the window is shown.
  void Refresh();
  void OnActorAdded(EActor* actor);
  void OnActorRemoved(EActor* actor);
  // The prototypes and models of the map, one per line, in file-name order; false when the file
  // could not be written (logged).
  bool WriteInfoDump();
  // The dump's lines, as WriteInfoDump writes them.
  std::string InfoDumpText() const;

  XDialog* GetDialog() const { return mDialog; }
  XControl* GetMenuItem() const { return mItem; }
  XTreeView* GetTree() const { return mTree; }
  bool IsShown() const;
  bool IsByPrototype() const { return mByPrototype; }
  int GetObjectCount() const { return mObjects; }
  int GetPersonCount() const { return mPersons; }
  int GetVehicleCount() const { return mVehicles; }
  int GetHouseCount() const { return mHouses; }
  // The id of the object that carries the marker, 0 for none.
  int GetMarkedId() const { return mMarkedId; }

 private:
  void AddCategories();
  void AddToTree(EActor* actor);
  void WriteLabels();
  void SetLabel(const char* name, const char* text);
  XTreeItem* Category(int actorType) const;
  // The marker off the marked object (found by its id: it may have gone), which is forgotten.
  void RemoveMarker();

  XDialog* mDialog = nullptr;
  XControl* mItem = nullptr;
  XTreeView* mTree = nullptr;
  XControl* mToggle = nullptr;
  XControl* mDump = nullptr;
  XTreeItem* mCategories[5] = {};
  int mObjects = 0, mPersons = 0, mHouses = 0, mVehicles = 0;
  int mModelCount = 0, mTextureMemory = 0, mTextureCount = 0, mModelMemory = 0, mModelResources = 0;
  bool mByPrototype = true;
  int mMarkedId = 0;
};
