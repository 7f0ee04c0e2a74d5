/*
 * Checks an actor's real class against a kind number and gives kinds their display names. The
 * check lets code confirm that a kind fits before it casts on the strength of it. Both functions
 * switch over the same kinds, so a new kind needs a case in each, or it is refused by one and
 * nameless in the other.
 */
#include "world/actorkind.h"

#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/ambientpolygon.h"
#include "world/decal.h"
#include "world/detailpolygon.h"
#include "world/eactor.h"
#include "world/ebridgeinstallpoint.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/eopenhouse.h"
#include "world/epath.h"
#include "world/espawnpoint.h"
#include "world/estoppingpoint.h"
#include "world/estreet.h"
#include "world/etrigger.h"
#include "world/evirtualobject.h"
#include "world/forcefield.h"
#include "world/forcevolume.h"
#include "world/house.h"
#include "world/liquid.h"
#include "world/waitingpoint.h"

namespace {

// Casting the address gives null on a mismatch, where casting a reference would throw. Classes
// derived from T pass as well.
template <class T>
bool Is(const EActor& actor) {
  return dynamic_cast<const T*>(&actor) != nullptr;
}

}  // namespace

// Tests the given kind, not the one the actor holds now, so it can be asked before a kind is
// assigned.
bool ActorClassHoldsKind(const EActor& actor, int32_t kind) {
  switch (kind) {
    case ACTOR_OBJECT: return Is<EGenericObject>(actor);
    case ACTOR_HOUSE: return Is<House>(actor);
    case ACTOR_PERSON: return Is<EPerson>(actor);
    case ACTOR_OPEN_HOUSE: return Is<EOpenHouse>(actor);
    case ACTOR_VEHICLE: return Is<EVehicle>(actor);
    case ACTOR_LIQUID: return Is<Liquid>(actor);
    case ACTOR_VIRTUAL: return Is<EVirtualObject>(actor);
    case ACTOR_FIREOBJECT: return Is<EFireObject>(actor);
    case ACTOR_PATH: return Is<EPath>(actor);
    case ACTOR_FORCEFIELD: return Is<ForceField>(actor);
    case ACTOR_FORCEVOLUME: return Is<ForceVolume>(actor);
    case ACTOR_TRIGGER: return Is<ETrigger>(actor);
    case ACTOR_STREET: return Is<EStreet>(actor);
    case ACTOR_SPAWNPOINT: return Is<ESpawnPoint>(actor);
    case ACTOR_DETAILPOLYGON: return Is<DetailPolygon>(actor);
    case ACTOR_WAITINGPOINT: return Is<WaitingPoint>(actor);
    case ACTOR_AMBIENTPOLYGON: return Is<AmbientPolygon>(actor);
    case ACTOR_BRIDGEINSTALLPOINT: return Is<EBridgeInstallPoint>(actor);
    case ACTOR_STOPPINGPOINT: return Is<EStoppingPoint>(actor);
    case ACTOR_DECAL: return Is<Decal>(actor);
    // ACTOR_FLOOR ends here too: it has a text in ActorKindName, but no class matches it.
    default: return false;
  }
}

// The names are string literals, so callers must not free them.
const char* ActorKindName(int32_t kind) {
  switch (kind) {
    case ACTOR_FLOOR: return "Unknown actor type";
    case ACTOR_OBJECT: return "Object";
    case ACTOR_HOUSE: return "House";
    case ACTOR_VEHICLE: return "Vehicle";
    case ACTOR_PERSON: return "Person";
    case ACTOR_LIQUID: return "Liquid";
    case ACTOR_VIRTUAL: return "Virtual object";
    case ACTOR_FIREOBJECT: return "Fire object";
    case ACTOR_PATH: return "Path";
    case ACTOR_FORCEFIELD: return "Force field";
    case ACTOR_FORCEVOLUME: return "Force volume";
    case ACTOR_TRIGGER: return "Trigger";
    case ACTOR_STREET: return "Street";
    case ACTOR_OPEN_HOUSE: return "Open house";
    case ACTOR_SPAWNPOINT: return "Spawn";
    case ACTOR_DETAILPOLYGON: return "Detailpoly";
    case ACTOR_WAITINGPOINT: return "Waitpoint";
    case ACTOR_AMBIENTPOLYGON: return "Ambientpoly";
    case ACTOR_BRIDGEINSTALLPOINT: return "Brigdeinstall";
    case ACTOR_STOPPINGPOINT: return "Stoppingpoint";
    case ACTOR_DECAL: return "Decal";
    // Callers must check for null before printing the name.
    default: return nullptr;
  }
}
