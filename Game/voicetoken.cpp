// What the voice tokens do when they are heard and when they head a sentence, with the spoken
// replies of this machine.
#include "Game/voicetoken.h"

#include <vector>

#include "Game/controlscreens.h"
#include "Game/emission.h"
#include "Game/eunit.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/gamecommandmanager.h"
#include "Game/screens.h"
#include "Game/voicetokenqueue.h"
#include "app/registrations/worldregistrations.h"
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/scenemaprecords.h"

namespace {

using Samples = std::vector<BLWString>;

VoiceTokenQueue& Queue() { return *VoiceTokenQueue::GetInstance(); }
BLWString Speech(int n) { return VoiceTokenQueue::Speech(n); }
const BLWString kError(u"mod:Audio/FX/misc/error.wav");

// A position without a token reads as 0 here and in ValueAt, so callers can test a word without
// checking for null first.
int KindAt(int position) {
  VoiceToken* token = Queue().GetToken(position);
  return token != nullptr ? token->GetKind() : 0;
}
int ValueAt(int position) {
  VoiceToken* token = Queue().GetToken(position);
  return token != nullptr ? token->GetValue() : 0;
}

// The one selected vehicle, or null.
EVehicle* SelectedVehicle() {
  // A single selected object that is not a vehicle also gives null.
  if (gScene == nullptr || gScene->GetSelection().GetCount() != 1) return nullptr;
  EGenericObject* object = gScene->GetSelection().GetHead()->value;
  return object->mType == ACTOR_VEHICLE ? static_cast<EVehicle*>(object) : nullptr;
}

// The centre of the voice grid's cell (columns and rows from 1).
bool GridCell(int column, int row, VisVector_cl& centre) {
  if (gScene == nullptr || column < 1 || column > 26 || row < 1 || row > 99) return false;
  const float size = gScene->mVoiceGridCell;
  // Half a cell is taken off to reach the middle: with a cell size of 100, column 3 lies 250 from
  // the origin.
  centre = VisVector_cl(gScene->mVoiceGridOrigin[0] + (static_cast<float>(column) - 0.5f) * size,
                        gScene->mVoiceGridOrigin[1] + (static_cast<float>(row) - 0.5f) * size, gScene->mVoiceGridOriginZ);
  return true;
}

}  // namespace

namespace VoiceControl {

// Runs a named command for the one selected vehicle; false when the command, the vehicle or the
// game is missing. Without a point the vehicle is passed directly. With one, the command gets a
// target position in place of the vehicle argument.
bool RunUnitCommand(const char* name, const VisVector_cl* point) {
  GameCommandManager* commands = GameCommandManager::GetExisting();
  GameCommand* command = commands != nullptr ? commands->FindCommand(BLString(name)) : nullptr;
  EVehicle* vehicle = SelectedVehicle();
  if (command == nullptr || vehicle == nullptr || gGame == nullptr) return false;
  if (point == nullptr) return gGame->ExecuteCommand(command, vehicle, -1, true);
  // The position has to be stored before the command runs, as the call below does not carry it.
  screens::SetCommandTargetPosition(*point);
  return gGame->ExecuteCommand(command, nullptr, -1, false);
}

// Without the unit's own move the camera may fly to the place.
int FlyCameraTo(const VisVector_cl& place) {
  const bool frozen = gGame != nullptr && gGame->IsGameFrozen();
  // Any selection blocks the flight, so a selected unit that could not take the move gets the
  // error sound and the camera stays put.
  if (!cvar::z4_voicecamctrl().GetBool() || frozen || gScene == nullptr || gScene->GetSelection().GetCount() != 0) {
    VoiceTokenQueue::Reply({kError});
    return VoiceToken::kFailed;
  }
  gScene->StartCameraTransition(place, VisVector_cl(0.0f, 50.0f, 0.0f), 1.0f, true, true);
  return VoiceToken::kDone;
}

// A move of the selected unit to the place: "MoveTo", else "FlyTo".
bool MoveSelected(const VisVector_cl& place) {
  // "FlyTo" is tried only after "MoveTo" returned false, so one sentence gives at most one order.
  return RunUnitCommand("MoveTo", &place) || RunUnitCommand("FlyTo", &place);
}

}  // namespace VoiceControl

// Target picking begun by "send to" ends with its token, whichever way the sentence went.
VoiceVerbToken::~VoiceVerbToken() {
  if (GetValue() == 11 && gGame != nullptr) gGame->CancelTargetSelection(true);
}

int VoiceVerbToken::StartsSentence() {
  const int verb = GetValue();
  // The count includes this token, so 1 means that nothing stands before it. Otherwise verbs 2, 3
  // and 4 ask for the queue to be cleared and begin afresh.
  return (verb == 2 || verb == 3 || verb == 4) && Queue().GetCount() != 1 ? kClearsQueue : 0;
}

