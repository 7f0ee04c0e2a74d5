#include "world/liquid.h"

Liquid::Liquid() : EActor(ACTOR_LIQUID) {}

Liquid::~Liquid() = default;

// No surface has been built yet.
void Liquid::RefreshDetail() {}
