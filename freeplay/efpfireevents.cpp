/*
 * Implements the kinds of event that burn something: random fires, dropped cigarettes, explosions,
 * forest fires and lightning. A Start draws a target at random, lights it through Ignite or
 * Revive, which note the fire ids in mIgnited, and then marks the event as running. Update watches
 * those ids and calls Finish once none burns, with a success that depends on what the fires left.
 * The lightning kind can also hit a person, and then the casualty watch takes the place of the
 * fire watch. Reset must run before Start, because it sets the area and, for explosions and forest
 * fires, collects the candidates.
 */
#include "freeplay/efpfireevents.h"

#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpmedicalevents.h"
#include "freeplay/efreeplay.h"
#include "platform/clock.h"
#include "world/eprototypemanager.h"
#include "world/precipitation.h"
#include "world/prototype.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototypeperson.h"
#include "world/scenegrid.h"

namespace {

// The cause texts and the supervisor texts are paired by index, so entry 1 of one list belongs to
// entry 1 of the other. Their length must agree with the count given to ChooseCause, here 3.
const char16_t* const kRandomFireCauses[3] = {u"ID_FREEPLAY_EVENT_RANDOMFIRE_UNKNOWN", u"ID_FREEPLAY_EVENT_AUTO_IGNITION",
                                              u"ID_FREEPLAY_EVENT_OPEN_FIRE"};
const char16_t* const kRandomFireSupervisor[3] = {u"ID_SUPERV_EVENT33", u"ID_SUPERV_EVENT34", u"ID_SUPERV_EVENT35"};
// Paired by index in the same way, with 4 entries each.
const char16_t* const kCigaretteCauses[4] = {u"ID_FREEPLAY_EVENT_CIGARETTE", u"ID_FREEPLAY_EVENT_FLAMMABLE_LIQUID",
                                             u"ID_FREEPLAY_EVENT_FIREWORKS", u"ID_FREEPLAY_EVENT_ELECTRIC_DEFECT"};
const char16_t* const kCigaretteSupervisor[4] = {u"ID_SUPERV_EVENT28", u"ID_SUPERV_EVENT29", u"ID_SUPERV_EVENT30",
                                                 u"ID_SUPERV_EVENT31"};
// The limit ReadClassBlock gives the reader for the stored number of fire ids.
constexpr uint32_t kMaxIgnitedFires = 16384;
// A bit mask for grid queries; the actors returned are still checked one by one with
// IsFireTargetType.
constexpr int kFireTargetTypes = ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_OPEN_HOUSE;

bool IsFireTargetType(int type, bool houses) {
  return type == ACTOR_OBJECT || (houses && (type == ACTOR_HOUSE || type == ACTOR_OPEN_HOUSE));
}

bool HasAdultPrototype(const EPerson& person) {
  const Prototype* prototype = person.mPrototype;
  // The category has to be checked before the cast, since only a person prototype has the gender
  // field.
  if (prototype == nullptr || prototype->mCategory != Prototype::kPersons) return false;
  const int gender = static_cast<const PrototypePerson*>(prototype)->mGender;
  return gender == PrototypePerson::GENDER_MALE || gender == PrototypePerson::GENDER_FEMALE;
}

// Keeps the n-th acceptable candidate with the chance 1/n.
template <class T>
void KeepByChance(T* candidate, T*& kept, int& seen) {
  // Counting comes first, so the first candidate divides by 1 and is always kept. With three
  // candidates the first survives with 1 x 1/2 x 2/3 = 1/3, the second with 1/2 x 2/3 = 1/3, and
  // the third is taken with 1/3. The choice is thus even without knowing the number beforehand.
  ++seen;
  if (GameRand() % seen == 0) kept = candidate;
}

}  // namespace

// ---------------------------------------------------------------- the fire base

void EFPFireEvent::Reset() {
  // Only the list of ids is emptied; the fires themselves are not put out here.
  EFPEvent::Reset();
  mIgnited.clear();
}

// A hidden object (a template the map keeps out of play) waits at the origin in a game: a fire there
// would burn unseen in the town's middle.
bool EFPFireEvent::IsFreeObject(EGenericObject& object, bool zoneTest) const {
  // Asking for at least one fire child means that DrawOutsideChild has something to draw from for
  // any object accepted here.
  return object.mFireChildren.GetCount() > 0 && !object.mHidden && !object.IsBurning() &&
         object.mBurnStatus != OBS_FULLBURNED && IsInEventArea(object.GetPosition(), zoneTest);
}

