// EGenericObject: the one animation an object plays (a named entry of its
// prototype, muscle or skeletal), the children following it, and the time,
// phase and end of the current animation.
#include <set>
#include <string>
#include <utility>

#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "engine/model/visanimation.h"
#include "engine/model/visanimsequence.h"
#include "engine/model/vismodel.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "world/egenericobject.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/prototypechild.h"

namespace {

// The start flags of an entry's mode; the second column is SetAnimationTime's.
int StartFlags(int mode) { return mode == 1 ? VANIM_LOOP : (mode == 2 ? VANIM_LOOP | VANIM_PINGPONG : 0); }
int TimeFlags(int mode) {
  switch (mode) {
    case 0: return 0;
    case 1: return VANIM_LOOP;
    case 2: return VANIM_LOOP | VANIM_PINGPONG;
    default: return VANIM_NOBLEND;
  }
}

bool IsRunOrWalk(const BLString& name) {
  return BLStrNICmp(name.Text(), "run", 3) == 0 || BLStrNICmp(name.Text(), "walk", 4) == 0;
}

// A clip the model lacks: one error line per model and clip, however often it is asked for.
void ReportMissingClip(VisBaseEntity_cl* entity, Prototype& prototype, const BLString& clip) {
  static std::set<std::pair<std::string, std::string>> reported;
  VisModelInterface_cl* model = entity != nullptr ? entity->GetModel() : nullptr;
  const std::string modelName = model != nullptr && model->GetModelFileName() != nullptr
                                    ? std::string(model->GetModelFileName())
                                    : std::string(prototype.GetNarrowModelName().Text());
  if (!reported.emplace(modelName, clip.Text()).second) return;
  LogPrintf("?EGenericObject::SetAnimation(): model %s of prototype %s has no clip \"%s\"", modelName.c_str(),
            prototype.GetNarrowFileName().Text(), clip.Text());
}

VisAnimation_cl* Component(VisBaseEntity_cl* entity, int kind) {
  if (entity == nullptr) return nullptr;
  VisAnimation_cl* component = entity->GetAnimComponent(kind);
  return component != nullptr ? component : entity->CreateAnimComponent(kind);
}

}  // namespace

VisAnimation_cl* EGenericObject::CurrentComponent() const {
  return mAnimation != nullptr ? Component(mEntity, mAnimation->mKind) : nullptr;
}

bool EGenericObject::StartAnimationEntry(PrototypeAnimation* entry, bool restart, bool applyNow) {
  VisAnimation_cl* component = Component(mEntity, entry->mKind);
  const float speed = entry->mSpeed * cvar::z4_animspeed().GetFloat();
  bool started = false;
  if (component != nullptr) {
    if (entry->mKind == 1)
      started = component->Start(entry->mSequenceId, StartFlags(entry->mMode), speed, -1.0f, -1.0f);
    else
      started = component->Start(entry->mSequenceId, StartFlags(entry->mMode) | (restart ? VANIM_RESTART : 0), speed,
                                 cvar::z4_animtranstime().GetFloat(), -1.0f);
  }
  if (!started) {
    const char* prototypeName = mPrototype != nullptr ? mPrototype->GetNarrowName().Text() : "";
    if (entry->mKind == 1)
      LogPrintf("?Muscle animation %s (%i) failed for %S", entry->GetEffectiveName().Text(), entry->mSequenceId,
                mPrototype != nullptr ? mPrototype->mName.c_str() : u"");
    else
      LogPrintf("?Skeletal animation %s (%i) failed for %s", entry->GetEffectiveName().Text(), entry->mSequenceId,
                prototypeName);
    return false;
  }
  if (applyNow) mEntity->HandleAnimations(0.0f);
  if (mAnimationStart > -1.0f && IsRunOrWalk(entry->GetEffectiveName())) {
    if (entry->mKind == 1) {
      component->SetCurTime(mAnimationStart);
    } else {
      component->Start(entry->mSequenceId, StartFlags(entry->mMode), speed, cvar::z4_animtranstime().GetFloat(), -1.0f);
      component->SetCurTime(mAnimationStart);
      mEntity->HandleAnimations(0.0f);
    }
  }
  return true;
}

void EGenericObject::SetAnimation(const BLString& name, bool restart, bool applyNow, bool waitUntilFinished) {
  if (mEntity == nullptr) return;
  mAnimationSent = restart;
  mAnimationRestart = applyNow;
  if (mType == ACTOR_PERSON && IsPhysicsObject()) {
    mAnimationName = name;
    return;
  }
  if (mAnimation != nullptr && IsRunOrWalk(mAnimation->GetEffectiveName()))
    if (VisAnimation_cl* component = CurrentComponent()) mAnimationStart = component->GetCurTime(1);
  if (name == "none" && mAnimation != nullptr) {
    if (VisAnimation_cl* component = CurrentComponent()) component->Stop();
    mAnimation = nullptr;
  }
  PrototypeAnimation* entry = mPrototype != nullptr ? mPrototype->FindAnimation(name) : nullptr;
  if (entry == nullptr) {
    if (mPrototype != nullptr && name.Length() > 0 && name != "none") ReportMissingClip(mEntity, *mPrototype, name);
    mAnimation = nullptr;
  } else if (entry != mAnimation && mEntity != nullptr) {
    if (StartAnimationEntry(entry, restart, applyNow)) {
      mAnimation = entry;
      mWaitForAnimation = waitUntilFinished && entry->mMode == 0;
    } else {
      mAnimation = nullptr;
      mWaitForAnimation = false;
    }
  }
  static const BLString kParents("");  // the children take the parent's animation
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n)) SetChildAnimation(n->value, kParents);
}

