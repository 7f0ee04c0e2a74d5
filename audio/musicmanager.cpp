/*
 * Reads soundtracks from XML and plays their pieces in three slots, each pairing a stream with an
 * entry, a state and a fade level. PlaySoundtrack starts a piece; from then on Update applies
 * volume changes, moves the fades, hands ended pieces over to their next ones and last compares
 * z4_musiclevel with mLevel to change pieces. Slots point to entries inside mSoundtracks or to
 * mTransition, so they must be stopped before the map is cleared. When Update follows a link it
 * writes the new level to both the variable and mLevel, so that it does not take its own change
 * for a request.
 */
#include "audio/musicmanager.h"

#include <cmath>

#include "app/registrations/appregistrations.h"
#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/asc.h"
#include "audio/astream.h"
#include "audio/audioxml.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "platform/clock.h"

namespace {

constexpr char16_t kFile[] = u"mod:Audio/Soundtracks/soundtracks.xml";
// Fade level per millisecond: fading in over 2.5 s or 0.9 s, out over 5 s or 1.8 s.
constexpr float kRateInSlow = 0.0004f;
constexpr float kRateInFast = 0.0011111111f;
constexpr float kRateOutSlow = 0.0002f;
constexpr float kRateOutFast = 0.00055555557f;

// An infinite or NaN value also gives the fallback; a NaN level compares false with everything and
// would upset the search for entries and transitions.
float FloatAttribute(const XmlElement* e, const char* name, float fallback) {
  const char16_t* text = e->Attribute(name);
  if (text == nullptr) return fallback;
  const double value = BLLeadingDouble(BLString(text).Text());
  return std::isfinite(value) ? static_cast<float>(value) : fallback;
}

BLString TextAttribute(const XmlElement* e, const char* name) {
  const char16_t* text = e->Attribute(name);
  return text != nullptr ? BLString(text) : BLString("");
}

AHelper* Helper() { return AHelper::GetExisting(); }
float MusicVolume() {
  AHelper* helper = Helper();
  return helper != nullptr ? helper->GetMusicVolume() : 0.0f;
}

}  // namespace

// The match is exact, and a missing or unknown mode becomes a cut.
int MusicTransitionModeOf(const char16_t* text) {
  if (text == nullptr) return MTM_CUT;
  const BLWString mode(text);
  if (mode == u"fade_start") return MTM_FADE_START;
  if (mode == u"fade_sync") return MTM_FADE_SYNC;
  if (mode == u"shortfade_start") return MTM_SHORTFADE_START;
  if (mode == u"shortfade_sync") return MTM_SHORTFADE_SYNC;
  return MTM_CUT;
}

MusicManager::MusicManager() : mLastMusicDb(AHelper::VolumeToDB(MusicVolume())) {
  mTransition.id = "-1";
  mPreviousId = "";
  // Lets CurrentSoundtrackName find the manager without creating one.
  sExisting = this;
}

MusicManager::~MusicManager() {
  StopSoundtrack();
  if (sExisting == this) sExisting = nullptr;
}

BLString MusicManager::CurrentSoundtrackName() {
  if (sExisting == nullptr) return BLString("");
  for (const Slot& slot : sExisting->mSlots)
    if (slot.state != kIdle) return sExisting->GetSoundtrackName();
  return BLString("");
}

// The logarithm keeps the middle of a fade fairly loud: level 0.5 gives ln(1.859) x 2500 - 2500,
// cut to -949, where a straight line would give -1250.
int MusicManager::FadeDB(float level) {
  return static_cast<int>(std::log(1.0f + 1.7182819f * level) * 2500.0f - 2500.0f);
}

void MusicManager::LoadSoundtracks() { LoadSoundtracksFrom(kFile); }

