#pragma once
// The members fuzzer: its input decoder, the handles and arguments the calls
// take, and the run over one input. The calls themselves are generated from
// the member tables (make_members_fuzzer.py).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <string>

#include "Scripting/scripthandles.h"
#include "Scripting/scriptlists.h"

namespace ScriptApi {

// Values by type from the input bytes; zeros once the input is used up.
class MembersFuzzInput {
 public:
  MembersFuzzInput(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
  bool More() const { return mPos < mSize; }
  unsigned char Byte() { return mPos < mSize ? mData[mPos++] : 0; }
  bool Bool() { return (Byte() & 1) != 0; }
  // Ids and counts: small ones, the scene's first ids, the extremes, or any.
  int Int() {
    switch (Byte() % 4) {
      case 0: return static_cast<int>(Byte()) - 8;
      case 1: return Byte() % 32;
      case 2: return Bool() ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
      default: {
        int32_t v = 0;
        for (int i = 0; i < 4; ++i) v = static_cast<int32_t>((static_cast<uint32_t>(v) << 8) | Byte());
        return v;
      }
    }
  }
  float Float() {
    switch (Byte() % 6) {
      case 0: return std::numeric_limits<float>::quiet_NaN();
      case 1: return Bool() ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
      case 2: return 0.0f;
      case 3: return static_cast<float>(static_cast<int>(Byte()) - 128) * 10.0f;
      case 4: return Bool() ? 1e30f : -1e30f;
      default: {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = (bits << 8) | Byte();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
      }
    }
  }
  // Null, empty, a long text, a name of the fuzz scene, or bytes of the input.
  // Each text lives as long as the input, so one call may take several.
  const char* Text() {
    switch (Byte() % 5) {
      case 0: return nullptr;
      case 1: return "";
      case 2: return mTexts.emplace_back(4000, 'x').c_str();
      case 3: return Bool() ? "FuzzObject" : "FuzzPath";
      default: {
        std::string& text = mTexts.emplace_back();
        for (int n = Byte() % 64; n > 0 && More(); --n) {
          const char c = static_cast<char>(Byte());
          if (c != '\0') text += c;
        }
        return text.c_str();
      }
    }
  }
  Vector& Vec(Vector& v) {
    v.Set(Float(), Float(), Float());
    return v;
  }
  template <class T>
  T* Pick(T* valid) {
    switch (Byte() % 3) {
      case 0: return nullptr;
      case 1: return &mEmpty<T>;
      default: return valid;
    }
  }

 private:
  template <class T>
  static inline T mEmpty{};
  const uint8_t* mData;
  size_t mSize;
  size_t mPos = 0;
  std::deque<std::string> mTexts;
};

// The handles of the fuzz scene (made by MembersFuzzPrepare) and the
// arguments passed by reference.
struct MembersFuzzArgs {
  Vector vec;
  float r[9] = {};
  Actor* actor = nullptr;
  GameObject* object = nullptr;
  Path* path = nullptr;
  Person* person = nullptr;
  FireObjectList fires;
};

struct MembersFuzzScene {
  GameObject object, vehicle, person;
  OpenHouse house;
  FireObject fire;
  Path path;
  SpawnPoint spawn;
  Person personHandle;
  Actor actor;
};

// Fills gScene with one bare object of every kind; their handles.
MembersFuzzScene MembersFuzzPrepare();
// Calls members as the input says: per call a class, a valid or an empty handle, a member and
// its arguments.
void MembersFuzzRun(MembersFuzzScene& scene, const uint8_t* data, size_t size);

int MembersFuzzCountGameObject();
int MembersFuzzCountFireObject();
int MembersFuzzCountPath();
int MembersFuzzCountOpenHouse();
int MembersFuzzCountSpawnPoint();
void MembersFuzzCallGameObject(MembersFuzzInput& in, GameObject& h, MembersFuzzArgs& a);
void MembersFuzzCallFireObject(MembersFuzzInput& in, FireObject& h, MembersFuzzArgs& a);
void MembersFuzzCallPath(MembersFuzzInput& in, Path& h, MembersFuzzArgs& a);
void MembersFuzzCallOpenHouse(MembersFuzzInput& in, OpenHouse& h, MembersFuzzArgs& a);
void MembersFuzzCallSpawnPoint(MembersFuzzInput& in, SpawnPoint& h, MembersFuzzArgs& a);

}  // namespace ScriptApi
