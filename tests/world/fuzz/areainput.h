#pragma once
// The map areas' and buildings' readers on one input, shared by the fuzzer
// world_area_fuzzer and the test that reads its seeds. The first byte picks
// the element (bits 0-3: 0 liquid, 1 decal, 2 detail polygon, 3 trigger,
// 4 street, 5 virtual object, 6 waiting point, 7 stopping point, 8 open
// house, 9 house, 10 plain object; others read nothing) and the form (bits
// 4-5: 0 the map block, 1 the save state in an archive file, 2 the network
// delta, which only the virtual object and the open house have); the rest
// is the block. An element that read its block writes it back. The open
// house's blocks name "fuzz_floor.z4p", an open-house prototype with three
// doors (one of them the entrance, in a group with another) that
// FileAreaFuzzPrototypes files in the catalogue (in the current folder).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blwstring.h"
#include "world/decal.h"
#include "world/detailpolygon.h"
#include "world/eopenhouse.h"
#include "world/eprototypedoor.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/estoppingpoint.h"
#include "world/estreet.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/house.h"
#include "world/liquid.h"
#include "world/object.h"
#include "world/prototypeopenhouse.h"
#include "world/waitingpoint.h"

namespace areafuzz {

enum Element {
  kLiquid,
  kDecal,
  kDetailPolygon,
  kTrigger,
  kStreet,
  kVirtualObject,
  kWaitingPoint,
  kStoppingPoint,
  kOpenHouse,
  kHouse,
  kObject,
  kElementCount
};
enum Form { kMapBlock = 0, kSaveState = 1, kDelta = 2 };

inline const char16_t* OpenHousePrototypeName() { return u"fuzz_floor.z4p"; }

// Files the open-house prototype once in the catalogue (whose current folder is the caller's) and
// finds it again on later calls, looked up each time: a test's catalogue dies with the test. Null
// when it cannot.
inline PrototypeOpenHouse* FileAreaFuzzPrototypes() {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  Prototype* found = manager->GetPrototype(BLWString(OpenHousePrototypeName()));
  if (found == nullptr)
    found = manager->NewPrototype(Prototype::kOpenHouses, BLWString(u""), BLWString(OpenHousePrototypeName()));
  auto* prototype =
      found != nullptr && found->mCategory == Prototype::kOpenHouses ? static_cast<PrototypeOpenHouse*>(found) : nullptr;
  if (prototype == nullptr || prototype->mDoors.GetCount() > 0) return prototype;
  const int ids[] = {203, 205, 207};
  for (int i = 0; i < 3; ++i) {
    auto* door = new EPrototypeDoor();
    door->mId = ids[i];
    door->mEntrance = i == 0;
    door->mGroupId = i < 2 ? 1 : 0;
    door->mDoorType = i == 2 ? 1 : 0;
    door->mPosition.Set(float(100 * i), -400.0f, 0.0f);
    prototype->mDoors.Add(door);
  }
  return prototype;
}

template <class Element>
bool ReadMapBlock(Element& element, const BLWString& in, const BLWString& out) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  bool read = false;
  if (BLFile* file = fs->Open(in, BLFM_READ, false)) {
    read = element.ReadFromMap(file);
    fs->Close(file);
  }
  if (!read) return false;
  if (BLFile* file = fs->Open(out, BLFM_WRITE, false)) {
    element.WriteToMap(file);
    fs->Close(file);
  }
  return true;
}

template <class Element>
bool ReadSaveState(Element& element, const BLWString& in, const BLWString& out) {
  bool read = false;
  {
    Archive archive;
    if (!archive.OpenRead(in.c_str(), nullptr, nullptr, BLFM_READ, false)) return false;
    archive.SetVersion(int(EScene::kSaveStreamVersion));
    read = element.SerializeFrom(archive);
  }
  if (!read) return false;
  Archive archive;
  if (archive.OpenWrite(out.c_str(), nullptr, 0, BLFM_WRITE)) element.SerializeTo(archive);
  return true;
}

