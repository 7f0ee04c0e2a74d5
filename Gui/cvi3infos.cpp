/*
 * Fills the info bar for one object, kept in the static sShown, and keeps it current.
 * FillForObject resets the bar and picks portraits and text ids; UpdateStates, run at the end of a
 * fill and from Update, refreshes the state bars, seats, contamination sign and ECG. When the
 * shown person turns to other work, UpdateWork goes back to FillForObject. The text line is put
 * together from four stored parts by RebuildInfoText. LoadLayout has to find the elements first;
 * the show and hide helpers skip those the layout lacks. Clicks come in through OnEvent and end in
 * Toggle or UnloadFromSeat.
 */
#include "Gui/cvi3infos.h"

#include <algorithm>
#include <cmath>

#include "Game/game.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/unitportraits.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "actions/eactionlist.h"
#include "baselib/console/console.h"
#include "multiplayer/mpmadeevents.h"
#include "net/esoundplayer.h"
#include "ui/uimanager.h"
#include "ui/uicontainer.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uirgba.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolefmb.h"
#include "units/vehicleroleheli.h"
#include "world/escene.h"
#include "world/prototypeperson.h"

// Static, so ShowObjectInfo can note the object even while there is no info bar window.
EGenericObject* CVi3Infos::sShown = nullptr;

namespace {

void InfosShown(UIElement* element, bool shown) {
  if (element == nullptr) return;
  if (shown) element->Show();
  else element->Hide();
}

// A null container gives null, so the result of a failed cast can be passed straight in and one
// missing box just makes its children null too.
UIElement* InfosElement(UIContainer* in, const char* id) {
  if (in == nullptr) return nullptr;
  UIBase* found = in->FindElementById(id);
  return found != nullptr ? found->AsElement() : nullptr;
}

// Without a strings list the id itself comes back and is shown as the text.
BLWString InfosLocalised(const BLWString& id) {
  StringsMetaList* strings = StringsMetaList::GetInstance();
  return strings != nullptr ? strings->GetString(id.Text()) : id;
}

CVi3Infos* InfosWindow() { return dynamic_cast<CVi3Infos*>(GetIngameWindows().infoBar); }

// Returns 0 when nothing could be played; the ECG code takes a handle of 0 as nothing to stop.
int InfosPlayLocal(const BLWString& file) {
  if (ESoundPlayer::IsDestroyed()) return 0;
  ESoundPlayer* player = ESoundPlayer::GetInstance();
  return player != nullptr ? player->PlayLocalSample(file, false) : 0;
}

void InfosStopLocal(int handle) {
  if (ESoundPlayer::IsDestroyed()) return;
  if (ESoundPlayer* player = ESoundPlayer::GetInstance()) player->StopLocalSample(handle);
}

// Shared by all bars: UpdateEcg and StopEcg call through this pair without checking it, so neither
// pointer may be null.
CVi3Infos::EcgSounds sInfosEcgSounds{InfosPlayLocal, InfosStopLocal};

float InfosGameTime() { return gGame != nullptr ? gGame->GetClock().GetGameTime() : 0.0f; }

float InfosFrameTime() {
  UIManager* manager = UIManager::GetExisting();
  return manager != nullptr ? manager->GetFrameTime() : 0.0f;
}

// A person without a person prototype counts as male, which decides the fallback icon in
// SetPersonPortrait.
int InfosGender(const EPerson& person) {
  const auto* prototype = dynamic_cast<const PrototypePerson*>(person.mPrototype);
  return prototype != nullptr ? prototype->mGender : PrototypePerson::GENDER_MALE;
}

// Negative ids stand for nobody. An id that belongs to something other than a person gives null as
// well.
EPerson* InfosPerson(int id) { return id >= 0 && gScene != nullptr ? dynamic_cast<EPerson*>(gScene->GetObject(id)) : nullptr; }

// The prototype file an object was made from: its prototype's, or the name a stand-in keeps.
BLWString InfosPrototypeFile(const EGenericObject& object) {
  return object.mPrototype != nullptr ? object.mPrototype->mFileName : object.mPrototypeFile;
}

const UnitPortrait* InfosPortrait(const BLWString& prototype) {
  UnitPortraits* table = ingame::Portraits();
  return table != nullptr ? table->GetPortrait(prototype) : nullptr;
}

}  // namespace

// A null function falls back to the real player, which keeps both pointers callable; passing a
// default EcgSounds brings the normal sound back.
void CVi3Infos::SetEcgSounds(const EcgSounds& sounds) {
  sInfosEcgSounds = sounds;
  if (sInfosEcgSounds.play == nullptr) sInfosEcgSounds.play = InfosPlayLocal;
  if (sInfosEcgSounds.stop == nullptr) sInfosEcgSounds.stop = InfosStopLocal;
}

CVi3Infos::~CVi3Infos() = default;

void CVi3Infos::ShowObjectInfo(EGenericObject* object) {
  // The check comes before sShown changes, so an ignored call leaves the bar as it was. A null
  // call passes even while the bar follows the selection, but the next Update fills it again if
  // one object is still selected.
  if (object != nullptr && cvar::z4_poll_selinfo().GetBool()) return;
  sShown = object;
  if (CVi3Infos* bar = InfosWindow()) bar->FillForObject(object);
}

