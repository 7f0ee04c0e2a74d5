/*
 * Runs three incidents from actors prepared in the scene: contaminated dead birds, a zombie on 31
 * October and fireworks at the start of the year. Reset finds the actors by the beginning of their
 * names and keeps their ids. Start tests the conditions, then copies hidden persons or switches on
 * particle effects, and Update watches the run until it calls Finish. Since ids are kept instead
 * of pointers, each use looks the actor up again and skips those that are gone. The save blocks
 * depend on equal order in writing and reading.
 */
#include "freeplay/efpseasonalevents.h"

#include <strings.h>

#include <cctype>
#include <cstring>

#include "actions/eactionlist.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "gfx/particleeffect.h"
#include "net/esoundplayer.h"
#include "platform/localdate.h"
#include "units/eperson.h"
#include "units/personroleinfo.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/evirtualobject.h"
#include "world/prototype.h"

namespace {

bool SeasonNameBegins(const BLWString& name, const char* prefix) {
  return FPNameBegins(name, prefix);
}

bool SeasonPersonExists(int id) { return gScene != nullptr && gScene->GetPerson(id) != nullptr; }
bool SeasonObjectExists(int id) { return gScene != nullptr && gScene->GetObject(id) != nullptr; }

bool WriteSeasonIds(Archive& a, const std::vector<int>& ids) {
  if (a.Write(static_cast<int>(ids.size())) == 0) return false;
  for (int id : ids)
    if (a.Write(static_cast<int>(id)) == 0) return false;
  return true;
}

// Appends the saved ids that the scene still holds.
template <class Exists>
bool ReadSeasonIds(ArchiveBlockReader& in, std::vector<int>& ids, uint32_t most, const char* what, Exists exists) {
  uint32_t count = 0;
  if (!in.Count(count, most, 4, what)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = -1;
    if (!in.Int(id, what)) return false;
    // An id whose actor is gone is dropped, but reading goes on, because the values behind it must
    // still be consumed. The list can therefore end up shorter than the saved count.
    if (exists(id)) ids.push_back(id);
  }
  return true;
}

// A new person of the template's prototype where the template stood; null when the scene refuses it.
EPerson* SeasonCopyOf(EPerson& pattern) {
  if (pattern.mPrototype == nullptr || gScene == nullptr) return nullptr;
  auto* person = new EPerson(pattern.mPrototype);
  if (gScene->AddActor(person, false) == nullptr) return nullptr;
  // Reset has hidden the template, so its place is taken from mHiddenPosition.
  person->PlaceAt(pattern.mHiddenPosition, pattern.mRotation);
  return person;
}

// The run's own persons that pass the test; counted by the event itself, since the zombie and the
// display are not held by the controller.
template <class Test>
int SeasonCount(const EFPIncidentEvent& event, Test test) {
  // Ids whose person has left the scene do not count, so a removed person has the same effect as
  // one that fails the test.
  int count = 0;
  for (int id : event.GetRunPersons().Ids())
    if (EPerson* person = gScene != nullptr ? gScene->GetPerson(id) : nullptr; person != nullptr && test(*person))
      ++count;
  return count;
}

// Returns the handle of the sound, or -1 without a sound player. StopSound and the save block
// treat a negative handle as no sound.
int PlayFireworks() {
  ESoundPlayer* sound = ESoundPlayer::GetInstance();
  return sound != nullptr ? sound->PlayLocalSample(BLWString(u"mod:Audio/FX/misc/fireworks01.wav"), true) : -1;
}

}  // namespace

// Gives a new event that passes to the caller, or null for a class name not listed here.
EFPEvent* CreateSeasonalEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == u"EFPBirdFlu") return new EFPBirdFlu();
  if (name == u"EFPZombie") return new EFPZombie();
  if (name == u"EFPSylvester") return new EFPSylvester();
  return nullptr;
}

// ---- bird flu

EFPBirdFlu::EFPBirdFlu()
    : EFPIncidentEvent(u"EFPBirdFlu", u"ID_FREEPLAYPELUNE_EVENT_BIRDS", "ScoreBirdFlu", -1, true) {}

