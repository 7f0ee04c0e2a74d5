#pragma once
// GameVisApp: the engine application of the program. Its per-frame step runs
// the editor's tools or the game's per-frame update, the scripts' OnThink
// hooks, the world update and the extra render contexts.
#include "engine/core/visapp.h"

class GameApplication;

class GameVisApp : public IVisApp_cl {
 public:
  explicit GameVisApp(GameApplication* application) : mApplication(application) {}
  ~GameVisApp() override;

  // The per-frame step; always false.
  bool Run() override;

  GameApplication* GetApplication() const { return mApplication; }

 private:
  void RunEditorStep();

  GameApplication* mApplication;
};
