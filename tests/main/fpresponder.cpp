/*
 * Answers freeplay medical and fire events with one vehicle and its crew, from purchase to return.
 * OnStarted adds an answer to mResponses, and Step then moves it through the phases: order,
 * arrive, drive, unload, work, carry for a patient, load, home, done. A phase method polls the
 * scene, returns while units are still busy, and otherwise issues the next actions and calls
 * Enter. GiveUp ends an answer from whichever phase it is in, while BackIn skips the carrying.
 * Units are kept as ids and looked up anew, so Save and Load can store answers midway.
 */
#include "tests/main/fpresponder.h"

#include <algorithm>

#include "Game/eorder.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/vehicletypes.h"
#include "Gui/freeplaypricing.h"
#include "Gui/vehiclelistentry.h"
#include "actions/eaction.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "freeplay/efpevent.h"
#include "freeplay/efpmedicalevents.h"
#include "freeplay/efreeplay.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/eopenhouse.h"
#include "world/efireobject.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

// Steps a phase may take before the answer is given up (5 minutes of 50 ms steps).
constexpr int kPatience = 6000;
// Steps of treatment at most before the stretcher team comes (20 s).
constexpr int kTreatFrames = 400;
// Lifts the stretcher team tries before the answer is given up.
constexpr int kLiftTries = 3;
// A vehicle stopped farther than this from the incident did not get there.
constexpr float kFar = 3000.0f;

int GameStep() { return gGame != nullptr ? gGame->GetStepCounter() : -1; }

std::string Narrow(const BLWString& text) { return std::string(text.ToNarrow().Text()); }

bool SameName(const BLWString& a, const BLWString& b) { return BLWStrICmp(a.Text(), b.Text()) == 0; }

// An id below zero stands for nobody. Callers look the person up again at each step and must
// expect null, because a unit can leave the scene between two steps.
EPerson* Person(int id) { return gScene != nullptr && id >= 0 ? gScene->GetPerson(id) : nullptr; }
EVehicle* Vehicle(int id) { return gScene != nullptr && id >= 0 ? gScene->GetVehicle(id) : nullptr; }

// Height is left out: from (0, 0, 500) to (300, 400, 0) the distance is 500.
float Distance(const VisVector_cl& a, const VisVector_cl& b) {
  return VisVector_cl(a.x - b.x, a.y - b.y, 0.0f).GetLength();
}

// The squad vehicles in the scene, by id.
std::vector<int> SquadVehicles() {
  std::vector<int> ids;
  if (gScene == nullptr) return ids;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n))
    if (n->value != nullptr && n->value->IsCommandable()) ids.push_back(n->value->mID);
  return ids;
}

// A person inside an open house walks to its entrance and out first: the mode for what follows.
int LeaveHouseFirst(EPerson& person) {
  EOpenHouse* house = person.GetEnteredHouse();
  if (house == nullptr) return ACTION_NEWLIST;
  VisVector_cl door;
  house->GetEntrancePosition(door, false);
  person.PushActionMove(ACTION_NEWLIST, door, false);
  person.PushActionLeaveHouse(ACTION_APPEND, house);
  return ACTION_APPEND;
}

// To a patient as the crew's commands go: one inside an open house is reached through its
// entrance (out of another house first); one outside at the place he lies, or up to him.
void MoveToPatient(int runId, EPerson& caller, EPerson& patient, int targetKind, bool upToHim = false) {
  // The patient's house decides the route. With the patient in house B and the caller in house A,
  // the caller leaves A, walks to B's entrance, enters and goes to the patient. If both are in the
  // same house, or the patient is outside, no house has to be entered. targetKind matters just for
  // the route through the entrance, and upToHim just for the direct one.
  EOpenHouse* house = patient.GetEnteredHouse();
  if (house == nullptr || caller.GetEnteredHouse() == house) {
    const int mode = caller.GetEnteredHouse() == house ? ACTION_NEWLIST : LeaveHouseFirst(caller);
    if (upToHim)
      caller.PushActionMoveToObject(mode, &patient, 0, 0);
    else
      caller.PushActionMove(mode, patient.GetPosition(), false);
    return;
  }
  ConPrintf("fpdriver: step %d run %d person %d goes into the house %d to the patient %d", GameStep(), runId, caller.mID,
            house->mID, patient.mID);
  const int mode = LeaveHouseFirst(caller);
  caller.PushActionMoveToObject(mode, house, TARGET_ENTRANCEDOOR, 0);
  caller.PushActionEnterHouse(ACTION_APPEND, house);
  caller.PushActionMoveToObject(ACTION_APPEND, &patient, targetKind, 0);
}

