// EVehicle: the multiplayer change record behind the generic object's part.
// Each item is a presence byte and, when set, its value. The lists (seats,
// stretcher places, waggons) and the fire object go only with mode 1: mode 2
// writes their presence byte as 0 and leaves them pending in the state twin.
#include <algorithm>
#include <cmath>

#include "baselib/console/console.h"
#include "baselib/streams/memoryarchive.h"
#include "units/evehicle.h"
#include "units/vehiclerole.h"
#include "world/efireobject.h"
#include "world/escene.h"

namespace {

// Energy must go when it moved by more than this, else it may wait.
constexpr float kEnergyUrgent = 50.0f;
// The smoke time goes when it moved by more than this.
constexpr float kSmokeTimeStep = 0.5f;

// Order counts, and offsets are compared exactly. The count is checked first, so both lists end
// together in the loop.
bool SameWaggons(const list<EVehicle::Waggon>& a, const list<EVehicle::Waggon>& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (auto *x = a.GetHead(), *y = b.GetHead(); x != nullptr && y != nullptr; x = x->next, y = y->next)
    if (x->value.mId != y->value.mId || x->value.mOffset != y->value.mOffset) return false;
  return true;
}

// The count goes first and each id as an int, the layout NetIn::Slots expects with its 4 bytes per
// entry.
void WriteSlots(MemoryArchive& s, const std::vector<int32_t>& slots) {
  s.Write(static_cast<int>(slots.size()));
  for (int32_t id : slots) s.Write(static_cast<int>(id));
}

}  // namespace

// The twin holds the values last written, and an item is due when it differs. Mode 0 writes
// nothing and only tells the urgency: 2 must go, 1 may wait, 0 nothing to send. The order of the
// items is the record format, so a change here needs the same change in ReadVehicleNetUpdate.
int EVehicle::WriteNetUpdate(MemoryArchive* stream, int mode) {
  EVehicle* twin = static_cast<EVehicle*>(mStateTwin);
  // Without a vehicle as twin there is nothing to compare with, so only the generic part is
  // written.
  if (twin == nullptr || twin->mType != ACTOR_VEHICLE) return EGenericObject::WriteNetUpdate(stream, mode);
  const EFireObject* fire = GetFireObject();
  const int32_t fireId = fire != nullptr ? fire->mID : -1;
  const float energyMoved = std::fabs(mEnergy - twin->mEnergy);
  const bool passengersDue = mPassengers != twin->mPassengers;
  const bool transportsDue = mTransports != twin->mTransports;
  const bool waggonsDue = !SameWaggons(mWaggons, twin->mWaggons);
  const bool fireDue = fireId != twin->mFireObjectId;
  // The comparison is with the last value sent, so small steps add up: after a sent 1.0, a time of
  // 1.4 waits and 1.6 goes.
  const bool smokeDue = std::fabs(mSmokeTime - twin->mSmokeTime) > kSmokeTimeStep;
  if (mode == 0) {
    int result = EGenericObject::WriteNetUpdate(stream, 0);
    if (result == 2) return 2;
    // An energy drop from 100 to 40 moves 60 and is urgent; one to 60 moves 40 and only gives 1
    // below. Lists held back by mode 2 still differ from the twin, so this keeps answering 2 until
    // a mode 1 record takes them.
    if (mDestroyed != twin->mDestroyed || mMaxPassengers != twin->mMaxPassengers || passengersDue ||
        mMaxTransports != twin->mMaxTransports || transportsDue || energyMoved > kEnergyUrgent ||
        mMaxEnergy != twin->mMaxEnergy || mSmoking != twin->mSmoking || mParking != twin->mParking ||
        mIncidentVehicle != twin->mIncidentVehicle || mRocking != twin->mRocking ||
        mEnclosedPerson != twin->mEnclosedPerson || waggonsDue || fireDue || mVoiceNumber != twin->mVoiceNumber)
      return 2;
    if (mEnergy != twin->mEnergy || smokeDue || mSiren != twin->mSiren) result = std::max(result, 1);
    const int role = mRole != nullptr ? mRole->WriteNetUpdate(stream, 0) : 0;
    return std::max(result, role);
  }
  if (stream == nullptr) return 0;
  int result = EGenericObject::WriteNetUpdate(stream, mode);
  // Writes the presence byte in either case, since the reader expects one for each item. A present
  // item also resets the staleness and lifts the result to at least 1; the caller must then write
  // the value and update the twin.
  auto item = [&](bool present) {
    stream->Write(present);
    if (present) {
      mNetStaleness = 0;
      result = std::max(result, 1);
    }
    return present;
  };
  const bool heavy = mode == 1;
  if (item(mDestroyed != twin->mDestroyed)) {
    stream->Write(mDestroyed);
    twin->mDestroyed = mDestroyed;
  }
  // The controller's part has no presence byte of its own here. Both sides must agree on whether
  // there is a controller, or the reader loses its place.
  if (mRole != nullptr) result = std::max(result, mRole->WriteNetUpdate(stream, mode));
  if (item(mMaxPassengers != twin->mMaxPassengers)) {
    stream->Write(static_cast<int>(mMaxPassengers));
    twin->mMaxPassengers = mMaxPassengers;
  }
  // When the list is held back, the twin is not updated either, and the difference survives for
  // the next mode 1 record.
  if (item(heavy && passengersDue)) {
    WriteSlots(*stream, mPassengers);
    twin->mPassengers = mPassengers;
  }
  if (item(mMaxTransports != twin->mMaxTransports)) {
    stream->Write(static_cast<int>(mMaxTransports));
    twin->mMaxTransports = mMaxTransports;
  }
  if (item(heavy && transportsDue)) {
    WriteSlots(*stream, mTransports);
    twin->mTransports = mTransports;
  }
  if (item(mEnergy != twin->mEnergy)) {
    stream->Write(mEnergy);
    twin->mEnergy = mEnergy;
  }
  if (item(mMaxEnergy != twin->mMaxEnergy)) {
    stream->Write(mMaxEnergy);
    twin->mMaxEnergy = mMaxEnergy;
  }
  if (item(smokeDue)) {
    stream->Write(mSmokeTime);
    twin->mSmokeTime = mSmokeTime;
  }
  // The four flags go in this order, each with its own presence byte; the reader walks the same
  // order.
  for (auto [value, copy] : {std::pair<bool, bool*>{mSmoking, &twin->mSmoking}, {mParking, &twin->mParking},
                             {mIncidentVehicle, &twin->mIncidentVehicle}, {mRocking, &twin->mRocking}}) {
    if (item(value != *copy)) {
      stream->Write(value);
      *copy = value;
    }
  }
  if (item(mSiren != twin->mSiren)) {
    stream->Write(static_cast<int>(mSiren));
    twin->mSiren = mSiren;
  }
  if (item(mEnclosedPerson != twin->mEnclosedPerson)) {
    stream->Write(mEnclosedPerson);
    twin->mEnclosedPerson = mEnclosedPerson;
  }
  if (item(heavy && waggonsDue)) {
    stream->Write(static_cast<int>(mWaggons.GetCount()));
    for (auto* n = mWaggons.GetHead(); n != nullptr; n = n->next) {
      stream->Write(static_cast<int>(n->value.mId));
      stream->Write(n->value.mOffset);
    }
    // The list and its count are copied together, so the twin never holds one without the other.
    twin->mWaggons = mWaggons;
    twin->mNumWaggons = mNumWaggons;
  }
  if (item(heavy && fireDue)) {
    // The id is -1 when there is no fire object.
    stream->Write(static_cast<int>(fireId));
    twin->mFireObjectId = fireId;
  }
  if (item(mVoiceNumber != twin->mVoiceNumber)) {
    stream->Write(static_cast<int>(mVoiceNumber));
    twin->mVoiceNumber = mVoiceNumber;
  }
  return result;
}

