// EVehicle: passenger seats, stretcher places and the enclosed person.
#include "baselib/console/console.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/persontext.h"
#include "units/vehiclerole.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Tracks who is in the vehicle as person ids in two slot lists, seats and stretcher places, where
// 0 marks a free slot. Boarding writes the id into the first free slot, hides the person and links
// them to the vehicle; alighting undoes all three. The public methods hand the matching list to
// shared helpers, so both lists follow the same rules. Persons are looked up in the scene by id
// when needed, and the code copes with an id that yields nobody. The enclosed person takes no slot
// and is held as a name plus a flag.
int FirstFree(const std::vector<int32_t>& slots) {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == 0) return static_cast<int>(i);
  return -1;
}

// Searching for 0 would find a free slot, so callers pass the id of a real person.
int IndexOf(const std::vector<int32_t>& slots, int32_t id) {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == id) return static_cast<int>(i);
  return -1;
}

int Occupied(const std::vector<int32_t>& slots) {
  int n = 0;
  for (int32_t id : slots) n += id != 0 ? 1 : 0;
  return n;
}

// A person who no longer has a seat gets out beside the vehicle.
void LetOut(EVehicle& vehicle, int32_t id, int index) {
  EPerson* person = gScene != nullptr ? gScene->GetPerson(id) : nullptr;
  if (person == nullptr) return;
  // Each further person stands 40 units farther out, so a group does not end up on one spot: with
  // a radius of 200 the first is placed at 250, the second at 290.
  const float side = vehicle.mRadiusXY + 50.0f + 40.0f * static_cast<float>(index);
  const VisVector_cl right = vehicle.mRotation.GetColumn(1);
  person->SetPosition(vehicle.mPosition - right * side);
  // The link is cleared only while it still names this vehicle; a person linked to another one
  // keeps that link.
  if (person->GetEnteredCarID() == vehicle.mID) person->SetEnteredCar(nullptr);
  person->Show();
}

// Rebuilds a slot list at a new size, clamped to 0..kMaxSeats, and keeps max equal to its length.
// Those who stay close up to the front, so their indices can change. With {7, 0, 9, 4}, count 2
// and no drop, 7 and 9 stay and 4 is let out; with drop, all three get out.
void Resize(EVehicle& vehicle, std::vector<int32_t>& slots, int32_t& max, int count, bool drop) {
  if (count < 0) count = 0;
  if (count > EVehicle::kMaxSeats) count = EVehicle::kMaxSeats;
  std::vector<int32_t> old;
  old.swap(slots);
  max = count;
  slots.assign(static_cast<size_t>(count), 0);
  int kept = 0, leaving = 0;
  for (int32_t id : old) {
    if (id == 0) continue;
    if (!drop && kept < count)
      slots[static_cast<size_t>(kept++)] = id;
    else
      LetOut(vehicle, id, leaving++);
  }
}

// A null person or a full list returns false before anything has changed, so a failed call needs
// no undoing.
bool Board(EVehicle& vehicle, std::vector<int32_t>& slots, EPerson* person) {
  if (person == nullptr) return false;
  const int index = FirstFree(slots);
  if (index < 0) return false;
  slots[static_cast<size_t>(index)] = person->mID;
  person->Hide();
  person->SetEnteredCar(&vehicle);
  return true;
}

bool Alight(EVehicle& vehicle, std::vector<int32_t>& slots, EPerson* person) {
  if (person == nullptr) return false;
  const int index = IndexOf(slots, person->mID);
  if (index < 0) return false;
  slots[static_cast<size_t>(index)] = 0;
  person->Show();
  if (person->GetEnteredCarID() == vehicle.mID) person->SetEnteredCar(nullptr);
  return true;
}

}  // namespace

bool EVehicle::AddPassenger(EPerson* person) {
  if (!Board(*this, mPassengers, person)) return false;
  // Runs only once the seat is taken, so a refused gangster leaves the vehicle's role untouched.
  if (person->GetRole() == ROLE_GANGSTER && GetVehicleType() == 19 && mRole != nullptr) mRole->mType = 0;
  return true;
}

bool EVehicle::RemovePassenger(EPerson* person) { return Alight(*this, mPassengers, person); }

int EVehicle::GetPassengerIndex(const EPerson* person) const {
  return person != nullptr ? IndexOf(mPassengers, person->mID) : -1;
}

int EVehicle::GetNumPassengers() const { return Occupied(mPassengers); }

// Agrees with what Board finds only while mMaxPassengers equals the length of mPassengers, so
// change the size through SetMaxPassengers.
int EVehicle::GetFreePassengers() const { return mMaxPassengers - Occupied(mPassengers); }

void EVehicle::SetMaxPassengers(int count, bool dropOccupants) {
  Resize(*this, mPassengers, mMaxPassengers, count, dropOccupants);
}

bool EVehicle::AddTransport(EPerson* person) { return Board(*this, mTransports, person); }

bool EVehicle::RemoveTransport(EPerson* person) { return Alight(*this, mTransports, person); }

int EVehicle::GetNumTransported() const { return Occupied(mTransports); }

int EVehicle::GetFreeTransports() const { return mMaxTransports - Occupied(mTransports); }

void EVehicle::SetMaxTransports(int count, bool dropOccupants) {
  Resize(*this, mTransports, mMaxTransports, count, dropOccupants);
}

