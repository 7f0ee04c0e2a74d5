/*
 * Ties one particle effect to an entity through the function table of GetGraphicsServices. Entries
 * of that table may be null, so each one is tested before it is called. InitFunction, On and
 * loading create the effect, ThinkFunction moves it with the entity, and mEffect is null while
 * there is none.
 */
#include "app/emitter.h"

#include "app/gameenginemodule.h"
#include "app/graphicsservices.h"
#include "engine/io/visarchive.h"
#include "engine/core/visvariable.h"

V_REGISTER_CLASS(Emitter_cl, TargetEntity_cl, GetGameEngineModule())

void Emitter_cl::BuildVarList(VARIABLE_LIST* list) {
  if (list == nullptr) return;
  TargetEntity_cl::BuildVarList(list);
  // This default object serves only to measure the members' offsets, counted from
  // VisBaseEntity_cl.
  const Emitter_cl s;
  list->Add(Variable::NewVariable("EmitterFile", "Emitter file", VULPTYPE_STRING,
                                  VGetMemberOffset<VisBaseEntity_cl>(s, s.EmitterFile), "default", "260"));
  list->Add(Variable::NewVariable("Active", "Active", VULPTYPE_BOOL, VGetMemberOffset<VisBaseEntity_cl>(s, s.Active),
                                  "TRUE", nullptr));
}

VARIABLE_LIST* Emitter_cl::GetVariableList() {
  // The list is built on the first call, then shared by all entities of the class and kept until
  // the program ends.
  static VARIABLE_LIST* list = [] {
    auto* l = new VARIABLE_LIST();
    BuildVarList(l);
    return l;
  }();
  return list;
}

Emitter_cl::~Emitter_cl() { DestroyEffect(); }

void Emitter_cl::CreateEffect() {
  // The old effect goes first, so a repeated call replaces it instead of losing track of it. This
  // happens even when the file name is empty and nothing new follows.
  DestroyEffect();
  if (EmitterFile[0] == '\0') return;
  const GraphicsServices& graphics = GetGraphicsServices();
  if (graphics.createEffect == nullptr) return;
  mEffect = graphics.createEffect(EmitterFile);
  if (mEffect == nullptr) return;
  if (graphics.setEffectPosition != nullptr) graphics.setEffectPosition(mEffect, GetPosition());
  if (graphics.setEffectOrientation != nullptr) graphics.setEffectOrientation(mEffect, GetOrientation());
}

void Emitter_cl::DestroyEffect() {
  if (mEffect == nullptr) return;
  if (GetGraphicsServices().destroyEffect != nullptr) GetGraphicsServices().destroyEffect(mEffect);
  mEffect = nullptr;
}

void Emitter_cl::InitFunction() {
  if (Active != 0) CreateEffect();
}

void Emitter_cl::ThinkFunction() {
  if (mEffect == nullptr) return;
  const GraphicsServices& graphics = GetGraphicsServices();
  if (graphics.setEffectPosition != nullptr) graphics.setEffectPosition(mEffect, GetPosition());
  if (graphics.setEffectOrientation != nullptr) graphics.setEffectOrientation(mEffect, GetOrientation());
}

void Emitter_cl::On() {
  TargetEntity_cl::On();
  Active = 1;
  CreateEffect();
  // After this call mOn is false and Active is 1, whatever the base class has set.
  mOn = false;
}

void Emitter_cl::Serialize(VArchive& ar) {
  TargetEntity_cl::Serialize(ar);
  // Active flag, file name, effect flag: loading has to read them in this same order.
  if (ar.IsSaving()) {
    ar << static_cast<uint32_t>(Active != 0 ? 1 : 0);
    ar.WriteString(EmitterFile);
    ar << static_cast<int32_t>(mEffect != nullptr ? 1 : 0);
    return;
  }
  uint32_t active = 0;
  ar >> active;
  if (ar.HasError()) return;
  Active = active != 0 ? 1 : 0;
  ReadEntityText(ar, EmitterFile, kEmitterFileSize);
  int32_t hasEffect = 0;
  ar >> hasEffect;
  if (ar.HasError()) return;
  // The saved effect flag decides, not Active. An effect that existed while the entity was
  // inactive is created again and then stopped.
  if (hasEffect == 0) {
    DestroyEffect();
  } else if (EmitterFile[0] != '\0') {
    CreateEffect();
    if (mEffect != nullptr && Active == 0 && GetGraphicsServices().stopEffect != nullptr)
      GetGraphicsServices().stopEffect(mEffect);
  }
}

VArchive& operator>>(VArchive& archive, Emitter_cl*& entity) {
  entity = static_cast<Emitter_cl*>(archive.ReadObject(V_RUNTIME_CLASS(Emitter_cl)));
  return archive;
}
