// EGenericObject: the look of the model (the lighting variant and the
// parameter key, chosen as data and handed to every surface), the explicit
// effect, highlighting and darkening, the light objects with their group
// switches, and the fake shadow.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/filesystem/blfilesystem.h"
#include "engine/core/visglobals.h"
#include "engine/model/vismodel.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/vissurface.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visphysics.h"
#include "gfx/prototypelight.h"
#include "gfx/shaderselection.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace {

// The look key is one 32-bit word. The bits from 23 up are switches, and the lowest five carry the
// level from DarkeningLevel, so the two can be combined with a plain OR.
constexpr uint32_t kKeyHighlight = 1u << 23;
constexpr uint32_t kKeyPureAmbient = 1u << 24;
// Indexed by mLightingVariantId, with the bits in falling order: index 0 is bit 27 and index 2 is
// bit 25.
constexpr uint32_t kKeyBurnTexture[3] = {1u << 27, 1u << 26, 1u << 25};
constexpr uint32_t kKeyBurnTextures = (1u << 25) | (1u << 26) | (1u << 27);
constexpr uint32_t kKeyCullBack = 1u << 28;
constexpr uint32_t kKeyCullFront = 1u << 29;
constexpr uint32_t kKeyDoubleSided = 1u << 30;
constexpr uint32_t kKeyAmbient = 1u << 31;

// Children never use the burnt or alpha variants.
int ChildVariant(int variant) {
  // The mapping keeps the shadow behaviour that UpdateLighting chose: 8 and 11 become 2 (receives
  // but does not cast), 9 and 12 become 3 (casts but does not receive), the rest become 1.
  switch (variant) {
    case 7:
    case 10:
    case 15: return 1;
    case 8:
    case 11: return 2;
    case 9:
    case 12: return 3;
    default: return variant;
  }
}

// Applied by UpdateLighting when mLightingValue is above 3. Variants that receive without casting
// (2, 5) and the burnt ones (7 to 12) have no counterpart here and pass through unchanged.
int OccludedVariant(int variant) {
  switch (variant) {
    case 1: return 13;
    case 3: return 14;
    case 4: return 17;
    case 6: return 18;
    case 15: return 16;
    default: return variant;
  }
}

// One double-sided surface is enough to mark the whole entity.
bool HasDoubleSidedSurface(const VisBaseEntity_cl* entity) {
  const VisModelInterface_cl* model = entity != nullptr ? entity->GetModel() : nullptr;
  if (model == nullptr) return false;
  for (int i = 0; i < model->GetSurfaceCount(); ++i)
    if (model->GetSurface(i)->IsDoubleSided()) return true;
  return false;
}

bool IsPlainHouseOrOpenHouse(int type) { return type == ACTOR_OBJECT || type == ACTOR_HOUSE || type == ACTOR_OPEN_HOUSE; }

}  // namespace

// ---------------------------------------------------------------- the look

void EGenericObject::AssignLook(VisBaseEntity_cl* entity, int number, uint32_t key, int32_t& storedNumber,
                                uint32_t& storedKey) {
  // Number and key are recorded before the null test, so the caller's record is updated even when
  // there is no entity to change.
  storedNumber = number;
  storedKey = key;
  if (entity == nullptr) return;
  const bool doubleSided = HasDoubleSidedSurface(entity);
  const uintptr_t effect = EffectHandle(number, key);
  int sorting = int(effect & 0xff);
  // Shifts entities without double-sided surfaces by half the byte range, so the two kinds sort
  // apart under the same effect. A low byte of 16 stays 16 for a double-sided entity, and
  // otherwise becomes 144, which is -112 as a signed char.
  if (!doubleSided) sorting = (sorting + 128) & 0xff;
  entity->SetPrimarySortingKey(static_cast<signed char>(sorting));
  // Both forms of the key are handed over because one model can mix single-sided and double-sided
  // surfaces.
  ApplyEffectToEntity(entity, number, key, key | kKeyDoubleSided);
  if (mPrototype != nullptr && !mPrototype->mCastShadow) {
    entity->SetVisibleBitmask(entity->GetVisibleBitmask() & ~2u);
    entity->SetCastShadows(false);
  } else {
    entity->SetCastShadows(true);
  }
}

