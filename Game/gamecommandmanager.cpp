/*
 * Keeps one active command for a name in a map, and the commands it displaced in a list whose tail
 * is the newest. Registering pushes the holder of the name onto that list; unregistering brings
 * the newest one of the name back and then corrects the command lists of the scene's objects.
 * Command scripts are started as processes and ended by killing those processes, which takes their
 * commands out again. Commands that no script owns belong to the manager and are deleted with it.
 */
#include "Game/gamecommandmanager.h"

#include <algorithm>
#include <vector>

#include "Game/gamecommand.h"
#include "app/scriptservices.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

constexpr int kLowestPriority = 0;

// Every object that had the old command gets the new one, or none.
void ReplaceAssignedCommand(GameCommand* old, GameCommand* replacement) {
  if (gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    EGenericObject* object = n->value;
    if (object == nullptr) continue;
    for (auto* g = object->mCommandGroups.First(); g != nullptr; g = object->mCommandGroups.Next(g)) {
      for (auto* c = g->value.GetHead(); c != nullptr;) {
        // Taken before the removal below, which can destroy the node c.
        auto* next = c->next;
        if (c->value.mCommand == old) {
          if (replacement != nullptr)
            c->value.mCommand = replacement;
          else
            g->value.RemoveAt(c);
          object->mCommandsChanged = true;
          EGenericObject::CountCommandChange();
        }
        c = next;
      }
    }
  }
}

}  // namespace

GameCommandManager::GameCommandManager() { sExisting = this; }

GameCommandManager::~GameCommandManager() {
  // Must be set before the first delete: each command's destructor calls UnregisterCommand, which
  // would otherwise change the map and the list during these walks.
  mDestroying = true;
  for (auto* n = mCommands.First(); n != nullptr; n = mCommands.Next(n))
    if (n->value != nullptr && !n->value->IsOwnedByScript()) {
      // UnregisterCommand returns before it clears this flag while mDestroying is set, so it is
      // cleared here.
      n->value->SetRegistered(false);
      delete n->value;
    }
  for (auto* n = mShadowed.GetHead(); n != nullptr; n = n->next)
    if (n->value != nullptr && !n->value->IsOwnedByScript()) {
      n->value->SetRegistered(false);
      delete n->value;
    }
  mCommands.Clear();
  mShadowed.Clear();
  if (sExisting == this) sExisting = nullptr;
}

void GameCommandManager::LoadCommandScripts() {
  const ScriptServices& scripts = GetScriptServices();
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr || scripts.runScript == nullptr) return;
  std::vector<BLWString> files;
  if (BLFSFindHandle* find = fs->FindFirst(BLWString(kCommandFolder) + BLWString(u"*.script"))) {
    do {
      // Names are only collected here, so the search handle is closed before the first script
      // runs.
      if (!find->IsDirectory()) files.push_back(find->GetName());
    } while (fs->FindNext(find));
    fs->FindClose(find);
  }
  // A later registration shadows an earlier one of the same name, so the start order can decide
  // which command ends up active; sorting makes it independent of the order the file system lists.
  std::sort(files.begin(), files.end(), [](const BLWString& a, const BLWString& b) { return a < b; });
  for (const BLWString& file : files)
    scripts.runScript((BLWString(kCommandFolder) + file).c_str(), kLowestPriority, false);
}

void GameCommandManager::UnloadCommandScripts() {
  const ScriptServices& scripts = GetScriptServices();
  if (scripts.instanceProcess == nullptr || scripts.killProcess == nullptr) return;
  std::vector<int> processes;
  auto note = [&](GameCommand* command) {
    if (command == nullptr || !command->IsOwnedByScript() || command->GetHooks() == nullptr) return;
    const int pid = scripts.instanceProcess(command->GetHooks()->GetScriptInstance());
    // Several commands can come from one process, so each process id is kept once. The kills wait
    // until both walks are done, because commands that go change the containers being walked.
    if (pid > 0 && std::find(processes.begin(), processes.end(), pid) == processes.end()) processes.push_back(pid);
  };
  for (auto* n = mCommands.First(); n != nullptr; n = mCommands.Next(n)) note(n->value);
  for (auto* n = mShadowed.GetHead(); n != nullptr; n = n->next) note(n->value);
  for (int pid : processes) scripts.killProcess(pid);
  if (scripts.tick != nullptr) scripts.tick();
}

GameCommand* GameCommandManager::RegisterCommand(GameCommand* command) {
  if (command == nullptr) return nullptr;
  const BLString& name = command->GetName();
  if (auto* node = mCommands.Find(name)) {
    // Registering the active command again changes nothing; without this test it would shadow
    // itself.
    if (node->value == command) return command;
    mShadowed.Append(node->value);
    mCommands.RemoveAt(node);
  }
  // Only an empty pointer is filled: a second "MoveTo" becomes the active command of the name
  // while this pointer stays on the first.
  if (mMoveCommand == nullptr && name == "MoveTo")
    mMoveCommand = command;
  else if (mFlyCommand == nullptr && name == "FlyTo")
    mFlyCommand = command;
  mCommands.Insert(name, command);
  return command;
}

void GameCommandManager::UnregisterCommand(GameCommand* command) {
  if (command == nullptr) return;
  // Done ahead of the mDestroying test, so these pointers drop a dying command even during the
  // manager's destruction.
  if (mMoveCommand == command) mMoveCommand = nullptr;
  if (mFlyCommand == command) mFlyCommand = nullptr;
  if (mDestroying) return;
  command->SetRegistered(false);
  auto* node = mCommands.Find(command->GetName());
  // A command renamed since it was registered stands under its old name.
  if (node == nullptr || node->value != command)
    for (node = mCommands.First(); node != nullptr && node->value != command; node = mCommands.Next(node)) {
    }
  if (node != nullptr) {
    // A copy, because the key goes with the node removed next.
    const BLString registered = node->key;
    mCommands.RemoveAt(node);
    GameCommand* restored = nullptr;
    // Searched from the tail to find the newest. With A, B and C registered in turn under one
    // name, C is active and the list holds A, B; when C goes, B returns, and A only after B.
    for (auto* s = mShadowed.GetTail(); s != nullptr; s = s->prev) {
      if (s->value->GetName() == registered) {
        restored = s->value;
        mShadowed.RemoveAt(s);
        break;
      }
    }
    if (restored != nullptr) mCommands.Insert(restored->GetName(), restored);
    ReplaceAssignedCommand(command, restored);
    return;
  }
  // Registering a newer command leaves the objects' lists alone, so objects may still hold a
  // shadowed one; they now get the active command of its name, or lose the entry when there is
  // none.
  if (mShadowed.Remove(command)) ReplaceAssignedCommand(command, FindCommand(command->GetName()));
}

GameCommand* GameCommandManager::FindCommand(const BLString& name) const {
  auto* node = mCommands.Find(name);
  return node != nullptr ? node->value : nullptr;
}
