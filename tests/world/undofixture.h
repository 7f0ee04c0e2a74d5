#pragma once
// A fake of the editor's undo history for the world's tests: it owns the
// commands it is given, in order, and drops those of a target that goes.
#include <memory>
#include <string>
#include <vector>

#include "world/scenelink.h"
#include "world/undocommand.h"

struct FakeUndoHistory {
  static std::vector<std::unique_ptr<UndoCommand>>& Commands() {
    static std::vector<std::unique_ptr<UndoCommand>> commands;
    return commands;
  }
  // Installs the history into the link table (the editor must exist for
  // commands to be recorded).
  static void Install() {
    Commands().clear();
    SceneLink& link = GetSceneLink();
    link.editorPushUndo = [](UndoCommand* command) { Commands().emplace_back(command); };
    link.editorPurgeUndo = [](const void* target) {
      std::vector<std::unique_ptr<UndoCommand>> gone;
      auto& all = Commands();
      for (auto it = all.begin(); it != all.end();) {
        if ((*it)->GetTarget() == target) {
          gone.push_back(std::move(*it));
          it = all.erase(it);
        } else {
          ++it;
        }
      }
    };
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& command : Commands()) names.emplace_back(command->GetName().Text());
    return names;
  }
  static UndoCommand* Last() { return Commands().empty() ? nullptr : Commands().back().get(); }
  static void Clear() { Commands().clear(); }
};