// The answers' file: its mark, its version, and the bounds of its counts.
constexpr int32_t kAnswersMark = 0x44525046;
// Raise this when the fields or their order change in Save and Load; Load refuses a file with
// another number instead of reading its values into the wrong fields.
constexpr int32_t kAnswersVersion = 1;
constexpr uint32_t kMaxAnswers = 100000;
constexpr uint32_t kMaxIds = 4096;

// The count goes first, then the ids: {4, 9} is written as 2, 4, 9. After a failed write the rest
// is skipped and false is returned.
bool WriteIds(Archive& a, const std::vector<int>& ids) {
  bool ok = a.Write(static_cast<unsigned int>(ids.size())) != 0;
  for (int id : ids) ok = ok && a.Write(static_cast<int>(id)) != 0;
  return ok;
}

// Mirrors WriteIds. On failure the ids may be partly filled, so the caller has to discard them.
bool ReadIds(ArchiveBlockReader& in, std::vector<int>& ids, const char* field) {
  uint32_t count = 0;
  if (!in.Count(count, kMaxIds, 4, field)) return false;
  ids.clear();
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = -1;
    if (!in.Int(id, field)) return false;
    ids.push_back(id);
  }
  return true;
}

}  // namespace

// Writes mark, version, mAnswered and the number of answers, then the answers field by field. Load
// reads the same sequence, so a change here needs the same change there. The first failed write
// stops all later ones through the chain of conditions; a false result can leave an incomplete
// file behind.
bool FreeplayResponder::Save(const char* path) const {
  Archive out;
  if (!out.OpenWrite(path, nullptr, 0, BLFM_WRITE)) return false;
  bool ok = out.Write(kAnswersMark) != 0 && out.Write(kAnswersVersion) != 0 && out.Write(mAnswered) != 0 &&
            out.Write(static_cast<unsigned int>(mResponses.size())) != 0;
  for (const Response& r : mResponses) {
    ok = ok && out.Write(r.runId) != 0 && out.Write(r.medical) != 0 && out.Write(r.patient) != 0 &&
         out.Write(r.target) != 0 && out.Write(r.at) != 0 && out.Write(static_cast<int>(r.phase)) != 0 &&
         out.Write(r.unit) != 0 && out.Write(r.prototype) != 0 && WriteIds(out, r.before) &&
         out.Write(r.vehicle) != 0 && WriteIds(out, r.crew) && out.Write(r.doctor) != 0 &&
         out.Write(r.stretcher) != 0 && out.Write(r.frames) != 0 && out.Write(r.tries) != 0;
  }
  return ok;
}

