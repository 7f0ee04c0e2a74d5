#pragma once
// Test fixture of the game session: the application's registrations and
// devices over a temporary folder, a world, a game in gGame, and the game's
// millisecond clock on a fixed simulated rate (each Advance moves it on).
#include <filesystem>
#include <string>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/mpscreens.h"
#include "Game/screens.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "baselib/threads/timermanager.h"
#include "tests/app/appfixture.h"
#include "tests/support/files.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"

class GameFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (HasFatalFailure()) return;
    std::filesystem::create_directories(dir.File("save"));
    screens::ResetHeadless();
    screens::ResetHeadlessMP();
    // The headless screens name their calls while s_debug is set.
    cvar::s_debug().SetBool(true);
    // The catalogue lists the prototypes of this test's folder: none of an earlier test's.
    EPrototypeManager::Destroy();
    EPrototypeManager::Create();
    gScene = new EScene();
    gGame = new VI3::Game();
    // 1 ms per tick of the update chain's timers: the game's clock moves
    // only when a test says so.
    TimerManager::GetInstance()->SetFixedFrameRate(1000.0);
  }

  void TearDown() override {
    TimerManager::GetInstance()->SetFixedFrameRate(0.0);
    delete mission;
    mission = nullptr;
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    EPrototypeManager::Destroy();
    cvar::z4_gamespeed().SetFloat(1.0f);
    cvar::s_debug().SetBool(false);
    AppFixture::TearDown();
  }

  // A new game in gGame on the simulated clock (a timer made meanwhile runs
  // on the clock until the mode is set again).
  void NewGame() {
    delete mission;
    mission = nullptr;
    delete gGame;
    gGame = new VI3::Game();
    TimerManager::GetInstance()->SetFixedFrameRate(1000.0);
  }

  // The game's clock moves on by the milliseconds.
  static void Advance(int milliseconds) {
    for (int i = 0; i < milliseconds; ++i) TimerManager::GetInstance()->Tick();
  }

  // The bytes of the object's block at the version.
  template <class TSaved>
  std::string BlockOf(TSaved& saved, int version = static_cast<int>(EScene::kSaveStreamVersion)) {
    {
      Archive out;
      EXPECT_TRUE(out.OpenWrite("save:block.sav", nullptr, 0, BLFM_WRITE));
      out.SetVersion(version);
      EXPECT_TRUE(saved.SerializeTo(out));
    }
    return ReadFile(dir.File("save/block.sav"), "<missing>");
  }

  // The bytes read into the object at the version; false when its read fails.
  template <class TSaved>
  bool ReadBlock(TSaved& into, const std::string& bytes, int version = static_cast<int>(EScene::kSaveStreamVersion)) {
    WriteFile(dir.File("save/read.sav"), bytes);
    Archive in;
    uint8_t* header = nullptr;
    int size = 0;
    if (!in.OpenRead("save:read.sav", &header, &size, BLFM_READ, false)) return false;
    delete[] header;
    in.SetVersion(version);
    return into.SerializeFrom(in);
  }

  // A plain mission bound to the game (the test owns it).
  EMission* Mission() {
    if (mission == nullptr) mission = new EMission();
    return mission;
  }

  EMission* mission = nullptr;
};
