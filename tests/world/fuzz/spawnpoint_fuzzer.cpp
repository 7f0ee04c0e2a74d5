// The spawn point's readers: the first byte picks the form (bit 0: the save
// state, an archive file, else the map block) and bit 6 whether a
// single-player game runs; the rest is the block. A spawn point that read its
// block writes it back and makes one spawn attempt in a scene with the path
// "road" and the prototype "fuzz.z4p".
#include <cstddef>
#include <cstdint>
#include <memory>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/strings/blwstring.h"
#include "tests/baselib/fuzz/localinput.h"
#include "tests/world/fuzz/objectprototype.h"
#include "world/egenericobject.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/scenelink.h"

namespace {

bool ReadMap(ESpawnPoint& point, const BLWString& in, const BLWString& out) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  bool read = false;
  if (BLFile* file = fs->Open(in, BLFM_READ, false)) {
    read = point.ReadFromMap(file);
    fs->Close(file);
  }
  if (!read) return false;
  if (BLFile* file = fs->Open(out, BLFM_WRITE, false)) {
    point.WriteToMap(file);
    fs->Close(file);
  }
  return true;
}

bool ReadSave(ESpawnPoint& point, const BLWString& in) {
  Archive archive;
  if (!archive.OpenRead(in.c_str(), nullptr, nullptr, BLFM_READ, false)) return false;
  archive.SetVersion(int(EScene::kSaveStreamVersion));
  if (!point.SerializeFrom(archive)) return false;
  MemoryArchive again;
  again.SetVersion(int(EScene::kSaveStreamVersion));
  return point.SerializeTo(again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const LocalInputFile input("input.bin");
  static const LocalInputFile output("output.bin");
  if (size == 0 || !input.Write(data + 1, size - 1)) return 0;
  FileFuzzPrototype(input.Path());
  static const bool ready = [] {
    gScene = new EScene();
    EPath* road = gScene->CreatePath();
    road->SetName(BLWString(u"road"));
    road->mPoints.AddPoint(VisVector_cl(0, 0, 0));
    road->mPoints.AddPoint(VisVector_cl(1000, 0, 0));
    road->UpdateLanes();
    GetSceneLink().stepLength = [] { return 0.05f; };
    return true;
  }();
  (void)ready;
  SceneLink& link = GetSceneLink();
  link.gameMode = (data[0] & 64) != 0 ? +[] { return 0; } : +[] { return -1; };
  const BLWString in(input.Path().c_str()), out(output.Path().c_str());
  auto point = std::make_unique<ESpawnPoint>();
  const bool read = (data[0] & 1) != 0 ? ReadSave(*point, in) : ReadMap(*point, in, out);
  if (!read || gScene->AddActor(point.get(), false) == nullptr) return 0;
  ESpawnPoint* filed = point.release();
  filed->SetCountdown(0.0f);
  filed->Update();
  // The objects it made go with it.
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.First()) gScene->RemoveActor(n->value);
  gScene->RemoveActor(filed);
  return 0;
}