// Verbs 1 and 16 to 21 do their whole work here; 11 and 22 prepare for the words to come, and the
// others wait for Execute.
int VoiceVerbToken::OnAdded() {
  switch (GetValue()) {
    // A vehicle that is not commandable stays selected, yet the verb still counts as done.
    case 1:
      if (EVehicle* vehicle = SelectedVehicle(); vehicle != nullptr && vehicle->IsCommandable())
        gScene->ClearSelection(false);
      return kDone;
    case 11:
      // "send to" orders the crew window's unit to a target still to be named.
      if (Queue().GetToken(0) != this || !controlscreens::IsCrewWindowShown() || !controlscreens::PlaceCrewOrders(true))
        return kFailed;
      screens::SetNavigatorTargetMode(true);
      return kWait;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20: {
      // Indexed by verb - 16: verb 16 shows page 3, 18 shows page 1 and 20 shows page 5.
      static const int kPages[5] = {3, 2, 1, 4, 5};
      if (!controlscreens::BaseWindowExists()) return kFailed;
      controlscreens::ShowBaseWindowPage(kPages[GetValue() - 16]);
      return kDone;
    }
    // In freeplay the menu opens for kind 2 alone; elsewhere the word is consumed without effect.
    case 21:
      if (gGame != nullptr && (!gGame->IsFreeplay() || gGame->GetFreeplayKind() == 2))
        controlscreens::OpenIngameMainMenu();
      return kDone;
    // Valid only as the first word; after any other token it fails.
    case 22:
      if (Queue().GetCount() == 1) {
        VoiceTokenQueue::Reply({Speech(118)});
        return kWait;
      }
      return kFailed;
    default:
      return kWait;
  }
}

// The verb stands at position 0 and its further words at 1 and 2. kWait means that the sentence
// may still be completed by another word, kFailed that it cannot be.
int VoiceVerbToken::Execute() {
  const int verb = GetValue();
  const int count = Queue().GetCount();
  switch (verb) {
    case 2: {
      if (count < 2) return kWait;
      if (KindAt(1) != kNumber) return kFailed;
      const int number = ValueAt(1);
      if (gScene != nullptr)
        for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
          if (n->value->mVoiceNumber == number) {
            // The old selection is cleared only once a match is found, so an unknown number leaves
            // it as it was.
            gScene->ClearSelection(false);
            gScene->Select(n->value, true);
            return kDone;
          }
      VoiceTokenQueue::Reply({BLWString(u"mod:Audio/FX/voices/speech/Woman/call161.wav")});
      return kFailed;
    }
    case 3:
    case 4:
      // A refused command is answered with the error sound, but the sentence is complete and
      // counts as done.
      if (!VoiceControl::RunUnitCommand(verb == 3 ? "GoHome" : "EmptyCar", nullptr)) VoiceTokenQueue::Reply({kError});
      return kDone;
    case 5:
    case 6:
    case 7:
    case 8: {
      // The open transport menu switches its own department.
      if (controlscreens::IsTransportMenuShown()) {
        // Verbs 5 to 8 stand for departments 0 to 3, here and in the department list below.
        controlscreens::TransportSelectDepartment(verb - 5);
        return kDone;
      }
      if (gGame == nullptr || gGame->IsInputLocked()) return kFailed;
      EMission* mission = gGame->GetMission();
      // A pause blocks the list unless the crew window is what holds it; a tutorial always does.
      if ((gGame->IsPaused() && !controlscreens::CrewHoldsPause()) || mission == nullptr || mission->IsTutorial())
        return kFailed;
      controlscreens::OpenDepartmentList(verb - 5);
      // Verbs 5 to 8 play samples 165 to 168.
      VoiceTokenQueue::Reply({Speech(160 + verb)});
      return kDone;
    }
    case 9:
      // One call closes one layer: an open base window page goes first, and the other windows need
      // the word again.
      if (controlscreens::BaseWindowPage() >= 0) {
        controlscreens::CloseBaseWindow();
        return kDone;
      }
      // While an order's target is being picked the windows stay open.
      if (gGame != nullptr && gGame->IsOrderTargetMode()) return kFailed;
      screens::CloseBaseWindows();
      return kDone;
    case 10:
      // "send" places the crew window's order, else sends the transport menu's squad.
      if (controlscreens::IsCrewWindowShown() && controlscreens::PlaceCrewOrders(false)) {
        screens::CloseBaseWindows();
      } else if (controlscreens::IsTransportMenuShown()) {
        controlscreens::TransportConfirm();
      } else {
        return kFailed;
      }
      VoiceTokenQueue::Reply({Speech(47)});
      return kDone;
    // Takes two forms: a location as the second word, or a grid column followed by a row number.
    // The target goes to the order being prepared, not to the selected unit.
    case 11: {
      if (count == 2 && KindAt(1) == kLocation) {
        const int number = ValueAt(1);
        VoiceLocation* location = gScene != nullptr ? gScene->GetVoiceLocationByNumber(number) : nullptr;
        // Numbers -1 and 0 are refused even if a location carries them.
        if (location == nullptr || number == -1 || number == 0 || gGame == nullptr ||
            !gGame->SetOrderTarget(location->mPosition))
          return kFailed;
        VoiceTokenQueue::Reply({Speech(48), Speech(number + 127)});
        return kDone;
      }
      // A grid column alone is half a target, so it waits for its row.
      if (count == 2) return KindAt(1) == kGrid ? kWait : kFailed;
      if (count == 3 && KindAt(1) == kGrid && KindAt(2) == kNumber) {
        VisVector_cl centre;
        const int column = ValueAt(1), row = ValueAt(2);
        // The token counts columns from 0 and GridCell from 1. Value 2 with row 5 aims at cell (3,
        // 5) and answers with samples 51 and 80.
        if (!GridCell(column + 1, row, centre) || gGame == nullptr || !gGame->SetOrderTarget(centre)) return kFailed;
        VoiceTokenQueue::Reply({Speech(48), Speech(column + 49), Speech(row + 75)});
        return kDone;
      }
      return count > 3 ? kFailed : kWait;
    }
    case 22: {
      // "camera <n>" flies to the stored position n; "camera store/delete <n>" keeps or forgets it.
      if (count == 1) return kWait;
      if (KindAt(1) == kCameraSlot) {
        const int n = ValueAt(1);
        // Spoken numbers start at 1 and slots at 0, so "camera 1" recalls slot 0.
        if (n == 0 || !controlscreens::RecallCameraSlot(n - 1)) return kFailed;
        VoiceTokenQueue::Reply({Speech(n + 121)});
        return kDone;
      }
      if (KindAt(1) != kVerb || (ValueAt(1) != 23 && ValueAt(1) != 24)) return kFailed;
      if (count == 2) return kWait;
      // A third word that is no camera slot becomes 0 and fails just below.
      const int n = KindAt(2) == kCameraSlot ? ValueAt(2) : 0;
      if (n == 0) return kFailed;
      const bool store = ValueAt(1) == 23;
      if (!(store ? controlscreens::StoreCameraSlot(n - 1) : controlscreens::DeleteCameraSlot(n - 1))) return kFailed;
      // Slot number 2 answers with sample 120 when stored and 126 when deleted; recalling it plays
      // 123.
      VoiceTokenQueue::Reply({Speech(store ? n + 118 : n + 124)});
      return kDone;
    }
    // These verbs cannot head a sentence. The camera verb and the vehicle and person tokens read
    // them as their second word.
    case 12:
    case 13:
    case 14:
    case 15:
    case 23:
    case 24:
      return kFailed;
    default:
      return kWait;
  }
}

