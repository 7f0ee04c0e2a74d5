/*
 * Sets off technical mishaps in the map and judges how they end. CreateTechnicalEvent maps a class
 * name to an event; its Start filters the scene for a fitting target, changes it and marks the
 * event as started, or returns kNotStarted. The earthquake, the fires and the defective car are
 * then polled by Update, which calls Finish with true or false, while the earthquake and the
 * traffic light also hand work to an observer. Targets are remembered by id and looked up again,
 * since they may leave the scene during a run. Write and read blocks must keep the same field
 * order.
 */
#include "freeplay/efptechnicalevents.h"

#include "Game/ecutscene.h"
#include "actions/eactionlist.h"
#include "baselib/core/gamerandom.h"
#include "baselib/streams/archive.h"
#include "freeplay/efpcrimeevents.h"
#include "freeplay/efphazardobservers.h"
#include "freeplay/fpincidents.h"
#include "net/esoundplayer.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/house.h"
#include "world/material.h"
#include "world/prototype.h"
#include "world/scenegrid.h"

namespace {

constexpr int kTechnicalTerrainBoat = 5;
constexpr int kTechnicalTerrainShip = 6;

float TechnicalDraw() { return static_cast<float>(GameRand()) / 32768.0f; }

bool TechnicalNameBegins(const BLWString& name, const char* prefix) {
  return FPNameBegins(name, prefix);
}

bool TechnicalWrite(Archive& a, float value) { return a.Write(value) != 0; }

}  // namespace

EFPEvent* CreateTechnicalEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == u"EFPEarthquake") return new EFPEarthquake();
  if (name == u"EFPGasExplosion") return new EFPGasExplosion();
  if (name == u"EFPEventShortCircuit") return new EFPEventShortCircuit();
  if (name == u"EFPEventCivilcarDefect") return new EFPEventCivilcarDefect();
  if (name == u"EFPEventTrafficLightFailure") return new EFPEventTrafficLightFailure();
  if (name == u"EFPEventRailwayCrossingFailure") return new EFPEventRailwayCrossingFailure();
  return nullptr;
}

// Takes the group out of a traffic light's name, in lower case: "Traffic_12_left" gives "12". The
// group may have at most two characters, as the closing underscore must be among the first three
// after the prefix; "traffic_123_a" and "traffic_12" both give an empty string.
BLString FPTrafficLightGroup(const BLWString& name) {
  BLString lower = name.ToNarrow();
  lower.ToLower();
  // Points into lower, which therefore has to stay alive and unchanged until the end.
  const char* text = lower.Text();
  if (std::strncmp(text, "traffic_", 8) != 0) return BLString("");
  const char* rest = text + 8;
  for (int i = 0; i < 3 && rest[i] != '\0'; ++i)
    if (rest[i] == '_') return BLString(std::string(rest, static_cast<size_t>(i)).c_str());
  return BLString("");
}

// ---- EFPEarthquake

EFPEarthquake::EFPEarthquake()
    : EFPIncidentEvent(u"EFPEarthquake", u"ID_FREEPLAY_EVENT_EARTHQUAKE", "ScoreEarthquake", -1, false) {}

bool EFPEarthquake::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) {
    mAverageBurningHouses = 3.0f;
    mAverageInjuredPersons = 8.0f;
    mCameraShakeDuration = 5.0f;
    mCameraShakeStrength = 20.0f;
  }
  // The read stands left of "&& ok" so that one failure does not keep the later values from being
  // read.
  ok = ReadFloatValue(element, "AverageNumberOfBurningHouses", mAverageBurningHouses) && ok;
  ok = ReadFloatValue(element, "AverageNumberOfInjuredPersons", mAverageInjuredPersons) && ok;
  ok = ReadFloatValue(element, "CameraShakeDuration", mCameraShakeDuration) && ok;
  return ReadFloatValue(element, "CameraShakeStrength", mCameraShakeStrength) && ok;
}

