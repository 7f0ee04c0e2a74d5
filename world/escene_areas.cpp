// EScene: the map areas' share of the scene: rebuilding the liquids and
// detail polygons for the detail level, the terrain's colour map for the
// detail polygons' shader, the decals' merged visibility, copied decals and
// what the areas and houses let go of before they leave the scene.
#include "engine/core/visglobals.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/visvisibilityobject.h"
#include "units/eperson.h"
#include "world/decal.h"
#include "world/detailpolygon.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/liquid.h"

void EScene::RefreshDetailObjects() {
  for (auto* n = mLiquids.First(); n != nullptr; n = mLiquids.Next(n))
    if (n->value != nullptr) n->value->Rebuild();
  for (auto* n = mDetailPolygons.First(); n != nullptr; n = mDetailPolygons.Next(n))
    if (n->value != nullptr) n->value->Rebuild();
}

bool EScene::GetTerrainColourMap(VTextureObject*& texture, float mapping[4]) {
  texture = nullptr;
  if (mShaderTextureFile.Length() == 0 || !Vision::IsInitialized()) return false;
  texture = Vision::TextureManager.Load2DTexture(mShaderTextureFile.Text());
  if (texture == nullptr) return false;
  // The colour map spans the grid's square of 32768 units around the origin.
  mapping[0] = mapping[1] = 1.0f / 32768.0f;
  mapping[2] = 1.0f;
  mapping[3] = 0.5f;
  return true;
}

void EScene::PrepareRemoval(EActor* actor) {
  switch (actor->mType) {
    case ACTOR_PERSON: {
      auto* person = static_cast<EPerson*>(actor);
      if (person->mEnteredHouseID != -1) person->SetEnteredHouse(nullptr);
      break;
    }
    case ACTOR_OPEN_HOUSE: static_cast<EOpenHouse*>(actor)->RemoveAllPersons(); break;
    case ACTOR_LIQUID: static_cast<Liquid*>(actor)->SetVisible(false); break;
    case ACTOR_DETAILPOLYGON: static_cast<DetailPolygon*>(actor)->SetVisible(false); break;
    default: break;
  }
}

Decal* EScene::CopyDecal(const Decal* other) {
  if (other == nullptr) return nullptr;
  auto* decal = new Decal(*other);
  return static_cast<Decal*>(AddActor(decal, false));
}

void EScene::MergeDecals() {
  maptree<int32_t, bool> merged;
  for (auto* n = mDecals.First(); n != nullptr; n = mDecals.Next(n)) {
    Decal* decal = n->value;
    if (decal == nullptr || merged.Find(decal->mID) != nullptr) continue;
    merged.Insert(decal->mID, true);
    if (!mGrid.GetActorsNearActor(decal, 500.0f, ACTOR_DECAL)) continue;
    // Copied: the grid's results are its own until the next query.
    growarray<Decal*> near;
    for (int i = 0; i < mGrid.GetResults().GetCount(); ++i) {
      auto* other = static_cast<Decal*>(mGrid.GetResults()[i]);
      if (merged.Find(other->mID) == nullptr) near.Add(other);
    }
    if (near.GetCount() == 0) continue;
    VisBoundingBox_cl box = decal->mBox;
    for (int i = 0; i < near.GetCount(); ++i) box.ExpandToInclude(near[i]->mBox);
    decal->SetVisibilityBox(box);
    VisVisibilityObject_cl* shared = decal->GetVisibilityObject();
    for (int i = 0; i < near.GetCount(); ++i) {
      merged.Insert(near[i]->mID, true);
      if (shared != nullptr) near[i]->ShareVisibilityObject(shared);
    }
    if (shared != nullptr) shared->SetVisTestFlags(257);
  }
}