// The token holds the column and needs a row number after it. The selected unit's move is tried
// first, the camera flight after it.
int VoiceGridToken::Execute() {
  if (Queue().GetCount() < 2) return kWait;
  if (KindAt(1) != kNumber) return kFailed;
  VisVector_cl centre;
  const int column = GetValue(), row = ValueAt(1);
  if (!GridCell(column + 1, row, centre)) {
    VoiceTokenQueue::Reply({kError});
    return kFailed;
  }
  if (VoiceControl::MoveSelected(centre)) {
    // Looked up again after the move; if there is no single selected vehicle by then, gender 4 and
    // voice number 0 choose the samples.
    EVehicle* vehicle = SelectedVehicle();
    const BLWString folder = BLString(VI3::Game::GetGenderName(vehicle != nullptr ? vehicle->mGender : 4)).ToWide();
    auto call = [&](int n) { return BLWString::Printf(u"mod:Audio/FX/voices/Speech/%S/call%d.wav", folder.c_str(), n); };
    // Voice number 3, column value 2 and row 5 play call57, call105, call108 and call136.
    VoiceTokenQueue::Reply({call((vehicle != nullptr ? vehicle->mVoiceNumber : 0) + 54),
                            BLWString::Printf(u"mod:Audio/FX/voices/Speech/%S/call105.wav", folder.c_str()),
                            call(column + 106), call(row + 131)});
    return kDone;
  }
  return VoiceControl::FlyCameraTo(centre);
}

