/*
 * Edits the base, the target, three waypoint routes and the mission frames on top of a map
 * picture. Open copies the scene's points into mBase, mTarget and mRoutes, and "Ok" writes them
 * back; mission frames are changed in the scene directly while dragging. The edit mode decides
 * what a press on the picture hits, adds or moves. A press sets mGrabbed and mDragRef, and the
 * drag events that follow rely on both. Points are kept in pixels relative to the picture, and
 * events not used here go on to the parent.
 */
#include "editor/mapwaypointeditor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

#include "editor/editor.h"
#include "editor/editorkeys.h"
#include "editor/tools/toolhelpers.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xevent.h"
#include "tools/ximagebox.h"
#include "tools/xlabel.h"
#include "tools/xskin.h"
#include "tools/xgui.h"
#include "tools/xtogglebutton.h"
#include "tools/xwindow.h"
#include "world/escene.h"
#include "world/missioninfo.h"

namespace {

// The position of a button is the edit mode it selects, so this order has to match the kMode
// values.
constexpr const char* kWaypointModeButtons[] = {"ModeBase", "ModeTarget", "ModeWaypoint", "EditMissions"};
// The position of a name is the route number, stored as item data in the list and used as the
// index into mRoutes.
constexpr const char* kWaypointRouteNames[] = {"Land", "Sea", "Air"};
constexpr const char* kWaypointRouteControls[] = {"PathTypeLabel", "PathType"};
constexpr const char* kWaypointMissionControls[] = {"MissionM", "MissionP", "Mission", "MissionLabel"};

// Gives the square of the distance, which is enough for comparing: an offset of (3, 4) yields 25.
// Limits have to be squared as well, as HitTest does.
float WaypointDistance(const MapWaypointEditor::Point& a, const MapWaypointEditor::Point& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// From p to the segment a-b.
float WaypointSegmentDistance(const MapWaypointEditor::Point& p, const MapWaypointEditor::Point& a,
                             const MapWaypointEditor::Point& b) {
  const float ex = b.x - a.x, ey = b.y - a.y;
  const float length = ex * ex + ey * ey;
  // t is the place along the segment nearest to p, held between its ends by the clamp. For a = (0,
  // 0), b = (10, 0) and p = (4, 3) it is 0.4 and the result is 9. A segment of no length uses a
  // and avoids a division by zero.
  float t = length > 0.0f ? ((p.x - a.x) * ex + (p.y - a.y) * ey) / length : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return WaypointDistance(p, MapWaypointEditor::Point{a.x + t * ex, a.y + t * ey});
}

// Each part has to be 0 .. 255, as nothing is masked: (255, 64, 255, 64) gives 0xff40ff40.
uint32_t WaypointColour(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// The centre is relative to the picture; x and y add the picture's own place.
XRect WaypointSquare(const MapWaypointEditor::Point& centre, float size, float x, float y) {
  return XRect(x + centre.x - size * 0.5f, y + centre.y - size * 0.5f, size, size);
}

}  // namespace

MapWaypointEditor::MapWaypointEditor(XListener* parent)
    : EditorTool("MapWaypointEditor.xml", "Map Waypoint Editor", 0, 27), mParent(parent) {
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr) {
    // Becomes a child of the dialog's window, which deletes it, so mPicture is only borrowed. As
    // its listener this tool receives the presses, drags and paints with mPicture as the sender.
    mPicture = new (std::nothrow) XImageBox(XRect(5.0f, 5.0f, kPictureWidth, kPictureHeight), kPicture);
    if (mPicture != nullptr) {
      mDialog->GetWindow()->AddChild(mPicture);
      mPicture->SetListener(this);
    }
  }
  mPathType = dynamic_cast<XDropList*>(GetControl("PathType"));
  if (mPathType != nullptr) {
    // Only the three routes, whatever the layout's caption gave.
    mPathType->Clear();
    for (int i = 0; i < kRouteCount; ++i) mPathType->AddItem(kWaypointRouteNames[i], i);
    mPathType->SelectByIndex(0);
  }
  mTargetName = mDialog != nullptr ? toolhelpers::FreeEditBox(mDialog, "TargetName") : nullptr;
  mMissionNumber = 1;
  ShowMissionNumber();
  SetEditMode(kModeBase);
}

MapWaypointEditor::~MapWaypointEditor() {
  Show(false);
  // The active tool becomes null here and not mParent, as in Close: a parent that owns this editor
  // may itself be in the middle of its destruction.
  if (gEditor != nullptr && gEditor->GetActiveTool() == this) gEditor->SetActiveTool(nullptr);
  // The window deletes its children, the picture among them.
  mPicture = nullptr;
}

void MapWaypointEditor::Open() {
  Show(true);
  if (gEditor != nullptr) gEditor->SetActiveTool(this);
  // Comes before the copies below and also drops any grab left from the last session.
  SetEditMode(kModeTarget);
  if (gScene == nullptr) return;
  // The points are loaded afresh each time, which is how edits dropped with "Cancel" disappear.
  mBase = Point{gScene->mWaypointBase[0], gScene->mWaypointBase[1]};
  mTarget = Point{gScene->mWaypointTarget[0], gScene->mWaypointTarget[1]};
  for (int r = 0; r < kRouteCount; ++r) {
    mRoutes[r].clear();
    for (const auto& point : gScene->mMapWaypoints[r]) mRoutes[r].push_back(Point{point.first, point.second});
  }
  if (mTargetName != nullptr) mTargetName->SetCaption(gScene->mWaypointMission.Text());
}

// Writes nothing to the scene; "Ok" has done so before it calls this. The parent becomes the
// active tool only if this editor still was.
void MapWaypointEditor::Close() {
  Show(false);
  mGrabbed = false;
  if (gEditor != nullptr && gEditor->GetActiveTool() == this) gEditor->SetActiveTool(mParent);
}

void MapWaypointEditor::SetEditMode(int mode) {
  for (int i = 0; i < int(std::size(kWaypointModeButtons)); ++i)
    if (auto* button = dynamic_cast<XToggleButton*>(GetControl(kWaypointModeButtons[i]))) button->SetDown(i == mode ? 1 : 0);
  mEditMode = mode;
  // A grab belongs to the mode it began in. If it were kept, the next drag would move a point of
  // the new mode.
  mGrabbed = false;
  mGrabbedIndex = -1;
  for (const char* name : kWaypointRouteControls)
    if (XControl* control = GetControl(name)) control->Show(mode != kModeMissions);
  for (const char* name : kWaypointMissionControls)
    if (XControl* control = GetControl(name)) control->Show(mode == kModeMissions);
}

// Selects the first entry when none is selected, so it can change the list. The result is checked
// against kRouteCount because callers index mRoutes with it.
int MapWaypointEditor::GetRouteType() {
  if (mPathType == nullptr) return kLand;
  if (mPathType->GetSelected() < 0) mPathType->SelectByIndex(0);
  const int id = mPathType->GetSelected();
  const int type = id < 0 ? kLand : int(mPathType->GetItemData(id));
  return type >= 0 && type < kRouteCount ? type : kLand;
}

MapWaypointEditor::Point MapWaypointEditor::PictureAt(const XEvent& event) const {
  const XRect rect = mPicture != nullptr ? mPicture->GetRect() : XRect();
  return Point{event.GetFloat() - rect.x, event.GetFloat2() - rect.y};
}

// Finds the point under p for the current mode, or null. The index is set for waypoints only and
// is -1 otherwise. The pointer leads into mRoutes and is good until that route next changes.
MapWaypointEditor::Point* MapWaypointEditor::HitTest(const Point& p, int* index) {
  if (index != nullptr) *index = -1;
  const float reach = kHitDistance * kHitDistance;
  if (mEditMode == kModeBase) return mBase.IsSet() && WaypointDistance(mBase, p) <= reach ? &mBase : nullptr;
  if (mEditMode == kModeTarget) return mTarget.IsSet() && WaypointDistance(mTarget, p) <= reach ? &mTarget : nullptr;
  if (mEditMode != kModeWaypoints) return nullptr;
  std::vector<Point>& route = mRoutes[GetRouteType()];
  int nearest = -1;
  // Looks for the nearest waypoint first and tests the reach afterwards, so of several within
  // reach the closest wins, and the earlier one on a tie.
  for (int i = 0; i < int(route.size()); ++i)
    if (nearest < 0 || WaypointDistance(route[size_t(i)], p) < WaypointDistance(route[size_t(nearest)], p)) nearest = i;
  if (nearest < 0 || WaypointDistance(route[size_t(nearest)], p) > reach) return nullptr;
  if (index != nullptr) *index = nearest;
  return &route[size_t(nearest)];
}

// Finds the grabbed point anew from its index at each drag, since adding or erasing waypoints can
// move the vector's contents. It uses the route noted at the press, so a change in the route list
// does not redirect the drag.
MapWaypointEditor::Point* MapWaypointEditor::Grabbed() {
  if (!mGrabbed) return nullptr;
  if (mEditMode == kModeBase) return &mBase;
  if (mEditMode == kModeTarget) return &mTarget;
  std::vector<Point>& route = mRoutes[mGrabbedRoute];
  return mEditMode == kModeWaypoints && mGrabbedIndex >= 0 && mGrabbedIndex < int(route.size())
             ? &route[size_t(mGrabbedIndex)]
             : nullptr;
}

void MapWaypointEditor::AddPoint(const Point& p) {
  if (mEditMode == kModeBase) {
    mBase = p;
    return;
  }
  if (mEditMode == kModeTarget) {
    mTarget = p;
    return;
  }
  if (mEditMode != kModeWaypoints) return;
  std::vector<Point>& route = mRoutes[GetRouteType()];
  // The first two waypoints are simply appended; sorting in by the nearest leg starts with the
  // third.
  if (route.size() < 2) {
    route.push_back(p);
    return;
  }
  // Each waypoint stands for one leg: the first for the one from the base, the last for the one
  // to the target, the others for the one to the next waypoint.
  const int last = int(route.size()) - 1;
  int best = 0;
  float bestDistance = 0.0f;
  for (int i = 0; i <= last; ++i) {
    const Point& w = route[size_t(i)];
    float d;
    if (i == 0)
      d = mBase.IsSet() ? WaypointSegmentDistance(p, mBase, w) : WaypointDistance(p, w);
    else if (i == last)
      d = mTarget.IsSet() ? WaypointSegmentDistance(p, w, mTarget) : WaypointDistance(p, w);
    else
      d = WaypointSegmentDistance(p, w, route[size_t(i) + 1]);
    // The first waypoint sets the starting value, and on equal distances the earlier leg is kept.
    if (i == 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  // With three waypoints, best = 0 puts the point in front, best = 1 between the second and third,
  // and best = 2 at the end.
  if (best == 0)
    route.insert(route.begin(), p);
  else
    route.insert(route.begin() + best + 1, p);
}

// Moves to the next existing mission number, which need not be adjacent. With missions 1, 3 and 7,
// going up from 3 gives 7 and down gives 1; going up from 7 stays there. From a missing 5, up
// gives 7 and down gives 1.
void MapWaypointEditor::StepMission(bool up) {
  if (gScene == nullptr || gScene->mMissionInfos.First() == nullptr) return;
  auto& missions = gScene->mMissionInfos;
  int lowest = missions.First()->key, highest = lowest;
  for (auto* n = missions.First(); n != nullptr; n = missions.Next(n)) {
    lowest = std::min(lowest, n->key);
    highest = std::max(highest, n->key);
  }
  // Without the current number, or without a neighbour on that side: the lowest or the highest.
  int next = up ? highest : lowest;
  if (missions.Find(mMissionNumber) != nullptr) {
    if (up) {
      for (auto* n = missions.First(); n != nullptr; n = missions.Next(n))
        if (n->key > mMissionNumber && n->key < next) next = n->key;
    } else {
      // Counts down and stops at the first number found, which is therefore the nearest below.
      for (int k = mMissionNumber - 1; k >= 1; --k)
        if (missions.Find(k) != nullptr) {
          next = k;
          break;
        }
    }
  }
  mMissionNumber = next;
  ShowMissionNumber();
}

void MapWaypointEditor::ShowMissionNumber() {
  if (XControl* label = GetControl("Mission")) label->SetCaption(BLString::Printf("%d", mMissionNumber).Text());
}

// The result is the parent's; without a parent the event stays unhandled.
bool MapWaypointEditor::PassOn(const XEvent& event) { return mParent != nullptr && mParent->OnEvent(event); }

bool MapWaypointEditor::OnEvent(const XEvent& event) {
  XControl* sender = event.sender;
  const bool onPicture = sender != nullptr && sender == mPicture;
  switch (event.type) {
    case XEV_CLICK: {
      if (onPicture) {
        const Point p = PictureAt(event);
        int index = -1;
        // A press on a point grabs it. A press beside one adds a point but grabs nothing, so
        // dragging on from that press does not move the new point.
        mGrabbed = HitTest(p, &index) != nullptr;
        mGrabbedIndex = index;
        mGrabbedRoute = GetRouteType();
        if (mGrabbed || mEditMode == kModeMissions)
          mDragRef = p;
        else
          AddPoint(p);
        return true;
      }
      if (sender == nullptr) return PassOn(event);
      if (sender == GetControl("Cancel")) {
        Close();
        return true;
      }
      if (sender == GetControl("Ok")) {
        if (gScene != nullptr) {
          // The scene takes over the copies only here, with each route replaced as a whole, and
          // WriteMissionInfos runs after they are in place.
          gScene->mWaypointBase[0] = mBase.x;
          gScene->mWaypointBase[1] = mBase.y;
          gScene->mWaypointTarget[0] = mTarget.x;
          gScene->mWaypointTarget[1] = mTarget.y;
          for (int r = 0; r < kRouteCount; ++r) {
            gScene->mMapWaypoints[r].clear();
            for (const Point& point : mRoutes[r]) gScene->mMapWaypoints[r].emplace_back(point.x, point.y);
          }
          if (mTargetName != nullptr) gScene->mWaypointMission = mTargetName->GetCaption();
          gScene->WriteMissionInfos();
        }
        Close();
        return true;
      }
      if (sender == GetControl("MissionM") || sender == GetControl("MissionP")) {
        StepMission(sender == GetControl("MissionP"));
        return true;
      }
      for (int i = 0; i < int(std::size(kWaypointModeButtons)); ++i)
        if (sender == GetControl(kWaypointModeButtons[i])) {
          SetEditMode(i);
          return true;
        }
      return PassOn(event);
    }
    case XEV_RIGHT_CLICK: {
      if (!onPicture) return PassOn(event);
      const Point p = PictureAt(event);
      if (mEditMode == kModeMissions) {
        // Starting place for the right-button drag that resizes the mission's frame.
        mDragRef = p;
        return true;
      }
      int index = -1;
      if (Point* hit = HitTest(p, &index)) {
        if (mEditMode == kModeWaypoints && index >= 0) {
          std::vector<Point>& route = mRoutes[GetRouteType()];
          route.erase(route.begin() + index);
          // Erasing moves the later waypoints down by one, so a grab at or behind the erased index
          // would mean another point. With index 1 erased a grab on 3 is released, while one on 0
          // stays valid.
          if (mGrabbedRoute == GetRouteType() && mGrabbedIndex >= index) mGrabbed = false;
        } else {
          *hit = Point{};
        }
      }
      return true;
    }
    case XEV_DRAG_LEFT: {
      if (!onPicture) return PassOn(event);
      const Point p = PictureAt(event);
      const Point delta{p.x - mDragRef.x, p.y - mDragRef.y};
      if (mGrabbed) {
        // The reference moves along with the cursor, so each event adds only its own movement.
        mDragRef = p;
        Point* grabbed = Grabbed();
        // A right click during the drag can unset the base or target; moving it then would turn
        // the unset mark into a position. For waypoints Grabbed has already checked the index.
        if (grabbed != nullptr && (mEditMode == kModeWaypoints || grabbed->IsSet())) {
          grabbed->x += delta.x;
          grabbed->y += delta.y;
        }
        return true;
      }
      if (mEditMode != kModeMissions) return true;
      mDragRef = p;
      if (gScene == nullptr) return true;
      if (auto* node = gScene->mMissionInfos.Find(mMissionNumber)) {
        MissionInfo& info = node->value;
        // With Shift the drag moves the mission's point mark, without it the frame. Both change
        // the scene at once and do not wait for "Ok".
        if (editorkeys::ShiftDown()) {
          info.mPointX += int(delta.x);
          info.mPointY += int(delta.y);
        } else {
          info.mPosX += int(delta.x);
          info.mPosY += int(delta.y);
        }
      }
      return true;
    }
    case XEV_DRAG_RIGHT: {
      // Resizing exists in the missions mode only; in the other modes a right drag goes to the
      // parent.
      if (!onPicture || mEditMode != kModeMissions) return PassOn(event);
      const Point p = PictureAt(event);
      const Point delta{p.x - mDragRef.x, p.y - mDragRef.y};
      mDragRef = p;
      if (gScene != nullptr)
        if (auto* node = gScene->mMissionInfos.Find(mMissionNumber)) {
          node->value.mSizeX += int(delta.x);
          node->value.mSizeY += int(delta.y);
        }
      return true;
    }
    case XEV_PAINT:
      if (!onPicture) return PassOn(event);
      DrawOverlay();
      return true;
    // Used up here, so the parent does not take a resize of this dialog for its own.
    case XEV_RESIZED: return true;
    case XEV_CLOSE:
      Close();
      return true;
    default: return PassOn(event);
  }
}

// Draws the lines before the squares so that the squares cover the line ends, and the mission
// frames after both. It shows the route chosen in the list, whatever the edit mode is.
void MapWaypointEditor::DrawOverlay() {
  const XSkin* skin = XGUI::GetSkin();
  if (skin == nullptr || mPicture == nullptr) return;
  const XRect rect = mPicture->GetRect();
  const float x = rect.x, y = rect.y;
  const uint32_t white = 0xffffffffu;
  const std::vector<Point>& route = mRoutes[GetRouteType()];
  for (size_t i = 0; i < route.size(); ++i) {
    const Point& from = i == 0 ? mBase : route[i - 1];
    // The leg to the first waypoint needs a base; the legs between waypoints do not.
    if (i > 0 || mBase.IsSet()) skin->DrawLine(x + from.x, y + from.y, x + route[i].x, y + route[i].y, white, white);
  }
  for (const Point& w : route) skin->FillRect(WaypointSquare(w, 6.0f, x, y), WaypointColour(208, 48, 48, 255));
  if (mTarget.IsSet()) {
    // The last leg starts at the last waypoint, or at the base if the route is empty. With
    // neither, the target is drawn without a line.
    const Point* from = !route.empty() ? &route.back() : (mBase.IsSet() ? &mBase : nullptr);
    if (from != nullptr) skin->DrawLine(x + from->x, y + from->y, x + mTarget.x, y + mTarget.y, white, white);
    skin->FillRect(WaypointSquare(mTarget, 8.0f, x, y), WaypointColour(255, 255, 64, 64));
  }
  if (mBase.IsSet()) skin->FillRect(WaypointSquare(mBase, 8.0f, x, y), WaypointColour(255, 64, 255, 64));
  if (gScene == nullptr) return;
  const MissionInfo* current = nullptr;
  for (auto* n = gScene->mMissionInfos.First(); n != nullptr; n = gScene->mMissionInfos.Next(n)) {
    const MissionInfo& info = n->value;
    if (mEditMode == kModeMissions && n->key == mMissionNumber) {
      // The mission being edited is held back and drawn after the loop, so that the other frames
      // do not cover it.
      current = &info;
      continue;
    }
    skin->DrawFrame(XRect(x + float(info.mPosX), y + float(info.mPosY), float(info.mSizeX), float(info.mSizeY)),
                    WaypointColour(192, 255, 255, 255));
    skin->FillGradient(XRect(x + float(info.mPointX), y + float(info.mPointY), 8.0f, 8.0f), WaypointColour(224, 64, 64, 64),
                       WaypointColour(224, 224, 224, 224), 2);
  }
  if (current != nullptr) {
    skin->DrawFrame(XRect(x + float(current->mPosX), y + float(current->mPosY), float(current->mSizeX),
                          float(current->mSizeY)),
                    WaypointColour(255, 160, 160, 255));
    skin->FillGradient(XRect(x + float(current->mPointX), y + float(current->mPointY), 8.0f, 8.0f),
                       WaypointColour(240, 128, 128, 176), WaypointColour(240, 160, 160, 255), 2);
  }
}
