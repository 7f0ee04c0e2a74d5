/*
 * Shows the mission map with blips for units, fires and pings, and turns clicks on it into camera
 * jumps, orders and pings. LoadLayout finds the elements; SetWorldBounds must then succeed before
 * a blip can be placed, because it fixes the rectangle that world points map to. Update drives
 * RefreshBlips, which at intervals lets the scene's units claim blips and releases those left
 * over. mBlipCells refers to blips by their index in mBlips, so the two must change together.
 * OnEvent serves the buttons, and the camera slots are saved along with the visibility.
 */
#include "Gui/radar.h"

#include <cmath>

#include "Game/emission.h"
#include "Game/game.h"
#include "app/picking.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/input/visinput.h"
#include "gfx/gamecamera.h"
#include "gfx/gfxservices.h"
#include "gfx/vbitmap.h"
#include "multiplayer/mpradarpingevents.h"
#include "net/esoundplayer.h"
#include "ui/uibitmaps.h"
#include "ui/uibox.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uiloadcontext.h"
#include "ui/uimanager.h"
#include "ui/uistaticbitmap.h"
#include "ui/uivirtualscreen.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/escene.h"

namespace VI3Interface {

// The position of a name is its style number: StyleOfTag returns it and it indexes mStyles, so the
// names must stand in the order of the style constants.
const char* const Radar::kStyleNames[kStyleCount] = {
    "teammatevehicle", "teammateperson", "ambulanceVehicle", "ambulancePerson", "fireDeptVehicle",
    "fireDeptPerson", "policeVehicle", "policePerson", "civilProtectionVehicle", "civilProtectionPerson",
    "missionSpot", "tfmbSpot", "fgrbSpot", "fire", "injured", "gangster", "border", "mark", "ping"};

namespace {

// The order men, vehicles, fires, injuries is shared by the image names below, GetFilter,
// GetFilterButton and ToggleFilter; a change to one must reach the others.
constexpr const char* kFilterIds[4] = {"radar_men", "radar_vehicles", "radar_fires", "radar_injuries"};
constexpr const char* kFilterImages[4] = {"person", "vehicles", "fire", "injuries"};
constexpr const char* kPingSound = "mod:Audio/FX/misc/72_ecg_heartbeat.wav";

int StyleOfTag(const char16_t* tag) {
  for (int i = 0; i < Radar::kStyleCount; ++i)
    if (UIIsName(tag, Radar::kStyleNames[i])) return i;
  return -1;
}

void ShowElement(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

// The vehicle's style by its type, -1 for none.
int VehicleTypeStyle(int type) {
  // The ranges do not overlap, so the order of the tests does not matter. A type in none of them,
  // such as 25, gives -1.
  if (type >= 20 && type <= 24) return Radar::kAmbulanceVehicle;
  if ((type >= 5 && type <= 13) || type == 200) return Radar::kFireDeptVehicle;
  if ((type >= 14 && type <= 19) || type == 300) return Radar::kPoliceVehicle;
  if ((type >= 1 && type <= 4) || (type >= 100 && type <= 102)) return Radar::kCivilProtectionVehicle;
  if (type == 28) return Radar::kGangster;
  return -1;
}

// floor() of a value within the int range, as an int.
int FloorToInt(float v) {
  // The cast cuts towards zero, so -0.5 becomes 0 and is corrected to -1. Without the correction
  // the cells on both sides of zero would fall together.
  const int i = static_cast<int>(v);
  return v < static_cast<float>(i) ? i - 1 : i;
}

}  // namespace

Radar::Radar() { ForgetState(); }

Radar::~Radar() {
  // The blips' elements are children of the clip and go with it.
  mBlips.clear();
}

// Nulls the element pointers and deletes nothing, so it suits only a radar whose element tree is
// new or about to go. RemoveAllBlips is the method that destroys blip elements. The style
// settings, the texture name and the stored layout picture are kept.
void Radar::ForgetState() {
  mBackground = mBox = mViewSquare = mViewMarker = nullptr;
  mMap = mMapButton = nullptr;
  for (auto& b : mPositionButtons) b = nullptr;
  mMenButton = mVehiclesButton = mFiresButton = mInjuriesButton = nullptr;
  mClip = nullptr;
  mOpenButton = mCloseButton = nullptr;
  mBoundsSet = false;
  mShowVehicles = mShowMen = mShowFires = mShowInjuries = true;
  for (bool& set : mCamSet) set = false;
  mBlips.clear();
  mBlipCells.Clear();
  mUnits = SceneUnits();
  for (RadarIconStyle& style : mStyles) style.mFreeElements.clear();
  // A time far in the past makes the next RefreshBlips pass its interval test at once.
  mLastRefresh = -1e9f;
}

bool Radar::AcceptSubNode(UILoadContext& context) {
  // Style tags directly below the radar's own node are taken here; they describe blips and are not
  // child elements, so the base class does not see them.
  if (context.GetDepth() == 1 && StyleOfTag(context.GetInnermost()) >= 0) return true;
  return UITransitionDialog::AcceptSubNode(context);
}

bool Radar::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  // A style of -1 means the attribute belongs to the dialog itself or to an ordinary child, which
  // the base class handles.
  const int style = context.GetDepth() == 1 ? StyleOfTag(context.GetInnermost()) : -1;
  if (style < 0) return UITransitionDialog::ProcessAttribute(context, name, value);
  RadarIconStyle& s = mStyles[style];
  float v = 0.0f;
  if (UIIsName(name, "image")) {
    s.mImage = BLWString(value);
  } else if (UIIsName(name, "color") || UIIsName(name, "imagecolor")) {
    s.mColor = Colour(BLString(value).Text());
  } else if (UIIsName(name, "imagewidth") || UIIsName(name, "imageheight") || UIIsName(name, "width") ||
             UIIsName(name, "height")) {
    if (!ReadFloat(name, value, v)) return false;
    // A size below 1 is raised to 1. PlaceBlip ignores sizes that are not above 0, so a size
    // written as 0 in the layout still takes effect, as 1.
    if (v < 1.0f) v = 1.0f;
    if (UIIsName(name, "imagewidth")) s.mImageWidth = v;
    else if (UIIsName(name, "imageheight")) s.mImageHeight = v;
    else if (UIIsName(name, "width")) s.mWidth = v;
    else s.mHeight = v;
  } else {
    // The attribute is logged and still reported as handled, so a misspelt one does not make this
    // method fail.
    LogPrintf("!Radar: unknown attribute '%S' of the style '%s'", name, kStyleNames[style]);
  }
  return true;
}

bool Radar::LoadLayout() {
  // Without this reset, a style that the new layout leaves out would keep the settings of the
  // layout loaded before.
  for (RadarIconStyle& style : mStyles) style = RadarIconStyle();
  if (!LoadFromFile(kLayout)) return false;
  // An id that is missing, or belongs to something other than an element, yields null; the methods
  // below therefore test their pointers.
  auto element = [&](const char* id) -> UIElement* {
    UIBase* found = FindElementById(id);
    return found != nullptr ? found->AsElement() : nullptr;
  };
  auto button = [&](const char* id) { return dynamic_cast<UIGeneralButton*>(FindElementById(id)); };
  mBackground = element("radarbackground");
  mBox = element("radarbox");
  mMap = button("radar_map");
  mMapButton = button("radar_map_button");
  mViewSquare = element("radar_square");
  for (int i = 0; i < kSlots; ++i) {
    // Slots count from 0 but the layout's ids and tooltips from 1: slot 0 is radar_position1.
    mPositionButtons[i] = button(BLString::Printf("radar_position%d", i + 1).Text());
    if (mPositionButtons[i] != nullptr)
      mPositionButtons[i]->SetTooltip(BLString::Printf("ID_TOOLTIP_RADAR_POSITION%d", i + 1).ToWide());
  }
  mMenButton = button(kFilterIds[0]);
  mVehiclesButton = button(kFilterIds[1]);
  mFiresButton = button(kFilterIds[2]);
  mInjuriesButton = button(kFilterIds[3]);
  mViewMarker = element("radardisplay");
  // The camera's marker and square lie over the map: a press on them is a press on the map.
  for (UIElement* overlay : {mViewMarker, mViewSquare})
    if (overlay != nullptr) overlay->DisablePicking();
  mClip = dynamic_cast<UIBox*>(FindElementById("radar_clip"));
  mOpenButton = button("btnOpen");
  mCloseButton = button("btnClose");
  SetSlide(774.0f, 0.0f, 774.0f, -188.0f, 0.15f);
  if (mMap != nullptr) {
    mMapWidth = mMap->GetWidth();
    mMapHeight = mMap->GetHeight();
    // FitMapPicture overwrites these four state records, so their layout values are kept here for
    // ShowLayoutPicture to put back. Bitmaps are remembered by name, not by pointer.
    for (int i = 0; i < 4; ++i) {
      const UIButtonStateRecord& record = mMap->GetRecord(i);
      LayoutPicture& layout = mLayoutPicture[i];
      layout.x = record.x;
      layout.y = record.y;
      layout.width = record.width;
      layout.height = record.height;
      layout.imageWidth = record.imageWidth;
      layout.imageHeight = record.imageHeight;
      layout.image = record.image != nullptr ? record.image->GetName() : BLWString();
    }
  }
  for (int i = 0; i < 4; ++i)
    if (UIGeneralButton* b = GetFilterButton(i)) {
      // These are the pictures of a filter that is switched on, matching the flags that
      // ForgetState sets to true. ToggleFilter uses the same names.
      const BLString base = BLString::Printf("base:UI/Game/radar/%s", kFilterImages[i]);
      b->SetStateImage((base + "_cl.dds").ToWide(), UIS_NORMAL);
      b->SetStateImage((base + "_cl_ov.dds").ToWide(), UIS_HIGHLIGHTED);
      b->SetStateImage((base + "_cl.dds").ToWide(), UIS_PRESSED);
    }
  ShowElement(mOpenButton, false);
  return true;
}

void Radar::Clear() {
  // The pointers go first, so that none of them is left pointing at an element while the base
  // class clears.
  ForgetState();
  UITransitionDialog::Clear();
}

bool Radar::GetFilter(int i) const {
  switch (i) {
    case 0: return mShowMen;
    case 1: return mShowVehicles;
    case 2: return mShowFires;
    case 3: return mShowInjuries;
    default: return false;
  }
}

UIGeneralButton* Radar::GetFilterButton(int i) const {
  UIGeneralButton* const buttons[4] = {mMenButton, mVehiclesButton, mFiresButton, mInjuriesButton};
  return i >= 0 && i < 4 ? buttons[i] : nullptr;
}

UIElement* Radar::GetViewSquare() const { return mViewSquare; }
UIElement* Radar::GetViewMarker() const { return mViewMarker; }
UIElement* Radar::GetMapButton() const { return mMapButton; }

int Radar::CountBlips(int style) const {
  int n = 0;
  // Spots switched off by SetSpotActive stay in the list but are not counted.
  for (const RadarBlip& b : mBlips)
    if (b.mStyle == style && b.mActive) ++n;
  return n;
}

float Radar::Now() const {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetTime() : 0.0f;
}

bool Radar::CtrlHeld() { return VisInput_cl::IsKeyDown(0x11); }

bool Radar::SetWorldBounds(float maxX, float maxY, float minX, float minY) {
  const float width = maxX - minX, height = maxY - minY;
  // The comparisons are negated so that NaN is refused along with zero and negative extents. On
  // failure nothing has been changed yet.
  if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) {
    LogPrintf("!Radar::SetWorldBounds: the world extent %g x %g has no area; the radar keeps its bounds", width,
              height);
    return false;
  }
  mMaxX = maxX;
  mMaxY = maxY;
  mMinX = minX;
  mMinY = minY;
  mAspect = width / height;
  // Fits the world into the map without distortion and centres it. For a 200 x 200 map and a world
  // of 400 x 200 the aspect is 2, so the display is 200 x 100 at (0, 50). A tall world gets its
  // empty bands at the left and right instead.
  if (mMapHeight > 0.0f && mAspect >= mMapWidth / mMapHeight) {
    mDisplayWidth = mMapWidth;
    mDisplayHeight = mMapWidth / mAspect;
    mDisplayX = 0.0f;
    mDisplayY = (mMapHeight - mDisplayHeight) / 2.0f;
  } else {
    mDisplayHeight = mMapHeight;
    mDisplayWidth = mAspect * mMapHeight;
    mDisplayX = (mMapWidth - mDisplayWidth) / 2.0f;
    mDisplayY = 0.0f;
  }
  if (mClip != nullptr && mMap != nullptr) {
    // The clip covers exactly the display rectangle, which is why PlaceInClip subtracts the
    // display's corner from a blip's position.
    mClip->SetPosition(mMap->GetX() + mDisplayX, mMap->GetY() + mDisplayY);
    mClip->SetSize(mDisplayWidth, mDisplayHeight);
  }
  // The grid is derived from the display rectangle, so it must follow the fitting above.
  // mBoundsSet in turn must be true before FitMapPicture, which otherwise returns without doing
  // anything.
  SetBlipGrid();
  mBoundsSet = true;
  FitMapPicture();
  // Stored camera positions do not outlive a change of bounds. Slots read from a saved game must
  // therefore be restored after this call, not before it.
  for (int i = 0; i < kSlots; ++i)
    if (mCamSet[i]) {
      mCamSet[i] = false;
      SetSlotImages(i, false);
    }
  return true;
}

