#pragma once
// Saving and loading the running game: the header of a save made now, its
// default comment, and the save-game file written with the world's stream
// behind the screens' notice or read behind their loading screen.
#include "app/savegame.h"
#include "baselib/strings/blstring.h"

// True when the whole file was written. A failed save keeps the old file and
// tells the player in the screens' message box that the game was not saved
// and why.
bool SaveGame(const char* fileName, const char16_t* comment);
// The player's text of a failed save by the system's error number of the
// write (0: the game's state could not be written).
BLWString SaveFailureText(int systemError);
// True when the world was read. The header's length and version are checked
// before anything of the running game is touched.
bool LoadGame(const char* fileName);
void GetDefaultSaveGameComment(BLWString& comment);
// The header of a save made now: version, play time, creation time, the
// comment (the default comment for none) and the thumbnail.
void FillSaveGameHeader(SaveGameHeader& header, const char16_t* comment);
bool SaveGameToFile(const char16_t* fileName, const char16_t* comment);
bool LoadGameFromFile(const char16_t* fileName);
