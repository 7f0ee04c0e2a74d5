// The Person members of the script API: health and injuries, roles and
// kinds, links, houses and vehicles, hands, paths and messages, the gangster
// settings and the area queries. Every member tests the handle first and
// gives its fallback for a person that is gone.
#include <cmath>
#include <cstring>

#include "Scripting/scripthandles.h"
#include "baselib/console/console.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleanimal.h"
#include "units/personrolecivilian.h"
#include "units/personrolegangster.h"
#include "units/personroleinfo.h"
#include "units/personrolesquad.h"
#include "units/vehiclerole.h"
#include "units/vehicleroledlk.h"
#include "engine/scene/visbaseentity.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypeperson.h"
#include "world/scenegrid.h"

namespace ScriptApi {

namespace {

// A script can pass any number as a reason, so both ends are tested, and included, before a reason
// reaches the engine or serves as an index into mResistance.
bool IsInjuryReason(int reason) { return reason >= INJUREREASON_UNKNOWN && reason <= INJUREREASON_CONTAM_BIO; }

// The role's own type is tested before the static_cast, which does no check of its own; another
// role would be read as the wrong class. The person must not be null, so callers test IsValid
// first. Null means "not a gangster", and the setters further down then drop the value silently.
PersonRoleGangster* GangsterRole(EPerson* person) {
  PersonRoleInfo* role = person->GetRoleInfo();
  return role != nullptr && role->GetType() == ROLE_GANGSTER ? static_cast<PersonRoleGangster*>(role) : nullptr;
}

// An id of -1 stands for nobody. That, a missing scene and a person no longer in the scene all
// count as not contaminated, so callers can hand in mCarriedPersonID or mLinkedPersonID without
// testing them first.
bool PersonIsContaminated(int id) {
  EPerson* other = gScene != nullptr && id != -1 ? gScene->GetPerson(id) : nullptr;
  return other != nullptr && other->IsContaminated();
}

// Folds a null handle and a handle whose object is gone into one null result, leaving callers a
// single case to test.
EGenericObject* ObjectOfHandle(const GameObject* handle) {
  return handle != nullptr && handle->IsValid() ? handle->GetObject() : nullptr;
}

// Heights count too: offsets of 300, 400 and 1200 give 1300, although the flat distance is only
// 500.
float Distance3(const VisVector_cl& a, const VisVector_cl& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Relies on the order of the vehicle types: everything numbered from VT_POLICE_SW to
// VT_POLICE_GETAWAY counts, and VT_POLICE_GTW is tested separately. A type inserted between those
// two ends would count as police as well.
bool IsPoliceTypeNearPerson(int type) { return (type >= VT_POLICE_SW && type <= VT_POLICE_GETAWAY) || type == VT_POLICE_GTW; }

// The scene's persons and vehicles around the person, one at a time, until
// the visitor says so; the person itself comes first when asked for.
template <class Visit>
bool AnyNear(EPerson* person, float radius, int mask, bool withSelf, Visit visit) {
  if (gScene == nullptr || !std::isfinite(radius)) return false;
  // The person is visited before the grid is asked, so a match on the person itself counts even
  // when the grid finds nobody else.
  if (withSelf && visit(person)) return true;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(person, radius, mask)) return false;
  const growarray<EActor*>& near = grid.GetResults();
  // The walk stops at the first actor the visitor accepts. When several would match, the grid's
  // order decides which one is found, not the distance.
  for (int i = 0; i < near.GetCount(); ++i)
    if (near[i] != nullptr && visit(near[i])) return true;
  return false;
}

// Measures the distance again instead of relying on the grid's selection. The limit is exclusive
// here but inclusive for vehicles below: with a radius of 500, a person exactly 500 away does not
// count and a vehicle does.
bool SquadPersonCounts(EPerson* person, const VisVector_cl& from, float radius) {
  return person->GetState() == ::EPerson::PERSONSTATE_NORMAL && !person->mInsideWater && person->GetRole() == ROLE_SQUAD &&
         Distance3(person->mPosition, from) < radius;
}

bool SquadVehicleCounts(EVehicle* vehicle, const VisVector_cl& from, float radius) {
  return !vehicle->mDestroyed && !vehicle->IsCivil() && Distance3(vehicle->mPosition, from) <= radius;
}

// The turntable ladder the person is in, or null.
VehicleRoleDLK* LadderOf(EPerson* person) {
  EVehicle* car = person->GetEnteredCar();
  if (car == nullptr || car->mID == -1) return nullptr;
  // The role's type is compared first and the cast then confirms the class, so callers get either
  // a usable ladder role or null. Those callers must test IsValid before, because the person is
  // read at once.
  VehicleRole* role = car->GetRole();
  return role != nullptr && role->mType == VT_FIREFIGHTERS_DLK ? dynamic_cast<VehicleRoleDLK*>(role) : nullptr;
}

}  // namespace

// ---- health, injuries and state

void Person::ReceiveEnergy(EnergyType Type_, float Amount_, Actor* Originator) {
  if (!IsValid() || !std::isfinite(Amount_)) return;
  // The originator is optional: with a null or vanished one the energy is still received, just
  // without a source.
  EActor* source = Originator != nullptr && Originator->IsValid() ? Originator->GetActor() : nullptr;
  mPerson->ReceiveEnergy(Type_, Amount_, source);
}

void Person::Hurt(InjuryReason Reason_, float amount) {
  // Refused input leaves the person unchanged and gives the script no sign of it: a gone person, a
  // reason outside the range or an amount that is NaN or infinite.
  if (IsValid() && IsInjuryReason(Reason_) && std::isfinite(amount)) mPerson->Hurt(Reason_, amount, -1);
}

bool Person::Heal(float Amount_) { return IsValid() && std::isfinite(Amount_) && mPerson->Heal(Amount_); }

void Person::Injure(InjuryReason Reason_, bool becomeUnconscious_) {
  if (IsValid() && IsInjuryReason(Reason_)) mPerson->Injure(Reason_, becomeUnconscious_, -1);
}

void Person::Kill(InjuryReason Reason_) {
  if (IsValid() && IsInjuryReason(Reason_)) mPerson->Kill(Reason_, nullptr);
}

void Person::Contaminate(ContaminationType Type_) {
  if (IsValid()) mPerson->Contaminate(Type_);
}
void Person::Decontaminate(ContaminationType Type_) {
  if (IsValid()) mPerson->Decontaminate(Type_);
}
void Person::ExposeContamination(ContaminationType Type_) {
  if (IsValid()) mPerson->ExposeContamination(Type_);
}

// Compares by order, not equality: every state numbered above PERSONSTATE_NORMAL counts as
// injured. Adding or reordering states changes the answer.
bool Person::IsInjured() const { return IsValid() && mPerson->GetState() > ::EPerson::PERSONSTATE_NORMAL; }
bool Person::IsComatose() const { return IsValid() && mPerson->GetState() == ::EPerson::PERSONSTATE_COMATOSE; }
bool Person::IsDead() const { return IsValid() && mPerson->GetState() == ::EPerson::PERSONSTATE_DEAD; }

bool Person::IsWoundedSquad() const {
  // Goes by the numbers and not by the state, so a squad member at 99 of 100 health counts as
  // wounded even while the state is still normal.
  return IsValid() && mPerson->mMaxHealth > mPerson->mHealth && mPerson->GetRole() == ROLE_SQUAD && !mPerson->IsRescueDog();
}

bool Person::IsContaminated() const { return IsValid() && mPerson->IsContaminated(); }
bool Person::IsContaminated(ContaminationType Type_) const { return IsValid() && mPerson->IsContaminatedWith(Type_); }
bool Person::IsArrested() const { return IsValid() && mPerson->mArrested; }
bool Person::IsCarryingPerson() const { return IsValid() && mPerson->mCarriedPersonID != -1; }
// Looks the carried person up by id in the scene, so this can be false while IsCarryingPerson is
// true: the person carried may be clean or no longer found.
bool Person::IsCarryingContaminatedPerson() const { return IsValid() && PersonIsContaminated(mPerson->mCarriedPersonID); }
bool Person::IsLinkedWithPerson() const { return IsValid() && mPerson->mLinkedPersonID != -1; }
bool Person::IsLinkedWithContaminatedPerson() const { return IsValid() && PersonIsContaminated(mPerson->mLinkedPersonID); }
bool Person::IsCarried() const { return IsValid() && mPerson->mCarrierID != -1; }
bool Person::IsDrowning() const { return IsValid() && mPerson->IsDrowning(); }

bool Person::IsGazing() const {
  // The role must be tested before the cast below, since GetRoleInfo gives the general role type
  // and only a civilian's has IsGazing.
  if (!IsValid() || mPerson->GetRole() != ROLE_CIVILIAN) return false;
  const auto* civilian = static_cast<const PersonRoleCivilian*>(mPerson->GetRoleInfo());
  return civilian->IsGazing();
}

bool Person::IsFleeing() const { return IsValid() && mPerson->IsFleeing(); }
bool Person::IsHealing() const { return IsValid() && mPerson->mHealing; }
bool Person::IsClassified() const { return IsValid() && mPerson->mClassified; }

bool Person::IsInHouseWithGroundEntrance() const {
  if (!IsValid()) return false;
  EOpenHouse* house = mPerson->GetEnteredHouse();
  return house != nullptr && house->HasGroundEntrance();
}

bool Person::IsBeingHealed() const { return IsValid() && mPerson->mBeingHealed; }

// Answers for gangsters alone; a person in any other role sees nothing by this test. The decision
// is left to the gangster's IsInSightAngle, and an id that yields no object gives false.
bool Person::IsInSight(int TargetID_) const {
  if (!IsValid() || gScene == nullptr) return false;
  EGenericObject* target = gScene->GetObject(TargetID_);
  PersonRoleGangster* gangster = GangsterRole(mPerson);
  return target != nullptr && gangster != nullptr && gangster->IsInSightAngle(target);
}

void Person::SetIdleAnimation() {
  if (IsValid()) mPerson->UpdateIdleAnimation();
}

void Person::SetInjuredAnimation() {
  if (IsValid()) mPerson->UpdateInjuredAnimation();
}

void Person::SetClassified(bool Classified_) {
  if (IsValid()) mPerson->mClassified = Classified_;
}

float Person::GetLife() const { return IsValid() ? mPerson->mLife : 0.0f; }
float Person::GetHealth() const { return IsValid() ? mPerson->mHealth : 0.0f; }

void Person::SetHealth(float Health_) {
  // Stores the number as it is, without limiting it to mMaxHealth or touching the state: with a
  // maximum of 100, setting 150 leaves 150. Hurt, Heal and Kill go through the engine's own
  // methods instead.
  if (IsValid() && std::isfinite(Health_)) mPerson->mHealth = Health_;
}

void Person::SetMaxHealth(float maxHealth_) {
  if (IsValid() && std::isfinite(maxHealth_)) mPerson->mMaxHealth = maxHealth_;
}

float Person::GetMaxHealth() const { return IsValid() ? mPerson->mMaxHealth : 0.0f; }

void Person::SetLife(float Life_) {
  if (IsValid() && std::isfinite(Life_)) mPerson->mLife = Life_;
}

void Person::SetMaxLife(float maxLife_) {
  if (IsValid() && std::isfinite(maxLife_)) mPerson->mMaxLife = maxLife_;
}

float Person::GetMaxLife() { return IsValid() ? mPerson->mMaxLife : 0.0f; }

void Person::SetInjuredLifeDrain(float drain_) {
  // Zero, negative, NaN and infinite values all become 0, so a bad value switches the drain off
  // instead of keeping the old one. For example 0.5 is stored as 0.5, and -2 as 0.
  if (IsValid()) mPerson->mInjuredLifeDrain = drain_ > 0.0f && std::isfinite(drain_) ? drain_ : 0.0f;
}

// The setter stores nothing below 0, so -1 can be told apart from any drain a script has set.
// GetMedicalLifeGain follows the same rule.
float Person::GetInjuredLifeDrain() { return IsValid() ? mPerson->mInjuredLifeDrain : -1.0f; }

void Person::SetMedicalLifeGain(float gain_) {
  if (IsValid()) mPerson->mMedicalLifeGain = gain_ > 0.0f && std::isfinite(gain_) ? gain_ : 0.0f;
}

float Person::GetMedicalLifeGain() { return IsValid() ? mPerson->mMedicalLifeGain : -1.0f; }

bool Person::CanDive() const { return IsValid() && mPerson->CanDive(); }

PersonState Person::GetState() const {
  return IsValid() ? static_cast<PersonState>(mPerson->GetState()) : PERSONSTATE_NORMAL;
}

InjuryReason Person::GetInjuryReason() const {
  return IsValid() ? static_cast<InjuryReason>(mPerson->mInjuryReason) : INJUREREASON_UNKNOWN;
}

float Person::GetResistance(InjuryReason type_) const {
  // The range test must come before the array access, because the reason is used directly as the
  // index.
  return IsValid() && IsInjuryReason(type_) ? mPerson->mResistance[type_] : 0.0f;
}

bool Person::SetResistance(InjuryReason type_, float amount_) {
  if (!IsValid() || !IsInjuryReason(type_) || !std::isfinite(amount_)) return false;
  mPerson->mResistance[type_] = amount_;
  return true;
}

// Reads the same field as IsLinkedWithPerson and GetArrested: the person linked to this one.
// Whether this person is under arrest is a separate flag, read by IsArrested.
int Person::GetArrestedID() { return IsValid() ? mPerson->mLinkedPersonID : -1; }

Person Person::GetArrested() const {
  if (!IsValid() || gScene == nullptr || mPerson->mLinkedPersonID == -1) return Person();
  // The id may outlast the person it names, so the lookup can still fail; the script then gets an
  // empty handle, just as when nobody is linked.
  EPerson* linked = gScene->GetPerson(mPerson->mLinkedPersonID);
  return linked != nullptr ? Person(linked) : Person();
}

Person Person::GetCarried() const {
  if (!IsValid() || gScene == nullptr || mPerson->mCarriedPersonID == -1) return Person();
  EPerson* carried = gScene->GetPerson(mPerson->mCarriedPersonID);
  return carried != nullptr ? Person(carried) : Person();
}

void Person::Arrested(bool arrested_, GameObject* capturer_) {
  if (!IsValid()) return;
  EGenericObject* capturer = ObjectOfHandle(capturer_);
  // The object's type is checked before the cast, as a script may pass any game object. If it is
  // not a person, the arrest state is still changed, only with no arrester named.
  EPerson* arrester = capturer != nullptr && capturer->mType == ACTOR_PERSON ? static_cast<EPerson*>(capturer) : nullptr;
  mPerson->SetArrested(arrested_, arrester);
}

void Person::Carried(bool carried_, bool hide_, GameObject* carrier_) {
  if (!IsValid()) return;
  EGenericObject* carrier = ObjectOfHandle(carrier_);
  // Both sides of the link are updated, first the carried person and then the carrier. When
  // putting down, the person gets null as carrier, yet carrier_ is still needed below to tell who
  // has to release. Without a carrier only the person's side changes.
  mPerson->SetCarriedBy(carried_ ? carrier : nullptr, hide_);
  if (carrier == nullptr) return;
  if (carried_)
    carrier->PickUpObject(mPerson);
  else
    carrier->ReleaseCarriedObject(mPerson);
}

// ---- roles and kinds

PersonRole Person::GetRole() const { return IsValid() ? static_cast<PersonRole>(mPerson->GetRole()) : ROLE_UNKNOWN; }

void Person::SetRole(PersonRole Role_) {
  // Values outside ROLE_CIVILIAN to ROLE_ANIMAL are ignored and the person keeps the present role.
  if (IsValid() && Role_ >= ROLE_CIVILIAN && Role_ <= ROLE_ANIMAL) mPerson->SetRole(Role_, false);
}

bool Person::SetBehaviour(PersonBehaviour Behaviour_) { return IsValid() && mPerson->SetBehaviour(Behaviour_); }

PersonBehaviour Person::GetBehaviour() const {
  // The drowning role is answered here, without asking the person for a behaviour.
  if (!IsValid() || mPerson->GetRole() == ROLE_DROWNING) return BEHAVIOUR_UNKNOWN;
  return static_cast<PersonBehaviour>(mPerson->GetBehaviour());
}

// What a squad member is gets worked out from the commands held, so giving or taking a command
// changes the answer. "Heal" alone is not enough: a paramedic team that has it is excluded here.
bool Person::IsDoctor() const { return IsValid() && mPerson->HasCommand("Heal") && !mPerson->IsParamedicTeam(); }
bool Person::IsParamedicTeam() const { return IsValid() && mPerson->IsParamedicTeam(); }
bool Person::IsPsychologist() const { return IsValid() && mPerson->HasCommand("Negotiate"); }
bool Person::IsHostage() const { return IsValid() && mPerson->IsHostage(); }
bool Person::IsRescueDog() const { return IsValid() && mPerson->IsRescueDog(); }
bool Person::IsRescueDogLeader() const { return IsValid() && mPerson->HasCommand("CallDog"); }
bool Person::IsShooter() const { return IsValid() && mPerson->HasCommand("GetFlashgrenade"); }
bool Person::IsEngineer() const { return IsValid() && mPerson->HasCommand("Repair"); }

bool Person::IsFireFighterABC() const {
  if (!IsValid() || mPerson->mPrototype == nullptr) return false;
  // Compares the prototype's full name, ignoring case, so renaming the prototype breaks the match.
  // GetPersonType finds its PT_FIREFIGHTER_ABC through commands instead, and the two can disagree.
  return BLWStrICmp(mPerson->mPrototype->GetName().Text(), u"Fire Fighter ABC") == 0;
}

bool Person::IsPolarBear() const {
  return IsValid() && mPerson->GetRole() == ROLE_ANIMAL && mPerson->GetBehaviour() == BEHAVIOUR_ANIMAL_POLARBEAR;
}

void Person::SetFoundByDog(bool Found_) {
  if (IsValid()) mPerson->mFoundByDog = Found_;
}

// ---- gangster settings

void Person::SetShootAtPsychologist(bool shoot_) {
  // The handle is tested inside the condition, before GangsterRole reads the person. The other
  // gangster setters use the same form, and for a person who is not a gangster they do nothing.
  if (PersonRoleGangster* g = IsValid() ? GangsterRole(mPerson) : nullptr) g->mShootAtPsychologist = shoot_;
}

void Person::SetShootPower(float power_) {
  if (PersonRoleGangster* g = IsValid() ? GangsterRole(mPerson) : nullptr; g != nullptr && std::isfinite(power_))
    g->mShootPower = power_;
}

void Person::SetShootFrequency(float freq_) {
  if (PersonRoleGangster* g = IsValid() ? GangsterRole(mPerson) : nullptr;
      g != nullptr && std::isfinite(freq_) && std::fabs(freq_) < 2147483647.0f)
    g->mShootFrequency = static_cast<int32_t>(freq_);
}

void Person::SetShootRange(float range_) {
  if (PersonRoleGangster* g = IsValid() ? GangsterRole(mPerson) : nullptr; g != nullptr && std::isfinite(range_))
    g->mShootRange = range_;
}

void Person::SetSpreadAngle(float angle_) {
  if (PersonRoleGangster* g = IsValid() ? GangsterRole(mPerson) : nullptr; g != nullptr && std::isfinite(angle_))
    g->mSpreadAngle = angle_;
}

void Person::SetSightAngle(float angle_) {
  if (PersonRoleGangster* g = IsValid() ? GangsterRole(mPerson) : nullptr; g != nullptr && std::isfinite(angle_))
    g->mSightAngle = angle_;
}

void Person::SetPrimaryTarget(GameObject* target_) {
  // Null or a vanished object is ignored and does not clear the target: the previous id stays. The
  // id is kept and not the object, so the target may disappear later without leaving a dangling
  // pointer here.
  if (PersonRoleGangster* g = IsValid() ? GangsterRole(mPerson) : nullptr; g != nullptr && target_ != nullptr &&
                                                                             target_->IsValid())
    g->mPrimaryTargetID = target_->GetID();
}

void Person::SetStoneThrowLifeDuration(float seconds_) {
  if (PersonRoleGangster* g = IsValid() ? GangsterRole(mPerson) : nullptr; g != nullptr && std::isfinite(seconds_))
    g->mStoneThrowLifeDuration = seconds_;
}

void Person::SetCivilsFleeRange(float range_) {
  if (PersonRoleGangster* g = IsValid() ? GangsterRole(mPerson) : nullptr; g != nullptr && std::isfinite(range_))
    g->mCivilsFleeRange = range_;
}

void Person::SetCivilsFleeing(bool flee_) {
  if (PersonRoleGangster* g = IsValid() ? GangsterRole(mPerson) : nullptr) g->mCivilsFleeing = flee_;
}

// ---- places, hands, paths and messages

void Person::SetBloodPuddle(bool bleeding_) {
  if (IsValid()) mPerson->SetBloodPuddle(bleeding_);
}

int Person::GetAimTargetID() const { return IsValid() ? mPerson->mAimTargetID : -1; }

int Person::GetEnteredHouseID() const {
  if (!IsValid()) return -1;
  EOpenHouse* house = mPerson->GetEnteredHouse();
  return house != nullptr ? house->mID : -1;
}

bool Person::SetEnteredHouseID(int houseID_) {
  if (!IsValid()) return false;
  // -1 is the way to take the person out of a house, and it succeeds without a scene. Any other id
  // must name an open house; an unknown one returns false and leaves the present house as it was.
  if (houseID_ == -1) {
    mPerson->SetEnteredHouse(nullptr);
    return true;
  }
  EOpenHouse* house = gScene != nullptr ? gScene->GetOpenHouse(houseID_) : nullptr;
  if (house == nullptr) return false;
  mPerson->SetEnteredHouse(house);
  return true;
}

int Person::GetEnteredCarID() const {
  if (!IsValid()) return -1;
  EVehicle* car = mPerson->GetEnteredCar();
  return car != nullptr ? car->mID : -1;
}

int Person::GetEnteredCarTargetID() const {
  // Goes from the person to the entered ladder vehicle and on to the object the ladder is aimed
  // at. -1 results if any link is missing, including a ladder without a target.
  VehicleRoleDLK* ladder = IsValid() ? LadderOf(mPerson) : nullptr;
  EGenericObject* target = ladder != nullptr ? ladder->GetTargetObject() : nullptr;
  return target != nullptr ? target->mID : -1;
}

bool Person::IsInDLKBasket() {
  VehicleRoleDLK* ladder = IsValid() ? LadderOf(mPerson) : nullptr;
  // Being in the ladder vehicle is not enough; the person must also be the ladder's occupant.
  return ladder != nullptr && ladder->GetOccupant() == mPerson;
}

bool Person::CanLeaveDLK() {
  VehicleRoleDLK* ladder = IsValid() ? LadderOf(mPerson) : nullptr;
  return ladder != nullptr && ladder->mRaised;
}

bool Person::CanStopUseDLKCannon() {
  VehicleRoleDLK* ladder = IsValid() ? LadderOf(mPerson) : nullptr;
  return ladder != nullptr && ladder->mCannonInUse;
}

bool Person::CanUseDLKCannon() {
  VehicleRoleDLK* ladder = IsValid() ? LadderOf(mPerson) : nullptr;
  if (ladder == nullptr) return false;
  EGenericObject* target = ladder->GetTargetObject();
  // A ladder without a target object may use the cannon freely; one that has a target may do so
  // only while that target burns.
  return target == nullptr || target->IsBurning();
}

bool Person::CanEnterHouseFromDLK(const OpenHouse* target_) {
  if (!IsValid() || target_ == nullptr || !target_->IsValid()) return false;
  VehicleRoleDLK* ladder = LadderOf(mPerson);
  // The ladder must be aimed at this very house, compared by id. A person who still has a fire
  // hose is turned away next, and after that the ladder has to be raised.
  if (ladder == nullptr || GetEnteredCarTargetID() != target_->GetID()) return false;
  if (mPerson->GetFireHose() != nullptr) return false;
  return ladder->mRaised;
}

bool Person::CheckDLKExtinguishDistance(const Actor* target_) {
  if (!IsValid() || target_ == nullptr || !target_->IsValid()) return false;
  VehicleRoleDLK* ladder = LadderOf(mPerson);
  if (ladder == nullptr || !ladder->mRaised) return false;
  // Once the ladder has a target object nothing is measured, whichever actor was passed in. The
  // distances below matter only for a raised ladder without one.
  if (ladder->GetTargetObject() != nullptr) return true;
  EGenericObject* basket = ladder->GetPart(VehicleRoleDLK::kBasket);
  EActor* target = target_->GetActor();
  const bool house = target->mType == ACTOR_OPEN_HOUSE || target->mType == ACTOR_HOUSE;
  // A house is asked for an aim point with the basket passed along; other actors give their
  // ordinary extinguishing point.
  const VisVector_cl point = house ? target->GetTargetPoint(basket, TARGET_DLK_EXTINGUISH, nullptr)
                                   : target->GetTargetPoint(nullptr, TARGET_EXTINGUISH, nullptr);
  // Measured from the basket if there is one, otherwise from the person. Only the flat distance is
  // taken; height enters through the choice of limits below.
  const VisVector_cl from = basket != nullptr ? basket->mPosition : mPerson->mPosition;
  const float dx = point.x - from.x, dy = point.y - from.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Not null here: LadderOf already went through this same vehicle to reach the ladder.
  EVehicle* car = mPerson->GetEnteredCar();
  // Height is taken relative to the vehicle and picks the allowed band. A point 200 above it uses
  // 100 to 1400, so a distance of 1000 passes; a point 100 above uses 350 to 850, and the same
  // 1000 fails. Exactly 150 still belongs to the lower case, and both ends of a band are allowed.
  const bool high = point.z - car->mPosition.z > 150.0f;
  const float low = high ? 100.0f : 350.0f, up = high ? 1400.0f : 850.0f;
  return distance >= low && distance <= up;
}

bool Person::GetNeverResort() const { return IsValid() && mPerson->mNeverResort; }

void Person::SetNeverResort(bool neverdo_) {
  if (IsValid()) mPerson->mNeverResort = neverdo_;
}

void Person::SetFleeing(bool flee_, bool clearActions_) {
  if (IsValid()) mPerson->SetFleeing(flee_, clearActions_, true);
}

bool Person::IsResorting() const { return IsValid() && (mPerson->mResorting == 1 || mPerson->mResorting == 2); }

void Person::PushIgnoreEnergy() {
  if (IsValid()) mPerson->PushIgnoreEnergy();
}

void Person::PopIgnoreEnergy() {
  if (IsValid()) mPerson->PopIgnoreEnergy();
}

void Person::ClearReceivedEnergies() {
  if (IsValid()) mPerson->ClearReceivedEnergies();
}

bool Person::SetObjectToEquipmentLocation(GameObject& object_, bool personLocation_) {
  // All refusals come before the first change, so on false the object has not been moved.
  if (!IsValid() || mPerson->mEquipment == 0 || !object_.IsValid()) return false;
  // The equipment entity is needed only when its place is wanted; with personLocation_ set, the
  // person's own position and rotation serve and the entity may be missing.
  if (!personLocation_ && mPerson->mEquipmentEntity == nullptr) return false;
  const VisVector_cl place = personLocation_ ? mPerson->mPosition : mPerson->mEquipmentEntity->GetPosition();
  const VisMatrix3x3_cl rotation = personLocation_ ? mPerson->mRotation : mPerson->mEquipmentEntity->GetRotationMatrix();
  EGenericObject* object = object_.GetObject();
  // The placement mode is dropped before the new place is set. The height is handed over through
  // SetHeight alone, and SetPositionXYZ gets 0 for z.
  object->SetPlacement(::PLACEMENT_NONE);
  object->SetHeight(place.z);
  object->SetPositionXYZ(place.x, place.y, 0.0f);
  object->SetRotation(rotation);
  return true;
}

void Person::PlaceObjectInRightHand(const char* modelPath_) {
  if (IsValid() && modelPath_ != nullptr) mPerson->PlaceObjectInRightHand(BLWString(modelPath_));
}

void Person::RemoveObjectInRightHand() {
  if (IsValid()) mPerson->RemoveObjectInRightHand();
}

void Person::StopMovement() {
  if (!IsValid()) return;
  // The path goes first, then the queued actions, and the idle animation is refreshed last, when
  // neither is left to influence it.
  mPerson->SetObjectPath(nullptr, true, 0.0f, false);
  mPerson->ClearActions();
  mPerson->UpdateIdleAnimation();
}

void Person::SetDefaultMessageGroup() {
  if (!IsValid()) return;
  // Passes through a state with no group at all before the default is switched on, and
  // UpdateAskable runs for each of the two states. At the end the own group is empty and the
  // default is in use.
  mPerson->mUseDefaultMessageGroup = false;
  mPerson->mMessageGroup = "";
  mPerson->UpdateAskable();
  mPerson->mUseDefaultMessageGroup = true;
  mPerson->UpdateAskable();
}

void Person::SetMessageGroup(const char* MsgGroup_) {
  if (!IsValid()) return;
  // Turns the default off even when the new group is null or empty, which leaves the person
  // without any group and HasMsgGroup false. UpdateAskable must come after both fields are set.
  mPerson->mUseDefaultMessageGroup = false;
  mPerson->mMessageGroup = BLString(MsgGroup_ != nullptr ? MsgGroup_ : "");
  mPerson->UpdateAskable();
}

// Gives the person's own group only. After SetDefaultMessageGroup this is an empty string although
// HasMsgGroup is true; null is kept for a person that is gone.
const char* Person::GetMessageGroup() const {
  if (!IsValid()) return nullptr;
  const char* group = mPerson->mMessageGroup.c_str();
  return group != nullptr ? group : "";
}

bool Person::HasMsgGroup() const {
  return IsValid() && (mPerson->mUseDefaultMessageGroup || mPerson->mMessageGroup.Length() > 0);
}

bool Person::CanBeAsked() const { return IsValid() && mPerson->CanBeAsked(); }

bool Person::GetThrowPosition(Vector& Pos_) const {
  if (!IsValid() || !std::isfinite(Pos_.x) || !std::isfinite(Pos_.y) || !std::isfinite(Pos_.z)) return false;
  const VisVector_cl& from = mPerson->mPosition;
  const float dx = Pos_.x - from.x, dy = Pos_.y - from.y, dz = Pos_.z - from.z;
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Targets closer than 1300 need no new position: false is returned and Pos_ stays as it was. The
  // early return also keeps a length of 0 out of the divisions below.
  if (length < 1300.0f) return false;
  // Moves the point 950 back towards the person along the straight line between them. A target
  // 2000 away along x gives a point 1050 from the person; at the minimum of 1300 it is 350.
  Pos_ = Vector(Pos_.x - 950.0f * dx / length, Pos_.y - 950.0f * dy / length, Pos_.z - 950.0f * dz / length);
  return true;
}

bool Person::GetThrowPosition(float& x_, float& y_, float& z_) {
  // Works on a copy, so the caller's three numbers change only on success.
  Vector point(x_, y_, z_);
  if (!GetThrowPosition(point)) return false;
  x_ = point.x;
  y_ = point.y;
  z_ = point.z;
  return true;
}

void Person::SetEscapePath(const char* pathname_) {
  if (!IsValid()) return;
  // A null name is stored as an empty path, which is how a script removes it; the log then shows
  // "(none)".
  mPerson->mEscapePath = BLWString(pathname_ != nullptr ? pathname_ : "");
  LogPrintf("escapepath %s", pathname_ != nullptr ? pathname_ : "(none)");
}

void Person::SetStandardPath(const char* pathname_) {
  if (IsValid()) mPerson->mStandardPath = BLWString(pathname_ != nullptr ? pathname_ : "");
}

bool Person::CanEnterDekonP() {
  if (!IsValid()) return false;
  const bool hose = mPerson->HasCommand("AttachFireHose");
  // Someone with the hose command is let in only when contaminated. Others with nobody in tow may
  // enter in either condition.
  if (hose && !mPerson->IsContaminated()) return false;
  const bool carries = mPerson->mCarriedPersonID != -1;
  const bool linked = mPerson->mLinkedPersonID != -1;
  // Holders of the hose or the arrest command must come alone, even if the person they bring is
  // contaminated.
  if ((hose || mPerson->HasCommand("Arrest")) && (carries || linked)) return false;
  if (!carries && !linked) return true;
  // The carried person decides when there is also a linked one. Carrying a clean person while
  // linked to a contaminated one therefore gives false.
  return PersonIsContaminated(carries ? mPerson->mCarriedPersonID : mPerson->mLinkedPersonID);
}

Vector Person::GetEnteredHouseEntrancePosition(bool front_) const {
  if (!IsValid()) return Vector();
  EOpenHouse* house = mPerson->GetEnteredHouse();
  if (house == nullptr) return Vector();
  VisVector_cl p;
  house->GetEntrancePosition(p, front_);
  return Vector(p.x, p.y, p.z);
}

void Person::GetEnteredHouseEntrancePosition(bool front_, float& x_, float& y_, float& z_) const {
  if (!IsValid()) return;
  EOpenHouse* house = mPerson->GetEnteredHouse();
  // With no house entered, the outputs keep the caller's values; the version returning a Vector
  // gives a default one in that case.
  if (house == nullptr) return;
  VisVector_cl p;
  house->GetEntrancePosition(p, front_);
  x_ = p.x;
  y_ = p.y;
  z_ = p.z;
}

// ---- area queries

bool Person::IsSquadInRange(float radius) const {
  if (!IsValid()) return false;
  const VisVector_cl from = mPerson->mPosition;
  // The person itself is included, so a squad member in normal state and out of the water finds
  // itself for any radius above 0. The mask asks the grid for both kinds, and the type decides
  // which test and which cast apply.
  return AnyNear(mPerson, radius, ACTOR_PERSON | ACTOR_VEHICLE, true, [&](EActor* actor) {
    if (actor->mType == ACTOR_PERSON) return SquadPersonCounts(static_cast<EPerson*>(actor), from, radius);
    return actor->mType == ACTOR_VEHICLE && SquadVehicleCounts(static_cast<EVehicle*>(actor), from, radius);
  });
}

bool Person::IsPoliceSquadInRange(float radius) const {
  if (!IsValid()) return false;
  const VisVector_cl from = mPerson->mPosition;
  return AnyNear(mPerson, radius, ACTOR_PERSON | ACTOR_VEHICLE, true, [&](EActor* actor) {
    if (actor->mType == ACTOR_PERSON) {
      auto* person = static_cast<EPerson*>(actor);
      // The general squad conditions come first; after that any single one of the listed commands
      // makes the person count as police.
      if (!SquadPersonCounts(person, from, radius)) return false;
      for (const char* command : {"Arrest", "Shoot", "Aim", "Negotiate", "ScoutHouse"})
        if (person->HasCommand(command)) return true;
      return false;
    }
    if (actor->mType != ACTOR_VEHICLE) return false;
    auto* vehicle = static_cast<EVehicle*>(actor);
    // A police type alone is not enough: the vehicle must also be intact, not civil and within the
    // radius.
    return SquadVehicleCounts(vehicle, from, radius) && IsPoliceTypeNearPerson(vehicle->GetVehicleType());
  });
}

bool Person::IsSquadCarInRange(float radius) const {
  if (!IsValid()) return false;
  const VisVector_cl from = mPerson->mPosition;
  // The person is left out, since only vehicles can match.
  return AnyNear(mPerson, radius, ACTOR_VEHICLE, false, [&](EActor* actor) {
    return actor->mType == ACTOR_VEHICLE && SquadVehicleCounts(static_cast<EVehicle*>(actor), from, radius);
  });
}

bool Person::IsCarWithPrefixInRange(float radius, const char* prefix, int& id) {
  if (!IsValid() || prefix == nullptr) return false;
  const VisVector_cl from = mPerson->mPosition;
  const BLWString wide(prefix);
  const size_t bytes = std::strlen(prefix);
  return AnyNear(mPerson, radius, ACTOR_VEHICLE, false, [&](EActor* actor) {
    if (actor->mType != ACTOR_VEHICLE) return false;
    auto* vehicle = static_cast<EVehicle*>(actor);
    // Civil vehicles are accepted here, unlike in the squad queries; only destroyed ones and those
    // beyond the radius are dropped.
    if (vehicle->mDestroyed || Distance3(vehicle->mPosition, from) > radius) return false;
    // The length is compared first, so a name shorter than the prefix cannot match. Case is
    // ignored: "fire" finds "Fire_01" but not "fir".
    if (static_cast<size_t>(vehicle->mName.Length()) < bytes || BLWStrNICmp(vehicle->mName.Text(), wide.Text(), bytes) != 0)
      return false;
    // Written only on a match, so the caller's id stays unchanged when the result is false.
    id = vehicle->mID;
    return true;
  });
}

void Person::OnAskPerson(Person* questioner_) {
  if (!IsValid() || questioner_ == nullptr || !questioner_->IsValid()) return;
  if (PersonRoleInfo* role = mPerson->GetRoleInfo()) role->OnAskPerson(questioner_->GetPerson());
}

void Person::Revive() {
  if (IsValid()) mPerson->Revive();
}

PersonType Person::GetPersonType() const {
  if (!IsValid()) return PT_UNKNOWN;
  // The behaviour picks the branch and the commands decide within it. The first match wins, so the
  // order of the tests matters: a person who fits several types gets the earliest.
  if (mPerson->GetRole() != ROLE_SQUAD) return PT_NOSQUAD;
  EPerson* p = mPerson;
  switch (p->GetBehaviour()) {
    case BEHAVIOUR_SQUAD_FIREFIGHTER:
      // Diving is tested before the extinguishing commands, so a diver who can also extinguish is
      // still reported as a diver.
      if (p->HasCommand("Dive")) return PT_DIVER;
      // Extinguishing without "GetShears" marks this type. Those who have both commands fall
      // through to the next test, where fire resistance separates them: 4000 or more is the masked
      // type, 3999 the normal one.
      if (p->HasCommand("Extinguish") && !p->HasCommand("GetShears")) return PT_FIREFIGHTER_ABC;
      if (p->HasCommand("Extinguish"))
        return p->mResistance[INJUREREASON_FIRE] >= 4000.0f ? PT_FIREFIGHTER_MASK : PT_FIREFIGHTER_NORMAL;
      return PT_UNKNOWN;
    case BEHAVIOUR_SQUAD_POLICE:
      if (p->HasCommand("Negotiate")) return PT_PSYCHOLOGIST;
      // Comes before the arrest test: someone with both "Aim" and "Arrest" is a sharpshooter, not
      // a policeman.
      if (p->HasCommand("Aim")) return PT_SHARPSHOOTER;
      // Needs both commands. "Shoot" without the flash grenade falls through, and with "Arrest"
      // the result is PT_POLICEMEN.
      if (p->HasCommand("GetFlashgrenade") && p->HasCommand("Shoot")) return PT_SHOOTER;
      if (p->HasCommand("Arrest")) return PT_POLICEMEN;
      if (p->HasCommand("ScoutHouse")) return PT_SCOUT;
      return PT_UNKNOWN;
    case BEHAVIOUR_SQUAD_RESCUE:
      // Must stay ahead of the "Heal" test, or a paramedic team holding that command would be
      // reported as a doctor.
      if (p->IsParamedicTeam()) return PT_PARAMEDIC;
      if (p->HasCommand("Heal")) return PT_DOCTOR;
      if (p->HasCommand("CallDog") && p->HasCommand("SendDog")) return PT_LEADERRESCUEDOG;
      return PT_UNKNOWN;
    case BEHAVIOUR_SQUAD_THW:
      return p->HasCommand("Repair") && p->HasCommand("Use") ? PT_ENGINEER : PT_UNKNOWN;
    default:
      return PT_UNKNOWN;
  }
}

void Person::EnableAutoTarget(bool enable_) {
  // The role test makes the cast below valid, as mAutoTarget belongs to the squad role. Without a
  // hose the request is dropped, so a script has to call this after the person has taken one.
  if (!IsValid() || mPerson->GetRole() != ROLE_SQUAD || mPerson->GetFireHose() == nullptr) return;
  static_cast<PersonRoleSquad*>(mPerson->GetRoleInfo())->mAutoTarget = enable_;
}

bool Person::IsAutoTargetEnabled() const {
  // Reports false while no hose is held, whatever value is stored; the stored flag is not changed
  // by asking.
  if (!IsValid() || mPerson->GetRole() != ROLE_SQUAD || mPerson->GetFireHose() == nullptr) return false;
  return static_cast<const PersonRoleSquad*>(mPerson->GetRoleInfo())->mAutoTarget;
}

void Person::SetAutoHealDistance(float distance_) {
  if (IsValid() && std::isfinite(distance_)) mPerson->mAutoHealDistance = distance_;
}

bool Person::GetDisableGangsterSymbol() { return IsValid() && mPerson->mDisableGangsterSymbol; }

void Person::SetDisableGangsterSymbol(bool disable_) {
  if (!IsValid()) return;
  mPerson->mDisableGangsterSymbol = disable_;
  // The flag says "disable" while the call says "show", hence the negation. The call makes the
  // change visible at once instead of only storing it.
  mPerson->ShowGangsterSymbol(!disable_);
}

void Person::SetUpgradeLevel(int level_) {
  if (IsValid()) mPerson->SetUpgradeLevel(level_);
}

int Person::GetUpgradeLevel() const { return IsValid() ? mPerson->mUpgradeLevel : -1; }

// The whole name must be "victim", in any case; a name such as "victim_2" does not match.
bool Person::IsVictim() const { return IsValid() && BLWStrICmp(mPerson->mName.Text(), u"victim") == 0; }

PersonGender Person::GetGender() const {
  if (!IsValid() || mPerson->mPrototype == nullptr) return GENDER_MALE;
  // The prototype is held as a general type, so the cast finds out whether it describes a person.
  // If it does not, or there is none, the answer is GENDER_MALE, as it is for any number other
  // than 1, 2 or 3.
  const auto* prototype = dynamic_cast<const PrototypePerson*>(mPerson->mPrototype);
  if (prototype == nullptr) return GENDER_MALE;
  switch (prototype->mGender) {
    case 1: return GENDER_FEMALE;
    case 2: return GENDER_CHILD;
    case 3: return GENDER_ANIMAL;
    default: return GENDER_MALE;
  }
}

// ---- the rescue dog

void Person::SetDogPerceptionRange(float range_) {
  // A negative or non-finite range is refused and the old radius stays, unlike the life drain,
  // where such input becomes 0. A range of exactly 0 is accepted.
  if (!IsValid() || !mPerson->IsRescueDog() || !std::isfinite(range_) || range_ < 0.0f) return;
  if (auto* squad = dynamic_cast<PersonRoleSquad*>(mPerson->GetRoleInfo())) squad->mDogSearchRadius = range_;
}

float Person::GetDogPerceptionRange() {
  auto* squad = IsValid() && mPerson->IsRescueDog() ? dynamic_cast<PersonRoleSquad*>(mPerson->GetRoleInfo()) : nullptr;
  // -1 means the person is gone, is no rescue dog or has no squad role. The setter refuses
  // negative values, so a script cannot have set it.
  return squad != nullptr ? squad->mDogSearchRadius : -1.0f;
}

}  // namespace ScriptApi