// Turns the prototype's shadow and reflection switches, together with the burn state, into a
// variant number and a key, stores both and applies them. The stored pair is what later calls such
// as SetHighlighted and SetChildEffect build on, so this has to run before they give a meaningful
// look.
void EGenericObject::UpdateLighting() {
  if (mPrototype == nullptr) return;
  bool reflection = mPrototype->mReflection;
  bool alpha = mPrototype->mAlphaReflection;
  bool burnt = false;
  AdjustLookSwitches(reflection, alpha, burnt);
  if (mEntity != nullptr) mEntity->SetCastShadows(mPrototype->mCastShadow);
  if (mEntity == nullptr || mPrototype->mIsParticle) return;
  // A fully burned object or house without a burned model of its own shows the damage through the
  // burnt variants. If such a model exists, burnt is not set here.
  if (!burnt && mBurnStatus == OBS_FULLBURNED && mPrototype->mFullBurnedModelName.Length() == 0 &&
      IsPlainHouseOrOpenHouse(mType))
    burnt = true;
  const bool cast = mPrototype->mCastShadow;
  const bool receive = mPrototype->mReceiveShadow;
  int variant = 1;
  if (burnt) {
    // In both halves the first branch is receive only, the second cast only, and the last covers
    // both or neither. Alpha takes the higher number of each burnt pair.
    if (!cast && receive) {
      variant = alpha ? 11 : 8;
      mEntity->SetVisibleBitmask(mEntity->GetVisibleBitmask() & ~2u);
    } else if (cast && !receive) {
      variant = alpha ? 12 : 9;
      mEntity->SetVisibleBitmask(mEntity->GetVisibleBitmask() | 2u);
    } else {
      variant = alpha ? 10 : 7;
    }
  } else {
    const bool fullBurntHouse = mBurnStatus == OBS_FULLBURNED && IsPlainHouseOrOpenHouse(mType);
    if (!cast && receive) {
      variant = alpha ? 15 : (reflection ? 5 : 2);
      // Drops the alpha variant for a fully burned house that reached this half, and falls back to
      // the plain one with the same shadow behaviour.
      if (variant == 15 && fullBurntHouse) variant = 2;
      mEntity->SetVisibleBitmask(mEntity->GetVisibleBitmask() & ~2u);
    } else if (cast && !receive) {
      // Alpha has no variant for casting without receiving, so reflection alone decides.
      variant = reflection ? 6 : 3;
      mEntity->SetVisibleBitmask(mEntity->GetVisibleBitmask() | 2u);
    } else {
      variant = alpha ? 15 : (reflection ? 4 : 1);
      if (variant == 15 && fullBurntHouse) variant = 1;
    }
  }
  // Stores the variant before the occluded mapping. A reflecting prototype that casts and receives
  // stores 4, even if 17 is applied below because mLightingValue is above 3.
  mLightingVariant = variant;
  uint32_t key = 0;
  // Pure ambient wins when both switches are set, so the two bits never appear together.
  if (mPrototype->mPureAmbient)
    key |= kKeyPureAmbient;
  else if (mPrototype->mAmbient)
    key |= kKeyAmbient;
  if (mPrototype->mShadowCull == 0) key |= kKeyCullBack;
  if (mPrototype->mShadowCull == 1) key |= kKeyCullFront;
  // A negative id means no choice yet. The random pick happens once, so the object keeps its burn
  // texture through later updates.
  if (mLightingVariantId < 0) mLightingVariantId = GameRand() % 3;
  key |= kKeyBurnTexture[mLightingVariantId % 3];
  // The key always has a burn texture bit and so is never 0, which ApplyLightingVariant treats as
  // a request for the stored key. Ambient, mShadowCull 0 and id 1 give bits 31, 28 and 26, or
  // 0x94000000.
  mLightingState = static_cast<int32_t>(key);
  ApplyLightingVariant(mLightingValue > 3 ? OccludedVariant(variant) : variant, static_cast<int32_t>(key));
}