// World y grows upwards and radar y downwards, hence the flip. With a world of 0..100 on both axes
// and a 200 x 200 display at (0, 0), the point (25, 25) lands at (50, 150). SetWorldBounds has
// refused empty extents, so once it has succeeded the divisors are above 0.
void Radar::WorldToRadar(float x, float y, float& rx, float& ry) const {
  rx = (x - mMinX) * mDisplayWidth / (mMaxX - mMinX) + mDisplayX;
  ry = (1.0f - (y - mMinY) / (mMaxY - mMinY)) * mDisplayHeight + mDisplayY;
}

// The inverse of WorldToRadar: in the same example (50, 150) gives (25, 25) again. A change to one
// formula must be made in both.
void Radar::RadarToWorld(float rx, float ry, float& x, float& y) const {
  x = (mMaxX - mMinX) * ((rx - mDisplayX) / mDisplayWidth) + mMinX;
  y = mMaxY - (mMaxY - mMinY) * ((ry - mDisplayY) / mDisplayHeight);
}

void Radar::SetRadarTexture(const BLWString& file) {
  // The name is stored even without a map element, because FitMapPicture uses it to tell whether a
  // map texture is in use.
  mTextureName = file;
  if (mMap == nullptr) return;
  if (file.IsEmpty()) {
    ShowLayoutPicture();
    return;
  }
  mMap->SetAllStateImages(file);
  FitMapPicture();
}