// Both places use the same child ids, so the search has to stay inside the named container. The
// portraits have different ids in the two boxes and are found in LoadLayout.
void CVi3Infos::FindPlace(Place& place, const char* container) {
  UIContainer* box = dynamic_cast<UIContainer*>(FindElementById(container));
  place.state = dynamic_cast<UIStaticBitmap*>(InfosElement(box, "selstate"));
  place.rtwOn = InfosElement(box, "transprtwon");
  place.rtwOff = InfosElement(box, "transprtwoff");
  place.hcOn = InfosElement(box, "transprhcon");
  place.hcOff = InfosElement(box, "transprhcoff");
  place.rtwArea = InfosElement(box, "transprtw");
  place.hcArea = InfosElement(box, "transprhc");
  place.contam = dynamic_cast<UIStaticBitmap*>(InfosElement(box, "contam"));
  // The layout's size is what a full bar looks like. It must be read before the first SetBar,
  // which changes height and position: a bar at y 20 with height 40 gives a bottom of 60.
  if (place.state != nullptr) {
    place.stateHeight = place.state->GetHeight();
    place.stateBottom = place.state->GetY() + place.stateHeight;
  }
}

bool CVi3Infos::LoadLayout() {
  if (!LoadFromFile(kLayout)) {
    LogPrintf("?infobar.xml failed");
    return false;
  }
  mOpen = dynamic_cast<UIGeneralButton*>(FindElementById("btnOpen"));
  mClose = dynamic_cast<UIGeneralButton*>(FindElementById("btnClose"));
  mInfoText = dynamic_cast<UIStaticText*>(FindElementById("Infotext"));
  mDialog = InfosElement(this, "dlg");
  mSelectionBox = InfosElement(this, "selection");
  mPassengersBox = InfosElement(this, "passengers");
  mTransportsBox = InfosElement(this, "transports");
  mInfoBox = InfosElement(this, "info");
  FindPlace(mSelection, "selection");
  FindPlace(mWork, "info");
  UIContainer* selection = dynamic_cast<UIContainer*>(mSelectionBox);
  UIContainer* info = dynamic_cast<UIContainer*>(mInfoBox);
  mSelection.portrait = dynamic_cast<UIStaticBitmap*>(InfosElement(selection, "selected"));
  mWork.portrait = dynamic_cast<UIStaticBitmap*>(InfosElement(info, "selectedinfo"));
  mRepair = InfosElement(selection, "transrep");
  mRepairOn = InfosElement(selection, "transrepon");
  mWorkRepair = InfosElement(info, "repair");
  UIContainer* ecg = dynamic_cast<UIContainer*>(InfosElement(info, "ekg"));
  // Index 0 is the flat strip and index 1 the beating one; UpdateEcg, FillForObject and GetEcg
  // rely on this order.
  mEcg[0] = InfosElement(ecg, "0");
  mEcg[1] = InfosElement(ecg, "1");
  for (int table = 0; table < 2; ++table) {
    UIContainer* box = dynamic_cast<UIContainer*>(table == 0 ? mPassengersBox : mTransportsBox);
    Seat* seats = table == 0 ? mPassengers : mTransports;
    for (int i = 0; i < kSeats; ++i) {
      Seat& s = seats[i];
      // Dropping the old seat also drops its cached person and look. The look of -1 equals no
      // computed one, so the new button gets its images on the first update.
      s = Seat();
      s.button = dynamic_cast<UIGeneralButton*>(InfosElement(box, BLString::Printf("seat%i", i).Text()));
      s.bar = dynamic_cast<UIStaticBitmap*>(InfosElement(box, BLString::Printf("seat%istate", i).Text()));
      if (s.bar != nullptr) {
        s.fullHeight = s.bar->GetHeight();
        s.bottom = s.bar->GetY() + s.fullHeight;
      }
      InfosShown(s.button, false);
      InfosShown(s.bar, false);
    }
  }
  // All of these start hidden; a fill or an update shows what the object needs.
  for (Place* p : {&mSelection, &mWork}) HidePlace(*p);
  for (UIElement* e : {static_cast<UIElement*>(mOpen), static_cast<UIElement*>(mClose),
                       static_cast<UIElement*>(mInfoText), mRepair, mRepairOn, mWorkRepair, mEcg[0], mEcg[1], mTransportsBox})
    InfosShown(e, false);
  SetSlide(629.0f, 596.0f, 629.0f, 754.0f, 0.15f);
  mNameId = mOwnerName = mHintId = mDetailId = BLWString(u"");
  return true;
}

// Drops the pointers to the layout's elements before the base class clears the window. The text
// parts stay as they are until LoadLayout empties them.
void CVi3Infos::Clear() {
  mOpen = mClose = nullptr;
  mInfoText = nullptr;
  mDialog = mSelectionBox = mPassengersBox = mTransportsBox = mInfoBox = nullptr;
  mSelection = Place();
  mWork = Place();
  mRepair = mRepairOn = mWorkRepair = nullptr;
  mEcg[0] = mEcg[1] = nullptr;
  for (Seat& s : mPassengers) s = Seat();
  for (Seat& s : mTransports) s = Seat();
  UITransitionDialog::Clear();
}

void CVi3Infos::HidePlace(Place& place) {
  for (UIElement* e : {static_cast<UIElement*>(place.portrait), static_cast<UIElement*>(place.state), place.rtwOn,
                       place.rtwOff, place.hcOn, place.hcOff, place.rtwArea, place.hcArea,
                       static_cast<UIElement*>(place.contam)})
    InfosShown(e, false);
}

