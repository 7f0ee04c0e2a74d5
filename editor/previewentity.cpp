/*
 * Wraps one engine entity, a model or a particle emitter, that stands for a prototype or one of
 * its parts in a preview. Loading creates it hidden, placing moves it and makes it visible, and
 * hiding leaves it loaded for the next placement. The engine entity may be missing at any time,
 * for instance without an engine or a model name, so the methods test for it. Particle prototypes
 * are shown and hidden through their effect, models through the visible bitmask.
 */
#include "editor/previewentity.h"

#include "app/emitter.h"
#include "baselib/strings/blstring.h"
#include "engine/core/vision.h"
#include "engine/scene/visbaseentity.h"
#include "gfx/particleeffect.h"
#include "gfx/shaderselection.h"
#include "world/prototype.h"
#include "world/prototypechild.h"

namespace {

void AssignEffect(VisBaseEntity_cl* entity, int number) {
  ShaderSelection* shaders = ShaderSelection::GetExisting();
  if (entity != nullptr && shaders != nullptr) entity->SetEffect(shaders->GetEffect(number, 0));
}

}  // namespace

PreviewEntity::~PreviewEntity() { DestroyEngineEntity(); }

// Null for a model, and also for a particle prototype whose entity is no emitter or has no effect
// yet.
ParticleEffect* PreviewEntity::GetParticleEffect() const {
  if (mEntity == nullptr || mPrototype == nullptr || !mPrototype->mIsParticle) return nullptr;
  auto* emitter = dynamic_cast<Emitter_cl*>(mEntity);
  return emitter != nullptr ? emitter->GetEffect() : nullptr;
}

bool PreviewEntity::IsVisible() const { return mEntity != nullptr && mVisible; }

// Once the engine is shut down the entity is no longer touched; only the pointer is dropped.
void PreviewEntity::DestroyEngineEntity() {
  if (mEntity == nullptr) return;
  if (Vision::IsInitialized()) {
    mEntity->SetEffect(nullptr);
    Vision::Game.RemoveEntityAndFreeModel(mEntity);
  }
  mEntity = nullptr;
  mVisible = false;
}

// For a particle prototype the model name passed in is ignored and the prototype's own name goes
// to the emitter as its file. An empty model name leaves the entity null.
void PreviewEntity::CreateEngineEntity(const BLWString& modelName, bool alpha) {
  if (!Vision::IsInitialized() || mPrototype == nullptr) return;
  VisBaseEntity_cl* container = Vision::Game.GetContainerEntity();
  const BLString model(modelName.c_str());
  if (mPrototype->mIsParticle) {
    const BLString parameters = BLString::Printf("EmitterFile=\"%s\"", BLString(mPrototype->mModelName.c_str()).Text());
    mEntity = Vision::Game.CreateEntity("Emitter_cl", VisVector_cl(0.0f, 0.0f, 0.0f), container, nullptr,
                                        parameters.Text());
    if (ParticleEffect* effect = GetParticleEffect()) {
      effect->SetVisibilityCulling(false);
      effect->SetVisible(false);
    }
    return;
  }
  if (model.IsEmpty()) return;
  mEntity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0.0f, 0.0f, 0.0f), container, model.Text());
  if (mEntity == nullptr) return;
  // A zero mask keeps the new entity out of the picture until it is placed.
  mEntity->SetVisibleBitmask(0);
  mEntity->SetTraceAccuracy(7);
  AssignEffect(mEntity, mPrototype->mAlphaReflection || alpha ? kEffectPreviewAlpha : kEffectPreview);
}

// Loading the same prototype again changes nothing while its entity exists, but retries when there
// is none. Another prototype starts again at burn state 1, the plain model.
void PreviewEntity::Load(Prototype* prototype, bool alpha) {
  if (mEntity != nullptr) {
    if (prototype == mPrototype) return;
    DestroyEngineEntity();
    mBurnState = 1;
  }
  mPrototype = prototype;
  if (prototype != nullptr) CreateEngineEntity(prototype->mModelName, alpha);
}

