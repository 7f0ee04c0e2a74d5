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
//            instruction, the free-play buying dialog of the fire engine at 500;
//   supervisor the supervisor window slid in with the first picture of a looping clip;
//   popup    the popup command menu, empty as the game keeps it;
//   map      the base window's map page of a mission: base, mission, three routes and six
//            vehicles on their way, the five nearest with their boxes;
//   campaignmap the map page in campaign free play: three unlocked missions as points, the next
//            one blinking with its name;
//   tips     the tips page of the sample mission;
//   quests   the quests page in campaign free play: a unit to buy, one too dear, a solved
//            upgrade and an information;
//   trophy   the trophy window with the fire brigade's award;
//   addinfo  the fire engine's information window with the add-info dialog beside it;
//   earning  free play's earning window after an income of 10000;
//   infobar  the info bar over a fire engine with three of its crew and an injured person aboard;
//   ticker   the base window at its ticker line with two messages running in (fast).
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/eawardlist.h"
#include "Gui/cvi3actions.h"
#include "Gui/cvi3addinfodialog.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3briefingmap.h"
#include "Gui/cvi3earning.h"
#include "Gui/cvi3freeplaybuysell.h"
#include "Gui/cvi3gamespeedwindow.h"
#include "Gui/cvi3helptextwindow.h"
#include "Gui/cvi3infos.h"
#include "Gui/cvi3ingamenotice.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/cvi3missionresult.h"
#include "Gui/cvi3popupmenu.h"
#include "Gui/cvi3quests.h"
#include "Gui/cvi3supervisor.h"
#include "Gui/cvi3tipsscroller.h"
#include "Gui/cvi3trophywindow.h"
#include "Gui/cvi3transevacmenu.h"
#include "Gui/cvi3tutorialwindows.h"
#include "Gui/transportaidtable.h"
#include "Gui/cvi3vehiclebrowser.h"
#include "Gui/cvi3vehicleinfo.h"
#include "Gui/vehicleinforecord.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/radar.h"
#include "Gui/uivi3page.h"
#include "app/registrations/gameregistrations.h"
#include "baselib/xml/xmldocument.h"
#include "gfx/vvideotexture.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace screenviewgame {