// Some arguments are special: variant 0 means the stored variant, key 0 the stored state, and key
// -1 no bits at all. The highlight bit is added in every case, so callers need not pass it.
void EGenericObject::ApplyLightingVariant(int variant, int32_t key) {
  uint32_t bits = static_cast<uint32_t>(key);
  if (mHighlighted) bits |= kKeyHighlight;
  if (variant == 0) variant = mLightingVariant;
  if (key == 0)
    bits = static_cast<uint32_t>(mLightingState) | (mHighlighted ? kKeyHighlight : 0u);
  else if (key == -1)
    bits = mHighlighted ? kKeyHighlight : 0u;
  const int child = ChildVariant(variant);
  if (mEntity != nullptr && !IsParticle()) {
    AssignLook(mEntity, variant, bits, mLookNumber, mLookKey);
    // Entity flag 2 follows variant 15 exactly; every other variant, including its occluded form
    // 16, clears it.
    if (variant == 15)
      mEntity->SetEntityFlags(mEntity->GetEntityFlags() | 2u);
    else
      mEntity->SetEntityFlags(mEntity->GetEntityFlags() & ~2u);
  }
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n)) {
    ChildModel& record = n->value;
    if (record.mEntity == nullptr || record.mEmitter) continue;
    AssignLook(record.mEntity, child, bits, record.mLookNumber, record.mLookKey);
  }
}

void EGenericObject::SetEffect(const char* name, const char* parameters) {
  // A null argument keeps the earlier string, so the name and the parameters can be changed
  // separately.
  if (name != nullptr) mEffectOptions = name;
  if (parameters != nullptr) mEffectOptions2 = parameters;
  if (mEntity != nullptr && !IsParticle()) {
    // The named effect replaces the numbered look, so the recorded number and key are reset to say
    // that none applies.
    mLookNumber = 0;
    mLookKey = 0;
    ApplyNamedEffect(mEntity, mEffectOptions, mEffectOptions2);
    if (mPrototype != nullptr && !mPrototype->mCastShadow)
      mEntity->SetVisibleBitmask(mEntity->GetVisibleBitmask() & ~2u);
  }
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n)) {
    ChildModel& record = n->value;
    if (record.mEntity == nullptr || record.mEmitter) continue;
    record.mLookNumber = 0;
    record.mLookKey = 0;
    ApplyNamedEffect(record.mEntity, mEffectOptions, mEffectOptions2);
  }
}

void EGenericObject::SetHighlighted(bool on) {
  // An explicit effect blocks highlighting, because ApplyLightingVariant would replace it with a
  // numbered look.
  if (on == mHighlighted || mEffectOptions.Length() > 0) return;
  mHighlighted = on;
  ApplyLightingVariant(mLightingVariant, mLightingState);
}

// Darkening becomes a percentage scaled by 0.8, halved unless fully burned, and is then cut to
// steps of five. For 0.53 on a fully burned object x is 42.4, the remainder 2 is taken off, and
// 40.4 * 0.2 gives level 8. A value of 1.0 gives 16 when fully burned and 8 otherwise. The limit
// of 31 keeps the level inside the five low bits of the key.
int EGenericObject::DarkeningLevel(float darkening) const {
  float x = darkening * 100.0f * 0.8f;
  if (mBurnStatus != OBS_FULLBURNED) x *= 0.5f;
  const int whole = static_cast<int>(x);
  const float level = (x - float(whole % 5)) * 0.2f;
  const int result = static_cast<int>(level);
  return result < 0 ? 0 : (result > 31 ? 31 : result);
}