// Puts back the four state records saved by LoadLayout. The caller has to make sure that mMap is
// not null.
void Radar::ShowLayoutPicture() {
  for (int i = 0; i < 4; ++i) {
    UIButtonStateRecord& record = mMap->GetRecord(i);
    const LayoutPicture& layout = mLayoutPicture[i];
    record.x = layout.x;
    record.y = layout.y;
    record.width = layout.width;
    record.height = layout.height;
    record.imageWidth = layout.imageWidth;
    record.imageHeight = layout.imageHeight;
    if (!layout.image.IsEmpty())
      mMap->SetStateImage(layout.image, i);
    else if (record.image != nullptr)
      UIReleaseBitmap(record.image);
    // The size is set after the image has been replaced, since it belongs to the bitmap object and
    // not to the record.
    if (record.image != nullptr) record.image->SetImageSize(record.imageWidth, record.imageHeight);
  }
  mMap->Invalidate();
}

void Radar::FitMapPicture() {
  // Bounds and texture may arrive in either order: SetWorldBounds and SetRadarTexture both call
  // this, and the first of the two calls returns here.
  if (mMap == nullptr || !mBoundsSet || mTextureName.IsEmpty()) return;
  for (int i = 0; i < 4; ++i) {
    UIButtonStateRecord& record = mMap->GetRecord(i);
    record.x = mDisplayX;
    record.y = mDisplayY;
    record.width = mDisplayWidth;
    record.height = mDisplayHeight;
    record.imageWidth = record.imageHeight = 0.0f;
    if (record.image != nullptr) record.image->SetImageSize(0.0f, 0.0f);
  }
  mMap->Invalidate();
}

bool Radar::IsOverMap(float x, float y) const {
  if (mMapButton == nullptr || !mBoundsSet) return false;
  UITransform screen;
  mMapButton->GetScreenTransform(screen);
  if (!screen.Contains(x, y)) return false;
  float lx = 0.0f, ly = 0.0f;
  screen.InverseTransformPoint(x, y, lx, ly);
  // The bands beside the display do not count as map. With a display of 200 x 100 at (0, 50),
  // local y 50 is inside while 49 and 150 are outside.
  return lx >= mDisplayX && lx < mDisplayX + mDisplayWidth && ly >= mDisplayY && ly < mDisplayY + mDisplayHeight;
}

bool Radar::MouseToWorld(float& x, float& y) const {
  UIManager* manager = UIManager::GetExisting();
  if (manager == nullptr || !mBoundsSet) return false;
  float mx = 0.0f, my = 0.0f;
  manager->GetCursorPosition(mx, my);
  // A true answer also proves that mMapButton is not null, which the lines below rely on. When
  // this method returns false, x and y are left untouched.
  if (!IsOverMap(mx, my)) return false;
  UITransform screen;
  mMapButton->GetScreenTransform(screen);
  float lx = 0.0f, ly = 0.0f;
  screen.InverseTransformPoint(mx, my, lx, ly);
  // The button's local coordinates serve directly as radar coordinates, so the map button has to
  // share the corner and scale of the map picture.
  RadarToWorld(lx, ly, x, y);
  return true;
}

