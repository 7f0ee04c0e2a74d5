#pragma once
// The game screens behind the player's keys and clicks: the menu key's list of menus, the
// transport menu, the navigator's main menu, lists and pause, the base window's pages, the
// context menu, and the in-game windows' save blocks.
#include <vector>

struct ControlScreenServices;
class UITransitionDialog;

void FillControlScreenServices(ControlScreenServices& services);

// The menus the menu key closes, in the order it looks for an open one (the lobby comes after them).
std::vector<UITransitionDialog*> MenuKeyScreens();
