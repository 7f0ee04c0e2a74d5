/*
 * Drives the weather of a running game as a chain of timed, weighted transitions between the
 * loaded states. LoadStates deletes the old states and clears the pointers to them, so it comes
 * before Start or StartSeeded, which pick the first one. Update moves to the next state once the
 * running one has lasted its ticks, and Apply works out the blend afresh from mFrom, the target's
 * values and the step counter. The result goes to mCurrent, the scene and the two loops. A save
 * block holds these fields and the generator's words, so a loaded game goes on from the same
 * point.
 */
#include "world/weathermanager.h"

#include <algorithm>
#include <cmath>

#include "app/registrations/gameregistrations.h"
#include "app/registrations/serviceregistrations.h"
#include "audio/ahelper.h"
#include "audio/asample.h"
#include "audio/asampleslot.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmlelement.h"
#include "world/escene.h"
#include "world/precipitation.h"
#include "world/scenelink.h"
#include "world/specxml.h"

namespace {

constexpr int kSilent = -10000;
// The change per Update in hundredths of a decibel: a loop that starts 5000 below the ambient
// level needs 250 updates to reach it.
constexpr int kFadeStep = 20;

bool SameName(const BLWString& a, const BLWString& b) { return BLWStrICmp(a.Text(), b.Text()) == 0; }

BLWString WideAttribute(const XmlElement& element, const char* name) {
  const char16_t* text = element.Attribute(name);
  return BLWString(text != nullptr ? text : u"");
}

// Callers divide by this, so a zero or negative setting is replaced by 20.
float TicksPerSecond() {
  const int t = cvar::z4_tickspersecond().GetInt();
  return t > 0 ? static_cast<float>(t) : 20.0f;
}

float TimeSpeed() { return gScene != nullptr ? static_cast<float>(gScene->mTimeSpeed) : 1.0f; }

// Overwrites only what the element holds: a missing child element leaves its values at the
// defaults of WeatherValues.
void ReadValues(const XmlElement& element, WeatherValues& values) {
  // The negated comparison also catches NaN, which a plain "less than 0.1" would let through.
  if (SpecFloat(element, "changeduration", &values.mChangeDuration) && !(values.mChangeDuration >= 0.1f))
    values.mChangeDuration = 0.1f;
  if (const XmlElement* fog = element.FirstChildElement("fog")) {
    SpecFloat(*fog, "intensity", &values.mFogIntensity);
    if (const char16_t* colour = fog->Attribute("color")) values.mFogColour.Parse(colour);
  }
  if (const XmlElement* rain = element.FirstChildElement("rain")) SpecFloat(*rain, "intensity", &values.mRain);
  if (const XmlElement* storm = element.FirstChildElement("storm")) {
    SpecFloat(*storm, "intensity", &values.mStormIntensity);
    SpecFloat(*storm, "speed", &values.mStormSpeed);
  }
  if (const XmlElement* flash = element.FirstChildElement("flash"))
    SpecFloat(*flash, "frequencyfactor", &values.mLightningFactor);
  if (const XmlElement* sound = element.FirstChildElement("sound")) values.mSound = WideAttribute(*sound, "name");
  if (const XmlElement* sound = element.FirstChildElement("sound2")) values.mSound2 = WideAttribute(*sound, "name");
}

float Blend(float from, float to, float x) { return from + (to - from) * x; }

}  // namespace

// ---------------------------------------------------------------- values

void WeatherValues::Write(Archive& archive) const {
  archive.Write(mChangeDuration);
  archive.Write(mFogIntensity);
  archive.Write(mFogColour);
  archive.Write(mRain);
  archive.Write(mStormIntensity);
  archive.Write(mStormSpeed);
  archive.Write(mLightningFactor);
  archive.Write(mSound);
  archive.Write(mSound2);
}

// Reads in the order of Write into a local copy and assigns it only when the whole block was read,
// so a short stream leaves this object unchanged.
bool WeatherValues::Read(Archive& archive) {
  WeatherValues v;
  // The numbers need a nonzero result, while the two strings also accept 0.
  const bool ok = archive.Read(v.mChangeDuration) != 0 && archive.Read(v.mFogIntensity) != 0 &&
                  archive.Read(v.mFogColour) != 0 && archive.Read(v.mRain) != 0 &&
                  archive.Read(v.mStormIntensity) != 0 && archive.Read(v.mStormSpeed) != 0 &&
                  archive.Read(v.mLightningFactor) != 0 && archive.Read(v.mSound) >= 0 && archive.Read(v.mSound2) >= 0;
  if (!ok) return false;
  if (!(v.mChangeDuration >= 0.1f)) v.mChangeDuration = 0.1f;
  *this = v;
  return true;
}