// Claims a blip of the same style within kShareDistance, or adds a new one. A blip does not record
// which unit it stands for: a moving unit finds its blip again by nearness, and units close
// together share one. A style out of range or missing bounds leave the radar unchanged.
void Radar::PlaceBlip(const VisVector_cl& position, int style, bool flash) {
  if (style < 0 || style >= kStyleCount || !mBoundsSet) return;
  float rx = 0.0f, ry = 0.0f;
  WorldToRadar(position.x, position.y, rx, ry);
  // The first blip of the style (in list order) within the distance.
  RadarBlip* found = nullptr;
  size_t foundIndex = 0;
  // The cells that a square around the point touches. Were the sharing distance 4 and the cell
  // size 8, a point at 10 would reach from 6 to 14 and so cover cells 0 and 1.
  const int x0 = FloorToInt((rx - kShareDistance) / kCellSize), x1 = FloorToInt((rx + kShareDistance) / kCellSize);
  const int y0 = FloorToInt((ry - kShareDistance) / kCellSize), y1 = FloorToInt((ry + kShareDistance) / kCellSize);
  const int gx1 = mBlipCells.GridColumn(x1), gy1 = mBlipCells.GridRow(y1);
  for (int gx = mBlipCells.GridColumn(x0); gx <= gx1; ++gx)
    for (int gy = mBlipCells.GridRow(y0); gy <= gy1; ++gy)
      for (uint32_t index = mBlipCells.First(style, gx, gy); index != RadarCellIndex::kEnd;
           index = mBlipCells.Next(index)) {
        // The lowest index wins, whichever cell it turns up in, so the result equals a scan of
        // mBlips from its start.
        if (found != nullptr && index >= foundIndex) continue;
        // A border cell of the grid holds the cells beyond it too.
        const int cx = mBlipCells.Column(index), cy = mBlipCells.Row(index);
        if (cx < x0 || cx > x1 || cy < y0 || cy > y1) continue;
        RadarBlip& blip = mBlips[index];
        // A spot that is switched off cannot be claimed, or the unit would be tied to a hidden
        // element.
        if (!blip.mActive) continue;
        const float ex = blip.mX - rx, ey = blip.mY - ry;
        // Beyond or within the distance on the square alone (with room for the rounding of
        // either); only near the distance itself the length decides.
        const float square = ex * ex + ey * ey;
        if (square > 1.01f * kShareDistance * kShareDistance) continue;
        if (square >= 0.99f * kShareDistance * kShareDistance && std::hypot(ex, ey) > kShareDistance) continue;
        found = &blip;
        foundIndex = index;
      }
  if (found != nullptr) {
    RadarBlip& blip = *found;
    float distance = std::hypot(blip.mX - rx, blip.mY - ry);
    blip.mSeen = true;
    // A blip that starts to flash restarts its clock. The distance of 0 makes this point the
    // target, and a later claim cannot beat it until the next refresh resets mBestDistance.
    if (flash && !blip.mFlashing) {
      blip.mFlashing = true;
      blip.mStartTime = Now();
      distance = 0.0f;
    }
    // Of several units sharing a blip, the one nearest to its present position leads it: for a
    // blip at 50 with units at 53 and 51, the target is 51. mX and mY themselves stay put until
    // RefreshBlips has heard every unit, so the order of the units does not shift the comparison.
    if (distance < blip.mBestDistance) {
      blip.mTargetX = rx;
      blip.mTargetY = ry;
      blip.mBestDistance = distance;
    }
    return;
  }
  RadarIconStyle& s = mStyles[style];
  UIStaticBitmap* element = nullptr;
  // A released element still has its style's size, picture and place in the clip, so only a newly
  // created one needs the setup below.
  if (!s.mFreeElements.empty()) {
    element = s.mFreeElements.back();
    s.mFreeElements.pop_back();
  } else {
    element = dynamic_cast<UIStaticBitmap*>(UIManager::CreateElement("UIStaticBitmap"));
    if (element == nullptr) return;
    element->SetSize(s.mWidth > 0.0f ? s.mWidth : 8.0f, s.mHeight > 0.0f ? s.mHeight : 8.0f);
    if (!s.mImage.IsEmpty()) element->SetBitmap(s.mImage, false);
    if (s.mImageWidth > 0.0f) element->SetImageWidth(s.mImageWidth);
    if (s.mImageHeight > 0.0f) element->SetImageHeight(s.mImageHeight);
    element->SetColour(s.mColor);
    element->DisablePicking();
    if (mClip != nullptr) {
      mClip->AddChild(element);
      // Blips other than fires are moved to follow the view square among the clip's children;
      // fires stay where AddChild put them.
      if (style != kFire && mViewSquare != nullptr && mViewSquare->GetParent() == mClip)
        mClip->MoveChildAfter(element, mViewSquare);
    }
  }
  element->Show();
  RadarBlip blip;
  blip.mElement = element;
  blip.mStyle = style;
  blip.mX = blip.mTargetX = rx;
  blip.mY = blip.mTargetY = ry;
  blip.mStartTime = Now();
  blip.mFlashing = flash;
  blip.mSeen = true;
  blip.mActive = true;
  // Starts above any distance on the radar, so the next unit to share this blip can set its
  // target.
  blip.mBestDistance = 1e12f;
  PlaceInClip(element, rx, ry);
  mBlips.push_back(blip);
  // The index follows the push_back, because it reads the blip out of mBlips.
  IndexBlip(mBlips.size() - 1);
}

// Add receives no index: the cells number their entries by the order of the calls, and PlaceBlip
// uses these numbers as positions in mBlips. Every blip must therefore be added exactly once and
// in list order, inactive ones included.
void Radar::IndexBlip(size_t index) {
  const RadarBlip& b = mBlips[index];
  mBlipCells.Add(FloorToInt(b.mX / kCellSize), FloorToInt(b.mY / kCellSize), b.mStyle);
}

void Radar::SetBlipGrid() {
  // The display and the sharing distance around it; blips beyond fall into its border cells.
  const int x0 = FloorToInt((mDisplayX - kShareDistance) / kCellSize);
  const int y0 = FloorToInt((mDisplayY - kShareDistance) / kCellSize);
  const int x1 = FloorToInt((mDisplayX + mDisplayWidth + kShareDistance) / kCellSize);
  const int y1 = FloorToInt((mDisplayY + mDisplayHeight + kShareDistance) / kCellSize);
  constexpr int kMaxCells = 256;
  // The grid is capped at 256 cells each way, which bounds its size for a very large display;
  // positions past the cap are served by the border cells.
  mBlipCells.SetGrid(x0, y0, std::min(x1 - x0 + 1, kMaxCells), std::min(y1 - y0 + 1, kMaxCells));
  // Entries filed under the former grid would be looked up in the wrong cells.
  RebuildBlipIndex();
}