void EGenericObject::SetChildAnimation(ChildModel& record, const BLString& name) {
  VisBaseEntity_cl* entity = record.mEntity;
  if (!record.mEnabled) {
    if (entity == nullptr) return;
    for (int kind : {1, 2}) {
      VisAnimation_cl* component = entity->GetAnimComponent(kind);
      if (component != nullptr && component->IsPlaying() && !component->IsHalted(1)) component->Stop();
    }
    return;
  }
  PrototypeChild* entry = mPrototype != nullptr ? mPrototype->FindChild(record.mId) : nullptr;
  if (entry == nullptr || entity == nullptr || entry->mPrototype == nullptr) return;
  Prototype* child = entry->mPrototype;
  child->PrototypeAnimations(entity, false);
  if (entry->mInstantiate) return;
  BLString animation = name;
  if (animation.Length() == 0 && mAnimation != nullptr) animation = mAnimation->GetEffectiveName();
  if (animation.Length() == 0) animation = child->mDefaultAnimation;
  PrototypeAnimation* childEntry = child->FindAnimation(animation);
  if (childEntry == nullptr) return;
  VisAnimation_cl* component = Component(entity, childEntry->mKind);
  bool started = false;
  if (component != nullptr) {
    if (childEntry->mKind == 1)
      started = component->Start(childEntry->mSequenceId, StartFlags(childEntry->mMode), -1.0f, -1.0f, -1.0f);
    else
      started = component->Start(childEntry->mSequenceId, StartFlags(childEntry->mMode),
                                 childEntry->mSpeed * cvar::z4_animspeed().GetFloat(), -1.0f, -1.0f);
  }
  if (!started) {
    const char* parent = mPrototype != nullptr ? mPrototype->GetNarrowName().Text() : "";
    LogPrintf(childEntry->mKind == 1 ? "?Muscle animation %s failed for %s" : "?Skeletal animation %s failed for %s",
              childEntry->GetEffectiveName().Text(), parent);
  }
}

bool EGenericObject::IsAnimationFinished() {
  if (mAnimation == nullptr) return true;
  if (mAnimation->mMode != 0) return false;
  VisAnimation_cl* component = CurrentComponent();
  return component == nullptr || component->IsFinished(1);
}

bool EGenericObject::HasAnimation(const BLString& name) const {
  return mPrototype != nullptr && mPrototype->FindAnimation(name) != nullptr;
}

bool EGenericObject::StopAnimation() {
  VisAnimation_cl* component = mEntity != nullptr ? CurrentComponent() : nullptr;
  if (component == nullptr || !component->IsPlaying() || component->IsHalted(1)) return false;
  NoteDisplayChange();
  return component->Halt();
}

bool EGenericObject::ContinueAnimation() {
  VisAnimation_cl* component = mEntity != nullptr ? CurrentComponent() : nullptr;
  if (component == nullptr || !component->IsHalted(1)) return false;
  NoteDisplayChange();
  return component->Continue();
}

float EGenericObject::GetAnimationTime() {
  VisAnimation_cl* component = mEntity != nullptr ? CurrentComponent() : nullptr;
  return component != nullptr ? component->GetCurTime(1) : 0.0f;
}

BLString EGenericObject::GetAnimationName() const {
  return mAnimation != nullptr ? mAnimation->GetEffectiveName() : BLString("none");
}

void EGenericObject::SetAnimationTime(float time, bool restart) {
  VisAnimation_cl* component = mEntity != nullptr ? CurrentComponent() : nullptr;
  if (component == nullptr) return;
  const int flags = restart ? VANIM_NOBLEND : TimeFlags(mAnimation->mMode);
  component->Start(mAnimation->mSequenceId, flags, -1.0f, -1.0f, -1.0f);
  component->SetCurTime(time, 1);
}

void EGenericObject::SetAnimationPhase(float phase) {
  VisAnimation_cl* component = mEntity != nullptr ? CurrentComponent() : nullptr;
  if (component != nullptr) component->SetCurrentPhase(phase, 1);
}

int EGenericObject::GetAnimationKeyCount() {
  VisAnimation_cl* component = mEntity != nullptr ? CurrentComponent() : nullptr;
  const VisAnimSequence_cl* sequence = component != nullptr ? component->GetCurrentSequence() : nullptr;
  return sequence != nullptr ? static_cast<int>(sequence->GetLength()) : 0;
}

float EGenericObject::GetAnimationLength() {
  VisAnimation_cl* component = mEntity != nullptr ? CurrentComponent() : nullptr;
  const VisAnimSequence_cl* sequence = component != nullptr ? component->GetCurrentSequence() : nullptr;
  return sequence != nullptr ? sequence->GetLength() : 0.0f;
}