// ---------------------------------------------------------------- the manager

WeatherManager::WeatherManager() { mDefault.mName = u""; }

WeatherManager::~WeatherManager() {
  ReleaseLoops();
  DeleteStates();
}

// mInitial and mTarget may point into mStates, so they are cleared together with it; a later
// Update finds no target and starts again.
void WeatherManager::DeleteStates() {
  for (int i = 0; i < mStates.GetCount(); ++i) delete mStates[i];
  mStates = BLRingBuffer<WeatherState*>();
  mInitial = nullptr;
  mTarget = nullptr;
}

const WeatherState* WeatherManager::GetState(int index) const {
  return index >= 0 && index < mStates.GetCount() ? mStates[index] : nullptr;
}

// Compares without regard to case. When two states share a name the first one loaded is found.
const WeatherState* WeatherManager::FindState(const BLWString& name) const {
  for (int i = 0; i < mStates.GetCount(); ++i)
    if (SameName(mStates[i]->mName, name)) return mStates[i];
  return nullptr;
}

void WeatherManager::Reset() {
  ReleaseLoops();
  DeleteStates();
  mRandom = RandomGenerator();
  mFrom = WeatherValues();
  mCurrent = WeatherValues();
  mStartTick = 0;
  mDuration = 0;
  mRainOverride = -1.0f;
  mPaused = false;
}

// Works in two passes, since a transition may name a state that comes later in the XML: the first
// builds the states, the second turns the names into pointers. The old states are gone even when
// the load fails.
bool WeatherManager::LoadStates(const XmlElement& climate) {
  DeleteStates();
  bool ok = true;
  for (const XmlElement* e = climate.FirstChildElement("weather"); ok && e != nullptr;
       e = e->NextSiblingElement("weather")) {
    if (mStates.GetCount() >= kMaxStates) {
      LogPrintf("?too many weather states (at most %d)", kMaxStates);
      ok = false;
      break;
    }
    if (e->Attribute("name") == nullptr) {
      LogPrintf("?missing name in weather state");
      ok = false;
      break;
    }
    auto* state = new WeatherState();
    state->mName = WideAttribute(*e, "name");
    SpecFloat(*e, "minduration", &state->mMinDuration);
    SpecFloat(*e, "maxduration", &state->mMaxDuration);
    ReadValues(*e, state->mValues);
    for (const XmlElement* t = e->FirstChildElement("transition"); t != nullptr;
         t = t->NextSiblingElement("transition")) {
      WeatherTransition transition;
      SpecFloat(*t, "weight", &transition.mWeight);
      if (t->Attribute("state") == nullptr || state->mTransitions.GetCount() >= kMaxTransitions) {
        LogPrintf(t->Attribute("state") == nullptr ? "?missing state in weather transition"
                                                   : "?too many transitions in weather state");
        LogPrintf("?failed loading transition in weather state '%S'", state->mName.Text());
        ok = false;
        break;
      }
      transition.mTargetName = WideAttribute(*t, "state");
      state->mTransitions.PushBack(transition);
    }
    // A state with a bad transition is added as well, so that DeleteStates below frees it; the
    // loop then ends through ok.
    mStates.PushBack(state);
  }
  for (int i = 0; ok && i < mStates.GetCount(); ++i) {
    WeatherState* state = mStates[i];
    for (int k = 0; k < state->mTransitions.GetCount(); ++k) {
      WeatherTransition& transition = state->mTransitions[k];
      transition.mTarget = const_cast<WeatherState*>(FindState(transition.mTargetName));
      if (transition.mTarget == nullptr) {
        LogPrintf("?destination weather state '%S' not found", transition.mTargetName.Text());
        LogPrintf("?in state '%S'", state->mName.Text());
        ok = false;
        break;
      }
    }
  }
  if (!ok) {
    ConPrintf("?The climate of the free-play parameters could not be read; the weather stays clear");
    DeleteStates();
    return false;
  }
  // An initial name that matches no state is not an error: mInitial stays null and Start draws a
  // state at random.
  if (climate.Attribute("initial") != nullptr)
    mInitial = const_cast<WeatherState*>(FindState(WideAttribute(climate, "initial")));
  return true;
}