// The part must be one of the four that RebuildInfoText reads. UpdateStates and UpdateWork call
// this on each update with mostly the same id, and the comparison saves looking up and setting the
// text again.
void CVi3Infos::SetPart(BLWString& part, const BLWString& value) {
  if (part == value) return;
  part = value;
  RebuildInfoText();
}

// Null counts as no hint. The hint is independent of the object: FillForObject empties the other
// three parts and leaves this one.
void CVi3Infos::SetHintText(const char* id) { SetPart(mHintId, BLString(id != nullptr ? id : "").ToWide()); }

// With a name reading "Medic", an owner "P2", a hint "Click" and a detail "Pistol" the line
// becomes "Medic(P2) - Click - Pistol". The owner goes in as it is because it is a player's name,
// while the other parts are ids to be localised.
void CVi3Infos::RebuildInfoText() {
  BLWString text;
  if (!mNameId.IsEmpty()) text += InfosLocalised(mNameId);
  if (!mOwnerName.IsEmpty()) {
    text += BLWString(u"(");
    text += mOwnerName;
    text += BLWString(u")");
  }
  for (const BLWString* id : {&mHintId, &mDetailId}) {
    if (id->IsEmpty()) continue;
    // The separator is left out when nothing stands before it, so a hint alone does not begin with
    // a dash.
    if (!text.IsEmpty()) text += BLWString(u" - ");
    text += InfosLocalised(*id);
  }
  if (mInfoText == nullptr) return;
  if (text.IsEmpty()) {
    mInfoText->Hide();
    return;
  }
  mInfoText->SetText(text);
  mInfoText->Show();
}

// Keeps the lower edge in place and lets the bar grow upwards: full height 40, bottom 60 and
// fraction 0.25 give height 10 at y 50. Fractions outside 0 to 1 are clamped, but the colour parts
// must lie in that range themselves, as they are scaled to bytes unchecked.
void CVi3Infos::SetBar(UIStaticBitmap* bar, float fullHeight, float bottom, float fraction, float r, float g, float b) {
  if (bar == nullptr) return;
  const float h = std::clamp(fraction, 0.0f, 1.0f) * fullHeight;
  bar->SetHeight(h);
  bar->SetY(bottom - h);
  bar->SetColour(UIRgba(static_cast<uint8_t>(r * 255), static_cast<uint8_t>(g * 255), static_cast<uint8_t>(b * 255), 255));
  bar->Show();
}

// True means the entry is not null, and callers rely on that: they read entry->nameId right behind
// this call in the same condition.
bool CVi3Infos::SetEntryPortrait(UIStaticBitmap* target, const UnitPortrait* entry, bool second) {
  if (target == nullptr) return false;
  VBitmap* bitmap = entry != nullptr ? (second ? entry->portrait2 : entry->portrait) : nullptr;
  if (bitmap == nullptr) {
    target->Hide();
    return false;
  }
  target->SetBitmapObject(bitmap, false);
  target->Show();
  return true;
}

// The fallback icon also returns false. Callers take true as leave to read the entry's nameId, and
// the entry may be null when the icon is used.
bool CVi3Infos::SetPersonPortrait(UIStaticBitmap* target, const UnitPortrait* entry, const EPerson& person, bool second) {
  if (target == nullptr) return false;
  if (SetEntryPortrait(target, entry, second)) return true;
  UnitPortraits* table = ingame::Portraits();
  VBitmap* icon = nullptr;
  switch (InfosGender(person)) {
    case PrototypePerson::GENDER_MALE:
    case PrototypePerson::GENDER_CHILD:
      icon = table != nullptr ? table->GetMaleIcon() : nullptr;
      break;
    case PrototypePerson::GENDER_FEMALE:
      icon = table != nullptr ? table->GetFemaleIcon() : nullptr;
      break;
    default:
      break;
  }
  if (icon == nullptr) {
    target->Hide();
    return false;
  }
  target->SetBitmapObject(icon, false);
  target->Show();
  return false;
}

// The names are keys for InfosPortrait, not texts for display. A value with several bits set
// matches no case and gives null, so no item is shown.
const char16_t* CVi3Infos::EquipmentPortraitName(int equipment) {
  switch (equipment) {
    case EQUIP_FIRE_EXTINGUISHER: return u"FIREEXTINGUISHER";
    case EQUIP_SHEARS: return u"SHEARS";
    case EQUIP_CHAINSAW: return u"CHAINSAW";
    case EQUIP_JUMPPAD: return u"JUMPPAD";
    case EQUIP_ROADBLOCK: return u"ROADBLOCK";
    case EQUIP_FLASHGRENADE: return u"FLASHGRENADE";
    case EQUIP_PISTOL: return u"PISTOL";
    case EQUIP_RIFLE: return u"RIFLE";
    case EQUIP_FIREHOSE: return u"FIREHOSE";
    case EQUIP_FIREAXE: return u"FIREAXE";
    case EQUIP_REDIRECTSIGN: return u"REDIRECTSIGN";
    default: return nullptr;
  }
}

// Follows one step only, from the carried person to the carrier. FillForObject and UpdateStates
// both go through here, while sShown keeps the object that was handed in.
EPerson* CVi3Infos::ShownPerson(EPerson* person) {
  if (person == nullptr) return nullptr;
  if (EPerson* carrier = InfosPerson(person->mCarrierID)) return carrier;
  return person;
}

