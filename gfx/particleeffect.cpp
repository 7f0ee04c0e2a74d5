#include "gfx/particleeffect.h"

ParticleEffect::ParticleEffect(const char* name) : mName(name != nullptr ? name : "") {}

ParticleEffect::~ParticleEffect() = default;

// The effect has no layers yet: placement moves nothing.
void ParticleEffect::SetPosition(const VisVector_cl&) {}
void ParticleEffect::SetOrientation(const VisVector_cl&) {}

void ParticleEffect::Stop() { mStopped = true; }

// An effect without layers has no run-time state to keep.
int ParticleEffect::WriteState(unsigned char*, int) const { return 0; }

bool ParticleEffect::ReadState(const unsigned char*, int length) { return length == 0; }
