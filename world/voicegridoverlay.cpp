#include "world/voicegridoverlay.h"

#include "engine/core/visglobals.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "gfx/shaderselection.h"

VoiceGridOverlay::VoiceGridOverlay() {
  VisMBVertexDescriptor_t layout;
  layout.m_iStride = 24;
  layout.m_iPosOfs = 0;
  layout.m_iColorOfs = 12;
  layout.m_iTexCoordOfs = 16;
  mBuffer = new VisMeshBuffer_cl(layout, 0, VIS_MB_TRIANGLELIST);
  mObject = new VisMeshBufferObject_cl(mBuffer);
  mObject->SetOrder(8, 1998);
  mObject->SetVisibleBitmask(0);
  if (Vision::IsInitialized())
    if (ShaderSelection* shaders = ShaderSelection::GetInstance())
      SetMeshBufferEffect(mBuffer, shaders->GetEffect(69, 0));
}

VoiceGridOverlay::~VoiceGridOverlay() = default;

VisMeshBufferObject_cl* VoiceGridOverlay::SetVisible(int flag) {
  if (mObject == nullptr) return nullptr;
  mObject->SetVisibleBitmask(flag == 1 ? 0xffffffffu : 0u);
  return mObject;
}

bool VoiceGridOverlay::IsVisible() const { return mObject != nullptr && mObject->GetVisibleBitmask() != 0; }
