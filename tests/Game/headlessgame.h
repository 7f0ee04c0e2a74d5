#pragma once
// A game without a window for the benchmarks: the registrations and null devices over a
// temporary execution folder, an empty scene and a game, on a fixed frame rate when asked.
#include <memory>

#include "Game/game.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "baselib/threads/timermanager.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/escene.h"

class HeadlessGame {
 public:
  explicit HeadlessGame(bool fixedFrameRate = true) : mFixedFrameRate(fixedFrameRate) {
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    devices = std::make_unique<AppDevices>(true);
    gScene = new EScene();
    gGame = new VI3::Game();
    if (mFixedFrameRate) TimerManager::GetInstance()->SetFixedFrameRate(1000.0);
  }
  ~HeadlessGame() {
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    if (mFixedFrameRate) TimerManager::GetInstance()->SetFixedFrameRate(0.0);
    devices.reset();
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  TempDir dir;
  std::unique_ptr<AppDevices> devices;

 private:
  bool mFixedFrameRate;
};
