/*
 * Passes camera calls on to the camera of the main render context. GetMainCamera looks it up anew
 * on each call, so a change of context or camera takes effect at once and no pointer is held here.
 */
#include "engine/scene/viscamera.h"

#include "engine/scene/viscontextcamera.h"
#include "engine/render/visrendercontext.h"

VisContextCamera_cl* VisCamera_cl::GetMainCamera() const {
  VisRenderContext_cl* ctx = VisRenderContext_cl::GetMainRenderContext();
  return ctx ? ctx->GetCamera() : nullptr;
}

void VisCamera_cl::AttachToEntity(VisBaseEntity_cl* entity, const VisVector_cl& offset,
                                  const VisMatrix3x3_cl* relativeRotation) {
  // Without a main camera the setters do nothing: the value is dropped, not kept for a camera that
  // comes later.
  if (VisContextCamera_cl* c = GetMainCamera()) c->AttachToEntity(entity, offset, relativeRotation);
}

VisBaseEntity_cl* VisCamera_cl::GetAttachedEntity() const {
  VisContextCamera_cl* c = GetMainCamera();
  return c ? c->GetAttachedEntity() : nullptr;
}

VisVector_cl VisCamera_cl::GetPosition() const {
  VisContextCamera_cl* c = GetMainCamera();
  // The default value also stands for "no camera"; only GetMainCamera tells the two apart.
  return c ? c->GetPosition() : VisVector_cl();
}

VisMatrix3x3_cl VisCamera_cl::GetRotationMatrix() const {
  VisContextCamera_cl* c = GetMainCamera();
  return c ? c->GetRotation() : VisMatrix3x3_cl();
}

void VisCamera_cl::SetPosition(const VisVector_cl& pos) {
  if (VisContextCamera_cl* c = GetMainCamera()) c->SetPosition(pos);
}

void VisCamera_cl::SetRotationMatrix(const VisMatrix3x3_cl& rot) {
  if (VisContextCamera_cl* c = GetMainCamera()) c->SetRotation(rot);
}

void VisCamera_cl::SetOrientation(float heading, float pitch, float roll) {
  if (VisContextCamera_cl* c = GetMainCamera()) c->SetOrientation(heading, pitch, roll);
}
