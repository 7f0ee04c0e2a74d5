#include "Gui/cvi3loadsavemenu.h"

#include "Game/emission.h"
#include "Game/game.h"

bool CVi3LoadSaveMenu::CanSave() {
  if (gGame == nullptr || gGame->IsMultiplayerMode()) return false;
  EMission* mission = gGame->GetMission();
  if (mission == nullptr || mission->GetMissionState() != MISSION_RUNNING || mission->IsTutorial()) return false;
  if (!gGame->IsFreeplay()) return true;
  const int kind = gGame->GetFreeplayKind();
  return kind != 1 && kind != 3 && kind != 4;
}