// The order is the precedence: a carried person hides a linked one, and a linked one hides a
// treated one. Only the last case sets treating, so the ECG does not run for somebody who is
// merely carried or led.
EPerson* CVi3Infos::WorkTarget(const EPerson& person, bool& treating) {
  treating = false;
  if (!person.IsSquadMember()) return nullptr;
  if (EPerson* carried = InfosPerson(person.mCarriedPersonID)) return carried;
  if (EPerson* linked = InfosPerson(person.mLinkedPersonID)) return linked;
  EPerson* patient = InfosPerson(person.GetTreatedPersonID());
  treating = patient != nullptr;
  return patient;
}

// Asked independently of WorkTarget, so both can return something; the person then gets the
// portrait and the vehicle just the repair sign.
EVehicle* CVi3Infos::WorkVehicle(const EPerson& person) {
  if (!person.IsSquadMember() || gScene == nullptr || person.GetRepairedVehicleID() < 0) return nullptr;
  return dynamic_cast<EVehicle*>(gScene->GetObject(person.GetRepairedVehicleID()));
}

// Starts from an empty bar each time, so nothing of the previous object is left when one of the
// branches below returns early or finds no portrait.
void CVi3Infos::FillForObject(EGenericObject* object) {
  sShown = object;
  for (Seat* table : {mPassengers, mTransports})
    for (int i = 0; i < kSeats; ++i) {
      InfosShown(table[i].button, false);
      InfosShown(table[i].bar, false);
    }
  HidePlace(mSelection);
  HidePlace(mWork);
  for (UIElement* e : {mEcg[0], mEcg[1], mRepair, mRepairOn, mWorkRepair}) InfosShown(e, false);
  mNameId = mDetailId = mOwnerName = BLWString(u"");
  mLastWorkTarget = mLastWorkVehicle = -1;
  // Done at once, because the null and animal cases return before the rebuild at the end and would
  // otherwise keep the old name on screen.
  RebuildInfoText();
  if (object == nullptr) {
    StopEcg();
    return;
  }
  if (EVehicle* vehicle = dynamic_cast<EVehicle*>(object)) {
    InfosShown(mTransportsBox, true);
    InfosShown(mInfoBox, false);
    const UnitPortrait* entry = InfosPortrait(InfosPrototypeFile(*vehicle));
    // A vehicle without a role shows neither portrait nor name; the portrait was already hidden
    // above.
    if (vehicle->GetRole() != nullptr && SetEntryPortrait(mSelection.portrait, entry, false)) mNameId = entry->nameId;
  } else if (EPerson* shown = ShownPerson(dynamic_cast<EPerson*>(object))) {
    EPerson& p = *shown;
    if (p.IsAnimal()) {
      // With no shown object UpdateStates has nothing to draw, so an animal gets no state bar or
      // transport signs.
      sShown = nullptr;
      InfosShown(mTransportsBox, false);
      InfosShown(mInfoBox, false);
      StopEcg();
      return;
    }
    InfosShown(mTransportsBox, false);
    InfosShown(mInfoBox, true);
    // A dog leader's own picture with its dog comes first.
    const EPerson* linked = InfosPerson(p.mLinkedPersonID);
    const UnitPortrait* entry = nullptr;
    if (linked != nullptr && linked->IsRescueDog()) entry = InfosPortrait(InfosPrototypeFile(p) + BLWString(u"_dog"));
    if (entry == nullptr) entry = InfosPortrait(InfosPrototypeFile(p));
    if (SetPersonPortrait(mSelection.portrait, entry, p, false)) mNameId = entry->nameId;
    if (p.IsSquadMember()) {
      bool treating = false;
      EPerson* target = WorkTarget(p, treating);
      EVehicle* vehicle = WorkVehicle(p);
      // These ids must be stored before UpdateStates runs at the end. UpdateWork compares them
      // with a fresh lookup and calls FillForObject on a difference, so leaving them at -1 would
      // make the two call each other without end.
      mLastWorkTarget = target != nullptr ? target->mID : -1;
      mLastWorkVehicle = vehicle != nullptr ? vehicle->mID : -1;
      if (target != nullptr) {
        const UnitPortrait* targetEntry = InfosPortrait(InfosPrototypeFile(*target));
        SetPersonPortrait(mWork.portrait, targetEntry, *target, true);
        // An unclassified person's name is held back; the portrait entry gives it once the person
        // is classified.
        mDetailId = !target->mClassified ? BLWString(u"ID_NOT_CLASSIFIED")
                    : targetEntry != nullptr ? targetEntry->nameId
                                             : BLWString(u"");
        InfosShown(mWork.state, target->mClassified);
        // Picks the strip for the first moment only; UpdateEcg chooses again on each update.
        if (treating) InfosShown(mEcg[target->mLife > 0.0f ? 1 : 0], true);
      } else if (vehicle == nullptr) {
        // The carried equipment appears in the work place only when there is neither a person nor
        // a vehicle being worked on.
        const char16_t* name = EquipmentPortraitName(p.mEquipment);
        const UnitPortrait* item = name != nullptr ? InfosPortrait(BLWString(name)) : nullptr;
        if (SetEntryPortrait(mWork.portrait, item, true)) mDetailId = item->nameId;
      }
      if (vehicle != nullptr) {
        const UnitPortrait* vehicleEntry = InfosPortrait(InfosPrototypeFile(*vehicle));
        // A person in the work place takes precedence, so the vehicle's portrait and name are used
        // only without one.
        if (target == nullptr && SetEntryPortrait(mWork.portrait, vehicleEntry, true)) mDetailId = vehicleEntry->nameId;
        InfosShown(mWork.state, true);
      }
    }
  } else {
    // Neither a vehicle nor a person: the bar stays blank apart from the hint. A running ECG is
    // stopped by the next UpdateStates.
    RebuildInfoText();
    return;
  }
  // In a multiplayer game another player's unit names its owner.
  if (gGame != nullptr && gGame->IsMultiplayerMode() && !mNameId.IsEmpty()) {
    const int owner = object->mPlayer;
    // GetPlayer is asked only after the index has been checked against the range. Units of the
    // current player get no owner name.
    if (owner != gGame->GetCurrentPlayerIndex() && owner >= 0 && owner < VI3::Game::kMaxPlayers)
      mOwnerName = gGame->GetPlayer(owner).GetName();
  }
  RebuildInfoText();
  // Draws the bars and seats right away instead of leaving them hidden until the next Update.
  UpdateStates();
}

