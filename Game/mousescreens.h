#pragma once
// What the game's mouse pass asks of the in-game screens: the command panel's target and offered
// commands at a screen point, the radar's map and the navigator's command row under the cursor,
// and the info bar's hint line. Installed by the program's start-up; an empty entry answers as a
// screen without those windows and keeps what tests read back. Points are window pixels.
#include <vector>

#include "baselib/strings/blstring.h"

class EGenericObject;
class GameCommand;

struct MouseScreenServices {
  // The in-game interface exists (the mouse pass runs only then).
  bool (*interfaceExists)() = nullptr;
  // The panel traces the point and answers whether its armed command has a target there.
  bool (*armedTargetAt)(float x, float y) = nullptr;
  // The commands the selection can carry out on what lies at the point (the panel's valid
  // commands, in its order); targetIsSelection makes the first selected unit the target.
  void (*offeredCommands)(float x, float y, bool targetIsSelection, std::vector<GameCommand*>& out) = nullptr;
  // The object the panel's last trace found, null for none; its place.
  EGenericObject* (*panelTarget)() = nullptr;
  bool (*panelTargetPosition)(float& x, float& y, float& z) = nullptr;
  void (*clearPanelTarget)() = nullptr;
  // The radar is shown and the point lies on its map.
  bool (*overRadarMap)(float x, float y) = nullptr;
  // The navigator is shown and the point lies on the panel's command row.
  bool (*overCommandRow)(float x, float y) = nullptr;
  // The info bar's hint line: a text id, or empty to clear it.
  void (*setInfoHint)(const char* textId) = nullptr;
};

// The headless answers and what the calls left.
struct MouseHeadless {
  bool interfaceExists = false;
  bool armedTarget = false;
  std::vector<GameCommand*> offered;
  EGenericObject* target = nullptr;
  bool overRadar = false;
  bool overCommandRow = false;
  BLString infoHint;
  int targetClears = 0;
  int rowRefreshes = 0;
};

void SetMouseScreenServices(const MouseScreenServices& services);

namespace mousescreens {

MouseHeadless& Headless();
void ResetHeadless();

bool InterfaceExists();
bool ArmedTargetAt(float x, float y);
void OfferedCommands(float x, float y, bool targetIsSelection, std::vector<GameCommand*>& out);
EGenericObject* PanelTarget();
bool PanelTargetPosition(float& x, float& y, float& z);
void ClearPanelTarget();
bool OverRadarMap(float x, float y);
bool OverCommandRow(float x, float y);
void SetInfoHint(const char* textId);

}  // namespace mousescreens
