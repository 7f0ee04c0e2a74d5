#include "physics/phcontrol.h"

#include <new>

#include "physics/phworld.h"

PHControl::PHControl() : mWorld(new (std::nothrow) PHWorld) {}

PHControl::~PHControl() { delete mWorld; }

void InitPhysics() { PHControl::Create(); }

void DestroyPhysics() { PHControl::Destroy(); }