void Radar::RebuildBlipIndex() {
  mBlipCells.Clear();
  for (size_t i = 0; i < mBlips.size(); ++i) IndexBlip(i);
}

void Radar::PlaceInClip(UIElement* element, float rx, float ry) const {
  // The clip starts at the display rectangle's corner.
  if (element != nullptr)
    element->SetPosition(rx - mDisplayX - element->GetWidth() / 2.0f, ry - mDisplayY - element->GetHeight() / 2.0f);
}

// Shows or hides spots without removing them. The points are compared for exact equality, with no
// tolerance, so the caller must pass the very position the blip was made from, under the same
// bounds.
void Radar::SetSpotActive(const VisVector_cl& position, int style, bool active) {
  if (!mBoundsSet) return;
  float rx = 0.0f, ry = 0.0f;
  WorldToRadar(position.x, position.y, rx, ry);
  for (RadarBlip& blip : mBlips) {
    if (blip.mStyle != style || blip.mX != rx || blip.mY != ry) continue;
    // Only a spot that was off gets a new start time; repeating the call does not restart a
    // running flash.
    if (active && !blip.mActive) blip.mStartTime = Now();
    blip.mActive = active;
    ShowElement(blip.mElement, active);
  }
}

// The element is hidden and kept for reuse instead of being destroyed, so blips that come and go
// do not create elements each time. Clearing the pointer keeps it from entering the free list
// twice.
void Radar::ReleaseBlip(RadarBlip& blip) {
  if (blip.mElement == nullptr) return;
  blip.mElement->Hide();
  mStyles[blip.mStyle].mFreeElements.push_back(blip.mElement);
  blip.mElement = nullptr;
}

// Picks a style for each visible unit of the scene and hands it to PlaceBlip. RefreshBlips has to
// mark the blips unseen beforehand, and afterwards drops those that this pass did not claim.
void Radar::PlaceUnitBlips() {
  if (gScene == nullptr || gGame == nullptr) return;
  const bool multiplayer = gGame->IsMultiplayerMode();
  const int local = gGame->GetLocalPlayerIndex();
  const bool freeplay = gGame->IsFreeplay();
  const SceneUnits& units = Units();
  for (EVehicle* v : units.vehicles) {
    if (v->mHidden) continue;
    int style = -1;
    const bool civil = v->IsCivil();
    // Being part of an incident comes before ownership and type: a police vehicle that belongs to
    // one is shown as a mission spot.
    if (v->mIncidentVehicle || v->mIncident >= 0) style = kMissionSpot;
    else if (multiplayer && v->mPlayer != local && !civil) style = kTeammateVehicle;
    else style = VehicleTypeStyle(v->GetVehicleType());
    // The vehicle filter does not apply to civil vehicles, so a civil incident vehicle stays on
    // the radar when the filter is off.
    if (style >= 0 && (civil || mShowVehicles)) PlaceBlip(v->GetPosition(), style, false);
  }
  for (EPerson* p : units.persons) {
    if (p->mHidden) continue;
    const int role = p->GetRole();
    // Being hurt outranks the role: an injured gangster is shown as injured.
    const bool hurt = p->IsInjured() || p->IsContaminated() || role == ROLE_DROWNING;
    int style = -1;
    // Squad members share one style whatever their department, apart from those of other players
    // in multiplayer. People matching none of the cases keep -1 and get no blip.
    if (!hurt) {
      if (role == ROLE_SQUAD) style = multiplayer && p->mPlayer != local ? kTeammatePerson : kFireDeptPerson;
      else if (role == ROLE_GANGSTER) style = (p->GetState() == 7 || p->GetState() == 11 || p->GetState() == 12) ? kMissionSpot : kGangster;
      else if (role == ROLE_ANIMAL) style = p->GetState() == 10 ? kGangster : -1;
      else if (role == ROLE_CIVILIAN && p->IsZombie()) style = kGangster;
      else if (p->GetState() == 16) style = kMissionSpot;
    } else if (!p->IsAnimal() && !p->IsRescueDog()) {
      // Hurt animals and rescue dogs do not get here and stay without a blip.
      style = kInjured;
    }
    if (style < 0) continue;
    if (style == kInjured && !mShowInjuries) continue;
    // The men filter hides only unhurt squad members; a hurt one follows the injuries filter
    // above, and gangsters and mission spots ignore both.
    if (role == ROLE_SQUAD && !hurt && !mShowMen) continue;
    PlaceBlip(p->GetPosition(), style, false);
  }
  EMission* mission = gGame->GetMission();
  // Outside freeplay the objects are searched for fires only when one of the four counters is not
  // 0, which spares most missions without such objects the walk through the list.
  bool objects = freeplay;
  if (!freeplay && mission != nullptr)
    for (const char* counter : {"Usable Objects", "AreaLights", "Burning Houses", "Burning Objects"})
      objects = objects || mission->GetCounter(BLString(counter)) != 0;
  if (!objects) return;
  if (!mShowFires) return;
  // Whether it burns first: few objects do, and that answer lies where the object's fires are
  // kept, apart from its hidden flag.
  for (EGenericObject* o : units.objects)
    if (o->IsBurning() && !o->mHidden) PlaceBlip(o->GetPosition(), kFire, false);
}

// Returns the scene's units from a cache that is rebuilt when the scene or the actors' change
// counter differs. The lists hold bare pointers, so whatever adds or removes an actor has to
// advance that counter; otherwise a deleted actor would be read here.
const Radar::SceneUnits& Radar::Units() {
  SceneUnits& u = mUnits;
  if (u.valid && u.scene == gScene && u.changes == EActor::GetDisplayChanges()) return u;
  u.vehicles.clear();
  u.persons.clear();
  u.objects.clear();
  if (gScene != nullptr) {
    for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
      if (n->value != nullptr) u.vehicles.push_back(n->value);
    for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
      if (n->value != nullptr) u.persons.push_back(n->value);
    // At most kMaxObjectSlots entries are visited, and the first empty one ends the walk, whereas
    // empty entries of the vehicle and person lists are merely skipped.
    int seen = 0;
    for (auto* n = gScene->mObjects.First(); n != nullptr && seen < VI3::Game::kMaxObjectSlots;
         n = gScene->mObjects.Next(n), ++seen) {
      EGenericObject* o = n->value;
      if (o == nullptr) break;
      // Vehicles and persons are collected from their own lists above. Leaving them out here means
      // that a burning vehicle does not get an extra fire blip.
      if (o->mType != ACTOR_VEHICLE && o->mType != ACTOR_PERSON) u.objects.push_back(o);
    }
  }
  u.scene = gScene;
  u.changes = EActor::GetDisplayChanges();
  u.valid = true;
  return u;
}

