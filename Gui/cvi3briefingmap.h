#pragma once
// CVi3BriefingMap: the map page of the base window. It places the base and mission symbols, works
// out the land, water and air routes between them, moves an icon along its route for every
// ordered vehicle during its travel time and labels the five nearest to the mission with boxes
// (type, count, time left) placed around their icons without leaving the map or overlapping.
// In campaign free play it shows the unlocked campaign missions as points (where the scene's
// mission information places them), from which the next mission is started.
// A plain object over the base window's elements.
#include <map>
#include <utility>
#include <vector>

#include "baselib/strings/blwstring.h"

class UIContainer;
class UIElement;
class UIEvent;
class UIStaticBitmap;
class UIStaticText;

struct BriefingMapRect {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

class CVi3BriefingMap {
 public:
  static constexpr int kIcons = 30;
  static constexpr int kMissionPoints = 25;
  static constexpr int kBoxes = 5;
  static constexpr int kRoutes = 3;
  static constexpr const char* kPointImage = "base:UI/Game/Map/point_nos3tc.dds";
  static constexpr const char* kNextPointImage = "base:UI/Game/Map/point2_nos3tc.dds";

  struct Segment {
    float startX = 0.0f, startY = 0.0f, endX = 0.0f, endY = 0.0f;
    float length = 0.0f;
    float dirX = 0.0f, dirY = 0.0f;
    float from = 0.0f, to = 0.0f;  // distances from the mission
  };
  struct Route {
    std::vector<std::pair<float, float>> waypoints;
    std::vector<Segment> segments;
    float length = 0.0f;
  };
  struct Vehicle {
    int type = 0;
    UIStaticBitmap* icon = nullptr;
    int count = 0;
    float travelTime = 0.0f;
    float remaining = 0.0f;
    int route = 0;
    int box = -1;
  };
  struct Box {
    UIElement* parts[8] = {};  // background, point, line, name, content, static time, time, box
    float centreX = 0.0f, centreY = 0.0f;
    float radius = 30.0f;
    float angle = 0.0f;
    bool inUse = false;
  };

  CVi3BriefingMap() = default;
  virtual ~CVi3BriefingMap();
  virtual bool Bind(UIContainer* window);
  virtual void Update();
  virtual void UpdateBoxes();
  virtual bool OnEvent(const UIEvent& event);

  void SetBasePosition(float x, float y);
  void SetMissionPosition(float x, float y);
  void SetMissionText(const BLWString& textId);
  void SetRoute(int index, const std::vector<std::pair<float, float>>& waypoints);
  void AddElapsedTime(float seconds) { mElapsed += seconds; }
  float GetRouteLength(int index) const;
  void AddOrderedVehicle(int route, int type, int count, float travelTime);
  void ReaddVehicle(int route, int type, int count, float travelTime, float remaining);
  void ShowElements();
  void HideElements();
  void Reset();
  static const char* GetAbbreviationId(int type);
  // The icon picture of a type, or null for a type without one.
  static const char* GetIconFile(int type);
  // "m:ss" of the time rounded up to whole seconds.
  static BLWString FormatArrivalTime(float seconds);

  bool AreRoutesReady() const { return mRoutesReady; }
  const Route& GetRoute(int index) const { return mRoutes[index < 0 || index >= kRoutes ? 0 : index]; }
  const std::vector<Vehicle>& GetVehicles() const { return mVehicles; }
  const Box& GetBox(int index) const { return mBoxes[index]; }
  int GetBoxesInUse() const { return mBoxesInUse; }
  UIStaticBitmap* GetIcon(int index) const { return index >= 0 && index < kIcons ? mIcons[index] : nullptr; }
  UIElement* GetMapBox() const { return mMapBox; }
  UIElement* GetMissionPoint(int index) const {
    return index >= 0 && index < kMissionPoints ? mMissionPoints[index] : nullptr;
  }
  // The mission index of a shown mission point, -1 for another element.
  int GetPointMission(const UIElement* point) const;
  UIElement* GetNextMissionPoint() const { return mNextPoint; }
  int GetNextPointMission() const { return mNextPointMission; }
  UIStaticText* GetMissionName() const { return mMissionName; }
  UIElement* GetNextMissionText() const { return mNextMissionText; }
  bool IsHidden() const { return mHidden; }
  // The box's own rectangle ("vh_Box") on the map.
  BriefingMapRect BoxRect(int box) const;
  // The route's point at a distance from the mission.
  std::pair<float, float> PointAt(int route, float distance) const;
  // The ring counters that pick the next icon (process-wide).
  static void ResetIconRings();

 private:
  void ComputeRoutes();
  void AddVehicle(int route, int type, int count, float travelTime, float remaining, int& ring);
  void FreeBox(int box);
  void ShowBox(int box, bool shown);
  float Extent(const Box& box, float angle) const;
  float PointHalfDiagonal(const Box& box) const;
  void AnchorOf(const Box& box, float& x, float& y) const;
  void SetBoxAngle(int box, float angle);
  void SetBoxCentre(int box, float x, float y);
  void LayLine(int box);
  // False when the box found no place and was given up.
  bool PlaceBox(int box, const std::vector<int>& placedBefore);
  bool InsideMap(const BriefingMapRect& rect) const;
  void RefreshMissionPoints();
  void SetPointLook(int point, int look);
  float MapWidth() const;
  float MapHeight() const;

  UIElement* mMapBox = nullptr;
  UIElement* mBasis = nullptr;
  UIElement* mMission = nullptr;
  UIElement* mBasisText = nullptr;
  UIStaticText* mMissionText = nullptr;
  UIStaticText* mMissionName = nullptr;
  UIElement* mNextMissionText = nullptr;
  UIStaticBitmap* mIcons[kIcons] = {};
  UIElement* mMissionPoints[kMissionPoints] = {};
  int mPointLooks[kMissionPoints] = {};  // 0 as laid out, 1 a mission, 2 the next mission
  std::map<const UIElement*, int> mPointMissions;
  UIElement* mNextPoint = nullptr;
  int mNextPointMission = -1;
  Box mBoxes[kBoxes];
  Route mRoutes[kRoutes];
  bool mRoutesReady = false;
  std::vector<Vehicle> mVehicles;
  std::multimap<float, int> mByDistance;  // remaining distance -> vehicle index
  float mElapsed = 0.0f;
  bool mHidden = false;
  int mBoxesInUse = 0;
  BLWString mMissionTextId;
};