EFireObject* EFPFireEvent::DrawOutsideChild(EGenericObject& object) {
  const int count = object.mFireChildren.GetCount();
  if (count == 0) return nullptr;
  // There is one draw and no second try. An object with four fires, one of them inside, therefore
  // fails about one time in four, and the caller gives up its start.
  EFireObject* fire = object.mFireChildren[GameRand() % count];
  return fire != nullptr && fire->mActive && !fire->mInside ? fire : nullptr;
}

void EFPFireEvent::Ignite(EFireObject& fire) {
  // Ignite usually runs before SetRunning, so the run id is taken here and SetRunning later keeps
  // it.
  if (mRunId < 0 && gFreeplay != nullptr) mRunId = gFreeplay->TakeRunId();
  fire.Burn();
  // A fire may be lit twice in one run, as when a forest fire finds its own chosen object within
  // the burn range. The id is listed once, so it is counted and saved once.
  for (int id : mIgnited)
    if (id == fire.mID) return;
  mIgnited.push_back(fire.mID);
}

// Brings a fire back to an unburned state before lighting it, whereas Ignite alone leaves its
// energy and its exploded mark to the fire object.
void EFPFireEvent::Revive(EFireObject& fire) {
  if (gScene != nullptr && gScene->GetSceneGrid().GetActorsNearActor(&fire, fire.mOuterRadius, ACTOR_FIREOBJECT)) {
    const SceneGrid& grid = gScene->GetSceneGrid();
    for (int i = 0; i < grid.GetResultCount(); ++i) {
      EActor* near = grid.GetResult(i);
      // Only temperatures below zero are raised: a neighbour at -20 goes to 0, one at 35 stays.
      if (near != nullptr && near->mType == ACTOR_FIREOBJECT && static_cast<EFireObject*>(near)->mTemperature < 0.0f)
        static_cast<EFireObject*>(near)->mTemperature = 0.0f;
    }
  }
  // Old effects are stopped and the state is reset before Activate and Ignite, so that burning
  // begins from full energy and not from the remains of an earlier fire.
  fire.StopEffects();
  fire.mTemperature = 0.0f;
  fire.mHeatInput = 0.0f;
  fire.mEnergy = 1.0f;
  fire.mExploded = false;
  fire.mEffectsFinished = false;
  fire.Activate();
  Ignite(fire);
}

// Returns false when this class and cause are in the controller's history. The texts are already
// replaced by then, which does no more than set them for the next draw. Callers ask before they
// light anything, so a refusal leaves no fire behind.
bool EFPFireEvent::ChooseCause(const char16_t* const* textIds, const char16_t* const* supervisorTexts, int count) {
  const int cause = GameRand() % count;
  mTextId = BLWString(textIds[cause]);
  mSupervisorStart = BLWString(supervisorTexts[cause]);
  return gFreeplay == nullptr || !gFreeplay->IsInHistory(mClassName + mTextId);
}

int EFPFireEvent::CountBurningFires() const {
  int burning = 0;
  for (int id : mIgnited) {
    const EFireObject* fire = gScene != nullptr ? gScene->GetFireObject(id) : nullptr;
    // An id whose fire object has left the scene counts as not burning, so it can't keep the run
    // going.
    if (fire != nullptr && fire->IsFireBurning()) ++burning;
  }
  return burning;
}

// Good means that something was saved: at least one fire object is left with part of its energy,
// or none is left in the scene at all. Energies of 0.4 and 0 give true, 0 and 0 give false. One
// fire still burning gives false at once.
bool EFPFireEvent::IsFireOutcomeGood() const {
  int present = 0;
  bool damaged = false;
  for (int id : mIgnited) {
    const EFireObject* fire = gScene != nullptr ? gScene->GetFireObject(id) : nullptr;
    if (fire == nullptr) continue;
    ++present;
    if (fire->IsFireBurning()) return false;
    if (fire->mEnergy > 0.0f && fire->mEnergy < 1.0f) damaged = true;
  }
  return present == 0 || damaged;
}