void EGenericObject::SetChildEffect(VisBaseEntity_cl* entity, float darkening) {
  if (entity == nullptr) return;
  const uint32_t key = static_cast<uint32_t>(mLightingState) | uint32_t(DarkeningLevel(darkening));
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n))
    if (n->value.mEntity == entity) {
      // A known child keeps its record in step with the look it gets.
      AssignLook(entity, ChildVariant(mLightingVariant), key, n->value.mLookNumber, n->value.mLookKey);
      return;
    }
  // The entity is not among the children, so number and key go into locals that are discarded.
  int32_t number = 0;
  uint32_t stored = 0;
  AssignLook(entity, ChildVariant(mLightingVariant), key, number, stored);
}

void EGenericObject::SetChildrenDarkening(float darkening) {
  const int level = DarkeningLevel(darkening);
  // The burn texture bits are removed for the children here, whereas SetChildEffect leaves them
  // in.
  const uint32_t key = (static_cast<uint32_t>(mLightingState) | uint32_t(level)) & ~kKeyBurnTextures;
  for (auto* n = mChildren.First(); n != nullptr; n = mChildren.Next(n)) {
    ChildModel& record = n->value;
    if (record.mEntity == nullptr || record.mEmitter) continue;
    AssignLook(record.mEntity, ChildVariant(mLightingVariant), key, record.mLookNumber, record.mLookKey);
  }
  if (gScene == nullptr) return;
  float x = darkening * 100.0f * 0.8f;
  if (mBurnStatus != OBS_FULLBURNED) x *= 0.5f;
  const int whole = static_cast<int>(x);
  // Rounds down to a multiple of five, as DarkeningLevel does, so x from 100 to just under 105
  // counts as destroyed. On a fully burned object that starts at a darkening of 1.25.
  const bool destroyed = whole - whole % 5 == 100;
  for (int i = 0; i < mContents.GetCount(); ++i) {
    EGenericObject* content = gScene->GetObject(mContents[i]);
    if (content == nullptr || content == this) continue;
    // The model variant is switched first, so the lighting values read on the next line are those
    // that hold after the switch.
    if (destroyed) content->SetModelVariant(OBS_FULLBURNED, false);
    // The level goes into the key passed on; the content's own mLightingState is not changed here.
    content->ApplyLightingVariant(content->mLightingVariant, content->mLightingState | level);
  }
}

// ---------------------------------------------------------------- light objects

void EGenericObject::LoadLightMaps() {
  if (mPrototype == nullptr) return;
  const growarray<PrototypeLight*>& lights = mPrototype->mLights;
  // mLightStates remembers an on/off switch per light id and outlives the light objects. It is
  // brought into line with the prototype when the counts differ: missing ids start switched on,
  // and surplus ones are dropped while the others keep their value.
  if (mLightStates.GetCount() < lights.GetCount()) {
    for (int i = 0; i < lights.GetCount(); ++i)
      if (mLightStates.Find(lights[i]->mId) == nullptr) mLightStates.Insert(lights[i]->mId, true);
  } else if (mLightStates.GetCount() > lights.GetCount()) {
    maptree<int32_t, bool> kept;
    for (int i = 0; i < lights.GetCount(); ++i) {
      auto* old = mLightStates.Find(lights[i]->mId);
      if (kept.Find(lights[i]->mId) == nullptr) kept.Insert(lights[i]->mId, old != nullptr ? old->value : true);
    }
    mLightStates = kept;
  }
  // Drawn once for the whole object, so all its lights share the same phases while different
  // objects get out of step.
  const int phase1 = GameRand() % 60;
  const int phase2 = GameRand() % 60;
  const float fraction = mType == ACTOR_VEHICLE ? float(GameRand()) / 32767.0f : 0.0f;
  DeleteLightObjects();
  const bool editor = GetSceneLink().InEditor();
  for (int i = 0; i < lights.GetCount(); ++i) {
    const PrototypeLight* light = lights[i];
    // Burn states are bit masks, and a light is built just for the states it lists. That is why
    // mLights can be shorter than the prototype's list.
    if ((light->mBurnStatus & mBurnStatus) == 0) continue;
    if (editor) {
      BLString path;
      path.Format("mod:/Textures/lightmaps/%s", light->mLightMap.Text());
      BLFileSystem* files = BLFileSystem::GetExisting();
      // A missing texture is merely logged; the light is still created.
      if (files != nullptr && !files->Exists(path.ToWide()))
        LogPrintf("Missing lightmap texture %s, prototype: %S", light->mLightMap.Text(), mPrototype->mFileName.c_str());
    }
    ObjectLight entry;
    entry.mLight = light;
    entry.mId = light->mId;
    entry.mType = light->mLightType;
    entry.mPeriods[0] = kLightPeriod1;
    entry.mPeriods[1] = kLightPeriod2;
    entry.mPhases[0] = phase1;
    entry.mPhases[1] = phase2;
    entry.mFraction = fraction;
    entry.mObject = NewLightObject(*light);
    auto* state = mLightStates.Find(light->mId);
    // Brings back a switch that was turned off before the lights were rebuilt.
    if (state != nullptr && !state->value) entry.mOn = false;
    mLights.Add(entry);
    // Works on the copy held in mLights, not on the local entry, so changes made to the light are
    // kept.
    ApplyLight(mLights[mLights.GetCount() - 1]);
  }
  mHasLightMaps = mLights.GetCount() > 0;
  MoveLightObjects(mPosition, mRotation);
}