void PreviewEntity::SetHighlight(bool highlighted, bool alpha) {
  if (mEntity == nullptr || mPrototype == nullptr || mPrototype->mIsParticle) return;
  const bool useAlpha = mPrototype->mAlphaReflection || alpha;
  AssignEffect(mEntity, highlighted ? (useAlpha ? kEffectHighlightAlpha : kEffectHighlight)
                                    : (useAlpha ? kEffectPreviewAlpha : kEffectPreview));
}

// State 2 picks the half burned model, 4 the fully burned one, any other the plain one. If the
// wanted burned model has no name, the state is recorded but the present entity stays.
void PreviewEntity::SetBurnState(int state) {
  if (state == mBurnState || mPrototype == nullptr) return;
  mBurnState = state;
  if (state == 2 && mPrototype->mHalfBurnedModelName.IsEmpty()) return;
  if (state == 4 && mPrototype->mFullBurnedModelName.IsEmpty()) return;
  const BLWString& model = state == 2   ? mPrototype->mHalfBurnedModelName
                           : state == 4 ? mPrototype->mFullBurnedModelName
                                        : mPrototype->mModelName;
  // The replacement starts hidden at the zero position, so it has to be placed again before it
  // shows.
  DestroyEngineEntity();
  CreateEngineEntity(mPrototype->mIsParticle ? mPrototype->mModelName : model, false);
}

// Does nothing while mShown is off, so a placed entity can still stay out of the preview.
void PreviewEntity::MakeVisible() {
  if (!mShown || mEntity == nullptr) return;
  mVisible = true;
  if (ParticleEffect* effect = GetParticleEffect())
    effect->SetVisible(true);
  else if (mPrototype == nullptr || !mPrototype->mIsParticle)
    mEntity->SetVisibleBitmask(0xffffffffu);
}

void PreviewEntity::Place(const VisVector_cl& origin) {
  if (mEntity == nullptr) return;
  mEntity->SetPosition(origin);
  MakeVisible();
}

void PreviewEntity::Hide() {
  mVisible = false;
  if (mEntity == nullptr) return;
  if (ParticleEffect* effect = GetParticleEffect())
    effect->SetVisible(false);
  else
    mEntity->SetVisibleBitmask(0);
}

PreviewMainEntity::PreviewMainEntity(Prototype* prototype) : mOwner(prototype) { Load(prototype, false); }

void PreviewMainEntity::Reload() { Load(mOwner, false); }

void PreviewMainEntity::Place(const VisVector_cl& origin) {
  if (mEntity == nullptr) return;
  mEntity->SetPosition(origin);
  if (ParticleEffect* effect = GetParticleEffect()) {
    // The effect gets the position itself, beside the entity, and is updated here; an effect that
    // has run out is restarted so that the preview keeps playing.
    effect->SetPosition(origin);
    effect->Update();
    if (effect->HasEnded()) effect->Restart();
  }
  MakeVisible();
}

PreviewPartEntity::PreviewPartEntity(PrototypeChild* part, Prototype* owner) : mPart(part), mOwner(owner) {
  Reload();
}

VisVector_cl PreviewPartEntity::GetPosition() const {
  return mPart != nullptr ? mPart->mPosition : VisVector_cl(0.0f, 0.0f, 0.0f);
}

VisMatrix3x3_cl PreviewPartEntity::GetRotation() const {
  return mPart != nullptr ? mPart->mRotation : VisMatrix3x3_cl();
}

// The part is resolved before its prototype is read. An owner with alpha reflection passes that on
// to its parts.
void PreviewPartEntity::Reload() {
  if (mPart == nullptr) return;
  mPart->Resolve();
  Load(mPart->mPrototype, mOwner != nullptr && mOwner->mAlphaReflection);
}

void PreviewPartEntity::Place(const VisVector_cl& origin) {
  if (mEntity == nullptr) return;
  // The part's position is an offset: origin (50000, 50000, 0) and part (0, 0, 120) give (50000,
  // 50000, 120). Any w carried along by the sum is cleared.
  VisVector_cl at = origin + GetPosition();
  at.w = 0.0f;
  mEntity->SetPosition(at);
  mEntity->SetRotationMatrix(GetRotation());
  if (ParticleEffect* effect = GetParticleEffect()) {
    effect->SetPosition(at);
    effect->SetOrientation(GetRotation());
  }
  MakeVisible();
}