void EFPFireEvent::Update() {
  // The outcome is judged only when the last listed fire is out, so one fire that keeps burning
  // holds the whole run open.
  if (!IsRunning() || CountBurningFires() > 0) return;
  Finish(IsFireOutcomeGood());
}

void EFPFireEvent::Finish(bool success) {
  // The state is read before the base call clears it. The ids are dropped after that call, so the
  // list is still filled while the controller handles the end of the run.
  const bool running = IsRunning();
  EFPEvent::Finish(success);
  if (running) mIgnited.clear();
}

bool EFPFireEvent::WriteClassBlock(Archive& a) {
  // The number of ids goes first, because ReadClassBlock needs it to know how many to read.
  if (a.Write(static_cast<unsigned int>(mIgnited.size())) == 0) return false;
  for (int id : mIgnited)
    if (a.Write(static_cast<int>(id)) == 0) return false;
  return true;
}

bool EFPFireEvent::ReadClassBlock(ArchiveBlockReader& in, int) {
  uint32_t count = 0;
  if (!in.Count(count, kMaxIgnitedFires, 4, "the run's fire objects")) return false;
  // Filled apart from the member, so a stream that breaks off halfway leaves the old list in
  // place.
  std::vector<int> ignited;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = -1;
    if (!in.Int(id, "a fire object of the run")) return false;
    ignited.push_back(id);
  }
  mIgnited = ignited;
  return true;
}

// ---------------------------------------------------------------- random fire

EFPRandomFire::EFPRandomFire(const char16_t* className, const char* scoreKey, bool houses)
    : EFPFireEvent(className, u"ID_FREEPLAY_EVENT_RANDOMFIRE", scoreKey), mHouses(houses) {
  // ChooseCause looks the history up by class name plus text id, so each cause is remembered on
  // its own and not the kind as a whole.
  mHistoryWithTextId = true;
}

int EFPRandomFire::Start(VisVector_cl& position, bool) {
  if (gScene == nullptr) return kNotStarted;
  EGenericObject* chosen = nullptr;
  int seen = 0;
  // With houses the walk covers all objects of the scene list and the type test sorts them;
  // without houses the list of plain objects is enough.
  const auto& objects = mHouses ? gScene->mObjects : gScene->mPlainObjects;
  for (auto* n = objects.First(); n != nullptr; n = objects.Next(n)) {
    EGenericObject* object = n->value;
    if (object == nullptr || !IsFireTargetType(object->mType, mHouses) || !IsFreeObject(*object, true)) continue;
    KeepByChance(object, chosen, seen);
  }
  if (chosen == nullptr) return kNotStarted;
  // All steps that can refuse come before Ignite. A failed attempt therefore lights nothing, takes
  // no run id and leaves the caller's position alone.
  EFireObject* fire = DrawOutsideChild(*chosen);
  if (fire == nullptr) return kNotStarted;
  if (!ChooseCause(kRandomFireCauses, kRandomFireSupervisor, 3)) return kNotStarted;
  position = chosen->GetPosition();
  Ignite(*fire);
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  SetRunning();
  return kStarted;
}

// ---------------------------------------------------------------- cigarette

EFPEventCigarette::EFPEventCigarette(const char16_t* className, const char* scoreKey, bool houses)
    : EFPFireEvent(className, u"ID_FREEPLAY_EVENT_CIGARETTE", scoreKey), mHouses(houses) {
  mHistoryWithTextId = true;
}

bool EFPEventCigarette::LoadParameters(const XmlElement& element, bool defaults) {
  const bool base = EFPEvent::LoadParameters(element, defaults);
  if (defaults) mMaxDropDistance = 50.0f;
  // Taken as world units as it stands in the file.
  const bool drop = ReadFloatValue(element, "MaxDropDistance", mMaxDropDistance);
  // Here the drop distance counts as required too, so its absence makes the result false even when
  // the three base values were found.
  return base && drop;
}

