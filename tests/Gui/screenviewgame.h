#pragma once
// The screen viewer's game: a scene, a game with a mission and the in-game interface made by the
// front controller, with what the in-game screens show:
//   ingame   three selected units with fixed commands (one armed), an equipment command for the
//            get button, vehicles, an injured person, an incident on the radar
//            and two ticker lines;
//   browser  the bundled unit catalogue (the fire engine of 500 with two seats and a default
//            crew of two firefighters at 100, the ladder of 700), money 1000, the fire
//            department's browser slid in;
//   transevac the squad menu of a transport mission with a budget of 900 over the bundled
//            catalogue and transport-aid file (two fire engines, two firefighters, no ambulance);
//   result   the succeeded screen of a campaign mission won after 3725 s with 700 of its 5000
//            spent and one of two objects burnt;
//   failed   the failed screen of that mission;
//   helptext, gamespeed, ingamenotice, tutorial, buysell: the help-text window with a text, the
//            game-speed window at speed 2, an in-game notice with its buttons, a tutorial
//            instruction, the free-play buying dialog of the fire engine at 500.
#include <memory>
#include <string>
#include <vector>

#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Gui/cvi3actions.h"
#include "Gui/cvi3freeplaybuysell.h"
#include "Gui/cvi3gamespeedwindow.h"
#include "Gui/cvi3helptextwindow.h"
#include "Gui/cvi3ingamenotice.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3missionresult.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/cvi3tutorialwindows.h"
#include "Gui/transportaidtable.h"
#include "Gui/cvi3vehiclebrowser.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/radar.h"
#include "Gui/uivi3page.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/xml/xmldocument.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace screenviewgame {

// The screens over the viewer's game, in the order above.
inline const char* const kGameScreens[] = {"ingame", "browser", "transevac", "result", "failed",
                                           "helptext", "gamespeed", "ingamenotice", "tutorial", "buysell"};

inline bool IsGameScreen(const std::string& name) {
  for (const char* screen : kGameScreens)
    if (name == screen) return true;
  return false;
}

// A command whose checks always pass; a targeted one takes any target.
class ViewerCommand : public GameCommand {
 public:
  ViewerCommand(const char* name, int group, int targets) : GameCommand(BLString(name), nullptr, false) {
    mGroupId = group;
    mValidTargets = targets;
  }
  bool CheckPossible(EGenericObject*) override { return true; }
  bool CheckTarget(EGenericObject*, EActor*, int) override { return true; }
  bool CheckGroupVisibility(EGenericObject*) override { return true; }
};

class ViewerGame {
 public:
  ~ViewerGame() { Stop(); }

  // The scene, the game and the interface for the screen; the window to watch, null when the
  // interface did not start.
  UIWindow* Start(const std::string& screen) {
    SceneLink& link = GetSceneLink();
    link.findCommand = [](const char* name) { return GameCommandManager::GetInstance()->FindCommand(BLString(name)); };
    link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
    link.commandGroup = [](const GameCommand* command) { return command->GetGroup(); };
    gScene = new EScene();
    gGame = new VI3::Game();
    mMission = std::make_unique<EMission>();
    gGame->SetMission(mMission.get());
    mStarted = true;
    // The bundled catalogue names the units' folders for the portraits.
    EPrototypeManager::GetInstance()->Scan();
    mCatalog.ScanUnits();
    gUnitCatalog = &mCatalog;
    if (screen == "browser" || screen == "transevac") {
      mMission->SetIndex(0);
      mMission->SetMoney(1000);
    }
    if (screen == "transevac" || screen == "result" || screen == "failed") {
      XmlDocument campaign;
      campaign.Parse(u"<campaign version=\"1\"><mission index=\"1\" order=\"0\" budget=\"5000\" transevac=\"1\""
                     u" transevacBudget=\"900\"/><mission index=\"2\" order=\"1\"/></campaign>");
      if (!ECampaign::GetInstance()->ReadCampaign(campaign)) return nullptr;
      ECampaign::GetInstance()->ResetProgress();
      mCampaign = true;
    }
    if (!CreateIngameGui()) return nullptr;
    if (screen == "transevac") {
      CVi3TransevacMenu* menu = ingame::TransevacMenu();
      if (menu == nullptr || !CVi3TransevacMenu::ReloadTransportAid(TransportAidTable::kFile)) return nullptr;
      menu->ShowForMission(1);
      menu->Setup(1);
      return menu;
    }
    if (screen == "result" || screen == "failed") return StartResult(screen == "failed");
    if (screen == "helptext") {
      CVi3HelptextWindow* window = ingame::HelptextWindow();
      if (window == nullptr) return nullptr;
      window->ShowHelpText(BLWString(u"ID_STATIC_OK"), 30.0f);
      return window;
    }
    if (screen == "gamespeed") {
      CVi3GameSpeedWindow* window = ingame::GameSpeedWindow();
      if (window == nullptr) return nullptr;
      mSpeed = cvar::z4_gamespeed().GetFloat();
      cvar::z4_gamespeed().SetFloat(2.0f);
      window->ShowSpeed();
      return window;
    }
    if (screen == "ingamenotice") {
      CVi3IngameNotice& notice = ingamenotices::Notice();
      notice.Show("ID_STATIC_OK", false, false);
      return &notice;
    }
    if (screen == "tutorial") {
      CVi3TutorialInstruction& instruction = tutorialwindows::Instruction();
      instruction.Show(BLWString(u"ID_STATIC_OK"), 300.0f, 200.0f);
      return &instruction;
    }
    if (screen == "buysell") {
      CVi3FreeplayBuySell& dialog = freeplaywindows::BuySell();
      dialog.OpenBuy(BLWString(u"FIRE ENGINE"), 500);
      return &dialog;
    }
    if (screen == "browser") {
      RefillVehicleBrowsers(false);
      CVi3VehicleBrowser* browser = ingame::VehicleBrowser(1);
      if (browser == nullptr) return nullptr;
      browser->ShowAnimated();
      return browser;
    }
    return StartIngame();
  }