// Leaves the place untouched for an unclassified person, so neither state nor transport signs give
// anything away. Health in green is shown for the uninjured, life in red or orange for the
// injured.
void CVi3Infos::ShowPersonState(Place& place, EPerson& p) {
  if (!p.mClassified) return;
  if (!p.IsInjured()) {
    // A maximum below 1 is raised to 1, which keeps the division defined when the maximum is 0.
    SetBar(place.state, place.stateHeight, place.stateBottom, p.mHealth / std::max(p.mMaxHealth, 1.0f), 0, 1, 0);
    return;
  }
  SetBar(place.state, place.stateHeight, place.stateBottom, p.GetLifeFraction(), 1, p.GetState() == 2 ? 0.5f : 0.0f, 0);
  if (p.IsRescueDog()) {
    for (UIElement* e : {place.rtwOn, place.rtwOff, place.hcOn, place.hcOff, place.rtwArea, place.hcArea})
      InfosShown(e, false);
    return;
  }
  // With life 20 of 100 the ratio is 0.2: the hc sign is on and the rtw sign off. As the rtw limit
  // is the higher one, rtw on implies hc on.
  const float ratio = p.mLife / std::max(p.mMaxLife, 1.0f);
  const bool rtw = ratio >= 0.3f, hc = ratio >= 0.15f;
  InfosShown(place.rtwOn, rtw);
  InfosShown(place.rtwOff, !rtw);
  InfosShown(place.hcOn, hc);
  InfosShown(place.hcOff, !hc);
  if (auto* area = dynamic_cast<UISelectable*>(place.rtwArea))
    area->SetTooltip(BLWString(rtw ? u"ID_TOOLTIP_TRANSPRTW" : u"ID_TOOLTIP_NO_TRANSPRTW"));
  if (auto* area = dynamic_cast<UISelectable*>(place.hcArea))
    area->SetTooltip(BLWString(hc ? u"ID_TOOLTIP_TRANSPRHC" : u"ID_TOOLTIP_NO_TRANSPRHC"));
  InfosShown(place.rtwArea, true);
  InfosShown(place.hcArea, true);
}

// Call this after ShowPersonState for the same place: the sign's position depends on whether the
// hc area is showing, and that call decides it.
void CVi3Infos::ShowContamination(Place& place, EPerson& person) {
  if (place.contam == nullptr) return;
  if (!person.IsContaminated()) {
    place.contam->Hide();
    return;
  }
  const bool hcHidden = place.hcArea == nullptr || place.hcArea->IsSleeping();
  // Moves to x 10 when the hc area is not there, else to 70 to stand beside the transport signs.
  place.contam->SetX(hcHidden ? 10.0f : 70.0f);
  // The order is the precedence when several kinds apply: atomic, then biological. Anything else
  // gets the chemical picture.
  const char16_t* file = person.IsContaminatedWith(CONTAMINATION_ATOMIC)       ? u"mod:Textures/contam_atomic.dds"
                         : person.IsContaminatedWith(CONTAMINATION_BIOLOGICAL) ? u"mod:Textures/contam_biologic.dds"
                                                                               : u"mod:Textures/contam_chemical.dds";
  place.contam->ChangeBitmap(BLWString(file), false);
  place.contam->Show();
}