// Reads into a local list and swaps it in at the end, so a file that fails halfway leaves
// mResponses and mAnswered as they were.
bool FreeplayResponder::Load(const char* path) {
  Archive a;
  uint8_t* header = nullptr;
  int headerSize = 0;
  if (!a.OpenRead(path, &header, &headerSize, BLFM_READ, false)) {
    ConPrintf("?fpdriver: the answers %s cannot be read", path);
    return false;
  }
  // The archive's header block is not needed, but it belongs to the caller after OpenRead.
  delete[] header;
  ArchiveBlockReader in(a, "fpdriver answers");
  int32_t mark = 0, version = 0, answered = 0;
  uint32_t count = 0;
  if (!in.Int(mark, "the mark") || !in.Int(version, "the version")) return false;
  if (mark != kAnswersMark || version != kAnswersVersion)
    return in.Fail("%s is no answers file of version %d", path, kAnswersVersion);
  if (!in.Int(answered, "the answers back") || !in.Count(count, kMaxAnswers, 40, "the answers")) return false;
  if (answered < 0) return in.Fail("%d answers back", answered);
  std::vector<Response> responses;
  for (uint32_t i = 0; i < count; ++i) {
    Response r;
    int32_t phase = 0;
    if (!in.Int(r.runId, "a run") || !in.Bool(r.medical, "the medical flag") || !in.Int(r.patient, "a patient") ||
        !in.Int(r.target, "a target") || !in.Vector(r.at, "a place") || !in.Int(phase, "a phase") ||
        !in.Wide(r.unit, "a unit") || !in.Wide(r.prototype, "a prototype") ||
        !ReadIds(in, r.before, "the vehicles before") || !in.Int(r.vehicle, "a vehicle") ||
        !ReadIds(in, r.crew, "a crew") || !in.Int(r.doctor, "a doctor") || !in.Int(r.stretcher, "a stretcher team") ||
        !in.Int(r.frames, "the frames") || !in.Int(r.tries, "the tries"))
      return false;
    // Checked before the cast, since Step switches on the phase. kPhases is the count of phases
    // and not itself a valid phase in a file.
    if (phase < 0 || phase >= kPhases) return in.Fail("answer %u has a phase %d outside 0 .. %d", i, phase, kPhases - 1);
    r.phase = static_cast<Phase>(phase);
    responses.push_back(r);
  }
  mResponses.swap(responses);
  mAnswered = answered;
  return true;
}

// Events that are neither medical nor own any fires get no answer, and neither does one whose
// patient or burning object cannot be found. Nothing is ordered yet; the first Step does that.
void FreeplayResponder::OnStarted(const EFPEvent& event) {
  Response r;
  r.runId = event.GetRunId();
  if (const auto* medical = dynamic_cast<const EFPMedicalEvent*>(&event)) {
    r.medical = true;
    r.patient = medical->GetVictim();
    EPerson* patient = Person(r.patient);
    if (patient == nullptr) return;
    r.at = patient->GetPosition();
    r.unit = BLWString(kAmbulanceUnit);
  } else if (const std::vector<int>* fires = event.GetOwnFires()) {
    // The first fire with an owner decides both the object to extinguish and the place to drive
    // to; further fires of the event are not looked at.
    for (int id : *fires) {
      EFireObject* fire = gScene != nullptr ? gScene->GetFireObject(id) : nullptr;
      if (fire != nullptr && fire->mOwner != nullptr) {
        r.target = fire->mOwner->mID;
        r.at = fire->mOwner->GetPosition();
        break;
      }
    }
    if (r.target < 0) return;
    r.unit = BLWString(kFireUnit);
  } else {
    return;
  }
  ConPrintf("fpdriver: run %d answered with %s", r.runId, Narrow(r.unit).c_str());
  mResponses.push_back(r);
}

// Resets frames, so the limits kPatience and kTreatFrames count from the start of a phase and not
// of the whole answer.
void FreeplayResponder::Enter(Response& r, Phase phase, const char* what) {
  r.phase = phase;
  r.frames = 0;
  ConPrintf("fpdriver: step %d run %d %s", GameStep(), r.runId, what);
}

// Sends the crew back without a patient. Clearing the patient id matters: Load would otherwise
// demand someone transported in the vehicle and give up. If the vehicle is gone, no one gets an
// order and Load ends the answer.
void FreeplayResponder::BackIn(Response& r, const char* what) {
  r.patient = -1;
  if (EVehicle* vehicle = Vehicle(r.vehicle))
    for (int id : r.crew)
      if (EPerson* person = Person(id)) person->PushActionEnterCar(LeaveHouseFirst(*person), vehicle);
  Enter(r, kLoad, what);
}

// The answer stays in the list as done, so its vehicle remains claimed, but it does not add to
// mAnswered.
void FreeplayResponder::GiveUp(Response& r, const char* why) {
  ConPrintf("fpdriver: run %d given up: %s", r.runId, why);
  r.phase = kDone;
}

