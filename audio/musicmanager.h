#pragma once
// The music: soundtracks of pieces tagged with music levels. The game raises and lowers the
// level (z4_musiclevel); the manager then crossfades to the piece of the new level, optionally
// through a transition piece, and chains pieces by their "next" links, with up to three streams
// at once so that one piece can fade out while another fades in.
#include <map>

#include "audio/soundtrack.h"
#include "baselib/core/singleton.h"

class AStream;

class MusicManager : public Singleton<MusicManager> {
 public:
  static constexpr int kSlots = 3;
  enum SlotState {
    kIdle = 0,
    kFadeInSlow = 1,
    kFadeInFast = 2,
    kPlaying = 3,
    kPaused = 4,
    kFadeOutSlow = 5,
    kFadeOutFast = 6,
  };
  struct Slot {
    AStream* stream = nullptr;
    const MusicEntry* entry = nullptr;
    int state = kIdle;
    int savedState = kIdle;
    float fade = 0.0f;
  };

  MusicManager();
  ~MusicManager() override;

  // "mod:Audio/Soundtracks/soundtracks.xml"; the first soundtrack of a name, the first
  // transition of a target, and entries with a file count.
  void LoadSoundtracks();
  bool LoadSoundtracksFrom(const char16_t* file);
  // Stops the soundtrack, forgets every soundtrack and loads the file again.
  void Reload();
  void PlaySoundtrack(const BLString& name, float level);
  void StopSoundtrack();
  void Pause();
  void Resume();
  bool IsPaused() const { return mPaused; }
  // The current soundtrack's name; empty when none.
  BLString GetSoundtrackName() const;
  // The soundtrack that plays (or is paused), for the save game, without making the manager:
  // empty while there is none or every slot is idle.
  static BLString CurrentSoundtrackName();
  // Length less play position of the current slot's stream; 0 without one.
  double GetRemainingTime();
  // Every frame, from the game.
  void Update();

  // The current slot's fade level (0 .. 1); 0 when it is idle.
  float GetFadeLevel() const;
  float GetCurrentLevel() const { return mLevel; }
  int GetCurrentSlot() const { return mCurrentSlot; }
  const Slot& GetSlot(int i) const { return mSlots[i]; }
  const Soundtrack* FindSoundtrack(const BLString& name) const;
  int GetSoundtrackCount() const { return static_cast<int>(mSoundtracks.size()); }
  const BLString& GetPreviousId() const { return mPreviousId; }

  // trunc(ln(1 + 1.7182819 x) x 2500 - 2500): -2500 at 0, 0 at 1.
  static int FadeDB(float level);
  // The entry whose level lies closest to the level and at most 0.01 above it.
  static const MusicEntry* FindEntry(const Soundtrack& soundtrack, float level);
  // The slot for a new piece: an idle one, else the one weighing least (its fade level,
  // doubled while it fades in).
  int SlotChoice(int excluded) const;

 private:
  void ClearSlot(Slot& slot);
  void StopSlot(Slot& slot);
  void PauseSlot(Slot& slot);
  // Plays the entry in the slot; false when its stream cannot be made.
  bool StartEntry(int slot, const MusicEntry& entry, int state, float fade, int volume);
  const MusicEntry* FindEntryById(const BLString& id) const;
  BLString ResolveNext(const MusicEntry& entry) const;
  void ApplyMusicVolume(float volume, int musicDb);

  std::map<BLString, Soundtrack> mSoundtracks;
  const Soundtrack* mSoundtrack = nullptr;
  Slot mSlots[kSlots];
  float mLevel = 0.0f;
  int mCurrentSlot = 0;
  MusicEntry mTransition;
  bool mPaused = false;
  int mLastMusicDb;
  float mLastMusicVolume = -1.0f;
  BLString mPreviousId;
  long long mLastRun = -1;
  static inline MusicManager* sExisting = nullptr;
};
