#pragma once
// The readers of fire and energy on one input, shared by the fuzzer
// world_fire_fuzzer and the test that reads its seeds. The first byte picks
// the element (bits 0-3: 0 fire object, 1 materials file, 2 force field,
// 3 force volume, 4 blood spot, 5 dirt spot, 6 ground print, 7 the blood-spot
// event; others read nothing) and the form (bits 4-5: 0 the map block, 1 the
// save state in an archive file, 2 the network stream); the rest is the
// block. Fires have all three forms, force fields and volumes the first two,
// spots and prints the save state only, the event the network stream only
// and the materials file is XML text whatever the form. An element that read
// its block writes it back; a fire read from a save then runs a few times,
// and the materials read are tried by a burning fire of each.
#include <cstddef>
#include <cstdint>
#include <string>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blwstring.h"
#include "baselib/xml/xmldocument.h"
#include "net/mpevent.h"
#include "world/ebloodspot.h"
#include "world/edirtspot.h"
#include "world/efireobject.h"
#include "world/egroundprint.h"
#include "world/escene.h"
#include "world/forcefield.h"
#include "world/forcevolume.h"
#include "world/material.h"
#include "world/mpscenestateevent.h"

namespace firefuzz {

enum Element {
  kFire,
  kMaterials,
  kForceField,
  kForceVolume,
  kBloodSpot,
  kDirtSpot,
  kGroundPrint,
  kBloodSpotEvent,
  kElementCount
};
enum Form { kMapBlock = 0, kSaveState = 1, kStream = 2 };

// Runs of a fire after its save state was read.
constexpr int kRunsAfterRead = 3;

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

// The save state from the archive file, written back to out and read again
// by a second element from a memory stream.
template <class Element>
bool ReadSaveState(Element& element, Element& again, const BLWString& in, const BLWString& out) {
  bool read = false;
  {
    Archive archive;
    if (!archive.OpenRead(in.c_str(), nullptr, nullptr, BLFM_READ, false)) return false;
    archive.SetVersion(int(EScene::kSaveStreamVersion));
    read = element.SerializeFrom(archive);
  }
  if (!read) return false;
  {
    Archive archive;
    if (archive.OpenWrite(out.c_str(), nullptr, 0, BLFM_WRITE)) element.SerializeTo(archive);
  }
  MemoryArchive copy;
  copy.SetVersion(int(EScene::kSaveStreamVersion));
  element.SerializeTo(copy);
  again.SerializeFrom(copy);
  return true;
}

inline bool ReadFire(int form, const BLWString& in, const BLWString& out, const uint8_t* body, size_t size) {
  EFireObject fire;
  if (form == kMapBlock) return ReadMapBlock(fire, in, out);
  if (form == kSaveState) {
    EFireObject again;
    if (!ReadSaveState(fire, again, in, out)) return false;
    for (int run = 0; run < kRunsAfterRead; ++run) fire.Think();
    return true;
  }
  if (form != kStream) return false;
  // The change record on a client's fire with its state twin; then the
  // fire's own record of what changed.
  EFireObject twin;
  twin.mIsTwin = true;
  fire.mStateTwin = &twin;
  MemoryArchive stream;
  stream.SetData(body, int(size * 8));
  fire.ReadNetUpdate(&stream);
  MemoryArchive written;
  fire.WriteNetUpdate(&written, 1);
  fire.mStateTwin = nullptr;
  return true;
}

// The text as the scene's materials; a burning fire of each material runs,
// then the scene has "Standard" alone again.
inline bool ReadMaterials(const uint8_t* body, size_t size) {
  const std::string text(reinterpret_cast<const char*>(body), size);
  XmlDocument document;
  document.Parse(BLWString(text.c_str()).Text());
  gScene->TakeMaterials(document);
  for (auto* n = gScene->mMaterials.First(); n != nullptr; n = gScene->mMaterials.Next(n)) {
    EFireObject fire;
    fire.SetMaterial(n->value->mName);
    fire.AddEnergy(1e6f, 1.0f, nullptr);
    for (int run = 0; run < kRunsAfterRead; ++run) fire.Think();
  }
  gScene->TakeMaterials(XmlDocument());
  return document.FirstChildElement() != nullptr;
}

template <class Element>
bool ReadBlocks(int form, const BLWString& in, const BLWString& out) {
  Element element;
  if (form == kMapBlock) return ReadMapBlock(element, in, out);
  Element again;
  return form == kSaveState && ReadSaveState(element, again, in, out);
}

template <class Mark>
bool ReadMark(int form, const BLWString& in, const BLWString& out) {
  Mark mark, again;
  return form == kSaveState && ReadSaveState(mark, again, in, out);
}

// The event from the stream, executed as coming from the host.
inline bool ReadBloodSpotEvent(int form, const uint8_t* body, size_t size) {
  if (form != kStream) return false;
  MemoryArchive stream;
  stream.SetData(body, int(size * 8));
  MPAddBloodspotEvent event;
  if (!event.Read(stream)) return false;
  event.Execute(MPEvent::kHost);
  MemoryArchive written;
  event.Write(written);
  return true;
}

inline bool ReadOne(const uint8_t* data, size_t size, const BLWString& in, const BLWString& out) {
  if (size == 0 || gScene == nullptr) return false;
  const int element = data[0] & 15, form = (data[0] >> 4) & 3;
  const uint8_t* body = data + 1;
  const size_t bodySize = size - 1;
  switch (element) {
    case kFire: return ReadFire(form, in, out, body, bodySize);
    case kMaterials: return ReadMaterials(body, bodySize);
    case kForceField: return ReadBlocks<ForceField>(form, in, out);
    case kForceVolume: return ReadBlocks<ForceVolume>(form, in, out);
    case kBloodSpot: return ReadMark<EBloodSpot>(form, in, out);
    case kDirtSpot: return ReadMark<EDirtSpot>(form, in, out);
    case kGroundPrint: return ReadMark<EGroundPrint>(form, in, out);
    case kBloodSpotEvent: return ReadBloodSpotEvent(form, body, bodySize);
    default: return false;
  }
}

// Reads the input's block; true when the element took it. The input's body
// must already be in the file in; out receives what is written back. The
// scene is emptied afterwards (an event's spot and an explosion's field
// stay in it).
inline bool ReadFireInput(const uint8_t* data, size_t size, const BLWString& in, const BLWString& out) {
  const bool read = ReadOne(data, size, in, out);
  if (gScene != nullptr) gScene->Clear();
  return read;
}

}  // namespace firefuzz