// Buys a vehicle if the base has none, then pushes an order with the variant's default crew. Step
// ignores the result, because a failure has already ended the answer through GiveUp.
bool FreeplayResponder::Order(Response& r) {
  const EUnit* unit = gUnitCatalog != nullptr ? gUnitCatalog->FindVehicle(r.unit) : nullptr;
  const EVehicleVariant* variant = unit != nullptr ? unit->GetCurrentVariant() : nullptr;
  if (variant == nullptr || gGame == nullptr) {
    GiveUp(r, "the catalogue offers no such vehicle");
    return false;
  }
  r.prototype = variant->prototype;
  OrderableUnits& base = gGame->GetOrderableUnits();
  if (base.Get(r.prototype) <= 0) {
    VehicleListEntry entry;
    entry.unitName = unit->name;
    const int before = gFreeplay != nullptr ? gFreeplay->GetMoney() : 0;
    entry.Buy();
    // The stock is counted again after Buy, and that count tells whether the purchase worked.
    if (base.Get(r.prototype) <= 0) {
      GiveUp(r, "the base has none and the money does not buy one");
      return false;
    }
    ConPrintf("fpdriver: run %d bought %s for %d", r.runId, Narrow(unit->name).c_str(),
              before - (gFreeplay != nullptr ? gFreeplay->GetMoney() : 0));
  }
  EOrder order;
  order.speed = static_cast<float>(variant->speed);
  order.prototype = variant->prototype;
  order.passengers = variant->space;
  order.transports = variant->loadspace;
  order.label = unit->name;
  // Summed in 64 bits and clamped at the end, so a large sum cannot overflow before ClampMoney
  // sees it. A vehicle at 5000 with two members at a crew price of 300 comes to 5600.
  int64_t price = variant->price;
  for (const EVehicleVariant::Crew& member : variant->personnel) {
    if (member.unit == nullptr) continue;
    const EUnitLevel& level = gUnitCatalog->GetUnitPrototype(member.unit);
    const EUnitVariant* crewVariant = member.unit->GetCurrentPersonnelVariant();
    // A member without a prototype adds neither crew nor price.
    for (int i = 0; i < member.defaultcount && !level.prototype.IsEmpty(); ++i) {
      order.crew.push_back(level.prototype);
      const int n = gScene != nullptr ? gScene->CountPersonsOfPrototype(level.prototype) : 0;
      price += freeplaypricing::CrewPrice(crewVariant != nullptr ? crewVariant->price : 0, n);
    }
  }
  order.price = freeplaypricing::ClampMoney(price);
  // Must be taken before the order is pushed: Arrive recognises the ordered vehicle by its absence
  // from this list.
  r.before = SquadVehicles();
  // The push is judged by the transit list: if it has not grown, the order was refused.
  const size_t orders = gGame->GetOrderStack().GetTransit().size();
  gGame->GetOrderStack().Push(order);
  if (gGame->GetOrderStack().GetTransit().size() == orders) {
    GiveUp(r, "the order stack refused the order");
    return false;
  }
  Enter(r, kArrive, "ordered");
  return true;
}

// Picks a squad vehicle that was not there before the order, belongs to no other answer and has
// the ordered prototype. With 3 and 7 in the list before and 3, 7 and 9 now, 9 is the candidate.
// If two answers wait for the same type, the earlier one takes the first arrival, as Step goes
// through them in order. Without a match it simply tries again at the next step.
void FreeplayResponder::Arrive(Response& r) {
  for (int id : SquadVehicles()) {
    if (std::find(r.before.begin(), r.before.end(), id) != r.before.end() || IsClaimed(id)) continue;
    EVehicle* vehicle = Vehicle(id);
    if (vehicle == nullptr || vehicle->mPrototype == nullptr ||
        !SameName(vehicle->mPrototype->GetFileName(), r.prototype))
      continue;
    r.vehicle = id;
    // The crew is noted while it still sits inside; once it has got out, the vehicle's passenger
    // list no longer names it.
    for (int passenger : vehicle->mPassengers) r.crew.push_back(passenger);
    // Past its entry move the vehicle drives to the incident.
    vehicle->PushActionMove(ACTION_APPEND, r.at, false);
    Enter(r, kDrive, "arrived and drives to the incident");
    return;
  }
}