// Draws in two stages: one free object near each suitable adult, then one of those objects. Each
// such adult weighs the same: if one stands by a single object and another by nine, the single one
// gets 1/2 and each of the nine 1/18. An object close to several adults has several chances.
int EFPEventCigarette::Start(VisVector_cl& position, bool) {
  if (gScene == nullptr) return kNotStarted;
  SceneGrid& grid = gScene->GetSceneGrid();
  const int mask = mHouses ? kFireTargetTypes : ACTOR_OBJECT;
  EGenericObject* chosen = nullptr;
  int seenPersons = 0;
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr || person->mHidden || !HasAdultPrototype(*person)) continue;
    const VisVector_cl at = person->GetPosition();
    if (!IsInEventArea(at, true)) continue;
    // Each query replaces the results held by the grid, so the inner loop must be done with them
    // before the next person is looked at.
    if (!grid.GetActorsInArea(at.x, at.y, at.z, mMaxDropDistance, mask)) continue;
    EGenericObject* near = nullptr;
    int seenObjects = 0;
    for (int i = 0; i < grid.GetResultCount(); ++i) {
      EActor* actor = grid.GetResult(i);
      if (actor == nullptr || !IsFireTargetType(actor->mType, mHouses)) continue;
      EGenericObject* object = static_cast<EGenericObject*>(actor);
      // The object is tested for the event area as well as the person, since it can lie beyond the
      // edge while the person stands within it.
      if (IsFreeObject(*object, true)) KeepByChance(object, near, seenObjects);
    }
    if (near != nullptr) KeepByChance(near, chosen, seenPersons);
  }
  if (chosen == nullptr) return kNotStarted;
  EFireObject* fire = DrawOutsideChild(*chosen);
  if (fire == nullptr) return kNotStarted;
  if (!ChooseCause(kCigaretteCauses, kCigaretteSupervisor, 4)) return kNotStarted;
  position = chosen->GetPosition();
  SetRunning();
  Ignite(*fire);
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  return kStarted;
}

// ---------------------------------------------------------------- explosion

EFPBombExplosion::EFPBombExplosion()
    : EFPFireEvent(u"EFPBombExplosion", u"ID_FREEPLAY_EVENT_BOMB_EXPLOSION", "ScoreBombExplosion") {}

void EFPBombExplosion::Reset() {
  EFPFireEvent::Reset();
  mCandidates.clear();
  if (gScene == nullptr) return;
  // Materials are compared by pointer further down. Leaving when this one is absent also keeps
  // fires without a material from matching a null pointer.
  const Material* bomb = gScene->GetMaterial(BLString("bombexplosion"));
  if (bomb == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    EGenericObject* object = n->value;
    // Only objects with exactly one fire child qualify, and that fire must have the bomb material.
    if (object == nullptr || object->mType != ACTOR_OBJECT || object->mFireChildren.GetCount() != 1) continue;
    const EFireObject* fire = object->mFireChildren[0];
    // Ids are kept and not pointers, so Start can look each object up again and skip those that
    // are gone.
    if (fire != nullptr && fire->GetMaterial() == bomb) mCandidates.push_back(object->mID);
  }
}

int EFPBombExplosion::Start(VisVector_cl& position, bool) {
  if (gScene == nullptr) return kNotStarted;
  EGenericObject* chosen = nullptr;
  int seen = 0;
  for (int id : mCandidates) {
    EGenericObject* object = gScene->GetObject(id);
    // The zones are not asked for these fixed places, but the area limits and the open house test
    // still apply.
    if (object != nullptr && IsFreeObject(*object, false)) KeepByChance(object, chosen, seen);
  }
  if (chosen == nullptr) return kNotStarted;
  // Text id and supervisor text are set together, so the message always fits the kind of explosion
  // drawn. No history is asked here, unlike in ChooseCause.
  if (GameRand() % 2 == 0) {
    mTextId = BLWString(u"ID_FREEPLAY_EVENT_SEWERAGE_EXPLOSION");
    mSupervisorStart = BLWString(u"ID_SUPERV_EVENT42");
  } else {
    mTextId = BLWString(u"ID_FREEPLAY_EVENT_BOMB_EXPLOSION");
    mSupervisorStart = BLWString(u"ID_SUPERV_EVENT41");
  }
  for (int i = 0; i < chosen->mFireChildren.GetCount(); ++i)
    if (EFireObject* fire = chosen->mFireChildren[i]) Revive(*fire);
  position = chosen->GetPosition();
  // Draws from 0 to 16383 give the first sound and those from 16384 to 32767 the second, because
  // 16383.5 is the half of 32767.
  const bool first = static_cast<float>(GameRand()) / 32767.0f < 0.5f;
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance())
    sound->PlaySample3D(BLWString(first ? u"mod:Audio/FX/destruction/explosion03.wav"
                                        : u"mod:Audio/FX/destruction/explosion04.wav"),
                        position.x, position.y, position.z, false);
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  SetRunning();
  return kStarted;
}