// Leaves mLightStates alone, so LoadLightMaps can restore the switches afterwards.
void EGenericObject::DeleteLightObjects() {
  for (int i = 0; i < mLights.GetCount(); ++i) DeleteLightObject(mLights[i].mObject);
  mLights.Clear();
}

void EGenericObject::DeleteLights() {
  DeleteLightObjects();
  // Setting the states to false makes lights built later start switched off.
  for (auto* n = mLightStates.First(); n != nullptr; n = mLightStates.Next(n)) n->value = false;
}

void EGenericObject::UpdateLightMaps(bool force) {
  // In a game, lights of an unseen entity are skipped unless forced. An object without an entity
  // is still updated.
  if (GetSceneLink().HasGame() && mEntity != nullptr && !EntityWasVisible(mEntity) && !force) return;
  if (mPrototype == nullptr || mPrototype->mLights.GetCount() == 0) return;
  // Compares the remembered states, not mLights, because the latter may be shorter owing to the
  // burn state.
  if (mLightStates.GetCount() != mPrototype->mLights.GetCount()) LoadLightMaps();
  for (int i = 0; i < mLights.GetCount(); ++i) UpdateLightObject(mLights[i]);
}

// A light's type doubles as its group number, so just lights of type group are switched.
void EGenericObject::EnableLightGroup(int group, bool on) {
  bool matched = false;
  for (int i = 0; i < mLights.GetCount(); ++i) {
    ObjectLight& light = mLights[i];
    if (light.mType != group) continue;
    light.Group(group) = on;
    ApplyLight(light);
    matched = true;
  }
  // Nothing is sent when no light matched or outside a server session.
  if (!matched || !GetSceneLink().IsServerSession()) return;
  RequestNetUpdate();
  // Each change is two bytes, group then state, so switching group 2 on adds 2 and 1. The pair
  // must stay together and in this order.
  mLightChanges.Add(static_cast<uint8_t>(group));
  mLightChanges.Add(static_cast<uint8_t>(on ? 1 : 0));
}

bool EGenericObject::IsBrakeLightEnabled() const {
  for (int i = 0; i < mLights.GetCount(); ++i)
    if (mLights[i].mType == 1 && mLights[i].Group(1)) return true;
  return false;
}

bool EGenericObject::IsBlueLightEnabled() const {
  for (int i = 0; i < mLights.GetCount(); ++i)
    if (mLights[i].mType == 2 && mLights[i].Group(2)) return true;
  return false;
}

bool EGenericObject::IsSpecialLightEnabled() const {
  for (int i = 0; i < mLights.GetCount(); ++i)
    if (mLights[i].mType == 4) return mLights[i].Group(4);
  return false;
}