// Forgetting the playing names along with the loops makes the next Apply compare the target's
// sounds afresh.
void WeatherManager::ReleaseLoops() {
  for (ASampleSlot*& loop : mLoops) {
    delete loop;
    loop = nullptr;
  }
  mLoopVolume[0] = mLoopVolume[1] = kSilent;
  mPlaying[0] = mPlaying[1] = BLWString(u"");
}

void WeatherManager::Start() {
  mRandom.SeedFromClock();
  WeatherState* initial = mInitial;
  if (initial == nullptr && mStates.GetCount() > 0)
    initial = mStates[static_cast<int>(mRandom.NextBelow(static_cast<uint32_t>(mStates.GetCount())))];
  StartWith(initial);
}

// The draw for the first state happens only without an initial state, so whether one is set also
// shifts the random numbers that follow.
void WeatherManager::StartSeeded(uint32_t seed) {
  mRandom.Seed(seed);
  WeatherState* initial = mInitial;
  if (initial == nullptr && mStates.GetCount() > 0)
    initial = mStates[static_cast<int>(mRandom.NextBelow(static_cast<uint32_t>(mStates.GetCount())))];
  StartWith(initial);
}

// With mCurrent set first, StartTransition copies the same values into mFrom, and the blend runs
// between equal ends: the weather is there at once instead of fading in.
void WeatherManager::StartWith(WeatherState* initial) {
  ReleaseLoops();
  mPaused = false;
  if (initial == nullptr) initial = &mDefault;
  mFrom = initial->mValues;
  mCurrent = initial->mValues;
  StartTransition(initial);
}

// Also serves to repeat the running state, which then gets a new random duration.
void WeatherManager::StartTransition(WeatherState* state) {
  const SceneLink& link = GetSceneLink();
  mTarget = state;
  mStartTick = link.StepCounter();
  // Starts from the blended values and not from the old target's, so a change in the middle of a
  // blend makes no jump.
  mFrom = mCurrent;
  const float r = mRandom.NextFloat();
  const float d = state->mMinDuration + r * (state->mMaxDuration - state->mMinDuration);
  // A time speed of 1 or less counts as 24 here.
  const float s = TimeSpeed() > 1.0f ? TimeSpeed() : 24.0f;
  // Converts the duration to ticks, rounded to the nearest. With speed 24 and 20 ticks a second
  // one tick is 24 / 60 / 20 = 0.02 units, so a duration of 60 gives 3000 ticks.
  const double ticks = std::floor(static_cast<double>(d) / (s / 60.0f / TicksPerSecond()) + 0.5);
  // Keeps the cast to int in range: large values stop at 1000000000, negative ones and NaN become
  // 0, which ends the state at the next Update outside a client.
  mDuration = ticks > 1e9 ? 1000000000 : (ticks < 0.0 || std::isnan(ticks) ? 0 : static_cast<int>(ticks));
  if (link.IsServerSession() && link.queueWeatherChange != nullptr) link.queueWeatherChange(state->mName);
}

// Picks by weight in one pass: entry i replaces the kept one with the chance w / sum of the
// weights so far. For weights 1, 2, 1 the chances are 2/3 and then 1/4, which leaves 1/4, 1/2 and
// 1/4 overall. A state without transitions follows itself.
WeatherState* WeatherManager::ChooseNext(WeatherState* state) {
  const int count = state->mTransitions.GetCount();
  if (count == 0) return state;
  int kept = 0;
  float sum = state->mTransitions[0].mWeight;
  for (int i = 1; i < count; ++i) {
    const float w = state->mTransitions[i].mWeight;
    sum += w;
    // The test of sum avoids a division by zero; if the weights are all 0 the first entry stays.
    if (sum > 0.0f && mRandom.Chance(w / sum)) kept = i;
  }
  return state->mTransitions[kept].mTarget != nullptr ? state->mTransitions[kept].mTarget : state;
}

void WeatherManager::SetStateByName(const BLWString& name) {
  if (WeatherState* state = const_cast<WeatherState*>(FindState(name))) StartTransition(state);
}

void WeatherManager::Update() {
  const SceneLink& link = GetSceneLink();
  // After a Reset or a new load there is no target; StartWith sets one, falling back to mDefault,
  // so the lines below can use it.
  if (mTarget == nullptr) StartWith(mInitial);
  if (!link.IsClient() && link.StepCounter() - mStartTick >= mDuration) StartTransition(ChooseNext(mTarget));
  Apply();
}