void CVi3Infos::SeatImages(const EPerson* person, const UnitPortrait* entry, bool transport, BLWString images[3]) {
  // One picture for all three states makes the button look the same when it is pointed at or
  // pressed. Transported dogs and injured persons get this, and UnloadFromSeat refuses exactly
  // those.
  auto all = [&](const BLWString& file) { images[0] = images[1] = images[2] = file; };
  auto states = [&](const BLWString& folder, const BLWString& name) {
    // No separator is added, so the folder has to end with a slash: "mod:units/a/" and "medic"
    // give "mod:units/a/portr_medic_on.dds".
    images[0] = BLWString::Printf(u"%sportr_%s_on.dds", folder.c_str(), name.c_str());
    images[1] = BLWString::Printf(u"%sportr_%s_ov.dds", folder.c_str(), name.c_str());
    images[2] = BLWString::Printf(u"%sportr_%s_cl.dds", folder.c_str(), name.c_str());
  };
  auto civilian = [&] {
    images[0] = BLWString(u"mod:UI/Game/Infobar/icon_civil_on.dds");
    images[1] = BLWString(u"mod:UI/Game/Infobar/icon_civil_ov.dds");
    images[2] = BLWString(u"mod:UI/Game/Infobar/icon_civil_cl.dds");
  };
  if (person == nullptr) {
    all(BLWString(u"mod:UI/Game/Infobar/infoscreen_ico_leer.dds"));
  } else if (transport && person->IsRescueDog()) {
    all(BLWString(u"mod:units/personnel/ambulance/030dog leader/portr_dog.dds"));
  } else if (transport && entry != nullptr) {
    // A unit the catalogue knows shows its own pictures; any other entry the civilian ones.
    if (entry->unitFolder.IsEmpty()) civilian();
    else if (person->IsInjured())
      all(BLWString::Printf(u"%sportr_%s_on.dds", entry->unitFolder.c_str(), entry->name.c_str()));
    else states(entry->unitFolder, entry->name);
  } else if (!transport && entry != nullptr && !entry->unitFolder.IsEmpty()) {
    states(entry->unitFolder, entry->name);
  } else if (person->IsInjured() || person->IsRescueDog()) {
    all(BLWString(u"mod:UI/Game/Infobar/icon_civil_on.dds"));
  } else {
    civilian();
  }
}

void CVi3Infos::FindSeatPerson(Seat& s) {
  // The order of the tests matters. The stored person is read only after the actor counter has
  // proved unchanged, since the pointer may be stale once an actor has gone. The prototype is
  // compared by text because the portrait entry was looked up by it.
  if (s.found && s.foundId == s.personId && s.actorChanges == EActor::GetDisplayChanges() &&
      (s.person == nullptr || UISameText(InfosPrototypeFile(*s.person), s.prototype)))
    return;
  s.person = InfosPerson(s.personId);
  s.entry = s.person != nullptr ? InfosPortrait(InfosPrototypeFile(*s.person)) : nullptr;
  s.prototype = s.person != nullptr ? InfosPrototypeFile(*s.person) : BLWString();
  s.foundId = s.personId;
  s.actorChanges = EActor::GetDisplayChanges();
  s.found = true;
}

void CVi3Infos::UpdateSeats(EVehicle& vehicle) {
  for (int table = 0; table < 2; ++table) {
    Seat* seats = table == 0 ? mPassengers : mTransports;
    const std::vector<int32_t>& ids = table == 0 ? vehicle.mPassengers : vehicle.mTransports;
    for (int i = 0; i < kSeats; ++i) {
      Seat& s = seats[i];
      // Ids of -1 inside the list are kept apart from seats past its end. With ids 7 and -1, seat
      // 0 shows person 7, seat 1 the empty picture without a bar, and seats 2 to 11 are hidden.
      // Ids beyond kSeats are not shown.
      s.personId = i < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(i)] : -1;
      if (s.personId < 0 && i >= static_cast<int>(ids.size())) {
        InfosShown(s.button, false);
        InfosShown(s.bar, false);
        continue;
      }
      FindSeatPerson(s);
      EPerson* person = s.person;
      const UnitPortrait* entry = s.entry;
      if (s.button != nullptr) {
        // The images follow the person, its entry and what of it they show.
        const int look = person == nullptr ? 0 : 1 | (person->IsInjured() ? 2 : 0) | (person->IsRescueDog() ? 4 : 0);
        if (look != s.look || entry != s.lookEntry || s.tooltip != s.button->GetTooltipChanges()) {
          BLWString images[3];
          SeatImages(person, entry, table == 1, images);
          // The images count from 0, the button's states from 1.
          for (int state = 0; state < 3; ++state) s.button->SetStateImage(images[state], state + 1);
          s.button->SetTooltip(entry != nullptr ? entry->tooltipId : BLWString(u""));
          s.look = look;
          s.lookEntry = entry;
          // Read after SetTooltip, so the seat's own change is not mistaken for one made
          // elsewhere. If something else changes the tooltip later, the counter differs and the
          // seat sets its own again.
          s.tooltip = s.button->GetTooltipChanges();
        }
        s.button->Show();
      }
      if (person == nullptr) {
        InfosShown(s.bar, false);
        continue;
      }
      if (table == 0) {
        // Crew seats show plain health, injured or not; the cases below are for transported
        // persons.
        SetBar(s.bar, s.fullHeight, s.bottom, person->mHealth / std::max(person->mMaxHealth, 1.0f), 0, 1, 0);
      } else if (!person->mClassified) {
        // A bar of height 0 tells nothing about a transported person who is not classified yet.
        SetBar(s.bar, s.fullHeight, s.bottom, 0.0f, 0, 0, 0);
      } else if (!person->IsInjured()) {
        SetBar(s.bar, s.fullHeight, s.bottom, person->mHealth / std::max(person->mMaxHealth, 1.0f), 0, 1, 0);
      } else {
        SetBar(s.bar, s.fullHeight, s.bottom, person->GetLifeFraction(), 1, 0, 0);
      }
    }
  }
}

// Can be called at any time, also with nothing playing. Clearing mEcgStarted lets the next
// treatment begin with a fresh sample.
void CVi3Infos::StopEcg() {
  if (mEcgSound != 0) sInfosEcgSounds.stop(mEcgSound);
  mEcgSound = 0;
  mEcgStarted = false;
}

