/*
 * Stages a car accident by copying hidden template cars that already stand on the map. Reset fills
 * a pool of template ids, and Start draws one whose place is free and off screen, then clones it
 * together with the pieces whose names share its tag. The clones are registered with the run,
 * while the template stays hidden and leaves the pool until the run ends. Update then watches the
 * cloned car and the run's persons and concludes with success or failure, which puts the template
 * back. The save block holds the ids of the car and the template, so a loaded run can go on.
 */
#include "freeplay/efpcaraccident.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "freeplay/efpdestructionmarker.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpincidents.h"
#include "router/ecollisionobject.h"
#include "router/eroutefinder.h"
#include "router/routershapeset.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/object.h"
#include "world/scenegrid.h"

namespace {

// An object with any one of these flags makes IsPlaceBlocked reject the place, even when it is no
// physics object.
constexpr int32_t kBlockingObjectFlags = OF_BULLDOZABLE | OF_TRANSPORTABLE | OF_PULLABLE | OF_RECOVERABLE |
                                         OF_FLOTSAM | OF_CARRYABLE_BY_BULLDOZER;

bool AccidentNameBegins(const BLWString& name, const char* prefix) {
  return FPNameBegins(name, prefix);
}

// Ignores case, so the tags "a" and "A" belong to the same accident.
bool AccidentTagsEqual(const BLWString& a, const BLWString& b) {
  return BLWStrICmp(a.c_str(), b.c_str()) == 0;
}

// The text after the first count letters of the name.
BLWString AccidentTag(const BLWString& name, int count) {
  // Count is 4 for a template car and 5 for an attachment: "ccar7" and "ccard7" both give "7". A
  // name no longer than the prefix gives an empty tag.
  return name.Length() > count ? name.Right(name.Length() - count) : BLWString();
}

// The obstacles the piece touches at its own placement (main thread only).
RouterShapeSet& AccidentTouched(EGenericObject* piece) {
  // One static set serves all calls, so the returned reference holds only until the next call.
  // Finish reading it before testing another piece. Without a route finder the set is empty and
  // the place counts as free.
  static RouterShapeSet touched;
  touched.Clear();
  if (ERouteFinder* router = ERouteFinder::GetInstance())
    router->FindCollisions(piece, piece->mPosition, piece->mRotation, touched, 0, 0.0f);
  return touched;
}

// The placement, flags (without the hidden one) and remembered position of the piece.
void AccidentCopyPlacement(EGenericObject& copy, const EGenericObject& piece) {
  copy.SetPlacement(piece.mPlacement);
  copy.SetPositionAndRotation(piece.mPosition, piece.mRotation);
  copy.SetHeight(piece.mHeight);
  copy.mHiddenPosition = piece.mHiddenPosition;
  // This replaces all flags of the copy, so a flag set on it earlier is lost unless the piece has
  // it too.
  copy.SetFlags(piece.GetFlags() & ~OF_HIDDEN);
}

// A new actor of the piece's prototype (or of its type when it has none), added to the scene.
template <class TActor>
TActor* AccidentNewActor(const EGenericObject& piece, const BLWString& name) {
  TActor* actor = piece.mPrototype != nullptr ? new TActor(piece.mPrototype) : new TActor();
  // Without a prototype the actor is built bare and only takes over the prototype file.
  if (piece.mPrototype == nullptr) actor->mPrototypeFile = piece.mPrototypeFile;
  if (gScene->AddActor(actor, false) == nullptr) return nullptr;
  actor->SetName(name);
  return actor;
}

// A negative drain becomes 0, so a copied person never gains life from it.
float AccidentLifeDrain(const EPerson& source) { return source.mInjuredLifeDrain > 0.0f ? source.mInjuredLifeDrain : 0.0f; }

}  // namespace

// Compares with the exact class names and returns null for another, so a new accident class must
// be added here.
EFPEvent* CreateCarAccidentEvent(const char16_t* className) {
  const BLWString name(className);
  if (name == u"EFPEventCarAccident") return new EFPEventCarAccident();
  if (name == u"EFPCarAccidentNoWater") return new EFPCarAccidentNoWater();
  if (name == u"EFPEventMassCarambolage") return new EFPEventMassCarambolage();
  return nullptr;
}

