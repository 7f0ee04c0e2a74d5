// The editor's core paths beside their plain counterparts in the same run:
// - 100,000 object commands recorded in the undo history at its default memory limit, against
//   the same commands kept in a std::deque cut to the same count (counter "last/first": the
//   time of the last 10,000 records over the first 10,000);
// - a map of 2,000 objects loaded through the editor, against the map layer's load alone;
// - the scene's frame update over 2,000 objects with the editor running, against the game's (the
//   editor's walks over the objects follow changes only; counter "walks"). Each frame ends as a
//   drawn one does, so the debug lines and texts it queued do not pile up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <memory>

#include "editor/objectcommand.h"
#include "engine/core/viscore.h"
#include "tests/editor/editorsession.h"
#include "world/egenericobject.h"
#include "world/mapfile.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kObjects = 2000;
const char16_t* const kMap = u"mod:/Maps/bench.z4m";

EditorSession& Session() {
  static EditorSession& session = [&]() -> EditorSession& {
    EditorSession& s = EditorSession::Get("editor_core_benchmark");
    Prototype* box = EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/box.z4p"));
    for (int i = 0; box != nullptr && i < kObjects; ++i)
      if (EGenericObject* object = gScene->CreateObject(box, -1))
        object->SetPosition(VisVector_cl(float(i % 50) * 60.0f, float(i / 50) * 60.0f, 0.0f));
    gEditor->SaveMap(BLWString(kMap));
    return s;
  }();
  return session;
}

EGenericObject* AnyObject() {
  auto* n = gScene->mObjects.First();
  return n != nullptr ? n->value : nullptr;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void HistoryRecords100000ObjectCommands(benchmark::State& state) {
  Session();
  cvar::z4_undomemory().SetInt(32768);
  EGenericObject* object = AnyObject();
  if (object == nullptr) return state.SkipWithError("no object");
  UndoHistory& history = gEditor->GetUndoHistory();
  double first = 0.0, last = 0.0;
  for (auto _ : state) {
    history.ClearHistory();
    auto mark = std::chrono::steady_clock::now();
    for (int i = 0; i < kRecords; ++i) {
      if (i == 10000) first += Seconds(mark);
      if (i == kRecords - 10000) mark = std::chrono::steady_clock::now();
      history.Push(new ObjectCommand(object, ObjectCommand::kMove), true);
    }
    last += Seconds(mark);
  }
  state.counters["kept"] = history.GetUndoCount();
  state.counters["last/first"] = first > 0.0 ? last / first : 0.0;
  history.ClearHistory();
}
BENCHMARK(HistoryRecords100000ObjectCommands)->Unit(benchmark::kMillisecond);

void DequeKeeps100000ObjectCommands(benchmark::State& state) {
  Session();
  EGenericObject* object = AnyObject();
  if (object == nullptr) return state.SkipWithError("no object");
  // The history's limit is in kilobytes.
  const size_t keep = size_t((32768 << 10) / ObjectCommand::kSize);
  std::deque<std::unique_ptr<ObjectCommand>> commands;
  for (auto _ : state) {
    commands.clear();
    for (int i = 0; i < kRecords; ++i) {
      commands.push_back(std::make_unique<ObjectCommand>(object, ObjectCommand::kMove));
      if (commands.size() > keep) commands.pop_front();
    }
  }
  state.counters["kept"] = double(commands.size());
}
BENCHMARK(DequeKeeps100000ObjectCommands)->Unit(benchmark::kMillisecond);

void EditorLoadsAMapOf2000Objects(benchmark::State& state) {
  Session();
  int loaded = 0;
  for (auto _ : state) loaded += gEditor->LoadMap(BLWString(kMap)) ? 1 : 0;
  state.counters["objects"] = gScene->mObjects.GetCount();
  if (loaded != int(state.iterations())) state.SkipWithError("a load failed");
}
BENCHMARK(EditorLoadsAMapOf2000Objects)->Unit(benchmark::kMillisecond);

void MapFileLoadsAMapOf2000Objects(benchmark::State& state) {
  Session();
  int loaded = 0;
  for (auto _ : state) loaded += MapFile::Load(BLWString(kMap)) ? 1 : 0;
  state.counters["objects"] = gScene->mObjects.GetCount();
  if (loaded != int(state.iterations())) state.SkipWithError("a load failed");
}
BENCHMARK(MapFileLoadsAMapOf2000Objects)->Unit(benchmark::kMillisecond);

void SceneUpdateOf2000ObjectsInTheEditor(benchmark::State& state) {
  Session();
  SceneLink& link = GetSceneLink();
  link.editorDisplayOptions = [] { return gEditor != nullptr ? gEditor->GetHiddenFlags() : 0u; };
  gScene->Update();
  const EditorFrameLists& lists = gScene->GetEditorFrameLists();
  const uint32_t walks = lists.objectWalks;
  for (auto _ : state) {
    gScene->Update();
    VisCore::Get().EndFrame();
  }
  link.editorDisplayOptions = nullptr;
  state.counters["objects"] = gScene->mObjects.GetCount();
  state.counters["fires"] = gScene->mFireObjects.GetCount();
  // The walks over every object redone during the run (none while nothing changes), and what each
  // frame still visits.
  state.counters["walks"] = double(lists.objectWalks - walks);
  state.counters["moving"] = double(lists.moving.size());
  state.counters["named"] = double(lists.named.size());
  state.counters["lit"] = double(lists.lit.size());
}
BENCHMARK(SceneUpdateOf2000ObjectsInTheEditor)->Unit(benchmark::kMicrosecond);

void SceneUpdateOf2000ObjectsInTheGame(benchmark::State& state) {
  Session();
  SceneLink& link = GetSceneLink();
  // A running single-player game (mode 0), as the game's frame takes it.
  auto exists = link.editorExists;
  auto mode = link.gameMode;
  link.editorExists = [] { return false; };
  link.gameMode = [] { return 0; };
  for (auto _ : state) {
    gScene->Update();
    VisCore::Get().EndFrame();
  }
  link.editorExists = exists;
  link.gameMode = mode;
  state.counters["objects"] = gScene->mObjects.GetCount();
}
BENCHMARK(SceneUpdateOf2000ObjectsInTheGame)->Unit(benchmark::kMicrosecond);

}  // namespace