void CVi3Infos::UpdateEcg(EPerson& patient) {
  // Tells UpdateStates, which cleared the flag, that the ECG is still needed in this update.
  mEcgRan = true;
  const bool beating = patient.mLife >= 0.0f;
  InfosShown(mEcg[1], beating);
  InfosShown(mEcg[0], !beating);
  mEcgOffset -= kEcgSpeed * InfosFrameTime();
  // Brings the offset back into -384 to 0, also after a long frame that passed several widths:
  // -400 becomes -16, and -800 is raised by two widths to -32.
  if (mEcgOffset < -kEcgWrap) mEcgOffset += kEcgWrap * std::ceil((-kEcgWrap - mEcgOffset) / kEcgWrap);
  if (UIElement* strip = mEcg[beating ? 1 : 0]) strip->SetX(mEcgOffset);
  // The heartbeat while there is life, else the flat line; each plays at most 5.7 s, then the
  // bar stays silent until the other one is wanted.
  const bool wantHeartbeat = patient.mLife > 0.0f;
  const float now = InfosGameTime();
  // A sample started at game time 100 is stopped once the clock passes 105.7, or earlier when the
  // other sound is wanted.
  if (mEcgSound != 0 && (mEcgIsHeartbeat != wantHeartbeat || now - mEcgStartTime > kEcgSeconds)) {
    sInfosEcgSounds.stop(mEcgSound);
    mEcgSound = 0;
  }
  // Decided by mEcgStarted and not by the handle, which is 0 both after the time limit and when
  // playing failed. Testing the handle would start the sample again on each update.
  if (!mEcgStarted || mEcgIsHeartbeat != wantHeartbeat) {
    mEcgSound = sInfosEcgSounds.play(BLWString(wantHeartbeat ? kHeartbeat : kFlatline));
    mEcgStarted = true;
    mEcgIsHeartbeat = wantHeartbeat;
    mEcgStartTime = now;
  }
}

void CVi3Infos::UpdateWork(EPerson& p) {
  bool treating = false;
  EPerson* target = WorkTarget(p, treating);
  EVehicle* vehicle = WorkVehicle(p);
  InfosShown(mWorkRepair, vehicle != nullptr);
  // Compares with the ids noted by the last fill. FillForObject ends in its own UpdateStates and
  // so in a nested UpdateWork with the new target, which is why this call just returns. The nested
  // run also leaves mEcgRan right for the outer UpdateStates.
  if ((target != nullptr ? target->mID : -1) != mLastWorkTarget || (vehicle != nullptr ? vehicle->mID : -1) != mLastWorkVehicle) {
    FillForObject(sShown);
    return;
  }
  if (target != nullptr) {
    if (treating) UpdateEcg(*target);
    if (target->IsInjured() && target->mClassified) {
      ShowPersonState(mWork, *target);
    } else {
      // ShowPersonState does not take the transport signs down for an uninjured person, so signs
      // left from an earlier injury are hidden here.
      for (UIElement* e : {mWork.rtwOn, mWork.rtwOff, mWork.hcOn, mWork.hcOff, mWork.rtwArea, mWork.hcArea}) InfosShown(e, false);
      SetBar(mWork.state, mWork.stateHeight, mWork.stateBottom, target->mHealth / std::max(target->mMaxHealth, 1.0f), 0, 1, 0);
    }
    ShowContamination(mWork, *target);
  } else if (vehicle != nullptr) {
    const UnitPortrait* entry = InfosPortrait(InfosPrototypeFile(*vehicle));
    // An entry without a picture gives an empty detail, which removes the vehicle's name from the
    // line. SetPart keeps an unchanged name from being rebuilt.
    SetPart(mDetailId, SetEntryPortrait(mWork.portrait, entry, true) ? entry->nameId : BLWString(u""));
    SetBar(mWork.state, mWork.stateHeight, mWork.stateBottom, vehicle->mEnergy / std::max(vehicle->mMaxEnergy, 1.0f), 0, 1, 0);
  }
}

void CVi3Infos::UpdateStates() {
  EGenericObject* object = sShown;
  if (object == nullptr) {
    StopEcg();
    return;
  }
  // Cleared here, set by UpdateEcg and tested at the end, so the sound stops in the first update
  // in which nobody is treated.
  mEcgRan = false;
  if (EVehicle* vehicle = dynamic_cast<EVehicle*>(object)) {
    // The ECG belongs to persons, so it ends even for a civil vehicle, which gets no bar or seats
    // below.
    StopEcg();
    if (vehicle->IsCivil()) return;
    const float max = std::max(vehicle->mMaxEnergy, 1.0f);
    // With a maximum of 1000 the repair signs show from an energy of 100 up to just below 1000,
    // and neither when undamaged nor when below a tenth.
    const bool repair = vehicle->mEnergy < vehicle->mMaxEnergy && vehicle->mEnergy >= 0.1f * vehicle->mMaxEnergy;
    InfosShown(mRepair, repair);
    InfosShown(mRepairOn, repair);
    SetBar(mSelection.state, mSelection.stateHeight, mSelection.stateBottom, vehicle->mEnergy / max, 0, 1, 0);
    UpdateSeats(*vehicle);
    return;
  }
  EPerson* person = ShownPerson(dynamic_cast<EPerson*>(object));
  if (person == nullptr) {
    StopEcg();
    return;
  }
  // ShowPersonState draws no bar for such a person, so this text is what tells the player why the
  // state is missing.
  if (!person->mClassified && person->IsInjured() && !person->IsSquadMember())
    SetPart(mDetailId, BLWString(u"ID_VICTIM_UNKNOWN"));
  // The contamination sign is placed by what this call leaves visible, so the two stay in this
  // order.
  ShowPersonState(mSelection, *person);
  ShowContamination(mSelection, *person);
  if (person->IsSquadMember()) UpdateWork(*person);
  // Must come after UpdateWork, which is where the ECG may have run.
  if (!mEcgRan) StopEcg();
}

