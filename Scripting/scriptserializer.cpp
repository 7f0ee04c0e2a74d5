/*
 * Moves script values between a script and an archive: plain numbers and texts, handles to world
 * objects, and lists of such handles. Objects are not stored themselves; only their ids go out,
 * and reading looks each id up in gScene, so the scene must already hold the objects when handles
 * are read. Writes go straight to the archive or through WriteList, while reads pass through
 * ReadValue or local variables, so a failed read leaves the caller's value as it was. Without an
 * archive every read and write returns 0. Scripts must read values in the order in which they were
 * written.
 */
#include "Scripting/scriptserializer.h"

#include <climits>
#include <cstring>
#include <vector>

#include "Game/missionhooks.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"

namespace ScriptApi {

namespace {

// The smallest number of bytes a stored 32-bit integer takes.
int IntBytes(const Archive& archive) { return archive.IsTagged() ? 8 : 4; }

// The member pointer chooses which scene getter runs, and T follows from that getter's return
// type. One function therefore serves every handle kind.
template <class T>
T* Lookup(T* (EScene::*find)(int) const, int id) {
  // Ids of 0 and below mean "no object", so both 0 and the -1 from IdOf give null without asking
  // the scene. A missing scene gives null as well.
  return gScene != nullptr && id > 0 ? (gScene->*find)(id) : nullptr;
}

// A null or invalid entry becomes -1 rather than being skipped, so the entries after it keep their
// positions in the list.
int IdOf(const Actor* handle) { return handle != nullptr && handle->IsValid() ? handle->GetID() : -1; }

}  // namespace

ScriptSerializer::ScriptSerializer() : mArchive(nullptr), mTexts(nullptr) {}
// The copy works on the same archive as the original, so reads through either one advance the same
// stream.
ScriptSerializer::ScriptSerializer(const ScriptSerializer& other) : mArchive(other.mArchive), mTexts(other.mTexts) {}
ScriptSerializer::ScriptSerializer(Archive* archive, ScriptTextStore* texts) : mArchive(archive), mTexts(texts) {}
ScriptSerializer::~ScriptSerializer() = default;
// Assignment leaves the target's archive and text store as they are; unlike the copy constructor,
// it takes nothing over from the right-hand side.
ScriptSerializer& ScriptSerializer::operator=(const ScriptSerializer&) { return *this; }

bool ScriptSerializer::IsValid() const { return mArchive != nullptr; }
// Version 0 is also the answer without an archive; IsValid tells the two cases apart.
unsigned int ScriptSerializer::GetVersion() const {
  return mArchive != nullptr ? static_cast<unsigned int>(mArchive->GetVersion()) : 0u;
}

// ---- writes

int ScriptSerializer::Write(const char* String_) { return mArchive != nullptr ? mArchive->Write(String_) : 0; }
int ScriptSerializer::Write(int Value_) { return mArchive != nullptr ? mArchive->Write(Value_) : 0; }
int ScriptSerializer::Write(unsigned int Value_) { return mArchive != nullptr ? mArchive->Write(Value_) : 0; }
int ScriptSerializer::Write(long Value_) {
  if (mArchive == nullptr) return 0;
  // Where long has 64 bits, a value such as 3000000000 is refused here and nothing is written.
  // Where long has 32 bits, the test never holds.
  if (Value_ < INT_MIN || Value_ > INT_MAX) {
    LogPrintf("?ScriptSerializer: the long %ld does not fit the 32 bits it is saved in", Value_);
    return 0;
  }
  return mArchive->Write(Value_);
}
int ScriptSerializer::Write(float Value_) { return mArchive != nullptr ? mArchive->Write(Value_) : 0; }
int ScriptSerializer::Write(char Value_) { return mArchive != nullptr ? mArchive->Write(Value_) : 0; }
int ScriptSerializer::Write(unsigned char Value_) { return mArchive != nullptr ? mArchive->Write(Value_) : 0; }
int ScriptSerializer::Write(unsigned short Value_) { return mArchive != nullptr ? mArchive->Write(Value_) : 0; }
int ScriptSerializer::Write(bool Value_) { return mArchive != nullptr ? mArchive->Write(Value_) : 0; }

// A handle travels as its object's id, 0 for none.
int ScriptSerializer::Write(Actor& Actor_) { return mArchive != nullptr ? mArchive->Write(Actor_.GetID()) : 0; }
// The cast selects the Actor overload. Without it this call would resolve to itself and recurse
// without end; the same goes for the overloads below.
int ScriptSerializer::Write(GameObject& Obj_) { return Write(static_cast<Actor&>(Obj_)); }
int ScriptSerializer::Write(Person& Person_) { return Write(static_cast<Actor&>(Person_)); }
int ScriptSerializer::Write(Vehicle& Vehicle_) { return Write(static_cast<Actor&>(Vehicle_)); }
int ScriptSerializer::Write(OpenHouse& House_) { return Write(static_cast<Actor&>(House_)); }
int ScriptSerializer::Write(FireObject& Fireobject_) { return Write(static_cast<Actor&>(Fireobject_)); }
int ScriptSerializer::Write(SpawnPoint& SpawnPoint_) { return Write(static_cast<Actor&>(SpawnPoint_)); }
int ScriptSerializer::Write(Path& Path_) { return Write(static_cast<Actor&>(Path_)); }

// Stores the count first and then one id per entry, the layout ReadList expects. An empty list is
// just the count 0. The result is the sum of the archive's results.
template <class H>
int ScriptSerializer::WriteList(const HandleList<H>& list) {
  if (mArchive == nullptr) return 0;
  int result = mArchive->Write(static_cast<unsigned int>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) result += mArchive->Write(IdOf(list.At(i)));
  return result;
}

int ScriptSerializer::Write(ActorList& List_) { return WriteList(List_); }
int ScriptSerializer::Write(GameObjectList& List_) { return WriteList(List_); }
int ScriptSerializer::Write(PersonList& List_) { return WriteList(List_); }
int ScriptSerializer::Write(VehicleList& List_) { return WriteList(List_); }
int ScriptSerializer::Write(FireObjectList& List_) { return WriteList(List_); }
int ScriptSerializer::Write(OpenHouseList& List_) { return WriteList(List_); }
int ScriptSerializer::Write(PathList& List_) { return WriteList(List_); }

int ScriptSerializer::Write(Vector& Value_) {
  if (mArchive == nullptr) return 0;
  return mArchive->Write(Value_.x) + mArchive->Write(Value_.y) + mArchive->Write(Value_.z);
}

// ---- reads

template <class T>
int ScriptSerializer::ReadValue(T& value) {
  // Reads into a temporary and copies it out only on success, so callers can preset a default and
  // keep it when the read fails.
  if (mArchive == nullptr) return 0;
  T read{};
  const int result = mArchive->Read(read);
  if (result > 0) value = read;
  return result;
}

// On failure String_ keeps its old pointer and the result is 0.
int ScriptSerializer::Read(char*& String_) {
  if (mArchive == nullptr) return 0;
  char* text = nullptr;
  const int result = mArchive->ReadAlloc(&text);
  if (result <= 0 || text == nullptr) {
    delete[] text;
    return 0;
  }
  // The text belongs to the mission: it goes with the mission's store.
  if (mTexts != nullptr) {
    const int length = static_cast<int>(std::strlen(text));
    // Allocate gets the length without the terminator, yet length + 1 bytes are copied: for "abc"
    // it is asked for 3 and receives 4. The store has to provide room for the closing zero.
    char* kept = mTexts->Allocate(length);
    std::memcpy(kept, text, static_cast<size_t>(length) + 1);
    delete[] text;
    String_ = kept;
  } else {
    // With no store the caller receives the archive's own array and must release it with delete[].
    String_ = text;
  }
  return result;
}

int ScriptSerializer::Read(int& Value_) { return ReadValue(Value_); }
int ScriptSerializer::Read(unsigned int& Value_) { return ReadValue(Value_); }
int ScriptSerializer::Read(long& Value_) { return ReadValue(Value_); }
int ScriptSerializer::Read(float& Value_) { return ReadValue(Value_); }
int ScriptSerializer::Read(char& Value_) { return ReadValue(Value_); }
int ScriptSerializer::Read(unsigned char& Value_) { return ReadValue(Value_); }
int ScriptSerializer::Read(unsigned short& Value_) { return ReadValue(Value_); }
int ScriptSerializer::Read(bool& Value_) { return ReadValue(Value_); }

// False means either a stored false or a failed read; use Read(bool&) where the difference
// matters.
bool ScriptSerializer::ReadBool() {
  bool value = false;
  return ReadValue(value) > 0 && value;
}

// Splits success from the archive's result, so that the handle reads can return that result after
// their lookup.
bool ScriptSerializer::ReadId(int& id, int& result) {
  result = ReadValue(id);
  return result > 0;
}

// A failed read leaves the handle alone. An id that finds no object sets it to an empty handle and
// still returns the positive result, so check the handle, not the result, to learn whether the
// object exists.
int ScriptSerializer::Read(Actor& Actor_) {
  int id = -1, result = 0;
  if (!ReadId(id, result)) return 0;
  Actor_ = Actor(Lookup(&EScene::GetActor, id));
  return result;
}

// The stream holds only an id and not the kind of object; the type of the handle being read
// decides which getter is asked.
int ScriptSerializer::Read(GameObject& Obj_) {
  int id = -1, result = 0;
  if (!ReadId(id, result)) return 0;
  Obj_ = GameObject(Lookup(&EScene::GetObject, id));
  return result;
}

int ScriptSerializer::Read(Person& Person_) {
  int id = -1, result = 0;
  if (!ReadId(id, result)) return 0;
  Person_ = Person(Lookup(&EScene::GetPerson, id));
  return result;
}

int ScriptSerializer::Read(Vehicle& Vehicle_) {
  int id = -1, result = 0;
  if (!ReadId(id, result)) return 0;
  Vehicle_ = Vehicle(Lookup(&EScene::GetVehicle, id));
  return result;
}

int ScriptSerializer::Read(OpenHouse& House_) {
  int id = -1, result = 0;
  if (!ReadId(id, result)) return 0;
  House_ = OpenHouse(Lookup(&EScene::GetOpenHouse, id));
  return result;
}

int ScriptSerializer::Read(FireObject& Fireobject_) {
  int id = -1, result = 0;
  if (!ReadId(id, result)) return 0;
  Fireobject_ = FireObject(Lookup(&EScene::GetFireObject, id));
  return result;
}

int ScriptSerializer::Read(SpawnPoint& SpawnPoint_) {
  int id = -1, result = 0;
  if (!ReadId(id, result)) return 0;
  SpawnPoint_ = SpawnPoint(Lookup(&EScene::GetSpawnPoint, id));
  return result;
}

int ScriptSerializer::Read(Path& Path_) {
  int id = -1, result = 0;
  if (!ReadId(id, result)) return 0;
  Path_ = Path(Lookup(&EScene::GetPath, id));
  return result;
}

template <class H, class Find>
int ScriptSerializer::ReadList(HandleList<H>& list, Find find) {
  if (mArchive == nullptr) return 0;
  unsigned int count = 0;
  int result = ReadValue(count);
  if (result <= 0) return 0;
  // Every entry takes at least one stored integer: a count beyond the bytes
  // left is damage, and nothing is allocated for it.
  const int left = mArchive->GetBytesLeft();
  // With 20 bytes left, a plain archive can hold at most 20 / 4 = 5 entries and a tagged one 20 /
  // 8 = 2. The limit also keeps count within int for the casts below.
  if (count > static_cast<unsigned int>(left / IntBytes(*mArchive))) {
    LogPrintf("?ScriptSerializer: a list of %u entries does not fit the %d bytes left", count, left);
    return 0;
  }
  // All ids are read before the list is touched, so a stream that breaks off midway leaves the old
  // list intact. The bytes already read stay consumed.
  std::vector<int> ids(count);
  for (unsigned int i = 0; i < count; ++i) {
    int id = -1;
    const int one = ReadValue(id);
    if (one <= 0) return 0;
    ids[i] = id;
    result += one;
  }
  list.Clear();
  list.SetSize(static_cast<int>(count));
  for (unsigned int i = 0; i < count; ++i) {
    auto* object = ids[i] > 0 ? find(ids[i]) : nullptr;
    // An id without an object still fills its slot with an empty handle, so the list has the saved
    // length and order.
    list.Set(static_cast<int>(i), object != nullptr ? new H(object) : new H());
  }
  return result;
}

// The lambda binds the getter that fits the list; the handle type H must be constructible from the
// pointer it returns.
int ScriptSerializer::Read(ActorList& List_) {
  return ReadList(List_, [](int id) { return Lookup(&EScene::GetActor, id); });
}
int ScriptSerializer::Read(GameObjectList& List_) {
  return ReadList(List_, [](int id) { return Lookup(&EScene::GetObject, id); });
}
int ScriptSerializer::Read(PersonList& List_) {
  return ReadList(List_, [](int id) { return Lookup(&EScene::GetPerson, id); });
}
int ScriptSerializer::Read(VehicleList& List_) {
  return ReadList(List_, [](int id) { return Lookup(&EScene::GetVehicle, id); });
}
int ScriptSerializer::Read(FireObjectList& List_) {
  return ReadList(List_, [](int id) { return Lookup(&EScene::GetFireObject, id); });
}
int ScriptSerializer::Read(OpenHouseList& List_) {
  return ReadList(List_, [](int id) { return Lookup(&EScene::GetOpenHouse, id); });
}
int ScriptSerializer::Read(PathList& List_) {
  return ReadList(List_, [](int id) { return Lookup(&EScene::GetPath, id); });
}

int ScriptSerializer::Read(Vector& Value_) {
  if (mArchive == nullptr) return 0;
  // The three parts are gathered in locals, so Value_ changes only when all of them were read and
  // never ends up half old, half new.
  float x = 0.0f, y = 0.0f, z = 0.0f;
  const int rx = mArchive->Read(x);
  if (rx <= 0) return 0;
  const int ry = mArchive->Read(y);
  if (ry <= 0) return 0;
  const int rz = mArchive->Read(z);
  if (rz <= 0) return 0;
  Value_.Set(x, y, z);
  return rx + ry + rz;
}

}  // namespace ScriptApi
