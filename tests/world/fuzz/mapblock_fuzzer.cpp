// Reads one part of a map's scene block onto a map loaded once (the editor's test map with every
// kind of map element, on a floor colour map of 2 x 2 samples): the first byte picks the part
// (EScene::MapPart), the second the block version (256 + byte % 37), the rest is the part. A
// refused part has printed its error line; what the part added to the map goes again, so that
// every input reads onto the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "baselib/console/nullconsole.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blwstring.h"
#include "router/eroutefinder.h"
#include "tests/world/fuzz/mappartfuzz.h"
#include "tests/baselib/fuzz/localinput.h"
#include "world/eactor.h"
#include "world/escene.h"
#include "world/mapfile.h"

namespace {

bool gErrorLine = false;

void NoteErrorLine(const BLString& line) {
  if (line.Length() > 1 && (line[0] == '?' || line[0] == '!')) gErrorLine = true;
}


struct MapBlockSetup {
  NullConsole console;
  LocalInputFile input{"input.bin"};
  LocalInputFile grid{"grid.bin"};
  bool ready = false;

  MapBlockSetup() {
    Console::SetCurrent(&console);
    gScene = new EScene();
    const uint16_t samples[4] = {32512, 32512, 32512, 32512};
    gScene->SetHeightMap(2, 2, samples);
    const char* source = std::getenv("KV4_SOURCE_DIR");
    const std::string map = std::string(source != nullptr ? source : ".") + "/tests/world/fuzz/mapfile/editorall.z4m";
    if (!MapFile::Load(BLWString(map.c_str()))) return;
    ClearMapPartTables(*gScene);
    // The map's grid, read back after a grid part.
    BLFile* file = BLFileSystem::GetInstance()->Open(BLWString(grid.Path().c_str()), BLFM_WRITE);
    if (file == nullptr) return;
    ready = gScene->GetSceneGrid().WriteMap(file);
    BLFileSystem::Close(file);
  }

  void RestoreGrid() {
    if (BLFile* file = BLFileSystem::GetInstance()->Open(BLWString(grid.Path().c_str()), BLFM_READ)) {
      if (!gScene->GetSceneGrid().ReadMap(file)) __builtin_trap();
      BLFileSystem::Close(file);
    }
  }
};

MapBlockSetup& TheMapBlockSetup() {
  static MapBlockSetup* setup = new MapBlockSetup();
  return *setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapBlockSetup& s = TheMapBlockSetup();
  if (!s.ready || size < 2 || size > (1 << 20) || !s.input.Write(data + 2, size - 2)) return 0;
  const int part = data[0] % EScene::kMapPartCount;
  const uint32_t version = 256 + data[1] % 37;
  EScene& scene = *gScene;
  std::vector<int32_t> before;
  for (auto* n = scene.mActors.First(); n != nullptr; n = scene.mActors.Next(n)) before.push_back(n->key);
  BLFile* file = BLFileSystem::GetInstance()->Open(BLWString(s.input.Path().c_str()), BLFM_READ);
  if (file == nullptr) return 0;
  gErrorLine = false;
  s.console.SetLineCallback(NoteErrorLine);
  const bool read = scene.ReadMapPart(part, file, version);
  s.console.SetLineCallback(nullptr);
  BLFileSystem::Close(file);
  // A damaged part says so.
  if (!read && !gErrorLine) __builtin_trap();
  // The actors the part added go, by id: one may take others with it.
  std::vector<int32_t> added;
  size_t kept = 0;
  for (auto* n = scene.mActors.First(); n != nullptr; n = scene.mActors.Next(n)) {
    while (kept < before.size() && before[kept] < n->key) ++kept;
    if (kept == before.size() || before[kept] != n->key) added.push_back(n->key);
  }
  for (int32_t id : added)
    if (EActor* actor = scene.GetActor(id); actor != nullptr && actor->mID == id) scene.RemoveActor(actor);
  ClearMapPartTables(scene);
  if (part == EScene::kMapPartGrid) s.RestoreGrid();
  return 0;
}
