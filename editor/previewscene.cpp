/*
 * Keeps one engine entity for a prototype and one for each of its listed parts, and poses,
 * measures and hides them together. Build comes first: it matches the part map against the
 * prototype's lists by key, adding, reloading or dropping entities. Place or PlaceForView then
 * makes the scene appear for a render and Hide ends it. The current prototype also decides the
 * alpha highlight, the burn rule and whether the ceiling can be skipped.
 */
#include "editor/previewscene.h"

#include <vector>

#include "editor/editor.h"
#include "editor/previewentity.h"
#include "engine/core/vision.h"
#include "engine/math/visboundingbox.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscamera.h"
#include "engine/scene/visphysics.h"
#include "gfx/particleeffect.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypevehicle.h"

namespace {

constexpr uint32_t kHiddenCeilings = 0x1;

bool CeilingsHidden() { return gEditor != nullptr && gEditor->IsHidden(kHiddenCeilings); }

void Grow(PreviewBox& box, const VisBoundingBox_cl& part) {
  if (!part.IsValid()) return;
  for (int axis = 0; axis < 3; ++axis) {
    if (part.m_vMin[axis] < box.min[axis]) box.min[axis] = part.m_vMin[axis];
    if (part.m_vMax[axis] > box.max[axis]) box.max[axis] = part.m_vMax[axis];
  }
}

// Loops an effect: one that has ended starts again at once. Entities without a particle effect are
// left alone.
void UpdateEmitter(PreviewEntity& entity) {
  if (ParticleEffect* effect = entity.GetParticleEffect()) {
    effect->Update();
    if (effect->HasEnded()) effect->Restart();
  }
}

}  // namespace

PreviewScene::PreviewScene() = default;

PreviewScene::~PreviewScene() { Clear(); }

void PreviewScene::Clear() {
  mMain.reset();
  mParts.clear();
  mPrototype = nullptr;
  mBurnState = 1;
  mShown = false;
}

// A different prototype, or null, first clears the scene and with it the burn state; the same one
// keeps its entities and only brings the parts up to date.
void PreviewScene::Build(Prototype* prototype, bool withChildren) {
  if (prototype != mPrototype) {
    Clear();
    mPrototype = prototype;
  }
  if (prototype == nullptr) return;
  if (mMain == nullptr) mMain = std::make_unique<PreviewMainEntity>(prototype);
  std::vector<uint32_t> keep;
  auto addList = [&](PartList list, const growarray<PrototypeChild*>& parts) {
    for (int i = 0; i < parts.GetCount(); ++i) {
      // The list sits in the top byte and the index below it, so vehicle door 2 gets 0x2000002.
      // Lists cannot collide below 16777216 entries, and the map runs list by list in index order.
      const uint32_t key = list * kListStride + uint32_t(i);
      AddPart(key, parts[i]);
      keep.push_back(key);
    }
  };
  if (withChildren) addList(kChildren, prototype->mChildren);
  if (prototype->mCategory == Prototype::kVehicles) {
    if (auto* vehicle = dynamic_cast<PrototypeVehicle*>(prototype)) {
      addList(kWheels, vehicle->mWheels);
      addList(kVehicleDoors, vehicle->mDoors);
      addList(kSuperstructures, vehicle->mSuperstructures);
    }
  } else if (prototype->mCategory == Prototype::kOpenHouses) {
    if (auto* house = dynamic_cast<PrototypeOpenHouse*>(prototype)) {
      if (house->mCeiling != nullptr) {
        // There is one ceiling at most, so it takes index 0 of its list. SkipsPart recognises it
        // by exactly this key.
        AddPart(kCeiling * kListStride, house->mCeiling);
        keep.push_back(kCeiling * kListStride);
      }
      addList(kWalls, house->mWalls);
      addList(kHouseDoors, house->mDoors);
    }
  }
  // Prune the entities of parts that are no longer listed.
  for (auto it = mParts.begin(); it != mParts.end();) {
    // When a vehicle goes from five wheels to three, keys 0x1000003 and 0x1000004 are missing from
    // keep and their entities are destroyed. Building without children drops earlier child
    // entities in the same way.
    bool listed = false;
    for (uint32_t key : keep) listed = listed || key == it->first;
    it = listed ? std::next(it) : mParts.erase(it);
  }
}

void PreviewScene::AddPart(uint32_t key, PrototypeChild* part) {
  auto it = mParts.find(key);
  if (it != mParts.end()) {
    // The part must be handed over before the reload, so that the entity loads what now stands at
    // this place and not the previous entry.
    it->second->SetPart(part);
    it->second->Reload();
    return;
  }
  mParts.emplace(key, std::make_unique<PreviewPartEntity>(part, mPrototype));
}

PreviewPartEntity* PreviewScene::GetPartEntity(const PrototypeChild* part) const {
  if (part == nullptr) return nullptr;
  for (const auto& [key, entity] : mParts)
    if (entity->GetPart() == part) return entity.get();
  return nullptr;
}

void PreviewScene::SetPartHighlight(const PrototypeChild* part, bool highlighted) {
  // The alpha choice comes from the scene's prototype, not from the part's own.
  if (PreviewPartEntity* entity = GetPartEntity(part))
    entity->SetHighlight(highlighted, mPrototype != nullptr && mPrototype->mAlphaReflection);
}

