#pragma once
// The world features' names for the engine's reference-counted holders and
// the two effect setters of engine meshes. Both holders are the engine's
// VSmartPtr: assigning takes the new reference before the old one goes, so
// assigning the held object keeps it alive.
#include "engine/core/vrefcounter.h"

class VisCompiledEffect_cl;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

// A mesh buffer, texture or compiled effect.
template <class T>
using ManagedResourcePtr = VSmartPtr<T>;
// Another reference-counted engine object (a mesh-buffer object).
template <class T>
using RefPtr = VSmartPtr<T>;

// The effect in the buffer's default slot, or the object's slot (one
// reference each); true when an effect was given.
bool SetMeshBufferEffect(VisMeshBuffer_cl* buffer, VisCompiledEffect_cl* effect);
bool SetMeshObjectEffect(VisMeshBufferObject_cl* object, VisCompiledEffect_cl* effect);
