#pragma once
// MapWaypointEditor: "Map Waypoint Editor", the map's place on the game's overview picture: a
// base, a target with its name and a route of waypoints for each of land, sea and air, all in
// picture pixels; and the mission areas of the overview (a rectangle and a marker point per
// mission number) of "mod:Specs/missioninfos.xml". Base, target and routes are edited in copies
// that Ok hands to the scene; the mission areas are edited in the scene's own table and Ok writes
// the file. While open it is the editor's active tool; what it does not use goes on to the map
// properties tool.
#include <vector>

#include "editor/editortool.h"

class XDropList;
class XEditBox;
class XImageBox;
class XLabel;

class MapWaypointEditor : public EditorTool {
 public:
  static constexpr const char* kPicture = "mod:UI/Game/Map/background_editor.tga";
  static constexpr float kPictureWidth = 552.0f, kPictureHeight = 390.0f;
  static constexpr float kHitDistance = 10.0f;
  enum Mode { kModeBase = 0, kModeTarget = 1, kModeWaypoints = 2, kModeMissions = 3 };
  enum Route { kLand = 0, kSea = 1, kAir = 2, kRouteCount = 3 };
  struct Point {
    float x = 0.0f, y = 0.0f;
    // (0, 0) counts as not set.
    bool IsSet() const { return x != 0.0f || y != 0.0f; }
  };

  // The listener that hears what the dialog does not use (the map properties tool).
  explicit MapWaypointEditor(XListener* parent);
  ~MapWaypointEditor() override;

  void Open();
  void Close();
  void SetEditMode(int mode);
  bool OnEvent(const XEvent& event) override;

  int GetEditMode() const { return mEditMode; }
  // The route "PathType" chooses ("Land" chosen first when nothing is).
  int GetRouteType();
  const Point& GetBase() const { return mBase; }
  const Point& GetTarget() const { return mTarget; }
  const std::vector<Point>& GetRoute(int type) const { return mRoutes[type < 0 || type >= kRouteCount ? 0 : type]; }
  int GetMissionNumber() const { return mMissionNumber; }
  XImageBox* GetPicture() const { return mPicture; }
  XControl* Control(const char* name) const { return GetControl(name); }

 private:
  // The picture position of an event's screen position.
  Point PictureAt(const XEvent& event) const;
  // The base, the target or the chosen route's waypoint within reach of p (by edit mode), and
  // the waypoint's index (-1 for the base and the target).
  Point* HitTest(const Point& p, int* index);
  Point* Grabbed();
  void AddPoint(const Point& p);
  void StepMission(bool up);
  void ShowMissionNumber();
  void DrawOverlay();
  bool PassOn(const XEvent& event);

  XListener* mParent;
  XImageBox* mPicture = nullptr;  // a child of the dialog's window
  XDropList* mPathType = nullptr;
  XEditBox* mTargetName = nullptr;
  Point mBase, mTarget;
  std::vector<Point> mRoutes[kRouteCount];
  int mEditMode = kModeBase;
  bool mGrabbed = false;
  int mGrabbedIndex = -1;  // the waypoint of the chosen route that a drag moves
  int mGrabbedRoute = kLand;
  Point mDragRef;
  int mMissionNumber = 1;
};
