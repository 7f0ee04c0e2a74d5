#include "gfx/particlemanager.h"

#include "gfx/particleeffect.h"

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager() = default;

// Emitter files are not read yet, so no effect can be made.
ParticleEffect* ParticleManager::CreateEffect(const char*) { return nullptr; }

void ParticleManager::DestroyEffect(ParticleEffect* effect) { delete effect; }

void ParticleManager::Update() {}