void WeatherManager::Apply() {
  if (mTarget == nullptr) return;
  const SceneLink& link = GetSceneLink();
  // Elapsed time in the unit of the durations. With speed 24 and 20 ticks a second, 375 ticks make
  // 7.5, which is x = 0.5 for a change duration of 15.
  const float e = static_cast<float>(link.StepCounter() - mStartTick) * TimeSpeed() / 60.0f / TicksPerSecond();
  const WeatherValues& to = mTarget->mValues;
  const float x = std::clamp(e / std::max(0.1f, to.mChangeDuration), 0.0f, 1.0f);
  WeatherValues v;
  v.mChangeDuration = to.mChangeDuration;
  v.mFogIntensity = Blend(mFrom.mFogIntensity, to.mFogIntensity, x);
  v.mRain = Blend(mFrom.mRain, to.mRain, x);
  v.mStormIntensity = Blend(mFrom.mStormIntensity, to.mStormIntensity, x);
  v.mStormSpeed = Blend(mFrom.mStormSpeed, to.mStormSpeed, x);
  v.mLightningFactor = Blend(mFrom.mLightningFactor, to.mLightningFactor, x);
  v.mFogColour = mFrom.mFogColour;
  v.mFogColour.Lerp(to.mFogColour, x);
  // Names cannot be blended, so the target's apply from the first tick and UpdateSounds does the
  // crossfade.
  v.mSound = to.mSound;
  v.mSound2 = to.mSound2;
  // The override ends up in mCurrent too, so the next transition blends its rain from the
  // overridden value.
  if (mRainOverride >= 0.0f) v.mRain = mRainOverride;
  mCurrent = v;
  const bool changed = !SameName(mCurrent.mSound, mPlaying[0]) || !SameName(mCurrent.mSound2, mPlaying[1]);
  UpdateSounds(e, changed);

  EScene* scene = gScene;
  // Without a scene the values and the sounds above are still up to date.
  if (scene == nullptr) return;
  if (scene->mFog != nullptr) {
    scene->mFog->SetIntensity(std::clamp(v.mFogIntensity, 0.0f, 1.0f));
    scene->mFog->SetColorChannel(0, v.mFogColour.GetRed());
    scene->mFog->SetColorChannel(1, v.mFogColour.GetGreen());
    scene->mFog->SetColorChannel(2, v.mFogColour.GetBlue());
  }
  if (scene->mRain != nullptr) scene->mRain->SetIntensity(std::clamp(v.mRain, 0.0f, 1.0f));
  if (scene->mStorm != nullptr) {
    scene->mStorm->SetIntensity(std::clamp(v.mStormIntensity, 0.0f, 1.0f));
    scene->mStorm->SetSpeed(v.mStormSpeed);
  }
}

// The old loops fade out over the first three time units of a transition;
// then the new ones start 5000 below the ambient level and rise towards it,
// never above 0.
void WeatherManager::UpdateSounds(float elapsed, bool changed) {
  const int ambient = AHelper::VolumeToDB(cvar::a_2dvolume().GetFloat());
  if (changed) {
    if (elapsed < 3.0f) {
      for (int i = 0; i < 2; ++i)
        if (mLoopVolume[i] > kSilent) mLoopVolume[i] = std::max(kSilent, mLoopVolume[i] - kFadeStep);
    } else {
      // Both loops are replaced even if just one name changed.
      ReleaseLoops();
      const BLWString* names[2] = {&mCurrent.mSound, &mCurrent.mSound2};
      for (int i = 0; i < 2; ++i) {
        // Noted before the load is tried: a sample that fails to load then counts as playing and
        // is not tried again at each tick.
        mPlaying[i] = *names[i];
        if (names[i]->Length() == 0) continue;
        mLoops[i] = new ASampleSlot();
        if (!mLoops[i]->LoadSample(*names[i], 16)) {
          delete mLoops[i];
          mLoops[i] = nullptr;
          continue;
        }
        mLoopVolume[i] = std::max(kSilent, ambient - 5000);
        if (ASample* sample = mLoops[i]->GetSample()) {
          sample->SetVolume(mLoopVolume[i]);
          // While paused the loop is only prepared; ResumeSounds starts it.
          if (!mPaused) sample->Play(true);
        }
      }
    }
  } else if (elapsed > 3.0f) {
    // The minimum with ambient also pulls a loop down at once when the ambient volume is lowered.
    for (int i = 0; i < 2; ++i)
      if (mLoops[i] != nullptr) mLoopVolume[i] = std::min({0, ambient, mLoopVolume[i] + kFadeStep});
  }
  for (int i = 0; i < 2; ++i)
    if (mLoops[i] != nullptr)
      if (ASample* sample = mLoops[i]->GetSample()) sample->SetVolume(mLoopVolume[i]);
}

