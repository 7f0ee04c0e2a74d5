#pragma once
// CVi3Infos: the info bar at the bottom of the screen. It shows the one object the game hands it:
// its portrait, a state bar and a one-line text; for a vehicle the seats of its passengers and
// transported persons with their bars, for a person its transport readiness and contamination.
#include "Gui/uitransitiondialog.h"

class EGenericObject;
class EPerson;
class EVehicle;
class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;
struct UnitPortrait;

class CVi3Infos : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:/UI/Game/infobar/infobar.xml";
  static constexpr int kSeats = 12;

  struct Seat {
    UIGeneralButton* button = nullptr;
    UIStaticBitmap* bar = nullptr;
    int personId = -1;
    float fullHeight = 0.0f;
    float bottom = 0.0f;
  };
  // One place that shows an object's state: the selection's or the work target's.
  struct Place {
    UIStaticBitmap* portrait = nullptr;
    UIStaticBitmap* state = nullptr;
    float stateHeight = 0.0f;
    float stateBottom = 0.0f;
    UIElement* rtwOn = nullptr;
    UIElement* rtwOff = nullptr;
    UIElement* hcOn = nullptr;
    UIElement* hcOff = nullptr;
    UIElement* rtwArea = nullptr;
    UIElement* hcArea = nullptr;
    UIStaticBitmap* contam = nullptr;
  };

  ~CVi3Infos() override;
  const char* GetTypeName() const override { return "CVi3Infos"; }
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;

  // Fills the bar of the interface for the object, or clears it for null; while z4_poll_selinfo
  // is set the bar follows the selection by itself and a call with an object does nothing.
  static void ShowObjectInfo(EGenericObject* object);
  // The object the bar shows; null when it is clear.
  static EGenericObject* GetShownObject() { return sShown; }

  void FillForObject(EGenericObject* object);
  void UpdateStates();
  void SetHintText(const char* id);
  void ClearHintText() { SetHintText(""); }
  void Toggle();

  UIStaticText* GetInfoText() const { return mInfoText; }
  const Seat& GetPassengerSeat(int i) const { return mPassengers[i]; }
  const Seat& GetTransportSeat(int i) const { return mTransports[i]; }
  const Place& GetSelectionPlace() const { return mSelection; }
  UIElement* GetPassengersBox() const { return mPassengersBox; }
  UIElement* GetTransportsBox() const { return mTransportsBox; }
  UIElement* GetInfoBox() const { return mInfoBox; }
  UIElement* GetRepairOn() const { return mRepairOn; }
  UIElement* GetRepair() const { return mRepair; }

 private:
  void FindPlace(Place& place, const char* container);
  void HidePlace(Place& place);
  void SetBar(UIStaticBitmap* bar, float fullHeight, float bottom, float fraction, float r, float g, float b);
  void ShowPersonState(Place& place, EPerson& person);
  void SetPortrait(UIStaticBitmap* target, const UnitPortrait* entry, EPerson* person, bool second);
  void SetPart(BLWString& part, const BLWString& value);
  void RebuildInfoText();
  void UpdateSeats(EVehicle& vehicle);
  // A seat click: the person leaves the shown vehicle when its kind, the person and the
  // player allow it.
  void UnloadFromSeat(int personId, bool transport);
  static bool SeatMayUnload(const EVehicle& vehicle, const EPerson& person, bool transport);

  static EGenericObject* sShown;

  UIGeneralButton* mOpen = nullptr;
  UIGeneralButton* mClose = nullptr;
  UIStaticText* mInfoText = nullptr;
  UIElement* mDialog = nullptr;
  UIElement* mSelectionBox = nullptr;
  UIElement* mPassengersBox = nullptr;
  UIElement* mTransportsBox = nullptr;
  UIElement* mInfoBox = nullptr;
  Place mSelection;
  Place mWork;
  UIElement* mRepair = nullptr;
  UIElement* mRepairOn = nullptr;
  UIElement* mWorkRepair = nullptr;
  UIElement* mEcg[2] = {};
  Seat mPassengers[kSeats];
  Seat mTransports[kSeats];
  BLWString mNameId, mOwnerName, mHintId, mDetailId;
};
