// Loads the input as a map through the editor with commands in its history. A refused map leaves
// the world's objects, the history and the file as they were; an accepted one saves, loads back
// and saves again to the same bytes.
#include <cstddef>
#include <cstdint>

#include "editor/objectcommand.h"
#include "tests/editor/editorsession.h"
#include "world/egenericobject.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EditorSession& s = EditorSession::Get("editor_map_fuzzer");
  const std::filesystem::path input = s.ModFile("Maps/input.z4m");
  if (!EditorSession::Write(input, data, size)) return 0;
  // A history with a placed, a moved and a deleted object.
  static Prototype* box =
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/box.z4p"));
  if (box != nullptr) {
    for (int mode : {ObjectCommand::kPlace, ObjectCommand::kMove, ObjectCommand::kDelete})
      if (EGenericObject* object = gScene->CreateObject(box, -1)) {
        auto* command = new ObjectCommand(object, mode);
        if (mode == ObjectCommand::kDelete) {
          object->RemoveEntity();
          gScene->RemoveActor(object);
        }
        gEditor->RecordUndo(command);
      }
  }
  const int objects = gScene->mObjects.GetCount();
  const int undo = gEditor->GetUndoHistory().GetUndoCount();
  if (!gEditor->LoadMap(BLWString(u"mod:/Maps/input.z4m"))) {
    Check(gScene->mObjects.GetCount() == objects);
    // Refused before the world is cleared or after (the very elements are put back), the
    // history stays.
    Check(gEditor->GetUndoHistory().GetUndoCount() == undo);
    Check(EditorSession::Read(input) == std::string(reinterpret_cast<const char*>(data), size));
    gEditor->GetUndoHistory().ClearHistory();
    return 0;
  }
  Check(gEditor->GetUndoHistory().GetUndoCount() == 0);
  Check(gEditor->SaveMap(BLWString(u"mod:/Maps/first.z4m")));
  Check(gEditor->LoadMap(BLWString(u"mod:/Maps/first.z4m")));
  Check(gEditor->SaveMap(BLWString(u"mod:/Maps/second.z4m")));
  Check(EditorSession::Read(s.ModFile("Maps/first.z4m")) == EditorSession::Read(s.ModFile("Maps/second.z4m")));
  return 0;
}
