#pragma once
// VI3Interface::Radar: the in-game minimap in the top right corner: the map's radar texture, the
// camera's marker, blips for units, injured persons, fires, incidents and marks, four filters,
// three camera slots, a drag on the map moving the camera, a right press sending the selection
// and Ctrl with a press pinging the other players. Its open state and camera slots travel with
// the saved game.
#include <cstdint>
#include <vector>

#include "Gui/radarcellindex.h"
#include "Gui/uitransitiondialog.h"
#include "baselib/core/colour.h"
#include "engine/math/visvector.h"

class EGenericObject;
class EPerson;
class EScene;
class EVehicle;
class UIBox;
class UIElement;
class UIGeneralButton;
class UIStaticBitmap;

namespace VI3Interface {

// The look of one kind of blip, read from a sub-element of the layout named by the style.
struct RadarIconStyle {
  std::vector<UIStaticBitmap*> mFreeElements;
  BLWString mImage;
  float mImageWidth = -1.0f, mImageHeight = -1.0f;
  float mWidth = -1.0f, mHeight = -1.0f;
  Colour mColor = UIRgba(255, 255, 255, 255);
};

struct RadarBlip {
  UIStaticBitmap* mElement = nullptr;
  int mStyle = 0;
  float mX = 0.0f, mY = 0.0f;
  float mStartTime = 0.0f;
  bool mSeen = false;
  bool mFlashing = false;
  float mBestDistance = 1e12f;
  float mTargetX = 0.0f, mTargetY = 0.0f;
  bool mActive = true;
};

class Radar : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/radar/radar.xml";
  enum Style {
    kTeammateVehicle, kTeammatePerson, kAmbulanceVehicle, kAmbulancePerson, kFireDeptVehicle, kFireDeptPerson,
    kPoliceVehicle, kPolicePerson, kCivilProtectionVehicle, kCivilProtectionPerson, kMissionSpot, kTfmbSpot,
    kFgrbSpot, kFire, kInjured, kGangster, kBorder, kMark, kPing, kStyleCount
  };
  static const char* const kStyleNames[kStyleCount];
  static constexpr int kSlots = 3;
  // A blip of the same style this near (radar units) is the same blip.
  static constexpr float kShareDistance = 4.0f;
  static constexpr float kRefreshInterval = 0.6f;
  static constexpr float kFlashSeconds = 10.0f;
  static constexpr float kFlashPeriod = 1.5f;
  // The largest radar row of a save the reader takes.
  static constexpr int kMaxSavedBytes = 4096;

  Radar();
  ~Radar() override;

  bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) override;
  bool AcceptSubNode(UILoadContext& context) override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;
  void ReadVisibility(Archive& archive) override;
  void WriteVisibility(Archive& archive) override;
  // The save row: false (logged with the field) for a damaged block, the radar then reset.
  bool SerializeFrom(Archive& archive);
  bool SerializeTo(Archive& archive);

  // False (logged) for an extent without width or height: nothing changes.
  bool SetWorldBounds(float maxX, float maxY, float minX, float minY);
  // An empty name shows the layout's own picture again.
  void SetRadarTexture(const BLWString& file);
  const BLWString& GetRadarTexture() const { return mTextureName; }
  bool IsOverMap(float x, float y) const;
  // The whole map picture over the display rectangle, where the blips and the clicks place the world.
  void FitMapPicture();
  void AddMissionSpot(const VisVector_cl& position) { PlaceBlip(position, kMissionSpot, true); }
  void AddMark(const VisVector_cl& position) { PlaceBlip(position, kMark, true); }
  void AddTfmbSpot(const VisVector_cl& position) { PlaceBlip(position, kTfmbSpot, false); }
  void AddFgrbSpot(const VisVector_cl& position) { PlaceBlip(position, kFgrbSpot, false); }
  void SetTfmbSpotActive(const VisVector_cl& position, bool active) { SetSpotActive(position, kTfmbSpot, active); }
  void SetFgrbSpotActive(const VisVector_cl& position, bool active) { SetSpotActive(position, kFgrbSpot, active); }
  // A ping at a world point for the player (-1 the local one): only in a multiplayer game.
  bool Ping(float x, float y, int player);
  void ShowPing(float x, float y);
  bool StorePosition(int slot);
  bool RecallPosition(int slot);
  bool ClearPosition(int slot);
  void RemoveAllBlips();
  void ToggleOpen();
  void ToggleFilter(UIGeneralButton* button);
  void RefreshBlips();

  // World to radar display coordinates and back.
  void WorldToRadar(float x, float y, float& rx, float& ry) const;
  void RadarToWorld(float rx, float ry, float& x, float& y) const;
  // A blip of the style at the world position, sharing a near one; public for the tests.
  void PlaceBlip(const VisVector_cl& position, int style, bool flash);
  // A camera slot's contents (the store takes them from the game camera).
  void SetCameraSlot(int slot, const VisVector_cl& position, const VisVector_cl& orientation,
                     const VisVector_cl& extra);
  bool IsSlotSet(int slot) const { return slot >= 0 && slot < kSlots && mCamSet[slot]; }
  const VisVector_cl& GetSlotPosition(int slot) const { return mCamPosition[slot < 0 || slot >= kSlots ? 0 : slot]; }
  const VisVector_cl& GetSlotOrientation(int slot) const {
    return mCamOrientation[slot < 0 || slot >= kSlots ? 0 : slot];
  }
  const VisVector_cl& GetSlotExtra(int slot) const { return mCamExtra[slot < 0 || slot >= kSlots ? 0 : slot]; }

  bool AreBoundsSet() const { return mBoundsSet; }
  float GetDisplayX() const { return mDisplayX; }
  float GetDisplayY() const { return mDisplayY; }
  float GetDisplayWidth() const { return mDisplayWidth; }
  float GetDisplayHeight() const { return mDisplayHeight; }
  float GetMapWidth() const { return mMapWidth; }
  float GetMapHeight() const { return mMapHeight; }
  const std::vector<RadarBlip>& GetBlips() const { return mBlips; }
  const RadarIconStyle& GetStyle(int style) const { return mStyles[style]; }
  bool GetFilter(int i) const;
  UIGeneralButton* GetFilterButton(int i) const;
  UIGeneralButton* GetPositionButton(int slot) const { return slot >= 0 && slot < kSlots ? mPositionButtons[slot] : nullptr; }
  UIElement* GetViewSquare() const;
  UIElement* GetViewMarker() const;
  UIElement* GetMapButton() const;
  int CountBlips(int style) const;

 private:
  // Forgets the elements, blips and slots (at construction and when the layout goes).
  void ForgetState();
  void SetSpotActive(const VisVector_cl& position, int style, bool active);
  void SetSlotImages(int slot, bool set);
  void ReleaseBlip(RadarBlip& blip);
  void PlaceInClip(UIElement* element, float rx, float ry) const;
  // The blips by cell of twice kShareDistance, for the search of a blip to share: the blips
  // within kShareDistance of a point lie in at most 2 x 2 cells.
  static constexpr float kCellSize = 2.0f * kShareDistance;
  // The index's grid over the display; every blip filed again.
  void SetBlipGrid();
  void IndexBlip(size_t index);
  void RebuildBlipIndex();
  bool MouseToWorld(float& x, float& y) const;
  void JumpCamera();
  void SendToMouse();
  void PlaceUnitBlips();
  // What the blips come from: the scene's vehicles, persons, and the objects of the first object
  // slots in id order but those two; collected again only after the scene filed, unfiled or
  // deleted an actor.
  struct SceneUnits {
    std::vector<EVehicle*> vehicles;
    std::vector<EPerson*> persons;
    std::vector<EGenericObject*> objects;
    const EScene* scene = nullptr;
    uint32_t changes = 0;
    bool valid = false;
  };
  const SceneUnits& Units();
  static bool CtrlHeld();
  float Now() const;

  UIElement* mBackground = nullptr;
  UIElement* mBox = nullptr;
  UIGeneralButton* mMap = nullptr;
  UIGeneralButton* mMapButton = nullptr;
  UIElement* mViewSquare = nullptr;
  UIGeneralButton* mPositionButtons[kSlots] = {};
  UIGeneralButton* mMenButton = nullptr;
  UIGeneralButton* mVehiclesButton = nullptr;
  UIGeneralButton* mFiresButton = nullptr;
  UIGeneralButton* mInjuriesButton = nullptr;
  UIElement* mViewMarker = nullptr;
  UIBox* mClip = nullptr;
  UIGeneralButton* mOpenButton = nullptr;
  UIGeneralButton* mCloseButton = nullptr;

  BLWString mTextureName;
  // The map's records as the layout gives them: shown again for a map without a picture of its own.
  struct LayoutPicture {
    float x = 0.0f, y = 0.0f, width = -1.0f, height = -1.0f, imageWidth = -1.0f, imageHeight = -1.0f;
    BLWString image;
  };
  LayoutPicture mLayoutPicture[4];
  void ShowLayoutPicture();
  float mMapWidth = 0.0f, mMapHeight = 0.0f;
  float mMaxX = 0.0f, mMaxY = 0.0f, mMinX = 0.0f, mMinY = 0.0f;
  float mAspect = 1.0f;
  bool mBoundsSet = false;
  float mDisplayWidth = 0.0f, mDisplayHeight = 0.0f, mDisplayX = 0.0f, mDisplayY = 0.0f;
  bool mShowVehicles = true, mShowMen = true, mShowFires = true, mShowInjuries = true;
  VisVector_cl mLookPoint;
  VisVector_cl mCamPosition[kSlots];
  VisVector_cl mCamOrientation[kSlots];
  VisVector_cl mCamExtra[kSlots];
  bool mCamSet[kSlots] = {};
  float mLastRefresh = -1e9f;
  bool mCameraMovedFromRadar = false;
  RadarIconStyle mStyles[kStyleCount];
  std::vector<RadarBlip> mBlips;
  RadarCellIndex mBlipCells;
  SceneUnits mUnits;
};

}  // namespace VI3Interface
