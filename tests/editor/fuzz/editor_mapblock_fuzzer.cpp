// Reads one part of a map's scene block onto the editor's world, its tools listening, the editor's
// test map with every kind of map element loaded once: the first byte picks the part
// (EScene::MapPart), the second the block version (256 + byte % 37), the rest is the part. A
// refused part has printed its error line and the history stays; what the part added leaves the
// world as the editor's delete takes it (its tools' lists let go of it), so that every input reads
// onto the same map.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "router/eroutefinder.h"
#include "tests/world/fuzz/mappartfuzz.h"
#include "tests/editor/editorsession.h"
#include "world/eactor.h"

namespace {

bool gErrorLine = false;

void NoteErrorLine(const BLString& line) {
  if (line.Length() > 1 && (line[0] == '?' || line[0] == '!')) gErrorLine = true;
}


// The test map once, its grid kept in a file to be read back after a grid part.
bool Ready(EditorSession& s) {
  static const bool ready = [&s] {
    if (!gEditor->LoadMap(BLWString(u"base:/Maps/editorall.z4m"))) return false;
    gEditor->GetUndoHistory().ClearHistory();
    ClearMapPartTables(*gScene);
    BLFile* file = BLFileSystem::GetInstance()->Open(BLWString(u"mod:/Maps/grid.bin"), BLFM_WRITE);
    if (file == nullptr) return false;
    const bool written = gScene->GetSceneGrid().WriteMap(file);
    BLFileSystem::Close(file);
    (void)s;
    return written;
  }();
  return ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EditorSession& s = EditorSession::Get("editor_mapblock_fuzzer");
  if (!Ready(s) || size < 2 || size > (1 << 20)) return 0;
  if (!EditorSession::Write(s.ModFile("Maps/part.bin"), data + 2, size - 2)) return 0;
  const int part = data[0] % EScene::kMapPartCount;
  const uint32_t version = 256 + data[1] % 37;
  EScene& scene = *gScene;
  std::vector<int32_t> before;
  for (auto* n = scene.mActors.First(); n != nullptr; n = scene.mActors.Next(n)) before.push_back(n->key);
  const int undo = gEditor->GetUndoHistory().GetUndoCount();
  BLFile* file = BLFileSystem::GetInstance()->Open(BLWString(u"mod:/Maps/part.bin"), BLFM_READ);
  if (file == nullptr) return 0;
  // The toolkit's console window hands every line on to the session's console.
  const Console::LineCallback previous = s.console.GetLineCallback();
  gErrorLine = false;
  s.console.SetLineCallback(NoteErrorLine);
  const bool read = scene.ReadMapPart(part, file, version);
  s.console.SetLineCallback(previous);
  BLFileSystem::Close(file);
  // A damaged part says so; reading a part records nothing to undo.
  if (!read && !gErrorLine) __builtin_trap();
  if (gEditor->GetUndoHistory().GetUndoCount() != undo) __builtin_trap();
  // The actors the part added go, by id: one may take others with it.
  std::vector<int32_t> added;
  size_t kept = 0;
  for (auto* n = scene.mActors.First(); n != nullptr; n = scene.mActors.Next(n)) {
    while (kept < before.size() && before[kept] < n->key) ++kept;
    if (kept == before.size() || before[kept] != n->key) added.push_back(n->key);
  }
  for (int32_t id : added)
    if (EActor* actor = scene.GetActor(id); actor != nullptr && actor->mID == id) {
      scene.RemoveActor(actor);
      delete actor;
    }
  gEditor->GetUndoHistory().ClearHistory();
  ClearMapPartTables(scene);
  if (part == EScene::kMapPartGrid)
    if (BLFile* grid = BLFileSystem::GetInstance()->Open(BLWString(u"mod:/Maps/grid.bin"), BLFM_READ)) {
      if (!scene.GetSceneGrid().ReadMap(grid)) __builtin_trap();
      BLFileSystem::Close(grid);
    }
  return 0;
}
