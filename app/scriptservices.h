#pragma once
// The script runtime's services that the frame calls, installed by the
// runtime at its start; each may be empty while the runtime is not there.
struct ScriptServices {
  // The OnThink hooks: system scripts always, editor scripts while the editor
  // exists, command and mission scripts while a game exists.
  void (*runOnThink)() = nullptr;
  // Deletes the OnThink lists (game-module shutdown).
  void (*destroyThinkLists)() = nullptr;
};

void SetScriptServices(const ScriptServices& services);
const ScriptServices& GetScriptServices();
