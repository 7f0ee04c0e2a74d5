// EScene: the map areas' share of the scene: rebuilding the liquids and
// detail polygons for the detail level, the terrain's colour map for the
// detail polygons' shader, the decals' merged visibility, copied decals and
// what the areas and houses let go of before they leave the scene.
#include "engine/core/visglobals.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/visvisibilityobject.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/decal.h"
#include "world/detailpolygon.h"
#include "world/eopenhouse.h"
#include "world/escene.h"
#include "world/estoppingpoint.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/liquid.h"
#include "world/prototype.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

// Rebuild is called on each liquid and detail polygon in the scene whether or not it is shown;
// entries without an object are passed over.
void EScene::RefreshDetailObjects() {
  for (auto* n = mLiquids.First(); n != nullptr; n = mLiquids.Next(n))
    if (n->value != nullptr) n->value->Rebuild();
  for (auto* n = mDetailPolygons.First(); n != nullptr; n = mDetailPolygons.Next(n))
    if (n->value != nullptr) n->value->Rebuild();
}

// Gives false with a null texture and leaves mapping unwritten, so a caller may read mapping only
// after true. The first two values scale units to the texture: 8192 units along an axis become
// 8192 / 32768 = 0.25 of it.
bool EScene::GetTerrainColourMap(VTextureObject*& texture, float mapping[4]) {
  texture = nullptr;
  // The map's shader texture, loaded with the map.
  texture = mShaderTexture.GetTexture();
  if (texture == nullptr) return false;
  // The colour map spans the grid's square of 32768 units around the origin.
  mapping[0] = mapping[1] = 1.0f / 32768.0f;
  mapping[2] = 1.0f;
  mapping[3] = 0.5f;
  return true;
}

// Undoes the ties an actor has to the rest of the scene, chosen by mType. It does not remove the
// actor itself, and it has to run while the actor and whatever it is tied to still exist.
void EScene::PrepareRemoval(EActor* actor) {
  switch (actor->mType) {
    case ACTOR_PERSON: {
      auto* person = static_cast<EPerson*>(actor);
      // An ID of -1 means the person is in no house, so there is nothing to leave.
      if (person->mEnteredHouseID != -1) person->SetEnteredHouse(nullptr);
      break;
    }
    case ACTOR_OPEN_HOUSE: static_cast<EOpenHouse*>(actor)->RemoveAllPersons(); break;
    case ACTOR_LIQUID: static_cast<Liquid*>(actor)->SetVisible(false); break;
    case ACTOR_DETAILPOLYGON: static_cast<DetailPolygon*>(actor)->SetVisible(false); break;
    default: break;
  }
}

// The copy is made on the heap and handed to AddActor, whose result is what the caller gets, so
// the caller should use that pointer and not assume more about it. A null decal gives null and
// adds nothing.
Decal* EScene::CopyDecal(const Decal* other) {
  if (other == nullptr) return nullptr;
  auto* decal = new Decal(*other);
  return static_cast<Decal*>(AddActor(decal, false));
}