bool MusicManager::LoadSoundtracksFrom(const char16_t* file) {
  XmlDocument document;
  BLString reason;
  if (!ReadSoundXml(file, document, reason)) {
    LogPrintf("?Could not open %s", BLString(file).Text());
    return false;
  }
  const XmlElement* root = document.FirstChildElement();
  for (const XmlElement* s = root != nullptr ? root->FirstChildElement("soundtrack") : nullptr; s != nullptr;
       s = s->NextSiblingElement("soundtrack")) {
    const BLString name = TextAttribute(s, "name");
    // Tested before the subscript below, which would create the name. As known soundtracks are
    // left alone, loading again does not disturb entries that slots point to.
    if (mSoundtracks.count(name) != 0) continue;
    Soundtrack& soundtrack = mSoundtracks[name];
    soundtrack.name = name;
    for (const XmlElement* m = s->FirstChildElement("music"); m != nullptr; m = m->NextSiblingElement("music")) {
      const char16_t* musicFile = m->Attribute("file");
      if (musicFile == nullptr) continue;
      MusicEntry entry;
      entry.file = musicFile;
      entry.level = FloatAttribute(m, "level", 0.5f);
      entry.id = TextAttribute(m, "id");
      entry.next = TextAttribute(m, "next");
      for (const XmlElement* t = m->FirstChildElement("transition"); t != nullptr;
           t = t->NextSiblingElement("transition")) {
        MusicTransition transition;
        transition.target = FloatAttribute(t, "target", 0.5f);
        transition.mode = MusicTransitionModeOf(t->Attribute("mode"));
        const char16_t* transitionFile = t->Attribute("file");
        transition.file = transitionFile != nullptr ? transitionFile : u"";
        // emplace leaves an existing key as it is, which is why the first transition of a target
        // wins.
        entry.transitions.emplace(transition.target, transition);
      }
      soundtrack.entries.push_back(entry);
    }
  }
  return true;
}

void MusicManager::Reload() {
  // Copied before the clear, because mSoundtrack points into the map.
  const BLString name = GetSoundtrackName();
  // The slots refer to the entries that are about to go.
  StopSoundtrack();
  mSoundtrack = nullptr;
  mSoundtracks.clear();
  LoadSoundtracks();
  // This selects the soundtrack again but starts nothing; it is null if the name is gone. Music
  // returns with PlaySoundtrack or with the next change of level in Update.
  mSoundtrack = FindSoundtrack(name);
}

const Soundtrack* MusicManager::FindSoundtrack(const BLString& name) const {
  auto it = mSoundtracks.find(name);
  return it != mSoundtracks.end() ? &it->second : nullptr;
}

BLString MusicManager::GetSoundtrackName() const { return mSoundtrack != nullptr ? mSoundtrack->name : BLString(""); }

// With entries at 0.2, 0.5 and 0.8, level 0.6 skips 0.8 as too high and takes 0.5, which is nearer
// than 0.2. Of equally near entries the first wins, and a level below all of them gives null.
const MusicEntry* MusicManager::FindEntry(const Soundtrack& soundtrack, float level) {
  const MusicEntry* best = nullptr;
  float bestDistance = 0.0f;
  for (const MusicEntry& entry : soundtrack.entries) {
    if (entry.level - level > 0.01f) continue;
    const float distance = std::fabs(entry.level - level);
    if (best == nullptr || distance < bestDistance) {
      best = &entry;
      bestDistance = distance;
    }
  }
  return best;
}

const MusicEntry* MusicManager::FindEntryById(const BLString& id) const {
  if (mSoundtrack == nullptr) return nullptr;
  for (const MusicEntry& entry : mSoundtrack->entries)
    if (entry.id == id) return &entry;
  return nullptr;
}

// While no previous piece is known, "prev" is returned as it stands and is then looked up like an
// ordinary id.
BLString MusicManager::ResolveNext(const MusicEntry& entry) const {
  if (entry.next == "prev" && !mPreviousId.IsEmpty()) return mPreviousId;
  return entry.next;
}

int MusicManager::SlotChoice(int excluded) const {
  // A busy slot must weigh less than 1 to be picked, which leaves out a piece at full level and
  // one at least half faded in. Between a piece fading in at 0.3, weighing 0.6, and one fading out
  // at 0.5, the one fading out is given up.
  float best = 1.0f;
  int choice = 0;
  for (int i = 0; i < kSlots; ++i) {
    if (i == excluded) continue;
    const Slot& slot = mSlots[i];
    if (slot.stream == nullptr) {
      choice = i;
      continue;
    }
    float weight = slot.fade;
    if (slot.state == kFadeInSlow || slot.state == kFadeInFast) weight *= 2.0f;
    if (weight < best) {
      choice = i;
      best = weight;
    }
  }
  return choice;
}

