#pragma once
// The soundtracks of the music manager as read from "soundtracks.xml": named sets of music
// pieces, each tagged with a music level and optionally linked to a next piece and to
// transitions by target level.
#include <map>
#include <string>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

// Transition modes.
enum MusicTransitionMode {
  MTM_FADE_START = 0,
  MTM_FADE_SYNC = 1,
  MTM_SHORTFADE_START = 2,
  MTM_SHORTFADE_SYNC = 3,
  MTM_CUT = 4,
};

struct MusicTransition {
  float target = 0.5f;
  BLWString file;
  int mode = MTM_CUT;
};

struct MusicEntry {
  BLWString file;
  float level = 0.5f;
  BLString id;
  BLString next;
  // By target level; the first of two with the same target wins.
  std::map<float, MusicTransition> transitions;
};

struct Soundtrack {
  BLString name;
  std::vector<MusicEntry> entries;  // in file order
};

// The mode of a "mode" attribute's text (null: none).
int MusicTransitionModeOf(const char16_t* text);