// Reads at most two digits after the prefix, whose case is ignored: "flu7" and "flu07_b" give 7,
// "flu123" gives 12, and "flu" without digits gives 0. Numbers from kFlocks upwards give -1.
int EFPBirdFlu::FlockOfName(const char* name) {
  if (name == nullptr || strncasecmp(name, "flu", 3) != 0) return -1;
  int n = 0;
  for (int i = 3; i < 5 && std::isdigit(static_cast<unsigned char>(name[i])); ++i) n = n * 10 + (name[i] - '0');
  return n < kFlocks ? n : -1;
}

void EFPBirdFlu::Reset() {
  EFPEvent::Reset();
  for (auto& flock : mFlocks) flock.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    if (n->value == nullptr || !FPNameBegins(n->value->GetWideName(), "flu")) continue;
    const int flock = FlockOfName(n->value->GetWideName().ToNarrow().Text());
    // Skipped before Hide, so a person whose number fits no flock stays visible and unused.
    if (flock < 0) continue;
    mFlocks[static_cast<size_t>(flock)].push_back(n->value->mID);
    n->value->Hide();
  }
}

bool EFPBirdFlu::LoadParameters(const XmlElement& element, bool defaults) {
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  // The read stands before ok, so the range is still read when the base parameters had an error.
  return ReadMetres(element, "ContamRange", mContamRange) && ok;
}

// Draws one flock and does not try another if it is empty or unsuitable. All checks of the places
// come before the first copy, so a refused start leaves nothing behind in the scene.
int EFPBirdFlu::Start(VisVector_cl& position, bool) {
  const std::vector<int>& flock = mFlocks[static_cast<size_t>(GameRand() % kFlocks)];
  if (flock.empty() || gScene == nullptr) return kNotStarted;
  std::vector<EPerson*> patterns;
  for (int id : flock) {
    EPerson* pattern = gScene->GetPerson(id);
    if (pattern == nullptr) continue;
    // One bird outside the event area or with a blocked place refuses the whole flock; a template
    // that no longer exists is merely left out.
    if (!IsInEventArea(pattern->mHiddenPosition, false) ||
        pattern->HasCollisionAt(pattern->mHiddenPosition, pattern->mRotation))
      return kNotStarted;
    patterns.push_back(pattern);
  }
  if (patterns.empty()) return kNotStarted;
  ClearRunLists();
  TakeRunIdIfNone();
  bool first = true;
  for (EPerson* pattern : patterns) {
    EPerson* bird = SeasonCopyOf(*pattern);
    if (bird == nullptr) continue;
    // The copy becomes a dead, contaminated body that can be pulled and has a contamination area
    // around it. The template itself stays hidden for later runs.
    bird->AddWaitingPoint();
    bird->SetContaminationArea(CONTAMINATION_CHEMICAL, mContamRange);
    bird->Kill(INJUREREASON_UNKNOWN, nullptr);
    bird->Contaminate(CONTAMINATION_CHEMICAL);
    bird->SetFlag(OF_PULLABLE);
    AddRunPerson(bird->mID);
    // The event's position is that of the first bird actually made, as a failed copy does not
    // clear the flag.
    if (first) position = bird->mPosition;
    first = false;
  }
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  SetRunning();
  return kStarted;
}

// Succeeds once none of the run's persons still in the scene is contaminated. This test comes
// first, so it wins over a failure due in the same step.
void EFPBirdFlu::Update() {
  if (!IsRunning()) return;
  if (SeasonCount(*this, [](const EPerson& p) { return p.IsContaminated(); }) == 0) {
    Finish(true);
    return;
  }
  // The birds are dead from the start, so animals are left out: only a dead human among the run's
  // persons leads towards failure, and then only when the grace timer answers true.
  if (SeasonCount(*this, [](const EPerson& p) { return p.IsDead() && !p.IsAnimal(); }) <= 0) return;
  if (!FPRunGraceTimer(*this)) return;
  // Clears away the animals only; dead people stay where they are.
  for (int id : GetRunPersons().Ids())
    if (EPerson* bird = gScene != nullptr ? gScene->GetPerson(id) : nullptr; bird != nullptr && bird->IsAnimal())
      FPRemoveBody(*bird);
  Finish(false);
}