// Forgets the stream without stopping or releasing it; StopSlot does that first.
void MusicManager::ClearSlot(Slot& slot) {
  slot.stream = nullptr;
  slot.entry = nullptr;
  slot.state = kIdle;
  slot.savedState = kIdle;
  slot.fade = 0.0f;
}

void MusicManager::StopSlot(Slot& slot) {
  // After the sound system's end its streams are gone already.
  if (slot.stream != nullptr && !AManager::IsDestroyed()) {
    slot.stream->Stop();
    if (AManager* manager = AManager::GetExisting()) manager->ReleaseStream(slot.stream);
  }
  ClearSlot(slot);
}

// Keeps the state so that a fade goes on where it stood. It must not be called on a paused slot,
// which would save kPaused and lose the real state.
void MusicManager::PauseSlot(Slot& slot) {
  slot.savedState = slot.state;
  slot.state = kPaused;
  if (slot.stream != nullptr) slot.stream->Pause();
}

// The slot must have been stopped before, since its stream pointer is overwritten. The entry is
// kept by address and has to outlive its time in the slot.
bool MusicManager::StartEntry(int index, const MusicEntry& entry, int state, float fade, int volume) {
  AManager* manager = AManager::GetExisting();
  Slot& slot = mSlots[index];
  slot.stream = manager != nullptr ? manager->CreateStream(entry.file, ASC_VOLUME) : nullptr;
  if (slot.stream == nullptr) {
    ClearSlot(slot);
    return false;
  }
  slot.entry = &entry;
  slot.state = state;
  slot.fade = fade;
  slot.stream->SetVolume(volume);
  // True for a piece that names itself as its next one, and also when both texts are empty.
  slot.stream->Play(entry.next == entry.id);
  return true;
}

void MusicManager::PlaySoundtrack(const BLString& name, float level) {
  // Set even when the name is unknown; the soundtrack that is playing then goes on and Update
  // moves it to this level.
  cvar::z4_musiclevel().SetFloat(level);
  const Soundtrack* soundtrack = FindSoundtrack(name);
  if (soundtrack == nullptr) return;
  mLevel = level;
  mSoundtrack = soundtrack;
  StopSoundtrack();
  const MusicEntry* entry = FindEntry(*soundtrack, level);
  if (entry == nullptr) {
    LogPrintf("?No music entry found for level %f", static_cast<double>(level));
    return;
  }
  const int musicDb = AHelper::VolumeToDB(MusicVolume());
  if (!StartEntry(0, *entry, kPlaying, 1.0f, musicDb)) return;
  mCurrentSlot = 0;
  // mLastMusicVolume stays at -1 until Update first sees a change, so the second test catches
  // music that is started while already silent.
  if (mLastMusicVolume == 0.0f || musicDb == -10000) PauseSlot(mSlots[0]);
  // A piece that leads to "prev" is not remembered itself, so it returns to the one played before
  // it.
  if (entry->next != "prev") mPreviousId = entry->id;
  // A soundtrack started during a pause is loaded into its slot but held until Resume.
  if (mPaused) Pause();
}

void MusicManager::StopSoundtrack() {
  for (Slot& slot : mSlots) StopSlot(slot);
}

void MusicManager::Pause() {
  for (Slot& slot : mSlots)
    if (slot.stream != nullptr && slot.state != kIdle && slot.state != kPaused) PauseSlot(slot);
  mPaused = true;
}

void MusicManager::Resume() {
  for (Slot& slot : mSlots) {
    if (slot.stream == nullptr || slot.state != kPaused) continue;
    slot.state = slot.savedState;
    slot.stream->Continue();
  }
  mPaused = false;
}

double MusicManager::GetRemainingTime() {
  AStream* stream = mSlots[mCurrentSlot].stream;
  if (stream == nullptr) return 0.0;
  double position = 0.0;
  stream->GetPlayPosition(position);
  return stream->GetLength() - position;
}

