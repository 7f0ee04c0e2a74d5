#pragma once
// The folders the game writes its saves into, made at start-up when they are missing: "Save" in
// the base folder (saved games, the quick save and the autosave, the campaign's progress and
// scores, the high scores) and the save device's folder (recordings and console saves). A
// modification's "Save" is made by its device at the first write.

// Makes each missing folder; a folder that cannot be made is said in the log. True when all are
// there.
bool MakeSaveFolders();
