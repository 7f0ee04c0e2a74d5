#pragma once
// Saving and loading the running game: the header of a save made now, its
// default comment, and the save-game file written with the world's stream
// behind the screens' notice or read behind their loading screen.
#include "app/savegame.h"
#include "baselib/strings/blstring.h"

// True when the whole file was written; a failed save keeps the old file.
bool SaveGame(const char* fileName, const char16_t* comment);
// True when the world was read. The header's length and version are checked
// before anything of the running game is touched.
bool LoadGame(const char* fileName);
void GetDefaultSaveGameComment(BLWString& comment);
// The header of a save made now: version, play time, creation time, the
// comment (the default comment for none) and the thumbnail.
void FillSaveGameHeader(SaveGameHeader& header, const char16_t* comment);
bool SaveGameToFile(const char16_t* fileName, const char16_t* comment);
bool LoadGameFromFile(const char16_t* fileName);
