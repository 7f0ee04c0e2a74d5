/*
 * Moves vehicle icons along polyline routes towards a mission symbol and keeps label boxes beside
 * the nearest ones. Bind comes first, since it finds the window elements the rest works on. The
 * setters for positions and waypoints clear mRoutesReady, the next Update rebuilds the routes, and
 * vehicles are accepted from then on. While the map is visible, Update takes the time gathered in
 * mElapsed off the vehicles, turns what is left of each trip into a distance from the mission and
 * fills mByDistance, from which UpdateBoxes hands out and places the boxes. Update also refreshes
 * the campaign mission points, and OnEvent starts the mission they recorded as next.
 */
#include "Gui/cvi3briefingmap.h"

#include <algorithm>
#include <cmath>

#include "Game/ecampaign.h"
#include "Game/game.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/ingamewindows.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "ui/uicontainer.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uistaticbitmap.h"
#include "ui/uirgba.h"
#include "ui/uistatictext.h"
#include "world/escene.h"

namespace {

constexpr float kBriefingTwoPi = 6.2831853f;
// A sixteenth of a full turn, so the 16 steps in PlaceBox go once round the anchor.
constexpr float kBriefingStep = 0.3926991f;
// A box tries this many shifts at one angle before the next angle.
constexpr int kBriefingMaxShifts = 64;

// Next icon index for new and for re-added vehicles. Both counters index the same mIcons array and
// are shared by all map objects, so they can land on one icon; AddVehicle settles that case.
int sOrderedRing = 0;
int sReaddedRing = 0;

// Gives null for an id the window does not have, which is why the users of these elements test for
// null first.
UIElement* BriefingElement(UIContainer& window, const BLString& id) {
  UIBase* found = window.FindElementById(id);
  return found != nullptr ? found->AsElement() : nullptr;
}

void BriefingShown(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

BriefingMapRect BriefingRectOf(const UIElement* e) {
  BriefingMapRect r;
  if (e == nullptr) return r;
  r.left = e->GetX();
  r.top = e->GetY();
  r.right = r.left + e->GetWidth();
  r.bottom = r.top + e->GetHeight();
  return r;
}

// The comparisons are strict, so rectangles that merely touch do not overlap. BriefingShift relies
// on this, as it may move a box exactly up to an obstacle's edge.
bool BriefingOverlap(const BriefingMapRect& a, const BriefingMapRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The smallest move of a along one axis that separates it from b, at least 1 unit.
float BriefingShift(float aLow, float aHigh, float bLow, float bHigh) {
  // With a at 10..30 and b at 20..50, up is 50 - 10 = 40 and down is 20 - 30 = -10, so the result
  // is -10. The 1 unit minimum keeps a tiny overlap from producing steps too small to make
  // progress.
  const float up = std::max(bHigh - aLow, 1.0f);
  const float down = std::min(bLow - aHigh, -1.0f);
  return up <= -down ? up : down;
}

// Brings an angle into one positive turn. fmod keeps the sign of its input, so a negative
// remainder needs a full turn added: -90 degrees becomes 270.
float BriefingNormalAngle(float a) {
  a = std::fmod(a, kBriefingTwoPi);
  if (a < 0.0f) a += kBriefingTwoPi;
  return a;
}

// Without a string list the id itself comes back, so a label shows its id rather than nothing.
BLWString BriefingLocalised(const BLWString& id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  return strings != nullptr ? strings->GetString(id.Text()) : id;
}

// The label x beside a symbol: at the left edge, the right edge or centred.
float BriefingLabelX(float x, float width, float mapWidth) {
  // With a label 100 wide on a map 500 wide, x = 30 gives 5, x = 470 gives 500 - 100 - 5 = 395,
  // and x = 200 gives 150.
  if (x < width / 2.0f) return 5.0f;
  if (x + width / 2.0f > mapWidth) return mapWidth - width - 5.0f;
  return x - width / 2.0f;
}

// IsDestroyed is asked first so that GetInstance is not called once the campaign is gone.
ECampaign* BriefingCampaign() { return ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance(); }

// Switches the map between its two uses: AddVehicle refuses vehicles while this is true, and
// RefreshMissionPoints shows points only while it is true.
bool BriefingCampaignFreeplay() { return gGame != nullptr && gGame->IsFreeplay() && gGame->GetFreeplayKind() == 2; }

const Colour kBriefingWhite = UIRgba(255, 255, 255, 255);
const Colour kBriefingYellow = UIRgba(255, 255, 0, 255);

}  // namespace

CVi3BriefingMap::~CVi3BriefingMap() = default;

// Reset leaves these counters alone, so restarting the icon order needs this separate call.
void CVi3BriefingMap::ResetIconRings() { sOrderedRing = sReaddedRing = 0; }

// The pointers stored here are borrowed and not deleted by this class, so the window's elements
// must outlive their use. A null window also returns true and leaves the members as they were.
bool CVi3BriefingMap::Bind(UIContainer* window) {
  if (window == nullptr) return true;
  // The order fixes the indexes used throughout: 1 is the point on the vehicle, 2 the line, 3 the
  // name, 4 the count, 6 the time left and 7 the frame that gives the box its size. The %d takes
  // the box number, so box 0 owns "vh_point0".
  static const char* const kParts[8] = {"vh_background%d", "vh_point%d", "vh_conection%d", "vh_name%d", "vh_content%d",
                                        "vh_staticremainarrivaltime%d", "vh_remainarrivaltime%d", "vh_Box%d"};
  for (int n = 0; n < kBoxes; ++n) {
    for (int p = 0; p < 8; ++p) mBoxes[n].parts[p] = BriefingElement(*window, BLString::Printf(kParts[p], n));
    ShowBox(n, false);
  }
  for (int i = 0; i < kIcons; ++i)
    mIcons[i] = dynamic_cast<UIStaticBitmap*>(window->FindElementById(BLString::Printf("point%d", i)));
  for (int i = 0; i < kMissionPoints; ++i)
    mMissionPoints[i] = BriefingElement(*window, BLString::Printf("btnStartMission%d", i));
  mMissionName = dynamic_cast<UIStaticText*>(window->FindElementById("textMissionName"));
  mBasis = BriefingElement(*window, "map_basis");
  mMission = BriefingElement(*window, "map_mission");
  mBasisText = BriefingElement(*window, "map_basistext");
  mMissionText = dynamic_cast<UIStaticText*>(window->FindElementById("map_missiontext"));
  mMapBox = BriefingElement(*window, "map_box");
  mNextMissionText = BriefingElement(*window, "btnNextMissionText");
  return true;
}

// Without a map box both sizes are 0. InsideMap then rejects the boxes and PlaceBox gives them up.
float CVi3BriefingMap::MapWidth() const { return mMapBox != nullptr ? mMapBox->GetWidth() : 0.0f; }
float CVi3BriefingMap::MapHeight() const { return mMapBox != nullptr ? mMapBox->GetHeight() : 0.0f; }

// x and y are the symbol's centre. The symbol's corner is kept at 0 or above, so near the left or
// top edge its real centre can differ from the point passed in.
void CVi3BriefingMap::SetBasePosition(float x, float y) {
  mRoutesReady = false;
  if (mBasis == nullptr) return;
  mBasis->SetPosition(std::max(0.0f, x - mBasis->GetWidth() / 2.0f), std::max(0.0f, y - mBasis->GetHeight() / 2.0f));
  if (mBasisText == nullptr) return;
  const float w = mBasisText->GetWidth(), h = mBasisText->GetHeight();
  // The text goes 8 units below y unless it would pass the bottom. On a map 400 high with a text
  // 20 high, y = 380 would end at 408, so the text starts at 360 instead.
  mBasisText->SetPosition(BriefingLabelX(x, w, MapWidth()), y + 8.0f + h > MapHeight() ? y - h : y + 8.0f);
}

void CVi3BriefingMap::SetMissionPosition(float x, float y) {
  mRoutesReady = false;
  if (mMission == nullptr) return;
  mMission->SetPosition(std::max(0.0f, x - mMission->GetWidth() / 2.0f), std::max(0.0f, y - mMission->GetHeight() / 2.0f));
  // The label's place depends on the symbol, so the stored id is applied again to lay it out anew.
  if (mMissionText != nullptr) SetMissionText(mMissionTextId);
}

void CVi3BriefingMap::SetMissionText(const BLWString& textId) {
  mRoutesReady = false;
  // Stored before the element checks, so SetMissionPosition can use the id later even if the label
  // could not be laid out now.
  mMissionTextId = textId;
  if (mMissionText == nullptr) return;
  BLWString id = textId;
  // An empty id falls back to the current mission's number: index 7 gives "MISSION07", and no game
  // gives "MISSION00".
  if (id.IsEmpty()) id = BLString::Printf("MISSION%02d", gGame != nullptr ? gGame->GetMissionIndex() : 0).ToWide();
  mMissionText->SetText(BriefingLocalised(id));
  if (mMission == nullptr) return;
  const float w = mMissionText->GetWidth(), h = mMissionText->GetHeight();
  const float top = mMission->GetY();
  mMissionText->SetPosition(BriefingLabelX(mMission->GetX(), w, MapWidth()), top + 12.0f + h > MapHeight() ? top - h : top + 12.0f);
}

// Waypoints run from the base towards the mission, both ends excluded, because ComputeRoutes adds
// those from the symbols. An index out of range changes no route but still causes a recalculation.
void CVi3BriefingMap::SetRoute(int index, const std::vector<std::pair<float, float>>& waypoints) {
  mRoutesReady = false;
  if (index < 0 || index >= kRoutes) return;
  mRoutes[index].waypoints = waypoints;
}

float CVi3BriefingMap::GetRouteLength(int index) const {
  // Until the routes are computed, and for an unknown index, the answer is 1 and not 0.
  if (!mRoutesReady || index < 0 || index >= kRoutes) return 1.0f;
  return mRoutes[index].length;
}

void CVi3BriefingMap::ComputeRoutes() {
  // mRoutesReady stays false here, so Update tries again on its next call and AddVehicle keeps
  // refusing vehicles.
  if (mBasis == nullptr || mMission == nullptr) return;
  // The centres are read back from the symbols, so the routes start and end where the symbols
  // really are after clamping. A route without waypoints becomes one straight segment.
  const float sx = mBasis->GetX() + mBasis->GetWidth() / 2.0f, sy = mBasis->GetY() + mBasis->GetHeight() / 2.0f;
  const float ex = mMission->GetX() + mMission->GetWidth() / 2.0f, ey = mMission->GetY() + mMission->GetHeight() / 2.0f;
  for (Route& route : mRoutes) {
    std::vector<std::pair<float, float>> points;
    points.emplace_back(sx, sy);
    points.insert(points.end(), route.waypoints.begin(), route.waypoints.end());
    points.emplace_back(ex, ey);
    route.segments.clear();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      Segment s;
      s.startX = points[i].first;
      s.startY = points[i].second;
      s.endX = points[i + 1].first;
      s.endY = points[i + 1].second;
      s.length = std::hypot(s.endX - s.startX, s.endY - s.startY);
      // Two equal neighbouring points give a segment without length. Its direction stays 0, which
      // avoids a division by zero, and PointAt then returns the segment's end.
      if (s.length >= 1e-6f) {
        s.dirX = (s.endX - s.startX) / s.length;
        s.dirY = (s.endY - s.startY) / s.length;
      }
      route.segments.push_back(s);
    }
    float distance = 0.0f;
    // Distances count from the mission, so the segments are walked backwards. With segments of 30
    // and then 20 units from base to mission, the last covers 0..20, the first 20..50, and the
    // route is 50 long.
    for (auto it = route.segments.rbegin(); it != route.segments.rend(); ++it) {
      it->from = distance;
      distance += it->length;
      it->to = distance;
    }
    route.length = distance;
  }
  mRoutesReady = true;
}

std::pair<float, float> CVi3BriefingMap::PointAt(int route, float distance) const {
  const Route& r = GetRoute(route);
  if (r.segments.empty()) return {0.0f, 0.0f};
  // The first segment, at the base end, is also the fallback when rounding leaves a distance
  // outside all ranges. At a joint two segments match, but both give the same point, so the first
  // match will do.
  const Segment* on = &r.segments.front();
  for (const Segment& s : r.segments)
    if (distance >= s.from && distance <= s.to) {
      on = &s;
      break;
    }
  if (distance > r.length) on = &r.segments.front();
  // Measured back from the segment's mission end. In a route of 30 and then 20 units, distance 35
  // lies in the first segment, 35 - 20 = 15 units before its end.
  const float along = distance - on->from;
  return {on->endX - on->dirX * along, on->endY - on->dirY * along};
}

// Gives a string id, not a text; UpdateBoxes passes it through BriefingLocalised. Unlisted types
// share the general vehicle name.
const char* CVi3BriefingMap::GetAbbreviationId(int type) {
  switch (type) {
    case 1: return "ID_ABBR_FGRR";
    case 2: return "ID_ABBR_FGRB";
    case 3: return "ID_ABBR_FGRI";
    case 4: return "ID_ABBR_ASF";
    case 5: return "ID_ABBR_DEKON";
    case 6: return "ID_ABBR_DLK";
    case 7: return "ID_ABBR_RW";
    case 8: return "ID_ABBR_TLF";
    case 9: return "ID_ABBR_LF";
    case 10: return "ID_ABBR_FLB";
    case 11: return "ID_ABBR_LPF";
    case 12: return "ID_ABBR_FMB";
    case 13: return "ID_ABBR_TFMB";
    case 14: return "ID_ABBR_SW";
    case 15: return "ID_ABBR_MTW";
    case 16: return "ID_ABBR_PHC";
    case 17: return "ID_ABBR_STW";
    case 18: return "ID_ABBR_WAW";
    case 19: return "ID_ABBR_FLIGHT";
    case 20: return "ID_ABBR_ITW";
    case 21: return "ID_ABBR_NEF";
    case 22: return "ID_ABBR_RHC";
    case 23: return "ID_ABBR_RHF";
    case 24: return "ID_ABBR_RTW";
    case 100: return "ID_ABBR_RL";
    case 101: return "ID_ABBR_TRL";
    case 102: return "ID_ABBR_FGRT";
    case 200: return "ID_ABBR_GTF";
    case 300: return "ID_ABBR_GTW";
    case 400: return "ID_ABBR_TRANSEVAC";
    default: return "ID_STATIC_VEHICLE_NAME";
  }
}

// Types from 100 up share the pictures of the low ranges, so a new type needs an entry here as
// well as in GetAbbreviationId. For null, AddVehicle leaves the icon's current bitmap in place.
const char* CVi3BriefingMap::GetIconFile(int type) {
  if ((type >= 1 && type <= 4) || (type >= 100 && type <= 102)) return "base:UI/Game/Map/map_iconthw01_nos3tc.tga";
  if ((type >= 5 && type <= 13) || type == 200) return "base:UI/Game/Map/map_iconfire01_nos3tc.tga";
  if ((type >= 14 && type <= 19) || type == 300) return "base:UI/Game/Map/map_iconpolice01_nos3tc.tga";
  if ((type >= 20 && type <= 24) || type == 400) return "base:UI/Game/Map/map_iconambulance01_nos3tc.tga";
  return nullptr;
}

BLWString CVi3BriefingMap::FormatArrivalTime(float seconds) {
  // Rounding up keeps "0:01" on show until the time has run out: 59.2 seconds become 60 and read
  // "1:00". Zero and negative times read "0:00".
  const int whole = seconds > 0.0f ? static_cast<int>(std::ceil(seconds)) : 0;
  return BLString::Printf("%i:%02i", whole / 60, whole % 60).ToWide();
}

void CVi3BriefingMap::AddVehicle(int route, int type, int count, float travelTime, float remaining, int& ring) {
  // A vehicle is dropped silently while the routes are not ready. After a change of position, text
  // or waypoints, Update must run once before vehicles are added.
  if (!mRoutesReady || route < 0 || route >= kRoutes) return;
  if (BriefingCampaignFreeplay()) return;
  UIStaticBitmap* icon = mIcons[ring];
  // The counter moves on even if the slot holds no icon. After 30 vehicles it returns to the first
  // icon, which may still belong to a travelling vehicle.
  ring = (ring + 1) % kIcons;
  if (icon != nullptr) {
    if (const char* file = GetIconFile(type)) icon->ChangeBitmap(BLString(file).ToWide(), false);
    icon->Show();
  }
  // The same icon used twice: the older record lets it go.
  for (Vehicle& v : mVehicles)
    if (v.icon == icon) v.icon = nullptr;
  Vehicle v;
  v.type = type;
  v.icon = icon;
  v.count = count;
  v.travelTime = travelTime;
  v.remaining = remaining;
  v.route = route;
  mVehicles.push_back(v);
}

void CVi3BriefingMap::AddOrderedVehicle(int route, int type, int count, float travelTime) {
  AddVehicle(route, type, count, travelTime, travelTime, sOrderedRing);
}

// For a vehicle already on its way: remaining is given apart from travelTime, so 30 of 120 seconds
// left puts it a quarter of the route from the mission.
void CVi3BriefingMap::ReaddVehicle(int route, int type, int count, float travelTime, float remaining) {
  AddVehicle(route, type, count, travelTime, remaining, sReaddedRing);
}

// Changes visibility only and does not check the index. A hidden box can still be in use.
void CVi3BriefingMap::ShowBox(int box, bool shown) {
  for (UIElement* part : mBoxes[box].parts) BriefingShown(part, shown);
}

void CVi3BriefingMap::FreeBox(int box) {
  // A vehicle without a box carries -1, so callers can pass its box without testing it.
  if (box < 0 || box >= kBoxes) return;
  mBoxes[box].inUse = false;
  ShowBox(box, false);
}

void CVi3BriefingMap::ShowElements() {
  for (UIElement* e : {mBasis, mBasisText, mMission, static_cast<UIElement*>(mMissionText)}) BriefingShown(e, true);
  mHidden = false;
}

// The base symbol and its text stay visible. The boxes are hidden but not freed, so vehicles keep
// their assignments for when the map is shown again.
void CVi3BriefingMap::HideElements() {
  BriefingShown(mMission, false);
  BriefingShown(mMissionText, false);
  for (UIStaticBitmap* icon : mIcons) BriefingShown(icon, false);
  for (int n = 0; n < kBoxes; ++n) ShowBox(n, false);
  mHidden = true;
}

void CVi3BriefingMap::Reset() {
  for (UIStaticBitmap* icon : mIcons) BriefingShown(icon, false);
  for (int n = 0; n < kBoxes; ++n) FreeBox(n);
  // This drops the waypoints too, so SetRoute has to be called again. The symbols keep their
  // positions.
  for (Route& r : mRoutes) r = Route();
  mVehicles.clear();
  mByDistance.clear();
  BriefingShown(mMissionText, false);
  BriefingShown(mMissionName, false);
  for (UIStaticText* t : {mMissionText, mMissionName})
    if (t != nullptr) t->SetColour(kBriefingWhite);
  mPointMissions.clear();
  // Clearing these lets RefreshMissionPoints record a next mission again, as it does so only while
  // mNextPoint is null.
  mNextPoint = nullptr;
  mNextPointMission = -1;
  mRoutesReady = false;
  mBoxesInUse = 0;
}

void CVi3BriefingMap::Update() {
  if (!mRoutesReady) ComputeRoutes();
  if (mRoutesReady && !mHidden) {
    mByDistance.clear();
    // The index advances only when a vehicle stays, because erasing moves the following one into
    // its place. Indexes already stored in mByDistance remain valid, since they all lie before the
    // erased one.
    for (size_t i = 0; i < mVehicles.size();) {
      Vehicle& v = mVehicles[i];
      v.remaining -= mElapsed;
      // A vehicle with exactly 0 seconds left stays for this pass, at the mission. The icon and
      // box must be released before the erase, as v refers to the erased record.
      if (v.remaining < 0.0f) {
        BriefingShown(v.icon, false);
        FreeBox(v.box);
        mVehicles.erase(mVehicles.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      const float length = mRoutes[v.route].length;
      // No travel time: the vehicle is at the mission.
      const float d = v.travelTime > 0.0f ? std::min(v.remaining / v.travelTime, 1.0f) * length : 0.0f;
      // A multimap, because several vehicles can be at the same distance.
      mByDistance.emplace(d, static_cast<int>(i));
      if (v.icon != nullptr) {
        const auto p = PointAt(v.route, d);
        v.icon->SetPosition(p.first - v.icon->GetWidth() / 2.0f, p.second - v.icon->GetHeight() / 2.0f);
      }
      ++i;
    }
  }
  RefreshMissionPoints();
  if (!mHidden) UpdateBoxes();
  // Cleared on each call so that no step of time is applied twice.
  mElapsed = 0.0f;
}

void CVi3BriefingMap::UpdateBoxes() {
  mBoxesInUse = std::min(static_cast<int>(mVehicles.size()), kBoxes);
  int rank = 0;
  std::vector<int> chosen;
  // The map is sorted by distance, so the nearest vehicles come first and get the boxes.
  for (const auto& entry : mByDistance) {
    // The distances are not rebuilt on every call, so an index may point past the end of a list
    // that has since shrunk.
    if (entry.second >= static_cast<int>(mVehicles.size())) continue;
    Vehicle& v = mVehicles[static_cast<size_t>(entry.second)];
    // Vehicles from the sixth on give their box back for a nearer one.
    if (rank++ >= kBoxes) {
      FreeBox(v.box);
      v.box = -1;
      continue;
    }
    // A vehicle keeps its box from call to call, so the name and count are written only when a box
    // is handed out.
    if (v.box < 0) {
      for (int n = 0; n < kBoxes; ++n)
        if (!mBoxes[n].inUse) {
          v.box = n;
          mBoxes[n].inUse = true;
          mBoxes[n].angle = 0.0f;
          if (auto* name = dynamic_cast<UIStaticText*>(mBoxes[n].parts[3]))
            name->SetText(BriefingLocalised(BLString(GetAbbreviationId(v.type)).ToWide()));
          if (auto* content = dynamic_cast<UIStaticText*>(mBoxes[n].parts[4]))
            content->SetText(BLString::Printf("%i", v.count).ToWide());
          break;
        }
      // A vehicle that has just moved into the nearest five can find all boxes taken, because the
      // one dropping out comes later in this loop. It gets the freed box on the next call.
      if (v.box < 0) continue;
    }
    Box& b = mBoxes[v.box];
    if (auto* time = dynamic_cast<UIStaticText*>(b.parts[6])) time->SetText(FormatArrivalTime(v.remaining));
    b.radius = 35.0f;
    // The point must be centred on the icon before the angle is set, as AnchorOf measures from it.
    // If the icon was passed to another vehicle, the point stays where it was.
    if (UIElement* point = b.parts[1]; point != nullptr && v.icon != nullptr)
      point->SetPosition(v.icon->GetX() + v.icon->GetWidth() / 2.0f - point->GetWidth() / 2.0f,
                         v.icon->GetY() + v.icon->GetHeight() / 2.0f - point->GetHeight() / 2.0f);
    // The last angle is the starting guess, which keeps a box near its former side of the vehicle
    // instead of jumping about.
    SetBoxAngle(v.box, b.angle);
    LayLine(v.box);
    ShowBox(v.box, true);
    chosen.push_back(v.box);
  }
  for (int n = 0; n < kBoxes; ++n)
    if (!mBoxes[n].inUse) ShowBox(n, false);
  if (mHidden) return;
  // Boxes are placed in order of nearness, and each placed box is an obstacle for the later ones.
  // A box given up is left out and blocks nothing.
  std::vector<int> placed;
  for (int box : chosen) {
    if (PlaceBox(box, placed)) placed.push_back(box);
  }
}

void CVi3BriefingMap::AnchorOf(const Box& box, float& x, float& y) const {
  const UIElement* point = box.parts[1];
  x = point != nullptr ? point->GetX() + point->GetWidth() / 2.0f : 0.0f;
  y = point != nullptr ? point->GetY() + point->GetHeight() / 2.0f : 0.0f;
}

float CVi3BriefingMap::PointHalfDiagonal(const Box& box) const {
  const UIElement* point = box.parts[1];
  return point != nullptr ? std::hypot(point->GetWidth(), point->GetHeight()) / 2.0f : 0.0f;
}

// Distance from the frame's centre to its edge in the given direction. A frame of 80 by 40 gives
// 40 at angle 0, 20 at a quarter turn and about 28.3 at 45 degrees. The two early returns avoid
// dividing by nearly zero.
float CVi3BriefingMap::Extent(const Box& box, float angle) const {
  const UIElement* frame = box.parts[7];
  const float w2 = frame != nullptr ? frame->GetWidth() / 2.0f : 0.0f;
  const float h2 = frame != nullptr ? frame->GetHeight() / 2.0f : 0.0f;
  const float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
  if (c < 1e-6f) return h2;
  if (s < 1e-6f) return w2;
  return std::min(w2 / c, h2 / s);
}

BriefingMapRect CVi3BriefingMap::BoxRect(int box) const {
  const Box& b = mBoxes[box];
  const UIElement* frame = b.parts[7];
  const float w2 = frame != nullptr ? frame->GetWidth() / 2.0f : 0.0f;
  const float h2 = frame != nullptr ? frame->GetHeight() / 2.0f : 0.0f;
  return {b.centreX - w2, b.centreY - h2, b.centreX + w2, b.centreY + h2};
}

// Moves the box's parts with its centre, the frame centred on it.
void CVi3BriefingMap::SetBoxCentre(int box, float x, float y) {
  Box& b = mBoxes[box];
  b.centreX = x;
  b.centreY = y;
  if (UIElement* frame = b.parts[7]) {
    const float oldX = frame->GetX(), oldY = frame->GetY();
    frame->SetPosition(x - frame->GetWidth() / 2.0f, y - frame->GetHeight() / 2.0f);
    // The other parts follow by the distance the frame really moved, read back after SetPosition,
    // so the layout inside the box holds.
    const float mx = frame->GetX() - oldX, my = frame->GetY() - oldY;
    // The point (1) is left out because it marks the vehicle, and the line (2) because LayLine
    // sets it from the final centre.
    for (int p : {0, 3, 4, 5, 6})
      if (UIElement* part = b.parts[p]) part->SetPosition(part->GetX() + mx, part->GetY() + my);
  }
  float ax = 0.0f, ay = 0.0f;
  AnchorOf(b, ax, ay);
  const float ddx = x - ax, ddy = y - ay;
  // y grows downwards, so a box straight below its anchor is at a quarter turn and one straight
  // above at three quarters.
  b.angle = ddx == 0.0f ? (ddy >= 0.0f ? kBriefingTwoPi / 4.0f : 3.0f * kBriefingTwoPi / 4.0f)
                        : BriefingNormalAngle(std::atan2(ddy, ddx));
  // The radius is the gap between the circle around the point and the frame's edge. It can turn
  // negative when a shift pushes the box over its own point.
  b.radius = std::hypot(ddx, ddy) - (Extent(b, b.angle) + PointHalfDiagonal(b));
}

void CVi3BriefingMap::SetBoxAngle(int box, float angle) {
  Box& b = mBoxes[box];
  const float a = BriefingNormalAngle(angle);
  float ax = 0.0f, ay = 0.0f;
  AnchorOf(b, ax, ay);
  // With a frame 80 wide, a point of 6 by 8 and a radius of 35, the reach at angle 0 is 40 + 5 +
  // 35 = 80.
  const float reach = Extent(b, a) + PointHalfDiagonal(b) + b.radius;
  const float radius = b.radius;
  SetBoxCentre(box, ax + std::cos(a) * reach, ay + std::sin(a) * reach);
  // SetBoxCentre has just derived both values back from the centre. The requested ones are
  // restored so that rounding does not build up.
  b.angle = a;
  b.radius = radius;
}

void CVi3BriefingMap::LayLine(int box) {
  Box& b = mBoxes[box];
  UIElement* line = b.parts[2];
  if (line == nullptr) return;
  float ax = 0.0f, ay = 0.0f;
  AnchorOf(b, ax, ay);
  // The line ends at the frame's edge, not its centre, and gets width 0 when the anchor lies
  // inside the frame.
  const float width = std::max(0.0f, std::hypot(b.centreX - ax, b.centreY - ay) - Extent(b, b.angle));
  line->SetWidth(width);
  const float h2 = line->GetHeight() / 2.0f;
  // Shifts the corner sideways by half the line's thickness so that its middle starts at the
  // anchor: at angle 0 it lies at ay - h2. The rotation is in degrees and negated, as angles here
  // grow clockwise on screen.
  line->SetPosition(ax + std::sin(b.angle) * h2, ay - std::cos(b.angle) * h2);
  line->SetRotation(-b.angle * 57.295776f);
}

bool CVi3BriefingMap::InsideMap(const BriefingMapRect& r) const {
  // The margin is 25 units at the left and top but 5 at the right and bottom.
  return r.left >= 25.0f && r.top >= 25.0f && r.right <= MapWidth() - 5.0f && r.bottom <= MapHeight() - 5.0f;
}

// Searches outwards in growing circles around the anchor. At each angle it tries two radii, and
// from each start it pushes the box off whatever it hits until it is free, leaves the map or
// begins to swing back.
bool CVi3BriefingMap::PlaceBox(int box, const std::vector<int>& placedBefore) {
  Box& b = mBoxes[box];
  std::vector<BriefingMapRect> obstacles;
  for (const UIElement* symbol : {mBasis, mMission})
    if (symbol != nullptr) obstacles.push_back(BriefingRectOf(symbol));
  // The vehicle's own icon is among these, so a box does not cover the icon it labels.
  for (const Vehicle& v : mVehicles)
    if (v.icon != nullptr) obstacles.push_back(BriefingRectOf(v.icon));
  for (int other : placedBefore) obstacles.push_back(BoxRect(other));
  float circleRadius = b.radius;
  float largest = b.radius;
  // Kept apart because each try overwrites b.angle; the steps must count from the same start.
  const float startAngle = b.angle;
  for (int circle = 0; circle < 64; ++circle) {
    for (int step = 0; step < 16; ++step) {
      const float angle = startAngle + kBriefingStep * static_cast<float>(step);
      for (int attempt = 0; attempt < 2; ++attempt) {
        // The second try starts 1.5 frame extents further out, to jump over an obstacle close to
        // the anchor.
        b.radius = attempt == 0 ? circleRadius : 1.5f * Extent(b, BriefingNormalAngle(angle)) + circleRadius;
        SetBoxAngle(box, angle);
        largest = std::max(largest, b.radius);
        int signX = 0, signY = 0;
        for (int shift = 0; shift < kBriefingMaxShifts; ++shift) {
          const BriefingMapRect r = BoxRect(box);
          if (!InsideMap(r)) break;
          const BriefingMapRect* hit = nullptr;
          for (const BriefingMapRect& o : obstacles)
            if (BriefingOverlap(r, o)) {
              hit = &o;
              break;
            }
          if (hit == nullptr) {
            LayLine(box);
            return true;
          }
          const float sx = BriefingShift(r.left, r.right, hit->left, hit->right);
          const float sy = BriefingShift(r.top, r.bottom, hit->top, hit->bottom);
          // Takes the shorter way out: with sx = -10 and sy = 25 the box moves 10 units left.
          const bool alongX = std::fabs(sx) <= std::fabs(sy);
          const int sign = (alongX ? sx : sy) > 0.0f ? 1 : -1;
          int& before = alongX ? signX : signY;
          // Having to go back along an axis means the box is caught between two obstacles and
          // would swing to and fro, so this start is abandoned.
          if (before != 0 && before != sign) break;
          before = sign;
          SetBoxCentre(box, b.centreX + (alongX ? sx : 0.0f), b.centreY + (alongX ? 0.0f : sy));
          largest = std::max(largest, b.radius);
        }
      }
    }
    // Once a try has reached as far as the map is high, wider circles are not worth searching.
    if (largest >= MapHeight()) break;
    circleRadius = 2.1f * Extent(b, b.angle) + largest;
  }
  // No place on the map: the box is given up.
  if (UIElement* point = b.parts[1]) point->SetPosition(1000.0f, 1000.0f);
  // The box stays assigned to its vehicle, so the next UpdateBoxes moves the point back, shows the
  // box and tries again.
  ShowBox(box, false);
  return false;
}

int CVi3BriefingMap::GetPointMission(const UIElement* point) const {
  const auto found = mPointMissions.find(point);
  return found != mPointMissions.end() ? found->second : -1;
}

void CVi3BriefingMap::SetPointLook(int point, int look) {
  auto* button = mMissionPoints[point] != nullptr ? mMissionPoints[point]->AsGeneralButton() : nullptr;
  if (button == nullptr) return;
  // The images are set only when the look changes. Blinking is compared with the button's own
  // state instead.
  if (mPointLooks[point] != look) {
    button->SetAllStateImages(BLString(look == 2 ? kNextPointImage : kPointImage).ToWide());
    mPointLooks[point] = look;
  }
  if (button->IsBlinking() != (look == 2)) button->SetBlinking(look == 2, true);
}

// The unlocked campaign missions where the scene's mission information puts them, at most 25,
// only in campaign free play; the next mission's point blinks and carries its name.
void CVi3BriefingMap::RefreshMissionPoints() {
  // Rebuilt on each call, so GetPointMission knows just the points placed this time.
  mPointMissions.clear();
  ECampaign* campaign = BriefingCampaign();
  int used = 0;
  if (campaign != nullptr && gScene != nullptr && BriefingCampaignFreeplay()) {
    const int next = campaign->GetNextMissionIndex();
    for (auto* node = gScene->mMissionInfos.First(); node != nullptr && used < kMissionPoints;
         node = gScene->mMissionInfos.Next(node)) {
      const int index = node->key;
      if (!campaign->IsQuestSolved(index)) continue;
      UIElement* point = mMissionPoints[used];
      if (point == nullptr) {
        ++used;
        continue;
      }
      const float px = static_cast<float>(node->value.mPointX), py = static_cast<float>(node->value.mPointY);
      point->SetPosition(px, py);
      point->Show();
      const ECampaignMission* entry = campaign->FindMission(index);
      const BLWString name = entry != nullptr ? BriefingLocalised(entry->name) : BLWString();
      // The text is compared through a const reference first and written only where it differs.
      if (UIGeneralButton* button = point->AsGeneralButton())
        for (int r = 0; r < 4; ++r)
          if (!(static_cast<const UIGeneralButton*>(button)->GetRecord(r).text == name))
            button->GetRecord(r).text = name;
      if (index == next) {
        SetPointLook(used, 2);
        if (mMissionName != nullptr && entry != nullptr) {
          mMissionName->SetText(name);
          const float w = mMissionName->GetWidth(), h = mMissionName->GetHeight();
          mMissionName->SetPosition(BriefingLabelX(px, w, MapWidth()), py + 16.0f + h > MapHeight() ? py - h : py + 16.0f);
          mMissionName->Show();
          // Runs once until Reset. Setting the colour on each call would overwrite the one OnEvent
          // chooses while the pointer is on the name.
          if (mNextPoint == nullptr) {
            mNextPoint = point;
            mNextPointMission = index;
            if (mNextMissionText != nullptr) {
              mNextMissionText->SetPosition(mMissionName->GetX(), mMissionName->GetY());
              // The clickable element gets the same place and size as the name, so a press on the
              // name reaches OnEvent.
              mNextMissionText->SetSize(w, h);
              mNextMissionText->Show();
            }
            mMissionName->SetColour(kBriefingYellow);
          }
        } else {
          BriefingShown(mMissionName, false);
        }
      } else {
        SetPointLook(used, 1);
      }
      mPointMissions[point] = index;
      ++used;
    }
  }
  // Outside campaign free play used is still 0, so this hides all the points.
  for (int i = used; i < kMissionPoints; ++i) BriefingShown(mMissionPoints[i], false);
}

// A press on the next mission's point or name starts it (a transport mission through its squad
// menu); the name lights up while the pointer is off them.
bool CVi3BriefingMap::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  if (sender == nullptr) return false;
  const bool ours = (mNextMissionText != nullptr && sender == mNextMissionText) ||
                    (mNextPoint != nullptr && sender == mNextPoint);
  if (!ours) return false;
  if (event.GetType() == UIE_STATECHANGED) {
    const UISelectable* selectable = sender->AsSelectable();
    if (mMissionName != nullptr && selectable != nullptr)
      mMissionName->SetColour(selectable->GetState() == UIS_NORMAL ? kBriefingYellow : kBriefingWhite);
    // A state change only recolours the name and is not reported as handled, while a press on
    // these elements is, even if no mission is found.
    return false;
  }
  if (event.GetType() != UIE_PRESSED) return false;
  ECampaign* campaign = BriefingCampaign();
  const ECampaignMission* mission = campaign != nullptr ? campaign->FindMission(mNextPointMission) : nullptr;
  if (mission == nullptr) return true;
  if (mission->transevac) {
    // The base window is collapsed before the menu is looked up, so it closes even when there is
    // no menu to show.
    if (CVi3BaseWindow* base = ingame::BaseWindow()) base->Collapse(true);
    CVi3TransevacMenu* menu = ingame::TransevacMenu();
    if (menu == nullptr) {
      LogPrintf("?CVi3BriefingMap: no TransEvac menu for mission %d", mission->index);
      return true;
    }
    menu->ShowForMission(mission->index);
    menu->Setup(mission->index);
    return true;
  }
  if (gGame != nullptr) gGame->ScheduleMissionStart(mission->index, true);
  return true;
}