EFPEventCarAccident::EFPEventCarAccident()
    : EFPEventCarAccident(u"EFPEventCarAccident", u"ID_FREEPLAY_EVENT_CARACCIDENT", "ScoreCarAccident") {}

EFPEventCarAccident::EFPEventCarAccident(const char16_t* className, const char16_t* textId, const char* scoreKey)
    : EFPIncidentEvent(className, textId, scoreKey, -1, true) {}

EFPCarAccidentNoWater::EFPCarAccidentNoWater()
    : EFPEventCarAccident(u"EFPCarAccidentNoWater", u"ID_FREEPLAY_EVENT_CAR_ACCIDENT_NO_WATER",
                          "ScoreCarAccidentNoWater") {}

EFPEventMassCarambolage::EFPEventMassCarambolage()
    : EFPEventCarAccident(u"EFPEventMassCarambolage", u"ID_FREEPLAY_EVENT_MASS_CARAMBOLAGE",
                          "ScoreEventMassCarambolage") {}

void EFPEventCarAccident::Reset() {
  EFPEvent::Reset();
  // False means the pool also takes cars that stand in water.
  CollectTemplates(false);
  mAccidentCar = -1;
  mTemplate = -1;
  mWaterTest = false;
}

void EFPCarAccidentNoWater::Reset() {
  EFPEvent::Reset();
  // True leaves cars that stand in water out of the pool.
  CollectTemplates(true);
  mAccidentCar = -1;
  mWaterTest = true;
}

bool EFPEventCarAccident::LoadParameters(const XmlElement& element, bool defaults) {
  const bool ok = EFPEvent::LoadParameters(element, defaults);
  // The defaults go in before the element is read, so values read from it replace them. The
  // results are kept apart and combined last, so a failed read doesn't stop the next one.
  if (defaults) {
    mSafetyRadius = 600.0f;
    mLifeDrain = 2.0f;
  }
  const bool radius = ReadMetres(element, "SafetyRadius", mSafetyRadius);
  const bool drain = ReadFloatValue(element, "LifeDrain", mLifeDrain);
  return ok && radius && drain;
}

bool EFPEventCarAccident::IsTemplateCar(EGenericObject* actor) {
  if (actor == nullptr || actor->mType != ACTOR_VEHICLE) return false;
  const BLWString& name = actor->GetWideName();
  // The prefix "ccar" also fits "ccard" and "ccars", which mark attachments, so these two must be
  // ruled out. A template's tag therefore can't begin with d or s.
  if (!AccidentNameBegins(name, "ccar") || AccidentNameBegins(name, "ccard") || AccidentNameBegins(name, "ccars"))
    return false;
  // A car without a person trapped inside is no template.
  return static_cast<EVehicle*>(actor)->GetEnclosedPerson() != nullptr;
}

bool EFPEventCarAccident::IsAttachment(const EGenericObject* actor, BLWString* tag) {
  if (actor == nullptr) return false;
  const BLWString& name = actor->GetWideName();
  if (!AccidentNameBegins(name, "ccard") && !AccidentNameBegins(name, "ccars")) return false;
  // The tag is written only on a match; the caller may pass null when it needs just the answer.
  if (tag != nullptr) *tag = AccidentTag(name, 5);
  return true;
}