// The screens over the viewer's game, in the order above.
inline const char* const kGameScreens[] = {"ingame",     "browser",    "transevac", "result",      "failed",
                                           "helptext",   "gamespeed",  "ingamenotice", "tutorial", "buysell",
                                           "supervisor", "popup",      "map",        "campaignmap", "tips",
                                           "quests",     "trophy",     "addinfo",    "earning",     "infobar",
                                           "ticker",     "medal"};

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
    if (screen == "medal") {
      // The campaign's last mission won: the special award and its medal.
      XmlDocument campaign;
      campaign.Parse(u"<campaign version=\"1\"><mission index=\"1\" order=\"0\" budget=\"5000\" final=\"1\"/>"
                     u"</campaign>");
      if (!ECampaign::GetInstance()->ReadCampaign(campaign)) return nullptr;
      ECampaign::GetInstance()->ResetProgress();
      EAwardList::GetInstance()->Reload();
      mCampaign = true;
    }
    if (screen == "campaignmap" || screen == "quests") {
      XmlDocument campaign, progress;
      campaign.Parse(u"<campaign version=\"1\"><mission index=\"1\" order=\"0\" name=\"The yard\"/>"
                     u"<mission index=\"2\" order=\"1\" name=\"The harbour\"/>"
                     u"<mission index=\"3\" order=\"2\" name=\"The hill\"/></campaign>");
      progress.Parse(u"<progress><missions><mission index=\"1\" score=\"80\"/></missions></progress>");
      if (!ECampaign::GetInstance()->ReadCampaign(campaign)) return nullptr;
      ECampaign::GetInstance()->ReadProgress(progress);
      mCampaign = true;
      gGame->SetFreeplay(true, 2);
    }
    if (!CreateIngameGui()) return nullptr;
    if (UIWindow* window = StartPage(screen)) return window;
    if (screen == "transevac") {
      CVi3TransevacMenu* menu = ingame::TransevacMenu();
      if (menu == nullptr || !CVi3TransevacMenu::ReloadTransportAid(TransportAidTable::kFile)) return nullptr;
      menu->ShowForMission(1);
      menu->Setup(1);
      return menu;
    }
    if (screen == "result" || screen == "failed") return StartResult(screen == "failed");
    if (screen == "medal") {
      // The rows shown, then the medal as "btnContinue" shows it.
      CVi3MissionSucceeded* result = static_cast<CVi3MissionSucceeded*>(StartResult(false));
      result->Update();
      if (result->GetAward() == nullptr) return nullptr;
      result->ShowMedal();
      return result;
    }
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
    if (CVi3Supervisor* supervisor = ingame::Supervisor()) supervisor->StopVideo();
    mVideo.reset();
    if (mTrophy != nullptr && mTrophy->IsOpen()) mTrophy->Close();
    mTrophy.reset();
    CVi3Quests::SetQuestSource(nullptr);
    if (mAddInfo >= 0) cvar::ui_showvehicleaddinfo().SetBool(mAddInfo != 0);
    mAddInfo = -1;
    if (mPollSelection >= 0) {
      CVi3Infos::ShowObjectInfo(nullptr);
      cvar::z4_poll_selinfo().SetBool(mPollSelection != 0);
    }
    mPollSelection = -1;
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
  // The windows of the pages and the smaller in-game windows; null for another screen.
  UIWindow* StartPage(const std::string& screen) {
    if (screen == "supervisor") {
      CVi3Supervisor* supervisor = ingame::Supervisor();
      mVideo = std::make_unique<VVideoTexture>();
      if (supervisor == nullptr ||
          !mVideo->Initialize(BLWString(u"base:UI/Game/MainMenu/menu.avi"), BLWString(u"base:Textures/Buffer/supervisor.dds"),
                              false, true))
        return nullptr;
      supervisor->ShowVideo(mVideo.get());
      supervisor->FinishShow();
      // The clip's first picture only: the clip's clock stands until the next update.
      for (int i = 0; i < 200 && !mVideo->GetRenderer()->IsFrameReady(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      mVideo->Update();
      return supervisor;
    }
    if (screen == "popup") {
      CVi3PopUpMenu* menu = ingame::PopupMenu();
      if (menu == nullptr) return nullptr;
      menu->Show();
      return menu;
    }
    CVi3BaseWindow* base = ingame::BaseWindow();
    if (screen == "map") {
      CVi3BriefingMap* map = ingame::BriefingMap();
      if (base == nullptr || map == nullptr) return nullptr;
      PrepareIngameGuiForMission();
      mMission->SetIndex(1);
      map->SetBasePosition(80.0f, 360.0f);
      map->SetMissionPosition(640.0f, 200.0f);
      map->SetMissionText(BLWString(u"ID_01"));
      map->SetRoute(0, {{300.0f, 330.0f}, {480.0f, 250.0f}});
      map->SetRoute(1, {{200.0f, 140.0f}, {500.0f, 100.0f}});
      map->Update();
      // Fire engines, a ladder, an ambulance, a police car and a rescue truck on the roads, a
      // helicopter in the air: the farthest of the six has no box.
      const struct {
        int route, type, count;
        float travel, left;
      } vehicles[] = {{0, 8, 2, 120, 40}, {0, 6, 1, 120, 75}, {0, 24, 1, 90, 20}, {1, 16, 1, 150, 110},
                      {0, 1, 3, 200, 185}, {2, 22, 1, 60, 30}};
      for (const auto& v : vehicles) map->ReaddVehicle(v.route, v.type, v.count, v.travel, v.left);
      base->ShowPage(CVi3BaseWindow::kMap);
      return base;
    }
    if (screen == "campaignmap" || screen == "quests") {
      if (base == nullptr) return nullptr;
      PrepareIngameGuiForCampaignFreeplay();
      // The campaign map has the base and no mission of its own.
      if (CVi3BriefingMap* map = ingame::BriefingMap()) {
        map->SetBasePosition(219.0f, 70.0f);
        map->HideElements();
      }
      if (screen == "quests") {
        mMission->SetMoney(1200);
        CVi3Quests::SetQuestSource(&Quests);
        Quests()->clear();
        const struct {
          int kind;
          const char* text;
          int price;
          bool solved;
        } quests[] = {{1, "Buy the ladder truck for %d", 800, false},
                      {1, "Buy the rescue helicopter for %d", 5000, false},
                      {2, "Train the firefighters for %d", 300, true},
                      {3, "Rescue %d injured persons", 2, false}};
        for (const auto& q : quests) {
          QuestRecord record;
          record.kind = q.kind;
          record.textId = q.text;
          record.price = record.upgradePrice = record.value = q.price;
          record.unitName = BLWString(u"FIRE ENGINE");
          record.solved = q.solved;
          Quests()->push_back(record);
        }
      }
      base->ShowPage(screen == "quests" ? CVi3BaseWindow::kQuests : CVi3BaseWindow::kMap);
      return base;
    }
    if (screen == "tips") {
      CVi3TipsScroller* tips = ingame::TipsScroller();
      if (base == nullptr || tips == nullptr) return nullptr;
      PrepareIngameGuiForMission();
      tips->SetTips("M01_TIPS");
      base->ShowPage(CVi3BaseWindow::kTips);
      return base;
    }
    if (screen == "trophy") {
      EAward award;
      award.text = BLWString(u"ID_AWARD_FIRE");
      award.image = BLWString(u"mod:UI/Game/Awards/fire.dds");
      mTrophy = std::make_unique<CVi3TrophyWindow>();
      mTrophy->ShowAward(award);
      return mTrophy.get();
    }
    if (screen == "addinfo") {
      CVi3VehicleInfo* info = ingame::VehicleInfo();
      const EUnit* unit = mCatalog.FindVehicle(BLWString(u"FIRE ENGINE"));
      const auto* variant = unit != nullptr ? dynamic_cast<const EVehicleVariant*>(unit->GetVariantForMission(0, false))
                                            : nullptr;
      if (info == nullptr || variant == nullptr) return nullptr;
      mAddInfo = cvar::ui_showvehicleaddinfo().GetBool() ? 1 : 0;
      cvar::ui_showvehicleaddinfo().SetBool(true);
      mMission->SetMoney(1000);
      VehicleInfoRecord record;
      record.Fill(*variant);
      info->ShowRecord(record);
      return info->GetAddInfo();
    }
    if (screen == "infobar") {
      CVi3Infos* bar = dynamic_cast<CVi3Infos*>(GetIngameWindows().infoBar);
      if (bar == nullptr) return nullptr;
      mPollSelection = cvar::z4_poll_selinfo().GetBool() ? 1 : 0;
      cvar::z4_poll_selinfo().SetBool(false);
      EVehicle* vehicle = new EVehicle();
      gScene->AddActor(vehicle, false);
      vehicle->SetVehicleRole(8);
      for (int i = 0; i < 3; ++i) {
        EPerson* crew = new EPerson();
        gScene->AddActor(crew, false);
        crew->SetRole(ROLE_SQUAD, false);
        vehicle->mPassengers.push_back(crew->mID);
      }
      EPerson* victim = new EPerson();
      gScene->AddActor(victim, false);
      victim->mState = EPerson::PERSONSTATE_INJURED;
      victim->mClassified = true;
      victim->mLife = 0.4f * victim->mMaxLife;
      vehicle->mTransports = {victim->mID};
      CVi3Infos::ShowObjectInfo(vehicle);
      return bar;
    }
    if (screen == "ticker") {
      CVi3MessageTicker* ticker = ingame::MessageTicker();
      if (base == nullptr || ticker == nullptr) return nullptr;
      ticker->SetSpeed(500.0f);
      ticker->AddLocalizedMessage("ID_01", 1.0f, 1.0f, 1.0f);
      ticker->AddLocalizedMessage("SUPERV_RES02A", 1.0f, 1.0f, 0.0f);
      return base;
    }
    if (screen == "earning") {
      mMission->SetMoney(4500);
      CVi3Earning& earning = freeplaywindows::Earning();
      if (earning.ShowEarning() <= 0) return nullptr;
      return &earning;
    }
    return nullptr;
  }

  static std::vector<QuestRecord>* Quests() {
    static std::vector<QuestRecord> quests;
    return &quests;
  }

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
  int mAddInfo = -1;  // ui_showvehicleaddinfo before the add-info screen set it
  int mPollSelection = -1;  // z4_poll_selinfo before the info-bar screen set it
  std::unique_ptr<VVideoTexture> mVideo;
  std::unique_ptr<CVi3TrophyWindow> mTrophy;
  float mSpeed = -1.0f;  // z4_gamespeed before the game-speed screen set it
  std::unique_ptr<EMission> mMission;
  std::vector<std::unique_ptr<ViewerCommand>> mCommands;
  EUnitCatalog mCatalog;
};

}  // namespace screenviewgame
