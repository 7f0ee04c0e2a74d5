#pragma once
// The units' spoken replies and the persons' screams: for each command or reason name the
// sample files that may answer it, one of which plays in the voice of the unit that speaks.
// Replies are local 2-D sounds, screams 3-D sounds; both go through the voice player, which the
// network layer sets so that screams reach the other players.
#include <vector>

#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

struct VoiceEntry {
  BLWString name;
  std::vector<BLWString> files;
};

class UnitVoices {
 public:
  // How a voice is played; each answers the sound's handle or 0.
  struct Player {
    int (*playLocal)(const BLWString& file, bool looping) = nullptr;
    int (*play3D)(const BLWString& file, float x, float y, float z, bool looping) = nullptr;
  };
  // The game time in seconds and the game's step counter.
  struct Clock {
    double (*seconds)() = nullptr;
    int (*step)() = nullptr;
  };

  // Empty members give the sound player's own plays, the timer manager's time and no step.
  static void SetPlayer(const Player& player);
  static void SetClock(const Clock& clock);
  static const Player& GetPlayer();

  UnitVoices();

  // "command" elements with "sample" children; false (one line) when the file cannot be read.
  bool LoadCommands(const char16_t* file);
  // "reason" elements with "sample" children.
  bool LoadReasons(const char16_t* file);
  // At most one reply per command name every 4 seconds.
  void PlayCommandReply(const BLWString& command, const BLWString& voice, int variant);
  // At most one scream per game step; the handle, or 0.
  int PlayReasonSample(const BLWString& reason, const BLWString& voice, int variant, const float* position);

  const VoiceEntry* FindEntry(const BLWString& name) const;
  int GetEntryCount() const { return mEntries.GetCount(); }
  // "mod:/Audio/fx/voices/<voice>/<variant>/<file>".
  static BLWString SamplePath(const BLWString& voice, int variant, const BLWString& file);

 private:
  bool Load(const char16_t* file, const char* element, const char* operation);

  maptree<BLWString, VoiceEntry> mEntries;
  maptree<BLWString, double> mLastReplies;
  bool mReasonPlayed = false;
  int mReasonStep = 0;
};