// Rebuilds the pool from the scene and hides the templates and attachments it finds. Names decide
// what belongs to an accident, so renaming a map object can add it or take it away.
void EFPEventCarAccident::CollectTemplates(bool waterTest) {
  mPool.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n)) {
    EActor* actor = n->value;
    if (actor == nullptr || (actor->mType & (ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON)) == 0) continue;
    auto* object = static_cast<EGenericObject*>(actor);
    const bool templateCar = IsTemplateCar(object);
    if (templateCar) {
      bool inWater = false;
      if (waterTest) {
        // The car has to be shown and its placement updated before mInsideWater is read;
        // afterwards it is hidden again, whether or not it is in water.
        object->Show();
        object->UpdatePlacement();
        inWater = object->mInsideWater;
        object->Hide();
      }
      if (inWater) continue;
      // Once the pool is full, further template cars are still hidden but can't be drawn.
      if (mPool.size() < kMaxTemplates) mPool.push_back(object->mID);
      object->Hide();
      LogPrintf("Freeplay: car accident found");
    }
    if (templateCar || IsAttachment(object, nullptr)) {
      if (object->mType == ACTOR_PERSON) object->SetFlag(OF_HIDDEN);
      object->Hide();
      LogPrintf("Freeplay: car accident attachment found");
    }
  }
}

// Ignores a negative id, a full pool and an id already in it, so a template returned twice still
// has a single chance in the draw.
void EFPEventCarAccident::AddTemplate(int vehicleId) {
  if (vehicleId < 0 || mPool.size() >= kMaxTemplates) return;
  if (std::find(mPool.begin(), mPool.end(), vehicleId) == mPool.end()) mPool.push_back(vehicleId);
}

bool EFPEventCarAccident::IsSquareTaken(const EGenericObject* piece, const VisVector_cl& at) const {
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(at.x, at.y, at.z, mSafetyRadius, ACTOR_PERSON | ACTOR_VEHICLE)) return false;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EActor* actor = grid.GetResult(i);
    // Hidden actors don't count, so other templates nearby don't block this one.
    if (actor == nullptr || actor == piece || actor->mHidden) continue;
    const VisVector_cl p = static_cast<EGenericObject*>(actor)->mPosition;
    // The test is a square, not a circle, and ignores height: with a radius of 600, an actor found
    // 500 away on both axes counts, one 601 away on a single axis doesn't.
    if (std::fabs(p.x - at.x) <= mSafetyRadius && std::fabs(p.y - at.y) <= mSafetyRadius) return true;
  }
  return false;
}

// The stricter of the two place tests, used while drawing a template: besides persons and
// vehicles, physics objects and objects with a blocking flag also count.
bool EFPEventCarAccident::IsPlaceBlocked(EGenericObject* piece) {
  if (piece == nullptr) return false;
  RouterShapeSet& touched = AccidentTouched(piece);
  for (int i = 0; i < touched.GetCount(); ++i) {
    ECollisionObject* shape = touched.Get(i);
    EGenericObject* owner = shape != nullptr ? shape->GetOwnerObject() : nullptr;
    if (owner == nullptr || owner == piece) continue;
    if (owner->mType == ACTOR_PERSON || owner->mType == ACTOR_VEHICLE) return true;
    if (owner->mType == ACTOR_OBJECT && (owner->IsPhysicsObject() || (owner->GetFlags() & kBlockingObjectFlags) != 0))
      return true;
  }
  return false;
}

// The looser test: only persons and vehicles matter, so an attachment may touch loose objects and
// still be copied.
bool EFPEventCarAccident::IsPlaceClear(EGenericObject* piece) {
  RouterShapeSet& touched = AccidentTouched(piece);
  for (int i = 0; i < touched.GetCount(); ++i) {
    ECollisionObject* shape = touched.Get(i);
    EGenericObject* owner = shape != nullptr ? shape->GetOwnerObject() : nullptr;
    if (owner != nullptr && owner != piece && (owner->mType == ACTOR_PERSON || owner->mType == ACTOR_VEHICLE))
      return false;
  }
  return true;
}

