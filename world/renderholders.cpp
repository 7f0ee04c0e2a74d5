/*
 * Hands an effect to a mesh buffer or mesh object if there is one; the result depends on the
 * effect alone, so a null target can still give true.
 */
#include "world/renderholders.h"

#include "engine/render/viscompiledeffect.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"

bool SetMeshBufferEffect(VisMeshBuffer_cl* buffer, VisCompiledEffect_cl* effect) {
  if (buffer != nullptr) buffer->SetEffect(effect);
  return effect != nullptr;
}

bool SetMeshObjectEffect(VisMeshBufferObject_cl* object, VisCompiledEffect_cl* effect) {
  if (object != nullptr) object->SetEffect(effect);
  return effect != nullptr;
}