// Scales the average by 0.75 up to 1.25 and cuts off the fraction. An average of 8 gives 6 at r =
// 0, 8 at r = 0.5 and 9 just below r = 1; an average of 3 gives 2 or 3.
int EFPEarthquake::DrawCount(float average, float r) { return static_cast<int>(average * (0.75f + 0.5f * r)); }

// Needs no target and leaves position untouched. The shaking and the sound begin at once, while
// the burning houses and injured persons are left to the observer, which gets the drawn numbers.
int EFPEarthquake::Start(VisVector_cl&, bool) {
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance())
    sound->PlayLocalSample(BLWString(u"mod:Audio/FX/misc/earthquake.wav"), false);
  if (gFreeplay != nullptr) {
    if (ECutScene* cut = gFreeplay->GetCutScene())
      cut->StartCamShake(mCameraShakeDuration, mCameraShakeStrength, false);
    gFreeplay->RandomizeMusicLevel();
  }
  // Update counts the dead, the hurt and the fires by run id, so the run needs one before the
  // observer goes to work.
  TakeRunIdIfNone();
  ClearRunLists();
  // Two separate draws, so a quake with many fires need not have many injured.
  const int houses = DrawCount(mAverageBurningHouses, TechnicalDraw());
  const int persons = DrawCount(mAverageInjuredPersons, TechnicalDraw());
  // The middle of the event area, given to the observer as the centre of the quake.
  const VisVector_cl centre((mAreaMin.x + mAreaMax.x) * 0.5f, (mAreaMin.y + mAreaMax.y) * 0.5f,
                            (mAreaMin.z + mAreaMax.z) * 0.5f);
  if (gFreeplay != nullptr)
    gFreeplay->AddObserver(new EFPObserverEarthquake(mCameraShakeDuration, houses, persons, centre));
  SetQuietStart();
  return kStartedQuietly;
}

// The tests run in order of weight: a death that outlasts the grace period fails the event even
// while fires burn, then burning fires put off any verdict, then a bad fire outcome fails it.
// Success needs all of these passed and nobody hurt.
void EFPEarthquake::Update() {
  if (!IsRunning() || gFreeplay == nullptr) return;
  const int run = GetRunId();
  if (gFreeplay->CountDeadPersons(run) == 0) {
    // With nobody dead the timer goes back to -1, so time counted for one death is not carried
    // over to a later one.
    SetTimer(-1.0f);
  } else if (FPRunGraceTimer(*this)) {
    Finish(false);
    return;
  }
  if (gFreeplay->GetBurningFires(run) > 0) return;
  if (!gFreeplay->IsFireOutcomeGood(run)) {
    Finish(false);
    return;
  }
  // While somebody is still hurt the event simply goes on.
  if (gFreeplay->CountHurtPersons(run) == 0) Finish(true);
}

bool EFPEarthquake::WriteIncidentBlock(Archive& a) {
  return TechnicalWrite(a, mAverageBurningHouses) && TechnicalWrite(a, mAverageInjuredPersons) &&
         TechnicalWrite(a, mCameraShakeDuration) && TechnicalWrite(a, mCameraShakeStrength);
}

bool EFPEarthquake::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Float(mAverageBurningHouses, "the burning houses") && in.Float(mAverageInjuredPersons, "the injured") &&
         in.Float(mCameraShakeDuration, "the shake duration") && in.Float(mCameraShakeStrength, "the shake strength");
}

// ---- the fire events of this family

bool EFPTechnicalFireEvent::WriteClassBlock(Archive& a) {
  // A stream of an older version has no class block for these events, so nothing is written;
  // ReadClassBlock skips it under the same condition. Changing one without the other would shift
  // everything read afterwards.
  if (a.GetVersion() < static_cast<int>(EScene::kFreeplayIncidentBlockVersion)) return true;
  // The fire event's block comes first, then the fields of the derived class.
  return EFPFireEvent::WriteClassBlock(a) && WriteOwnBlock(a);
}