// Copies a vehicle, person or object and returns the shown copy, or null for another type or when
// the scene takes no new actor. A hidden piece is shown while it is copied and hidden again on the
// way out. The copy's name starts with "_", so "ccar7" becomes "_ccar7accident" and is not taken
// for a template or attachment by the name tests.
EGenericObject* EFPEventCarAccident::CloneTemplate(EGenericObject* piece) {
  if (piece == nullptr || gScene == nullptr) return nullptr;
  const bool wasHidden = piece->mHidden;
  if (wasHidden) piece->Show();
  EGenericObject* copy = nullptr;
  const BLWString& name = piece->GetWideName();
  if (piece->mType == ACTOR_VEHICLE) {
    auto* source = static_cast<EVehicle*>(piece);
    EVehicle* car = AccidentNewActor<EVehicle>(*source, BLWString(u"_") + name + BLWString(u"accident"));
    if (car != nullptr) {
      // Keeps the duration above zero, at 0.01 or more.
      car->mSmokeLevelDuration = std::max(source->mSmokeLevelDuration, 0.01f);
      if (EPerson* trapped = source->GetEnclosedPerson()) {
        EPerson* person =
            AccidentNewActor<EPerson>(*trapped, BLWString(u"_") + trapped->GetWideName() + BLWString(u"enclosedperson"));
        if (person != nullptr) {
          person->Hide();
          person->SetPlacement(trapped->mPlacement);
          // A hidden person's place is in mHiddenPosition, a shown one's in mPosition.
          person->SetPositionAndRotation(trapped->mHidden ? trapped->mHiddenPosition : trapped->mPosition,
                                         trapped->mRotation);
          person->SetHeight(trapped->mHeight);
          person->mHiddenPosition = trapped->mHiddenPosition;
          person->mLife = trapped->mLife;
          person->Injure(INJUREREASON_ENERGY, false, -1);
          person->mInjuredLifeDrain = AccidentLifeDrain(*trapped);
          // The link has to be made on both sides: the person gets the car, and the car gets the
          // flag and the person's name. The name is that of the copy, so the new car doesn't refer
          // to the template's person.
          person->SetEnteredCar(car);
          car->SetFlag(OF_PERSON_ENCLOSED);
          car->mEnclosedPerson = person->GetWideName();
        }
      }
      copy = car;
    }
  } else if (piece->mType == ACTOR_PERSON) {
    auto* source = static_cast<EPerson*>(piece);
    EPerson* person = AccidentNewActor<EPerson>(*source, BLWString(u"_") + name + BLWString(u"copy"));
    if (person != nullptr) {
      person->mLife = source->mLife;
      person->SetPosition(source->mPosition);
      person->Injure(INJUREREASON_ENERGY, false, -1);
      person->mInjuredLifeDrain = AccidentLifeDrain(*source);
      if (source->mEnteredHouseID >= 0) person->SetEnteredHouse(gScene->GetOpenHouse(source->mEnteredHouseID));
      copy = person;
    }
  } else if (piece->mType == ACTOR_OBJECT) {
    copy = AccidentNewActor<Object>(*piece, BLWString(u"_") + name + BLWString(u"debris"));
  }
  if (copy != nullptr) {
    // Copying the placement overwrites the flags, so the enclosed mark is remembered first and set
    // again after it.
    const bool trapped = copy->IsFlagSet(OF_PERSON_ENCLOSED);
    AccidentCopyPlacement(*copy, *piece);
    if (trapped) copy->SetFlag(OF_PERSON_ENCLOSED);
    copy->Show();
  }
  if (wasHidden) piece->Hide();
  return copy;
}

// Makes the person trapped in a cloned vehicle one of the run's persons, so that Update's hurt and
// dead counts can include him. Copies that aren't vehicles, or have nobody inside, are left alone.
void EFPEventCarAccident::TagTrappedPerson(EGenericObject* copy) {
  if (copy == nullptr || copy->mType != ACTOR_VEHICLE) return;
  EPerson* trapped = static_cast<EVehicle*>(copy)->GetEnclosedPerson();
  if (trapped == nullptr) return;
  trapped->Injure(INJUREREASON_ENERGY, false, -1);
  AddRunPerson(trapped->mID);
}