void FreeplayResponder::Drive(Response& r) {
  EVehicle* vehicle = Vehicle(r.vehicle);
  if (vehicle == nullptr) return GiveUp(r, "the vehicle is gone");
  // Both must have ended: the action list and the movement itself. Just then does the distance
  // tell whether the vehicle got through; exactly 3000 still counts as near.
  if (vehicle->HasAnyAction() || vehicle->mMoving) return;
  if (Distance(vehicle->GetPosition(), r.at) > kFar) return GiveUp(r, "the vehicle did not get near");
  for (int id : r.crew)
    if (EPerson* person = Person(id)) person->PushActionLeaveCar(ACTION_NEWLIST, vehicle);
  ConPrintf("fpdriver: run %d stopped %.0f from the incident with a crew of %d", r.runId,
            Distance(vehicle->GetPosition(), r.at), static_cast<int>(r.crew.size()));
  Enter(r, kUnload, "stopped; the crew gets out");
}

void FreeplayResponder::Unload(Response& r) {
  EVehicle* vehicle = Vehicle(r.vehicle);
  if (vehicle == nullptr) return GiveUp(r, "the vehicle is gone");
  if (vehicle->GetNumPassengers() > 0) return;
  // The crew is out once the doors are shut behind them: a new list waits for that.
  for (int id : r.crew)
    if (EPerson* person = Person(id))
      if (person->HasAnyAction()) return;
  // Sorts a medical crew into stretcher team and doctor, and sends firefighters to the target with
  // an extinguisher fetched from the vehicle first. If the burning object is gone, they get no
  // orders, and Work finds them idle and calls them back.
  for (int id : r.crew) {
    EPerson* person = Person(id);
    if (person == nullptr) continue;
    if (r.medical) {
      if (person->IsParamedicTeam())
        r.stretcher = id;
      else
        r.doctor = id;
      continue;
    }
    EGenericObject* target = gScene->GetObject(r.target);
    if (target == nullptr) continue;
    person->PushActionGetEquipment(ACTION_NEWLIST, vehicle, EQUIP_FIRE_EXTINGUISHER);
    person->PushActionMoveToObject(ACTION_APPEND, target, 0, 0);
    person->PushActionExtinguish(ACTION_APPEND, target, 1.0f);
  }
  if (r.medical) {
    EPerson* patient = Person(r.patient);
    EPerson* doctor = Person(r.doctor);
    if (patient == nullptr) return BackIn(r, "finds the patient gone; the crew gets in");
    if (doctor == nullptr) return GiveUp(r, "no doctor came");
    MoveToPatient(r.runId, *doctor, *patient, TARGET_TREATMENT);
    doctor->PushActionTreatPerson(ACTION_APPEND, patient, false, false);
    return Enter(r, kWork, "is out; the doctor treats the patient");
  }
  Enter(r, kWork, "is out; the firefighters extinguish");
}

// A fire is finished when its event has ended or can't be found, or when the whole crew is idle,
// whichever comes first. For a patient, the method waits for the treatment and then sends the
// stretcher team.
void FreeplayResponder::Work(Response& r) {
  if (!r.medical) {
    const EFPEvent* event = gFreeplay != nullptr ? gFreeplay->FindEvent(r.runId) : nullptr;
    bool busy = false;
    for (int id : r.crew)
      if (EPerson* person = Person(id)) busy = busy || person->HasAnyAction();
    if (event != nullptr && event->IsRunning() && busy) return;
    return BackIn(r, "is done at the fire; the crew gets in");
  }
  EPerson* patient = Person(r.patient);
  EPerson* doctor = Person(r.doctor);
  if (patient == nullptr) return BackIn(r, "finds the patient gone; the crew gets in");
  // The doctor keeps treating: the stretcher team comes once the patient's life is full again,
  // or after a while of treatment.
  const bool treating = doctor != nullptr && doctor->HasAnyAction();
  // Waiting needs all three conditions: a doctor at work, life below the maximum and fewer than
  // 400 steps. A missing or idle doctor therefore brings the stretcher team at once, even if the
  // patient has not recovered fully.
  if (treating && patient->mLife < patient->mMaxLife && r.frames < kTreatFrames) return;
  EPerson* stretcher = Person(r.stretcher);
  if (stretcher == nullptr) return GiveUp(r, "no stretcher team came");
  MoveToPatient(r.runId, *stretcher, *patient, TARGET_ANY);
  stretcher->PushActionLiftPerson(ACTION_APPEND, patient);
  Enter(r, kCarry, "treated; the stretcher team lifts the patient");
}