// ---------------------------------------------------------------- forest fire

EFPForestFire::EFPForestFire() : EFPFireEvent(u"EFPForestFire", u"ID_FREEPLAY_EVENT_FORESTFIRE", "ScoreForestFire") {}

bool EFPForestFire::LoadParameters(const XmlElement& element, bool defaults) {
  const bool base = EFPEvent::LoadParameters(element, defaults);
  if (defaults) mBurnRange = 10.0f;
  const bool range = ReadFloatValue(element, "BurnRange", mBurnRange);
  return base && range;
}

// Gathers what Start needs: the ids of the objects named FORESTFIRE and those of the four
// materials that the scene knows. A missing material is left out, so the list holds no null
// entries.
void EFPForestFire::Reset() {
  EFPFireEvent::Reset();
  mCandidates.clear();
  mMaterials.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    EGenericObject* object = n->value;
    if (object != nullptr && object->mType == ACTOR_OBJECT && object->GetWideName() == u"FORESTFIRE")
      mCandidates.push_back(object->mID);
  }
  for (const char* name : {"treeLarge", "treeSmall", "forest", "forest2"})
    if (const Material* material = gScene->GetMaterial(BLString(name))) mMaterials.push_back(material);
}

// Revives every fire of one drawn object and then spreads the fire to fires of forest material
// around it.
int EFPForestFire::Start(VisVector_cl& position, bool) {
  if (gScene == nullptr) return kNotStarted;
  EGenericObject* chosen = nullptr;
  int seen = 0;
  for (int id : mCandidates) {
    EGenericObject* object = gScene->GetObject(id);
    if (object != nullptr && IsFreeObject(*object, false)) KeepByChance(object, chosen, seen);
  }
  if (chosen == nullptr) return kNotStarted;
  // Taken ahead of the loops, so that all fires of the run share one id.
  if (mRunId < 0 && gFreeplay != nullptr) mRunId = gFreeplay->TakeRunId();
  for (int i = 0; i < chosen->mFireChildren.GetCount(); ++i)
    if (EFireObject* fire = chosen->mFireChildren[i]) Revive(*fire);
  position = chosen->GetPosition();
  SceneGrid& grid = gScene->GetSceneGrid();
  if (grid.GetActorsInArea(position.x, position.y, position.z, mBurnRange, ACTOR_OBJECT)) {
    // The results are copied because the grid keeps a single list, which a query made while fires
    // are being lit could replace.
    std::vector<EGenericObject*> near;
    for (int i = 0; i < grid.GetResultCount(); ++i)
      if (EActor* actor = grid.GetResult(i); actor != nullptr && actor->mType == ACTOR_OBJECT)
        near.push_back(static_cast<EGenericObject*>(actor));
    for (EGenericObject* object : near)
      for (int i = 0; i < object->mFireChildren.GetCount(); ++i) {
        EFireObject* fire = object->mFireChildren[i];
        if (fire == nullptr) continue;
        // The material is judged for each fire, not for the object, so an object with mixed fires
        // burns only in its forest parts.
        bool forest = false;
        for (const void* material : mMaterials) forest = forest || fire->GetMaterial() == material;
        if (!forest) continue;
        // Unlike Revive, this leaves energy and temperature as they are, and a neighbour burns on
        // from its present state.
        fire->Activate();
        Ignite(*fire);
      }
  }
  SetRunning();
  return kStarted;
}

// ---------------------------------------------------------------- the catalogue's fire classes

EFPEvent* CreateFireEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == BLWString(u"EFPRandomFire")) return new EFPRandomFire(u"EFPRandomFire", "ScoreRandomFire", true);
  if (name == BLWString(u"EFPRandomFireNoHouses"))
    return new EFPRandomFire(u"EFPRandomFireNoHouses", "ScoreRandomFireNoHouses", false);
  if (name == BLWString(u"EFPEventCigarette"))
    return new EFPEventCigarette(u"EFPEventCigarette", "ScoreCigarette", true);
  if (name == BLWString(u"EFPEventCigaretteNoHouses"))
    return new EFPEventCigarette(u"EFPEventCigaretteNoHouses", "ScoreCigaretteNoHouses", false);
  if (name == BLWString(u"EFPBombExplosion")) return new EFPBombExplosion();
  if (name == BLWString(u"EFPForestFire")) return new EFPForestFire();
  if (name == BLWString(u"EFPEventFlashStrike")) return new EFPEventFlashStrike();
  return nullptr;
}