// Works at two rates: flashing is updated on each call, while claiming, moving and releasing blips
// wait for kRefreshInterval.
void Radar::RefreshBlips() {
  const float now = Now();
  for (RadarBlip& blip : mBlips) {
    if (!blip.mActive || !blip.mFlashing) continue;
    const float t = now - blip.mStartTime;
    // The blip is visible during the first second of each period. With a period of 1.5 seconds,
    // for example, it would show from 0 to 1 and hide from 1 to 1.5.
    if (t < kFlashSeconds) ShowElement(blip.mElement, std::fmod(t, kFlashPeriod) < 1.0f);
    else {
      // The blip stays visible for now. A ping has no unit to claim it, so a later refresh removes
      // it once it has stopped flashing.
      blip.mFlashing = false;
      ShowElement(blip.mElement, true);
    }
  }
  if (now - mLastRefresh < kRefreshInterval) return;
  mLastRefresh = now;
  // Marks and distances are reset before the units are placed; otherwise a blip claimed in the
  // previous pass would count as seen forever.
  for (RadarBlip& blip : mBlips) {
    // Spots of the map stay until the map goes.
    if (blip.mStyle == kTfmbSpot || blip.mStyle == kFgrbSpot) continue;
    blip.mSeen = false;
    blip.mBestDistance = 1e12f;
  }
  PlaceUnitBlips();
  std::vector<RadarBlip> kept;
  kept.reserve(mBlips.size());
  for (RadarBlip& blip : mBlips) {
    const bool spot = blip.mStyle == kTfmbSpot || blip.mStyle == kFgrbSpot;
    // Inactive blips are kept so that SetSpotActive can switch them on again, and flashing ones so
    // that a ping lasts its full time without being claimed.
    if (spot || !blip.mActive || blip.mSeen || blip.mFlashing) {
      if (blip.mActive && (blip.mSeen || blip.mFlashing)) {
        // Only now, with all units heard, does the blip take the position of the unit that came
        // nearest.
        blip.mX = blip.mTargetX;
        blip.mY = blip.mTargetY;
        PlaceInClip(blip.mElement, blip.mX, blip.mY);
      }
      kept.push_back(blip);
    } else {
      ReleaseBlip(blip);
    }
  }
  mBlips.swap(kept);
  // Dropped blips have shifted the indices and moved ones may lie in other cells, so the old index
  // no longer fits the list.
  RebuildBlipIndex();
}

// Destroys the elements in use and those waiting for reuse, unlike ForgetState, which just drops
// the pointers. The element tree must still exist when this runs.
void Radar::RemoveAllBlips() {
  UIManager* manager = UIManager::GetExisting();
  auto destroy = [&](UIStaticBitmap* element) {
    if (element == nullptr) return;
    if (manager != nullptr) manager->DestroyElement(element);
    else delete element;
  };
  for (RadarBlip& blip : mBlips) destroy(blip.mElement);
  mBlips.clear();
  mBlipCells.Clear();
  for (RadarIconStyle& style : mStyles) {
    for (UIStaticBitmap* element : style.mFreeElements) destroy(element);
    style.mFreeElements.clear();
  }
}

void Radar::SetSlotImages(int slot, bool set) {
  UIGeneralButton* b = GetPositionButton(slot);
  if (b == nullptr) return;
  // Picture and tooltip numbers start at 1: slot 0 uses cam1_on.dds while empty and
  // cam1_set_on.dds once it holds a position.
  const int n = slot + 1;
  const char* kind = set ? "_set" : "";
  b->SetStateImage(BLString::Printf("base:UI/Game/radar/cam%d%s_cl.dds", n, kind).ToWide(), UIS_PRESSED);
  b->SetStateImage(BLString::Printf("base:UI/Game/radar/cam%d%s_on.dds", n, kind).ToWide(), UIS_NORMAL);
  b->SetStateImage(BLString::Printf("base:UI/Game/radar/cam%d%s_ov.dds", n, kind).ToWide(), UIS_HIGHLIGHTED);
  b->SetTooltip(set ? BLWString(u"ID_TOOLTIP_RADAR_POSITION_SET")
                    : BLString::Printf("ID_TOOLTIP_RADAR_POSITION%d", n).ToWide());
}

void Radar::SetCameraSlot(int slot, const VisVector_cl& position, const VisVector_cl& orientation,
                          const VisVector_cl& extra) {
  if (slot < 0 || slot >= kSlots) return;
  mCamPosition[slot] = position;
  mCamOrientation[slot] = orientation;
  mCamExtra[slot] = extra;
  mCamSet[slot] = true;
  SetSlotImages(slot, true);
}

bool Radar::StorePosition(int slot) {
  if (slot < 0 || slot >= kSlots) return false;
  GameCamera* camera = gfxservice::CurrentCamera();
  if (camera == nullptr) return false;
  const VisMatrix3x3_cl r = camera->GetRotationMatrix();
  // The first three numbers of the rotation matrix are stored along with the view. RecallPosition
  // does without them, but they are part of the saved block.
  SetCameraSlot(slot, camera->GetPosition(), camera->GetOrientation(), VisVector_cl(r.m[0], r.m[1], r.m[2]));
  return true;
}

bool Radar::RecallPosition(int slot) {
  if (slot < 0 || slot >= kSlots || !mCamSet[slot]) return false;
  if (gScene == nullptr) return false;
  gScene->ClearCameraFlights();
  gScene->StartCameraTransition(mCamPosition[slot], mCamOrientation[slot], 1.0f, true, true);
  return true;
}