bool EVehicle::HasSquadDoctorPassenger() const {
  if (gScene == nullptr) return false;
  for (int32_t id : mPassengers) {
    const EPerson* person = id != 0 ? gScene->GetPerson(id) : nullptr;
    if (person != nullptr && person->GetRole() == ROLE_SQUAD && person->IsDoctor()) return true;
  }
  return false;
}

bool EVehicle::HasSquadDogTransported() const {
  if (gScene == nullptr) return false;
  for (int32_t id : mTransports) {
    const EPerson* person = id != 0 ? gScene->GetPerson(id) : nullptr;
    // An animation named "bark" is what identifies a dog here; the role test then limits the match
    // to the squad.
    if (person != nullptr && person->GetRole() == ROLE_SQUAD && person->HasAnimation(BLString("bark"))) return true;
  }
  return false;
}

// The same test without the role, so a dog that does not belong to the squad counts too.
bool EVehicle::CarriesDog() const {
  if (gScene == nullptr) return false;
  for (int32_t id : mTransports) {
    const EPerson* person = id != 0 ? gScene->GetPerson(id) : nullptr;
    if (person != nullptr && person->HasAnimation(BLString("bark"))) return true;
  }
  return false;
}

// Neither the name nor the flag is enough alone; KillOccupants resets the two together.
bool EVehicle::HasEnclosedPerson() const {
  return mEnclosedPerson.Length() > 0 && (mFlags & OF_PERSON_ENCLOSED) != 0;
}

EPerson* EVehicle::GetEnclosedPerson() const {
  if (!HasEnclosedPerson() || gScene == nullptr) return nullptr;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    const BLWString& name = n->value->GetWideName();
    // Equal lengths are required first, which keeps the index below inside both texts. If several
    // persons share the name, the first in the scene's list is returned.
    if (name.Length() != mEnclosedPerson.Length()) continue;
    bool same = true;
    for (int i = 0; same && i < name.Length(); ++i)
      same = persontext::Fold(name.Text()[i]) == persontext::Fold(mEnclosedPerson.Text()[i]);
    if (same) return n->value;
  }
  return nullptr;
}

// Seats the persons listed in mMapPassengers. Someone already in this vehicle is skipped, so a
// repeated call does not seat them twice, and someone in another vehicle stays there with a log
// line. Since null is ruled out earlier, AddPassenger can fail only for want of a free seat.
void EVehicle::SeatMapPassengers() {
  if (gScene == nullptr) return;
  for (int32_t id : mMapPassengers) {
    EPerson* person = gScene->GetPerson(id);
    if (person == nullptr) {
      LogPrintf("!Vehicle %d: passenger %d missing", mID, id);
    } else if (person->GetEnteredCar() == this) {
      continue;
    } else if (person->GetEnteredCar() != nullptr) {
      LogPrintf("!Vehicle %d: passenger %d sits in vehicle %d already", mID, id, person->GetEnteredCarID());
    } else if (!AddPassenger(person)) {
      LogPrintf("!Vehicle %d: no free seat for passenger %d", mID, id);
    }
  }
}

// Only queues a leave action for each occupant and frees no slot itself. A client in a network
// game issues no orders.
void EVehicle::OrderOccupantsOut() {
  const SceneLink& link = GetSceneLink();
  if (gScene == nullptr || link.IsClient()) return;
  for (auto* slots : {&mPassengers, &mTransports})
    for (int32_t id : *slots)
      if (EPerson* person = id != 0 ? gScene->GetPerson(id) : nullptr) person->PushActionLeaveCar(ACTION_NEWLIST, this);
}

namespace {

// A death also counts as an injury. Humans are entered under their own group and under "Person",
// so one dead gangster raises four counters; an animal raises two. Roles not listed raise none.
void CountDeath(const EPerson& person) {
  const SceneLink& link = GetSceneLink();
  switch (person.GetRole()) {
    case ROLE_SQUAD:
      for (const char* name : {"Squad injuries", "Person injuries", "Squad deaths", "Person deaths"})
        link.MissionCounter(name, 1);
      break;
    case ROLE_GANGSTER:
      for (const char* name : {"Gangster injuries", "Person injuries", "Gangster deaths", "Person deaths"})
        link.MissionCounter(name, 1);
      break;
    case ROLE_ANIMAL:
      for (const char* name : {"Animal injuries", "Animal deaths"}) link.MissionCounter(name, 1);
      break;
    case ROLE_CIVILIAN:
    case ROLE_DROWNING:
      for (const char* name : {"Civil injuries", "Person injuries", "Civil deaths", "Person deaths"})
        link.MissionCounter(name, 1);
      break;
    default: break;
  }
}

}  // namespace

void EVehicle::KillOccupants() {
  EScene* scene = gScene;
  if (scene == nullptr) return;
  for (auto* slots : {&mPassengers, &mTransports})
    for (int32_t& id : *slots) {
      EPerson* person = id != 0 ? scene->GetPerson(id) : nullptr;
      // Cleared before the lookup result is tested, so ids without a person vanish too and no slot
      // still names the person when RemoveActor runs.
      id = 0;
      if (person == nullptr) continue;
      // Counting comes before removal because it reads the person's role.
      CountDeath(*person);
      scene->RemoveActor(person);
    }
  // Must run before the name and flag are reset below, since the lookup depends on both.
  if (EPerson* enclosed = GetEnclosedPerson()) {
    CountDeath(*enclosed);
    scene->RemoveActor(enclosed);
  }
  mEnclosedPerson = BLWString(u"");
  mFlags &= ~OF_PERSON_ENCLOSED;
}