bool EFPTechnicalFireEvent::ReadClassBlock(ArchiveBlockReader& in, int version) {
  // Earlier streams saved these events with the base block alone.
  if (version < static_cast<int>(EScene::kFreeplayIncidentBlockVersion)) return true;
  return EFPFireEvent::ReadClassBlock(in, version) && ReadOwnBlock(in);
}

// ---- EFPGasExplosion

EFPGasExplosion::EFPGasExplosion()
    : EFPTechnicalFireEvent(u"EFPGasExplosion", u"ID_FREEPLAY_EVENT_EXPLOSION", "ScoreGasExplosion") {}

// Collects the gas installations once per reset, so that Start needs to look only at this list. An
// installation is a plain object with exactly one fire child made of the "gasexplosion" material.
// If the map lacks that material the list stays empty and Start cannot succeed.
void EFPGasExplosion::Reset() {
  EFPFireEvent::Reset();
  mCandidates.clear();
  if (gScene == nullptr) return;
  const Material* gas = gScene->GetMaterial(BLString("gasexplosion"));
  if (gas == nullptr) return;
  for (auto* n = gScene->mPlainObjects.First(); n != nullptr; n = gScene->mPlainObjects.Next(n)) {
    EGenericObject* object = n->value;
    if (object == nullptr || object->mType != ACTOR_OBJECT || object->mFireChildren.GetCount() != 1) continue;
    const EFireObject* child = object->mFireChildren[0];
    // Ids are kept instead of pointers; Start skips those whose object no longer exists.
    if (child != nullptr && child->GetMaterial() == gas) mCandidates.push_back(object->mID);
  }
}

// Tells whether an explosion here would have something to set alight: a fire object within the
// outer radius of one of the object's fire children, neither burning nor burned out, not owned by
// a person or vehicle and not part of another run.
bool EFPGasExplosion::HasFuelAround(EGenericObject& object) const {
  if (gScene == nullptr) return false;
  SceneGrid& grid = gScene->GetSceneGrid();
  bool fuel = false;
  for (int c = 0; c < object.mFireChildren.GetCount(); ++c) {
    EFireObject* child = object.mFireChildren[c];
    // The hits are kept in the grid and read back by index, so no other grid query may be made
    // inside the loop below.
    if (child == nullptr || !grid.GetActorsNearActor(child, child->mOuterRadius, ACTOR_FIREOBJECT)) continue;
    for (int i = 0; i < grid.GetResultCount(); ++i) {
      EActor* actor = grid.GetResult(i);
      if (actor == nullptr || actor->mType != ACTOR_FIREOBJECT) continue;
      auto* fire = static_cast<EFireObject*>(actor);
      // A side effect on each fire object found, whether it counts as fuel or not: a temperature
      // below 0 is raised to 0. Leaving the loop at the first fuel would skip the rest, so the
      // search runs to the end.
      if (fire->mTemperature < 0.0f) fire->mTemperature = 0.0f;
      const EGenericObject* owner = fire->mOwner;
      if (owner == nullptr || owner->mType == ACTOR_PERSON || owner->mType == ACTOR_VEHICLE) continue;
      // A run id of 0 or more means the fire already belongs to an event.
      if (gFreeplay != nullptr && gFreeplay->GetFireRunId(fire->mID) >= 0) continue;
      if (fire->mBurning || fire->IsBurnedOut()) continue;
      fuel = true;
    }
  }
  return fuel;
}