void EGenericObject::EnableTrafficLight(int pattern) {
  for (int i = 0; i < mLights.GetCount(); ++i) {
    ObjectLight& light = mLights[i];
    // Types 5 to 7 all receive the same pattern.
    if (light.mType < 5 || light.mType > 7) continue;
    light.mPattern = pattern;
    ApplyLight(light);
  }
}

void EGenericObject::EnableBlinker(int value) {
  for (int i = 0; i < mLights.GetCount(); ++i) {
    ObjectLight& light = mLights[i];
    if (light.mType != 8 && light.mType != 9) continue;
    light.mBlink = value;
    ApplyLight(light);
  }
}

// Reads the first blinker, which is enough after EnableBlinker since that sets them all to one
// value. Without blinkers the result is 0.
int EGenericObject::GetBlinkerStatus() const {
  for (int i = 0; i < mLights.GetCount(); ++i)
    if (mLights[i].mType == 8 || mLights[i].mType == 9) return mLights[i].mBlink;
  return 0;
}

// Does not stop at the first match, so lights sharing an id switch together. The state is
// remembered for the next rebuild, but an id with no light present records nothing.
void EGenericObject::SetLightEnabled(int lightId, bool on) {
  for (int i = 0; i < mLights.GetCount(); ++i) {
    ObjectLight& light = mLights[i];
    if (light.mId != lightId) continue;
    light.mOn = on;
    ApplyLight(light);
    if (auto* state = mLightStates.Find(lightId)) {
      state->value = on;
    } else {
      mLightStates.Insert(lightId, on);
      NoteDisplayChange();
    }
  }
}

// Also overwrites the remembered states, so RestoreLightStates cannot undo it; SwitchLightObjects
// is the temporary form.
void EGenericObject::SwitchOffAllLights() {
  for (int i = 0; i < mLights.GetCount(); ++i) {
    ObjectLight& light = mLights[i];
    light.mOn = false;
    ApplyLight(light);
    if (auto* state = mLightStates.Find(light.mId)) {
      state->value = false;
    } else {
      mLightStates.Insert(light.mId, false);
      NoteDisplayChange();
    }
  }
}

// Leaves mLightStates untouched, so RestoreLightStates can return every light to its own switch.
void EGenericObject::SwitchLightObjects(bool on) {
  for (int i = 0; i < mLights.GetCount(); ++i) {
    mLights[i].mOn = on;
    ApplyLight(mLights[i]);
  }
}

void EGenericObject::RestoreLightStates() {
  for (int i = 0; i < mLights.GetCount(); ++i) {
    auto* state = mLightStates.Find(mLights[i].mId);
    // A light without a remembered state counts as on, matching the default in LoadLightMaps.
    mLights[i].mOn = state == nullptr || state->value;
    ApplyLight(mLights[i]);
  }
}

void EGenericObject::SetLightsOrder(int order) {
  for (int i = 0; i < mLights.GetCount(); ++i) SetLightObjectOrder(mLights[i], order);
}

void EGenericObject::MoveLightObjects(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  for (int i = 0; i < mLights.GetCount(); ++i) PlaceLightObject(mLights[i], position, rotation);
}

// Writes each light's record directly followed by its light object, the order ReadLights expects.
// The count is not written here, and the reader needs it as an argument.
bool EGenericObject::WriteLights(Archive& archive) {
  for (int i = 0; i < mLights.GetCount(); ++i) {
    mLights[i].Write(archive);
    if (!WriteLightObject(mLights[i], archive)) return false;
  }
  return true;
}

