#pragma once
// The sound system's console commands and the change handlers of its configuration variables.
#include "baselib/strings/blstring.h"

namespace audiocommands {

// Fills the command slots and the variables' handlers; Uninstall empties them.
void Install();
void Uninstall();

bool RestartAudio(const BLString& args);
bool ReloadSamples(const BLString& args);
bool PlaySample(const BLString& args);
bool PauseSounds(const BLString& args);
bool ResumeSounds(const BLString& args);
bool PauseMusic(const BLString& args);
bool ResumeMusic(const BLString& args);
bool PauseAmbient(const BLString& args);
bool ResumeAmbient(const BLString& args);

}  // namespace audiocommands