int EFPGasExplosion::Start(VisVector_cl& position, bool) {
  if (gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EGenericObject* chosen = nullptr;
  for (int id : mCandidates) {
    EGenericObject* object = gScene->GetObject(id);
    // The list dates from the reset or a loaded game, so the state of each object is tested
    // afresh.
    if (object == nullptr || object->IsBurning() || object->mBurnStatus == OBS_FULLBURNED ||
        !IsInEventArea(object->GetPosition(), true))
      continue;
    if (choice.Offer()) chosen = object;
  }
  // The search for fuel is made for the chosen object alone. If it finds none, this call gives up
  // and does not try another candidate.
  if (chosen == nullptr || !HasFuelAround(*chosen)) return kNotStarted;
  for (int i = 0; i < chosen->mFireChildren.GetCount(); ++i)
    if (EFireObject* fire = chosen->mFireChildren[i]) Revive(*fire);
  position = chosen->GetPosition();
  // Picks one of the two sounds with about equal chance: draws up to 16383 of 32767 lie below 0.5.
  const bool first = static_cast<float>(GameRand()) / 32767.0f < 0.5f;
  if (ESoundPlayer* sound = ESoundPlayer::GetInstance())
    sound->PlaySample3D(
        BLWString(first ? u"mod:Audio/FX/destruction/explosion05.wav" : u"mod:Audio/FX/destruction/explosion06.wav"),
        position.x, position.y, position.z, false);
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  SetRunning();
  return kStarted;
}

bool EFPGasExplosion::WriteOwnBlock(Archive& a) {
  if (a.Write(static_cast<int>(mCandidates.size())) == 0) return false;
  for (int id : mCandidates)
    if (a.Write(static_cast<int>(id)) == 0) return false;
  return true;
}

bool EFPGasExplosion::ReadOwnBlock(ArchiveBlockReader& in) {
  int32_t count = 0;
  if (!in.Int(count, "the number of gas installations")) return false;
  // Tested before the vector is sized, as a negative count would turn into a huge size.
  if (count < 0 || static_cast<uint32_t>(count) > kMaxSavedCandidates)
    return in.Fail("the number of gas installations %d is out of range", count);
  // Read into a local list and swapped in at the end, so a stream that breaks off leaves
  // mCandidates as it was.
  std::vector<int> ids(static_cast<size_t>(count), -1);
  for (int& id : ids) {
    int32_t value = -1;
    if (!in.Int(value, "a gas installation")) return false;
    id = value;
  }
  mCandidates.swap(ids);
  return true;
}

// ---- EFPEventShortCircuit

namespace {

// One row of the text table: the pair of television and outcome is the key, the two text ids are
// the result.
struct ShortCircuitText {
  bool television;
  int outcome;
  const char16_t* textId;
  const char16_t* supervisor;
};

// Holds one row for each pairing of the television flag with the three outcomes, so the lookup in
// Start finds exactly one. A new outcome needs two rows, or the texts of the previous start would
// remain.
const ShortCircuitText kShortCircuitTexts[] = {
    {false, EFPEventShortCircuit::OUTCOME_HOUSE, u"ID_FREEPLAY_EVENT_SHORTCIRCUIT_HOUSE", u"ID_SUPERV_EVENT03"},
    {false, EFPEventShortCircuit::OUTCOME_PERSON, u"ID_FREEPLAY_EVENT_SHORTCIRCUIT_PERSON", u"ID_SUPERV_EVENT04"},
    {false, EFPEventShortCircuit::OUTCOME_BOTH, u"ID_FREEPLAY_EVENT_SHORTCIRCUIT_HOUSEANDPERSON", u"ID_SUPERV_EVENT04"},
    {true, EFPEventShortCircuit::OUTCOME_HOUSE, u"ID_FREEPLAY_EVENT_IMPLODINGTV_HOUSE", u"ID_SUPERV_EVENT06"},
    {true, EFPEventShortCircuit::OUTCOME_PERSON, u"ID_FREEPLAY_EVENT_IMPLODINGTV_PERSON", u"ID_SUPERV_EVENT07"},
    {true, EFPEventShortCircuit::OUTCOME_BOTH, u"ID_FREEPLAY_EVENT_IMPLODINGTV_HOUSEANDPERSON", u"ID_SUPERV_EVENT08"},
};

}  // namespace

EFPEventShortCircuit::EFPEventShortCircuit()
    : EFPTechnicalFireEvent(u"EFPEventShortCircuit", u"ID_FREEPLAY_EVENT_SHORTCIRCUIT_HOUSE", "ScoreShortCircuit") {}

void EFPEventShortCircuit::Reset() {
  EFPFireEvent::Reset();
  mOutcome = OUTCOME_NONE;
  mPerson = -1;
}

bool EFPEventShortCircuit::LoadParameters(const XmlElement& element, bool defaults) {
  bool ok = EFPEvent::LoadParameters(element, defaults);
  // Two independent chances in percent; a start may therefore bring a fire, an injured occupant,
  // both or neither.
  if (defaults) {
    mInjureInhousePersons = 50.0f;
    mBurnHouse = 50.0f;
  }
  ok = ReadFloatValue(element, "InjureInhousePersons", mInjureInhousePersons) && ok;
  return ReadFloatValue(element, "BurnHouse", mBurnHouse) && ok;
}

// Picks one healthy, visible civilian among the persons inside, or returns null when nobody fits.
// Persons in a car, carried or arrested are passed over.
EPerson* EFPEventShortCircuit::FindInhousePerson(EOpenHouse& house) {
  FPWalkingChoice choice;
  EPerson* chosen = nullptr;
  for (EPerson* person : FPPersonsInside(house))
    if (person->GetState() == EPerson::PERSONSTATE_NORMAL && !person->mHidden && !person->IsFlagSet(OF_HIDDEN) &&
        person->GetEnteredCarID() < 0 && person->mCarrierID < 0 && !person->mArrested &&
        person->GetRole() == ROLE_CIVILIAN && choice.Offer())
      chosen = person;
  return chosen;
}

int EFPEventShortCircuit::Start(VisVector_cl& position, bool) {
  if (gScene == nullptr) return kNotStarted;
  // One draw in five goes to an open house, such as 10, while 11 goes to an ordinary one. Only
  // open houses can yield an injured occupant or a television; the others end in OUTCOME_HOUSE or
  // do not start.
  const bool openHouse = GameRand() % 5 == 0;
  FPWalkingChoice choice;
  EGenericObject* building = nullptr;
  if (openHouse) {
    for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n))
      if (EOpenHouse* h = n->value; h != nullptr && !h->IsBurning() && h->mBurnStatus != OBS_FULLBURNED &&
                                    h->HasGroundEntrance() && IsInEventArea(h->GetPosition(), true) && choice.Offer())
        building = h;
  } else {
    for (auto* n = gScene->mHouses.First(); n != nullptr; n = gScene->mHouses.Next(n))
      if (House* h = n->value; h != nullptr && !h->IsBurning() && h->mBurnStatus != OBS_FULLBURNED &&
                               IsInEventArea(h->GetPosition(), false) && choice.Offer())
        building = h;
  }
  if (building == nullptr) return kNotStarted;
  bool fire = false;
  if (mBurnHouse * 0.01f > TechnicalDraw()) {
    FPWalkingChoice childChoice;
    EFireObject* child = nullptr;
    // Only active fire children on the outside of the building are eligible. If there is none, no
    // fire starts, even though the chance came up.
    for (int i = 0; i < building->mFireChildren.GetCount(); ++i)
      if (EFireObject* c = building->mFireChildren[i]; c != nullptr && c->mActive && !c->mInside && childChoice.Offer())
        child = c;
    if (child != nullptr) {
      Ignite(*child);
      // Set after Ignite, so that the fire begins at a fifth of the material's maximum: 200 for a
      // maximum of 1000.
      if (const Material* material = child->GetMaterial()) child->mTemperature = 0.2f * material->mMaxTemperature;
      fire = true;
    }
  }
  bool person = false;
  bool television = false;
  mPerson = -1;
  if (openHouse) {
    auto* house = static_cast<EOpenHouse*>(building);
    // Rolled regardless of the fire above, which is how OUTCOME_BOTH comes about.
    if (mInjureInhousePersons * 0.01f > TechnicalDraw())
      if (EPerson* occupant = FindInhousePerson(*house)) {
        occupant->Injure(INJUREREASON_UNKNOWN, false, -1);
        // Kept so that Update can follow what becomes of the occupant.
        mPerson = occupant->mID;
        person = true;
      }
    // Kept as it stands: a television found switches even when nothing else happens.
    for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
      EGenericObject* object = n->value;
      // Belonging to the house is decided by the parent house id, and being a television by a
      // prototype name that begins with "TV".
      if (object == nullptr || object->mParentHouseID != house->mID || object->mPrototype == nullptr ||
          !TechnicalNameBegins(object->mPrototype->GetName(), "TV"))
        continue;
      object->SetModelVariant(4, false);
      if (gFreeplay != nullptr) gFreeplay->OnObjectFullburned(object);
      television = true;
    }
  }
  // With both chances at 50, an open house that has a fitting fire child and occupant still ends
  // here in a quarter of the cases, 0.5 * 0.5.
  if (!fire && !person) return kNotStarted;
  const int outcome = fire && person ? OUTCOME_BOTH : (fire ? OUTCOME_HOUSE : OUTCOME_PERSON);
  // The text depends on what really happened, so it is set anew at each start and replaces the one
  // from the constructor.
  for (const ShortCircuitText& t : kShortCircuitTexts)
    if (t.television == television && t.outcome == outcome) {
      mTextId = BLWString(t.textId);
      mSupervisorStart = BLWString(t.supervisor);
    }
  mOutcome = outcome;
  position = building->GetPosition();
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  SetRunning();
  return kStarted;
}