// The delta applied on a client element with its state twin, then the
// element's own delta written.
template <class Element>
bool ReadDelta(Element& element, Element& twin, const uint8_t* data, size_t size) {
  twin.mIsTwin = true;
  element.mStateTwin = &twin;
  MemoryArchive stream;
  stream.SetData(data, int(size * 8));
  element.ReadNetUpdate(&stream);
  MemoryArchive out;
  element.WriteNetUpdate(&out, 1);
  element.mStateTwin = nullptr;
  return true;
}

// Elements the map readers add to the scene are taken out again there.
template <class Element>
void Forget(Element* element) {
  if (gScene != nullptr && gScene->GetActor(element->mID) == element) {
    gScene->RemoveActor(element);
    return;
  }
  delete element;
}

template <class Element, class Make>
bool ReadElement(int form, Make make, const BLWString& in, const BLWString& out, const uint8_t* data, size_t size) {
  Element* element = make();
  bool read = false;
  if (form == kMapBlock) {
    read = ReadMapBlock(*element, in, out);
  } else if (form == kSaveState) {
    read = ReadSaveState(*element, in, out);
  } else if constexpr (std::is_same_v<Element, EVirtualObject> || std::is_same_v<Element, EOpenHouse>) {
    Element* twin = make();
    read = ReadDelta(*element, *twin, data, size);
    delete twin;
  }
  Forget(element);
  return read;
}

inline bool ReadOneArea(const uint8_t* data, size_t size, const BLWString& in, const BLWString& out);

// Reads the input's block; true when the element took it. The input's
// body must already be in the file in; out receives what is written back.
// The scene is emptied afterwards (a stop's waiting point stays in it).
inline bool ReadAreaInput(const uint8_t* data, size_t size, const BLWString& in, const BLWString& out) {
  const bool read = ReadOneArea(data, size, in, out);
  if (gScene != nullptr) gScene->Clear();
  return read;
}

inline bool ReadOneArea(const uint8_t* data, size_t size, const BLWString& in, const BLWString& out) {
  if (size == 0 || gScene == nullptr) return false;
  const int element = data[0] & 15, form = (data[0] >> 4) & 3;
  const uint8_t* body = data + 1;
  const size_t bodySize = size - 1;
  switch (element) {
    case kLiquid:
      return ReadElement<Liquid>(
          form, [] { return new Liquid(); }, in, out, body, bodySize);
    case kDecal:
      return ReadElement<Decal>(
          form, [] { return new Decal(); }, in, out, body, bodySize);
    case kDetailPolygon:
      return ReadElement<DetailPolygon>(
          form, [] { return new DetailPolygon(); }, in, out, body, bodySize);
    case kTrigger:
      return ReadElement<ETrigger>(
          form, [] { return new ETrigger(); }, in, out, body, bodySize);
    case kStreet:
      return ReadElement<EStreet>(
          form, [] { return new EStreet(); }, in, out, body, bodySize);
    case kVirtualObject:
      return ReadElement<EVirtualObject>(
          form, [] { return new EVirtualObject(); }, in, out, body, bodySize);
    case kWaitingPoint:
      return ReadElement<WaitingPoint>(
          form, [] { return new WaitingPoint(); }, in, out, body, bodySize);
    case kStoppingPoint:
      return ReadElement<EStoppingPoint>(
          form, [] { return new EStoppingPoint(); }, in, out, body, bodySize);
    case kOpenHouse:
      return ReadElement<EOpenHouse>(
          form,
          [form] {
            if (form != kDelta) return new EOpenHouse();
            auto* house = new EOpenHouse(FileAreaFuzzPrototypes());
            house->InitChildren();
            return house;
          },
          in, out, body, bodySize);
    case kHouse:
      return ReadElement<House>(
          form, [] { return new House(); }, in, out, body, bodySize);
    case kObject:
      return ReadElement<Object>(
          form, [] { return new Object(); }, in, out, body, bodySize);
    default: return false;
  }
}

}  // namespace areafuzz