bool EGenericObject::ReadLights(Archive& archive, int count) {
  DeleteLightObjects();
  for (int i = 0; i < count; ++i) {
    ObjectLight entry;
    if (!entry.Read(archive)) {
      // Lights read before the failure stay in mLights.
      LogPrintf("?Object %d: the save block's light %d of %d cannot be read", mID, i + 1, count);
      return false;
    }
    if (mPrototype != nullptr)
      for (int k = 0; k < mPrototype->mLights.GetCount(); ++k)
        if (mPrototype->mLights[k]->mId == entry.mId) entry.mLight = mPrototype->mLights[k];
    if (!ReadLightObject(entry, archive)) {
      LogPrintf("?Object %d: the save block's light %d of %d cannot be read", mID, i + 1, count);
      // This entry has not been added to mLights, so DeleteLightObjects would never reach its
      // object.
      DeleteLightObject(entry.mObject);
      return false;
    }
    mLights.Add(entry);
  }
  mHasLightMaps = mLights.GetCount() > 0;
  return true;
}

// ---------------------------------------------------------------- the fake shadow

bool EGenericObject::FakeShadowsEnabled() {
  return cvar::z4_fakeshadow().GetBool() && cvar::z4_detaillevel().GetInt() > 0;
}

void EGenericObject::UpdateFakeShadow() {
  const bool copy = gScene != nullptr && gScene->mCreatingStateCopy[0];
  if (FakeShadowsEnabled() && mPrototype != nullptr && mPrototype->mFakeShadow && !mPrototype->mIsParticle && !copy)
    SetFakeShadow(1.0f);
  else
    ReleaseFakeShadow();
}

// Builds or refreshes a flat quad under the object. The intensity, limited to 0 to 1, changes the
// size of the shadow and not its darkness, and repeated calls reuse the existing mesh and objects.
void EGenericObject::SetFakeShadow(float intensity) {
  intensity = intensity < 0.0f ? 0.0f : (intensity > 1.0f ? 1.0f : intensity);
  VisVector_cl extent = mBox.m_vMax - mBox.m_vMin;
  if (mEntity != nullptr) {
    VisBoundingBox_cl model;
    // The model's own bounding box is preferred, with mBox as the fallback.
    if (Vision::Physics.GetEntityBoundingBox(mEntity, model)) extent = model.GetExtent();
  }
  // This is half the side of the quad. A box of 200 by 100 at intensity 1 gives 140, so the quad
  // is 280 wide; intensity 0.5 halves it.
  const float s = std::max(extent.x, extent.y) * intensity * 0.7f;
  // Leaves an existing shadow exactly as it was.
  if (s > 1000.0f) return;
  struct Vertex {
    float position[3];
    float uv[2];
    uint8_t colour[4];
  };
  if (mFakeShadowMesh == nullptr) {
    VisMBVertexDescriptor_t layout;
    layout.m_iStride = sizeof(Vertex);
    // The offsets must follow Vertex: three floats end at 12 and two more at 20, where the colour
    // starts.
    layout.m_iPosOfs = 0;
    layout.m_iTexCoordOfs = 12;
    layout.m_iColorOfs = 20;
    mFakeShadowMesh = new VisMeshBuffer_cl(layout, 4, VIS_MB_TRIANGLESTRIP);
    // Holds a reference of its own, given back in ReleaseFakeShadow. Both shadow objects draw this
    // one mesh.
    mFakeShadowMesh->AddRef();
  }
  const float darkness = ShadowDarkness();
  // A darkness of 100 gives an alpha of 205. The limit comes before the cast because a float
  // outside the byte range must not be converted.
  const uint8_t alpha = static_cast<uint8_t>(std::clamp(255.0f - darkness * 0.5f, 0.0f, 255.0f));
  const Vertex corners[4] = {{{-s, -s, 0.3f}, {1, 1}, {255, 255, 255, alpha}},
                             {{s, -s, 0.3f}, {0, 1}, {255, 255, 255, alpha}},
                             {{-s, s, 0.3f}, {1, 0}, {255, 255, 255, alpha}},
                             {{s, s, 0.3f}, {0, 0}, {255, 255, 255, alpha}}};
  // The corners are rewritten on every call, since size and alpha may have changed.
  if (void* vertices = mFakeShadowMesh->LockVertices()) {
    std::memcpy(vertices, corners, sizeof corners);
    mFakeShadowMesh->UnLockVertices();
  }
  if (mFakeShadow == nullptr) {
    mFakeShadow = new VisMeshBufferObject_cl(mFakeShadowMesh);
    mFakeShadow->AddRef();
    mFakeShadow->SetOrder(8, -1999);
    mFakeShadowLook[0] = 50;
    ApplyMeshEffect(mFakeShadow, 50);
  }
  if (mFakeShadow2 == nullptr) {
    mFakeShadow2 = new VisMeshBufferObject_cl(mFakeShadowMesh);
    mFakeShadow2->AddRef();
    mFakeShadow2->SetOrder(0x8000, 119999);
    mFakeShadowLook[1] = 51;
    ApplyMeshEffect(mFakeShadow2, 51);
  }
  // The quad is flat, so the box gets some height around it.
  mShadowBox.Set(VisVector_cl(-s, -s, -1.0f), VisVector_cl(s, s, 1.0f));
  mFakeShadow->SetVisibilityBoundingBox(mShadowBox);
  mFakeShadow2->SetVisibilityBoundingBox(mShadowBox);
  PlaceFakeShadowAt(VisVector_cl(mPosition.x, mPosition.y, mPosition.z + 0.2f));
  // Besides hidden objects, one standing at exactly x 0 and y 0 shows no shadow.
  ShowFakeShadow((mFlags & OF_HIDDEN) == 0 && !(mPosition.x == 0.0f && mPosition.y == 0.0f));
}

