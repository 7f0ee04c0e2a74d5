// The handles of the script API: construction by the game and by scripts,
// the validity tests and the members of Actor.
#include "Scripting/scripthandles.h"

#include <cstring>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/espawnpoint.h"
#include "world/evirtualobject.h"

namespace ScriptApi {

namespace {

Vector ToVector(const VisVector_cl& v) { return Vector(v.x, v.y, v.z); }

// The kinds of object that the router knows.
bool IsRoutedType(int type) {
  // Callers cast the actor to EGenericObject once this test has passed, so a kind may be added
  // here only if its class derives from EGenericObject.
  return type == ACTOR_OBJECT || type == ACTOR_PERSON || type == ACTOR_VEHICLE || type == ACTOR_HOUSE ||
         type == ACTOR_OPEN_HOUSE;
}

// The actor of the handle when the handle is valid, else null.
EActor* ValidActor(const Actor* handle) {
  // The test is virtual, so the handle's own class decides: a Person handle whose actor is a
  // vehicle gives null here although that actor still exists.
  return handle != nullptr && handle->IsValid() ? handle->GetActor() : nullptr;
}

}  // namespace

// ---- Actor

Actor::Actor() : mID(0), mActor(nullptr) {}
Actor::Actor(const Actor& Obj_) : mID(Obj_.mID), mActor(Obj_.mActor) {}
// Both members start empty and SetActor fills them, so the id and the pointer come from the same
// actor.
Actor::Actor(EActor* actor) : mID(0), mActor(nullptr) { SetActor(actor); }
Actor::~Actor() = default;

// The id and the pointer change together because IsValid compares one against the other. A null
// actor puts the id back to 0, as in a default-made handle.
void Actor::SetActor(EActor* actor) {
  mActor = actor;
  mID = actor != nullptr ? actor->mID : 0;
}

const Actor& Actor::operator=(const Actor& Obj_) {
  if (this != &Obj_) {
    mID = Obj_.mID;
    mActor = Obj_.mActor;
  }
  return *this;
}

// The stored pointer is compared and not followed, so the test still works after the actor has
// been deleted. Actor's members below read mActor only once it has passed. The call is virtual, so
// on a derived handle they apply that class's stricter test.
bool Actor::IsValid() const {
  // The scene must hold this very actor under the id: an id handed on to a
  // new actor does not make an old handle name the new one.
  return mActor != nullptr && gScene != nullptr && gScene->GetActor(mID) == mActor;
}

const char* Actor::GetName() { return IsValid() ? mActor->GetName().Text() : ""; }

Vector Actor::GetPosition() const { return IsValid() ? ToVector(mActor->GetPosition()) : Vector(); }

void Actor::SetPosition(const Vector&) {}

Vector Actor::GetTargetPoint(Actor* Initiator, TargetPoint Pnt) {
  if (!IsValid()) return Vector();
  // An invalid initiator is no error: ValidActor turns it into null and the point is still asked
  // for.
  return ToVector(mActor->GetTargetPoint(ValidActor(Initiator), Pnt, nullptr));
}

Vector Actor::GetTargetPoint(Actor& Initiator, TargetPoint Pnt) { return GetTargetPoint(&Initiator, Pnt); }

float Actor::GetBoundingRadius() { return IsValid() ? mActor->GetBoundingRadius() : 0.0f; }
float Actor::GetBoundingRadiusXY() { return IsValid() ? mActor->GetBoundingRadiusXY() : 0.0f; }

float Actor::GetBoundingRadiusDistXYToObject(Actor* Target_) {
  EActor* target = ValidActor(Target_);
  // 0.0 stands for either handle being invalid, and the caller cannot tell it from a computed
  // distance of 0.0.
  if (!IsValid() || target == nullptr) return 0.0f;
  return mActor->GetBoundingRadiusDistXYToObject(target);
}

void Actor::DrawBoundingBox(unsigned char red_, unsigned char green_, unsigned char blue_) {
  if (IsValid()) mActor->DrawBoundingBox(red_, green_, blue_);
}

bool Actor::SetVirtualObjectTerrain(const char* terrain_) {
  // The kind test has to come before the cast, since static_cast checks nothing at run time.
  if (!IsValid() || mActor->mType != ACTOR_VIRTUAL) return false;
  auto* area = static_cast<EVirtualObject*>(mActor);
  // A null text is stored as an empty one.
  area->SetTerrain(BLString(terrain_ != nullptr ? terrain_ : ""));
  // The object is changed first and the router told afterwards. With the router already destroyed
  // the new terrain stays on the object and the result is still true.
  if (!ERouteFinder::IsDestroyed()) ERouteFinder::GetInstance()->UpdateObjectTerrain(area);
  return true;
}

bool Actor::SetTerrain(TerrainClass terrain_) {
  if (!IsValid() || !IsRoutedType(mActor->mType)) return false;
  auto* object = static_cast<EGenericObject*>(mActor);
  // Written before the update call, because UpdateObject receives the object and not the new
  // value.
  object->mTerrain = terrain_;
  if (!ERouteFinder::IsDestroyed()) ERouteFinder::GetInstance()->UpdateObject(object);
  return true;
}

bool Actor::RemoveFromRouter() {
  if (!IsValid() || !IsRoutedType(mActor->mType)) return false;
  if (!ERouteFinder::IsDestroyed()) ERouteFinder::GetInstance()->RemoveObject(static_cast<EGenericObject*>(mActor));
  // True means that the handle was valid and of a routed kind; it is also the result when the
  // router is already destroyed.
  return true;
}

// ACTOR_FLOOR doubles as the answer for an invalid handle, so only IsValid tells a missing actor
// from that kind.
ActorType Actor::GetType() const { return IsValid() ? static_cast<ActorType>(mActor->mType) : ACTOR_FLOOR; }

void Actor::Show() {
  if (IsValid()) mActor->Show();
}

void Actor::Hide() {
  if (IsValid()) mActor->Hide();
}

// An actor that is gone counts as hidden.
bool Actor::IsHidden() { return IsValid() ? mActor->mHidden : true; }

// mID keeps its value when the actor goes; only the answer given here turns to 0.
int Actor::GetID() const { return IsValid() ? mID : 0; }

bool Actor::HasName(const char* Name_) {
  if (Name_ == nullptr || !IsValid()) return false;
  const BLWString name(Name_);
  return BLWStrICmp(mActor->mName.Text(), name.Text()) == 0;
}

bool Actor::HasNamePrefix(const char* Name_) {
  if (Name_ == nullptr || !IsValid()) return false;
  const BLWString prefix(Name_);
  const size_t bytes = std::strlen(Name_);
  // A name shorter than the prefix cannot match and is refused before the comparison: a name of
  // length 3 against the prefix "truck" (5) ends here.
  if (static_cast<size_t>(mActor->mName.Length()) < bytes) return false;
  return BLWStrNICmp(mActor->mName.Text(), prefix.Text(), bytes) == 0;
}

void Actor::SetUserData(int Data) {
  if (IsValid()) mActor->mUserData = Data;
}

int Actor::GetUserData() const { return IsValid() ? mActor->mUserData : 0; }

bool Actor::IsInsideVirtualObject(Vector& pos) {
  if (!IsValid() || mActor->mType != ACTOR_VIRTUAL) return false;
  // Height plays no part: the points (10, 20, 0) and (10, 20, 500) give the same answer.
  return static_cast<EVirtualObject*>(mActor)->GetPolygon().IsInside(pos.x, pos.y);
}

// ---- GameObject

GameObject::GameObject() : mObject(nullptr) {}
GameObject::GameObject(const GameObject& Obj_) : Actor(Obj_), mObject(Obj_.mObject) {}

GameObject::GameObject(const Actor* Act_) : mObject(nullptr) {
  if (Act_ == nullptr) return;
  // The actor part is copied whatever the kind. For a path, for instance, GetActor still returns
  // the actor, while mObject stays null and IsValid is false.
  Actor::operator=(*Act_);
  // Only an actor of a kind with a model is an object.
  if (mActor != nullptr && IsModelActorType(mActor->mType)) mObject = static_cast<EGenericObject*>(mActor);
}

// The static type vouches for the model here, so no kind test is made. Null gives id 0 and an
// invalid handle.
GameObject::GameObject(EGenericObject* object) : Actor(object), mObject(object) {}
GameObject::~GameObject() = default;

bool GameObject::IsValid() const { return Actor::IsValid() && mObject != nullptr; }

// ---- the kinds of objects

namespace {

// Narrows an actor to the class of its kind, or gives null. The cast is unchecked, so each caller
// must pair T with the type constant that belongs to it; null goes in and comes out as null.
template <class T>
T* OfKind(EActor* actor, int type) {
  return actor != nullptr && actor->mType == type ? static_cast<T*>(actor) : nullptr;
}

}  // namespace

OpenHouse::OpenHouse() : mOpenHouse(nullptr) {}
OpenHouse::OpenHouse(const OpenHouse& Obj_) : GameObject(Obj_), mOpenHouse(Obj_.mOpenHouse) {}
OpenHouse::OpenHouse(const Actor* Act_) : GameObject(Act_), mOpenHouse(nullptr) {
  // The base test is named on purpose. mOpenHouse is still null at this point, so
  // OpenHouse::IsValid would be false for every actor.
  if (GameObject::IsValid()) mOpenHouse = OfKind<EOpenHouse>(mObject, ACTOR_OPEN_HOUSE);
}
OpenHouse::OpenHouse(const GameObject* Obj_) : mOpenHouse(nullptr) {
  if (Obj_ == nullptr) return;
  // Copies id, actor and object even from an invalid handle; only the kind pointer depends on the
  // test that follows.
  GameObject::operator=(*Obj_);
  // The source's own virtual test decides. A Person handle that wraps an open house is invalid as
  // a Person, so converting it leaves mOpenHouse null.
  if (Obj_->IsValid()) mOpenHouse = OfKind<EOpenHouse>(mObject, ACTOR_OPEN_HOUSE);
}
OpenHouse::OpenHouse(EOpenHouse* house) : GameObject(house), mOpenHouse(house) {}
OpenHouse::~OpenHouse() = default;
bool OpenHouse::IsValid() const {
  // The order matters: mOpenHouse is followed to read its type only after the base test has found
  // the actor in the scene. Person, Vehicle and Path keep the same order.
  return GameObject::IsValid() && mOpenHouse != nullptr && mOpenHouse->mType == ACTOR_OPEN_HOUSE;
}
void OpenHouse::SetOpenHouse(EActor* actor) { mOpenHouse = OfKind<EOpenHouse>(actor, ACTOR_OPEN_HOUSE); }

Person::Person() : mPerson(nullptr) {}
Person::Person(const Person& Obj_) : GameObject(Obj_), mPerson(Obj_.mPerson) {}
Person::Person(const Actor* Act_) : GameObject(Act_), mPerson(nullptr) {
  // mObject is null after a null Act_ or a kind without a model, and OfKind hands that null on.
  mPerson = OfKind<EPerson>(mObject, ACTOR_PERSON);
}
Person::Person(const GameObject* Obj_) : mPerson(nullptr) {
  if (Obj_ == nullptr) return;
  GameObject::operator=(*Obj_);
  if (Obj_->IsValid()) mPerson = OfKind<EPerson>(mObject, ACTOR_PERSON);
}
Person::Person(EPerson* person) : GameObject(person), mPerson(person) {}
Person::~Person() = default;
bool Person::IsValid() const { return GameObject::IsValid() && mPerson != nullptr && mPerson->mType == ACTOR_PERSON; }
void Person::SetPerson(EActor* actor) { mPerson = OfKind<EPerson>(actor, ACTOR_PERSON); }

Vehicle::Vehicle() : mVehicle(nullptr) {}
Vehicle::Vehicle(const Vehicle& Obj_) : GameObject(Obj_), mVehicle(Obj_.mVehicle) {}
Vehicle::Vehicle(const Actor* Act_) : GameObject(Act_), mVehicle(nullptr) {
  mVehicle = OfKind<EVehicle>(mObject, ACTOR_VEHICLE);
}
Vehicle::Vehicle(const GameObject* Obj_) : mVehicle(nullptr) {
  if (Obj_ == nullptr) return;
  GameObject::operator=(*Obj_);
  if (Obj_->IsValid()) mVehicle = OfKind<EVehicle>(mObject, ACTOR_VEHICLE);
}
Vehicle::Vehicle(EVehicle* vehicle) : GameObject(vehicle), mVehicle(vehicle) {}
Vehicle::~Vehicle() = default;
bool Vehicle::IsValid() const {
  return GameObject::IsValid() && mVehicle != nullptr && mVehicle->mType == ACTOR_VEHICLE;
}
void Vehicle::SetVehicle(EActor* actor) { mVehicle = OfKind<EVehicle>(actor, ACTOR_VEHICLE); }

// ---- fire objects, paths, spawn points

FireObject::FireObject() : mFireObject(nullptr) {}
FireObject::FireObject(const FireObject& Obj_) : Actor(Obj_), mFireObject(Obj_.mFireObject) {}
FireObject::FireObject(const Actor* Act_) : mFireObject(nullptr) {
  if (Act_ == nullptr) return;
  Actor::operator=(*Act_);
  // The actor part is already copied here, so an actor of another kind leaves a handle that knows
  // its actor but fails IsValid.
  if (Act_->IsValid()) mFireObject = OfKind<EFireObject>(mActor, ACTOR_FIREOBJECT);
}
FireObject::FireObject(EFireObject* fire) : Actor(fire), mFireObject(fire) {}
FireObject::~FireObject() = default;
bool FireObject::IsValid() const { return Actor::IsValid() && mFireObject != nullptr; }
// Asks the fire for its own position and not for the general one that Actor::GetPosition reads.
Vector FireObject::GetPosition() const { return IsValid() ? ToVector(mFireObject->GetFirePosition()) : Vector(); }
void FireObject::SetPosition(const Vector& v_) {
  // The fire takes position and rotation in one call, so its present rotation is handed back to
  // keep it unchanged.
  if (IsValid()) mFireObject->SetPosition(VisVector_cl(v_.x, v_.y, v_.z), mFireObject->mFireRotation);
}
void FireObject::SetFireObject(EActor* actor) { mFireObject = OfKind<EFireObject>(actor, ACTOR_FIREOBJECT); }

Path::Path() : mPath(nullptr) {}
Path::Path(const Path& Obj_) : Actor(Obj_), mPath(Obj_.mPath) {}
Path::Path(const Actor* Act_) : mPath(nullptr) {
  if (Act_ == nullptr) return;
  Actor::operator=(*Act_);
  if (Act_->IsValid()) mPath = OfKind<EPath>(mActor, ACTOR_PATH);
}
Path::Path(EPath* path) : Actor(path), mPath(path) {}
Path::~Path() = default;
bool Path::IsValid() const { return Actor::IsValid() && mPath != nullptr && mPath->mType == ACTOR_PATH; }
const Path& Path::operator=(const Path& Obj_) {
  if (this != &Obj_) {
    // The actor part and the path pointer must be copied together, since IsValid needs both.
    Actor::operator=(Obj_);
    mPath = Obj_.mPath;
  }
  return *this;
}
void Path::SetPath(EActor* actor) { mPath = OfKind<EPath>(actor, ACTOR_PATH); }

SpawnPoint::SpawnPoint() : mSpawnPoint(nullptr) {}
SpawnPoint::SpawnPoint(const SpawnPoint& Obj_) : Actor(Obj_), mSpawnPoint(Obj_.mSpawnPoint) {}
SpawnPoint::SpawnPoint(const Actor* Act_) : mSpawnPoint(nullptr) {
  if (Act_ == nullptr) return;
  Actor::operator=(*Act_);
  if (Act_->IsValid()) mSpawnPoint = OfKind<ESpawnPoint>(mActor, ACTOR_SPAWNPOINT);
}
SpawnPoint::SpawnPoint(ESpawnPoint* point) : Actor(point), mSpawnPoint(point) {}
SpawnPoint::~SpawnPoint() = default;
bool SpawnPoint::IsValid() const { return Actor::IsValid() && mSpawnPoint != nullptr; }
Vector SpawnPoint::GetPosition() const { return IsValid() ? ToVector(mSpawnPoint->GetPosition()) : Vector(); }
void SpawnPoint::GetPosition(float& x_, float& y_, float& z_) {
  // For an invalid handle the three arguments keep the values that the caller put in them.
  if (!IsValid()) return;
  const Vector v = GetPosition();
  x_ = v.x;
  y_ = v.y;
  z_ = v.z;
}
void SpawnPoint::SetSpawnPoint(EActor* actor) { mSpawnPoint = OfKind<ESpawnPoint>(actor, ACTOR_SPAWNPOINT); }

}  // namespace ScriptApi