// Draws a template, clones it and sets up the run's lists. It returns the hidden template, not the
// clone; the clone's id is in mAccidentCar. Null means no usable place was found or the cloning
// failed, and the pool is then unchanged.
EVehicle* EFPEventCarAccident::ChooseTemplate(int runId) {
  if (gScene == nullptr || gFreeplay == nullptr) return nullptr;
  FPWalkingChoice choice;
  EVehicle* chosen = nullptr;
  for (int id : mPool) {
    EVehicle* candidate = gScene->GetVehicle(id);
    if (candidate == nullptr || !candidate->mHidden) continue;
    // The candidate is still hidden here, so its place is read from mHiddenPosition. This test
    // comes before the car is shown for the screen and collision tests.
    if (IsSquareTaken(candidate, candidate->mHiddenPosition)) continue;
    candidate->Show();
    const bool unusable = gFreeplay->IsOnScreen(candidate) || IsPlaceBlocked(candidate);
    candidate->Hide();
    // Offer decides whether this candidate replaces the one chosen so far, so the draw needs no
    // list of the usable cars.
    if (!unusable && choice.Offer()) chosen = candidate;
  }
  if (chosen == nullptr) return nullptr;
  if (runId < 0) TakeRunIdIfNone();
  chosen->Show();
  const bool clear = IsPlaceClear(chosen);
  chosen->Hide();
  if (!clear) return nullptr;
  EGenericObject* car = CloneTemplate(chosen);
  if (car == nullptr) return nullptr;
  // The old lists must be emptied before the new car, its trapped person and the attachments are
  // added below.
  ClearRunLists();
  static_cast<EVehicle*>(car)->mIncidentVehicle = true;
  mAccidentCar = car->mID;
  mTemplate = chosen->mID;
  // Taken out of the pool so that it can't be drawn again during the run; Conclude puts it back.
  mPool.erase(std::remove(mPool.begin(), mPool.end(), chosen->mID), mPool.end());
  AddOwnVehicle(car->mID);
  TagTrappedPerson(car);
  // The tag links the group: "ccar7" brings along every "ccard7" and "ccars7".
  CopyAttachments(AccidentTag(chosen->GetWideName(), 4));
  return chosen;
}

void EFPEventCarAccident::CopyAttachments(const BLWString& tag) {
  // The copies join the actor map while it is walked: collect the pieces first.
  std::vector<int> pieces;
  for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n)) {
    EActor* actor = n->value;
    if (actor == nullptr || (actor->mType & (ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON)) == 0) continue;
    BLWString own;
    if (IsAttachment(static_cast<EGenericObject*>(actor), &own) && AccidentTagsEqual(own, tag))
      pieces.push_back(actor->mID);
  }
  for (int id : pieces) {
    auto* piece = static_cast<EGenericObject*>(gScene->GetActor(id));
    // The piece is looked up again by id and skipped if it is gone.
    if (piece == nullptr) continue;
    piece->Show();
    const bool clear = IsPlaceClear(piece);
    piece->Hide();
    // Only this piece is left out when a person or vehicle is in its place; the rest of the group
    // is still copied.
    if (!clear) continue;
    EGenericObject* copy = CloneTemplate(piece);
    if (copy == nullptr) continue;
    if (copy->mType == ACTOR_VEHICLE) {
      auto* car = static_cast<EVehicle*>(copy);
      AddOwnVehicle(car->mID);
      TagTrappedPerson(car);
      // The name is read from the piece, since the copy's name begins with "_". Only vehicles
      // named "ccars" smoke.
      if (AccidentNameBegins(piece->GetWideName(), "ccars")) car->SetSmoking(true);
      gFreeplay->AddDestructionMarker(new EFPWreckMarker(car, false));
    } else if (copy->mType == ACTOR_PERSON) {
      AddRunPerson(copy->mID);
    } else {
      gFreeplay->AddDestructionMarker(new EFPDeleteObjectMarker(copy));
    }
  }
}

// The run id is taken before the draw, as the clones are registered under the run. When no
// template is usable, position stays untouched and the event is not set running.
int EFPEventCarAccident::Start(VisVector_cl& position, bool) {
  const int runId = TakeRunIdIfNone();
  EVehicle* chosen = ChooseTemplate(runId);
  if (chosen == nullptr) return kNotStarted;
  position = chosen->mHiddenPosition;
  if (gFreeplay != nullptr) gFreeplay->RandomizeMusicLevel();
  SetRunning();
  return kStarted;
}