void EGenericObject::ShowFakeShadow(bool visible) {
  const unsigned int mask = visible ? 0xffffffffu : 0u;
  if (mFakeShadow != nullptr) mFakeShadow->SetVisibleBitmask(mask);
  if (mFakeShadow2 != nullptr) mFakeShadow2->SetVisibleBitmask(mask);
}

void EGenericObject::PlaceFakeShadowAt(const VisVector_cl& position) {
  if (mFakeShadow != nullptr) mFakeShadow->SetPosition(position);
  if (mFakeShadow2 != nullptr) mFakeShadow2->SetPosition(position);
}

void EGenericObject::ReleaseFakeShadow() {
  for (VisMeshBufferObject_cl** object : {&mFakeShadow, &mFakeShadow2}) {
    // Clearing the pointers lets a second call do nothing and makes SetFakeShadow create
    // everything anew.
    if (*object != nullptr) (*object)->Release();
    *object = nullptr;
  }
  if (mFakeShadowMesh != nullptr) mFakeShadowMesh->Release();
  mFakeShadowMesh = nullptr;
  mFakeShadowLook[0] = mFakeShadowLook[1] = 0;
}

// Follows the physics pose instead of mPosition, for the lights as well as the shadow.
void EGenericObject::UpdateLightsFromPose() {
  MoveLightObjects(mPhysicsPosePosition, mPhysicsPoseRotation);
  if (mFakeShadow == nullptr || gScene == nullptr) return;
  const float terrain = gScene->GetSceneGrid().GetTerrainHeight(mPhysicsPosePosition.x, mPhysicsPosePosition.y);
  const float h = mPhysicsPosePosition.z - terrain;
  // The shadow shrinks with height above the terrain: 64 up gives half size, and from 128 on it is
  // 0. Below the terrain the intensity is limited to 1. SetFakeShadow also places and shows the
  // shadow from mPosition, so the two calls after it must stay there to override that.
  SetFakeShadow(1.0f - h / 128.0f);
  const float height = mBox.m_vMax.z - mBox.m_vMin.z;
  // Hides the shadow once the object is below the terrain by more than its own height. With a
  // height of 150, h of -100 still shows it and -200 does not.
  ShowFakeShadow(!(h < 0.0f && -h > height));
  PlaceFakeShadowAt(VisVector_cl(mPhysicsPosePosition.x, mPhysicsPosePosition.y, terrain));
}

void EGenericObject::SetLightsDrawLate(bool late) { SetLightsOrder(late ? 0x20000 : 0x20); }