// The flocks carry no number of their own, only their order tells them apart. A change of kFlocks
// would shift everything behind them in older saved games.
bool EFPBirdFlu::WriteIncidentBlock(Archive& a) {
  for (const auto& flock : mFlocks)
    if (!WriteSeasonIds(a, flock)) return false;
  return a.Write(mContamRange) != 0;
}

bool EFPBirdFlu::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  for (auto& flock : mFlocks)
    if (!ReadSeasonIds(in, flock, kMaxTemplates, "a bird of a flock", SeasonPersonExists)) return false;
  return in.Float(mContamRange, "the birds' contamination range");
}

// ---- zombie

EFPZombie::EFPZombie()
    : EFPIncidentEvent(u"EFPZombie", u"ID_FREEPLAYPELUNE_EVENT_HALLOWEEN", "ScoreZombie", -1, true) {}

void EFPZombie::Reset() {
  EFPEvent::Reset();
  mTemplates.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n))
    if (n->value != nullptr && SeasonNameBegins(n->value->GetWideName(), "zombie")) {
      mTemplates.push_back(n->value->mID);
      n->value->Hide();
    }
}

bool EFPZombie::LoadParameters(const XmlElement& element, bool defaults) {
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  return ReadBoolValue(element, "IgnoreDate", mIgnoreDate) && ok;
}

int EFPZombie::Start(VisVector_cl& position, bool) {
  if (!mIgnoreDate) {
    const platform::LocalDate today = platform::GetLocalDate();
    // The start needs local date 31 October unless mIgnoreDate is set.
    if (today.day != 31 || today.month != 10) return kNotStarted;
  }
  if (gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EPerson* pattern = nullptr;
  // Offers each template still in the scene once and keeps the last one accepted. Missing
  // templates are not offered, so they cannot win the choice.
  for (int id : mTemplates)
    if (EPerson* p = gScene->GetPerson(id); p != nullptr && choice.Offer()) pattern = p;
  if (pattern == nullptr) return kNotStarted;
  EPerson* zombie = SeasonCopyOf(*pattern);
  if (zombie == nullptr) return kNotStarted;
  zombie->SetBehaviour(7);
  zombie->ShowGangsterSymbol(true);
  // The lists must be cleared before AddRunPerson, or the new zombie's id would be lost and Update
  // would end the run at once.
  ClearRunLists();
  SetRunning();
  AddRunPerson(zombie->mID);
  position = zombie->mPosition;
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  return kStarted;
}

// Ends in success when none of the run's persons is left in the scene. A zombie that is dead but
// still present keeps the event running.
void EFPZombie::Update() {
  if (IsRunning() && SeasonCount(*this, [](const EPerson&) { return true; }) == 0) Finish(true);
}

bool EFPZombie::WriteIncidentBlock(Archive& a) { return a.Write(mIgnoreDate) != 0 && WriteSeasonIds(a, mTemplates); }

bool EFPZombie::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  // ReadSeasonIds appends, so ids collected earlier by Reset would otherwise stand in the list
  // twice.
  mTemplates.clear();
  return in.Bool(mIgnoreDate, "the zombie's date") &&
         ReadSeasonIds(in, mTemplates, EFPBirdFlu::kMaxTemplates, "a zombie", SeasonPersonExists);
}

// ---- fireworks

EFPSylvester::EFPSylvester()
    : EFPIncidentEvent(u"EFPSylvester", u"ID_FREEPLAY_EVENT_SYLVESTER", "ScoreSylvester", -1, true) {}

// Stops the sound so that it does not play on after the event is gone.
EFPSylvester::~EFPSylvester() {
  mFireworks.clear();
  StopSound();
}