bool Radar::ClearPosition(int slot) {
  if (slot < 0 || slot >= kSlots || !mCamSet[slot]) return false;
  // The stored vectors stay in place and only the flag drops; SerializeFrom counts on this to keep
  // the vectors of an empty slot.
  mCamSet[slot] = false;
  SetSlotImages(slot, false);
  return true;
}

// Shares a ping with the other players and shows it here at once. A client reports it to the
// server, while a server session passes it on to the clients with the player's number. In single
// player nothing happens and the answer is false.
bool Radar::Ping(float x, float y, int player) {
  if (gGame == nullptr || !gGame->IsMultiplayerMode()) return false;
  const int mode = gGame->GetGameMode();
  if (mode == VI3::Game::kClientMatch || mode == VI3::Game::kClientMatch11) {
    gGame->QueueEventForServer(new MPReportRadarPingEvent(x, y));
  } else if (gGame->IsServerSessionMode()) {
    // A negative player, as OnEvent passes for a click, stands for the local one.
    gGame->QueueEventForClients(new MPAddRadarPingEvent(x, y, player >= 0 ? player : gGame->GetLocalPlayerIndex()));
  }
  ShowPing(x, y);
  return true;
}

void Radar::ShowPing(float x, float y) {
  // The height can be 0 because the radar uses x and y alone. The flash flag keeps the blip alive
  // although no unit claims it.
  PlaceBlip(VisVector_cl(x, y, 0.0f), kPing, true);
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance()) sound->PlayLocalSample(BLString(kPingSound).ToWide(), false);
}

void Radar::ToggleOpen() {
  if (IsVisible()) {
    HideAnimated();
    // On closing, the view square goes at once. On opening it is not shown here, as Update brings
    // it back when the slide has ended.
    ShowElement(mViewSquare, false);
    ShowElement(mOpenButton, true);
    ShowElement(mCloseButton, false);
  } else {
    ShowAnimated();
    ShowElement(mOpenButton, false);
    ShowElement(mCloseButton, true);
  }
}

void Radar::ToggleFilter(UIGeneralButton* button) {
  for (int i = 0; i < 4; ++i) {
    // A filter button missing from the layout is null too, so without the first test a null
    // argument would match it and flip its flag.
    if (button == nullptr || GetFilterButton(i) != button) continue;
    // A reference, so that the flip below changes the member itself. The chain follows the order
    // of kFilterIds.
    bool& flag = i == 0 ? mShowMen : i == 1 ? mShowVehicles : i == 2 ? mShowFires : mShowInjuries;
    flag = !flag;
    const BLString base = BLString::Printf("base:UI/Game/radar/%s", kFilterImages[i]);
    if (flag) {
      button->SetStateImage((base + "_cl.dds").ToWide(), UIS_NORMAL);
      button->SetStateImage((base + "_cl_ov.dds").ToWide(), UIS_HIGHLIGHTED);
    } else {
      button->SetStateImage((base + "_on.dds").ToWide(), UIS_NORMAL);
      button->SetStateImage((base + "_ov.dds").ToWide(), UIS_HIGHLIGHTED);
    }
    button->SetStateImage((base + "_cl.dds").ToWide(), UIS_PRESSED);
    // The next refresh shows the change.
    mLastRefresh = -1e9f;
  }
}

void Radar::JumpCamera() {
  float x = 0.0f, y = 0.0f;
  if (!MouseToWorld(x, y)) return;
  GameCamera* camera = gfxservice::CurrentCamera();
  if (camera == nullptr || gScene == nullptr) return;
  const Polygon& outer = gScene->mMapOuterBoundaries;
  // The click must lie inside the outer map boundary. With fewer than three vertices there is no
  // area to test, and the whole map is allowed.
  if (outer.GetVertexCount() >= 3 && !outer.IsInside(x, y)) return;
  VisVector_cl c;
  camera->GetSmoothedPosition(c);
  // Shifts the camera so that the point it looks at, not the camera itself, lands on the click.
  // With the camera at (100, 50), the look point at (100, 80) and a click at (200, 200), it moves
  // to (200, 170). The height is kept.
  camera->MoveTo(x + c.x - mLookPoint.x, y + c.y - mLookPoint.y, c.z, false);
  // Makes the next Update leave the view marker where it is. While the button is held and the
  // jumps succeed, the marker therefore waits, and it catches up after the release.
  mCameraMovedFromRadar = true;
}

void Radar::SendToMouse() {
  float x = 0.0f, y = 0.0f;
  if (!MouseToWorld(x, y) || gGame == nullptr || gScene == nullptr) return;
  VisVector_cl point(x, y, 32000.0f);
  // The z of 32000 serves only as input to this query; the order is sent with the floor's height.
  point.z = gScene->GetSceneGrid().GetFloorHeight(point);
  gGame->SendToRadarPoint(point);
}

