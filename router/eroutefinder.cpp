#include "router/eroutefinder.h"

ERouteFinder::ERouteFinder() = default;

ERouteFinder::~ERouteFinder() = default;

// No searches and no obstacles exist yet.
void ERouteFinder::DebugDraw() {}
void ERouteFinder::Shutdown() {}