void EFPEventCarAccident::Update() {
  if (!IsRunning() || gFreeplay == nullptr || gScene == nullptr) return;
  const int run = GetRunId();
  EVehicle* car = mAccidentCar >= 0 ? gScene->GetVehicle(mAccidentCar) : nullptr;
  // Remembered while the car still exists, because after its removal this is the only sign that it
  // was being carried away.
  if (car != nullptr) mCarCarried = car->mCarrierID >= 0;
  // Only the rescue takes the car away: a car that explodes (its trapped person goes with it,
  // counted as no dead person) or that something else removes fails the run.
  const bool lost =
      gFreeplay->CountDeadPersons(run) > 0 || (car != nullptr && car->mDestroyed) || (car == nullptr && !mCarCarried);
  if (!lost) {
    // Success needs both: the car carried away and nobody of the run still hurt. Until then the
    // run goes on, for example when the car is gone but one injured person remains.
    if (car != nullptr || gFreeplay->CountHurtPersons(run) > 0) return;
    Conclude(true);
    return;
  }
  // A lost run doesn't end at once: the markers and the failure below wait until the grace timer
  // returns true.
  if (!FPRunGraceTimer(*this)) return;
  if (car != nullptr) gFreeplay->AddDestructionMarker(new EFPWreckMarker(car, true));
  for (auto* n = gScene->mPersons.First(); n != nullptr; n = gScene->mPersons.Next(n)) {
    EPerson* person = n->value;
    if (person == nullptr || !IsRunPerson(person->mID)) continue;
    EVehicle* seat = person->GetEnteredCar();
    // Catches the other vehicles of the group that still hold a trapped person of this run; the
    // accident car itself got its marker above.
    if (seat != nullptr && seat != car && seat->HasEnclosedPerson())
      gFreeplay->AddDestructionMarker(new EFPWreckMarker(seat, true));
  }
  Conclude(false);
}

// The template goes back into the pool only if it still exists in the scene. ClearRun must come
// last, since it wipes the id needed for that.
void EFPEventCarAccident::Conclude(bool success) {
  Finish(success);
  if (mTemplate >= 0 && gScene != nullptr && gScene->GetVehicle(mTemplate) != nullptr) AddTemplate(mTemplate);
  ClearRun();
}

void EFPEventCarAccident::ClearRun() {
  mAccidentCar = -1;
  mTemplate = -1;
  mCarCarried = false;
}

int EFPEventCarAccident::IncidentBlockVersion() const {
  return static_cast<int>(EScene::kFreeplayCarAccidentBlockVersion);
}

// The order of the values must match ReadIncidentBlock. The first failed write ends the chain and
// returns false.
bool EFPEventCarAccident::WriteIncidentBlock(Archive& a) {
  return a.Write(static_cast<int>(mAccidentCar)) != 0 && a.Write(mWaterTest) != 0 &&
         a.Write(static_cast<int>(mTemplate)) != 0 && a.Write(mSafetyRadius) != 0 && a.Write(mLifeDrain) != 0;
}

bool EFPEventCarAccident::ReadIncidentBlock(ArchiveBlockReader& in, int) {
  // All values are read into locals first, so a block that breaks off leaves the event's fields as
  // they were.
  int32_t car = -1, templateId = -1;
  bool water = false;
  float radius = 0.0f, drain = 0.0f;
  if (!in.Int(car, "the accident car") || !in.Bool(water, "the water test") || !in.Int(templateId, "the template car") ||
      !in.Float(radius, "the safety radius") || !in.Float(drain, "the life drain"))
    return false;
  mAccidentCar = car;
  mWaterTest = water;
  mTemplate = templateId;
  mSafetyRadius = radius;
  mLifeDrain = drain;
  // The running accident's template is out of the pool the reset rebuilt.
  if (mTemplate >= 0) mPool.erase(std::remove(mPool.begin(), mPool.end(), mTemplate), mPool.end());
  return true;
}