// In the open transport menu "vehicle <n>" picks the unit's entry and waits for "add vehicle" or
// "remove vehicle".
int VoiceVehicleToken::OnAdded() {
  if (!controlscreens::IsTransportMenuShown()) return kWait;
  const int n = GetValue();
  const char* unit = VoiceTokenQueue::VehicleUnit(n);
  // Must be the sentence's only word so far, and the menu must accept the unit's entry.
  if (Queue().GetCount() != 1 || unit == nullptr || !controlscreens::TransportSelectEntry(unit)) return kFailed;
  // Two digits with a leading zero: n = 4 plays speech05.
  VoiceTokenQueue::Reply({BLWString::Printf(u"mod:Audio/FX/voices/Speech/speech%02d.wav", n + 1), Speech(42)});
  return kWait;
}

// "vehicle <n>" picks the unit n from its department's order list, when the list is up and the
// catalogue offers the unit; in the transport menu it adds the unit to the squad or takes it out.
int VoiceVehicleToken::Execute() {
  const int n = GetValue();
  const char* unit = VoiceTokenQueue::VehicleUnit(n);
  if (controlscreens::IsTransportMenuShown()) {
    if (Queue().GetCount() < 2) return kWait;
    // A second word that is not a verb becomes 0, which matches neither 14 (add) nor 15 (remove).
    const int verb = KindAt(1) == kVerb ? ValueAt(1) : 0;
    if (unit == nullptr || (verb != 14 && verb != 15)) return kFailed;
    const bool done =
        verb == 14 ? controlscreens::TransportAddUnit(unit, true) : controlscreens::TransportRemoveUnit(unit, true);
    if (!done) return kFailed;
    VoiceTokenQueue::Reply({Speech(verb == 14 ? 45 : 46)});
    return kDone;
  }
  if (unit == nullptr || gUnitCatalog == nullptr) return kFailed;
  const EUnit* vehicle = gUnitCatalog->FindVehicle(BLString(unit).ToWide());
  if (vehicle == nullptr || !vehicle->IsVehicleAvailable()) return kFailed;
  if (!controlscreens::SelectOrderListUnit(VoiceTokenQueue::VehicleDepartment(n), unit)) return kFailed;
  // Sample 16 is left out of the run and serves the numbers above 26: 14 gives 15, 15 gives 17, 26
  // gives 28 and 27 gives 16.
  const int sample = n <= 14 ? n + 1 : n == 15 ? 17 : n <= 26 ? n + 2 : 16;
  VoiceTokenQueue::Reply({BLWString::Printf(u"mod:Audio/FX/voices/Speech/speech%02d.wav", sample), Speech(29)});
  return kDone;
}

// "person <n>" picks the personnel unit n in the crew window, else in the transport menu.
int VoiceCrewToken::OnAdded() {
  const char* unit = VoiceTokenQueue::PersonnelUnit(GetValue());
  const bool shown = controlscreens::IsCrewWindowShown() || controlscreens::IsTransportMenuShown();
  // The crew window is asked first; the transport menu is tried when that selection returns false.
  if (Queue().GetCount() != 1 || !shown || unit == nullptr ||
      !(controlscreens::SelectCrewMember(unit) || controlscreens::TransportSelectEntry(unit)))
    return kFailed;
  // Number 12 has a sample of its own, as 12 + 30 would give 42, the prompt that follows.
  VoiceTokenQueue::Reply({Speech(GetValue() == 12 ? 169 : GetValue() + 30), Speech(42)});
  return kWait;
}

// "add person" or "remove person" after it takes one of that unit into the crew or out of it,
// else into the transport menu's squad or out of it.
int VoiceCrewToken::Execute() {
  if (Queue().GetCount() < 2) return kWait;
  const char* unit = VoiceTokenQueue::PersonnelUnit(GetValue());
  const int verb = KindAt(1) == kVerb ? ValueAt(1) : 0;
  if (unit == nullptr || (verb != 12 && verb != 13)) return kFailed;
  // The transport menu is tried only when the crew call returns false, so one sentence moves the
  // person in one place. The flag is false for persons and true for vehicles.
  const bool done = verb == 12
                        ? controlscreens::AddCrewMember(unit) || controlscreens::TransportAddUnit(unit, false)
                        : controlscreens::RemoveCrewMember(unit) || controlscreens::TransportRemoveUnit(unit, false);
  if (!done) return kFailed;
  VoiceTokenQueue::Reply({Speech(verb == 12 ? 43 : 44)});
  return kDone;
}

// Sends the selected unit to a numbered location, or flies the camera there when no move was
// ordered. Numbers -1 and 0 fail without a reply.
int VoiceLocationToken::Execute() {
  const int number = GetValue();
  VoiceLocation* location = gScene != nullptr ? gScene->GetVoiceLocationByNumber(number) : nullptr;
  if (location == nullptr || number == -1 || number == 0) return kFailed;
  if (VoiceControl::MoveSelected(location->mPosition)) {
    // Location 4 answers with samples 103 and 131.
    VoiceTokenQueue::Reply({Speech(103), Speech(number + 127)});
    return kDone;
  }
  return VoiceControl::FlyCameraTo(location->mPosition);
}