namespace {

// The checked reads of one record: a value cut off or a count beyond its
// bound or the bits left ends the record with a "?" line naming the field.
class NetIn {
 public:
  NetIn(MemoryArchive& stream, int32_t id) : mStream(stream), mId(id) {}

  template <class T>
  bool Value(T& value, const char* field) {
    // Read returns 0 when the stream cannot supply the value. Fail logs and returns false, so the
    // failure can be handed straight up.
    if (mStream.Read(value) != 0) return true;
    return Fail(field);
  }
  bool Present(bool& present, const char* field) { return Value(present, field); }
  bool Count(int& count, int bound, int entryBytes, const char* field) {
    if (!Value(count, field)) return false;
    // The size is computed in 64 bits so that a large count cannot overflow. Ten entries of 4
    // bytes need 40 bytes left in the stream, which rules out allocating for data that is not
    // there.
    if (count >= 0 && count <= bound && int64_t(count) * entryBytes <= int64_t(mStream.GetBytesLeft())) return true;
    LogPrintf("?Vehicle %d: network record holds %d %s (0 to %d)", mId, count, field, bound);
    return false;
  }
  bool Slots(std::vector<int32_t>& out, const char* field) {
    int count = 0;
    if (!Count(count, EVehicle::kMaxSeats, 4, field)) return false;
    // Reads into a temporary and swaps at the end, so a list cut off halfway leaves the old seats
    // as they were.
    std::vector<int32_t> read(static_cast<size_t>(count), 0);
    for (int32_t& id : read) {
      int value = 0;
      if (!Value(value, field)) return false;
      id = value;
    }
    out.swap(read);
    return true;
  }
  bool Fail(const char* field) {
    LogPrintf("?Vehicle %d: network record cut off in %s", mId, field);
    return false;
  }

 private:
  MemoryArchive& mStream;
  int32_t mId;
};

}  // namespace

void EVehicle::ReadNetUpdate(MemoryArchive* stream) {
  if (stream == nullptr) return;
  // The generic part stands first in the record and must be consumed before the vehicle's items.
  EGenericObject::ReadNetUpdate(stream);
  ReadVehicleNetUpdate(*stream);
}

