/*
 * Keeps the filed bindings in one list per kind and once more in a list of all. The kind lists
 * decide whose OnThink runs in a frame. Unloading a script takes its first binding out of a kind
 * list only; the full list still holds it, so that DetachInstance can clear its instance pointer
 * later.
 */
#include "Scripting/scriptbindingregistry.h"

#include <algorithm>

#include "Scripting/scriptbinding.h"
#include "Scripting/scriptdialogregistry.h"

// The editor and the game session, when the program has them: weak, so that a
// program without them links and counts them as absent.
class Editor;
namespace VI3 {
class Game;
}
extern Editor* gEditor __attribute__((weak));
extern VI3::Game* gGame __attribute__((weak));

namespace {

// An undefined weak symbol has a null address, so the address is tested before the variable is
// read.
bool EditorExists() { return &gEditor != nullptr && gEditor != nullptr; }
bool GameExists() { return &gGame != nullptr && gGame != nullptr; }

// GetList returns a reference, so the empty answer needs a vector that outlives the call.
const std::vector<ScriptBinding*> kEmpty;

}  // namespace

void ScriptBindingRegistry::Add(ScriptBinding* binding) {
  if (!binding) return;
  int kind = binding->GetKind();
  if (kind < SBK_SYSTEM || kind > SBK_MISSION) return;
  mLists[kind - 1].push_back(binding);
  // Filing a binding twice gives two entries in its kind list but one here.
  if (std::find(mAll.begin(), mAll.end(), binding) == mAll.end()) mAll.push_back(binding);
}

void ScriptBindingRegistry::Remove(ScriptBinding* binding) {
  if (!binding) return;
  mAll.erase(std::remove(mAll.begin(), mAll.end(), binding), mAll.end());
  int kind = binding->GetKind();
  if (kind < SBK_SYSTEM || kind > SBK_MISSION) return;
  auto& list = mLists[kind - 1];
  auto it = std::find(list.begin(), list.end(), binding);
  if (it != list.end()) list.erase(it);
}

void ScriptBindingRegistry::RunThinkHooks() {
  auto run = [this](int kind) {
    // A copy: hooks may remove bindings, and a removed one is not called.
    std::vector<ScriptBinding*> pass = mLists[kind - 1];
    for (ScriptBinding* b : pass) {
      const auto& now = mLists[kind - 1];
      // The copy may hold a binding that an earlier hook deleted. Only its address is compared
      // until the current list confirms it.
      if (std::find(now.begin(), now.end(), b) == now.end()) continue;
      b->CallOnThink();  // nothing without an instance or the hook
    }
  };
  run(SBK_SYSTEM);
  if (EditorExists()) run(SBK_EDITOR);
  if (GameExists()) {
    run(SBK_COMMAND);
    run(SBK_MISSION);
  }
}

int ScriptBindingRegistry::OnScriptUnloaded(ScriptInstance* instance) {
  ScriptDialogRegistry::GetInstance()->DeleteDialogsOf(instance);
  for (int kind : {SBK_EDITOR, SBK_SYSTEM, SBK_COMMAND, SBK_MISSION}) {
    auto& list = mLists[kind - 1];
    for (auto it = list.begin(); it != list.end(); ++it) {
      if ((*it)->GetInstance() == instance) {
        // The erase invalidates the iterator, so the loop must end here. A second binding of the
        // same instance stays listed.
        list.erase(it);
        return 0;
      }
    }
  }
  return 0;
}

void ScriptBindingRegistry::OnScriptReaped(ScriptInstance* instance) { OnScriptUnloaded(instance); }

void ScriptBindingRegistry::DetachInstance(ScriptInstance* instance) {
  if (IsDestroyed()) return;
  ScriptBindingRegistry* registry = GetInstance();
  if (!registry) return;
  for (ScriptBinding* b : registry->mAll)
    if (b->GetInstance() == instance) b->DetachInstance();
}

const std::vector<ScriptBinding*>& ScriptBindingRegistry::GetList(int kind) const {
  if (kind < SBK_SYSTEM || kind > SBK_MISSION) return kEmpty;
  return mLists[kind - 1];
}