void FreeplayResponder::Carry(Response& r) {
  EPerson* stretcher = Person(r.stretcher);
  EVehicle* vehicle = Vehicle(r.vehicle);
  if (stretcher == nullptr || vehicle == nullptr) return GiveUp(r, "the stretcher team or the ambulance is gone");
  if (stretcher->HasAnyAction()) return;
  EPerson* patient = Person(r.patient);
  // The team is idle, yet nobody carries the patient, so the lift failed. The lift ordered in Work
  // is not counted: repeats raise tries to 1, 2 and 3, and the next failure gives up. Repeats walk
  // up to the patient himself instead of to his position.
  if (patient != nullptr && patient->mCarrierID != stretcher->mID && patient->mCarrierID < 0) {
    if (++r.tries > kLiftTries) return GiveUp(r, "the stretcher team could not lift the patient");
    MoveToPatient(r.runId, *stretcher, *patient, TARGET_ANY, true);
    stretcher->PushActionLiftPerson(ACTION_APPEND, patient);
    ConPrintf("fpdriver: step %d run %d the stretcher team tries the lift again", GameStep(), r.runId);
    return;
  }
  // LeaveHouseFirst runs as an argument, so the way out is queued before the walk to the vehicle.
  stretcher->PushActionMoveToObject(LeaveHouseFirst(*stretcher), vehicle, 0, 0);
  stretcher->PushActionPutInCar(ACTION_APPEND, vehicle);
  for (int id : r.crew)
    if (id != r.stretcher)
      if (EPerson* person = Person(id)) person->PushActionEnterCar(LeaveHouseFirst(*person), vehicle);
  Enter(r, kLoad, "carries the patient to the ambulance");
}

// Waits until the whole crew is idle, then sends the vehicle home. Crew members no longer found do
// not hold it up.
void FreeplayResponder::Load(Response& r) {
  EVehicle* vehicle = Vehicle(r.vehicle);
  if (vehicle == nullptr) return GiveUp(r, "the vehicle is gone");
  bool busy = false;
  for (int id : r.crew)
    if (EPerson* person = Person(id)) busy = busy || person->HasAnyAction();
  if (busy) return;
  // False after BackIn, which has cleared the patient id; the vehicle may then leave empty.
  const bool patient = r.medical && r.patient >= 0;
  if (patient && vehicle->GetNumTransported() == 0) return GiveUp(r, "the patient is not in the ambulance");
  vehicle->PushActionReturnToBase(ACTION_NEWLIST);
  Enter(r, kHome, patient ? "drives the patient to hospital" : "drives home");
}

// The vehicle's disappearance from the scene is taken as its return, and this is the one place
// where mAnswered grows.
void FreeplayResponder::Home(Response& r) {
  if (Vehicle(r.vehicle) != nullptr && r.vehicle >= 0) return;
  ++mAnswered;
  Enter(r, kDone, "is back");
}

// Runs at most one phase method per answer and call, so a phase entered now begins its work at the
// next call. The phase methods hold a reference into mResponses and must not add or remove answers
// during the loop.
void FreeplayResponder::Step() {
  // Every answer moves on, in the order of the starts.
  for (Response& r : mResponses) {
    if (r.phase == kDone) continue;
    // Counted before the phase runs, so a phase gets 6000 tries and the next call gives up.
    if (++r.frames > kPatience) {
      GiveUp(r, "it took too long");
      continue;
    }
    switch (r.phase) {
      case kOrder: Order(r); break;
      case kArrive: Arrive(r); break;
      case kDrive: Drive(r); break;
      case kUnload: Unload(r); break;
      case kWork: Work(r); break;
      case kCarry: Carry(r); break;
      case kLoad: Load(r); break;
      case kHome: Home(r); break;
      case kDone:
      case kPhases: break;
    }
  }
}

// Finished answers count too, so a vehicle once taken is not handed to a later answer.
bool FreeplayResponder::IsClaimed(int vehicle) const {
  for (const Response& r : mResponses)
    if (r.vehicle == vehicle) return true;
  return false;
}