void CVi3Infos::Toggle() {
  // The two buttons are swapped along with the animation, so that the one on show does the
  // opposite of what was just done.
  if (IsVisible()) {
    HideAnimated();
    InfosShown(mClose, false);
    InfosShown(mOpen, true);
  } else {
    ShowAnimated();
    InfosShown(mOpen, false);
    InfosShown(mClose, true);
  }
}

// Decides by the kind of vehicle alone, apart from the boat, where the person counts too.
// Ownership and the state of a transported person are checked by UnloadFromSeat.
bool CVi3Infos::SeatMayUnload(const EVehicle& vehicle, const EPerson& person, bool transport) {
  const int type = vehicle.GetVehicleType();
  // Nobody leaves these types by a seat click.
  if (type == 25 || type == 26 || type == 300) return false;
  if (type == 16 || type == 22 || type == 102) {
    // These types let people out only on the ground; without a helicopter role the answer is no.
    const auto* heli = dynamic_cast<const VehicleRoleHeli*>(vehicle.GetRole());
    return heli != nullptr && heli->IsOnGround();
  }
  if (type == VehicleRoleFMB::kType) {
    // At a landing stage anybody may leave the boat; away from it only a diver, and only a crew member.
    auto* boat = dynamic_cast<VehicleRoleFMB*>(vehicle.GetRole());
    if (boat != nullptr && boat->GetLandingStage() != nullptr) return true;
    return !transport && person.CanDive();
  }
  return true;
}

// The checks run from cheap and general to particular, and a failed one ends the click without
// effect. The shown object and the scene are looked up anew, as the seat holds just an id from the
// last update.
void CVi3Infos::UnloadFromSeat(int personId, bool transport) {
  auto* vehicle = dynamic_cast<EVehicle*>(sShown);
  if (vehicle == nullptr || gScene == nullptr || gGame == nullptr) return;
  EPerson* person = dynamic_cast<EPerson*>(gScene->GetObject(personId));
  if (person == nullptr || !SeatMayUnload(*vehicle, *person, transport)) return;
  if (transport && (person->IsInjured() || person->IsRescueDog())) return;
  if (gGame->IsMultiplayerMode()) {
    const int local = gGame->GetLocalPlayerIndex();
    // A crew member of the local player's own, or one in his vehicle; transported persons by the vehicle.
    if (!(transport ? vehicle->mPlayer == local : person->mPlayer == local || vehicle->mPlayer == local)) return;
  }
  // A negative wait means none: transported persons pause for 10 after leaving, crew members are
  // free at once.
  const float wait = transport ? 10.0f : -1.0f;
  if (gGame->IsClientMode()) {
    // A client does not push the action itself but sends the person and the wait to the server;
    // the vehicle is not part of what is filled in here.
    auto* event = new MPLeaveCarEvent();
    event->mPersonId = person->mID;
    event->mWait = wait;
    gGame->QueueEventForServer(event);
  } else if (person->PushActionLeaveCar(ACTION_NEWLIST, vehicle) != nullptr && wait > 0.0f) {
    // Appended behind the leaving action, so the wait starts after it; it is left out when that
    // action could not be pushed.
    person->PushActionWait(ACTION_APPEND, wait);
  }
  // Refills the bar after the order. While the bar follows the selection this call does nothing,
  // and UpdateSeats picks up the change.
  ShowObjectInfo(sShown);
}

void CVi3Infos::Update() {
  // Following the selection: its one object, or nothing.
  if (cvar::z4_poll_selinfo().GetBool() && gScene != nullptr) {
    const auto& selection = gScene->GetSelection();
    EGenericObject* selected = selection.GetCount() == 1 ? selection.GetHead()->value : nullptr;
    // Refilled only when the selection changes; the portrait and name lookups of a fill are not
    // needed in between, as UpdateStates does the running part.
    if (selected != sShown) FillForObject(selected);
  }
  UpdateStates();
  UITransitionDialog::Update();
}

bool CVi3Infos::OnEvent(const UIEvent& event) {
  if (event.GetType() == UIE_RELEASED && event.GetSender() != nullptr) {
    UIBase* sender = event.GetSender();
    // A button the layout lacks is null and cannot match, because the sender was checked above.
    if (sender == mOpen || sender == mClose) {
      Toggle();
      return true;
    }
    // A seat click lets its person out; every seat click is taken, also when nothing happens.
    for (int table = 0; table < 2; ++table) {
      const Seat* seats = table == 0 ? mPassengers : mTransports;
      for (int i = 0; i < kSeats; ++i)
        if (seats[i].button != nullptr && sender == seats[i].button) {
          // The second table holds transported persons, whose rules for leaving are stricter.
          UnloadFromSeat(seats[i].personId, table == 1);
          return true;
        }
    }
  }
  // Events other than a release, and releases of other elements, are left to the base class.
  return UITransitionDialog::OnEvent(event);
}