// ---------------------------------------------------------------- the lightning strike

namespace {

constexpr const char16_t* kFlashStrikeHitPrototype = u"mod:Prototypes/Objects/Particles/lightning02.z4p";
constexpr const char16_t* kFlashStrikeMissPrototype = u"mod:Prototypes/Objects/Particles/lightning01.z4p";

float FlashStrikeDraw(float minimum, float maximum) {
  // A draw of 0 gives the minimum and 32767 the maximum. Even with the limits of a map without
  // boundary the product is about 6.6e34, which a float can still hold.
  return minimum + static_cast<float>(GameRand()) * (maximum - minimum) / 32767.0f;
}

bool FlashStrikeWithin(const VisVector_cl& p, float x, float y, float radius) {
  const float dx = p.x - x, dy = p.y - y;
  // Compares squares, which spares the root, and counts the edge as within: offsets of 3 and 4
  // against a radius of 5 give 25 <= 25.
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace

EFPEventFlashStrike::EFPEventFlashStrike()
    : EFPFireEvent(u"EFPEventFlashStrike", u"ID_FREEPLAY_EVENT_FLASHSTRIKE", "ScoreFlashStrike") {}

void EFPEventFlashStrike::Reset() {
  EFPFireEvent::Reset();
  mHitPerson = -1;
}

float EFPEventFlashStrike::GetFrequency() {
  // The controller's factor scales the base rate, so 10 with a factor of 2 becomes 20; without a
  // controller the rate is unchanged.
  return mAverageFrequency * (gFreeplay != nullptr ? gFreeplay->GetFlashFrequencyFactor() : 1.0f);
}

bool EFPEventFlashStrike::LoadParameters(const XmlElement& element, bool defaults) {
  const bool base = EFPEvent::LoadParameters(element, defaults);
  if (defaults) mDamageRadius = 5.0f;
  ReadFloatValue(element, "DamageRadius", mDamageRadius);
  int rounds = mSearchRounds;
  // Held between 0 and 1000, so -3 becomes 0 and 5000 becomes 1000. The number bounds the grid
  // queries a single Start may make; with 0 the strike never hits and the event never starts.
  if (ReadIntValue(element, "SearchDamageRounds", rounds)) mSearchRounds = rounds < 0 ? 0 : (rounds > 1000 ? 1000 : rounds);
  // Radius and rounds are optional and have no influence on the result.
  return base;
}

// Injures the persons and lights the outside fires around one point, and tells whether anything
// was affected. A miss changes nothing and takes no run id, so Start can try the next point
// freely.
bool EFPEventFlashStrike::StrikeAt(float x, float y) {
  if (gScene == nullptr) return false;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(x, y, 0.0f, mDamageRadius, ACTOR_OBJECT | ACTOR_HOUSE | ACTOR_PERSON | ACTOR_OPEN_HOUSE))
    return false;
  // The results first: igniting and injuring must not change the list walked.
  std::vector<EActor*> found;
  for (int i = 0; i < grid.GetResultCount(); ++i) found.push_back(grid.GetResult(i));
  bool hit = false;
  for (EActor* actor : found) {
    if (actor == nullptr) continue;
    if (actor->mType == ACTOR_PERSON) {
      EPerson* person = static_cast<EPerson*>(actor);
      // The grid was asked at height 0, so the distance is checked again in plan for the person's
      // own position.
      if (!FlashStrikeWithin(person->GetPosition(), x, y, mDamageRadius) || !IsInEventArea(person->GetPosition(), true))
        continue;
      if (mRunId < 0 && gFreeplay != nullptr) mRunId = gFreeplay->TakeRunId();
      person->Injure(INJUREREASON_ENERGY, true, mRunId);
      mHitPerson = person->mID;
      hit = true;
      continue;
    }
    EGenericObject& object = *static_cast<EGenericObject*>(actor);
    bool lit = false;
    for (int c = 0; c < object.mFireChildren.GetCount(); ++c) {
      EFireObject* fire = object.mFireChildren[c];
      // The object may reach into the radius while some of its fires lie outside it, hence the
      // test for each fire.
      if (fire == nullptr || !fire->mActive || fire->mInside || !FlashStrikeWithin(fire->GetPosition(), x, y, mDamageRadius))
        continue;
      Ignite(*fire);
      lit = true;
    }
    if (lit) {
      // The actor handled last decides how the run is watched: a lit object clears the person, and
      // a person hit after it is noted again.
      mHitPerson = -1;
      hit = true;
    }
  }
  return hit;
}

void EFPEventFlashStrike::ShowLightning(float x, float y, bool hit) {
  if (gScene == nullptr) return;
  if (gScene->mFlash != nullptr)
    gScene->mFlash->Start(Flash::kDefaultLength, platform::ClockTicks() / (platform::ClockFrequency() / 1000));
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  Prototype* prototype =
      prototypes != nullptr ? prototypes->GetPrototype(BLWString(hit ? kFlashStrikeHitPrototype : kFlashStrikeMissPrototype))
                            : nullptr;
  if (prototype == nullptr) return;
  EGenericObject* lightning = gScene->CreateObject(prototype, -1);
  if (lightning == nullptr) return;
  lightning->SetPlacement(PLACEMENT_NONE);
  const VisVector_cl at(x, y, 0.0f);
  lightning->SetPosition(VisVector_cl(x, y, GetFloorHeight(at)));
  // The wait opens the action list and the deletion is appended behind it, so the lightning stays
  // visible for a moment and then removes itself. In the opposite order it would be gone at once.
  if (lightning->IsIdle()) lightning->PushActionWait(ACTION_NEWLIST, 0.5f);
  lightning->PushActionDeleteOwner(ACTION_APPEND);
}

int EFPEventFlashStrike::Start(VisVector_cl& position, bool overLimit) {
  // Drawn before the search so that there is a point to show even when no round is run, either
  // over the limit or with zero rounds.
  float x = FlashStrikeDraw(mAreaMin.x, mAreaMax.x);
  float y = FlashStrikeDraw(mAreaMin.y, mAreaMax.y);
  bool hit = false;
  if (!overLimit)
    for (int round = 0; round < mSearchRounds && !hit; ++round) {
      x = FlashStrikeDraw(mAreaMin.x, mAreaMax.x);
      y = FlashStrikeDraw(mAreaMin.y, mAreaMax.y);
      hit = StrikeAt(x, y);
    }
  // The flash is shown for a miss as well, so lightning can appear in the game without an event
  // being started.
  ShowLightning(x, y, hit);
  if (!hit) return kNotStarted;
  position = VisVector_cl(x, y, 0.0f);
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  SetRunning();
  return kStarted;
}

void EFPEventFlashStrike::Update() {
  if (!IsRunning()) return;
  // Without a hit person the run depends on the fires alone; otherwise the casualty watch is
  // responsible for it.
  if (mHitPerson <= 0) {
    EFPFireEvent::Update();
    return;
  }
  RunCasualtyWatch(*this, mHitPerson, false);
}

bool EFPEventFlashStrike::WriteClassBlock(Archive& a) {
  // Writing and reading use the same version limit. If only one side left the block out, all
  // values after it would be read from the wrong place.
  if (a.GetVersion() < static_cast<int>(EScene::kFreeplayWeatherBlockVersion)) return true;
  return EFPFireEvent::WriteClassBlock(a) && a.Write(static_cast<int>(mHitPerson)) != 0;
}

bool EFPEventFlashStrike::ReadClassBlock(ArchiveBlockReader& in, int version) {
  // Blocks of earlier streams held the base part only.
  if (version < static_cast<int>(EScene::kFreeplayWeatherBlockVersion)) return true;
  int32_t hit = -1;
  if (!EFPFireEvent::ReadClassBlock(in, version) || !in.Int(hit, "the hit person")) return false;
  // -1 is the mark for nobody and is accepted; anything lower can't come from a valid run and
  // fails the load.
  if (hit < -1) return in.Fail("a hit person %d below -1", hit);
  mHitPerson = hit;
  return true;
}

void EFPEventFlashStrike::CollectOwnActors(std::vector<int>& persons, std::vector<int>&) const {
  // Only the person is reported; the vehicle list is left as the caller passed it.
  if (mHitPerson > 0) persons.push_back(mHitPerson);
}
