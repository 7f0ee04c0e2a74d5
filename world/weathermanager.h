#pragma once
// The weather states of free play: named states with a random duration, a set
// of weather values and weighted transitions to other states, read from the
// "climate" element of the free-play parameters. The manager picks the next
// state when the current one has lasted its duration, blends the values from
// the old state into the new one over the new state's change duration, and
// each game tick pushes the blended values into the scene's fog, rain and
// storm and into two ambient sound loops. On a multiplayer client it only
// follows the host's state changes.
#include <cstdint>

#include "baselib/containers/blringbuffer.h"
#include "baselib/core/colour.h"
#include "baselib/core/randomgenerator.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blwstring.h"

class Archive;
class ASampleSlot;
class XmlElement;

struct WeatherValues {
  float mChangeDuration = 15.0f;  // at least 0.1
  float mFogIntensity = 0.0f;
  Colour mFogColour{uint8_t(255), uint8_t(255), uint8_t(255), uint8_t(255)};
  float mRain = 0.0f;
  float mStormIntensity = 0.0f;
  float mStormSpeed = 0.0f;
  float mLightningFactor = 0.0f;
  BLWString mSound;
  BLWString mSound2;

  void Write(Archive& archive) const;
  bool Read(Archive& archive);
};

struct WeatherState;

struct WeatherTransition {
  WeatherState* mTarget = nullptr;
  float mWeight = 1.0f;
  BLWString mTargetName;
};

struct WeatherState {
  BLWString mName;
  float mMinDuration = 60.0f;
  float mMaxDuration = 180.0f;
  WeatherValues mValues;
  BLRingBuffer<WeatherTransition> mTransitions;
};

// The weather's block of a save game as read, before the manager takes it.
struct WeatherSaveBlock {
  WeatherValues mFrom;
  WeatherValues mCurrent;
  BLWString mTargetName{u""};
  unsigned int mGenerator[4] = {0, 0, 0, 0};
  int mStartTick = 0;
  float mRainOverride = -1.0f;
  // The running transition's length in ticks; -1 in a block of an older stream, which did not hold
  // it (its load draws a new one).
  int mDuration = -1;

  // From the stream version EScene::kWeatherDurationBlockVersion on the block ends with the duration.
  void Write(Archive& archive) const;
  // False (this block as it was) when the archive ends or fails.
  bool Read(Archive& archive);
};

class WeatherManager : public Singleton<WeatherManager> {
 public:
  // The largest number of states and of transitions of one state that a
  // climate may hold.
  static constexpr int kMaxStates = 256;
  static constexpr int kMaxTransitions = 256;

  WeatherManager();
  ~WeatherManager() override;

  // Replaces the states; false (and no states) on an error, which is logged.
  bool LoadStates(const XmlElement& climate);
  // The weather of a new game: no states, the values, generator and rain override of a new
  // manager, the loops released.
  void Reset();
  // Seeds from the clock and starts into the initial state.
  void Start();
  // The same with a given seed (tests and replays).
  void StartSeeded(uint32_t seed);
  // One game tick.
  void Update();
  void SetStateByName(const BLWString& name);
  void SetRainOverride(float rain) { mRainOverride = rain; }
  float GetRainOverride() const { return mRainOverride; }
  void PauseSounds();
  void ResumeSounds();
  bool SerializeTo(Archive& archive);
  bool SerializeFrom(Archive& archive);
  // The state as the save block holds it, and that block taken into the manager.
  WeatherSaveBlock GetSaveBlock() const;
  void TakeSaveBlock(const WeatherSaveBlock& block);

  const WeatherValues& GetCurrentValues() const { return mCurrent; }
  const WeatherState* GetTargetState() const { return mTarget; }
  const WeatherState* GetInitialState() const { return mInitial; }
  int GetStateCount() const { return mStates.GetCount(); }
  const WeatherState* GetState(int index) const;
  const WeatherState* FindState(const BLWString& name) const;
  int GetDurationTicks() const { return mDuration; }
  int GetStartTick() const { return mStartTick; }
  const BLWString& GetPlayingSound(int loop) const { return mPlaying[loop & 1]; }
  // The loops' volumes in hundredths of a decibel (-10000 silent).
  int GetLoopVolume(int loop) const { return mLoopVolume[loop & 1]; }
  RandomGenerator& GetGenerator() { return mRandom; }

 private:
  void DeleteStates();
  void StartWith(WeatherState* initial);
  void StartTransition(WeatherState* state);
  WeatherState* ChooseNext(WeatherState* state);
  void Apply();
  void UpdateSounds(float elapsed, bool changed);
  void ReleaseLoops();

  BLRingBuffer<WeatherState*> mStates;  // owned
  WeatherState* mInitial = nullptr;
  WeatherState mDefault;
  RandomGenerator mRandom;
  WeatherValues mFrom;
  WeatherValues mCurrent;
  WeatherState* mTarget = nullptr;
  int mStartTick = 0;
  int mDuration = 0;
  float mRainOverride = -1.0f;
  BLWString mPlaying[2];
  ASampleSlot* mLoops[2] = {nullptr, nullptr};
  int mLoopVolume[2] = {-10000, -10000};
  bool mPaused = false;
};