// Reads the items in the order they were written and stops with false at the first bad one,
// because the position of all later items is then unknown. Items already stored by then stay
// applied.
bool EVehicle::ReadVehicleNetUpdate(MemoryArchive& stream) {
  NetIn in(stream, mID);
  EScene* scene = gScene;
  EVehicle* twin = static_cast<EVehicle*>(mStateTwin);
  // A twin of another type is treated as none; the vehicle's members must not be touched through
  // it.
  if (twin != nullptr && twin->mType != ACTOR_VEHICLE) twin = nullptr;
  bool present = false;
  // The locals start from the present state, so an absent item means no change. These flags go
  // through setters later, which compare with the members.
  bool destroyed = mDestroyed, smoking = mSmoking, parking = mParking, rocking = mRocking;
  int unitNumber = mVoiceNumber;
  if (!in.Present(present, "the wreck flag") || (present && !in.Value(destroyed, "the wreck flag"))) return false;
  // The twin takes the received value too, so the next write does not count it as a change of this
  // side.
  if (twin != nullptr) twin->mDestroyed = destroyed;
  // The flag works one way: a record that says intact does not bring a wreck back.
  if (destroyed && !mDestroyed) Destroy();
  if (mRole != nullptr && !mRole->ReadNetUpdate(&stream)) return in.Fail("the controller's part");
  int value = 0;
  if (!in.Present(present, "the passenger count")) return false;
  if (present) {
    if (!in.Value(value, "the passenger count")) return false;
    // The count is checked before it is stored, so a bad value never reaches the member.
    if (value < 0 || value > kMaxSeats) {
      LogPrintf("?Vehicle %d: network record holds %d passenger seats (0 to %d)", mID, value, kMaxSeats);
      return false;
    }
    mMaxPassengers = value;
  }
  if (!in.Present(present, "the passenger seats") || (present && !in.Slots(mPassengers, "passenger seats")))
    return false;
  if (!in.Present(present, "the stretcher count")) return false;
  if (present) {
    if (!in.Value(value, "the stretcher count")) return false;
    if (value < 0 || value > kMaxSeats) {
      LogPrintf("?Vehicle %d: network record holds %d stretcher places (0 to %d)", mID, value, kMaxSeats);
      return false;
    }
    mMaxTransports = value;
  }
  if (!in.Present(present, "the stretcher places") || (present && !in.Slots(mTransports, "stretcher places")))
    return false;
  // These values go straight into the members and need no setter.
  for (auto [target, field] : {std::pair<float*, const char*>{&mEnergy, "the energy"},
                               {&mMaxEnergy, "the maximum energy"}, {&mSmokeTime, "the smoke time"}}) {
    if (!in.Present(present, field) || (present && !in.Value(*target, field))) return false;
  }
  bool incident = mIncidentVehicle;
  for (auto [target, field] : {std::pair<bool*, const char*>{&smoking, "the smoke"}, {&parking, "the parking"},
                               {&incident, "the incident flag"}, {&rocking, "the rocking"}}) {
    if (!in.Present(present, field) || (present && !in.Value(*target, field))) return false;
  }
  mIncidentVehicle = incident;
  if (!in.Present(present, "the siren") || (present && !in.Value(mSiren, "the siren"))) return false;
  if (!in.Present(present, "the enclosed person") || (present && !in.Value(mEnclosedPerson, "the enclosed person")))
    return false;
  if (twin != nullptr) {
    twin->mSmoking = smoking;
    twin->mParking = parking;
    twin->mRocking = rocking;
  }
  // Called only after all flags have been read, so a record cut off among them triggers no change
  // of state.
  SetSmoking(smoking);
  SetParking(parking);
  // One of the two runs for each record that gets this far, even if the rocking item was absent,
  // because the local then holds the present state.
  if (rocking)
    OnStop();
  else
    CommitRotation();
  if (!in.Present(present, "the waggons")) return false;
  if (present) {
    int count = 0;
    // Each waggon counts as 16 bytes, id and offset together, against what is left in the stream.
    if (!in.Count(count, kMaxWaggons, 16, "waggons")) return false;
    list<Waggon> read;
    for (int i = 0; i < count; ++i) {
      Waggon waggon;
      int id = 0;
      if (!in.Value(id, "a waggon") || !in.Value(waggon.mOffset, "a waggon")) return false;
      waggon.mId = id;
      read.Append(waggon);
    }
    // The list is replaced only when every entry was read, and the count with it.
    mWaggons = read;
    mNumWaggons = count;
  }
  if (!in.Present(present, "the fire object")) return false;
  if (present) {
    if (!in.Value(value, "the fire object")) return false;
    // A negative or unknown id finds no object, and SetFireObject is then not called.
    EFireObject* fire = scene != nullptr && value >= 0 ? scene->GetFireObject(value) : nullptr;
    if (fire != nullptr) SetFireObject(fire);
  }
  if (!in.Present(present, "the unit number") || (present && !in.Value(unitNumber, "the unit number"))) return false;
  if (twin != nullptr) twin->mVoiceNumber = unitNumber;
  // Without the item this passes the vehicle's own number again, since the local was filled from
  // it at the start.
  SetUnitNumber(unitNumber);
  return true;
}