// Stops the samples but keeps the slots and volumes, so ResumeSounds can play them again without
// loading.
void WeatherManager::PauseSounds() {
  mPaused = true;
  for (ASampleSlot* loop : mLoops)
    if (loop != nullptr)
      if (ASample* sample = loop->GetSample()) sample->Stop();
}

void WeatherManager::ResumeSounds() {
  mPaused = false;
  for (ASampleSlot* loop : mLoops)
    if (loop != nullptr)
      if (ASample* sample = loop->GetSample()) sample->Play(true);
}

void WeatherSaveBlock::Write(Archive& archive) const {
  mFrom.Write(archive);
  mCurrent.Write(archive);
  archive.Write(mTargetName);
  for (unsigned int word : mGenerator) archive.Write(word);
  archive.Write(mStartTick);
  archive.Write(mRainOverride);
  if (archive.GetVersion() >= static_cast<int>(EScene::kWeatherDurationBlockVersion))
    archive.Write(static_cast<int>(mDuration < 0 ? 0 : mDuration));
}

bool WeatherSaveBlock::Read(Archive& archive) {
  WeatherSaveBlock b;
  bool ok = b.mFrom.Read(archive) && b.mCurrent.Read(archive) && archive.Read(b.mTargetName) >= 0;
  for (unsigned int& word : b.mGenerator) ok = ok && archive.Read(word) != 0;
  ok = ok && archive.Read(b.mStartTick) != 0 && archive.Read(b.mRainOverride) != 0;
  if (ok && archive.GetVersion() >= static_cast<int>(EScene::kWeatherDurationBlockVersion))
    ok = archive.Read(b.mDuration) != 0 && b.mDuration >= 0;
  if (!ok) return false;
  *this = b;
  return true;
}

WeatherSaveBlock WeatherManager::GetSaveBlock() const {
  WeatherSaveBlock b;
  b.mFrom = mFrom;
  b.mCurrent = mCurrent;
  if (mTarget != nullptr) b.mTargetName = mTarget->mName;
  for (int i = 0; i < 4; ++i) b.mGenerator[i] = static_cast<unsigned int>(mRandom.GetState(i));
  b.mStartTick = mStartTick;
  b.mRainOverride = mRainOverride;
  b.mDuration = mDuration;
  return b;
}

// The states must be loaded before this, because the block holds only the target's name. An
// unknown name falls back to mInitial, then the first state, then mDefault.
void WeatherManager::TakeSaveBlock(const WeatherSaveBlock& b) {
  mFrom = b.mFrom;
  mCurrent = b.mCurrent;
  // Set before StartTransition so that a newly drawn duration comes from the saved generator and
  // is the same at each load.
  for (int i = 0; i < 4; ++i) mRandom.SetState(i, b.mGenerator[i]);
  WeatherState* target = const_cast<WeatherState*>(FindState(b.mTargetName));
  if (target == nullptr) target = mInitial;
  if (target == nullptr && mStates.GetCount() > 0) target = mStates[0];
  if (target == nullptr) target = &mDefault;
  // A block of an older stream holds no duration: a new random one from the loaded start tick.
  StartTransition(target);
  // The generator goes on from the saved state: a loaded game saves the same block again.
  for (int i = 0; i < 4; ++i) mRandom.SetState(i, b.mGenerator[i]);
  // StartTransition has set the blend's start and tick to the present; the saved ones go back in
  // so that the blend resumes where it was.
  mFrom = b.mFrom;
  mStartTick = b.mStartTick;
  mRainOverride = b.mRainOverride;
  if (b.mDuration >= 0) mDuration = b.mDuration;
}

bool WeatherManager::SerializeTo(Archive& archive) {
  GetSaveBlock().Write(archive);
  return true;
}

bool WeatherManager::SerializeFrom(Archive& archive) {
  WeatherSaveBlock block;
  // A block that cannot be read is dropped before the manager changes, so the present weather goes
  // on.
  if (!block.Read(archive)) {
    LogPrintf("?WeatherManager: the weather block of the save game is cut short");
    ConPrintf("?The weather of the save game could not be read");
    return false;
  }
  TakeSaveBlock(block);
  return true;
}
