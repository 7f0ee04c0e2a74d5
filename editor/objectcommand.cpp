/*
 * Keeps one object's recorded state and switches between the two sides of a change each time
 * Toggle runs. For moves and rotations the record is swapped with the live transform. For placing
 * and deleting, mMode tells where the object is: kPlace means in the scene, kDelete means taken
 * out, and TakeOut and PutBack each set the other mode. mOwnsObject changes along with it, so the
 * command deletes only an object that is out of the scene.
 */
#include "editor/objectcommand.h"

#include "gfx/lightobject.h"
#include "world/childmodel.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/objectlight.h"
#include "world/prototypeanimation.h"

const char* ObjectCommand::NameOf(int mode) {
  switch (mode) {
    case kPlace: return "Place object";
    case kMove: return "Move object";
    case kRotate: return "Rotate object";
    case kDelete: return "Delete object";
    default: return "unknown";
  }
}

// A delete command owns the object from the start, as the caller is about to take it out. The name
// follows the starting mode, while mMode may change later.
ObjectCommand::ObjectCommand(EGenericObject* object, int mode)
    : UndoCommand(NameOf(mode), object), mMode(mode), mObject(object), mOwnsObject(mode == kDelete) {
  Record();
}

ObjectCommand::~ObjectCommand() {
  if (mOwnsObject) {
    EGenericObject* object = mObject;
    mObject = nullptr;
    mOwnsObject = false;
    delete object;
  }
}

// Runs only from the constructor, so PutBack restores the lights, children and animation of that
// moment however often the command is toggled.
void ObjectCommand::Record() {
  if (mObject == nullptr) return;
  mPosition = mObject->mPosition;
  mRotation = mObject->mRotation;
  mHeight = mObject->mHeight;
  mLightStates.clear();
  for (int i = 0; i < mObject->mLights.GetCount(); ++i) mLightStates.push_back(mObject->mLights[i].mOn ? 1 : 0);
  mChildStates.clear();
  for (auto* n = mObject->mChildren.First(); n != nullptr; n = mObject->mChildren.Next(n))
    mChildStates.emplace_back(n->key, n->value.mEnabled ? 1 : 0);
  mAnimation = mObject->mAnimation != nullptr ? mObject->mAnimation->GetEffectiveName() : BLString("none");
}

bool ObjectCommand::Toggle() {
  if (mObject == nullptr) return true;
  switch (mMode) {
    case kPlace: TakeOut(); break;
    case kMove:
    case kRotate: ExchangeTransform(); break;
    case kDelete: PutBack(); break;
    default: break;
  }
  return true;
}

void ObjectCommand::TakeOut() {
  mObject->RemoveEntity();
  if (gScene != nullptr) {
    gScene->Deselect(mObject);
    gScene->RemoveActor(mObject);
  }
  mMode = kDelete;
  mOwnsObject = true;
}

void ObjectCommand::PutBack() {
  // Children come before AddActor because ObjectOverview::AddToTree counts a house's enabled
  // children when it is told of the actor.
  for (const auto& [id, enabled] : mChildStates) mObject->SetChildEnabledById(id, enabled != 0);
  if (gScene != nullptr) gScene->AddActor(mObject, false);
  const int lights = mObject->mLights.GetCount();
  for (int i = 0; i < lights && i < int(mLightStates.size()); ++i) {
    ObjectLight& light = mObject->mLights[i];
    light.mOn = mLightStates[size_t(i)] != 0;
    if (light.mObject != nullptr) light.mObject->SetOn(light.mOn);
  }
  mObject->EnablePhysics(true);
  mObject->UpdatePlacement();
  if (mAnimation != "none") mObject->SetAnimation(mAnimation, true, false, false);
  mMode = kPlace;
  mOwnsObject = false;
}

// Recorded at x 100 and since moved to 250, the object goes back to 100 and 250 is stored; the
// next toggle reverses that.
void ObjectCommand::ExchangeTransform() {
  const VisVector_cl position = mObject->mPosition;
  const VisMatrix3x3_cl rotation = mObject->mRotation;
  const float height = mObject->mHeight;
  mObject->SetPosition(mPosition);
  mObject->SetHeight(mHeight);
  mObject->SetRotation(mRotation);
  mObject->SyncPhysicsTransform(false);
  mObject->DisablePhysics(true);
  mObject->UpdatePlacement();
  mObject->EnablePhysics(true);
  mPosition = position;
  mRotation = rotation;
  mHeight = height;
}
