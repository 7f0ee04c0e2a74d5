#include "Gui/menumusic.h"

namespace {
bool sPlaying = false;
}  // namespace

// No sound plays yet; only the state is kept.
void MenuMusic::Play(const char*) { sPlaying = true; }
void MenuMusic::Stop() { sPlaying = false; }
bool MenuMusic::IsPlaying() { return sPlaying; }
