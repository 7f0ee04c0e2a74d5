#pragma once
// VoiceGridOverlay: the voice-control map overlay of the scene, one mesh
// buffer and one mesh-buffer object (render order 8, sorting key 1998, the
// effect "VoiceGrid"). It is made hidden with the scene; the voice editor
// shows it while it is open, and clearing the scene hides it.
#include "world/renderholders.h"

class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

class VoiceGridOverlay {
 public:
  VoiceGridOverlay();
  ~VoiceGridOverlay();
  VoiceGridOverlay(const VoiceGridOverlay&) = delete;
  VoiceGridOverlay& operator=(const VoiceGridOverlay&) = delete;

  // Shown only for the flag 1, hidden for any other value; the object (null
  // without one, which changes nothing).
  VisMeshBufferObject_cl* SetVisible(int flag);
  bool IsVisible() const;

 private:
  RefPtr<VisMeshBuffer_cl> mBuffer;
  RefPtr<VisMeshBufferObject_cl> mObject;
};
