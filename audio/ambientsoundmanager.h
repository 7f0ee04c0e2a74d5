#pragma once
// The ambient and fire sounds: looping 2-D sounds whose loudness follows what the camera sees.
// Ambient polygons name a sound each and the scene grid marks which cells each sound covers;
// fires in view raise one of three fire sounds. The scene owns one manager and counts the
// visible cells for it.
#include "audio/asampleslot.h"
#include "baselib/strings/blstring.h"

class Archive;

// The scene's count over the cells in view: total, those holding a burning fire, and per
// ambient sound i (i < n) those whose mask has bit 1 << i.
class AmbientCellCounter {
 public:
  virtual ~AmbientCellCounter() = default;
  virtual void CountAmbientCells(int* counters, int n, int& total, int& fires) = 0;
};

class AmbientSoundManager {
 public:
  static constexpr int kMaxSounds = 32;
  static constexpr int kFireSounds = 3;

  AmbientSoundManager();
  virtual ~AmbientSoundManager();
  AmbientSoundManager(const AmbientSoundManager&) = delete;
  AmbientSoundManager& operator=(const AmbientSoundManager&) = delete;

  // The count, then per sound its name and volume.
  virtual void Write(Archive& archive) const;
  // Gives each record's volume to the registered sounds of its name; a damaged record list is
  // reported and changes nothing.
  virtual bool Read(Archive& archive);

  // Loads the fire sounds; clears the paused flag.
  bool Init();
  // "mod:/Audio/Ambient/fire01.wav" to "fire03.wav" (small, medium, large).
  void LoadFireSounds();
  bool FindSound(const BLString& name, int& bit) const;
  // The sound's bit, or -1 when 32 are registered or its file cannot be loaded (without a
  // sound device every sound registers and plays nothing).
  int RegisterSound(const BLString& name);
  void Clear();
  void StopAll();
  void PauseAll();
  void ResumeAll();
  void ReleaseSamples();
  // The scene's end: stops and frees every sample.
  void Shutdown();
  void SetVolume(const BLString& name, float volume);
  // Every frame: starts, stops and sets the volume of every sound by the cells in view.
  void Update();

  void SetCellCounter(AmbientCellCounter* counter) { mCounter = counter; }
  bool IsPaused() const { return mPaused; }
  int GetSoundCount() const { return mCount; }
  const BLString& GetName(int i) const { return mNames[i]; }
  float GetVolume(int i) const { return mVolumes[i]; }
  ASampleSlot& GetSlot(int i) { return mSlots[i]; }
  ASampleSlot& GetFireSlot(int i) { return mFireSlots[i]; }

  // The manager made last (the scene's), for the console commands; null when none.
  static AmbientSoundManager* GetCurrent();
  // min(cap, trunc(ln(1 + 1.7182819 x) x 5000 - 5000)).
  static int LevelDB(float x, int cap);

 private:
  void PlayAt(ASampleSlot& slot, int hundredthsDb);

  BLString mNames[kMaxSounds];
  float mVolumes[kMaxSounds] = {};
  ASampleSlot mSlots[kMaxSounds];
  ASampleSlot mFireSlots[kFireSounds];
  int mCount = 0;
  bool mPaused = false;
  int mCounts[kMaxSounds] = {};
  AmbientCellCounter* mCounter = nullptr;
};
