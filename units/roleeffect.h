#pragma once
// The particle effects that vehicle controllers own: created by name, placed,
// destroyed, and saved as a presence byte followed by the effect's own state.
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class Archive;
class ParticleEffect;

namespace roleeffect {

// A live effect of the name; null without the particle system or the file.
ParticleEffect* Create(const char* name);
ParticleEffect* CreateAt(const char* name, const VisVector_cl& position);
// Destroys it (when the particle system still runs) and clears the pointer.
void Destroy(ParticleEffect*& effect);
// Destroys an effect that has ended.
void DestroyEnded(ParticleEffect*& effect);
// The presence byte, then the state when present.
void Write(Archive& archive, ParticleEffect* effect);
// Reads the presence byte and a present state: into a new effect of the name
// unless only a copy is made (copy: the state is skipped). An absent effect
// destroys the one held. False, logged with the owner's text, for a damaged
// record.
bool Read(Archive& archive, ParticleEffect*& effect, const char* name, bool copy, const char* owner);

}  // namespace roleeffect
