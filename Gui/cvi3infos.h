#pragma once
// CVi3Infos: the info bar at the bottom of the screen. It shows the one object the game hands it:
// its portrait, a state bar and a one-line text; for a vehicle the seats of its passengers and
// transported persons with their bars, for a person its transport readiness and contamination,
// and for a squad member at work the person or vehicle it works on, with an ECG strip and sound.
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
  static constexpr const char16_t* kHeartbeat = u"mod:Audio/FX/misc/72_ecg_heartbeat.wav";
  static constexpr const char16_t* kFlatline = u"mod:Audio/FX/misc/73_ecg_flatline.wav";
  // A started ECG sample is stopped after this much game time.
  static constexpr float kEcgSeconds = 5.7f;
  // The ECG strip moves left this fast and wraps within this width.
  static constexpr float kEcgSpeed = 128.0f;
  static constexpr float kEcgWrap = 384.0f;

  // How the bar plays and stops its ECG samples (locally, through the sound front-end); tests
  // put their own in.
  struct EcgSounds {
    int (*play)(const BLWString& file) = nullptr;
    void (*stop)(int handle) = nullptr;
  };
  static void SetEcgSounds(const EcgSounds& sounds);

  struct Seat {
    UIGeneralButton* button = nullptr;
    UIStaticBitmap* bar = nullptr;
    int personId = -1;
    float fullHeight = 0.0f;
    float bottom = 0.0f;
    // The person of the id and its portrait entry, kept while no actor came or went and the
    // person keeps its prototype; what the button's images and tooltip were made for.
    EPerson* person = nullptr;
    const UnitPortrait* entry = nullptr;
    int foundId = -1;
    BLWString prototype;
    uint32_t actorChanges = 0;
    bool found = false;
    int look = -1;
    const UnitPortrait* lookEntry = nullptr;
    uint32_t tooltip = 0;
  };
  // The person and portrait entry of the seat's id.
  static void FindSeatPerson(Seat& seat);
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
  // The images of a seat's button for its person (null: gone) and portrait entry: the normal,
  // highlighted and pressed state's; all three the same where one image serves every state.
  static void SeatImages(const EPerson* person, const UnitPortrait* entry, bool transport, BLWString images[3]);
  // The portrait entry of a piece of equipment by its bit, or null.
  static const char16_t* EquipmentPortraitName(int equipment);
  void SetHintText(const char* id);
  void ClearHintText() { SetHintText(""); }
  void Toggle();

  UIStaticText* GetInfoText() const { return mInfoText; }
  const Seat& GetPassengerSeat(int i) const { return mPassengers[i]; }
  const Seat& GetTransportSeat(int i) const { return mTransports[i]; }
  const Place& GetSelectionPlace() const { return mSelection; }
  const Place& GetWorkPlace() const { return mWork; }
  UIElement* GetEcg(int beating) const { return mEcg[beating != 0 ? 1 : 0]; }
  UIElement* GetWorkRepair() const { return mWorkRepair; }
  float GetEcgOffset() const { return mEcgOffset; }
  int GetLastWorkTarget() const { return mLastWorkTarget; }
  int GetLastWorkVehicle() const { return mLastWorkVehicle; }
  int GetEcgSound() const { return mEcgSound; }
  const BLWString& GetNameId() const { return mNameId; }
  const BLWString& GetOwnerName() const { return mOwnerName; }
  const BLWString& GetDetailId() const { return mDetailId; }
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
  void ShowContamination(Place& place, EPerson& person);
  // A person's portrait: the entry's bitmap (nameId from it), else the civilian icon by gender
  // (nothing for an animal). True when the entry's bitmap was shown.
  bool SetPersonPortrait(UIStaticBitmap* target, const UnitPortrait* entry, const EPerson& person, bool second);
  // An entry's bitmap, or the target hidden; true when shown.
  static bool SetEntryPortrait(UIStaticBitmap* target, const UnitPortrait* entry, bool second);
  // The work target (a person) and the repaired vehicle of a squad member, or null.
  static EPerson* WorkTarget(const EPerson& person, bool& treating);
  static EVehicle* WorkVehicle(const EPerson& person);
  // The person the bar stands for: the carrier of a carried person.
  static EPerson* ShownPerson(EPerson* person);
  void UpdateWork(EPerson& person);
  void UpdateEcg(EPerson& patient);
  void StopEcg();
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
  int mLastWorkTarget = -1;
  int mLastWorkVehicle = -1;
  float mEcgOffset = 0.0f;
  int mEcgSound = 0;
  bool mEcgStarted = false;  // a sample was started since the ECG began, playing or not
  bool mEcgIsHeartbeat = false;
  float mEcgStartTime = 0.0f;
  bool mEcgRan = false;
};