// Setting the handle to -1 makes repeated calls harmless; Start, Update and the destructor all
// call this.
void EFPSylvester::StopSound() {
  if (mSound >= 0)
    if (ESoundPlayer* sound = ESoundPlayer::GetInstance()) sound->StopLocalSample(mSound);
  mSound = -1;
}

void EFPSylvester::Reset() {
  EFPEvent::Reset();
  mFireworks.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (n->value != nullptr && SeasonNameBegins(n->value->GetWideName(), "firework")) {
      mFireworks.push_back(n->value->mID);
      n->value->StopParticleEffect();
    }
  // The first virtual object with a matching name gives the position and the search ends. Without
  // one, the old position stays.
  for (auto* v = gScene->mVirtualObjects.First(); v != nullptr; v = gScene->mVirtualObjects.Next(v))
    if (v->value != nullptr && SeasonNameBegins(v->value->GetWideName(), "firework")) {
      mSoundPosition = v->value->GetPosition();
      break;
    }
}

bool EFPSylvester::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  ok = ReadBoolValue(element, "IgnoreDate", mIgnoreDate) && ok;
  return ReadFloatValue(element, "Duration", mDuration) && ok;
}

int EFPSylvester::Start(VisVector_cl& position, bool) {
  if (!mIgnoreDate) {
    const platform::LocalDate now = platform::GetLocalDate();
    // Lets the display start from 00:00 up to and including 00:03 on 1 January; at 00:04 it is too
    // late.
    if (now.day != 1 || now.month != 1 || now.hour != 0 || now.minute > 3) return kNotStarted;
  }
  for (int id : mFireworks)
    if (EGenericObject* firework = gScene != nullptr ? gScene->GetObject(id) : nullptr) firework->StartParticleEffect();
  position = mSoundPosition;
  // Ends a sound left from an earlier run before its handle is overwritten.
  StopSound();
  mSound = PlayFireworks();
  SetRunning();
  mElapsed = 0.0f;
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  return kStarted;
}

void EFPSylvester::Update() {
  if (!IsRunning()) return;
  for (int id : mFireworks) {
    EGenericObject* firework = gScene != nullptr ? gScene->GetObject(id) : nullptr;
    if (firework == nullptr || firework->mPrototype == nullptr || !firework->mPrototype->mIsParticle) continue;
    ParticleEffect* effect = firework->GetParticleEffect();
    // An ended effect restarts only when the random draw is low enough, so the fireworks go off at
    // uneven intervals instead of all in the same step.
    if (effect != nullptr && effect->HasEnded() && GameRand() < 2000) effect->Restart();
  }
  // Adds up the step times until the duration is reached: with 30 seconds and steps of 0.5, that
  // is after 60 updates. The display then ends, always as a success.
  mElapsed += EFreeplay::StepSeconds();
  if (mElapsed < mDuration) return;
  mElapsed = 0.0f;
  for (int id : mFireworks)
    if (EGenericObject* firework = gScene != nullptr ? gScene->GetObject(id) : nullptr) firework->StopParticleEffect();
  Finish(true);
  StopSound();
}

bool EFPSylvester::WriteIncidentBlock(Archive& a) {
  return a.Write(mIgnoreDate) != 0 && a.Write(mDuration) != 0 && WriteSeasonIds(a, mFireworks) &&
         a.Write(static_cast<int>(mSound)) != 0 && a.Write(mSoundPosition) != 0;
}

bool EFPSylvester::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  mFireworks.clear();
  int32_t saved = -1;
  if (!in.Bool(mIgnoreDate, "the display's date") || !in.Float(mDuration, "the display's length") ||
      !ReadSeasonIds(in, mFireworks, EFPBirdFlu::kMaxTemplates, "a firework", SeasonObjectExists) ||
      !in.Int(saved, "the display's sound") || !in.Vector(mSoundPosition, "the display's sound position"))
    return false;
  // A saved handle is never reused: the loop starts anew.
  mSound = -1;
  // Only the sign of the saved handle matters: zero or more means a sound was held when the game
  // was saved.
  if (saved >= 0) mSound = PlayFireworks();
  return true;
}
