#pragma once
// EntryExitEditor: "Edit entries / exits", the map's entry and exit points. A point belongs to a
// vehicle category (the "VehicleType" index, kept in the point's value) and a vehicle class (a
// vehicle type number, 500 for all squad vehicles); a category and class have at most one entry,
// with a length, and any number of exits. In the 3-D view a left press picks the nearest point, a
// left drag moves it over the ground and a right press turns it towards the cursor. While open it
// is the editor's active tool; what it does not use goes on to the map properties tool.
#include "editor/editortool.h"
#include "engine/math/visvector.h"

class EntryExitPoint;
class XDropList;
class XListBox;

class EntryExitEditor : public EditorTool {
 public:
  static constexpr int kAllSquadVehicles = 500;
  static constexpr int kMaxLength = 10000;
  static constexpr int kEntryLength = 1400;

  // The listener that hears what the dialog does not use (the map properties tool).
  explicit EntryExitEditor(XListener* parent);
  ~EntryExitEditor() override;

  void Open();
  void Close();
  void Refresh();
  void FillVehicleList();
  void GotoPoint(const EntryExitPoint& point);
  bool OnEvent(const XEvent& event) override;

  // The display name of a vehicle type number ("All Squad Vehicles" for an unknown one).
  static const char* GetVehicleTypeName(int type);
  // The entry of the category and class, null when there is none.
  static EntryExitPoint* FindEntry(int category, int vehicleClass);
  static int CategoryOf(const EntryExitPoint& point);

  EntryExitPoint* GetCurrent() const { return mCurrent; }
  int GetCategory() const { return mCategory; }
  int GetVehicleClass() const { return mVehicleClass; }
  XControl* Control(const char* name) const;

 private:
  EntryExitPoint* NewPoint(int kind);
  void DeletePoint(EntryExitPoint* point);
  bool OnViewEvent(const XEvent& event);
  bool OnClick(const XEvent& event);
  bool OnChange(const XEvent& event);
  void StepLength(int delta);
  bool PassOn(const XEvent& event);

  XListener* mParent;
  EntryExitPoint* mCurrent = nullptr;
  int mCategory = 0;
  int mVehicleClass = kAllSquadVehicles;
  VisVector_cl mDragRef{0.0f, 0.0f, 0.0f};
  XDropList* mCategories = nullptr;
  XListBox* mVehicles = nullptr;
  XListBox* mExits = nullptr;
  XControl* mLength = nullptr;
};