void EFPEventShortCircuit::Update() {
  if (!IsRunning()) return;
  EPerson* person = gScene != nullptr && mPerson >= 0 ? gScene->GetPerson(mPerson) : nullptr;
  // Decides whether the person or the fire settles the event. With OUTCOME_BOTH the occupant comes
  // first as long as he is in the scene; once he is gone the fire rule below takes over. With
  // OUTCOME_PERSON he is the sole concern.
  const bool personRule = mOutcome == OUTCOME_PERSON || (mOutcome == OUTCOME_BOTH && person != nullptr);
  if (personRule) {
    // Reached only for OUTCOME_PERSON, where the occupant having left the scene means he was
    // helped.
    if (person == nullptr) {
      mOutcome = OUTCOME_NONE;
      mPerson = -1;
      Finish(true);
      return;
    }
    // Evaluated left to right: the grace timer runs only for a dead occupant, and the body must
    // then lie free before the event fails.
    if (!person->IsDead() || !FPRunGraceTimer(*this) || !FPIsBodyLyingFree(*person)) return;
    Finish(false);
    mOutcome = OUTCOME_NONE;
    mPerson = -1;
    // Uses the pointer fetched above, because mPerson has already been cleared.
    FPRemoveBody(*person);
    return;
  }
  if (CountBurningFires() > 0) return;
  // The verdict is taken before Finish ends the run it refers to.
  const bool good = IsFireOutcomeGood();
  mOutcome = OUTCOME_NONE;
  mPerson = -1;
  Finish(good);
}