// Walks the decals once and lets each one not yet merged gather its unmerged neighbours into a
// group that is tested for visibility as one. A decal belongs to one group at most. If A's query
// finds B, and C's finds just B, then with A handled first B joins A and C keeps its own
// visibility object.
void EScene::MergeDecals() {
  maptree<int32_t, bool> merged;
  for (auto* n = mDecals.First(); n != nullptr; n = mDecals.Next(n)) {
    Decal* decal = n->value;
    if (decal == nullptr || merged.Find(decal->mID) != nullptr) continue;
    // Marked before the query, so that the decal drops out of its own results in the filter below.
    merged.Insert(decal->mID, true);
    if (!mGrid.GetActorsNearActor(decal, 500.0f, ACTOR_DECAL)) continue;
    // Copied: the grid's results are its own until the next query.
    growarray<Decal*> near;
    for (int i = 0; i < mGrid.GetResults().GetCount(); ++i) {
      // The query asked for ACTOR_DECAL, which is what makes this cast valid.
      auto* other = static_cast<Decal*>(mGrid.GetResults()[i]);
      if (merged.Find(other->mID) == nullptr) near.Add(other);
    }
    if (near.GetCount() == 0) continue;
    // The group's box starts as the decal's own and grows over the neighbours' boxes. It must
    // cover them all, since they share one test and would otherwise vanish while still in view.
    VisBoundingBox_cl box = decal->mBox;
    for (int i = 0; i < near.GetCount(); ++i) box.ExpandToInclude(near[i]->mBox);
    decal->SetVisibilityBox(box);
    VisVisibilityObject_cl* shared = decal->GetVisibilityObject();
    // The neighbours count as merged even when the decal has no visibility object to share, so
    // they start no group of their own later in the walk.
    for (int i = 0; i < near.GetCount(); ++i) {
      merged.Insert(near[i]->mID, true);
      if (shared != nullptr) near[i]->ShareVisibilityObject(shared);
    }
    if (shared != nullptr) shared->SetVisTestFlags(257);
  }
}

// ---------------------------------------------------------------- the frame

namespace sceneareas {

// Bits of the options word read by UpdateAreaDisplay. A set bit takes something away, so a word of
// 0 shows everything: 0x500 hides the detail polygons (0x100) and the triggers (0x400) and leaves
// the rest.
constexpr unsigned kCutOpenHouses = 1u << 0;
constexpr unsigned kHideDetailPolygons = 1u << 8;
constexpr unsigned kHideVirtualObjects = 1u << 9;
constexpr unsigned kHideTriggers = 1u << 10;
constexpr unsigned kHideWaitingPoints = 1u << 11;
// Vehicle types as GetVehicleType() reports them, used for reading the selection below.
constexpr int kTurntableLadder = 6;
constexpr int kFireBoat = 12;
constexpr int kBoatTransporter = 13;

}  // namespace sceneareas

// Applies the options word to the areas and open houses, then outlines triggers. The visibility
// must be set first, because the trigger pass at the end asks IsVisible() and so skips the
// triggers just hidden.
void EScene::UpdateAreaDisplay(unsigned options) {
  for (auto* n = mDetailPolygons.First(); n != nullptr; n = mDetailPolygons.Next(n))
    n->value->SetVisible((options & sceneareas::kHideDetailPolygons) == 0);
  for (auto* n = mVirtualObjects.First(); n != nullptr; n = mVirtualObjects.Next(n))
    n->value->SetVisible((options & sceneareas::kHideVirtualObjects) == 0);
  for (auto* n = mTriggers.First(); n != nullptr; n = mTriggers.Next(n))
    n->value->SetVisible((options & sceneareas::kHideTriggers) == 0);
  for (auto* n = mWaitingPoints.First(); n != nullptr; n = mWaitingPoints.Next(n))
    n->value->SetVisible((options & sceneareas::kHideWaitingPoints) == 0);
  for (auto* n = mOpenHouses.First(); n != nullptr; n = mOpenHouses.Next(n))
    if (n->value->mPrototype != nullptr && n->value->mPrototype->mCategory == Prototype::kOpenHouses)
      n->value->SetUpperPartsVisible((options & sceneareas::kCutOpenHouses) == 0);
  // The triggers that hold what they watch show their box.
  for (auto* n = mTriggers.First(); n != nullptr; n = mTriggers.Next(n)) {
    ETrigger* trigger = n->value;
    if (!trigger->IsVisible()) continue;
    trigger->CollectActors(ACTOR_OBJECT | ACTOR_VEHICLE | ACTOR_PERSON);
    bool holds = false;
    // Stops at the first admitted actor, as one is enough for the box.
    for (int i = 0; i < trigger->mCollected.GetCount() && !holds; ++i)
      holds = trigger->AdmitsForHighlight(trigger->mCollected[i]);
    if (holds) trigger->DrawBoundingBox(255, 255, 100);
  }
}