  void Stop() {
    if (!mStarted) return;
    mStarted = false;
    missionresult::CloseAll();
    if (mSpeed >= 0.0f) cvar::z4_gamespeed().SetFloat(mSpeed);
    mSpeed = -1.0f;
    DestroyIngameGui();
    if (mCampaign) {
      XmlDocument empty;
      empty.Parse(u"<campaign version=\"1\"/>");
      ECampaign::GetInstance()->ReadCampaign(empty);
      ECampaign::GetInstance()->ResetProgress();
      ECampaign::GetInstance()->ResetCurrent();
      mCampaign = false;
    }
    gUnitCatalog = nullptr;
    gGame->SetMission(nullptr);
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    mMission.reset();
    mCommands.clear();
    GameCommandManager::Destroy();
    EPrototypeManager::Destroy();
    GetSceneLink() = SceneLink();
  }

 private:
  // The won (or lost) mission: burnt objects weigh 60 %, money spent (0 to 3000) 40 %.
  UIWindow* StartResult(bool failed) {
    for (int32_t& value : gScene->mScoring) value = 0;
    gScene->mScoring[13] = 2;
    gScene->mScoring[14] = 60;
    gScene->mScoring[19] = 3000;
    gScene->mScoring[20] = 40;
    mMission->SetIndex(1);
    ECampaign::GetInstance()->SetCurrentMission(1);
    mMission->SetMoney(4300);
    mMission->SetCounter(BLString("Burnt Objects"), 1);
    gGame->SetStepCounter(3725 * 20);
    if (failed) {
      CVi3MissionFailed& screen = missionresult::FailedScreen();
      screen.RequestShow();
      return &screen;
    }
    CVi3MissionSucceeded& screen = missionresult::SucceededScreen();
    screen.RequestShow();
    return &screen;
  }

  UIWindow* StartIngame() {
    ViewerCommand* extinguish = Command("Extinguish", CGROUP_DEFAULT, ACTOR_OBJECT | ACTOR_HOUSE);
    Command("Horn", CGROUP_DEFAULT, -1);
    Command("Cut", CGROUP_DEFAULT, ACTOR_OBJECT);
    Command("Hose", CGROUP_GETEQUIPMENT, ACTOR_OBJECT);
    const char* const names[] = {"ff1", "ff2", "ff3"};
    for (int i = 0; i < 3; ++i) {
      EGenericObject* unit = new EGenericObject(ACTOR_OBJECT);
      unit->SetName(BLString(names[i]).ToWide());
      unit->mFlags = OF_USABLE;
      gScene->AddActor(unit, false);
      unit->SetCommandable(true);
      for (const char* c : {"Extinguish", "Horn", "Cut", "Hose"}) unit->AssignCommand(BLString(c), true);
      gScene->Select(unit);
    }
    VI3Interface::Radar* radar = ingame::Radar();
    if (radar == nullptr) return nullptr;
    radar->SetWorldBounds(8000, 6000, 0, 0);
    radar->FinishShow();
    const struct {
      int type;
      float x, y;
    } vehicles[] = {{8, 1200, 900}, {8, 1210, 905}, {1, 5000, 3000}};
    for (const auto& v : vehicles) {
      EVehicle* vehicle = new EVehicle();
      gScene->AddActor(vehicle, false);
      vehicle->SetVehicleRole(v.type);
      vehicle->SetPosition(VisVector_cl(v.x, v.y, 0));
    }
    EPerson* victim = new EPerson();
    gScene->AddActor(victim, false);
    victim->mState = EPerson::PERSONSTATE_INJURED;
    victim->SetPosition(VisVector_cl(6000, 1500, 0));
    radar->AddMissionSpot(VisVector_cl(4000, 4500, 0));
    if (CVi3Actions* panel = ingame::CommandPanel()) {
      panel->RefreshCommands(-1, -1, false, false);
      panel->SetArmedCommand(extinguish);
    }
    if (CVi3MessageTicker* ticker = ingame::MessageTicker()) {
      ticker->AddLocalizedMessage("ID_STATIC_OK", 1.0f, 1.0f, 1.0f);
      ticker->AddLocalizedMessage("ID_STATIC_CANCEL", 1.0f, 0.5f, 0.0f);
    }
    return ingame::Page();
  }

  ViewerCommand* Command(const char* name, int group, int targets) {
    mCommands.push_back(std::make_unique<ViewerCommand>(name, group, targets));
    return mCommands.back().get();
  }
  bool mStarted = false;
  bool mCampaign = false;
  float mSpeed = -1.0f;  // z4_gamespeed before the game-speed screen set it
  std::unique_ptr<EMission> mMission;
  std::vector<std::unique_ptr<ViewerCommand>> mCommands;
  EUnitCatalog mCatalog;
};

}  // namespace screenviewgame
