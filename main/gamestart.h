#pragma once
// Starting and stopping the game and the editor, which exclude each other;
// the world container and the engine objects stay meanwhile.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

void StartEditor();
void QuitEditor();
// An empty map name starts the game without loading a map.
void StartGame(const BLWString& mapName);
void QuitGame();
// The map file of a map name: "mod:/maps/%s.z4m", or "mod:/maps/%s/%s.z4m"
// for a name with a folder.
BLWString MapFileOfName(const BLWString& mapName);

// The console commands "starteditor", "quiteditor", "startgame" (the rest of
// the line is the map name) and "quitgame".
bool StartEditorCommand(const BLString& args);
bool QuitEditorCommand(const BLString& args);
bool StartGameCommand(const BLString& args);
bool QuitGameCommand(const BLString& args);