bool EFPEventShortCircuit::WriteOwnBlock(Archive& a) {
  return a.Write(mInjureInhousePersons) != 0 && a.Write(mBurnHouse) != 0 && a.Write(static_cast<int>(mOutcome)) != 0 &&
         a.Write(static_cast<int>(mPerson)) != 0;
}

bool EFPEventShortCircuit::ReadOwnBlock(ArchiveBlockReader& in) {
  int32_t outcome = 0;
  if (!in.Float(mInjureInhousePersons, "the injury chance") || !in.Float(mBurnHouse, "the house-fire chance") ||
      !in.Int(outcome, "the outcome") || !in.Int(mPerson, "the injured occupant"))
    return false;
  // The range test relies on OUTCOME_NONE being the lowest and OUTCOME_BOTH the highest value. The
  // outcome passes through a local variable, so an unknown one does not reach mOutcome.
  if (outcome < OUTCOME_NONE || outcome > OUTCOME_BOTH) return in.Fail("an unknown short-circuit outcome %d", outcome);
  mOutcome = outcome;
  return true;
}

// ---- EFPEventCivilcarDefect

EFPEventCivilcarDefect::EFPEventCivilcarDefect()
    : EFPIncidentEvent(u"EFPEventCivilcarDefect", u"ID_FREEPLAY_EVENT_CIVILCARDEFECT", "ScoreCivilcarDefect", -1,
                       true) {}