float MusicManager::GetFadeLevel() const {
  return mSlots[mCurrentSlot].stream != nullptr ? mSlots[mCurrentSlot].fade : 0.0f;
}

// Relies on mLastMusicVolume still holding the old value, which Update replaces after the call.
// Only a step to or from zero pauses or continues streams; other changes just set the volume
// again, with each slot's fade added.
void MusicManager::ApplyMusicVolume(float volume, int musicDb) {
  if (volume != 0.0f) {
    if (mLastMusicVolume == 0.0f) {
      for (Slot& slot : mSlots) {
        if (slot.stream == nullptr || slot.state != kPaused) continue;
        slot.state = slot.savedState;
        slot.stream->Continue();
      }
    }
    for (Slot& slot : mSlots)
      if (slot.stream != nullptr) slot.stream->SetVolume(musicDb + FadeDB(slot.fade));
  } else if (mLastMusicVolume != 0.0f) {
    for (Slot& slot : mSlots)
      if (slot.stream != nullptr && slot.state != kIdle && slot.state != kPaused) PauseSlot(slot);
  }
}

void MusicManager::Update() {
  if (mPaused) return;
  const long long now = platform::ClockMilliseconds();
  // The first run sets only the starting time, so no fade jumps by the whole clock value.
  if (mLastRun < 0) mLastRun = now;
  if (now - mLastRun < 100) return;
  const float elapsed = static_cast<float>(now - mLastRun);

  const float volume = MusicVolume();
  const int musicDb = AHelper::VolumeToDB(volume);
  if (musicDb != mLastMusicDb) {
    ApplyMusicVolume(volume, musicDb);
    mLastMusicDb = musicDb;
    mLastMusicVolume = volume;
  }

  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = mSlots[i];
    if (slot.stream == nullptr) continue;
    switch (slot.state) {
      case kFadeInSlow:
      case kFadeInFast:
        // Uses the real time passed: a run after 100 ms adds 0.04 to a slow fade, one after 250 ms
        // adds 0.1.
        slot.fade += elapsed * (slot.state == kFadeInSlow ? kRateInSlow : kRateInFast);
        if (slot.fade > 0.99f) {
          slot.state = kPlaying;
          slot.fade = 1.0f;
          slot.stream->SetVolume(musicDb);
        } else {
          slot.stream->SetVolume(musicDb + FadeDB(slot.fade));
        }
        break;
      case kPlaying: slot.stream->SetVolume(musicDb); break;
      case kFadeOutSlow:
      case kFadeOutFast:
        slot.fade -= elapsed * (slot.state == kFadeOutSlow ? kRateOutSlow : kRateOutFast);
        if (slot.fade < 0.01f) {
          slot.stream->SetVolume(-10000);
          StopSlot(slot);
          // The slot is empty now, and the steps below would use its stream.
          continue;
        }
        slot.stream->SetVolume(musicDb + FadeDB(slot.fade));
        break;
      default: break;
    }

    // A transition piece starts the piece it leads to 3 s before its end, in another slot.
    if (slot.entry == &mTransition && mTransition.next != "stop") {
      double position = 0.0;
      slot.stream->GetPlayPosition(position);
      if (slot.stream->GetLength() - position <= 3.0) {
        const BLString target = ResolveNext(mTransition);
        const int choice = SlotChoice(i);
        StopSlot(mSlots[choice]);
        if (const MusicEntry* next = FindEntryById(target)) {
          if (StartEntry(choice, *next, kFadeInSlow, 0.0f, -10000)) {
            cvar::z4_musiclevel().SetFloat(next->level);
            mLevel = next->level;
            mCurrentSlot = choice;
            if (next->next != "prev") mPreviousId = next->id;
          }
        }
        // Marking the link as done keeps later runs from starting the piece again, and lets the
        // transition piece end without a successor.
        if (choice != i) mTransition.next = "stop";
      }
    }

    // A piece that has ended hands over to its next one in the same slot.
    if (slot.state == kPlaying && slot.stream != nullptr && !slot.stream->IsPlaying()) {
      // Resolved before StopSlot, which clears the slot's entry.
      const BLString target = ResolveNext(*slot.entry);
      slot.stream->SetVolume(-10000);
      StopSlot(slot);
      if (mSoundtrack != nullptr && target != "stop") {
        if (const MusicEntry* next = FindEntryById(target)) {
          if (StartEntry(i, *next, kPlaying, 1.0f, musicDb)) {
            cvar::z4_musiclevel().SetFloat(next->level);
            mLevel = next->level;
            mCurrentSlot = i;
            if (next->next != "prev") mPreviousId = next->id;
          }
        }
      }
    }
  }
  mLastRun = now;

  const float wanted = cvar::z4_musiclevel().GetFloat();
  // mLevel stays put on a small change, so such steps add up: from 0.50, a move to 0.54 does
  // nothing, but going on to 0.56 counts.
  if (std::fabs(wanted - mLevel) < 0.05f) return;
  mLevel = wanted;
  if (mSoundtrack == nullptr) return;
  const MusicEntry* target = FindEntry(*mSoundtrack, mLevel);
  if (target == nullptr) return;

  int mode = MTM_CUT;
  const MusicEntry* current = mSlots[mCurrentSlot].entry;
  if (current != nullptr && !current->transitions.empty()) {
    // Looked up with the wanted level itself, not with the level of the piece found; without a
    // match the change is a cut.
    auto it = current->transitions.find(mLevel);
    if (it != current->transitions.end()) {
      mode = it->second.mode;
      if (!it->second.file.IsEmpty()) {
        mTransition.file = it->second.file;
        mTransition.id = "-1";
        // The transition piece takes the target's place here, and its link makes Update start the
        // real target near its end.
        mTransition.next = target->id;
        mTransition.level = mLevel;
        target = &mTransition;
      }
    }
  }
  int choice = SlotChoice(-1);
  // A piece that already has a slot is not started a second time; the new level has been taken
  // over all the same.
  for (const Slot& slot : mSlots)
    if (slot.stream != nullptr && slot.entry == target) return;
  // Read before any slot is stopped, as the stream would be gone afterwards. The sync modes start
  // the new piece at this position.
  double position = 0.0;
  if (AStream* stream = mSlots[mCurrentSlot].stream) stream->GetPlayPosition(position);
  if (mode == MTM_CUT) {
    StopSoundtrack();
    choice = 0;
  } else {
    StopSlot(mSlots[choice]);
  }
  const bool sync = mode == MTM_FADE_SYNC || mode == MTM_SHORTFADE_SYNC;
  const int state = mode == MTM_CUT                                     ? kPlaying
                    : (mode == MTM_FADE_START || mode == MTM_FADE_SYNC) ? kFadeInSlow
                                                                        : kFadeInFast;
  AManager* manager = AManager::GetExisting();
  Slot& slot = mSlots[choice];
  slot.stream = manager != nullptr ? manager->CreateStream(target->file, ASC_VOLUME) : nullptr;
  if (slot.stream == nullptr) {
    ClearSlot(slot);
    return;
  }
  if (sync) slot.stream->SetStartPosition(static_cast<float>(position));
  slot.entry = target;
  slot.state = state;
  slot.fade = mode == MTM_CUT ? 1.0f : 0.0f;
  slot.stream->SetVolume(mode == MTM_CUT ? musicDb : -10000);
  slot.stream->Play(target->next == target->id);
  if (mLastMusicVolume == 0.0f) PauseSlot(slot);
  mCurrentSlot = choice;
  if (target->next != "prev") mPreviousId = target->id;
  if (mode == MTM_CUT) return;
  // The others leave at the pace the new piece arrives with, each from its present fade level: one
  // that had reached 0.4 sinks from there.
  const int fadeOut = (mode == MTM_FADE_START || mode == MTM_FADE_SYNC) ? kFadeOutSlow : kFadeOutFast;
  for (int i = 0; i < kSlots; ++i)
    if (i != choice && mSlots[i].stream != nullptr) mSlots[i].state = fadeOut;
}
