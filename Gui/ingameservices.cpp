#include "Gui/ingameservices.h"

#include "Game/gamecommand.h"
#include "Game/screenservices.h"
#include "Gui/cvi3actions.h"
#include "Gui/cvi3navigator.h"
#include "Gui/cvi3pausepage.h"
#include "Gui/ingamewindows.h"
#include "world/scenelink.h"

namespace {

GameCommand* CurrentCommand() {
  CVi3Actions* panel = ingame::CommandPanel();
  return panel != nullptr ? panel->GetArmedCommand() : nullptr;
}

void SetCurrentCommand(GameCommand* command) {
  if (CVi3Actions* panel = ingame::CommandPanel()) panel->SetArmedCommand(command);
}

const char* CurrentCommandName() {
  GameCommand* command = CurrentCommand();
  return command != nullptr ? command->GetName().Text() : nullptr;
}

void SetScoreText(const char* text) {
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->SetScoreText(BLString(text != nullptr ? text : "").ToWide());
}

void SetScoreColor(float red, float green, float blue) {
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->SetCountdownColor(red, green, blue);
}

void EnableDepartmentSwitches(bool enabled) {
  if (CVi3Navigator* navigator = ingame::Navigator()) navigator->EnableDepartments(enabled);
}

void SleepPausePage() {
  if (CVi3PausePage* page = ingame::PausePage()) page->Hide();
}

}  // namespace

void FillIngameScreenServices(ScreenServices& services) {
  services.currentCommand = CurrentCommand;
  services.setCurrentCommand = SetCurrentCommand;
  services.setScoreText = SetScoreText;
  services.setScoreColor = SetScoreColor;
  services.enableDepartmentSwitches = EnableDepartmentSwitches;
  services.refreshGameSpeedWindow = ingame::RefreshGameSpeedWindow;
  services.sleepPausePage = SleepPausePage;
}

void FillIngameSceneLink(SceneLink& link) { link.currentCommandName = CurrentCommandName; }