void EFPEventCivilcarDefect::Reset() {
  EFPEvent::Reset();
  // Start refuses while an id is set here, so clearing it makes the event available again.
  mCar = -1;
}

bool EFPEventCivilcarDefect::LoadParameters(const XmlElement& element, bool defaults) {
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  if (defaults) mAverageTimeTillExplode = 60.0f;
  return ReadFloatValue(element, "AverageTimeTillExplode", mAverageTimeTillExplode) && ok;
}

// A tenth of the average time, scaled by 0.75 up to 1.25: the default of 60 gives 4.5 to just
// under 7.5. The lower limit of 0.01 keeps the duration above zero when the parameter is 0 or
// negative.
float EFPEventCivilcarDefect::SmokeDuration(float r) const {
  const float duration = 0.1f * mAverageTimeTillExplode * (0.75f + 0.5f * r);
  return duration < 0.01f ? 0.01f : duration;
}

int EFPEventCivilcarDefect::Start(VisVector_cl& position, bool) {
  if (mCar >= 0 || gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EVehicle* chosen = nullptr;
  for (auto* n = gScene->mVehicles.First(); n != nullptr; n = gScene->mVehicles.Next(n)) {
    EVehicle* car = n->value;
    // Leaves civilian cars that are following a path, with no passengers, not parked, carried or
    // hidden, and not already smoking.
    if (car == nullptr || car->mBurnStatus == OBS_FULLBURNED || car->IsCommandable() || !car->IsCivil() ||
        car->IsParking() || car->mSmoking || car->mCarrierID >= 0 || car->mHidden ||
        car->GetContainerObject() != nullptr || car->GetNumPassengers() > 0 || car->GetCurrentPath() == nullptr)
      continue;
    const int terrain = car->GetTerrain();
    // Boats and ships are told by their terrain, trains by the beginning of their name, as they
    // are in the vehicle list too.
    if (terrain == kTechnicalTerrainBoat || terrain == kTechnicalTerrainShip ||
        TechnicalNameBegins(car->GetWideName(), "train") || !IsInEventArea(car->GetPosition(), false))
      continue;
    if (choice.Offer()) chosen = car;
  }
  if (chosen == nullptr) return kNotStarted;
  chosen->SetSmoking(true);
  chosen->mSmokeLevelDuration = SmokeDuration(TechnicalDraw());
  position = chosen->GetPosition();
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  ClearRunLists();
  SetRunning();
  mCar = chosen->mID;
  // Has to come after ClearRunLists, which would otherwise remove the car from the run again.
  mOwnVehicles.push_back(mCar);
  return kStarted;
}

void EFPEventCivilcarDefect::Update() {
  if (!IsRunning()) return;
  EVehicle* car = gScene != nullptr && mCar >= 0 ? gScene->GetVehicle(mCar) : nullptr;
  // A car that has left the scene is a success and a burned-out one a failure; in any other state
  // the event goes on. The id is cleared before Finish, so the next Start is not refused.
  if (car == nullptr) {
    mCar = -1;
    Finish(true);
  } else if (car->mBurnStatus == OBS_FULLBURNED) {
    mCar = -1;
    Finish(false);
  }
}

bool EFPEventCivilcarDefect::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mCar)) != 0 && a.Write(mAverageTimeTillExplode) != 0;
}

bool EFPEventCivilcarDefect::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  return in.Int(mCar, "the defect car") && in.Float(mAverageTimeTillExplode, "the time till the car burns");
}