void PreviewScene::SetPartVisible(const PrototypeChild* part, bool shown) {
  PreviewPartEntity* entity = GetPartEntity(part);
  if (entity == nullptr) return;
  entity->SetShown(shown);
  // The trace accuracy changes at once, while the shown flag waits for the next placing.
  if (VisBaseEntity_cl* engine = entity->GetEngineEntity()) engine->SetTraceAccuracy(shown ? 7 : 0);
}

void PreviewScene::SetBurnState(int state) {
  // Vehicles and persons stay at state 1. For other prototypes only the main entity changes; parts
  // keep their own state.
  if (state == mBurnState || mMain == nullptr || mPrototype == nullptr) return;
  if (mPrototype->mCategory == Prototype::kVehicles || mPrototype->mCategory == Prototype::kPersons) return;
  mBurnState = state;
  mMain->SetBurnState(state);
}

// An unbuilt scene gives the zero box. A particle prototype starts from a fixed cube, which a
// valid model box replaces rather than extends; the parts then only enlarge the result. Without a
// model box the start is the zero box, so a lone part reaching from 10 to 20 on an axis gives 0 to
// 20.
PreviewBox PreviewScene::GetBoundingBox() const {
  PreviewBox box;
  if (mMain == nullptr) return box;
  if (mPrototype != nullptr && mPrototype->mIsParticle) {
    box.min = VisVector_cl(-100.0f, -100.0f, -100.0f);
    box.max = VisVector_cl(100.0f, 100.0f, 100.0f);
  }
  VisBoundingBox_cl model;
  if (mMain->GetEngineEntity() != nullptr && Vision::Physics.GetEntityBoundingBox(mMain->GetEngineEntity(), model) &&
      model.IsValid()) {
    box.min = model.m_vMin;
    box.max = model.m_vMax;
  }
  // A part's model box is placed at the part's position and rotation, relative to the origin.
  for (const auto& [key, entity] : mParts) {
    VisBoundingBox_cl part;
    if (entity->GetEngineEntity() == nullptr || !Vision::Physics.GetEntityBoundingBox(entity->GetEngineEntity(), part) ||
        !part.IsValid())
      continue;
    const VisMatrix3x3_cl rotation = entity->GetRotation();
    const VisVector_cl position = entity->GetPosition();
    VisBoundingBox_cl placed;
    // The bits of corner choose max or min for x, y and z: corner 5 is max x, min y, max z. All
    // eight are needed, because after a 45 degree turn about z the min and max corners of a square
    // alone would span no width.
    for (int corner = 0; corner < 8; ++corner) {
      const VisVector_cl p((corner & 1) ? part.m_vMax.x : part.m_vMin.x, (corner & 2) ? part.m_vMax.y : part.m_vMin.y,
                           (corner & 4) ? part.m_vMax.z : part.m_vMin.z);
      placed.ExpandToInclude(rotation * p + position);
    }
    Grow(box, placed);
  }
  return box;
}

bool PreviewScene::SkipsPart(uint32_t key) const {
  return key == kCeiling * kListStride && mPrototype != nullptr &&
         mPrototype->mCategory == Prototype::kOpenHouses && CeilingsHidden();
}

// A skipped ceiling is not touched here, so it stays as the last Hide left it.
void PreviewScene::Place(const VisVector_cl& origin) {
  if (mMain != nullptr) mMain->Place(origin);
  for (const auto& [key, entity] : mParts)
    if (!SkipsPart(key)) entity->Place(origin);
  mShown = mMain != nullptr;
}

void PreviewScene::PlaceForView(const VisVector_cl& origin, const VisMatrix3x3_cl& cameraRotation) {
  // Placing reads the main camera (emitters face it); it looks along the rotation meanwhile.
  VisBaseEntity_cl* attached = Vision::Camera.GetAttachedEntity();
  const VisVector_cl position = Vision::Camera.GetPosition();
  const VisMatrix3x3_cl rotation = Vision::Camera.GetRotationMatrix();
  Vision::Camera.SetRotationMatrix(cameraRotation);
  Vision::Camera.SetPosition(position);
  if (mMain != nullptr) mMain->Place(origin);
  const bool house = mPrototype != nullptr && mPrototype->mCategory == Prototype::kOpenHouses;
  for (const auto& [key, entity] : mParts) {
    // This runs before the skip, so an emitter on a hidden ceiling keeps advancing.
    if (house) UpdateEmitter(*entity);
    if (SkipsPart(key)) continue;
    entity->Place(origin);
  }
  Vision::Camera.SetRotationMatrix(rotation);
  Vision::Camera.SetPosition(position);
  // Attaches the camera again only if the changes above detached it, and after its own pose is
  // back.
  if (Vision::Camera.GetAttachedEntity() == nullptr && attached != nullptr) Vision::Camera.AttachToEntity(attached);
  mShown = mMain != nullptr;
}

void PreviewScene::UpdateEmitters() {
  for (const auto& [key, entity] : mParts) UpdateEmitter(*entity);
}

void PreviewScene::Hide() {
  if (mMain != nullptr) mMain->Hide();
  // Includes a ceiling that placing skipped, which may still be visible from before ceilings were
  // hidden.
  for (const auto& [key, entity] : mParts) entity->Hide();
  mShown = false;
}
