/*
 * Relays an on or off state and a position from entity to entity. MessageFunction stores the
 * unpacked position before it calls On or Off, because these lead to Fire, which reads it from the
 * member. On and Off act only on a change of state. Target is exposed through the variable list
 * and archived together with the state and position.
 */
#include "app/targetentity.h"

#include <cstdint>
#include <string>

#include "app/gameenginemodule.h"
#include "engine/io/visarchive.h"
#include "engine/scene/visgame.h"
#include "engine/core/visglobals.h"
#include "engine/core/visvariable.h"

V_REGISTER_CLASS(TargetEntity_cl, GameEntity_cl, GetGameEngineModule())

void TargetEntity_cl::BuildVarList(VARIABLE_LIST* list) {
  if (list == nullptr) return;
  GameEntity_cl::BuildVarList(list);
  // This instance serves only to work out the member's offset.
  const TargetEntity_cl s;
  list->Add(Variable::NewVariable("Target", "Target", VULPTYPE_VSTRING, VGetMemberOffset<VisBaseEntity_cl>(s, s.Target),
                                  "", nullptr));
}

VARIABLE_LIST* TargetEntity_cl::GetVariableList() {
  // Built on the first call and shared by all instances afterwards.
  static VARIABLE_LIST* list = [] {
    auto* l = new VARIABLE_LIST();
    BuildVarList(l);
    return l;
  }();
  return list;
}

namespace {

int16_t PackCoordinate(float v) {
  float half = v * 0.5f;
  // The limits come before the cast, since converting an out-of-range float to int16_t is
  // undefined. The cast drops the fraction: 101 becomes 50.5, then 50, and unpacks as 100.
  if (!(half >= -32767.0f)) half = -32767.0f;  // NaN too
  if (half > 32767.0f) half = 32767.0f;
  return static_cast<int16_t>(half);
}

}  // namespace

void TargetEntity_cl::PackPosition(const VisVector_cl& p, intptr_t& a, intptr_t& b) {
  // Going through uint16_t keeps the sign bits of a negative x out of y's half: x = -4 and y = 6
  // give 0xFFFE and 3, packed as 0x0003FFFE.
  const uint32_t x = static_cast<uint16_t>(PackCoordinate(p.x));
  const uint32_t y = static_cast<uint16_t>(PackCoordinate(p.y));
  a = static_cast<intptr_t>(x | (y << 16));
  b = static_cast<intptr_t>(PackCoordinate(p.z));
}

VisVector_cl TargetEntity_cl::UnpackPosition(intptr_t a, intptr_t b) {
  const auto x = static_cast<int16_t>(static_cast<uint32_t>(a) & 0xffffu);
  const auto y = static_cast<int16_t>((static_cast<uint32_t>(a) >> 16) & 0xffffu);
  const auto z = static_cast<int16_t>(static_cast<uint32_t>(b) & 0xffffu);
  return VisVector_cl(x * 2.0f, y * 2.0f, z * 2.0f);
}

void TargetEntity_cl::MessageFunction(int id, intptr_t paramA, intptr_t paramB) {
  if (id == kMessageOn) {
    mTargetPosition = UnpackPosition(paramA, paramB);
    On();
  } else if (id == kMessageOff) {
    mTargetPosition = UnpackPosition(paramA, paramB);
    Off();
  }
}

void TargetEntity_cl::On() {
  if (mOn) return;
  // Set before Fire, which picks the message from it. A chain that leads back here then stops at
  // the test above instead of running in a circle.
  mOn = true;
  Fire();
}

void TargetEntity_cl::Off() {
  if (!mOn) return;
  mOn = false;
  Fire();
}

void TargetEntity_cl::Fire() {
  if (Target == nullptr || *Target == '\0') return;
  // The target text is copied: a receiver may change this entity's variables.
  const std::string target = Target;
  intptr_t a = 0, b = 0;
  PackPosition(mTargetPosition, a, b);
  // Message and position are fixed before the loop, so every receiver gets the same values even if
  // one of them changes this entity.
  const int message = mOn ? kMessageOn : kMessageOff;
  for (int slot = 0; slot < Vision::Game.GetEntityCount(); ++slot) {
    VisBaseEntity_cl* e = Vision::Game.GetEntity(slot);
    if (e == nullptr || e == this || e->IsRemoved() || !e->HasObjectKey(target.c_str())) continue;
    VisBase_cl::SendMsg(e, message, a, b);
  }
}

void TargetEntity_cl::SerializeTargetEntity(VArchive& ar) {
  if (ar.IsSaving()) {
    ar.WriteString(GetTarget());
    ar << static_cast<uint32_t>(mOn ? 1 : 0) << mTargetPosition;
    return;
  }
  std::string target;
  if (!ar.ReadString(target)) return;
  // Set as a variable (not through an assignment text), so that a stored
  // text cannot reach other variables.
  if (!target.empty()) SetVariable("Target", target.c_str());
  // Read into locals, so an archive error leaves the state and position as they were. Loading does
  // not call Fire.
  uint32_t on = 0;
  VisVector_cl position;
  ar >> on >> position;
  if (ar.HasError()) return;
  mOn = on != 0;
  mTargetPosition = position;
}

void TargetEntity_cl::Serialize(VArchive& ar) {
  GameEntity_cl::Serialize(ar);
  SerializeTargetEntity(ar);
}

VArchive& operator>>(VArchive& archive, TargetEntity_cl*& entity) {
  entity = static_cast<TargetEntity_cl*>(archive.ReadObject(V_RUNTIME_CLASS(TargetEntity_cl)));
  return archive;
}
