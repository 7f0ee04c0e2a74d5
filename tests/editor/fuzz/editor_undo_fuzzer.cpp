// Runs the input as a sequence of edits on the editor's history: placing, moving, rotating and
// deleting objects as commands, undo, redo, dropping an object from the world, clearing, and
// groups opened and closed, under a small memory limit; and every kind of map element made,
// cloned, chosen and deleted through its tool's buttons and list. The sanitizer sees whether
// anything freed is reached; at the end the history is cleared and the world emptied: the
// elements the tools made go by their tools' Delete (a new map when one stays).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor/editortool.h"
#include "editor/objectcommand.h"
#include "editor/undogroup.h"
#include "tests/editor/editorsession.h"
#include "tools/xlistbox.h"
#include "world/egenericobject.h"

namespace {

// The objects made by this input that may still be in the world.
std::vector<int32_t> gMade;

EGenericObject* Pick(uint8_t byte) {
  if (gMade.empty()) return nullptr;
  const int32_t id = gMade[byte % gMade.size()];
  return dynamic_cast<EGenericObject*>(gScene->GetActor(id));
}

// The map-object modes with the list of their tool's elements.
struct UndoFuzzKind {
  int mode;
  const char* list;
};
constexpr UndoFuzzKind kUndoFuzzKinds[] = {
    {Editor::kModeAmbientPolygons, "AmbientPolylist"}, {Editor::kModeLiquids, "Liquidlist"},
    {Editor::kModeDetailPolygons, "Detailpolylist"},   {Editor::kModeDecals, "List"},
    {Editor::kModeVirtualObjects, "Objectlist"},       {Editor::kModeTriggers, "Triggerlist"},
    {Editor::kModeStoppingPoints, "StopPointsList"},   {Editor::kModeSpawnPoints, "SpawnList"},
    {Editor::kModeWaitingPoints, "PointList"},         {Editor::kModeBridgeInstallPoints, "BridgeIPList"},
    {Editor::kModePaths, "PathList"},                  {Editor::kModeStreets, "StreetList"},
    {Editor::kModeBurningObjects, "ObjectList"},
};
constexpr int kUndoFuzzKindCount = int(sizeof(kUndoFuzzKinds) / sizeof(kUndoFuzzKinds[0]));

// The button of the current mode's tool pressed, as the toolkit sends it.
void PressToolButton(int kind, const char* name) {
  EditorTool* tool = gEditor->GetModeTool(kUndoFuzzKinds[kind].mode);
  XControl* button = tool != nullptr ? tool->GetControl(name) : nullptr;
  if (button != nullptr) tool->OnEvent(XEvent::Ints(XEV_CLICK, button, 0, 0));
}

// The entry of the current mode's list chosen, as a click on it sends it.
void ChooseToolEntry(int kind, uint8_t byte) {
  EditorTool* tool = gEditor->GetModeTool(kUndoFuzzKinds[kind].mode);
  auto* list = tool != nullptr ? dynamic_cast<XListBox*>(tool->GetControl(kUndoFuzzKinds[kind].list)) : nullptr;
  if (list == nullptr || list->GetCount() == 0) return;
  const int index = byte % list->GetCount();
  list->SelectByIndex(index, 0);
  tool->OnEvent(XEvent::Ints(XEV_SELECT, list, list->GetIdByIndex(index), 0));
}

// The entries of each tool's list on the session's map, before any input.
int gListCounts[kUndoFuzzKindCount];

int ListCount(int kind) {
  EditorTool* tool = gEditor->GetModeTool(kUndoFuzzKinds[kind].mode);
  auto* list = tool != nullptr ? dynamic_cast<XListBox*>(tool->GetControl(kUndoFuzzKinds[kind].list)) : nullptr;
  return list != nullptr ? list->GetCount() : 0;
}

// Each tool deletes the entries of its list past those of the session's map, the last first, as
// a click on an entry and on "Delete" do; false when a list keeps more.
bool DeleteToolElements() {
  bool done = true;
  for (int kind = 0; kind < kUndoFuzzKindCount; ++kind) {
    if (ListCount(kind) <= gListCounts[kind]) continue;
    gEditor->SetMode(kUndoFuzzKinds[kind].mode);
    for (int count = ListCount(kind); count > gListCounts[kind]; count = ListCount(kind)) {
      ChooseToolEntry(kind, uint8_t(count - 1));
      PressToolButton(kind, "Delete");
      if (ListCount(kind) >= count) break;
    }
    done = done && ListCount(kind) <= gListCounts[kind];
  }
  gEditor->SetMode(Editor::kModeScene);
  gEditor->GetUndoHistory().ClearHistory();
  return done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EditorSession::Get("editor_undo_fuzzer");
  static Prototype* box =
      EPrototypeManager::GetInstance()->GetPrototype(BLWString(u"mod:Prototypes/Objects/Misc/box.z4p"));
  if (box == nullptr) return 0;
  static const bool counted = [] {
    for (int kind = 0; kind < kUndoFuzzKindCount; ++kind) gListCounts[kind] = ListCount(kind);
    return true;
  }();
  (void)counted;
  cvar::z4_undomemory().SetInt(8 * ObjectCommand::kSize);
  UndoHistory& history = gEditor->GetUndoHistory();
  gMade.clear();
  bool groupOpen = false;
  bool toolsUsed = false;
  int kind = 0;
  for (size_t i = 0; i + 1 < size && i < 512; i += 2) {
    const uint8_t op = data[i] % 15, arg = data[i + 1];
    switch (op) {
      case 0:
        if (EGenericObject* object = gScene->CreateObject(box, -1)) {
          object->SetPosition(VisVector_cl(float(arg) * 10.0f, 0.0f, 0.0f));
          gMade.push_back(object->mID);
          history.Push(new ObjectCommand(object, ObjectCommand::kPlace), true);
        }
        break;
      case 1:
      case 2:
        if (EGenericObject* object = Pick(arg)) {
          auto* command = new ObjectCommand(object, op == 1 ? ObjectCommand::kMove : ObjectCommand::kRotate);
          object->SetPosition(object->mPosition + VisVector_cl(5.0f, 5.0f, 0.0f));
          history.Push(command, true);
        }
        break;
      case 3:
        // The command records, then the object leaves the world as the editor's delete does.
        if (EGenericObject* object = Pick(arg)) {
          auto* command = new ObjectCommand(object, ObjectCommand::kDelete);
          object->RemoveEntity();
          gScene->Deselect(object);
          gScene->RemoveActor(object);
          history.Push(command, true);
        }
        break;
      case 4:
        history.Undo();
        break;
      case 5:
        history.Redo();
        break;
      case 6:
        // An object leaves the world outside the history: its commands go with it.
        if (EGenericObject* object = Pick(arg)) {
          gScene->RemoveActor(object);
          delete object;
        }
        break;
      case 7:
        history.Clear();
        break;
      case 8:
        if (history.BeginGroup(BLString("Fuzz group")) != nullptr) groupOpen = true;
        break;
      case 9:
        if (groupOpen) history.EndGroup();
        groupOpen = false;
        break;
      case 10:
        kind = arg % kUndoFuzzKindCount;
        gEditor->SetMode(kUndoFuzzKinds[kind].mode);
        break;
      case 11:
      case 12:
      case 13:
        if (gEditor->GetMode() != kUndoFuzzKinds[kind].mode) gEditor->SetMode(kUndoFuzzKinds[kind].mode);
        PressToolButton(kind, op == 11 ? "New" : op == 12 ? "Delete" : "Clone");
        toolsUsed = true;
        break;
      case 14:
        if (gEditor->GetMode() == kUndoFuzzKinds[kind].mode) ChooseToolEntry(kind, arg);
        break;
    }
  }
  if (groupOpen) history.EndGroup();
  gEditor->SetMode(Editor::kModeScene);
  history.ClearHistory();
  for (int32_t id : gMade)
    if (auto* object = dynamic_cast<EGenericObject*>(gScene->GetActor(id))) {
      gScene->RemoveActor(object);
      delete object;
    }
  gMade.clear();
  // The elements the tools made go by their tools; a new map takes what stays.
  if (toolsUsed && !DeleteToolElements()) gEditor->NewMap();
  return 0;
}
