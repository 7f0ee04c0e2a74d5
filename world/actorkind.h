#pragma once
// Which actor kinds an actor's class can hold. The scene files actors in its
// tables by their kind, and the code that reads those tables (and the scene
// grid, and every switch over the kind) casts an actor to the class its kind
// names; an actor holding a kind its class is not would be used as what it
// is not.
#include <cstdint>

class EActor;

// True when the actor's class is the class the kind names: a plain object's
// kind fits every generic object (its table is read as generic objects), each
// other kind its own class and what derives from it. False for a kind no
// class has.
bool ActorClassHoldsKind(const EActor& actor, int32_t kind);

// The kind's name ("Object", "Liquid", ...); null for a kind no class has.
const char* ActorKindName(int32_t kind);
