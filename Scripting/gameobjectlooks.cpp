// GameObject's animation, particle-effect, light, sound, surface-effect and
// child members.
#include <cmath>

#include "Scripting/scripthandles.h"
#include "Scripting/scriptobjecthelpers.h"
#include "baselib/console/console.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "baselib/strings/textutil.h"
#include "engine/scene/visbaseentity.h"
#include "world/egenericobject.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/prototypechild.h"

namespace ScriptApi {

namespace {

// These values are handed as plain numbers to the entity's SetTraceAccuracy, so they must keep
// agreeing with what it expects. They are not consecutive: polygons are 7, not 3.
enum LooksTraceAccuracy { kTraceNone = 0, kTraceBox = 1, kTraceOrientedBox = 2, kTracePolygons = 7 };

// Null on either side is no match, so a caller may use the child after a hit without testing it
// again.
bool LooksChildNamed(const PrototypeChild* child, const char* name) {
  return child != nullptr && name != nullptr && BLWStrICmp(child->mName.Text(), BLWString(name).Text()) == 0;
}

// The prototype's children; none without a prototype.
const growarray<PrototypeChild*>* LooksChildrenOf(const EGenericObject* object) {
  // Gives a pointer into the prototype, not a copy, so it must not outlive the prototype or be
  // kept across a change of it. Null means there is no list at all, and callers test for that
  // before asking for the count. The object itself must not be null; the members check IsValid
  // first.
  return object->mPrototype != nullptr ? &object->mPrototype->mChildren : nullptr;
}

// Takes the first match in list order, whether or not that child is enabled on the object. Null
// stands for a missing prototype, a null name and an unknown name alike.
PrototypeChild* LooksFirstChild(const EGenericObject* object, const char* name) {
  const growarray<PrototypeChild*>* children = LooksChildrenOf(object);
  if (children == nullptr) return nullptr;
  for (int i = 0; i < children->GetCount(); ++i)
    if (LooksChildNamed((*children)[i], name)) return (*children)[i];
  return nullptr;
}

// Reaches every enabled child of the name, not just the first. A disabled child is passed over and
// nothing is noted for it, so enabling it later does not bring this setting along.
void LooksSetChildTrace(EGenericObject* object, const char* name, int accuracy) {
  const growarray<PrototypeChild*>* children = LooksChildrenOf(object);
  if (children == nullptr) return;
  for (int i = 0; i < children->GetCount(); ++i) {
    PrototypeChild* child = (*children)[i];
    if (!LooksChildNamed(child, name) || !object->IsChildEnabled(child)) continue;
    // The prototype's child only describes; the entity to change hangs on the object's own record,
    // which is found by the child's id. Either the record or its entity may be absent.
    ChildModel* record = object->FindChildModel(child->mId);
    if (record != nullptr && record->mEntity != nullptr) record->mEntity->SetTraceAccuracy(accuracy);
  }
}

void LooksSetTrace(EGenericObject* object, int accuracy) {
  // Changes the object's own entity only. Children have theirs set by name through
  // LooksSetChildTrace.
  if (object->mEntity != nullptr) object->mEntity->SetTraceAccuracy(accuracy);
}

}  // namespace

// ---- animation

bool GameObject::HasAnimation(const char* Anim_) {
  return IsValid() && Anim_ != nullptr && mObject->HasAnimation(BLString(Anim_));
}

void GameObject::SetAnimation(const char* Anim_) {
  // The log line below prints this with %s, which must not be given a null pointer.
  const char* name = Anim_ != nullptr ? Anim_ : "";
  // Written before the handle is tested, so the log also shows requests that an invalid handle
  // then ignores.
  Console::GetCurrent()->PrintLog("set animation %s", name);
  if (IsValid()) mObject->SetAnimation(BLString(name), true, false, false);
}

bool GameObject::IsCurrentAnimation(const char* Anim_) {
  // With no animation set, no name matches, not even an empty one.
  if (!IsValid() || Anim_ == nullptr || mObject->mAnimation == nullptr) return false;
  return BLStrICmp(mObject->mAnimation->GetEffectiveName().Text(), Anim_) == 0;
}

// An invalid handle counts as finished, so a script that waits for the end of an animation does
// not wait forever on an object that is gone.
bool GameObject::IsAnimationFinished() const { return IsValid() ? mObject->IsAnimationFinished() : true; }

void GameObject::StopAnimation() {
  if (IsValid()) mObject->StopAnimation();
}

void GameObject::SetAnimationTime(float time_, bool halt_) {
  // NaN and infinity are dropped here and the animation stays where it was; a negative time passes
  // on to the object.
  if (IsValid() && std::isfinite(time_)) mObject->SetAnimationTime(time_, halt_);
}

// ---- particle effect

void GameObject::StartParticleEffect() {
  if (IsValid()) mObject->StartParticleEffect();
}

void GameObject::StopParticleEffect() {
  if (IsValid()) mObject->StopParticleEffect();
}

void GameObject::PauseParticleEffect() {
  if (IsValid()) mObject->PauseParticleEffect();
}

void GameObject::ResumeParticleEffect() {
  if (IsValid()) mObject->ResumeParticleEffect();
}

void GameObject::SetParticleEffectStrength(const float strength_) {
  if (IsValid() && std::isfinite(strength_)) mObject->SetParticleEffectStrength(strength_);
}

void GameObject::SetParticleEffectDirection(const float x, const float y, const float z) {
  // One component that is not finite drops the whole direction, so the old one is never changed in
  // part.
  if (IsValid() && IsFiniteXYZ(x, y, z)) mObject->SetParticleEffectDirection(VisVector_cl(x, y, z));
}

void GameObject::SetParticleEffectSpeed(const float constant) {
  if (IsValid() && std::isfinite(constant)) mObject->SetParticleEffectSpeed(constant);
}

void GameObject::SetParticleEffectSize(const float size) {
  if (IsValid() && std::isfinite(size)) mObject->SetParticleEffectSize(size);
}

bool GameObject::HasParticleEffectEnded() { return IsValid() && mObject->HasParticleEffectEnded(); }

void GameObject::PauseParticleEffectChild(const char* name_) {
  // Only the first child of the name is meant, even if several share it. An unknown name reaches
  // the object as a null child.
  if (IsValid()) mObject->PauseChildParticleEffect(LooksFirstChild(mObject, name_));
}

// ---- lights

void GameObject::EnableBlueLights(bool enable_) {
  if (IsValid()) mObject->EnableBlueLights(enable_);
}

bool GameObject::IsBlueLightEnabled() const { return IsValid() && mObject->IsBlueLightEnabled(); }

void GameObject::EnableHeadLights(bool enable_) {
  if (IsValid()) mObject->EnableHeadLights(enable_);
}

// Kept beside EnableBrakeLights under its old spelling: the same call.
void GameObject::EnableBreakLights(bool enable_) { EnableBrakeLights(enable_); }

void GameObject::EnableBrakeLights(bool enable_) {
  if (IsValid()) mObject->EnableBrakeLights(enable_);
}

bool GameObject::IsBrakeLightEnabled() const { return IsValid() && mObject->IsBrakeLightEnabled(); }

void GameObject::EnableSpecialLights(bool enable_) {
  if (IsValid()) mObject->EnableSpecialLights(enable_);
}

bool GameObject::IsSpecialLightEnabled() const { return IsValid() && mObject->IsSpecialLightEnabled(); }

void GameObject::EnableTrafficLight(TrafficLightType type_) {
  // A script can put a number outside the list into an enum, hence the range test. It relies on
  // TLT_NONE being the lowest value and TLT_RED the highest; a light added outside that span would
  // be ignored here.
  if (IsValid() && type_ >= TLT_NONE && type_ <= TLT_RED) mObject->EnableTrafficLight(type_);
}

void GameObject::EnableBlinker(BlinkerLightType type_) {
  // The same kind of range test, resting on BLT_NONE and BLT_BOTH as the ends of the enum.
  if (IsValid() && type_ >= BLT_NONE && type_ <= BLT_BOTH) mObject->EnableBlinker(type_);
}

BlinkerLightType GameObject::GetBlinkerStatus() const {
  return IsValid() ? static_cast<BlinkerLightType>(mObject->GetBlinkerStatus()) : BLT_NONE;
}

void GameObject::SetLightEnabled(int id_, bool enable_) {
  if (IsValid()) mObject->SetLightEnabled(id_, enable_);
}

// ---- sounds and the surface effect

void GameObject::AttachSound(int soundRef_) {
  if (IsValid()) mObject->AttachSound(soundRef_);
}

void GameObject::UnattachSound(int soundRef_) {
  if (IsValid()) mObject->UnattachSound(soundRef_);
}

void GameObject::SetEffect(const char* effect_, const char* params_) {
  // Null texts become empty ones, so leaving out the parameters does not stop the effect from
  // being set.
  if (IsValid()) mObject->SetEffect(effect_ != nullptr ? effect_ : "", params_ != nullptr ? params_ : "");
}

void GameObject::SetTraceAccuracy_NoCollision() {
  if (IsValid()) LooksSetTrace(mObject, kTraceNone);
}

void GameObject::SetTraceAccuracy_AABox() {
  if (IsValid()) LooksSetTrace(mObject, kTraceBox);
}

void GameObject::SetTraceAccuracy_OBox() {
  if (IsValid()) LooksSetTrace(mObject, kTraceOrientedBox);
}

void GameObject::SetTraceAccuracy_Polygons() {
  if (IsValid()) LooksSetTrace(mObject, kTracePolygons);
}

void GameObject::SetChildTraceAccuracy_NoCollision(const char* name_) {
  if (IsValid()) LooksSetChildTrace(mObject, name_, kTraceNone);
}

void GameObject::SetChildTraceAccuracy_AABox(const char* name_) {
  if (IsValid()) LooksSetChildTrace(mObject, name_, kTraceBox);
}

void GameObject::SetChildTraceAccuracy_OBox(const char* name_) {
  if (IsValid()) LooksSetChildTrace(mObject, name_, kTraceOrientedBox);
}

void GameObject::SetChildTraceAccuracy_Polygons(const char* name_) {
  if (IsValid()) LooksSetChildTrace(mObject, name_, kTracePolygons);
}

// ---- children

bool GameObject::HasChild(const char* name_) const {
  if (!IsValid()) return false;
  const growarray<PrototypeChild*>* children = LooksChildrenOf(mObject);
  if (children == nullptr) return false;
  // The child must also be enabled on this object. A disabled match does not end the search, since
  // a later child of the same name may be enabled.
  for (int i = 0; i < children->GetCount(); ++i)
    if (LooksChildNamed((*children)[i], name_) && mObject->IsChildEnabled((*children)[i])) return true;
  return false;
}

Vector GameObject::GetChildPosition(int childID_) const {
  if (!IsValid()) return Vector();
  // Starts at zero because the call below is not asked whether it found the child: if it leaves p
  // alone, the script gets the origin.
  VisVector_cl p(0.0f, 0.0f, 0.0f);
  mObject->GetChildPosition(p, childID_);
  return ScriptVectorOf(p);
}

// Of several children of the name, the last counts.
Vector GameObject::GetChildPosition(const char* name_) const {
  if (!IsValid()) return Vector();
  const growarray<PrototypeChild*>* children = LooksChildrenOf(mObject);
  const PrototypeChild* last = nullptr;
  // Runs on after a match, without a break, so that a later one replaces it: matches with ids 3
  // and 8 give the position of 8. The null test sits in the loop condition, so a missing prototype
  // simply leaves last null. Unlike HasChild, this does not ask whether the child is enabled.
  for (int i = 0; children != nullptr && i < children->GetCount(); ++i)
    if (LooksChildNamed((*children)[i], name_)) last = (*children)[i];
  return last != nullptr ? GetChildPosition(last->mId) : Vector();
}

// Switches only the first child of the name. The object's particle effect is then stopped, on
// enabling as well as on disabling; an unknown name returns earlier and leaves the effect running.
void GameObject::SetChildEnabled(const char* name_, bool enabled_) {
  if (!IsValid()) return;
  PrototypeChild* child = LooksFirstChild(mObject, name_);
  if (child == nullptr) return;
  mObject->SetChildEnabled(child, enabled_);
  mObject->StopParticleEffect();
}

bool GameObject::IsChildEnabled(const char* name_) {
  return IsValid() && mObject->IsChildEnabled(LooksFirstChild(mObject, name_));
}

bool GameObject::IsChildEnabled(int ChildID_) {
  if (!IsValid()) return false;
  // Reads the object's own record by id, where the overload above goes through the prototype's
  // child. No record counts as not enabled.
  const ChildModel* record = mObject->FindChildModel(ChildID_);
  return record != nullptr && record->mEnabled;
}

// The text stays until the next call.
const char* GameObject::GetChildName(int ChildID_) {
  // One buffer serves all handles, so asking a second object also overwrites the name got from the
  // first. Copy the text before the next call. A lookup that finds nothing returns null and leaves
  // the buffer as it was.
  static BLString name;
  if (!IsValid()) return nullptr;
  const growarray<PrototypeChild*>* children = LooksChildrenOf(mObject);
  for (int i = 0; children != nullptr && i < children->GetCount(); ++i) {
    // The id is the child's mId, not its place in the list, so the list has to be searched.
    if ((*children)[i] != nullptr && (*children)[i]->mId == ChildID_) {
      name = (*children)[i]->mName.ToNarrow();
      return name.Text();
    }
  }
  return nullptr;
}

}  // namespace ScriptApi
