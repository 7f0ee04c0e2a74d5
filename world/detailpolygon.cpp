#include "world/detailpolygon.h"

DetailPolygon::DetailPolygon() : EActor(ACTOR_DETAILPOLYGON) {}

DetailPolygon::~DetailPolygon() = default;

// No detail has been built yet.
void DetailPolygon::Rebuild() {}