// ---- EFPEventTrafficLightFailure

EFPEventTrafficLightFailure::EFPEventTrafficLightFailure()
    : EFPIncidentEvent(u"EFPEventTrafficLightFailure", u"ID_FREEPLAY_EVENT_DEFECTIVETRAFFICLIGHT",
                       "ScoreTrafficLightFailure", -1, true) {}

// Ties light, trigger and control objects together by name: a light "traffic_12_a" has group "12",
// which leads to the trigger "traffic12" and to objects named "trafficobj_12". Returns false, with
// nothing changed, when no matching trigger is free.
bool EFPEventTrafficLightFailure::BreakTrafficLight(EGenericObject& light) {
  if (gScene == nullptr) return false;
  const BLString group = FPTrafficLightGroup(light.GetWideName());
  const BLWString triggerName = BLString((std::string("traffic") + group.Text()).c_str()).ToWide();
  ETrigger* trigger = nullptr;
  // Stops at the first match. An active trigger is passed over, so a junction whose triggers are
  // all active cannot be broken again.
  for (auto* n = gScene->mTriggers.First(); n != nullptr && trigger == nullptr; n = gScene->mTriggers.Next(n))
    if (n->value != nullptr && n->value->GetWideName() == triggerName && !n->value->IsActive()) trigger = n->value;
  if (trigger == nullptr) return false;
  light.SetJunctionBlinking(true);
  trigger->SetActive(true);
  // The observer gets the ids of both the light and the trigger it has to watch.
  if (gFreeplay != nullptr) gFreeplay->AddObserver(new EFPObserverTrafficLight(light.mID, trigger->mID));
  const BLWString controls = BLString((std::string("trafficobj_") + group.Text()).c_str()).ToWide();
  // No early exit here: each control object with that name becomes usable.
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n))
    if (n->value != nullptr && n->value->GetWideName() == controls) n->value->SetFlag(OF_USABLE);
  return true;
}

int EFPEventTrafficLightFailure::Start(VisVector_cl& position, bool) {
  if (gScene == nullptr) return kNotStarted;
  FPWalkingChoice choice;
  EGenericObject* chosen = nullptr;
  for (auto* n = gScene->mPlainObjects.First(); n != nullptr; n = gScene->mPlainObjects.Next(n)) {
    EGenericObject* object = n->value;
    // Only objects with a traffic group above 0 count as traffic lights.
    if (object == nullptr || object->mType != ACTOR_OBJECT || object->mTrafficGroup <= 0 ||
        !IsInEventArea(object->GetPosition(), false))
      continue;
    if (choice.Offer()) chosen = object;
  }
  if (chosen == nullptr) return kNotStarted;
  position = chosen->GetPosition();
  // One light is tried per call. If it has no free trigger, the event does not start, and the run
  // lists are left as they were.
  if (!BreakTrafficLight(*chosen)) return kNotStarted;
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  ClearRunLists();
  SetRunning();
  return kStarted;
}

// ---- EFPEventRailwayCrossingFailure

EFPEventRailwayCrossingFailure::EFPEventRailwayCrossingFailure()
    : EFPIncidentEvent(u"EFPEventRailwayCrossingFailure", u"ID_FREEPLAY_EVENT_DEFECTIVERAILWAYGATE",
                       "ScoreRailwayCrossingFailure", -1, true) {}

int EFPEventRailwayCrossingFailure::Start(VisVector_cl& position, bool) {
  // The object returned serves as the gate and supplies the position; without one the event does
  // not start.
  EGenericObject* gate = gFreeplay != nullptr ? gFreeplay->GetRandomTrain() : nullptr;
  if (gate == nullptr) return kNotStarted;
  position = gate->GetPosition();
  // gFreeplay needs no further test, since gate would be null without it.
  gFreeplay->RandomizeMusicLevel();
  ClearRunLists();
  SetRunning();
  return kStarted;
}
