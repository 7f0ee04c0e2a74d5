#include "world/detailpolygon.h"

DetailPolygon::DetailPolygon() = default;

DetailPolygon::~DetailPolygon() = default;

// No detail has been built yet.
void DetailPolygon::Rebuild() {}
