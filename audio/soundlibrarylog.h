#pragma once
// The sound libraries' own messages: ALSA's error lines go to the program's
// library log instead of the terminal, and OpenAL Soft's log level is set to
// none unless s_debug asks for its messages (or the user chose a level in
// ALSOFT_LOGLEVEL). Called before the first call into either library.
void QuietSoundLibraries();