void Radar::Update() {
  UITransitionDialog::Update();
  // Read and cleared ahead of the early returns, so that the flag covers a single update even when
  // the rest is skipped.
  const bool moved = mCameraMovedFromRadar;
  mCameraMovedFromRadar = false;
  if (!mBoundsSet || gGame == nullptr || gGame->GetMission() == nullptr) return;
  // Runs before the visibility test below, so the blips are up to date when the radar opens.
  RefreshBlips();
  if (IsVisible() && !IsAnimating()) ShowElement(mViewSquare, true);
  if (!IsVisible()) return;
  VisVector_cl look;
  // The look point is the floor under the middle of the screen. When nothing is hit, or the hit
  // lies outside the map boundary, the last good point stays.
  if (PickFloorPoint(UIScreenWidth() / 2.0f, UIScreenHeight() / 2.0f, look)) {
    const Polygon* outer = gScene != nullptr ? &gScene->mMapOuterBoundaries : nullptr;
    if (outer == nullptr || outer->GetVertexCount() < 3 || outer->IsInside(look.x, look.y)) mLookPoint = look;
  }
  if (GameCamera* camera = gfxservice::CurrentCamera()) {
    if (!moved && mViewMarker != nullptr) {
      const VisMatrix3x3_cl r = camera->GetRotationMatrix();
      float phi = std::atan2(r.m[3], r.m[0]) * 57.29578f;
      // atan2 gives -180 to 180 degrees; a heading of -90 becomes 270.
      if (phi < 0.0f) phi += 360.0f;
      const float c = std::cos(phi / 57.29578f), s = std::sin(phi / 57.29578f);
      float rx = 0.0f, ry = 0.0f;
      WorldToRadar(mLookPoint.x, mLookPoint.y, rx, ry);
      // Offsets the marker's corner by a half size of 16 turned with the heading, so that its
      // centre stays on the look point: at 0 degrees the corner is at (rx - 16, ry - 16), at 90
      // degrees at (rx - 16, ry + 16).
      float px = rx - 16.0f * (c + s), py = ry - 16.0f * (-s + c);
      const float right = mDisplayX + mDisplayWidth, bottom = mDisplayY + mDisplayHeight;
      if (px >= right) px = right - 1.0f;
      if (py >= bottom) py = bottom - 1.0f;
      mViewMarker->SetRotation(phi);
      // px and py are measured from the map's corner, so the map's own position is added.
      mViewMarker->SetPosition(px + (mMap != nullptr ? mMap->GetX() : 0.0f), py + (mMap != nullptr ? mMap->GetY() : 0.0f));
    }
  }
  // Runs on each update while the button is held, so dragging over the map moves the camera along.
  // With Ctrl down the press is a ping, handled in OnEvent.
  if (mMapButton != nullptr && mMapButton->IsPressed() && !CtrlHeld()) JumpCamera();
}

bool Radar::OnEvent(const UIEvent& event) {
  const UIBase* sender = event.GetSender();
  // Without this test a null sender would equal the null pointer of a button that the layout
  // lacks.
  if (sender == nullptr) return UITransitionDialog::OnEvent(event);
  const int type = event.GetType();
  float x = 0.0f, y = 0.0f;
  if (sender == mMapButton) {
    if ((type == UIE_PRESSED || type == UIE_MIDDLEPRESSED) && CtrlHeld()) {
      if (MouseToWorld(x, y)) Ping(x, y, -1);
      // A Ctrl press on the button is used up even when it misses the map area and no ping is
      // sent.
      return true;
    }
    if (type == UIE_RIGHTPRESSED) {
      SendToMouse();
      return true;
    }
  }
  for (int i = 0; i < kSlots; ++i) {
    if (mPositionButtons[i] == nullptr || sender != mPositionButtons[i]) continue;
    if (type == UIE_PRESSED) {
      // One button has two uses: an empty slot stores the current view and a filled one flies back
      // to it. To store a new view, the slot must first be cleared with a right press.
      if (mCamSet[i]) RecallPosition(i);
      else StorePosition(i);
      return true;
    }
    if (type == UIE_RIGHTPRESSED && mCamSet[i]) {
      ClearPosition(i);
      UITransitionDialog::OnEvent(event);
      return true;
    }
  }
  if (type == UIE_PRESSED)
    for (int i = 0; i < 4; ++i)
      if (GetFilterButton(i) != nullptr && sender == GetFilterButton(i)) {
        ToggleFilter(GetFilterButton(i));
        return true;
      }
  if (type == UIE_RELEASED && ((mOpenButton != nullptr && sender == mOpenButton) ||
                               (mCloseButton != nullptr && sender == mCloseButton))) {
    ToggleOpen();
    return true;
  }
  return UITransitionDialog::OnEvent(event);
}

// Writes the base class's block and then position, orientation, extra vector and flag for each
// slot. SerializeFrom reads in this same order, so a change here must be mirrored there.
void Radar::WriteVisibility(Archive& archive) {
  UITransitionDialog::WriteVisibility(archive);
  for (int i = 0; i < kSlots; ++i) {
    archive.Write(mCamPosition[i]);
    archive.Write(mCamOrientation[i]);
    archive.Write(mCamExtra[i]);
    archive.Write(static_cast<unsigned char>(mCamSet[i] ? 1 : 0));
  }
}

void Radar::ReadVisibility(Archive& archive) {
  // SerializeFrom has already logged a failure and cleared the slots, so the result needs no
  // further handling.
  if (!SerializeFrom(archive)) return;
}

bool Radar::SerializeTo(Archive& archive) {
  WriteVisibility(archive);
  return true;
}

// Reads the whole block into local arrays and checks it before touching the radar, so damaged data
// cannot leave some slots loaded and others not. A failure clears the slots and leaves the radar
// shown or hidden as it was.
bool Radar::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "VI3Interface::Radar");
  bool visible = false;
  VisVector_cl position[kSlots], orientation[kSlots], extra[kSlots];
  uint8_t set[kSlots] = {};
  bool ok = in.Bool(visible, "the shown flag");
  for (int i = 0; ok && i < kSlots; ++i)
    ok = in.Vector(position[i], "a camera slot's position") && in.Vector(orientation[i], "a camera slot's orientation") &&
         in.Vector(extra[i], "a camera slot's rotation") && in.Byte(set[i], "a camera slot's flag");
  for (int i = 0; ok && i < kSlots; ++i)
    if (set[i] > 1) ok = in.Fail("a camera slot's flag is %u", set[i]);
  for (int i = 0; ok && i < kSlots; ++i) {
    const VisVector_cl* vectors[3] = {&position[i], &orientation[i], &extra[i]};
    for (const VisVector_cl* v : vectors)
      if (ok && !(std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z)))
        ok = in.Fail("a camera slot holds a number that is not finite");
  }
  if (!ok) {
    LogPrintf("?VI3Interface::Radar->SerializeFrom failed; the radar's camera slots are cleared");
    for (int i = 0; i < kSlots; ++i) ClearPosition(i);
    return false;
  }
  if (visible) FinishShow();
  else FinishHide();
  // Every slot takes its saved vectors, a clear one too, so that a save after the load writes the
  // same block.
  for (int i = 0; i < kSlots; ++i) {
    SetCameraSlot(i, position[i], orientation[i], extra[i]);
    // Clearing comes after SetCameraSlot, which has set the flag that ClearPosition requires. The
    // slot ends up empty with its plain pictures while its vectors remain.
    if (set[i] == 0) ClearPosition(i);
  }
  return true;
}

}  // namespace VI3Interface
