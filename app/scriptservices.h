#pragma once
// The script runtime's services that the frame and the game session call,
// installed by the runtime at its start; each may be empty while the
// runtime is not there.
struct ScriptServices {
  // The OnThink hooks: system scripts always, editor scripts while the editor
  // exists, command and mission scripts while a game exists.
  void (*runOnThink)() = nullptr;
  // Deletes the OnThink lists (game-module shutdown).
  void (*destroyThinkLists)() = nullptr;
  // Starts a script file (a device path) as a process at a priority (0
  // lowest to 4 realtime), with the prepared-text cache when cached is set;
  // the process id, 0 when it did not start.
  int (*runScript)(const char16_t* path, int priority, bool cached) = nullptr;
  // Ends a process (its OnUnload runs); false for an unknown one.
  bool (*killProcess)(int pid) = nullptr;
  // The process of a script instance, 0 for none.
  int (*instanceProcess)(const void* instance) = nullptr;
  // One scheduler step: reaps ended processes.
  void (*tick)() = nullptr;
};

void SetScriptServices(const ScriptServices& services);
const ScriptServices& GetScriptServices();