void EScene::DrawAreaDebug(unsigned) {
  for (auto* n = mOpenHouses.First(); n != nullptr; n = mOpenHouses.Next(n)) n->value->DrawDoorAxes();
  for (auto* n = mStoppingPoints.First(); n != nullptr; n = mStoppingPoints.Next(n)) n->value->DrawEditor(false);
}

// Reads the selection first, then sets each open house's highlight from it. With more than one
// object selected no house is highlighted, whatever the objects are. With one, a ladder vehicle is
// considered before a jump pad.
void EScene::UpdateOpenHouseHighlights() {
  const list<EGenericObject*>& selection = GetSelection();
  const bool several = selection.GetCount() > 1;
  EVehicle* ladder = nullptr;
  bool jumppad = false;
  for (auto* n = selection.GetHead(); n != nullptr; n = n->next) {
    EGenericObject* object = n->value;
    if (object == nullptr) continue;
    if (object->mType == ACTOR_VEHICLE && static_cast<EVehicle*>(object)->GetVehicleType() == sceneareas::kTurntableLadder)
      ladder = static_cast<EVehicle*>(object);
    if (object->mType == ACTOR_PERSON && (static_cast<EPerson*>(object)->mEquipment & EPerson::EQUIP_JUMPPAD) != 0)
      jumppad = true;
  }
  for (auto* n = mOpenHouses.First(); n != nullptr; n = mOpenHouses.Next(n)) {
    EOpenHouse* house = n->value;
    if (several) {
      house->SetHighlighted(false);
      continue;
    }
    // A house with a ground entrance keeps the highlight it has; this method clears it just in the
    // case of several selected objects above.
    if (house->HasGroundEntrance()) continue;
    if (ladder != nullptr) {
      // Which house a ladder works at comes with the ladder's controller:
      // a house with a ladder stays unhighlighted.
      house->SetHighlighted(!house->mLadderInstalled && house->IsFlagSet(OF_ACCESSIBLE));
      continue;
    }
    // A house whose jump pad state is not 0 falls through to the reset below and loses its
    // highlight.
    if (jumppad && house->mJumppadState == 0) {
      house->SetHighlighted(true);
      continue;
    }
    house->SetHouseLight(0);
    house->SetHighlighted(false);
  }
}

// Shows the rings of the two kinds of landing stage according to the selected boats, and switches
// them off again once the selection no longer fits.
void EScene::UpdateLandingStageRings() {
  bool boat = false, transporter = false;
  for (auto* n = GetSelection().GetHead(); n != nullptr; n = n->next) {
    if (n->value == nullptr || n->value->mType != ACTOR_VEHICLE) continue;
    const auto* vehicle = static_cast<const EVehicle*>(n->value);
    if (vehicle->GetVehicleType() == sceneareas::kFireBoat) boat = true;
    // A transporter counts only while loaded; an empty one brings up no ring.
    if (vehicle->GetVehicleType() == sceneareas::kBoatTransporter && vehicle->mBoatLoaded) transporter = true;
  }
  for (auto* n = mWaitingPoints.First(); n != nullptr; n = mWaitingPoints.Next(n)) {
    WaitingPoint* point = n->value;
    if (point->mKind != WaitingPoint::kTfmbLandingStage && point->mKind != WaitingPoint::kFmbLandingStage) continue;
    // An Fmb stage needs a selected fire boat. A Tfmb stage needs exactly one of the two: a fire
    // boat alone or a loaded transporter alone shows it, both together or neither hide it. An
    // inactive point shows no ring.
    const bool shown = point->IsActive() && ((point->mKind == WaitingPoint::kFmbLandingStage && boat) ||
                                             (point->mKind == WaitingPoint::kTfmbLandingStage && boat != transporter));
    if (shown)
      point->ShowCatchmentRing(true, transporter);
    else
      point->ShowCatchmentRing(false, false);
  }
}
